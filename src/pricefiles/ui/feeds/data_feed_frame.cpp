/*
 * Builds the feed settings panel and carries a TDataFeed_Info between a record and the controls.
 * SetSettings stores the whole record in kept_ and loads the controls from it; GetSettings starts
 * from kept_ and lays the kind, symbol, bar and amount of the controls over it. ComboBox1 raises
 * activated only for a choice by the user, so code that sets its index calls ComboBox1Change
 * afterwards. Owners take part through the optional On... callbacks, which are tested before they
 * are called.
 */
#include "pricefiles/ui/feeds/data_feed_frame.hpp"

#include "core/notify/form_messages.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "pricefiles/open/feed_file_choice.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {
namespace {

// The position is the Kind number of the record. KindCount has to equal the number of names,
// because the page loop indexes this array with it and SetSettings clamps to it, while the list is
// filled from the array itself.
const char* const KindNames[] = {"None",     "From File", "eSignal",       "IB",
                                 "Reserved", "Reserved",  "from Clibboard"};
constexpr int KindCount = 7;

// Counts bytes, not letters: toStdString gives UTF-8, so 50 accented letters of two bytes each
// come to 100 bytes and are cut to 50.
std::string Cut50(std::string Text)
{
    if (Text.size() > 50) Text.resize(50);
    return Text;
}

} // namespace

// The order matters: FillBarList ends in ComboBox2Change, which writes to LabelBarText, and the
// connections at the end need the buttons that the page loop makes for kinds 1 to 3.
TFFr_DF::TFFr_DF(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (const char* name : KindNames)
        ComboBox1->addItem(name);
    layout->addWidget(ComboBox1);

    PageControl1 = new QTabWidget(this);
    PageControl1->tabBar()->setEnabled(false); // the page follows the kind
    // Kinds without controls get a page too, so list position, kind and page index stay the same
    // number: kind 3 opens the page with "Connect".
    for (int k = 0; k < KindCount; ++k) {
        auto* page = new QWidget(PageControl1);
        auto* row = new QHBoxLayout(page);
        if (k == 1) {
            BitBtn1 = new QPushButton("Data Feed File", page);
            PanelFileName = new QLabel(page);
            PanelFileName->setAutoFillBackground(true);
            SpeedButton1 = new QToolButton(page);
            SpeedButton1->setText("Time Zone");
            row->addWidget(BitBtn1);
            row->addWidget(PanelFileName, 1);
            row->addWidget(SpeedButton1);
        } else if (k == 2) {
            BitBtnDataManager = new QPushButton("Data Manager", page);
            row->addWidget(BitBtnDataManager);
        } else if (k == 3) {
            BitBtnConnect = new QPushButton("Connect", page);
            row->addWidget(BitBtnConnect);
        }
        row->addStretch(1);
        PageControl1->addTab(page, KindNames[k]);
    }
    layout->addWidget(PageControl1);

    PanelBar = new QWidget(this);
    auto* bar = new QHBoxLayout(PanelBar);
    bar->addWidget(new QLabel("Symbol", PanelBar));
    EditSymbol = new QLineEdit(PanelBar);
    EditSymbol->setMaxLength(50);
    // setText puts the cursor at the end, so its position is saved and restored for typing in the
    // middle of a symbol. It raises no textEdited, so the handler does not call itself.
    QObject::connect(EditSymbol, &QLineEdit::textEdited, EditSymbol, [this](const QString& Text) {
        const int at = EditSymbol->cursorPosition();
        EditSymbol->setText(Text.toUpper());
        EditSymbol->setCursorPosition(at);
    });
    bar->addWidget(EditSymbol);
    bar->addWidget(new QLabel("Bar", PanelBar));
    ComboBox2 = new QComboBox(PanelBar);
    ComboBox2->setObjectName("ComboBox2");
    bar->addWidget(ComboBox2);
    LabelBarText = new QLabel(PanelBar);
    bar->addWidget(LabelBarText);
    bar->addWidget(new QLabel("Amount of Bars", PanelBar));
    SpinEditAmount = new QSpinBox(PanelBar);
    SpinEditAmount->setRange(1, 500000);
    SpinEditAmount->setValue(1000);
    bar->addWidget(SpinEditAmount);
    layout->addWidget(PanelBar);

    FillBarList();
    QObject::connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { ComboBox1Change(); });
    QObject::connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
                     [this](int) { ComboBox2Change(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        if (OnTimeZone) OnTimeZone();
    });
    QObject::connect(BitBtnDataManager, &QPushButton::clicked, this, [this] {
        if (OnDataManager) OnDataManager();
    });
    QObject::connect(BitBtnConnect, &QPushButton::clicked, this, [this] {
        if (OnConnect) OnConnect();
    });
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

void TFFr_DF::FillBarList()
{
    // Clearing and adding would run ComboBox2Change while BarTexts is only partly filled; the
    // explicit call at the end refreshes the label once instead.
    const QSignalBlocker block(ComboBox2);
    ComboBox2->clear();
    // The empty entry at 0 shifts the texts by one: the code at list index 0 has its text in
    // BarTexts[1]. Rows without a feed code are left out of both lists.
    BarTexts.assign(1, std::string());
    for (const TStandardBarPeriod& row : StandardBarPeriods) {
        if (row.FeedCode.empty()) continue;
        ComboBox2->addItem(QString::fromUtf8(row.FeedCode.data(), static_cast<int>(row.FeedCode.size())));
        BarTexts.emplace_back(row.Name);
    }
    ComboBox2->setCurrentIndex(ComboBox2->findText("D"));
    ComboBox2Change();
}

void TFFr_DF::SetSettings(const TDataFeed_Info& Info)
{
    kept_ = Info;
    // A kind outside the list is forced to its nearest end, so 9 selects 6 and -1 selects 0, and
    // GetSettings later returns that selected kind.
    const int kind = std::clamp(Info.Kind, 0, KindCount - 1);
    ComboBox1->setCurrentIndex(kind);
    PageControl1->setCurrentIndex(kind);
    EditSymbol->setText(QString::fromStdString(Info.Symbol));
    ComboBox2->setCurrentIndex(ComboBox2->findText(QString::fromStdString(FeedBarOrDaily(Info.Bar))));
    SpinEditAmount->setValue(Info.Amount);
    // Called last, because OnKindChange may read the frame back through GetSettings and must find
    // the new values in the controls.
    ComboBox1Change();
    ComboBox2Change();
    UpdateFileLabel();
}

void TFFr_DF::GetSettings(TDataFeed_Info& Info) const
{
    Info = kept_;
    Info.Kind = ComboBox1->currentIndex();
    Info.Symbol = Cut50(EditSymbol->text().toStdString());
    Info.Bar = Cut50(ComboBox2->currentText().toStdString());
    Info.Amount = SpinEditAmount->value();
}

void TFFr_DF::ShowParts(bool DataManager, bool BarPanel)
{
    BitBtnDataManager->setVisible(DataManager);
    // Kept as a permission, not applied directly: ComboBox1Change shows the panel only when this
    // is true and the kind is 2.
    barPanelAllowed_ = BarPanel;
    ComboBox1Change();
}

void TFFr_DF::UpdateFileLabel()
{
    const std::string& name = kept_.FromFile.FileName;
    QPalette palette = PanelFileName->palette();
    if (name.empty()) {
        PanelFileName->setText("No file");
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    } else {
        // Both separators count, so "C:\data\a.txt" and "/data/a.txt" both show "a.txt"; a name
        // without either is shown whole.
        const std::size_t slash = name.find_last_of("/\\");
        PanelFileName->setText(
            QString::fromStdString(slash == std::string::npos ? name : name.substr(slash + 1)));
        palette.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    }
    PanelFileName->setPalette(palette);
}

std::string TFFr_DF::SourceName() const
{
    switch (ComboBox1->currentIndex()) {
    case 1:
        return kept_.FromFile.FileName;
    case 2:
        return EditSymbol->text().toStdString();
    default:
        return {};
    }
}

void TFFr_DF::BitBtn1Click()
{
    SendToAllForms(1363, 1000, 0);
    // Read right after the send, so the form that handles the message has to store its choice
    // before it returns.
    kept_.FromFile = FeedFileChoice.FromFile;
    UpdateFileLabel();
    if (OnFileChosen) OnFileChosen();
}

void TFFr_DF::ComboBox1Change()
{
    const int kind = ComboBox1->currentIndex();
    PageControl1->setCurrentIndex(kind);
    PanelBar->setVisible(barPanelAllowed_ && kind == 2);
    if (OnKindChange) OnKindChange();
}

void TFFr_DF::ComboBox2Change()
{
    // No selection is index -1, which gives 0 here and so an empty label.
    const int at = ComboBox2->currentIndex() + 1;
    LabelBarText->setText(
        at >= 1 && at < static_cast<int>(BarTexts.size()) ? QString::fromStdString(BarTexts[at]) : QString());
}

} // namespace qv
