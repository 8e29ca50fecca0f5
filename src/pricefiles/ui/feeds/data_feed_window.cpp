/*
 * Runs the data feed of one price series: its settings, connection state, real-time switch and
 * downloads. Timer4 polls the eSignal connection into EsignalConnected and EsignalHasData; Timer1
 * runs StatusStep, which combines those flags with the frame's settings and writes the result into
 * Series. The switch handler starts or cancels a download and turns Timer2 on or off, and each
 * Timer2 tick tells the forms to refresh. Messages from the socket update the same flags between
 * polls. Series and Downloader may both be null, so handlers test them before use.
 */
#include "pricefiles/ui/feeds/data_feed_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/time/utc_clock.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/messagesocket/message_socket.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

using platform::Named;

constexpr const char* InfoFile = "Info.info";
constexpr const char* CommandFile = "eSignal_command.inf";
constexpr const char* HideFile = "Hide.$$$";
constexpr const char* NotAvailable = "not available on this system";

// Writes the file with these lines; false when it cannot be written.
bool WriteLines(const std::filesystem::path& File, const std::vector<std::string>& Lines)
{
    // A folder that cannot be made is not reported here; opening the file then fails and the
    // stream state gives false.
    std::error_code ignored;
    std::filesystem::create_directories(File.parent_path(), ignored);
    std::ofstream out(File, std::ios::binary | std::ios::trunc);
    // The stream is binary so that the written "\r\n" reaches the file unchanged on every
    // platform. With no lines the result is an empty file, which is how HideFile is written.
    for (const std::string& line : Lines)
        out << line << "\r\n";
    return static_cast<bool>(out);
}

// The error_code overload keeps a missing or locked file from throwing; the try blocks of the
// callers cover the building of the path.
void RemoveFile(const std::filesystem::path& File)
{
    std::error_code ignored;
    std::filesystem::remove(File, ignored);
}

void BringProgramToFront()
{
    const auto forms = platform::ApplicationForms();
    if (forms.empty()) return;
    forms.front()->raise();
    forms.front()->activateWindow();
}

// Reads the controls as they are now, not the copy in Series, which is only as fresh as the last
// StatusStep.
TDataFeed_Info FrameSettings(const TFFr_DF& Frame)
{
    TDataFeed_Info info;
    Frame.GetSettings(info);
    return info;
}

} // namespace

std::filesystem::path DataFeedTempFile(const std::string& Name)
{
    // Name is joined on directly, so ProgramFolder has to supply the separator at its end.
    return ProgramPath(ProgramFolder("Temp") + Name);
}

// Builds the controls first, then timers, callbacks and start settings. ShowParts and SetSettings
// already run OnKindChange, which touches SpeedButtonStop, SpeedButtonPreview and
// CheckBoxCloseEsignal, so those have to exist by then.
TWW_DataFeed::TWW_DataFeed()
{
    setWindowTitle("Data Feeding");
    auto* root = new QVBoxLayout(this);
    FFr_DF1 = Named(new TFFr_DF(this), "FFr_DF1");
    root->addWidget(FFr_DF1);

    auto* switchRow = new QHBoxLayout;
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("Active");
    SpeedButton2 = Named(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText("Non Active");
    // Being auto-exclusive under one parent, the two buttons act as a pair: checking one unchecks
    // the other, and Active() needs to look at SpeedButton1 only.
    for (QToolButton* b : {SpeedButton1, SpeedButton2}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        switchRow->addWidget(b);
    }
    SpeedButton2->setChecked(true);
    switchRow->addWidget(new QLabel("Interval", this));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(0, 10000);
    SpinEdit1->setValue(5);
    switchRow->addWidget(SpinEdit1);
    switchRow->addWidget(new QLabel("sec", this));
    root->addLayout(switchRow);

    CheckBox_LBC_Last_Bar = Named(new QCheckBox("Set LBC on last bar", this), "CheckBox_LBC_Last_Bar");
    CheckBox1 = Named(new QCheckBox("Auto scale", this), "CheckBox1");
    root->addWidget(CheckBox_LBC_Last_Bar);
    root->addWidget(CheckBox1);
    GroupBox4 = Named(new QGroupBox("Margins (in bar)", this), "GroupBox4");
    auto* margins = new QHBoxLayout(GroupBox4);
    SpinEdit2 = Named(new QSpinBox(GroupBox4), "SpinEdit2");
    SpinEdit3 = Named(new QSpinBox(GroupBox4), "SpinEdit3");
    margins->addWidget(new QLabel("left", GroupBox4));
    margins->addWidget(SpinEdit2);
    margins->addWidget(new QLabel("right", GroupBox4));
    margins->addWidget(SpinEdit3);
    for (QSpinBox* s : {SpinEdit2, SpinEdit3}) {
        s->setRange(1, 10000);
        s->setValue(100);
    }
    GroupBox4->setVisible(false);
    root->addWidget(GroupBox4);

    auto* bottom = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Break", this), "BitBtn1");
    BitBtn1->hide();
    Gauge1 = Named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    PanelStatus = Named(new QLabel(this), "PanelStatus");
    SpeedButtonStop = Named(new QToolButton(this), "SpeedButtonStop");
    SpeedButtonStop->setText("Stop");
    SpeedButtonStop->setToolTip("Close e-Signal data feed");
    SpeedButtonPreview = Named(new QToolButton(this), "SpeedButtonPreview");
    SpeedButtonPreview->setText("?");
    SpeedButtonPreview->setToolTip("Preview Data Feed File");
    CheckBoxCloseEsignal = Named(new QCheckBox("Close eSignal", this), "CheckBoxCloseEsignal");
    bottom->addWidget(BitBtn1);
    bottom->addWidget(Gauge1);
    bottom->addWidget(PanelStatus, 1);
    bottom->addWidget(SpeedButtonStop);
    bottom->addWidget(SpeedButtonPreview);
    bottom->addWidget(CheckBoxCloseEsignal);
    root->addLayout(bottom);

    Timer1 = std::make_unique<platform::Timer>(this, 500);
    // Takes its interval from SpinEdit1, which is therefore made earlier. It is not enabled here;
    // SpeedButton1Click turns it on and off.
    Timer2 = std::make_unique<platform::Timer>(this, FeedInterval());
    Timer4 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { StatusStep(); };
    Timer2->OnTimer = [this] { RefreshTick(); };
    Timer4->OnTimer = [this] { ConnectionText(); };

    // Both buttons share one handler, which reads the new state from Active().
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { IntervalChange(); });
    connect(CheckBox1, &QCheckBox::toggled, GroupBox4, &QWidget::setVisible);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpeedButtonStop, &QToolButton::clicked, this, [this] { CloseEsignal(); });
    connect(SpeedButtonPreview, &QToolButton::clicked, this, [this] { PreviewClick(); });
    FFr_DF1->OnKindChange = [this] { FFr_DF1ComboBox1Change(); };
    FFr_DF1->OnFileChosen = [this] { StatusStep(); };
    FFr_DF1->OnDataManager = [this] { RecreateDownloader(); };
    FFr_DF1->OnConnect = [] { platform::ShowMessage(std::string("Interactive Brokers: ") + NotAvailable); };
    FFr_DF1->OnTimeZone = [this] {
        if (Series) AskExchangePlace(*Series, true, false);
    };
    CloseEsignalWindow = [] { CloseWindowByCaption("eSignal"); };
    Now = [] { return UtcNow(); };

    // Creation: both frame parts, eSignal's "$INDU", the bar list, no connection; the exchange
    // files of an earlier run go.
    FFr_DF1->ShowParts(true, true);
    TDataFeed_Info start;
    start.Kind = 2;
    start.Symbol = "$INDU";
    FFr_DF1->SetSettings(start);
    FFr_DF1->FillBarList();
    try {
        RemoveFile(DataFeedTempFile(CommandFile));
        RemoveFile(DataFeedTempFile(HideFile));
    } catch (const std::exception&) {
    }
    // Made after the old command file is removed. The file with the new socket path is written by
    // showEvent or WriteStartupFiles.
    socket_ = std::make_unique<platform::MessageSocket>(*this, "datafeed",
                                                        std::vector<int>{DataFeedConnectionMessage});
    Timer1->SetEnabled(true);
    Timer4->SetEnabled(true);
    FFr_DF1ComboBox1Change();
    platform::ProcessPendingEvents();
}

// The timers stop first, because the pending events handled below could otherwise run their
// handlers in a window that is going away. The path and file work is wrapped in try, since an
// exception leaving a destructor ends the program.
TWW_DataFeed::~TWW_DataFeed()
{
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer4->SetEnabled(false);
    try {
        WriteLines(DataFeedTempFile(HideFile), {});
    } catch (const std::exception&) {
    }
    platform::ProcessPendingEvents();
    platform::ProcessPendingEvents();
    try {
        Downloader.reset();
    } catch (const std::exception&) {
    }
}

bool TWW_DataFeed::Active() const
{
    return SpeedButton1->isChecked();
}

std::string TWW_DataFeed::SocketPath() const
{
    return socket_ ? socket_->Path() : std::string();
}

std::string TWW_DataFeed::FeedFileName() const
{
    const TDataFeed_Info info = FrameSettings(*FFr_DF1);
    return qv::FeedFileName(info.Symbol, info.Bar);
}

std::filesystem::path TWW_DataFeed::FeedFilePath() const
{
    return DataFeedTempFile(FeedFileName());
}

int TWW_DataFeed::FeedInterval() const
{
    // The spin box holds seconds; the result is used as the interval of Timer2 and as RefreshMs of
    // the downloader.
    return qv::FeedInterval(SpinEdit1 ? SpinEdit1->value() : 5);
}

// With the socket path "/tmp/s" the line reads "Command~1~/tmp/s~"; without a socket the path part
// is empty and the line is "Command~1~~".
void TWW_DataFeed::WriteCommandFile()
{
    try {
        WriteLines(DataFeedTempFile(CommandFile), {"Command~1~" + SocketPath() + "~"});
    } catch (const std::exception&) {
    }
}

void TWW_DataFeed::WriteStartupFiles()
{
    try {
        const std::filesystem::path info = DataFeedTempFile(InfoFile);
        // An existing file keeps its content; the command file below is rewritten on each call,
        // since the socket path can differ between runs.
        if (!std::filesystem::exists(info)) {
            std::error_code ignored;
            std::filesystem::create_directories(info.parent_path(), ignored);
            WriteLines(info, {"Temporary directory"});
        }
    } catch (const std::exception&) {
    }
    WriteCommandFile();
}

void TWW_DataFeed::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    GroupBox4->setVisible(CheckBox1->isChecked());
    // The series is the source when the window opens: its settings replace what the controls held.
    // While the window runs, StatusStep copies the other way.
    if (Series) FFr_DF1->SetSettings(Series->DataFeeding);
    WriteCommandFile();
    FFr_DF1ComboBox1Change();
}

// setChecked raises no clicked signal, so the handler is called by hand; it sees Active() as
// false, cancels the request and leaves Timer2 off.
void TWW_DataFeed::StopFeed()
{
    Timer2->SetEnabled(false);
    SpeedButton2->setChecked(true);
    SpeedButton1Click();
}

void TWW_DataFeed::RecreateDownloader()
{
    if (FrameSettings(*FFr_DF1).Kind != 2) return;
    // The old downloader goes before a new service object is created.
    Downloader.reset();
    try {
        CreateEsignalService();
        // Held in a local until Connect succeeds. If it throws, Downloader stays null and the
        // other handlers skip their downloader steps.
        auto downloader = std::make_unique<TEsignalDownloader>();
        downloader->Connect();
        Downloader = std::move(downloader);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
    BringProgramToFront();
}

void TWW_DataFeed::CloseEsignal()
{
    // Comes before the downloader is freed, because stopping calls CancelRequest on it. For kinds
    // other than 2 this is all that happens.
    StopFeed();
    if (FrameSettings(*FFr_DF1).Kind != 2) return;
    try {
        Downloader.reset();
    } catch (const std::exception&) {
    }
    ReleaseEsignalService();
    BringProgramToFront();
}

// Builds the request from the current controls and passes the downloader on even when it is null.
// Mode is also kept in RequestMode, where it stays until another download or the switch replaces
// it.
std::string TWW_DataFeed::DownloadHistory(int Mode)
{
    RequestMode = Mode;
    const TDataFeed_Info info = FrameSettings(*FFr_DF1);
    TFeedRequest request;
    request.Kind = info.Kind;
    request.Symbol = info.Symbol;
    request.Bar = info.Bar;
    request.Amount = info.Amount;
    request.IntervalSeconds = SpinEdit1->value();
    return qv::DownloadHistory(Downloader.get(), request, Mode, Series, Now(), DownloadList);
}

// Without a series there is nothing to update. The steps build on each other: the settings copied
// in step 2 decide ready, ready decides FeedRealTime, and that decides the caption. An exception
// skips the remaining steps until the next tick.
void TWW_DataFeed::StatusStep()
{
    if (!Series) return;
    try {
        // 1.
        FFr_DF1->BitBtnDataManager->setEnabled(!EsignalConnected);
        // Exactly the opposite of the "Data Manager" button: connected allows stopping, not
        // connected allows connecting.
        SpeedButtonStop->setEnabled(!FFr_DF1->BitBtnDataManager->isEnabled());
        // 2.
        FFr_DF1->GetSettings(Series->DataFeeding);
        const TDataFeed_Info& info = Series->DataFeeding;
        Series->FeedSourceFile = FeedFilePath().string();
        const std::string caption = PriceSourceCaption(info);
        setWindowTitle(QString::fromStdString("Data Feeding :(" + caption + ")"));
        // 3.
        bool ready = !PriceSourceIsEmpty(info);
        // Kind 2 also needs a live connection with data; the other kinds are ready once their
        // source is not empty.
        if (info.Kind == 2) ready = ready && EsignalConnected && EsignalHasData;
        Series->FeedSourceReady = ready ? 1 : 0;
        // 4.
        Series->FeedRealTime = ready && Active() ? 1 : 0;
        Series->FeedCaption = RealTimeCaption(caption, Series->FeedRealTime != 0);
        // 5.
        const bool canSwitch = ready && Series->Count() > 0;
        SpeedButton1->setEnabled(canSwitch);
        SpeedButton2->setEnabled(canSwitch);
        // 6.
        FFr_DF1->UpdateFileLabel();
    } catch (const std::exception&) {
    }
}

void TWW_DataFeed::ConnectionText()
{
    const int kind = FrameSettings(*FFr_DF1).Kind;
    if (kind == 2) {
        std::string text;
        const int state = ESignalConnectionState(text);
        // State 1 sets both flags and any other state clears both, so while kind 2 is selected
        // this poll overrides what OnMessage set. Other kinds leave the flags as they were.
        EsignalConnected = EsignalHasData = state == 1;
        PanelStatus->setText(QString::fromStdString(text));
    } else if (kind == 3) {
        // No connection window for the broker's workstation exists here.
        PanelStatus->setText("No concection with TWS");
    }
}

// Switching on records the bar count and starts a download in mode 1. Switching off resets the
// count to -1, leaves the empty HideFile and cancels the running request.
void TWW_DataFeed::SpeedButton1Click()
{
    if (Active()) {
        LastCount = Series ? Series->Count() : 0;
        RequestMode = 1;
        StartFeedDownload();
    } else {
        LastCount = -1;
        try {
            WriteLines(DataFeedTempFile(HideFile), {});
        } catch (const std::exception&) {
        }
        try {
            if (Downloader) Downloader->CancelRequest();
        } catch (const std::exception&) {
        }
    }
    // Done for both directions, so the timer runs exactly when the switch is on and starts with
    // the interval now shown.
    Timer2->SetInterval(FeedInterval());
    Timer2->SetEnabled(Active());
}

void TWW_DataFeed::StartFeedDownload()
{
    // The text is saved so that "Downloading..." can be replaced by it at the end. Both panel
    // callbacks are optional.
    const std::string saved = StatusPanelText ? StatusPanelText() : std::string();
    if (SetStatusPanelText) SetStatusPanelText("Downloading...");
    const TDataFeed_Info info = FrameSettings(*FFr_DF1);
    if (info.Kind == 2 && Downloader) {
        // Without a specific time the request carries 0, -1, -1 in place of the use flag and the
        // two limits. The downloader's present OnNewBars is handed back to it, so this request
        // names no new callback.
        const TFeedSpecificTime& times = FeedSpecificTime();
        Downloader->SetRequest(info.Symbol, info.Bar, FeedInterval(), times.Use ? 1 : 0,
                               times.Use ? times.From : -1, times.Use ? times.To : -1, Downloader->OnNewBars);
        try {
            Downloader->StartDownload(BarsToRequest(RequestMode, info.Amount, info.Bar, Series, Now()));
        } catch (const EsignalError&) {
            // A start that failed must not leave the downloader marked as busy.
            Downloader->Busy = 0;
        }
    }
    if (SetStatusPanelText) SetStatusPanelText(saved);
}

void TWW_DataFeed::RefreshTick()
{
    const int kind = FrameSettings(*FFr_DF1).Kind;
    // Kinds 1 to 3 refresh; for "None" and the kinds from 4 up the tick does nothing.
    if (kind < 1 || kind > 3) return;
    try {
        const std::filesystem::path file = FeedFilePath();
        if (Series) Series->FeedSourceFile = file.string();
        // The file is deleted before the broadcast so that receivers do not take bars left from an
        // earlier round for new ones.
        RemoveFile(file);
    } catch (const std::exception&) {
    }
    // The first parameter 2 marks a timer refresh; OnMessage sends the same message with 0 when
    // eSignal reports new data.
    platform::BroadcastToForms(platform::WM_DATA_FEED_BARS, 2, 0);
}

// Timer2 and the downloader keep separate intervals, so a change has to reach both; the downloader
// gets it for kind 2 only.
void TWW_DataFeed::IntervalChange()
{
    Timer2->SetInterval(FeedInterval());
    if (FrameSettings(*FFr_DF1).Kind == 2 && Downloader) Downloader->RefreshMs = FeedInterval();
}

void TWW_DataFeed::PreviewClick()
{
    const TDataFeed_Info info = FrameSettings(*FFr_DF1);
    std::vector<std::string> lines;
    std::filesystem::path file;
    try {
        file = PriceSourceFilePath(info.FromFile);
        // A file that does not open yields no lines, and the list window still appears, empty.
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // Binary reading leaves the "\r" of a "\r\n" ending on the line, so it is removed
            // here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    } catch (const std::exception&) {
    }
    ShowInfoList("File: " + file.filename().string(), lines, "Courier New");
}

// Only sets flags; the work in progress has to look at them to stop.
void TWW_DataFeed::BitBtn1Click()
{
    BreakRequested = true;
    if (Downloader) Downloader->Cancel = 1;
}

void TWW_DataFeed::FFr_DF1BitBtn1Click()
{
    FFr_DF1->BitBtn1Click();
    // Brings the caption and the ready state up to date at once instead of at the next Timer1
    // tick.
    StatusStep();
}

void TWW_DataFeed::FFr_DF1ComboBox1Change()
{
    const TDataFeed_Info info = FrameSettings(*FFr_DF1);
    SpeedButtonStop->setVisible(info.Kind == 2);
    CheckBoxCloseEsignal->setVisible(info.Kind == 2);
    // The preview reads a file, so it is offered only for kind 1 with SourceKind 0.
    SpeedButtonPreview->setVisible(info.Kind == 1 && info.FromFile.SourceKind == 0);
}

// A value of 40 shows the bar at 40; 100 fills it and hides it, which marks the end of a download.
void TWW_DataFeed::SetGauge(int Percent)
{
    Gauge1->setValue(std::clamp(Percent, 0, 100));
    Gauge1->setVisible(Percent != 100);
}

// Handles two messages: the progress message updates the gauge and the status panel, while the
// connection message is forwarded to the forms as progress and then changes this window's state by
// its code.
void TWW_DataFeed::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == DataFeedProgressMessage) {
        if (wParam == 100) {
            SetGauge(static_cast<int>(lParam));
            if (SetStatusPanelText) SetStatusPanelText("Downloaded " + std::to_string(lParam) + "%");
        }
        return;
    }
    if (message != DataFeedConnectionMessage) return;
    // Placed before the switch, so codes that the switch ignores are forwarded too. The mask keeps
    // the low 16 bits; 100 stays 100.
    platform::BroadcastToForms(DataFeedProgressMessage, wParam & 0xFFFF, lParam);
    switch (wParam) {
    case 50: {
        EsignalConnected = true;
        // A second parameter of 0 means connected but without data, which is not enough for
        // StatusStep to call kind 2 ready.
        EsignalHasData = lParam != 0;
        std::string text;
        const bool serviceReady = ESignalConnectionState(text) == 1;
        if (!serviceReady && EsignalConnected && EsignalHasData) BringProgramToFront();
        if (serviceReady && !EsignalWindowClosed) {
            if (CheckBoxCloseEsignal->isChecked() && CloseEsignalWindow) CloseEsignalWindow();
            // Set on the first event with a ready service, whether or not the box is checked, so
            // later connection events do not try to close the eSignal window again.
            EsignalWindowClosed = true;
        }
        break;
    }
    case 100:
        SetGauge(static_cast<int>(lParam));
        break;
    case 1000:
        HistoryDone = true;
        break;
    case 3000:
        // New data matters only while the switch is on; otherwise the event causes no refresh
        // broadcast.
        if (lParam == 0 && Active()) platform::BroadcastToForms(platform::WM_DATA_FEED_BARS, 0, 0);
        break;
    case 5000:
        EsignalConnected = EsignalHasData = false;
        break;
    default:
        break;
    }
}

TWW_DataFeed* DataFeedWindow()
{
    // The cast gives nullptr both when no form is found and when the found form has another type,
    // so callers have to test the result.
    return dynamic_cast<TWW_DataFeed*>(platform::FindFormOfClass("TWW_DataFeed"));
}

void RegisterDataFeedWindow()
{
    // The name has to stay the same as the one DataFeedWindow looks up.
    platform::RegisterFormClass("TWW_DataFeed", [] { return new TWW_DataFeed; });
}

} // namespace qv
