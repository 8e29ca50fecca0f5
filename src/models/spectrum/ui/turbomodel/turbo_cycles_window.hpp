#pragma once
// "Dozaz Avivar" (TTTQV_Turbo_Spectrum10): the dominant cycles of the spectrum target before the LBC,
// listed under the window's spectrum diagram, with cycles added by hand, and their sum with overtones
// fitted to the forecast target, drawn past the LBC on the main chart or in its own panel. The model
// is TTurboCyclesModel; the window maps its controls onto TTurboCyclesSettings.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"
#include "models/spectrum/turbomodel/turbo_optimisation.hpp"

#include <QPointer>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace qv {

class TCheckListBox;
class TFindDynamic;
class TEEServePanel;
class TFlickerFreePaintBox;
class TNumInp;
class TPredictorProfile;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* TurboCyclesCaption = "Dozaz Avivar";
inline constexpr const char* TurboCyclesWorksheetPrefix = "DOZAZ_AVIVAR_";

class TTTQV_Turbo_Spectrum10 : public TPredictorForm
{
public:
    explicit TTTQV_Turbo_Spectrum10(platform::Form* owner = nullptr);
    ~TTTQV_Turbo_Spectrum10() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* PriceData = nullptr;
    TFindDynamic* AstroSeries = nullptr; // the strategy element's series (PriceData is its time set)
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    TTurboCyclesModel Model;
    int LineWidth = 2;
    double AddCyclePeriod = 100;
    bool Busy = false;
    bool SuppressRepaint = false;
    int LastLbcBar = -1, LastBarCount = -1;
    int Recalculations = 0; // what a test may count
    // The results of the last optimisation, best first, and the optimisations so far.
    std::vector<TTurboOptimisationResult> OptimisationResults;
    int Optimisations = 0;

    // --- the top bar ---
    QToolButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton22 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Deriv."
    QCheckBox* CheckBox1 = nullptr; // "Target"
    // --- the pages ---
    QTabWidget* PageControl1 = nullptr;
    QSpinBox *SpinEdit5 = nullptr, *SpinEdit3 = nullptr, *SpinEdit1 = nullptr;
    TNumInp* SpinEdit2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "ok"
    QToolButton* SpeedButtonFlip = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QCheckBox* CheckBox3 = nullptr; // "RT"
    QComboBox* ComboBox4 = nullptr;
    QLabel* Label17 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QSpinBox *SpinEdit6 = nullptr, *SpinEdit4 = nullptr;
    TNumInp *ComboBox2 = nullptr, *ComboBox1 = nullptr; // "E(P)", "E(F)"
    QPushButton* BitBtn5 = nullptr;                     // "OK"
    QToolButton* SpeedButton2 = nullptr;                // "Indicator"
    QComboBox* ComboBox3 = nullptr;                     // "Forecast"
    QToolButton* SpeedButton6 = nullptr;                // "Ind."
    TNumInp* NumInp1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QSpinBox* SpinEdit7 = nullptr;
    // --- the diagram and the tables ---
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr; // "Dominant Cycles"
    QTableWidget* StringGrid1 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;

    TTurboCyclesSettings Settings() const;
    void SetSettings(const TTurboCyclesSettings& S);
    int LbcBar() const;
    void Recalculate(int LbcBar, unsigned Steps);
    void RebuildTargets();
    void RebuildProjection();
    void FillCyclesTable();
    void RefreshManualList();
    void RepaintMainChart();
    void UpdateVisibility();
    // "Optimize model on SELECTED interval", and after a recalculation on message with "RT".
    void Optimise();
    // The result of the item applied: its four values, then a recalculation.
    void ComboBox4Change(int Index);

    // --- handlers ---
    void StringGrid1DblClick(int Row, int Column);
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void CheckListBox1ClickCheck(int Row);
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton22Click();
    void SpeedButton7Click();
    void TrackBar1Change();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void FormShow();

    void SaveSettings(const std::string& FileName);
    void LoadSettings(const std::string& FileName);
    void CreateServicePanel(QWidget* Column);

    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<QObject*> StoredControls() const;
    void DrawCurve(platform::Canvas& Canvas, const TRect& R, bool BarAxis, const TOrvuDoubleList& Curve);
    bool shown_ = false;
};

// The open windows, in creation order.
std::vector<TTTQV_Turbo_Spectrum10*> TurboCyclesWindows();

} // namespace qv
