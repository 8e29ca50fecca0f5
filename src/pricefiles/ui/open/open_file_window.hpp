#pragma once
// The "Open File" window: the text page's file list with the layout detection and the preview of the
// first lines, the "Text Format" group, the "Bar=" list, the forecast horizon, Load and Add with
// their messages and the trading-time check, the preview chart with the interval cut, and the
// data-feed selection mode; the folder tree, the CSI and MetaStock pages, the search boxes and the
// folder and file history lists.
#include "platform/ui/form.hpp"
#include "pricefiles/layout/text_layout_detection.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "pricefiles/vendors/csi_file.hpp"
#include "prices/pricesource/price_source_info.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QTableWidget;
class QTreeView;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace platform {
class MessageSocket;
class Timer;
} // namespace platform

namespace qv {

class TTime_Set;
class TAneriTradeForm;
class TOpenFilePreviewBox;
class MetaStockLibrary;
struct WorkMonitor;

class TFF_Open : public platform::Form
{
public:
    TFF_Open();
    ~TFF_Open() override;

    // --- the window's state ---
    TTime_Set* TimeSet = nullptr; // the caller's series, never freed here
    TCalcRange CalcRange;
    std::string FileName;      // loaded by itself at the first activation
    std::string InitialFolder; // data-feed selection mode
    bool FeedSelectionMode = false;
    bool Loaded = false;
    bool CanDetect = false;
    bool ControlsEnabled = true;
    std::array<std::uint8_t, 7> ColumnOrder{1, 2, 3, 4, 5, 6, 7};
    TLayoutDetection Detection;
    TDataFeed_Info FeedInfo;
    std::function<void()> CallerRepaint;
    bool FeedOnShow = false;
    std::string DataKindText;
    int InitialBarRow = 2;
    bool GapsWarning = false;
    bool TradeDaysWarning = false;
    // The drag across the preview: Anchor.X = NoDrag while none is under way.
    static constexpr int NoDrag = -10000;
    int AnchorX = NoDrag, AnchorY = 0, CurrentX = 0, CurrentY = 0;

    // --- controls (named as the settings files name them) ---
    QTabWidget* PageControl1;
    QWidget* TabSheetText;
    QWidget* TabSheetCsi;
    QWidget* TabSheetMetaStock;
    QLabel* LabelFolder;
    QListWidget* FileListBox1;
    QPushButton* ButtonAllFiles; // "All"
    QLabel* LabelNotice;         // "Specify Format ..."
    QLabel* LabelPreview;        // "Preview" / "Unknown Format !"
    QPlainTextEdit* Memo1;
    QLabel* PanelMultipleFormats; // "Multiple Formats Choices"
    QGroupBox* GroupBoxTextFormat;
    QComboBox* ComboBox1; // date layout
    QComboBox* ComboBox3; // time layout
    QComboBox* ComboBox4; // prefix format
    QToolButton* ButtonColumnOrder;
    QPushButton* ButtonFormat;    // the column positions of the preview lines
    QPushButton* ButtonTimeZone;  // "Time Zone"
    QCheckBox* CheckBox5;         // "Auto": load without the time-zone window
    QPushButton* ButtonTradeDays; // "Trade Days (Hours)"
    QCheckBox* CheckBox3;         // "Auto trade days/hours determination"
    QLabel* LabelTradeDays;       // "Trade Days/Hours" warning
    QComboBox* ComboBox2;         // "Bar="
    QRadioButton* RadioDownloadAll;
    QRadioButton* RadioDownloadLast;
    QSpinBox* SpinEditBarsToDownload;
    QCheckBox* CheckBoxExcludeDouble; // "Exclude double records"
    QCheckBox* CheckBoxTwoDigitYears; // "0,1..y means 2000,2001..y"
    QPushButton* ButtonDecimalPoint;  // "5.49"
    QPushButton* ButtonDecimalComma;  // "5,49"
    QGroupBox* GroupBoxDayChange;     // "Day changes at", hidden
    QSpinBox* SpinEdit2;
    QGroupBox* GroupBoxHorizon; // "Forecast Horizon"
    QSpinBox* SpinEdit1Bars;
    QLabel* LabelLastBar;    // blue
    QLabel* LabelHorizonEnd; // red
    QPushButton* ButtonWww;
    QToolButton* ButtonLn; // "Ln", the logarithm of the preview's prices
    TOpenFilePreviewBox* PaintBox1;
    QLabel* LabelDragHint;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QLabel* PanelProgress;
    QLabel* LabelGaps;     // "Delete gaps" warning
    QPushButton* BitBtn1;  // "Load"
    QPushButton* BitBtn4;  // "Add"
    QPushButton* BitBtn2;  // "OK"
    QPushButton* BitBtn3;  // "Break"
    QPushButton* BitBtn11; // "Data Feeding", hidden
    QPushButton* BitBtn15; // "Update", hidden
    // The two "More" buttons and their menus: "Download from ..." loads, "Update from ..." adds.
    QPushButton* ButtonMoreDownload;
    QPushButton* ButtonMoreUpdate;
    QMenu* PopupMenuDownload;
    QMenu* PopupMenuUpdate;
    QPushButton* ButtonEdit;
    QPushButton* ButtonDeleteGaps;
    QPushButton* ButtonSaveAsText; // "Save As Text File"
    QWidget* PanelDataFeed;
    QPushButton* ButtonDataFeedOk;
    std::unique_ptr<platform::Timer> TimerCounter;
    // The folders and histories.
    QTreeView* DirectoryTree;               // the folder tree
    QFileSystemModel* DirectoryModel;       // its folders
    QPushButton* ButtonDefaultDirectory;    // "Default Directory"
    QPushButton* ButtonUpdateList;          // "Update List"
    QComboBox* ComboBox5;                   // the folder history
    QPushButton* ButtonSetDirectory;        // "Set Directory"
    QComboBox* ComboBox6;                   // the file history
    QPushButton* ButtonSetFile;             // "Set File" (a double click also loads)
    QLineEdit* EditSearchText;              // search box of the text page
    QListWidget* ListBoxCsi;                // the securities of the folder's CSI index
    QLineEdit* EditSearchMetaStock;         // search box of the MetaStock page
    QTableWidget* StrGridEquities;          // the MetaStock securities, header row 0
    std::array<QLabel*, 3> MetaStockStatus; // the MetaStock page's status panels 0..2

    // --- the pages' state ---
    TCSI_File Csi;
    MetaStockLibrary* MetaStock; // the library in use when the window was made
    bool MetaStockReady = false; // initialised
    std::uint8_t MetaStockDirectory = 255;
    int ListedCount = 0;
    std::string CurrentSecurityName;
    std::array<bool, 3> PageEmpty{true, true, true}; // the tab images: true shows image 1

    // --- the folder and the file list ---
    const std::string& CurrentFolder() const { return folder_; }
    // Goes to the folder: the folder change below (the file list keeps a file of the same name
    // selected).
    void SetFolder(const std::string& Folder);
    // Selects the file of the list; false when it is not there.
    bool SelectFile(const std::string& Name);
    // The history boxes show the listed folder (its entry, else its path as the empty text) and no
    // file of another folder.
    void ShowHistoryOfListedFolder();
    std::string SelectedFileName() const;
    void RefreshFileList();
    // The folder tree's change ("Update List" does the same): the file list, the CSI list, the
    // MetaStock grid, the tab images and the page that is not empty when exactly two are.
    void FolderChange();

    // --- the history lists ---
    void LoadHistoryLists();
    void AddToHistory(const std::string& Name, const std::string& Folder, int Page);
    void ApplyFolderEntry(const std::string& Entry);
    bool OpenHistoryEntry(const std::string& Entry, bool LoadIt);
    // Does nothing: our MetaStock reader leaves no temporary files in the folder, and files of the
    // vendor library's temporary names belong to another program.
    void DeleteMetaStockTempFiles();
    std::vector<std::string> FolderHistory() const;
    std::vector<std::string> FileHistory() const;

    // --- the MetaStock page ---
    void InitMetaStockLibrary();
    void ReadMetaStockDirectory();
    // Loads the security of the grid's current row; the series' load result (0 loaded), or the
    // library's code when no row is selected.
    int ReadMetaStockPrices();
    void CloseMetaStockAndSaveFolders();

    // --- handlers ---
    void FileListBox1Click(const std::vector<std::string>* Lines = nullptr);
    void ComboBox1Click();
    void ComboBox3Click();
    void ComboBoxChange();
    void BitBtn1Click(const std::vector<std::string>* Lines = nullptr);
    void BitBtn4Click(const std::vector<std::string>* Lines = nullptr);
    void BitBtn2Click();
    void BitBtn3Click();
    void ButtonDataFeedOkClick();
    void ButtonTimeZoneClick();
    void ButtonSaveAsTextClick();
    void ButtonWwwClick();
    void ButtonLnClick();
    // The download menus' items (Download: the "Download from ..." menu, else "Update from ...").
    void ClipboardItemClick(bool Download);
    // "from eSignal": "Data Feeding" (BitBtn11) loads the lines "Get Symbol" downloads, "Update"
    // (BitBtn15) adds them.
    void BitBtn11Click();
    void BitBtn15Click();
    // "from Interactive Broker": the update starts the broker's downloader program "DF_IB" of the
    // program folder with an argument list (the manager's socket, "1", "0"); it reports with message
    // 1616 (5000, then 0 load or other add), which loads the fixed "TIME_SET/IB_File.txt". The
    // download item has no connection window here: "not available on this system".
    void InteractiveBrokerItemClick(bool Download);
    // The socket the broker downloader reports on (nullptr before the first start).
    const platform::MessageSocket* BrokerSocket() const { return ibSocket_.get(); }
    void AmeriTradeItemClick(bool Download);
    // The common end of every download: the manager is pointed at File, its layout detection and
    // preview run, then Load (Download) or Add; the folder and file selected before are put back.
    void LoadDownloadedFile(const std::filesystem::path& File, bool Download);
    void ButtonFormatClick();
    // "Edit" (the bar table), "Delete gaps" (the split remover) and "Trade Days (Hours)": each opens
    // its window on the series and refreshes the status, the preview and the caller's chart.
    void ButtonEditClick();
    void ButtonDeleteGapsClick();
    void ButtonTradeDaysClick();
    void SpinEdit1BarsChange();
    void ButtonDefaultDirectoryClick();
    void ButtonSetDirectoryClick();
    void ButtonSetFileClick(bool LoadIt);
    void EditSearchTextChange();
    void EditSearchMetaStockChange();
    void ListBoxCsiClick();
    void StrGridEquitiesClick();
    void TimerCounterTimer();
    void ComputeCalcRange();
    void ShowLastBarStatus();
    void ShowHorizonLabels();
    void EnableDialogControls(bool Enabled);
    void TradingTimeCheck();
    int BarsToDownload() const;
    // The controls that describe the source, read once.
    TOpenFileSource ReadSource() const;
    void StoreFileSourceSettings();

    // --- the preview ---
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1MouseUp(int X, int Y);
    void RepaintPreview();

    // --- showing ---
    // The showing steps (run by the show event).
    void PrepareShow();
    // Each activation: the hook once; the given file at the first one.
    void Activated();
    // The data-feed selection mode's look.
    void EnterFeedSelectionMode();
    // Puts the last folder, page and file into the program-wide settings (not in data-feed mode).
    void StoreProgramSettings();

protected:
    // 563 and 406 refresh the file list; 1616 from the broker's downloader.
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ApplyDetection();
    void AfterSeriesEdited();
    // The date items with the suffix of the chosen time layout.
    void RefillDateItems();
    // Disables the controls, shows "Break" and the progress panel, and describes the read.
    TOpenFileRead BeginRead(const TOpenFileSource& Source, const std::vector<std::string>* Lines,
                            WorkMonitor& Monitor);
    void SetCaptionFromSeries();
    void RepaintCaller();
    int ChosenBarRow() const;
    void ApplyBarRowToSeries();

    // A portfolio run is opening its source (its activation routine is set or running): no
    // question may wait for a person.
    bool PortfolioRun() const { return portfolioRun_ || static_cast<bool>(OpenDialogActivationHook); }
    void ShowPageImages();
    void SyncDirectoryTree();

    std::string folder_;
    bool allFiles_ = false;
    bool portfolioRun_ = false;
    bool activatedOnce_ = false;
    bool detecting_ = false;
    std::unique_ptr<TAneriTradeForm> ameriTrade_;       // made on first use, kept while the manager lives
    std::unique_ptr<platform::MessageSocket> ibSocket_; // the broker downloader's messages (1616)
    void FeedDownload(bool Download);
};

// The messages the manager answers: the file list's refresh and the broker downloader's report.
inline constexpr int RefreshFileListMessage1 = 563;
inline constexpr int RefreshFileListMessage2 = 406;
inline constexpr int InteractiveBrokerFileMessage = 1616;
inline constexpr const char* NotAvailableOnThisSystem = "not available on this system";
// The broker's downloader program "DF_IB" in the program folder; empty when it is not there.
std::filesystem::path InteractiveBrokerProgram();

// The entry points' windows (what InstallOpenFileManager connects).
bool RunOpenPriceFileWindow(const std::string& FileName, TCalcRange& Range, TTime_Set& TimeSet,
                            const TOpenPriceFileOptions& Options);
bool RunOpenPriceFileSimpleWindow(TCalcRange& Range, TTime_Set& TimeSet, const std::string& InitialFolder,
                                  TDataFeed_Info& Info);
// The window before and after its modal run, for callers and tests that run it themselves.
void SetUpOpenPriceFileWindow(TFF_Open& Window, const std::string& FileName, const TCalcRange& Range,
                              TTime_Set& TimeSet, const TOpenPriceFileOptions& Options);
bool FinishOpenPriceFileWindow(TFF_Open& Window, TCalcRange& Range);

// The portfolio run's activation routine: the forecast horizon box := Horizon, OpenHistoryEntry with
// the item's Entry and LoadIt, pending messages run, and the close request for the next timer tick.
// Loaded (when given) then says whether the entry's history was loaded.
std::function<void(TFF_Open&)> PortfolioOpenHook(std::string Entry, int Horizon,
                                                 std::shared_ptr<std::optional<bool>> Loaded = nullptr);

// Makes ExecuteOpenPriceFile and ExecuteOpenPriceFileSimple open the window, and connects the
// preview to nothing more than it has (the chart painting connects its painters itself).
void InstallOpenFileManager();

} // namespace qv
