#pragma once
// The ephemeris window (TWW_EphemN, caption "Ephemeris"): the inputs of the series (lines, step, first
// day and time, quantity, chart kind, harmonic, the transit and natal sets), the calculation with its
// progress panel and "Break", the table page with its three exports, the page control, the vertical
// diagram with its cursor band and read-out, and the horizontal diagram with the contact search, its
// zoom buttons, drag, hover list and pictures. The series, its table texts, the search and the two
// painters are the engine's (models/ephemeris/ephem); the grid is a table model that forms each cell's
// text when it is drawn.
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"
#include "models/ephemeris/ephem/ephemeris_horizontal.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "models/ephemeris/ephem/ephemeris_table.hpp"
#include "models/ephemeris/ephem/ephemeris_vertical.hpp"

#include <QImage>
#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QWidget;

namespace platform {
class Timer;
class TrackingOverlay;
} // namespace platform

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
    // The 300 ms timer: the vertical diagram follows its box, the zoom panel and its buttons, the time
    // panel.
    void Timer1Timer();

    // --- vertical diagram ---
    void ResizeVerticalDiagram();
    // The mouse over the diagram (LeftHeld: the cursor follows it).
    void PaintBox1MouseMove(int X, int Y, bool LeftHeld);
    // The spin button: up one step earlier, down one step later.
    void SpinButtonClick(bool Up);
    double CursorMoment() const { return cursor_; }
    const std::string& TouchedText() const { return touched_; }

    // --- horizontal diagram ---
    void PaintBox2MouseDown(int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp(int X, int Y);
    void ZoomClick(EphemerisZoom Button);
    // The button at the diagram's corner: the picture dialog, then WritePicture.
    void PrintClick();
    // The diagram under Title into a picture of Rect's size (destination 0 a file of Format 0 BMP, 1
    // JPEG, 2 GIF; 1 the clipboard) or onto the program's printer (2), landscape, its orientation
    // put back afterwards. Answers the picture (empty for the printer).
    QImage WritePicture(int Destination, int Format, const std::string& FileName, const TRect& Rect,
                        const std::string& Title);
    int VisibleFrom() const { return visibleFrom_; }
    int VisibleTo() const { return visibleTo_; }
    const TRect& HorizontalPlot() const { return plot2_; }
    int MarkerRadius() const { return radius_; }
    int HoverRebuilds() const { return hoverRebuilds_; }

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
    QLabel* PanelReadout = nullptr; // the top read-out panel
    // The vertical page.
    QScrollArea* ScrollBox1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    TFlickerFreePaintBox* PaintBoxLegend = nullptr;
    QToolButton* SpinUp = nullptr;
    QToolButton* SpinDown = nullptr;
    QLabel* PanelTouched = nullptr;
    QLabel* LabelReadout = nullptr;
    QSpinBox* SpinProportions = nullptr;
    QCheckBox* CheckStretch = nullptr;
    QSpinBox* SpinW = nullptr;
    QCheckBox* CheckPlanets = nullptr;
    QCheckBox* CheckNatalBand = nullptr;
    QCheckBox* CheckVerticalGrids = nullptr;
    QCheckBox* CheckHorizontalGrids = nullptr;
    // The horizontal page.
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QToolButton* SpeedButtonPrint = nullptr;
    QSpinBox* SpinWidth = nullptr;
    QCheckBox* CheckAspects = nullptr;
    QCheckBox* CheckNatalLines = nullptr;
    QCheckBox* CheckPrice = nullptr;
    QListWidget* ListBoxContacts = nullptr;
    // The zoom panel: reset, zoom out, zoom in, later, earlier.
    QWidget* PanelZoom = nullptr;
    std::array<QToolButton*, 5> ZoomButtons{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The builder's steps: one per page ('Table', 'Vertical Diagram', 'Horizontal Diagram'), the
    // panels over the pages (read-out, zoom, quantity), then each page's handlers.
    void BuildTablePage();
    void BuildVerticalPage();
    void BuildHorizontalPage();
    void BuildTopPanels(QBoxLayout* top);
    void ConnectTablePage();
    void ConnectVerticalPage();
    void ConnectHorizontalPage();
    void ReadSettings();
    void RecomputeSpan();
    void RebuildStatus();
    void ClearSeries();
    void FillGrid();
    void FillReferenceLists();
    void RunAspectSearch();
    void PageChanged(int To);
    std::unique_ptr<QTableWidget> ExportGrid() const;
    // The series the diagrams draw: the computed one, else an empty one.
    const TEphemerisSeries& Drawn() const;
    THorizontalDiagramView HorizontalView(bool Screen) const;
    void RepaintDiagrams();

    TEphemerisSettings settings_;
    TEphemerisSpan span_;
    TEphemerisSeries series_;
    // The diagrams' curves of series_, kept between repaints; emptied whenever series_ changes.
    TVerticalDiagramCurves verticalCurves_;
    THorizontalDiagramCurves horizontalCurves_;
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
    // The vertical diagram.
    double cursor_ = 1e10;
    std::string readoutDate_;
    std::string touched_;
    QRect lastVerticalRect_;
    platform::TrackingOverlay* overlay1_ = nullptr;
    // The horizontal diagram.
    int visibleFrom_ = 1, visibleTo_ = 0;
    TRect plot2_{};
    int radius_ = 3;
    int lastMouseX_ = INT_MIN;
    int hoverRebuilds_ = 0;
    int dragX_ = -1000, dragY_ = 0, dragToX_ = 0, dragToY_ = 0; // dragX_ -1000: no drag
    platform::TrackingOverlay* overlay2_ = nullptr;
    std::unique_ptr<platform::Timer> timer_;
};

} // namespace qv
