#pragma once
// "Turning Points Astro Indicator" (TWWQV_Stat_TP): a predictor window that tests every event of an
// events model at the tops and bottoms of the detrended zigzag (tpstats), lists the events with their
// results and the significant ones apart, draws the sum of the significant events as an indicator on
// the main chart (history and forecast horizon) and hands it to the strategy.
//
// "Calculate" evaluates the events into bits under one busy guard: while it runs no other command of
// the window starts and the window cannot close. "OK" reruns the statistics on the bits.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/lists/bits.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/marketstat/tpstats/tp_event_stats.hpp"

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace qv {

class TEEServePanel;
class TFindDynamic;
class TPredictorProfile;
class TServeShape;
struct TViewedInterval;

inline constexpr const char* TurningPointIndicatorClass = "TWWQV_Stat_TP";
inline constexpr const char* TurningPointIndicatorCaption = "Turning Points Astro Indicator";
inline constexpr const char* GradedSpeedModelFile = "stand_graded_speed.hyp";
inline constexpr const char* GradedSpeedNoMoonModelFile = "stand_graded_speed_no_moon.hyp";

// The model dialogs a later subsystem offers to this window; an empty one leaves its menu item
// disabled. Each fills the list and answers whether it was confirmed.
struct TurningPointModelDialogs
{
    std::function<bool(TEvList&)> AspectsModel;
    std::function<bool(TFindDynamic*, TPredictorProfile*, TEvList&, bool Intraday)> TermsModel;
};
TurningPointModelDialogs& TurningPointDialogHooks();

class TWWQV_Stat_TP : public TPredictorForm
{
public:
    explicit TWWQV_Stat_TP(platform::Form* owner = nullptr);
    ~TWWQV_Stat_TP() override;

    // --- the references the creator hands over (not owned) ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- controls ---
    QToolButton* SpeedButtonColor = nullptr;
    QToolButton* SpeedButton1 = nullptr; // the events menu
    QToolButton* SpeedButton2 = nullptr; // "Create List of Events"
    QToolButton* SpeedButton3 = nullptr; // "Clear Events List"
    QToolButton* SpeedButton4 = nullptr; // "Save Events List into File"
    QToolButton* SpeedButton5 = nullptr; // "Zigzag"
    QPushButton* BitBtn1 = nullptr;      // "Calculate"
    QProgressBar* Gauge1 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // minimum sample size
    QLabel* Label2 = nullptr;
    QDoubleSpinBox* NumInp1 = nullptr; // critical chi-square value
    QComboBox* ComboBox1 = nullptr;    // turning-point selection
    QPushButton* BitBtn2 = nullptr;    // "OK"
    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* StatusBar1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // save the significant events
    QPushButton* BitBtn4 = nullptr; // significant events to the clipboard
    QPushButton* BitBtn5 = nullptr; // "St"
    QMenu* PopupMenu1 = nullptr;
    QAction* LoadFromFile1 = nullptr;
    QAction* AddoneEvent1 = nullptr;
    QAction* AddAspectsModel1 = nullptr;
    QAction* RulersDetrimentsTermsFaces1 = nullptr;
    QAction* PlanetsMon1 = nullptr;
    QAction* Planets1 = nullptr;

    // --- the model ---
    TEvList Events;
    TEvList SignificantEvents;
    std::vector<TOrvuHugeBits> EventBits;
    bool Calculated = false;
    std::vector<double> ZigzagValues;
    std::vector<TEventTurnStat> EventStats;
    std::vector<double> IndicatorCurve{1e10};
    int LineWidth = 2;
    TIndicatorDescriptor ZigzagDescriptor = MakeDefaultZigzagSettings();
    int TurningPointCount = 0;
    // Parts of the evaluation (0: as many as there are threads).
    int EvaluationParts = 0;

    // --- commands ---
    void BitBtn1Click(); // "Calculate": evaluation, then the statistics
    void BitBtn2Click(); // "OK": the statistics on the bits
    void ComputeEventStatistics();
    void RefreshEventLists();
    void UpdateStatus();
    // The sample size "Calculate" needs to stay below: half the turning points, or all of them.
    int SampleSizeLimit() const;
    void ClearEventStats() { EventStats.clear(); }
    void FreeEventBits() { EventBits.clear(); }
    // Replaces the events by the file's (".hyp" a model file, ".lmd" its event sections, any other name
    // an empty model); false while the window is busy.
    bool LoadEventsFile(const std::string& Path);
    // The "Lib" folder's standard model; a missing file is said ("Can not find file " and the path)
    // and changes nothing.
    bool LoadStandardModel(const std::string& Name);
    void ClearEventsList();
    void CreateEventsList();
    void AddOneEvent();
    bool SaveEventsTo(const std::string& Path) { return Events.SaveToFile(Path, ""); }
    bool SaveSignificantTo(const std::string& Path) { return SignificantEvents.SaveToFile(Path, ""); }
    void CopySignificant();
    // The zigzag settings confirmed: the statistics are cleared, the bits stay.
    void ZigzagChanged(const TIndicatorDescriptor& Descriptor);
    void SpeedButton5Click();
    // "St": the indicator as a strategy element from 0 to 1; -1 when nothing was handed over.
    int BitBtn5Click();
    // The element "St" would hand over, named Name (nullptr for an empty curve).
    std::unique_ptr<class TStrategyElement> IndicatorElement(const std::string& Name) const;
    int Mode() const;
    int LastAnalysedBar() const;

    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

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
    // The events changed: results discarded, lists and status refreshed.
    void ListChanged();
    void ReplaceEvents(const TEvList& List);
    bool Busy() const;
    void ComputeZigzag(std::vector<double>& Z) const;
    bool shown_ = false;
    TEventDef eventTemplate_{};
};

} // namespace qv
