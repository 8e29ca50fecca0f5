#pragma once
// "Input Data", the chart data dialog: every natal or event chart is typed in, looked up in a chart
// data base, taken from the favourites, the clock, the computer location or the atlas here, and
// written back into the chart on OK.
#include "astro/chartbase/chart_base_record.hpp"
#include "chartdata/chartdialog/chart_fields.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace platform {
class MessageSocket;
class Timer;
} // namespace platform

namespace qv {

class THEditMask;
class TLongEditMask;
class TPathLabel;

inline constexpr const char* ChartDataBaseMask = "*KVR;*.DDD;*.TSJ;*.WDD";
// "New DB"'s save dialog.
inline constexpr const char* ChartDataBaseFilter =
    "Kvralen|*.kvr|Orvundel Windows|*.wdd|Lumbrel|*.tsj|Orvundel Dos|*.ddd";
inline constexpr const char* AscProgramMissingText =
    "The outside atlas program is not available on this system";

class TDATA_DLG : public TAjustXYForm
{
public:
    explicit TDATA_DLG(const TChartDataDialogOptions& Options, platform::Form* owner = nullptr);
    ~TDATA_DLG() override;

    QLineEdit* NameEdit = nullptr;
    TLongEditMask* YearEdit = nullptr;
    QWidget* SpinButton1 = nullptr;
    QToolButton* SpinUp = nullptr;
    QToolButton* SpinDown = nullptr;
    TLongEditMask* MonthEdit = nullptr;
    QComboBox* ComboBox3 = nullptr; // month names
    QSpinBox* DayEdit = nullptr;
    QCalendarWidget* Calendar1 = nullptr;
    THEditMask* TimeEdit = nullptr;
    QComboBox* ComboBox2 = nullptr; // "am/pm", "military"
    QRadioButton* RadioButton_am = nullptr;
    QRadioButton* RadioButton_pm = nullptr;
    THEditMask* GreenEdit = nullptr;
    QRadioButton* RadioButton1 = nullptr; // zone "E"
    QRadioButton* RadioButton2 = nullptr; // zone "W"
    QComboBox* ComboBox1 = nullptr;       // named zones
    QLineEdit* PlaceEdit = nullptr;
    THEditMask* LatEdit = nullptr;
    QRadioButton* RadioN = nullptr;
    QRadioButton* RadioS = nullptr;
    THEditMask* LongEdit = nullptr;
    QRadioButton* RadioE = nullptr;
    QRadioButton* RadioW = nullptr;
    QFrame* Panel9 = nullptr;
    QComboBox* ComboBox4 = nullptr; // sex
    QComboBox* ComboBox5 = nullptr; // relation
    QLabel* Shape1 = nullptr;       // a notes file exists
    QCheckBox* CheckBox1 = nullptr; // "Show DB"
    QPushButton* BitBtn4 = nullptr; // "Now"
    QMenu* PopupMenu1 = nullptr;
    QPushButton* BitBtn5 = nullptr;       // "Atlas"
    QPushButton* BitBtn7 = nullptr;       // "Notes"
    QPushButton* BitBtn10 = nullptr;      // "Computer Location"
    QPushButton* BitBtn8 = nullptr;       // "ACS", hidden
    QPushButton* SpeedButton1 = nullptr;  // address and e-mail
    QPushButton* SpeedButton3 = nullptr;  // send e-mail
    QPushButton* SpeedButton34 = nullptr; // favourites
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QFrame* Panel1 = nullptr; // the data-base panel
    TPathLabel* DirectoryLabel = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Export Record"
    QPushButton* BitBtn9 = nullptr; // "DB"
    QLineEdit* MaskEdit1 = nullptr; // "Find"
    QPushButton* BitBtn2 = nullptr; // "Add"
    QPushButton* BitBtnDelete = nullptr;
    QPushButton* BitBtn3 = nullptr;  // "New DB"
    QPushButton* BitBtn6 = nullptr;  // "Find in files"
    QPushButton* BitBtn12 = nullptr; // "Convertor"
    QPushButton* SpeedButton2 = nullptr;
    QProgressBar* Animate1 = nullptr;

    std::vector<TChartBaseRecord> Records; // the chosen file's charts, as listed
    TContactBlock Contact;
    std::filesystem::path Folder;
    std::string ChosenFile; // the chosen file's name in the folder; empty for none

    // Fills the fields from the chart.
    void ShowChart(const TChartRecord& Chart);
    // The fields as typed.
    TChartDataFields Fields() const;
    void ShowFields(const TChartDataFields& F, bool WithPerson);
    // Writes the fields into the chart (OK).
    void WriteChart(TChartRecord& Chart) const;
    bool TwelveHour() const;

    void UpdateDataCalendar();
    void CalendarDayToEdit();
    void SelectZoneInList();
    void ComboBox1Change();
    void ComboBox2Change(); // the time display: the shown time follows it
    void SpinButton1Click(int Step);
    void NowOnly1Click();
    void HereandNow1Click();
    void HereOnly1Click();
    void ComputerLocation1Click();
    void BitBtn5Click(); // atlas
    void BitBtn7Click(); // notes
    void BitBtn8Click(); // the outside atlas program
    void AscLinkMessage();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton34Click();
    // "Show DB": the data-base panel shown or hidden, and the dialog's height the bottom of the
    // coordinates plus 47 pixels, plus the panel's height when it is shown.
    void CheckBox1Click();
    int CoordinatesBottom() const; // in the dialog's coordinates

    void SetFolder(const std::filesystem::path& Folder);
    void SelectFile(const std::string& Name);
    void FileListBox1Click();
    // What "DB" does with the standard charts it is given: they become the listed records (the
    // chosen file stays chosen); "Del" is then disabled, and "Add" writes the file's own charts,
    // these and the new one.
    void TakeStandardCharts(std::vector<TChartBaseRecord> Charts);
    void ClearDbRecords();
    void FillDbListBox(int Row);
    // A chart of the list (or a favourite) into the fields; a date that does not exist is refused
    // with a message naming the chart, and the fields stay as they are.
    bool TakeRecord(const TChartBaseRecord& Record);
    // The typed date, or a message that it does not exist (OK and "Add" then do nothing).
    bool TypedDateIsReal() const;
    void BitBtn1Click(); // export record
    void BitBtn2Click(); // add
    void BitBtnDeleteClick();
    void BitBtn3Click();  // new data base
    void BitBtn6Click();  // "Find in files"
    void BitBtn9Click();  // "DB": the standard data base
    void BitBtn12Click(); // "Convertor"
    void MaskEdit1Change();
    void SpeedButton2Click(); // "Headers.txt"
    void Timer1Timer();
    void OKBtnClick();

    // Restores the remembered data-base location; remembers it.
    void RestoreLocation();
    void RememberLocation() const;
    // The notes file of the typed name and date.
    std::filesystem::path NotesFile() const;

protected:
    void showEvent(QShowEvent* e) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFolderLists();
    void ReadChosenFile(int Row);
    std::string ChosenPath() const;
    void ShowTimeFields(double Time);

    TChartDataDialogOptions options_;
    std::vector<QWidget*> coordinates_; // the latitude and longitude boxes
    int panelHeight_ = 0;               // the data-base panel's height when it was last shown
    QWidget* buttonRow_ = nullptr;      // the person panel, "Show DB", OK and Cancel
    bool shownOnce_ = false;
    bool calendarFeeds_ = false;
    bool shownTwelveHour_ = false; // the display the time field shows
    bool fromStandard_ = false;    // the list holds the standard charts, not the file's
    std::unique_ptr<platform::Timer> Timer1;
    std::unique_ptr<platform::MessageSocket> ascSocket_;
};

// What differs between a chart added to a data base and the chart the data base gives back (the name,
// date, time, zone, place, coordinates, and the address and e-mail); empty when nothing does.
std::string AddedChartChanges(const TChartBaseRecord& Added, const TChartBaseRecord& Read);

// The dialog's height for "Show DB": CoordinatesBottom + 47, plus PanelHeight when the panel is shown.
int ShowDbHeight(int CoordinatesBottom, bool Shown, int PanelHeight);

// Edits the chart in the dialog; true when confirmed with OK.
bool EditChartData(TChartRecord& Chart, int Number, const std::string& Caption,
                   const TChartDataDialogOptions& Options);

} // namespace qv
