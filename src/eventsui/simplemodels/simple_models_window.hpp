#pragma once
// "Simple Models" (TMM_ZUR1): a model window that turns a list of up to 301 events and one logical
// equation over them (L1 .. Ln) into one curve on the main chart or in a separate panel under it. The
// window correlates each event with a target indicator, can write the correlation-weighted equation
// and search each event's best lag ("Opt."), and keeps its own natal chart ("Natal"). Any number of
// them may be open; each owns its model (eventcalc/simplemodel) and stays open through the close-all
// request. Its model is stored as an event-list file and an options file, or as the two worksheet
// records of SaveSimpleModels.
//
// The natal chart dialog and the criteria iterator belong to other layers: ChartDataEditor() and the
// hypothesis window's criteria iterator hook; while none is connected, "Natal Data" says the dialog is
// not available and "List of Events" does nothing.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "eventcalc/simplemodel/simple_model.hpp"
#include "eventcalc/simplemodel/simple_model_options.hpp"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TEEServePanel;
class TFindDynamic;
class TPredictorProfile;
class TServeShape;
struct TViewedInterval;

inline constexpr const char* SimpleModelsCaption = "Simple Models";
inline constexpr const char* NatalDialogNotAvailableText = ChartDataDialogNotAvailableText;

class TMM_ZUR1 : public TPredictorForm
{
public:
    explicit TMM_ZUR1(platform::Form* owner = nullptr);
    ~TMM_ZUR1() override;

    // --- the references the creator hands over (not owned) ---
    TFindDynamic* Series = nullptr;
    TPredictorProfile* Profile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView; // repainted after a calculation and a change of the look

    // --- own state ---
    TSimpleModel Model;
    TEEServePanel* ServePanel = nullptr;
    platform::TColor PanelColor = 0xFFFFFF;
    TIndicatorDescriptor Target;
    std::uint8_t BreakFlag = 0;
    int LineWidth = 1;

    // --- controls ---
    QWidget* Panel1 = nullptr;
    TServeShape* InfoShape = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtnNatal = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* VEdit1 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSlider *TrackBar1 = nullptr, *TrackBar2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QLabel* Panel2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ListofEvents1 = nullptr;

    // --- the model ---
    void CalculateModel(int ProgressFrom, int ProgressTo);
    void SetEventsAndFormula(const TEventsList* Source, const std::string& Formula);
    void SetSingleEvent(const TEventsList* Source, int Index);
    // The event-list file and the options file (either may be empty).
    void LoadModel(const std::string& EventsFile, const std::string& OptionsFile);
    void SaveModel(const std::string& EventsFile, const std::string& OptionsFile);
    // The same over the texts of the two files (the worksheet records); an empty events text does
    // nothing.
    void LoadModelTexts(const std::string& EventsText, const std::string& OptionsText);
    // The options as the window shows them, and shown from them.
    SimpleModelOptions Options() const;
    void ApplyOptions(const SimpleModelOptions& Options);
    // The service panel in the program's column (Column, else ServePanelColumn).
    void ShowServePanel(QWidget* Column = nullptr);
    // The line colour everywhere it shows: the base, the panel, InfoShape.
    void SetLineColor(platform::TColor Color);
    void SetCaption(const std::string& Caption);
    // The curve's drawing style: 2 on the main chart and for "Simple Line", -1 for "Colored Style".
    int CurveStyle() const;
    // The formula typed into VEdit1 (its lines joined).
    std::string EditedFormula() const;

    // --- handlers ---
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ListofEvents1Click();
    void BitBtnNatalClick();
    void ComboBox2Change();
    void TrackBar1Change();
    void RepaintMainChart();

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;
    int GetSeparatePanelPercent() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Calculate without the busy guard: the formula from VEdit1, then the model.
    void RunCalculate();
    void RefreshList();
    void ShowFormula(const std::string& Formula);
    void ShowNatal();
    // Events (and formula) read: the list shown, the calculated flag cleared.
    void TakeEvents(const TEventsList& Events, const std::string& Formula);
    void FinishLoad();
    SimpleModelSettings Settings() const;
    void ShowRunning(bool Running);
};

// The two worksheet records of a window: "SIMPLE_ZUR_" k (Events) and "OPT_SIMPLE_ZUR_" k (Options).
struct SimpleModelRecords
{
    std::string Events;
    std::string Options;
};
SimpleModelRecords SaveSimpleModels(TMM_ZUR1& Window);
void LoadSimpleModels(TMM_ZUR1& Window, const SimpleModelRecords& Records);

} // namespace qv
