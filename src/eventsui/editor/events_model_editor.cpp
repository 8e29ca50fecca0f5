/*
 * Builds and runs the window in which event definitions are edited, with a tab for each event kind
 * beside the list of a model's events and its formula. Edits pass through a shared array of
 * definitions, one per kind: show steps copy it to the controls, and read steps copy the controls
 * back. Code that needs what is on screen therefore calls ReadEventPages first. The window is
 * either bound to an events list or put into single-definition mode, where the list panel is
 * hidden and OK or Cancel ends a modal run. Changes to the bound model are broadcast to the other
 * forms, and a timer keeps captions and button states current.
 */
#include "eventsui/editor/events_model_editor.hpp"

#include "app/session/analysis_session.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/asteroid_check.hpp"
#include "events/editor/coordinate_maps.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editor/changes/change_frame.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace qv {

namespace {

// Role under which FillEventList stores an event's colour for the row delegate. The kind list uses
// Qt::UserRole itself for its kind numbers.
constexpr int ColourRole = Qt::UserRole + 1;

// The layout may be null; the button is then made but placed nowhere.
QPushButton* Button(QWidget* parent, QLayout* layout, const char* name, const char* caption,
                    const char* hint = "")
{
    auto* b = platform::MakeButton(parent, name, caption, hint);
    if (layout) layout->addWidget(b);
    return b;
}

// The main window answers the editor's requests.
void SendToMainWindow(int Message, platform::WParam W, platform::LParam L)
{
    platform::PerformOnMainForm(Message, W, L);
}

// The rows of the events list: the event's colour in a square at the left, the text in glyphs.
class EventRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the whole row without the base class: background, colour square, then text. The text
    // size comes from the row's height, which is how the font size box takes effect.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        platform::Canvas canvas(painter);
        const bool focused = (option.state & (QStyle::State_HasFocus | QStyle::State_Selected)) != 0;
        canvas.brush.Color = focused ? 0xFFFF00 : 0xFFFFFF;
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        bool hasColour = false;
        const unsigned colour = index.data(ColourRole).toUInt(&hasColour);
        // A row without a stored colour fails the conversion and gets no square, so a missing
        // colour is not mistaken for black, whose value is 0.
        if (hasColour && index.data(ColourRole).isValid()) {
            canvas.brush.Color = colour;
            // The square ends 16 pixels in and the text begins at 18, so the two do not touch.
            canvas.FillRect(r.left(), r.top(), r.left() + 16, r.bottom());
        }
        canvas.brush.Color = focused ? 0xFFFF00 : 0xFFFFFF;
        canvas.font.Name = platform::kSymbolFontName;
        canvas.font.Color = 0;
        // The weight comes from the list's font, which SpinEdit1Change sets to bold for the larger
        // sizes.
        canvas.font.Bold = option.font.bold();
        canvas.font.SetHeight(r.height() - 3);
        canvas.brush.Style = platform::BrushStyle::Clear;
        GlyphTextOut(canvas, r.left() + 18, r.top() + 2, platform::FromUnicode(index.data().toString()));
    }
};

} // namespace

namespace {

// The widths of the window's columns: the side panel and the list panel at most, the pages at least.
constexpr int SidePanelWidth = 230;
constexpr int ListPanelWidth = 380;
constexpr int PageAreaMinimumWidth = 440;

} // namespace

// Recognises a library model by its path alone, whatever the case or the kind of slash.
// "data/Events_Lib/form^a.lmd" becomes "DATA\EVENTS_LIB\FORM^A.LMD" and matches.
bool IsFormulaLibraryModel(const std::string& FileName)
{
    std::string name = UpperCaseAscii(FileName);
    for (char& c : name)
        if (c == '/') c = '\\';
    return name.find("EVENTS_LIB\\FORM^") != std::string::npos;
}

// The order of construction matters: the sheets come before the page builders, the builders before
// anything that looks controls up by name, and the widgets before the timer and the first display.
// The window starts with its own empty list, which serves until a model is bound.
TWW_EdEv::TWW_EdEv() : TOrvuFontForm(nullptr), own_(std::make_unique<TEventsList>())
{
    setObjectName(QStringLiteral("WW_EdEv"));
    setWindowTitle(QString::fromLatin1(EventsModelEditorCaption));
    auto* root = new QHBoxLayout(this);

    // Panel11: the kinds, the 'View' groups and the model buttons.
    Panel11 = new QWidget(this);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    auto* side = new QVBoxLayout(Panel11);
    ComboBox2 = new QListWidget(Panel11);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    side->addWidget(ComboBox2, 1);
    GroupBox3 = new QGroupBox(QStringLiteral("View"), Panel11);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* view = new QVBoxLayout(GroupBox3);
    CheckListBox2 = new TCheckListBox(GroupBox3);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    // Rows are added in category order because RefreshKindList uses the category number as the row
    // to test.
    for (const char* group : EditorCategoryNames)
        CheckListBox2->AddItem(group);
    view->addWidget(CheckListBox2);
    side->addWidget(GroupBox3);
    // The model buttons in two rows, so that the side panel stays narrow and the pages keep the width.
    auto* models = new QHBoxLayout;
    BitBtnNew = Button(Panel11, models, "BitBtnNew", "New", "New Model");
    BitBtnNew->hide();
    BitBtn21 = Button(Panel11, models, "BitBtn21", "Read", "Read Model");
    BitBtnSave = Button(Panel11, models, "BitBtnSave", "Save", "Save Model");
    BitBtn22 = Button(Panel11, models, "BitBtn22", "Save As", "Save Model As");
    side->addLayout(models);
    auto* models2 = new QHBoxLayout;
    BitBtn25 = Button(Panel11, models2, "BitBtn25", "Add", "Add Model");
    BitBtn5 = Button(Panel11, models2, "BitBtn5", "Cl", "Get Events from Clipboard");
    // A starting state only: ConnectPickButtons shows the button, and FormShow then decides by
    // whether a data series is bound.
    BitBtn5->hide();
    BitBtnSaveDefault = Button(Panel11, models2, "BitBtnSaveDefault", "Default");
    side->addLayout(models2);
    Panel11->setMaximumWidth(SidePanelWidth);
    root->addWidget(Panel11);

    // The pages, the lag, the name box with OK and Cancel.
    auto* centre = new QVBoxLayout;
    PageControl_1A = new QTabWidget(this);
    PageControl_1A->setObjectName(QStringLiteral("PageControl_1A"));
    // Sized once, before the builders index into it by kind number.
    Pages.resize(EventKindCount);
    for (int k = 0; k < EventKindCount; ++k) {
        auto* scroll = new QScrollArea(PageControl_1A);
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(k));
        // The scroll area takes ownership of the sheet, which is why the sheet is created without
        // a parent.
        scroll->setWidget(sheet);
        scroll->setWidgetResizable(true);
        PageControl_1A->addTab(scroll, QString::fromLatin1(EditorPageCaptions[static_cast<std::size_t>(k)]));
        Pages[static_cast<std::size_t>(k)].Sheet = sheet;
    }
    // The builders find their sheets in Pages and register the show and read steps there.
    // ConnectPickButtons follows because it finds the finished buttons by name.
    BuildPages00To13(Pages);
    BuildPages14To33(Pages);
    BuildPages34To51(Pages);
    ConnectPickButtons();
    centre->addWidget(PageControl_1A, 1);
    auto* lagRow = new QHBoxLayout;
    lagRow->addWidget(new QLabel(QStringLiteral("Lag="), this));
    SpinEdit10 = new QSpinBox(this);
    SpinEdit10->setObjectName(QStringLiteral("SpinEdit10"));
    SpinEdit10->setRange(-99, 99);
    lagRow->addWidget(SpinEdit10);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    lagRow->addWidget(Edit2, 1);
    BitBtn6 = Button(this, lagRow, "BitBtn6", "OK");
    BitBtn7 = Button(this, lagRow, "BitBtn7", "Cancel");
    centre->addLayout(lagRow);
    root->addLayout(centre, 1);

    // Panel2: the model's events and formula.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* list = new QVBoxLayout(Panel2);
    auto* listButtons = new QHBoxLayout;
    BitBtn1 = Button(Panel2, listButtons, "BitBtn1", "Add", "Add Event");
    BitBtn2 = Button(Panel2, listButtons, "BitBtn2", "Delete", "Delete Event");
    BitBtn3 = Button(Panel2, listButtons, "BitBtn3", "Replace", "Replace Event");
    list->addLayout(listButtons);
    auto* listButtons2 = new QHBoxLayout;
    BitBtn24 = Button(Panel2, listButtons2, "BitBtn24", "Color", "Events Color");
    BitBtnClear = Button(Panel2, listButtons2, "BitBtnClear", "Clear", "Clear List");
    BitBtn12 = Button(Panel2, listButtons2, "BitBtn12", "Efficiency", "Efficiency Test");
    list->addLayout(listButtons2);
    ComboBox1 = new QListWidget(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The list does not own its delegate; the parent given here deletes it.
    ComboBox1->setItemDelegate(new EventRowDelegate(ComboBox1));
    list->addWidget(ComboBox1, 1);
    auto* fontRow = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(Panel2);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setToolTip(QStringLiteral("Font Size"));
    SpinEdit1->setRange(10, 32);
    fontRow->addWidget(SpinEdit1);
    BitBtn26 = Button(Panel2, fontRow, "BitBtn26", "Calculate");
    BitBtn32 = Button(Panel2, fontRow, "BitBtn32", "F", "Events Formula into separate window");
    BitBtn34 = Button(Panel2, fontRow, "BitBtn34", "E", "Single event into separate window");
    list->addLayout(fontRow);
    list->addWidget(new QLabel(QStringLiteral("Events Formula"), Panel2));
    VEdit1 = new QPlainTextEdit(Panel2);
    VEdit1->setObjectName(QStringLiteral("VEdit1"));
    VEdit1->setPlainText(QStringLiteral("L1"));
    list->addWidget(VEdit1);
    BitBtn4 = Button(Panel2, list, "BitBtn4", "Refresh", "Refresh");
    Panel2->setMaximumWidth(ListPanelWidth);
    root->addWidget(Panel2);
    PageControl_1A->setMinimumWidth(PageAreaMinimumWidth);
    ConnectEditorActions();

    timer_ = std::make_unique<platform::Timer>(this, 500);
    Timer1 = timer_.get();
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    // The price-bar page's count follows the modes of its three frames.
    for (const char* name : {"Fr_PriceEv_PrBarStruct_LowHigh", "Fr_PriceEv_PrBarStruct_OpenClose",
                             "Fr_PriceEv_PrBarStruct_LowOpen"}) {
        // The result is used without a check, so the price bar page must have created its frames
        // under exactly these names.
        TFFr_Changes* frame = Control<TFFr_Changes>(name);
        // Keeps the handler the page installed, which shows or hides the picture. Without this
        // copy the new handler would replace it and the pictures would stop following the modes.
        std::function<void()> images = frame->OnModeChange;
        frame->OnModeChange = [this, images] {
            if (images) images();
            ShowCombinationCount();
        };
    }

    // Makes this window the one that other code reaches as the events editor, replacing any
    // earlier one. EditEventsModelWindow puts the earlier link back when it opens a window of its
    // own.
    SetEventsEditorLink(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn24, &QPushButton::clicked, this, [this] { BitBtn24Click(); });
    // A double click acts as the Color button and respects its enabled state, since calling the
    // handler directly would bypass it.
    connect(ComboBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (BitBtn24->isEnabled()) BitBtn24Click();
    });
    connect(ComboBox1, &QListWidget::itemClicked, this, [this] { ComboBox1Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });
    connect(BitBtnNew, &QPushButton::clicked, this, [this] { BitBtnNewClick(); });
    connect(BitBtn21, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
    connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
    connect(BitBtn22, &QPushButton::clicked, this, [this] { BitBtn22Click(); });
    connect(BitBtn25, &QPushButton::clicked, this, [this] { BitBtn25Click(); });
    connect(BitBtnSaveDefault, &QPushButton::clicked, this, [this] { BitBtnSaveDefaultClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
    connect(BitBtn32, &QPushButton::clicked, this, [this] { BitBtn32Click(); });
    connect(BitBtn34, &QPushButton::clicked, this, [this] { BitBtn34Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] {
        // Numbers are checked before the pages are read, so a refused input neither changes the
        // definitions nor starts the test.
        if (!CheckPageNumbers()) return;
        ReadEventPages();
        RunEditorEfficiencyTest(CurrentDefinition(), SeriesData, window(), font(), PriceEvents, Profile);
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        // A refused number leaves the window open with no result set, so the user can correct it.
        if (!CheckPageNumbers()) return;
        SetModalResult(platform::mrOk);
        hide();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        SetModalResult(platform::mrCancel);
        hide();
    });
    connect(ComboBox2, &QListWidget::itemClicked, this, [this] { ComboBox2Click(); });
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] {
        // Ticking the groups from code raises this signal too. The flag keeps FormShow from
        // rebuilding the kind list once per group.
        if (!showing_) RefreshKindList();
    });
    // One lag box serves all pages, so turning to a tab loads the lag of that page's definition.
    connect(PageControl_1A, &QTabWidget::currentChanged, this,
            [this] { SpinEdit10->setValue(CurrentDefinition()._Lag); });

    // The window's creation: the font size, the first page, every page shown.
    SpinEdit1->setValue(15);
    SpinEdit1Change();
    SetActivePage(0);
    RefreshEventPage();
    resize(1100, 680); // the design size
    // Made among the standing windows, once the options are read: whether asteroid aspects can hold.
    RefreshAsteroidsAvailable();
    FormCreated();
}

// The base class handles the message first. Changed options can alter whether asteroid aspects are
// possible, so that is worked out again.
void TWW_EdEv::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    if (message == platform::WM_OPTIONS_CHANGED) RefreshAsteroidsAvailable();
}

// Clears the link only when it still points here, so closing a temporary window leaves the
// standing editor reachable. The cast compares addresses of the same base part, which may differ
// from the address of the whole object.
TWW_EdEv::~TWW_EdEv()
{
    if (&EventsEditor() == static_cast<EventsEditorLink*>(this)) SetEventsEditorLink(nullptr);
}

// --- pages ---

int TWW_EdEv::GetActivePage() const
{
    return PageControl_1A->currentIndex();
}

// Numbers out of range are ignored. The tab is made visible first because RefreshKindList may have
// hidden it, and a hidden tab would not properly become the current one.
void TWW_EdEv::SetActivePage(int Page)
{
    if (Page < 0 || Page >= EventKindCount) return;
    PageControl_1A->setTabVisible(Page, true);
    PageControl_1A->setCurrentIndex(Page);
}

// Returns a reference into the shared array, so a change through it alters the page's definition
// itself. With no current tab it falls back to page 0 instead of using -1 as an index.
TEventDef& TWW_EdEv::CurrentDefinition()
{
    const int page = GetActivePage();
    return EditorPageEvents()[static_cast<std::size_t>(page >= 0 ? page : 0)];
}

// Runs the show steps of all pages, not just the open one, because the hidden pages' controls must
// match too: ReadEventPages later copies them all back. The combination count comes last, as it
// depends on frames those steps have loaded.
void TWW_EdEv::RefreshEventPage()
{
    SpinEdit10->setValue(CurrentDefinition()._Lag);
    auto& definitions = EditorPageEvents();
    for (int k = 0; k < EventKindCount; ++k)
        for (const TPageStep& step : Pages[static_cast<std::size_t>(k)].Show)
            step(definitions[static_cast<std::size_t>(k)]);
    ShowCombinationCount();
}

// Takes over every page's controls, but the lag goes to the current definition alone, since the
// lag box shows just that one.
void TWW_EdEv::ReadEventPages()
{
    CurrentDefinition()._Lag = SpinEdit10->value();
    auto& definitions = EditorPageEvents();
    for (int k = 0; k < EventKindCount; ++k)
        for (const TPageStep& step : Pages[static_cast<std::size_t>(k)].Read)
            step(definitions[static_cast<std::size_t>(k)]);
}

// The definition is stored before the tab is turned, because turning it loads the lag from the
// array. It replaces whatever the page for that kind held. A kind beyond the known pages is
// ignored.
void TWW_EdEv::ShowDefinitionOnPage(const TEventDef& Def)
{
    const int kind = Def._T;
    if (kind >= EventKindCount) return;
    EditorPageEvents()[kind] = Def;
    SetActivePage(kind);
    RefreshEventPage();
    // The kind list may leave out some kinds, so the row is found by its stored number. If the
    // kind is not listed, the selection stays as it was.
    for (int row = 0; row < ComboBox2->count(); ++row)
        if (ComboBox2->item(row)->data(Qt::UserRole).toInt() == kind) ComboBox2->setCurrentRow(row);
}

// Rebuilds the kind list and the visible tabs from the ticked groups.
void TWW_EdEv::RefreshKindList()
{
    ComboBox2->clear();
    // Read before any tab is hidden, since hiding the current tab makes the tab widget turn to
    // another one.
    const int active = GetActivePage();
    int selection = -1;
    for (int k = 0; k < EventKindCount; ++k) {
        const int category = EventKindCategory(k);
        // The active kind stays listed even when its group is unticked, so the open page does not
        // vanish while it is being edited. Kinds without a category are left out in either case.
        const bool shown = category != NoEditorCategory && (CheckListBox2->Checked(category) || k == active);
        PageControl_1A->setTabVisible(k, shown);
        if (shown) {
            auto* row = new QListWidgetItem(
                QString::fromLatin1(EditorPageCaptions[static_cast<std::size_t>(k)]), ComboBox2);
            row->setData(Qt::UserRole, k);
        }
        // The active kind's row has just been appended, so it is the last one. If kinds 0, 1, 2
        // and 5 are shown and 5 is active, the count is 4 and the selection row 3.
        if (k == active) selection = ComboBox2->count() - 1;
    }
    if (ComboBox2->count() > 0 && selection >= 0) ComboBox2->setCurrentRow(selection);
}

// Goes by the kind number stored in the row, because row numbers shift whenever kinds are left
// out.
void TWW_EdEv::ComboBox2Click()
{
    if (QListWidgetItem* row = ComboBox2->currentItem()) SetActivePage(row->data(Qt::UserRole).toInt());
}

void TWW_EdEv::ShowCombinationCount()
{
    auto* panel = Control<QLabel>("Panel17");
    auto* lowHigh = Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowHigh");
    auto* openClose = Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_OpenClose");
    auto* lowOpen = Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowOpen");
    if (!panel || !lowHigh || !openClose || !lowOpen) return;
    // Multiplies the counts of the three frames: 12, 3 and 4 would give 144. Widening the first
    // factor makes the whole product 64 bits wide, so it does not overflow an int on the way.
    const long long n = static_cast<long long>(lowHigh->CombinationCount(true)) *
                        openClose->CombinationCount(false) * lowOpen->CombinationCount(false);
    panel->setText(QString::number(n) + QStringLiteral(" combinations"));
}

// --- the list ---

void TWW_EdEv::Broadcast1343()
{
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
}

// Refilling selects the first row, so the wanted row has to be set afterwards. A row out of range
// clears the selection.
void TWW_EdEv::RefillRows(int Row)
{
    FillEventList(Events());
    ComboBox1->setCurrentRow(Row >= 0 && Row < ComboBox1->count() ? Row : -1);
}

// Falls back to the window's own list when none is bound, so callers need no null check. Code that
// must act on a bound model alone tests EventsList instead.
TEventsList& TWW_EdEv::Events()
{
    return EventsList ? *EventsList : *own_;
}

bool TWW_EdEv::CheckPageNumbers()
{
    // The number boxes typed into, and on the 'Age' page its years (plain edits that read a decimal
    // comma too): a text that is no number, or a number out of its box's range, is refused with the
    // message of the program's number inputs before the definition is taken.
    if (!CheckNumberInputs(this)) return false;
    if (GetActivePage() != EventKind::TransitDataAge) return true;
    for (const char* name : {"MaskEdit_TrsTime_T1", "MaskEdit_TrsTime_T2"}) {
        auto* edit = Control<QLineEdit>(name);
        double years = 0;
        // Skips an input that is hidden. PageTimerRules hides the second limit unless the kind of
        // comparison needs it, and a leftover text there must not block the user.
        if (edit && !edit->isHidden() && !ReadNumberInput(edit, years)) return false;
    }
    return true;
}

void TWW_EdEv::BitBtn1Click()
{
    if (!CheckPageNumbers()) return;
    ReadEventPages();
    if (EventsList) {
        // The list no longer matches the file it came from. Without a name, the caption drops the
        // file and Save asks for a new one.
        EventsList->FileName.clear();
        // A copy is stamped with the kind and added, so the page's own definition keeps its
        // fields.
        TEventDef d = CurrentDefinition();
        d._T = static_cast<std::uint8_t>(GetActivePage());
        d.UVL1 = 1;
        EventsList->AddEvent(d, AutoColours);
        RefillRows(EventsList->Count() - 1);
    }
    Broadcast1343();
}

void TWW_EdEv::BitBtn2Click()
{
    const int i = ComboBox1->currentRow();
    if (i >= 0 && EventsList) {
        EventsList->FileName.clear();
        EventsList->DeleteEvent(i, AutoColours);
        FillEventList(*EventsList);
        if (ComboBox1->count() > 0) {
            // Stays at the same position, or moves to the new last row: deleting row 3 of four
            // events leaves three and selects row 2.
            ComboBox1->setCurrentRow(std::min(i, ComboBox1->count() - 1));
            // Setting the row from code does not raise the click signal, so the page is brought in
            // line by calling the handler.
            ComboBox1Click();
        } else {
            ComboBox1->setCurrentRow(-1);
        }
    }
    Broadcast1343();
}

// Writes the page's definition over the selected event. All conditions are tested before the file
// name is dropped, so a refused replacement leaves the model as it was.
void TWW_EdEv::BitBtn3Click()
{
    const int i = ComboBox1->currentRow();
    if (i < 0 || !EventsList || i >= EventsList->Count() || !CheckPageNumbers()) return;
    EventsList->FileName.clear();
    ReadEventPages();
    TEventDef& d = CurrentDefinition();
    d._T = static_cast<std::uint8_t>(GetActivePage());
    // The event keeps the colour it had in the list, whatever colour the page's definition
    // carries.
    d._C = EventsList->Event(i)._C;
    d.UVL1 = 1;
    EventsList->SetEvent(i, d);
    RefillRows(i);
    Broadcast1343();
}

void TWW_EdEv::BitBtn24Click()
{
    const int i = ComboBox1->currentRow();
    if (i < 0 || !EventsList || i >= EventsList->Count()) return;
    const std::optional<unsigned> colour = platform::ChooseColor(EventsList->Event(i)._C);
    // A cancelled dialog gives no colour, and the list and its file name stay untouched.
    if (!colour) return;
    TEventDef& d = CurrentDefinition();
    d._T = static_cast<std::uint8_t>(GetActivePage());
    d._C = *colour;
    EventsList->SetEvent(i, d);
    RefillRows(i);
    Broadcast1343();
}

void TWW_EdEv::ComboBox1Click()
{
    const int row = ComboBox1->currentRow();
    // The list may show more lines than there are events, so a row past the last event is ignored.
    if (row < 0 || row >= Events().Count()) return;
    ShowDefinitionOnPage(Events().Event(row));
}

void TWW_EdEv::SpinEdit1Change()
{
    QFont font = ComboBox1->font();
    // Sizes from 14 upward are drawn in bold.
    font.setBold(SpinEdit1->value() > 13);
    ComboBox1->setFont(font);
    // The size is applied as the height of each row, from which the delegate derives the text
    // height. FillEventList gives new rows the same hint.
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->item(i)->setSizeHint(QSize(0, SpinEdit1->value()));
}

void TWW_EdEv::BitBtnClearClick()
{
    Events().FileName.clear();
    Events().Clear();
    FillEventList();
    ComboBox1->setCurrentRow(-1);
    // The formula follows at once: a formula naming events of the emptied list would not evaluate.
    SetFormula("L1");
    Broadcast1343();
}

// Returns an empty string when the dialog is cancelled. The extension is forced whatever the user
// typed, so "my.model" with ".lmd" becomes "my.lmd".
std::string TWW_EdEv::AskModelFile(const char* Extension)
{
    platform::FileDialogOptions options;
    options.filter = "Events Model (*.lmd)|*.lmd;*.LMD";
    // A folder that cannot be made must not prevent saving. The error is swallowed and the dialog
    // opens without a starting folder.
    try {
        const std::filesystem::path folder = ProgramPath(ProgramFolder("DYN"));
        std::filesystem::create_directories(folder);
        options.initialDir = folder.string();
    } catch (const std::exception&) {
    }
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return {};
    return std::filesystem::path(*chosen).replace_extension(Extension).string();
}

void TWW_EdEv::BitBtnNewClick()
{
    // The list is emptied before the name is asked for, so cancelling the dialog still leaves a
    // new, unnamed model.
    BitBtnClearClick();
    const std::string name = AskModelFile(".lmd");
    if (!name.empty()) Events().FileName = name;
}

// Joins the lines with nothing between them, so a formula wrapped after "L1+" with "L2" on the
// next line is read as "L1+L2".
std::string TWW_EdEv::FormulaBoxLines() const
{
    std::string joined;
    for (const QString& line : VEdit1->toPlainText().split(QLatin1Char('\n')))
        joined += platform::FromUnicode(line);
    return joined;
}

void TWW_EdEv::BitBtnSaveClick()
{
    if (!EventsList) {
        // With no list bound there is no file to write back to, so saving goes through Save As,
        // which stores the page's single definition.
        BitBtn22Click();
        return;
    }
    const std::string formula = FormulaBoxLines();
    std::string name = EventsList->FileName;
    // Adding, deleting or replacing an event clears the name, so after such a change a file is
    // asked for again. An empty answer cancels the save.
    if (name.empty()) name = AskModelFile(".LMD");
    if (name.empty()) return;
    if (!EventsList->SaveToFile(name, formula))
        platform::ShowMessage("The file " + name + " cannot be written!");
}

void TWW_EdEv::BitBtn22Click()
{
    const std::string name = AskModelFile(".LMD");
    if (name.empty()) return;
    if (EventsList) {
        QInputDialog input(this);
        input.setWindowTitle(QString());
        input.setLabelText(QStringLiteral("Model Name"));
        input.setTextValue(platform::ToUnicode(EventsList->UserName));
        // Cancelling this prompt keeps the old model name but does not stop the save, as the file
        // has already been chosen.
        if (platform::RunModal(input) == platform::mrOk)
            EventsList->UserName =
                CutToCapacity(platform::FromUnicode(input.textValue()), EventsListNameCapacity);
        if (!EventsList->SaveToFile(name, FormulaBoxLines()))
            platform::ShowMessage("The file " + name + " cannot be written!");
        return;
    }
    ReadEventPages();
    TEventDef d = CurrentDefinition();
    d._T = static_cast<std::uint8_t>(GetActivePage());
    d.UVL1 = 1;
    // Without a bound list the page's definition is wrapped in a temporary list of one event. The
    // formula "L1" names that event, so the file is a complete model.
    TEventsList single;
    single.AddEvent(d, AutoColours);
    if (!single.SaveToFile(name, "L1")) platform::ShowMessage("The file " + name + " cannot be written!");
}

void TWW_EdEv::BitBtn25Click()
{
    if (!EventsList) return;
    std::string name;
    SelectModelFile(EventsModelFileMask, 0, name);
    if (name.empty()) return;
    std::string formula;
    // Appends the file's events to those already in the list. On failure a message is shown and
    // the display is not refreshed.
    if (!EventsList->ZurFileAppend(name, formula)) {
        platform::ShowMessage("The events model file \"" + name + "\" cannot be read");
        return;
    }
    if (!EventsList->ReadNotice.empty()) platform::ShowMessage(EventsList->ReadNotice);
    FillEventList(*EventsList);
    if (EventsList->Count() > 0) {
        ShowDefinitionOnPage(EventsList->Event(0));
        ComboBox1->setCurrentRow(0);
        // Takes the formula from the box and tells the other forms that the model has grown.
        BitBtn4Click();
    }
}

// Stores the current page's definition as the default. FormShow reads the same file and section in
// list mode, so names and keys must agree between the two.
void TWW_EdEv::BitBtnSaveDefaultClick()
{
    ReadEventPages();
    TEventDef d = CurrentDefinition();
    d._T = static_cast<std::uint8_t>(GetActivePage());
    // Creating the folder and writing the file can throw. The error is reported here, so a failed
    // save leaves the editor running.
    try {
        const std::filesystem::path file = ProgramPath(ProgramFolder("Ini") + "QV_EdEv.ini");
        std::filesystem::create_directories(file.parent_path());
        TSpecIniFile ini(file);
        EventWrite(d, ini, "EVENTS", 1.0, "", 1e10, 1e10);
        ini.WriteInteger("OPTIONS", "NObjModel", 0);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The default event cannot be saved: ") + e.what());
    }
}

// Polls the state instead of being told of changes, so button states may lag by one timer
// interval. Handlers that depend on a list or a valid row therefore test for it themselves.
void TWW_EdEv::Timer1Timer()
{
    if (!isVisible()) return;
    if (EventsList) {
        std::string caption = EventsModelEditorCaption;
        if (!EventsList->FileName.empty()) caption += " File: " + EventsList->FileName;
        caption = CutToCapacity(caption, EventsEditorCaptionLength);
        const QString text = platform::ToUnicode(caption);
        // Compares first, so the title is not set again on each tick.
        if (windowTitle() != text) setWindowTitle(text);
        BitBtnSave->setToolTip(platform::ToUnicode("Save File: " + EventsList->FileName));
        const bool any = EventsList->Count() > 0;
        BitBtnSave->setEnabled(any);
        BitBtn22->setEnabled(any);
        BitBtnNew->setEnabled(true);
        BitBtn32->setEnabled(true);
        BitBtn34->setEnabled(ComboBox1->currentRow() >= 0);
    } else {
        BitBtnSave->setEnabled(true);
        BitBtnNew->setEnabled(false);
        BitBtn32->setEnabled(false);
        BitBtn34->setEnabled(false);
    }
    if (SeriesData) {
        const bool ready = SeriesData->TableComputed;
        // The test needs a computed table and at least one moment in the time set.
        BitBtn12->setEnabled(ready && SeriesData->TimeSet.Count() > 0);
        BitBtn26->setVisible(ready);
        BitBtn26->setEnabled(ready);
    } else {
        BitBtn12->setEnabled(false);
    }
    FormulaStatusTimer();
    PageTimerRules();
}

// --- formula and requests ---

void TWW_EdEv::SetFormula(const std::string& Text)
{
    // The box and the stored formula are separate: the box is what the user sees, Formula what the
    // calculation gets. Both are set here, without the upper-casing and broadcast of BitBtn4Click.
    SetFormulaBox(Text);
    Formula = Text;
}

// Makes the typed formula the current one. Until this runs, edits in the box have no effect on
// Formula. Letters are raised, so "l1+l2" is stored as "L1+L2".
void TWW_EdEv::BitBtn4Click()
{
    Formula = UpperCaseAscii(FormulaBoxLines());
    Broadcast1343();
}

void TWW_EdEv::FillEventList()
{
    FillEventList(Events());
}

// Rebuilds the rows from the list's text lines and ends on the first row, or on none if there are
// no lines. Callers that want another row must select it afterwards.
void TWW_EdEv::FillEventList(const TEventsList& List)
{
    std::vector<std::string> lines;
    List.FillStrings(lines, true);
    ComboBox1->clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* row = new QListWidgetItem(platform::ToUnicode(lines[i]), ComboBox1);
        // Lines beyond the number of events have no event to take a colour from and stay without
        // one.
        if (static_cast<int>(i) < List.Count()) row->setData(ColourRole, List.Event(static_cast<int>(i))._C);
        row->setSizeHint(QSize(0, SpinEdit1->value()));
    }
    ComboBox1->setCurrentRow(lines.empty() ? -1 : 0);
}

void TWW_EdEv::BitBtn26Click()
{
    // With an empty list the event on the current page is added first, so a single event can be
    // calculated without pressing Add.
    if (ComboBox1->count() == 0) {
        // The add handler makes the same check but reports no result. Checking here lets a refused
        // number stop the calculation too.
        if (!CheckPageNumbers()) return;
        BitBtn1Click();
    }
    // Brings Formula up to date with the box before it is handed to the session.
    BitBtn4Click();
    // The session calculates the model once its bar table stands, over the bars the events page
    // chose.
    if (Session && Session->FindDynamic && Session->FindDynamic->TableComputed)
        Session->CalculateEvents(Formula, Session->EventsCalculationMode, Events());
}

void TWW_EdEv::BitBtn32Click()
{
    BitBtn4Click();
    // A first value of -1 stands for the whole formula; BitBtn34Click sends the row of one event
    // in its place, together with its colour.
    SendToMainWindow(platform::WM_OPEN_SIMPLE_MODEL, -1, 0);
}

void TWW_EdEv::BitBtn34Click()
{
    const int i = ComboBox1->currentRow();
    if (i < 0 || i >= Events().Count()) return;
    SendToMainWindow(platform::WM_OPEN_SIMPLE_MODEL, i, static_cast<platform::LParam>(Events().Event(i)._C));
}

void TWW_EdEv::BitBtn21Click()
{
    std::string name;
    SelectModelFile(EventsModelFileMask, 0, name);
    if (!name.empty()) LoadEventsModelFile(name);
    RepaintDirectionDiagram();
}

// Returns false only if the file cannot be read. A readable file without events counts as loaded.
bool TWW_EdEv::LoadEventsModelFile(const std::string& FileName)
{
    if (!EventsList) {
        // Single-definition mode: the file's first event is shown; list and formula stay.
        TEventsList file;
        std::string formula;
        if (!file.ZurFileRead(FileName, formula)) {
            platform::ShowMessage("The events model file \"" + FileName + "\" cannot be read");
            return false;
        }
        if (file.Count() > 0) ShowDefinitionOnPage(file.Event(0));
        return true;
    }
    std::string formula;
    if (!Events().ZurFileRead(FileName, formula)) {
        platform::ShowMessage("The events model file \"" + FileName + "\" cannot be read");
        return false;
    }
    if (!Events().ReadNotice.empty()) platform::ShowMessage(Events().ReadNotice);
    const bool library = IsFormulaLibraryModel(FileName);
    // The box must be filled before BitBtn4Click below, which takes the formula from there.
    SetFormulaBox(formula);
    FillEventList();
    if (Events().Count() > 0) {
        ShowDefinitionOnPage(Events().Event(0));
        ComboBox1->setCurrentRow(0);
        BitBtn4Click();
    } else {
        ComboBox1->setCurrentRow(-1);
        // With no events there is nothing to refresh, so the formula is stored directly, as the
        // file gives it.
        Formula = formula;
    }
    // A formula of the events library is calculated at once when the bar table stands, and its
    // moments go on the calendar.
    if (library && SeriesData && SeriesData->TableComputed) {
        // BitBtn26Click brings the calculation up to date first; the handler after it builds on
        // that run.
        BitBtn26Click();
        BitBtn36Click();
    }
    return true;
}

// --- showing ---

void TWW_EdEv::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Prepares the window each time it is shown. The lists are refilled first, which loses their
// selections, and RefreshEventPage then restores them from the definitions. In list mode the saved
// default is shown next, and after it the selected event of the model, which takes precedence on
// its page.
void TWW_EdEv::FormShow()
{
    // Stays set to the end, so the ticks changed below do not each rebuild the kind list.
    showing_ = true;
    // The hidden OK button marks list mode. isHidden() reports the button's own setting, so the
    // answer does not depend on whether the window itself is already visible.
    const bool listMode = BitBtn6->isHidden();
    // 1. The note of the "Orbit" page.
    if (auto* note = Control<QLabel>("Panel21"))
        note->setText(QStringLiteral("Perihelion,Aphelion,Perigee,Apogee see on \"") +
                      PageControl_1A->tabText(31) +
                      QStringLiteral("\" page (Standard criteria button) or Click here"));
    // 2., 3.
    Control<QWidget>("Asp_CheckBox_Applying")->show();
    Control<QWidget>("Asp_CheckBox_Separating")->show();
    BitBtn5->setVisible(SeriesData != nullptr);
    BitBtn12->setVisible(SeriesData != nullptr);
    // 4. The coordinate lists.
    FillWords(Control<QComboBox>("Pos_ComboBox1"), CoordinateWordsA);
    FillWords(Control<QComboBox>("Vel_ComboBox2"), "Ecliptic&Right Asc");
    QComboBox* aspects = Control<QComboBox>("Asp_ComboBox3");
    FillWords(aspects, CoordinateWordsTen);
    // Not among the shared words, so it is appended after them and gets the last row.
    aspects->addItem(QStringLiteral("Sidereal"));
    FillWords(Control<QComboBox>("Cord_ComboBox_Mera"), CoordinateWordsTen);
    FillWords(Control<QComboBox>("Step_ComboBox_Mera"), CoordinateWordsTen, 7);
    FillWords(Control<QComboBox>("Vel1_ComboBox_Mera"), CoordinateWordsTen, 9);
    FillWords(Control<QComboBox>("VelDif_ComboBox_Mera"), CoordinateWordsTen, 9);
    QComboBox* midpoints = Control<QComboBox>("Med_ComboBox_Pos_Mera");
    FillWords(midpoints, CoordinateWordsB);
    midpoints->setCurrentIndex(0);
    // 5.
    Control<QLabel>("Label_FindTime0")->setText(QStringLiteral("Find the time of"));
    Control<QLabel>("Label_FindTime1")->setText(QStringLiteral("Find the time of"));
    // 6.
    if (EventsList) VEdit1->setPlainText(platform::ToUnicode(Formula));
    // 7. The body lists.
    for (const char* name : {"ComboBox_Pict_Obj1", "ComboBox_Pict_Obj2", "ComboBox_Pict_Obj3",
                             "ComboBox_Pict_Obj5", "ComboBox_NumAngl_Obj1", "ComboBox_NumAngl_Obj2"})
        FillBodyItems(Control<QComboBox>(name));
    // The rows start at slot 1, so row 0 shows body 1 and row 8 body 9.
    QComboBox* phase = Control<QComboBox>("ComboBox_Phase_Pl");
    phase->clear();
    for (int slot = 1; slot <= 9; ++slot)
        phase->addItem(platform::SymbolText(BodyGlyphs[static_cast<std::size_t>(slot)]));
    // 8. Every group ticked, the kinds listed.
    for (int g = 0; g < CheckListBox2->Count(); ++g)
        CheckListBox2->SetChecked(g, true);
    RefreshKindList();
    // 9. The chart kinds of the "Astro Techniques" page.
    for (const char* name : {"AstroTech_ComboBox_Rasw1", "AstroTech_ComboBox_Rasw2"}) {
        QComboBox* charts = Control<QComboBox>(name);
        charts->clear();
        charts->addItem(QStringLiteral("Natal"));
        // Kind 0 is the natal chart added just above. The names are taken in turn until the first
        // empty one, so each row number equals its chart kind.
        for (int k = 1; k < 256; ++k) {
            const std::string kind = ChartKindName(k);
            if (kind.empty()) break;
            charts->addItem(platform::ToUnicode(kind));
        }
    }
    // 10.
    RefreshEventPage();
    // 11. The default event (list mode only).
    if (listMode) {
        // A damaged or unreadable default file must not keep the editor from opening, so errors
        // are dropped and the pages stay as they are.
        try {
            const std::filesystem::path file = ProgramPath(ProgramFolder("Ini") + "QV_EdEv.ini");
            if (std::filesystem::exists(file)) {
                const TSpecIniFile ini(file);
                // The value that BitBtnSaveDefaultClick writes beside the event; it is handed to
                // the reader, with 0 if the key is absent.
                const int numbering = ini.ReadInteger("OPTIONS", "NObjModel", 0);
                TEventDef d = EventReadDefaults(ini, "EVENTS");
                double weight = 1, orbProp = 1e10, orbShift = 1e10;
                std::string name;
                if (EventRead(d, weight, ini, "EVENTS", name, orbProp, orbShift, numbering))
                    ShowDefinitionOnPage(d);
            }
        } catch (const std::exception&) {
        }
        // 12.
        if (ComboBox1->count() > 0) {
            // Runs after the default has been shown, so that the model's selected event ends up on
            // the open page.
            if (ComboBox1->currentRow() < 0) ComboBox1->setCurrentRow(0);
            ComboBox1Click();
        }
    }
    // 14. Without astronomy the astro groups are unticked and the 'View' group hidden.
    if (!HasProgramFeature(AstronomyFeatureMember)) {
        CheckListBox2->SetChecked(0, false);
        CheckListBox2->SetChecked(1, false);
        // Called by hand because the change signal is ignored while showing_ is set.
        RefreshKindList();
        GroupBox3->hide();
    } else {
        GroupBox3->show();
    }
    showing_ = false;
}

// The session keeps ownership and only plain pointers are passed on, so it has to outlive the
// binding. The session itself is stored last, because BindEventsModel resets it to null.
void TWW_EdEv::BindSession(TAnalysisSession& Bound)
{
    BindEventsModel(Bound.EventsList.get(), Bound.FindDynamic.get(), Bound.LbcProfile.get(),
                    Bound.PriceEvents.get());
    Session = &Bound;
}

void TWW_EdEv::BindEventsModel(TEventsList* List, TFindDynamic* Series, TPredictorProfile* LbcProfile,
                               TPrice_Ev_TTime_Set* Prices)
{
    // Bound by hand the editor calculates nothing until a session is bound again.
    Session = nullptr;
    EventsList = List;
    SeriesData = Series;
    Profile = LbcProfile;
    PriceEvents = Prices;
    // Showing the list panel and hiding the name box with its buttons is also what marks list mode
    // for FormShow.
    Panel2->show();
    Edit2->hide();
    BitBtn6->hide();
    BitBtn7->hide();
}

// Turns the window into a dialog for one definition. With the list pointer cleared, Events() falls
// back to the window's own list, so the model bound before is not touched.
void TWW_EdEv::EnterSingleMode(const std::string& Name)
{
    Panel2->hide();
    Edit2->show();
    Edit2->setText(platform::ToUnicode(Name));
    EventsList = nullptr;
    SeriesData = nullptr;
    PriceEvents = nullptr;
    BitBtn6->show();
    BitBtn7->show();
}

void TWW_EdEv::ShowEventPage(int I)
{
    if (I < 0 || I >= Events().Count()) return;
    ShowDefinitionOnPage(Events().Event(I));
    ComboBox1->setCurrentRow(I);
}

void TWW_EdEv::ShowEvent(const TEventDef& Event)
{
    // The event shown need not be in the list, so the selection simply goes to the first row.
    if (ComboBox1->count() > 0) ComboBox1->setCurrentRow(0);
    ShowDefinitionOnPage(Event);
}

void TWW_EdEv::SetFormulaBox(const std::string& Line)
{
    VEdit1->clear();
    VEdit1->setPlainText(platform::ToUnicode(Line));
}

std::string TWW_EdEv::FormulaBox() const
{
    return FormulaBoxLines();
}

void TWW_EdEv::ShowEditor()
{
    show();
    raise();
}

// --- one definition for other windows ---

bool EditEventsModelWindow(TEventDef& Def, std::string& Name, int NameMax, bool CreateNew)
{
    // Such kinds are turned down before any window is found or made.
    if (EditorRefusesKind(Def._T)) return false;
    std::unique_ptr<TWW_EdEv> own;
    TWW_EdEv* editor = nullptr;
    // Taken before a window is created, because the editor's constructor puts itself in this place
    // and the earlier link would be lost.
    EventsEditorLink& standing = EventsEditor();
    try {
        if (CreateNew) {
            // A window of its own is deleted when this function returns. The other branch uses the
            // standing window and creates one if there is none; that one is left in existence
            // afterwards.
            own = std::make_unique<TWW_EdEv>();
            editor = own.get();
        } else {
            editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
            if (!editor)
                editor = dynamic_cast<TWW_EdEv*>(platform::CreateFormOfClass(EventsModelEditorClass));
        }
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The Events Model Editor cannot be opened: ") + e.what());
        return false;
    }
    if (!editor) {
        platform::ShowMessage("The Events Model Editor cannot be opened");
        return false;
    }
    // A window of its own leaves the standing one the event windows' editor.
    if (own) SetEventsEditorLink(&standing);
    // The mode is set before the window is shown, as FormShow depends on it. The page is activated
    // before the refresh, because the refresh loads the lag of the current page.
    editor->EnterSingleMode(Name);
    editor->ComboBox1->setCurrentRow(-1);
    editor->SetActivePage(Def._T);
    EditorPageEvents()[Def._T] = Def;
    editor->RefreshEventPage();
    // A standing window may still carry the result of an earlier run, so it is cleared first.
    editor->SetModalResult(platform::mrNone);
    const bool ok = platform::RunModal(*editor) == platform::mrOk;
    if (ok) {
        // The window is already closed, but its controls still hold the input. Def and Name are
        // written on OK alone and stay untouched on Cancel.
        editor->ReadEventPages();
        TEventDef& d = editor->CurrentDefinition();
        // The user may have turned to another page, so the kind is taken from the page that was
        // open at the end.
        d._T = static_cast<std::uint8_t>(editor->GetActivePage());
        Def = d;
        Name = CutToCapacity(platform::FromUnicode(editor->Edit2->text()),
                             static_cast<std::size_t>(std::clamp(NameMax, 1, 255)));
    }
    return ok;
}

// Has to run before other windows can open the editor: it registers the class that the standing
// window is found and created by, and the routine that edits a single definition.
void RegisterEventsModelEditor()
{
    platform::RegisterFormClass(EventsModelEditorClass, [] { return new TWW_EdEv; });
    SetEditEventsModelRoutine(EditEventsModelWindow);
}

} // namespace qv
