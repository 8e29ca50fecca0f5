#include "pricefiles/ui/feeds/ameritrade_window.hpp"

#include "core/text/short_text.hpp"
#include "platform/code_page.hpp"
#include "platform/local_clock.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "pricefiles/feeds/ameritrade_client.hpp"
#include "pricefiles/feeds/ameritrade_records.hpp"
#include "pricefiles/ui/feeds/text_box_lines.hpp"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace qv {

namespace {

constexpr const char* IntradayType = "INTRADAY";

std::string Trimmed(const QLineEdit& Edit)
{
    return TrimShort(platform::FromUnicode(Edit.text()));
}

std::string DateArgument(const QDateEdit& Edit)
{
    return Edit.date().toString(QStringLiteral("yyyyMMdd")).toStdString();
}

QDateEdit* DateBox(const char* Name)
{
    auto* box = platform::Named(new QDateEdit, Name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return box;
}

// A callback that hands its arguments to the window registered with the subscriber.
TdaCallback ForWindow(void (TAneriTradeForm::*Handler)(const TdaCallbackArgs&))
{
    return [Handler](void* Owner, const TdaCallbackArgs& Args) {
        if (Owner) (static_cast<TAneriTradeForm*>(Owner)->*Handler)(Args);
    };
}

} // namespace

TAneriTradeForm::TAneriTradeForm(platform::Form* owner)
    : platform::Form(owner), client_(MakeAmeriTradeClient())
{
    setWindowTitle(QStringLiteral("Ameri Trade data feed"));
    setObjectName(QStringLiteral("AneriTradeForm"));
    resize(620, 560);

    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = platform::Named(new QWidget, "TabSheet1");
    TabSheet2 = platform::Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("Data"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Options"));

    // Page "Data": the account.
    Edit1 = platform::Named(new QLineEdit, "Edit1");
    Edit2 = platform::Named(new QLineEdit, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Button1 = platform::Named(new QPushButton(QStringLiteral("Step #1 - Initialization")), "Button1");
    Button2 = platform::Named(new QPushButton(QStringLiteral("Login")), "Button2");
    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    account->addWidget(Edit1, 0, 1);
    account->addWidget(Button1, 0, 2);
    account->addWidget(new QLabel(QStringLiteral("Password")), 1, 0);
    account->addWidget(Edit2, 1, 1);
    account->addWidget(Button2, 1, 2);

    // Group "Historical Data".
    GroupBox1 = platform::Named(new QGroupBox(QStringLiteral("Historical Data")), "GroupBox1");
    Edit3 = platform::Named(new QLineEdit, "Edit3");
    DateTimePicker1 = DateBox("DateTimePicker1");
    DateTimePicker2 = DateBox("DateTimePicker2");
    const QDate today = platform::LocalDateToday();
    DateTimePicker1->setDate(today.addMonths(-1));
    DateTimePicker2->setDate(today);
    ComboBox1 = platform::Named(new QComboBox, "ComboBox1");
    ComboBox1->addItems({QStringLiteral("DAILY"), QStringLiteral("WEEKLY"), QStringLiteral("MONTHLY"),
                         QString::fromLatin1(IntradayType)});
    RadioButton1 = platform::Named(new QRadioButton(QStringLiteral("ASYNC")), "RadioButton1");
    RadioButton2 = platform::Named(new QRadioButton(QStringLiteral("SYNC")), "RadioButton2");
    RadioButton2->setChecked(true);
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("OK")), "BitBtn1");
    auto* history = new QGridLayout(GroupBox1);
    history->addWidget(new QLabel(QStringLiteral("Symbol:")), 0, 0);
    history->addWidget(Edit3, 0, 1);
    history->addWidget(new QLabel(QStringLiteral("Type")), 0, 2);
    history->addWidget(ComboBox1, 0, 3);
    history->addWidget(new QLabel(QStringLiteral("From")), 1, 0);
    history->addWidget(DateTimePicker1, 1, 1);
    history->addWidget(new QLabel(QStringLiteral("To")), 1, 2);
    history->addWidget(DateTimePicker2, 1, 3);
    auto* mode = new QHBoxLayout;
    mode->addWidget(RadioButton1);
    mode->addWidget(RadioButton2);
    mode->addStretch();
    mode->addWidget(BitBtn1);
    history->addLayout(mode, 2, 0, 1, 4);

    // Group "Intraday".
    GroupBox2 = platform::Named(new QGroupBox(QStringLiteral("Intraday")), "GroupBox2");
    RadioButton3 = platform::Named(new QRadioButton(QStringLiteral("from today")), "RadioButton3");
    RadioButton4 = platform::Named(new QRadioButton(QStringLiteral("range of dates")), "RadioButton4");
    RadioButton3->setChecked(true);
    Label7 = platform::Named(new QLabel(QStringLiteral("# days back")), "Label7");
    SpinEdit1 = platform::Named(new QSpinBox, "SpinEdit1");
    SpinEdit1->setRange(1, 3000);
    SpinEdit1->setValue(5);
    ComboBox2 = platform::Named(new QComboBox, "ComboBox2");
    ComboBox2->addItems({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                         QStringLiteral("30")});
    ComboBox2->setCurrentIndex(3);
    auto* intraday = new QGridLayout(GroupBox2);
    intraday->addWidget(RadioButton3, 0, 0);
    intraday->addWidget(RadioButton4, 1, 0);
    intraday->addWidget(Label7, 0, 1);
    intraday->addWidget(SpinEdit1, 0, 2);
    intraday->addWidget(new QLabel(QStringLiteral("bar")), 1, 1);
    intraday->addWidget(ComboBox2, 1, 2);

    // Group "Status" and the result box.
    GroupBox3 = platform::Named(new QGroupBox(QStringLiteral("Status")), "GroupBox3");
    Memo1 = platform::Named(new QPlainTextEdit, "Memo1");
    Memo1->setReadOnly(true);
    auto* status = new QVBoxLayout(GroupBox3);
    status->addWidget(Memo1);
    Memo2 = platform::Named(new QPlainTextEdit, "Memo2");
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* data = new QVBoxLayout(TabSheet1);
    data->addLayout(account);
    data->addWidget(GroupBox1);
    data->addWidget(GroupBox2);
    data->addWidget(GroupBox3);
    data->addWidget(Memo2, 1);

    // Page "Options".
    Edit4 = platform::Named(new QLineEdit(platform::ToUnicode(AmeriTradeLoginServer())), "Edit4");
    Edit5 = platform::Named(new QLineEdit(platform::ToUnicode(AmeriTradeSourceApp())), "Edit5");
    auto* options = new QFormLayout(TabSheet2);
    options->addRow(QStringLiteral("Login/Trade Server"), Edit4);
    options->addRow(QStringLiteral("SourceApp"), Edit5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(RadioButton3, &QRadioButton::toggled, this, [this] { RadioButton3Click(); });
    connect(Edit4, &QLineEdit::editingFinished, this, [this] { KeepOptions(); });
    connect(Edit5, &QLineEdit::editingFinished, this, [this] { KeepOptions(); });
    ComboBox1Change();
    RadioButton3Click();
}

TAneriTradeForm::~TAneriTradeForm() = default;

int TAneriTradeForm::ShowModal()
{
    SetModalResult(0);
    const int result = platform::RunModal(*this);
    WaitingForBars = false;
    return result;
}

std::vector<std::string> TAneriTradeForm::ResultLines() const
{
    return TextBoxLines(*Memo2);
}

void TAneriTradeForm::ComboBox1Change()
{
    GroupBox2->setVisible(ComboBox1->currentText() == QLatin1String(IntradayType));
}

void TAneriTradeForm::RadioButton3Click()
{
    Label7->setVisible(RadioButton3->isChecked());
    SpinEdit1->setVisible(RadioButton3->isChecked());
}

void TAneriTradeForm::KeepOptions()
{
    const std::string server = Trimmed(*Edit4);
    const std::string app = Trimmed(*Edit5);
    AmeriTradeLoginServer() = server.empty() ? std::string(DefaultAmeriTradeLoginServer) : server;
    AmeriTradeSourceApp() = app.empty() ? std::string(DefaultAmeriTradeSourceApp) : app;
}

void TAneriTradeForm::Button1Click()
{
    Initialize();
}

void TAneriTradeForm::Initialize()
{
    KeepOptions();
    if (!client_->Available()) {
        AddStatus(AmeriTradeNotAvailableText);
        return;
    }
    Connection = client_->TDAInitSession(TdaSessionVersion);
    client_->TDASetLoginSite(Connection, AmeriTradeLoginServer());
    AddStatus(std::to_string(client_->TDAStop(Connection)));
    Subscriber = client_->TDARegisterSubscriber(Connection, 1, this);
    client_->TDASetCallback(Connection, Subscriber, TdaStatusCallback,
                            ForWindow(&TAneriTradeForm::StatusArrived));
    client_->TDASetCallback(Connection, Subscriber, TdaLoginCallback,
                            [](void* Owner, const TdaCallbackArgs& Args) {
                                if (Owner) static_cast<TAneriTradeForm*>(Owner)->LoggedIn = Args.LoggedIn;
                            });
    client_->TDASetCallback(Connection, Subscriber, TdaMessageCallback,
                            [](void* Owner, const TdaCallbackArgs& Args) {
                                if (Owner)
                                    static_cast<TAneriTradeForm*>(Owner)->AddStatus("Message: " + Args.Text);
                            });
    // The bars of asynchronous requests come to this subscriber too.
    client_->TDASetCallback(Connection, Subscriber, TdaHistoricalBarsCallback,
                            ForWindow(&TAneriTradeForm::HistoricalBarsArrived));
    client_->TDASetCallback(Connection, Subscriber, TdaIntradayBarsCallback,
                            ForWindow(&TAneriTradeForm::IntradayBarsArrived));
    Button1->setText(QStringLiteral("Initialized Handle=%1").arg(Connection));
}

void TAneriTradeForm::Button2Click()
{
    if (Connection == 0) {
        Initialize();
        platform::ProcessPendingEvents();
        if (Connection == 0) return;
    }
    KeepOptions();
    client_->TDASetSourceApp(Connection, AmeriTradeSourceApp());
    client_->TDASetLoginInfo(Connection, Trimmed(*Edit1), Trimmed(*Edit2));
    client_->TDAStart(Connection);
    Edit2->clear();
    if (client_->HasStreamingSites()) client_->TDAGetStreamingSites(Connection);
}

void TAneriTradeForm::BitBtn1Click()
{
    WaitingForBars = RadioButton1->isChecked() && client_->Available();
    IntradayRequested = ComboBox1->currentText() == QLatin1String(IntradayType);
    if (IntradayRequested)
        IntradayRequest();
    else
        HistoricalRequest();
    // Bars that came within the request have closed the window already.
    if (WaitingForBars) {
        AddStatus("Waiting for the bars ...");
        return;
    }
    SetModalResult(platform::mrOk);
}

void TAneriTradeForm::HistoricalRequest()
{
    Memo2->clear();
    const std::string symbol = Trimmed(*Edit3);
    const std::string from = DateArgument(*DateTimePicker1);
    const std::string to = DateArgument(*DateTimePicker2);
    const std::string type = platform::FromUnicode(ComboBox1->currentText());
    if (RadioButton1->isChecked()) {
        client_->TDARequestHistBackfill(Connection, Subscriber, symbol, from, to, type);
        return;
    }
    std::int32_t handle = 0;
    const std::int32_t n = client_->TDARequestHistBackfillX(Connection, symbol, from, to, type, handle);
    ShowSyncAnswer(TdaTextKind::SyncHistorical, n, handle);
}

void TAneriTradeForm::IntradayRequest()
{
    Memo1->clear();
    Memo2->clear();
    const std::string symbol = Trimmed(*Edit3);
    const std::string from = DateArgument(*DateTimePicker1);
    const std::string to = DateArgument(*DateTimePicker2);
    const std::int32_t minutes = ComboBox2->currentText().toInt();
    const std::int32_t daysBack = SpinEdit1->value();
    const bool fromToday = RadioButton3->isChecked();
    if (RadioButton1->isChecked()) {
        if (fromToday)
            client_->TDARequestBackfill(Connection, Subscriber, symbol, daysBack, minutes);
        else
            client_->TDARequestBackfillForDates(Connection, Subscriber, symbol, from, to, minutes);
        return;
    }
    std::int32_t handle = 0;
    const std::int32_t n =
        fromToday ? client_->TDARequestBackfillX(Connection, symbol, daysBack, minutes, handle)
                  : client_->TDARequestBackfillForDatesX(Connection, symbol, from, to, minutes, handle);
    ShowSyncAnswer(TdaTextKind::Intraday, n, handle);
}

void TAneriTradeForm::ShowSyncAnswer(TdaTextKind Kind, std::int32_t Count, std::int32_t ResultHandle)
{
    if (Count <= 0) return;
    const std::size_t size = static_cast<std::size_t>(Count) * TdaRecordSize(Kind);
    const auto text = TdaAnswerText(Kind, client_->TDAGetSyncResult(Connection, ResultHandle, size), Count);
    if (!text) {
        RefuseShortAnswer(Count);
        return;
    }
    SetTextBoxText(*Memo2, *text);
}

void TAneriTradeForm::AddStatus(std::string_view Line)
{
    Memo1->appendPlainText(platform::ToUnicode(Line));
}

void TAneriTradeForm::StatusArrived(const TdaCallbackArgs& Args)
{
    AddStatus(client_->TDAGetStreamStatusStr(Args.Status1) + " --> " +
              client_->TDAGetStreamStatusStr(Args.Status2));
}

void TAneriTradeForm::HistoricalBarsArrived(const TdaCallbackArgs& Args)
{
    BarsArrived(Args, false);
}

void TAneriTradeForm::IntradayBarsArrived(const TdaCallbackArgs& Args)
{
    BarsArrived(Args, true);
}

void TAneriTradeForm::BarsArrived(const TdaCallbackArgs& Args, bool Intraday)
{
    std::optional<std::string> text;
    if (!Args.Text.empty())
        AddStatus(Args.Text);
    else
        text = TdaAnswerText(Intraday ? TdaTextKind::Intraday : TdaTextKind::AsyncHistorical, Args.Records,
                             Args.Count);
    if (!text) {
        if (Args.Text.empty()) RefuseShortAnswer(Args.Count);
        // The window stays open with the error in the status memo.
        WaitingForBars = false;
        return;
    }
    AppendToTextBox(*Memo2, *text);
    if (!WaitingForBars) return;
    WaitingForBars = false;
    SetModalResult(platform::mrOk);
}

void TAneriTradeForm::RefuseShortAnswer(std::int64_t Count)
{
    AddStatus("The answer is refused: it holds fewer bytes than its " + std::to_string(Count) +
              " records need");
}

} // namespace qv
