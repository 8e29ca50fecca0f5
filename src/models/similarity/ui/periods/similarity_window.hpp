#pragma once
// "Similar Periods Finder" (TMM_Simalarity1): the model window over the similar-period search. It
// chooses the reference series (a ".pt1" model, a worksheet's bars, or the loaded history itself),
// the comparison, the calendar filter and the view, draws the best analogue or the committee past the
// current bar on the main chart or in a separate panel, keeps its defaults in "Ini/TMM_Simalarity.ini"
// and stores itself as a worksheet record "SIMILARITY_MODEL_" k. The "Back Testing" page's controls
// run the back test into a "Similarity Back Testing Report" window.
#include "app/ui/predictor/predictor_form.hpp"
#include "models/similarity/periods/similar_periods.hpp"

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

class TEEServePanel;
class TMM_Similarity_BT;
class THEditMask;
class TPredictorProfile;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* SimilarityCaption = "Similar Periods Finder";
inline constexpr const char* SimilarityDefaultsFile = "Ini\\TMM_Simalarity.ini";
inline constexpr const char* SimilarityRecordPrefix = "SIMILARITY_MODEL_";

class TMM_Simalarity1 : public TPredictorForm
{
public:
    explicit TMM_Simalarity1(platform::Form* owner = nullptr);
    ~TMM_Simalarity1() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* History = nullptr;
    TPredictorProfile* Profile = nullptr;
    TViewedInterval* View = nullptr;
    TRect* ChartRect = nullptr;
    QPointer<QWidget> ChartBox;

    // --- own state ---
    TSimilarityModel Model;
    TTickSource Source;
    bool FromWorksheet = false;
    int LineWidth = 1;
    platform::TColor CommitteeColor = 0x808000;
    bool BreakRequested = false;
    // True while the back test runs (the main chart shows "Back Testing").
    bool BackTestRunning = false;
    // The back test's first random state; empty: reseeded from the clock at every run.
    std::optional<std::uint32_t> BackTestSeed;
    // The report of the latest run; it belongs to the application.
    QPointer<TMM_Similarity_BT> BackTestReport;
    TEEServePanel* ServePanel = nullptr;
    // The time range of the selected analogue's visible points (1e10 when none was drawn).
    double SelectedTFrom = 1e10, SelectedTTo = 1e10;
    // Answers whether a worksheet's recorded feed symbol may be downloaded, and downloads it; empty:
    // the worksheet's bars are used as they are.
    TTickFeedServices Feed;

    // --- controls ("Model", "View", "Algorithm", "Filter", "Back Testing") ---
    QTabWidget* PageControl1 = nullptr;
    TServeShape* InfoShape = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr,
             *SpinEdit5 = nullptr, *SpinEdit6 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr, *ComboBox6 = nullptr, *ComboBox7 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QLabel* Panel1 = nullptr;
    QWidget* PanelPeriod = nullptr;
    QTabWidget* PageControl2 = nullptr;
    THEditMask *HEditMask1 = nullptr, *HEditMask2 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *FromFile1 = nullptr, *FromQVWorksheet1 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- the model ---
    // The controls read once into the search's settings.
    TSimilaritySettings Settings() const;
    void SearchSimilarPeriods(int Class, int Bar, double LeftShiftDays);
    void BuildCommittee(int Bar);
    void ApplyClassFilter();
    int CurrentBarClass() const;
    void OpenSimilarityModel(const std::string& Name);
    void SaveModelSettings(const std::string& FileName);
    void LoadModelSettings(const std::string& FileName);
    // The 18 stored controls in their order.
    std::vector<QObject*> StoredControls() const;
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

    // --- handlers ---
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // "Run": the back test, once its four lists are accepted.
    void BitBtn5Click();
    // The back test's lists checked as typed: false when a word is refused (its box says which).
    bool BackTestListsAccepted();
    void BitBtn6Click();
    void BitBtn7Click();
    void FromFile1Click();
    void FromQVWorksheet1Click();
    void ComboBox1Change();
    void ComboBox3Change();
    void ComboBox5Change();
    void Timer1Timer();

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

private:
    void FillMatchList();
    void ShowInfo();
    void SetCaption(const std::string& Caption);
    int BarTimeEntries() const;
    bool shown_ = false;
};

// The synergy label's look: red (bold above 60) from 30 up, blue below 30.
struct SynergyLabelLook
{
    platform::TColor Color;
    bool Bold;
};
SynergyLabelLook SynergyLook(double Value);

} // namespace qv
