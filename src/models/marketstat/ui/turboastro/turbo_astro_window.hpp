#pragma once
// "Zadav Uzizi" (TMMM_Form_Comp): the price fitted to the phases of the ticked astronomical cycles and
// their overtones, projected over the astro series object's bar table (the forecast horizon
// included) and drawn on the main chart; as one model over the whole history or as a committee of
// four training windows (1, 3, 7 and 20 cycle periods) in colours graded between two. It recomputes
// only when the LBC bar has moved or a control of the model has changed. Opened by worksheets only.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/marketstat/turboastro/cycle_model.hpp"

#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TCheckListBox;
class TEEServePanel;
class TFindDynamic;
class TPredictorProfile;
class TServeShape;
struct TViewedInterval;

inline constexpr const char* TurboAstroCaption = "Zadav Uzizi";
inline constexpr const char* TurboAstroDefaultsFile = "Zadav_Uzizi_1.ini";

class TMMM_Form_Comp : public TPredictorForm
{
public:
    explicit TMMM_Form_Comp(platform::Form* owner = nullptr);
    ~TMMM_Form_Comp() override;

    // --- the references the creator hands over (not owned) ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- the model ---
    std::array<TCycleProjection, TurboAstroMemberCount> Members; // AstroProjection, BarProjection
    int LineWidth = 2;
    int LastLbcBar = -1;
    std::uint8_t Loading = 1;
    std::uint8_t FromWorksheet = 0;
    // The computations so far (what a test may count).
    int Computations = 0;

    // --- controls ---
    QProgressBar* ProgressBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // line style
    TCheckListBox* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // the defaults
    QSpinBox* SpinEdit1 = nullptr;  // "Overtones"
    QSpinBox* SpinEdit2 = nullptr;  // "Min"
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;      // "View committee"
    QToolButton* SpeedButton1 = nullptr; // "SM=1"
    QToolButton* SpeedButton3 = nullptr; // "SM=20"
    QLabel* Label3 = nullptr;
    TCheckListBox* CheckListBox2 = nullptr;

    TTurboAstroSettings Settings() const;
    // The font colours of "SM=1" and "SM=20".
    platform::TColor ButtonColor(const QToolButton* Button) const;
    void SetButtonColor(QToolButton* Button, platform::TColor Color);
    // The member's pen: width LineWidth for members 1 and 4, one less (at least 1) for 2 and 3; colour
    // graded from "SM=1" (member 1) to "SM=20" (member 4).
    int MemberWidth(int Member) const;
    platform::TColor MemberColor(int Member) const;

    void UpdateModel();
    void SaveSettings(const std::string& FileName, bool WithOptions);
    void LoadSettings(const std::string& FileName, bool WithOptions);
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

    // --- handlers ---
    void ModelChanged(); // a cycle ticked, the overtones or the minimum changed
    void CheckBox1Click();
    void SpeedButton1Click(QToolButton* Button);
    void SpeedButton2Click();
    void BitBtn1Click();
    void FormShow();

    // --- the model window's operations ---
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
    void DrawMember(platform::Canvas& Canvas, const TRect& R, bool BarAxis, int Member);
    bool shown_ = false;
};

} // namespace qv
