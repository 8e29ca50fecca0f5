#include "pricefiles/ui/feeds/clipboard_import_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/feeds/quote_query.hpp"
#include "pricefiles/feeds/quote_service.hpp"
#include "pricefiles/ui/feeds/text_box_lines.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace qv {

namespace {

// The index list: item text and the symbol it puts into the symbol box (item 0 puts none).
constexpr std::array<std::pair<const char*, const char*>, 8> IndexItems = {{
    {"Choose index", ""},
    {"Dow Composite", "^DJA"},
    {"Dow Industrial", "^DJI"},
    {"Dow Transportation", "^DJT"},
    {"Dow Utility", "^DJU"},
    {"S&P 500", "^GSPC"},
    {"NASDAQ Composite", "^IXIC"},
    {"Russell 2000", "^RUT"},
}};

std::string SettingsFile()
{
    return ProgramFolder("Ini") + ClipboardImportSettingsFile;
}

TQuoteDate QuoteDate(const QDate& d)
{
    return {d.year(), d.month(), d.day()};
}

} // namespace

TFF_Open7_Clip::TFF_Open7_Clip(platform::Form* owner) : platform::Form(owner), service_(MakeQuoteService())
{
    setWindowTitle(QStringLiteral("Download from Clipboard and Yahoo"));
    setObjectName(QStringLiteral("FF_Open7_Clip"));
    resize(640, 480);

    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = platform::Named(new QWidget, "TabSheet1");
    TabSheet2 = platform::Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("Download from clipboard"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Download from Yahoo"));

    // The paste page.
    Label1 = platform::Named(new QLabel(QStringLiteral("   Paste the content of clipboard here")), "Label1");
    Button1 = platform::Named(new QPushButton(QStringLiteral("Paste")), "Button1");
    Button2 = platform::Named(new QPushButton(QStringLiteral("Clear")), "Button2");
    Memo1 = platform::Named(new QPlainTextEdit, "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* pasteHead = new QHBoxLayout;
    pasteHead->addWidget(Label1, 1);
    pasteHead->addWidget(Button1);
    pasteHead->addWidget(Button2);
    auto* pastePage = new QVBoxLayout(TabSheet1);
    pastePage->addLayout(pasteHead);
    pastePage->addWidget(Memo1, 1);

    // The query page.
    Edit1 = platform::Named(new QLineEdit(QString::fromLatin1(DefaultQuoteSymbol)), "Edit1");
    Label2 = platform::Named(new QLabel(QStringLiteral("Since")), "Label2");
    DateTimePicker1 = platform::Named(new QDateEdit, "DateTimePicker1");
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    Button3 = platform::Named(new QPushButton(QStringLiteral("Download data")), "Button3");
    ComboBox1 = platform::Named(new QComboBox, "ComboBox1");
    for (const auto& item : IndexItems)
        ComboBox1->addItem(QString::fromLatin1(item.first));
    SpeedButton1 = platform::Named(new QToolButton, "SpeedButton1");
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Button4 = platform::Named(new QPushButton(QStringLiteral("Symbol lookup")), "Button4");
    WebBrowser1 = platform::Named(new QPlainTextEdit, "WebBrowser1");
    WebBrowser1->setReadOnly(true);
    WebBrowser1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Label3 = platform::Named(
        new QLabel(QStringLiteral("Copy the content of this table into clipboard and paste it "
                                  "into \"Download from clipboard\" tab.")),
        "Label3");
    Label3->setVisible(false);
    auto* queryHead = new QHBoxLayout;
    queryHead->addWidget(Edit1);
    queryHead->addWidget(Label2);
    queryHead->addWidget(DateTimePicker1);
    queryHead->addWidget(Button3);
    queryHead->addWidget(ComboBox1);
    queryHead->addWidget(SpeedButton1);
    queryHead->addWidget(Button4);
    queryHead->addStretch();
    auto* queryPage = new QVBoxLayout(TabSheet2);
    queryPage->addLayout(queryHead);
    queryPage->addWidget(WebBrowser1, 1);
    queryPage->addWidget(Label3);

    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("OK")), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = platform::Named(new QPushButton(QStringLiteral("Cancel")), "BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    timer_ = std::make_unique<platform::Timer>(this, 300);
    Timer1 = timer_.get();
    Timer1->OnTimer = [this] { Timer1Timer(); };

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { KeepPasteLimit(); });

    FormCreate();
    Timer1->SetEnabled(true);
}

TFF_Open7_Clip::~TFF_Open7_Clip() = default;

int TFF_Open7_Clip::ShowModal()
{
    SetModalResult(0);
    return platform::RunModal(*this);
}

std::vector<std::string> TFF_Open7_Clip::Lines() const
{
    return TextBoxLines(*Memo1);
}

void TFF_Open7_Clip::FormCreate()
{
    DateTimePicker1->setDate(QDate(1990, 1, 1));
}

void TFF_Open7_Clip::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TFF_Open7_Clip::FormShow()
{
    try {
        const TSpecIniFile ini(ProgramPath(SettingsFile()));
        ReadControls(ini, ClipboardImportSection, {Edit1});
    } catch (const platform::FileError&) {
        // Without a program folder the symbol box keeps its text.
    }
    Memo1->setFocus();
}

void TFF_Open7_Clip::Button1Click()
{
    Memo1->clear();
    Memo1->setPlainText(platform::ToUnicode(platform::ClipboardText()).left(PasteAreaLimit));
}

void TFF_Open7_Clip::Button2Click()
{
    Memo1->clear();
}

void TFF_Open7_Clip::Button3Click()
{
    const std::string address = QuoteQueryAddress(QuoteServiceHost(), platform::FromUnicode(Edit1->text()),
                                                  QuoteDate(DateTimePicker1->date()), QuoteDate(Today()));
    service_->Navigate(address);
    Label3->setVisible(false);
    ShowPage();
}

void TFF_Open7_Clip::ComboBox1Click()
{
    const int index = ComboBox1->currentIndex();
    if (index <= 0 || index >= static_cast<int>(IndexItems.size())) return;
    Edit1->setText(QString::fromLatin1(IndexItems[static_cast<std::size_t>(index)].second));
}

void TFF_Open7_Clip::SpeedButton1Click()
{
    try {
        TSpecIniFile ini(ProgramPath(SettingsFile()));
        WriteControls(ini, ClipboardImportSection, {Edit1});
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The symbol could not be stored: ") + e.what());
    }
}

void TFF_Open7_Clip::Button4Click()
{
    const std::string address = SymbolLookupAddress(QuoteServiceHost());
    platform::OpenDocument(address,
                           [address] { platform::ShowMessage("The desktop could not open " + address); });
}

void TFF_Open7_Clip::Timer1Timer()
{
    const bool complete = service_->ReadyState() == QuotePageComplete;
    if (complete) ShowPage();
    Label3->setVisible(complete);
}

void TFF_Open7_Clip::BitBtn1Click()
{
    SetModalResult(platform::mrOk);
}

void TFF_Open7_Clip::BitBtn2Click()
{
    SetModalResult(platform::mrCancel);
}

void TFF_Open7_Clip::ShowPage()
{
    std::string page = service_->PageText();
    if (page == shownPage_) return;
    SetTextBoxText(*WebBrowser1, page);
    shownPage_ = std::move(page);
}

void TFF_Open7_Clip::KeepPasteLimit()
{
    // The document counts its final paragraph end as a character.
    const int length = Memo1->document()->characterCount() - 1;
    if (length <= PasteAreaLimit) return;
    QTextCursor cursor(Memo1->document());
    cursor.setPosition(PasteAreaLimit);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace qv
