#pragma once
// The "Data Feeding" window: the feed settings of the main window's price history, its real-time
// cycle (the "Active" / "Non Active" switch and the refresh timer), the connection to the eSignal
// service through the eSignal downloader, and the history download other windows run through it.
// One window exists for the whole run (DataFeedWindow()).
//
// Outside programs reach it through a per-user message socket (platform/messagesocket): message
// 1413 (connection events) only; the socket's path is written into "Temp/eSignal_command.inf" where
// a window handle would be.
#include "platform/ui/form.hpp"
#include "prices/feeds/esignal_downloader.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace platform {
class MessageSocket;
class Timer;
} // namespace platform

namespace qv {

class TFFr_DF;
class TTime_Set;

// Connection events from the eSignal side (first parameter 50 connected, 100 progress, 1000 history
// done, 3000 new data, 5000 disconnected) and the progress forwarded to every window.
inline constexpr int DataFeedConnectionMessage = 1413;
inline constexpr int DataFeedProgressMessage = 1414;

class TWW_DataFeed : public platform::Form
{
public:
    TWW_DataFeed();
    // Leaves an empty "Hide.$$$", lets pending messages run twice and frees the downloader.
    ~TWW_DataFeed() override;

    // --- the window's state ---
    TTime_Set* Series = nullptr; // the main window's price history, not owned
    // A panel of the main window's status bar for progress texts.
    std::function<std::string()> StatusPanelText;
    std::function<void(const std::string&)> SetStatusPanelText;
    std::vector<std::string> DownloadList; // the last downloaded history as price text
    std::unique_ptr<TEsignalDownloader> Downloader;
    bool EsignalConnected = false;
    bool EsignalHasData = false;
    bool EsignalWindowClosed = false;
    int RequestMode = 0; // 0 the frame's amount, 1 up to tomorrow, other 1000
    bool HistoryDone = false;
    bool BreakRequested = false;
    int LastCount = -1; // the bar count when the feed was switched on; -1 while off
    // Asks the "eSignal" window to close (CloseWindowByCaption; tests count the calls).
    std::function<void()> CloseEsignalWindow;
    // The moment the bar counts of a request are reckoned from (universal time; tests fix it).
    std::function<double()> Now;

    // --- controls ---
    TFFr_DF* FFr_DF1;
    QToolButton* SpeedButton1; // "Active"
    QToolButton* SpeedButton2; // "Non Active"
    QSpinBox* SpinEdit1;       // "Interval" in seconds
    QCheckBox* CheckBox_LBC_Last_Bar;
    QCheckBox* CheckBox1; // "Auto scale"
    QGroupBox* GroupBox4; // "Margins (in bar)"
    QSpinBox* SpinEdit2;  // left
    QSpinBox* SpinEdit3;  // right
    QPushButton* BitBtn1; // "Break", hidden
    QProgressBar* Gauge1;
    QLabel* PanelStatus;
    QToolButton* SpeedButtonStop;            // "Close e-Signal data feed"
    QToolButton* SpeedButtonPreview;         // "Preview Data Feed File"
    QCheckBox* CheckBoxCloseEsignal;         // "Close eSignal"
    std::unique_ptr<platform::Timer> Timer1; // status, 500 ms
    std::unique_ptr<platform::Timer> Timer2; // refresh, the interval; off at start
    std::unique_ptr<platform::Timer> Timer4; // connection text, 500 ms

    // --- operations ---
    bool Active() const;
    // Timer2 off, "Non Active" down, then the switch handler.
    void StopFeed();
    // Kind 2 only: a new downloader connected to a new eSignal service object.
    void RecreateDownloader();
    // The stop button: StopFeed; for kind 2 the downloader and the service object are freed.
    void CloseEsignal();
    // The history of the frame's symbol into DownloadList (see the engine's DownloadHistory):
    // DownloadListMarker when it was filled, else empty.
    std::string DownloadHistory(int Mode);
    std::string FeedFileName() const;
    // The feed file in the "Temp" folder.
    std::filesystem::path FeedFilePath() const;
    int FeedInterval() const;
    // "Temp/Info.info" when missing (the folder made first), then "Temp/eSignal_command.inf";
    // errors ignored.
    void WriteStartupFiles();
    // The socket's path written into "eSignal_command.inf" (empty when it does not listen).
    std::string SocketPath() const;

    // --- handlers ---
    void StatusStep();     // Timer1
    void ConnectionText(); // Timer4
    void SpeedButton1Click();
    void StartFeedDownload();
    void RefreshTick(); // Timer2
    void IntervalChange();
    void PreviewClick();
    void BitBtn1Click(); // "Break"
    void FFr_DF1BitBtn1Click();
    void FFr_DF1ComboBox1Change();

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    void WriteCommandFile();
    void SetGauge(int Percent);
    std::unique_ptr<platform::MessageSocket> socket_;
};

// The program's Data Feeding window (the first one made), or nullptr.
TWW_DataFeed* DataFeedWindow();
// Registers the window's class for the start-up.
void RegisterDataFeedWindow();

// The "Temp" folder of the program folder and a file in it.
std::filesystem::path DataFeedTempFile(const std::string& Name);

} // namespace qv
