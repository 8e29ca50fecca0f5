#include "eventsui/editor/events_model_editor.hpp"

#include "core/text/short_text.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace qv {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The main window answers the editor's requests.
void SendToMainWindow(int Message, platform::WParam W, platform::LParam L)
{
    if (platform::Form* main = platform::FindFormOfClass("TForm1")) main->Perform(Message, W, L);
}

} // namespace

TWW_EdEv::TWW_EdEv() : own_(std::make_unique<TEventsList>())
{
    setObjectName(QStringLiteral("WW_EdEv"));
    setWindowTitle(QString::fromLatin1(EventsModelEditorCaption));
    auto* root = new QVBoxLayout(this);
    VEdit1 = new QPlainTextEdit(this);
    VEdit1->setObjectName(QStringLiteral("VEdit1"));
    VEdit1->setPlainText(QStringLiteral("L1"));
    root->addWidget(VEdit1);
    auto* formulaRow = new QHBoxLayout;
    BitBtn4 = Button(this, "BitBtn4", "Refresh");
    BitBtn26 = Button(this, "BitBtn26", "Calculate");
    BitBtn21 = Button(this, "BitBtn21", "Read Model");
    BitBtnClear = Button(this, "BitBtnClear", "Clear");
    formulaRow->addWidget(BitBtn4);
    formulaRow->addWidget(BitBtn26);
    formulaRow->addWidget(BitBtn21);
    formulaRow->addWidget(BitBtnClear);
    root->addLayout(formulaRow);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The events' texts are written for the symbol font: the box draws their glyph codes as glyphs.
    ComboBox1->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
    PrepareGlyphControls(*this);
    root->addWidget(ComboBox1);
    auto* windowsRow = new QHBoxLayout;
    BitBtn32 = Button(this, "BitBtn32", "Events Formula into separate window");
    BitBtn34 = Button(this, "BitBtn34", "Single event into separate window");
    windowsRow->addWidget(BitBtn32);
    windowsRow->addWidget(BitBtn34);
    root->addLayout(windowsRow);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* lower = new QHBoxLayout(Panel2);
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    BitBtn6 = Button(Panel2, "BitBtn6", "OK");
    BitBtn7 = Button(Panel2, "BitBtn7", "Cancel");
    lower->addWidget(Edit2, 1);
    lower->addWidget(BitBtn6);
    lower->addWidget(BitBtn7);
    root->addWidget(Panel2);

    SetEventsEditorLink(this);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
    connect(BitBtn21, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
    connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });
    connect(BitBtn32, &QPushButton::clicked, this, [this] { BitBtn32Click(); });
    connect(BitBtn34, &QPushButton::clicked, this, [this] { BitBtn34Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { hide(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { hide(); });
}

TWW_EdEv::~TWW_EdEv()
{
    if (&EventsEditor() == static_cast<EventsEditorLink*>(this)) SetEventsEditorLink(nullptr);
}

TEventsList& TWW_EdEv::Events()
{
    return EventsList ? *EventsList : *own_;
}

void TWW_EdEv::SetFormula(const std::string& Text)
{
    SetFormulaBox(Text);
    Formula = Text;
}

void TWW_EdEv::BitBtn4Click()
{
    const QStringList lines = VEdit1->toPlainText().split(QLatin1Char('\n'));
    std::string joined;
    for (const QString& line : lines)
        joined += line.toLatin1().toStdString();
    Formula = UpperCaseAscii(joined);
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
}

void TWW_EdEv::FillEventList()
{
    FillEventList(Events());
}

void TWW_EdEv::FillEventList(const TEventsList& List)
{
    std::vector<std::string> lines;
    List.FillStrings(lines, true);
    ComboBox1->clear();
    for (const std::string& line : lines)
        ComboBox1->addItem(platform::ToUnicode(line));
    ComboBox1->setCurrentIndex(lines.empty() ? -1 : 0);
}

void TWW_EdEv::BitBtn26Click()
{
    SendToMainWindow(platform::WM_CALCULATE_EVENTS, 0, 0);
}

void TWW_EdEv::BitBtn32Click()
{
    BitBtn4Click();
    SendToMainWindow(platform::WM_OPEN_SIMPLE_MODEL, -1, 0);
}

void TWW_EdEv::BitBtn34Click()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0 || i >= Events().Count()) return;
    SendToMainWindow(platform::WM_OPEN_SIMPLE_MODEL, i, static_cast<platform::LParam>(Events().Event(i)._C));
}

void TWW_EdEv::BitBtn21Click()
{
    std::string name;
    SelectModelFile(EventsModelFileMask, 0, name);
    if (!name.empty()) LoadEventsModelFile(name);
}

void TWW_EdEv::BitBtnClearClick()
{
    Events().Clear();
    SetFormula("L1");
    FillEventList();
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
}

bool TWW_EdEv::LoadEventsModelFile(const std::string& FileName)
{
    std::string formula;
    if (!Events().ZurFileRead(FileName, formula)) {
        platform::ShowMessage("The events model file \"" + FileName + "\" cannot be read");
        return false;
    }
    SetFormula(formula);
    FillEventList();
    if (Events().Count() > 0) {
        ShowEventPage(0);
        BitBtn4Click();
    }
    return true;
}

void TWW_EdEv::BindEventsModel(TEventsList* List, TFindDynamic* Series, TPredictorProfile* LbcProfile,
                               TPrice_Ev_TTime_Set* Prices)
{
    EventsList = List;
    SeriesData = Series;
    Profile = LbcProfile;
    PriceEvents = Prices;
    Panel2->show();
    Edit2->hide();
    BitBtn6->hide();
    BitBtn7->hide();
}

void TWW_EdEv::ShowEventPage(int I)
{
    if (I < 0 || I >= Events().Count()) return;
    SetActivePage(Events().Event(I)._T);
    ComboBox1->setCurrentIndex(I);
    RefreshEventPage();
}

void TWW_EdEv::ShowEvent(const TEventDef& Event)
{
    SetActivePage(Event._T);
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    RefreshEventPage();
}

void TWW_EdEv::SetFormulaBox(const std::string& Line)
{
    VEdit1->clear();
    VEdit1->setPlainText(QString::fromLatin1(Line.c_str()));
}

std::string TWW_EdEv::FormulaBox() const
{
    return VEdit1->toPlainText().toLatin1().toStdString();
}

void TWW_EdEv::ShowEditor()
{
    show();
    raise();
}

void RegisterEventsModelEditor()
{
    platform::RegisterFormClass(EventsModelEditorClass, [] { return new TWW_EdEv; });
}

} // namespace qv
