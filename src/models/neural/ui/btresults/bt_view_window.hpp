#pragma once
// "BackTesting Result": the outcome of a back-testing run for every model definition, output, model
// kind and criterion of a scenario. The window ranks the model definitions (the statistic report),
// shows the step-by-step, forecast and models-against-outputs tables with their colours, the hour
// profile, and the "Variance" tab that filters one model's results; it writes the full HTML report,
// text exports and results files, and reads results files back. It works on a scenario it is given
// and does not own; the tables come from the engine (models/neural/btresults).
#include "core/geometry/rect.hpp"
#include "models/neural/btresults/bt_tables.hpp"
#include "models/neural/btresults/bt_variance.hpp"
#include "platform/ui/form.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTextBrowser;

namespace qv {

class TBack_Testing_Info;
class TCheckListBox;
class TFindDynamic;
class TFlickerFreePaintBox;
class TTime_Set;

namespace btview {
class GridModel;
class MousePaintBox;
} // namespace btview

inline constexpr const char* BTViewClass = "TWWQV_NN_BT_View";

class TWWQV_NN_BT_View : public platform::Form
{
public:
    // Info and Series are not owned; Series (the astro series object) may be null: no time scales,
    // results files read over an empty history.
    TWWQV_NN_BT_View(TBack_Testing_Info* Info, TFindDynamic* Series, platform::Form* owner = nullptr);
    ~TWWQV_NN_BT_View() override;

    // --- what the window shows ---
    void ShowResults();
    void BuildRankingReport();
    void RefreshTables();
    void ComboBox6Change();
    void PageControl11Change();
    void PageControl2Change();
    void ScrollBar1Change();
    void StringGrid2Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();

    // --- files ---
    void BitBtnWriteClick();
    void BitBtnBackupClick();
    void BitBtnReadClick();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void SpeedButton1Click();
    void BitBtn2Click();
    // The full report to File (the selectors go back to their first items afterwards).
    bool WriteFullReport(const std::string& File);
    // Reads a results file into the scenario; false (with the message shown) leaves it as it was.
    bool ReadResults(const std::string& File);

    // --- the interval strip's mouse ---
    void PaintBox3MouseDown(int X, int Y);
    void PaintBox3MouseMove(int X, int Y, bool ButtonDown);
    void PaintBox3MouseUp(int X, int Y);

    // The engine's tables as the grids show them.
    const TBTTable& DetailedGrid() const { return grid1_; }
    const TBTTable& ForecastGrid() const { return grid1A_; }
    const TBTTable& ModelOutputsGrid() const { return grid2_; }
    const std::vector<std::string>& RankingLines() const { return ranking_; }
    const TBTVarianceResult& Variance() const { return variance_; }
    const TBTStepRange& StepRange() const { return range_; }
    std::pair<int, int> SelectedSteps() const { return {selectedFirst_, selectedLast_}; }
    const std::array<double, 25>& HourProfile() const { return hours_; }
    TBTSelection Selection() const;
    TBack_Testing_Info* Info() const { return info_; }

    // Controls by their form names.
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* BitBtnWrite = nullptr;
    QPushButton* BitBtnRead = nullptr;
    QPushButton* BitBtnBackup = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Image1 = nullptr;
    QTabWidget* PageControl11 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QLabel* Panel12 = nullptr;
    QLabel* Panel4 = nullptr;
    QLabel* Panel3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QTableView* StringGrid2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QTableView* StringGrid1A = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    QSpinBox* SpinEditMin = nullptr;
    QSpinBox* SpinEditMax = nullptr;
    QLabel* Panel9 = nullptr;
    QLabel* Panel14 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QSpinBox* SpinEditLBC = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    btview::MousePaintBox* PaintBox2 = nullptr;
    QGroupBox* GroupInterval = nullptr;
    btview::MousePaintBox* PaintBox3 = nullptr;
    QPushButton* SpinButton1Up = nullptr;
    QPushButton* SpinButton1Down = nullptr;
    QListWidget* Memo1 = nullptr;
    TFlickerFreePaintBox* PaintBox4 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ResetVarianceTab();
    void BuildHourProfile();
    void FillGrid(QTableView* View, btview::GridModel* Model, const TBTTable& Grid, bool DoubleRows);
    void SetSelectors(const TBTSelection& Selection);
    std::string ReportsDiskFolder() const;
    std::optional<std::string> AskSaveName(const char* Title, const char* Filter, const char* Extension);
    TTime_Set& History();

    TBack_Testing_Info* info_ = nullptr;
    TFindDynamic* series_ = nullptr;
    std::unique_ptr<TTime_Set> emptyHistory_;
    std::vector<std::string> ranking_;
    TBTTable grid1_, grid1A_, grid2_;
    btview::GridModel* model1_ = nullptr;
    btview::GridModel* model1A_ = nullptr;
    btview::GridModel* model2_ = nullptr;
    std::array<double, 25> hours_{};
    TBTVarianceResult variance_;
    TBTStepRange range_;
    int selectedFirst_ = 0, selectedLast_ = 0;
    TRect stripArea_;
    int dragX1_ = -10000, dragX2_ = 0, dragY1_ = 0, dragY2_ = 0;
    bool showing_ = false;
};

// Shows the viewer modally on the scenario (not owned) with the astro series object (may be null).
void ShowBackTestingResults(TBack_Testing_Info& Info, TFindDynamic* Series, platform::Form* Owner = nullptr);
// The same over the main window's price series.
void ShowBackTestingResultsOfMainSeries(TBack_Testing_Info& Info, platform::Form* Owner);

// Registers the main window's "View BackTesting Results" (a new empty scenario, freed afterwards).
void InstallBackTestingResultsViewer();

} // namespace qv
