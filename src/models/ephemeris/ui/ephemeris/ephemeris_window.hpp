#pragma once
// The ephemeris window (TWW_EphemN, caption "Ephemeris"): the inputs of the series (lines, step, first
// day and time, quantity, chart kind, harmonic, the transit and natal sets), the calculation with its
// progress panel and "Break", the table page with its three exports, the page control and the
// horizontal page's controls that rerun the contact search. The series, its table texts and the
// search are the engine's (models/ephemeris/ephem); the grid is a table model that forms each cell's
// text when it is drawn.
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "models/ephemeris/ephem/ephemeris_table.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TEphemerisGridModel;

inline constexpr const char* EphemerisWindowClass = "TWW_EphemN";
inline constexpr const char* EphemerisCaption = "Ephemeris";
inline constexpr const char* EphemerisPageMessage = "You can use Horisontal diagrams for H1 harmonic only";
inline constexpr const char* SpreadsheetNotAvailableText =
    "The spreadsheet program is not available on this system";
// The workbook of the spreadsheet export, inside the program folder.
inline constexpr const char* EphemerisWorkbookName = "Temp/Ephemeris.xlsx";

class TWW_EphemN : public TAjustXYForm
{
public:
    TWW_EphemN();
    ~TWW_EphemN() override;

    // The loaded price history's series object (may be null) and the chart kinds of "Techniques";
    // the opener sets them before FormShow.
    TFindDynamic* PriceLink = nullptr;
    void SetChartKinds(std::unique_ptr<TScanList> List);

    void FormShow();

    // --- handlers ---
    void BitBtn3Click(); // "Calculate"
    void BitBtn6Click(); // "Break"
    void BitBtn1Click(); // "Transit" set
    void BitBtn7Click(); // "Natal" set
    void BitBtn2Click(); // "TMin"
    void ExportToTableWindow();
    void ExportToHtml();
    void ExportToSpreadsheet();
    // The page rule: leaving a page is refused while "Path" is ticked, entering the third unless H is 1.
    bool PageChangeAllowed(int To) const;

    // --- state ---
    bool Computed() const { return computed_; }
    bool Calculating() const { return calculating_; }
    const TEphemerisSeries& Series() const { return series_; }
    const TEphemerisTable& Table() const { return table_; }
    const TEphemerisSettings& Settings() const { return settings_; }
    const std::string& StatusText() const { return statusText_; }
    const std::vector<TEphemAspInfo>& Aspects() const { return aspects_; }
    const TScanList& ChartKinds() const { return *scans_; }
    // The grid's cells as the exports write them, [column][row].
    std::vector<std::vector<std::string>> GridCells() const;

    // --- controls ---
    QTabWidget* PageControl = nullptr;
    QSpinBox* SpinLines = nullptr;
    QComboBox* ComboStep = nullptr;
    QPushButton* BitBtn2 = nullptr; // "TMin"
    QWidget* PanelTime = nullptr;
    QSpinBox* SpinHour = nullptr;
    QSpinBox* SpinMinute = nullptr;
    QSpinBox* SpinSecond = nullptr;
    QPushButton* ButtonTimeOk = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Calculate"
    QWidget* PanelProgress = nullptr;
    QProgressBar* Gauge = nullptr;
    QPushButton* BitBtn6 = nullptr; // "Break"
    QComboBox* ComboZodiac = nullptr;
    QComboBox* ComboTechniques = nullptr;
    QComboBox* ComboFormat = nullptr;
    QSpinBox* SpinH = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Transit"
    QPushButton* BitBtn7 = nullptr; // "Natal"
    QCheckBox* CheckPath = nullptr;
    QCheckBox* CheckNat = nullptr;
    QCheckBox* CheckPointRx = nullptr;
    QLabel* PanelQuantity = nullptr; // the yellow panel: the quantity of the last calculation
    QTableView* StringGrid1 = nullptr;
    QPushButton* ButtonTable = nullptr;
    QPushButton* ButtonHtml = nullptr;
    QPushButton* ButtonSpreadsheet = nullptr;
    TFlickerFreePaintBox* StatusStrip = nullptr;
    // The horizontal page's search controls.
    QComboBox* ComboModule = nullptr;
    QCheckBox* CheckNatalTransit = nullptr;
    QCheckBox* CheckTransitTransit = nullptr;
    QComboBox* ComboTransitRef = nullptr;
    QComboBox* ComboNatalRef = nullptr;
    QProgressBar* SearchGauge = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadSettings();
    void RecomputeSpan();
    void RebuildStatus();
    void ClearSeries();
    void FillGrid();
    void FillReferenceLists();
    void RunAspectSearch();
    void PageChanged(int To);
    std::unique_ptr<QTableWidget> ExportGrid() const;

    TEphemerisSettings settings_;
    TEphemerisSpan span_;
    TEphemerisSeries series_;
    TEphemerisTable table_;
    TEphemerisGridModel* model_ = nullptr;
    std::unique_ptr<TScanList> scans_;
    std::vector<TEphemAspInfo> aspects_;
    std::vector<int> transitRefs_, natalRefs_;
    std::string statusText_;
    std::atomic<bool> break_ = false;
    bool computed_ = false;
    bool calculating_ = false;
    bool closeRequested_ = false;
    bool filling_ = false;
    int page_ = 0;
};

} // namespace qv
