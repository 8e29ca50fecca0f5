#pragma once
// "Planetary Picture Time" (TSS_Pl_Pict10A): a planetary picture composed from ten body buttons with
// a sign, a coefficient or divisor; "OK" builds its series (models/ephemeris/picture); the two anchors
// are dragged on the main chart, whose mouse the window takes over (1374 with 3, released with 5);
// the picture times are drawn there as labelled lines past the last bar; "Step", "Initial+step" and
// three presets lay out the times; pictures are kept in a library; "Pl_Pict_Time100.ini" keeps the
// picture and the library.
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/ephemeris/picture/picture_drawing.hpp"
#include "models/ephemeris/picture/picture_tests.hpp"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace qv {

class TEEServePanel;
class TFlickerFreePaintBox;
struct TIndicatorDescriptorHolder;
class TFindDynamic;
struct TViewedInterval;

inline constexpr const char* PictureWindowClass = "TSS_Pl_Pict10A";
inline constexpr const char* PictureWindowCaption = "Planetary Picture Time";
inline constexpr const char* PictureSettingsFile = "Pl_Pict_Time100.ini";

// The positions the window's pictures read: the program's planetary-time object by default; tests put
// in their own.
using PicturePositionsFactory =
    std::function<PicturePositions(int Source, double Longitude, double Latitude)>;
PicturePositionsFactory& PicturePositionsSource();
// The zigzag parameter dialog of the "Eff. Test" page (the install puts in the zigzag dialog); true on OK.
struct TIndicatorDescriptor;
using ZigzagEditorFunction =
    std::function<bool(QWidget* Parent, TFindDynamic* Series, TIndicatorDescriptor& Descriptor)>;
ZigzagEditorFunction& ZigzagParameterEditor();

class TSS_Pl_Pict10A : public TPredictorFormActiveMouse
{
public:
    explicit TSS_Pl_Pict10A(platform::Form* owner = nullptr);
    ~TSS_Pl_Pict10A() override;

    // --- links ---
    TFindDynamic* Series = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    TRect* PlotRect = nullptr;
    TEEServePanel* ServePanel = nullptr;
    void CreateServePanel(QWidget* Column);

    // --- model ---
    TPlanetaryPicture Picture;
    TPictureDefinition Definition; // formula, display text, terms, bodies as composed
    TPictureSettings Settings;
    TPictureLook Look;
    TPictureHandles Handles;
    std::vector<std::string> Library;
    int ScaleMode = 0;
    // Mouse: P1, P2; P1x -10000 none; the moving point (0 new drawing, 1 P1, 2 P2); waiting.
    int P1x = -10000, P1y = 0, P2x = 0, P2y = 0, MovingPoint = 0;
    bool Waiting = false;

    // --- controls ---
    QToolButton* BitBtn2 = nullptr;                                // "Set pointer for Main Screen"
    QComboBox* ComboBox1 = nullptr;                                // step mode
    QDoubleSpinBox* SpinEdit4 = nullptr;                           // Step (D.MMSS)
    QPushButton* BitBtn3 = nullptr;                                // "Step"
    QDoubleSpinBox* Initial = nullptr;                             // Initial (D.MMSS)
    QComboBox* ComboBox3 = nullptr;                                // signs
    QPushButton* BitBtn7 = nullptr;                                // "Initial+step"
    QLineEdit* Edit1 = nullptr;                                    // display text
    QToolButton *SpeedButton6 = nullptr, *SpeedButton10 = nullptr; // sign, division
    QSpinBox* SpinEditCoefficient = nullptr;
    std::vector<QToolButton*> BodyButtons; // SpeedButton_0 .. SpeedButton_9
    QComboBox* ComboBox2 = nullptr;        // "Geo" / "Helio"
    QPushButton* BitBtn1 = nullptr;        // "OK"
    QComboBox* ComboBox5 = nullptr;        // label kind
    QSpinBox *SpinEditBack = nullptr, *SpinEditForward = nullptr;
    QCheckBox *CheckBoxMark = nullptr, *CheckBoxLongitude = nullptr, *CheckBoxWave = nullptr;
    QLabel* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QToolButton* BitBtn8 = nullptr;                               // presets menu
    QToolButton* SpeedButton11 = nullptr;                         // export
    QPushButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr; // "Add to Library", "From Library"
    QPushButton *BitBtn6 = nullptr, *BitBtn5 = nullptr;           // hidden "R" and random search
    // "Wave" page.
    QSpinBox* SpinEditOvertones = nullptr; // "Wave: Amount overtones:" 1..50
    QComboBox* ComboBoxAdjust = nullptr;   // "whole price history" / "selected interval"
    // "Eff. Test" page.
    QCheckBox* CheckBoxUse = nullptr;
    QDoubleSpinBox* EditDT = nullptr; // dT days
    QSpinBox* SpinEditLast = nullptr; // last CIT
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    // "Random" page.
    QSpinBox *SpinEditTerms = nullptr, *SpinEditMaxCoeff = nullptr;
    QSpinBox *SpinEditAnalyze = nullptr, *SpinEditAtLeast = nullptr;
    QDoubleSpinBox* EditRandomDT = nullptr;
    QLabel* RandomProgress = nullptr;

    TIndicatorDescriptorHolder* Descriptors = nullptr; // the oscillator and zigzag descriptors
    std::vector<double> Wave;
    std::vector<std::pair<double, int>> Effectiveness;

    void CalcWave();
    std::vector<TPictureTurn> TurningPoints(int Count);
    void CalcEffectiveness();
    void PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client);
    // The "Colors" group: back, forward and shadow colours; the longitude and wave curves' styles.
    QPushButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton7 = nullptr;
    QPushButton* BitBtn4 = nullptr;    // the zigzag's parameters
    void ColourButtonClick(int Which); // 0 back, 1 forward, 2 shadow
    void CurveStyleClick(bool WaveCurve);
    void StatusBar1Click();
    void BitBtn4Click();
    void BitBtn6Click(); // random picture
    void BitBtn5Click(); // random search
    std::vector<double> PriceBarMoments() const;

    // --- handlers ---
    void SpeedButtonPlanet(int Body);
    void SpeedButton1Click(); // "Clear Picture"
    void BitBtn1Click(bool FromOkButton = true);
    void BitBtn2Click();    // a new drawing
    void BitBtn3Click();    // "Step"
    void BitBtn7Click();    // "Initial+step"
    void Preset(int Index); // 0 Aries, 1 every sign, 2 every half sign
    void Recalculate();
    void AddToLibrary();
    void LibraryItemClick(int Index);
    void Timer1Timer();
    void ReadSettingsFile();
    void WriteSettingsFile() const;
    void ExportTimes();

    // --- the main chart ---
    void HitHandle(int X, int Y);
    void PaintBox1MouseDown(const ChartMouseEvent& E);
    void PaintBox1MouseMove(const ChartMouseEvent& E);
    void PaintBox1MouseUp(const ChartMouseEvent& E);
    double MomentAtPixel(int X) const;

    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void TakeMouse();
    void ReleaseMouse();
    void RepaintChart();
    void ShowPictureOnPanel();
    TPictureView CurrentView() const;
    void ReadControls();
    bool dragging_ = false;
    bool building_ = false;
};

} // namespace qv
