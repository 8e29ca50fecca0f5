#pragma once
// "Phenomena" (TMM_Phenomen1): a model window that lays a separate panel under the main chart with
// one band per chosen body (or one band for the Moon's signs and the planetary hours), each state in
// its colour with its glyphs from the moment it begins. It holds the settings and the result lists of
// the phenomena calculation, lists the states with dates, exports them as a calendar file and keeps
// its settings in "Ini\PhenomenaDefault.ini" and in the worksheet (records "PHENOMENA_").
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/astromodels/phenomena/phenomena.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace qv {

class TFindDynamic;
struct TViewedInterval;

inline constexpr const char* PhenomenaWindowCaption = "Phenomena";
// The main window's command that opens a new window ("Tools" "Phenomena").
inline constexpr const char* PhenomenaCommand = "Phenomena1Click";
inline constexpr const char* PhenomenaDefaultFile = "PhenomenaDefault.ini";
// Alpha of the translucent window ("Transp."), of 255.
inline constexpr int PhenomenaTranslucency = 190;

// The calendar program's argument: the file name with every blank written "%20".
std::string CalendarProgramArgument(const std::string& FileName);
// What starts the calendar program (the landed starter; tests put their own).
inline std::function<bool(const std::string& Argument, std::string& Message)> PhenomenaCalendarStarter;

class TMM_Phenomen1 : public TPredictorForm
{
public:
    explicit TMM_Phenomen1(platform::Form* owner = nullptr);
    ~TMM_Phenomen1() override;

    // The main window's objects.
    TFindDynamic* Series = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    TEEServePanel* ServePanel = nullptr;
    bool MadeFromFile = false;

    TByteSet Chosen = MakeByteSet({0, 2, 3, 4, 5, 6});
    PhenomenaResult Result;
    bool Calculating = false;
    std::atomic<bool> BreakFlag{false};

    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QFrame* InfoShape = nullptr; // shows the colour of the window's service panel

    // The settings of the controls for the calculation.
    PhenomenaSettings Settings() const;
    bool Intraday() const;
    void CreateServicePanel(QWidget* Column);
    void ClearResults();
    void SaveSettings(const std::string& FileName);
    void LoadSettings(const std::string& FileName);
    // The dated lines of the states (the opening items left out), in time order.
    std::vector<std::string> DatedLines() const;
    // The lines of the calendar file, in time order.
    std::vector<std::string> CalendarLines() const;

    void ComboBox1Change();
    void ComboBox2Change();
    void SpinEdit1Change();
    void BitBtn1Click();      // "Calculate"
    void BitBtn2Click();      // the body set
    void BitBtn4Click();      // "Info"
    void SpeedButton5Click(); // calendar
    void BitBtn5Click();      // the defaults file
    void CheckBox2Click();

    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;
    int GetSeparatePanelPercent() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void RepaintMainChart();
    void RenewSetCaption();
    void ShowPanelColour();
    // Every state of the last calculation, in time order.
    TOrvuDoubleAndStringList AllStates() const;
    bool shown_ = false;
};

// The "Ini" folder's defaults file.
std::string PhenomenaDefaultsPath();

} // namespace qv
