#pragma once
// "Similarity Back Testing Report" (TMM_Similarity_BT): the window a back test of the Similar Periods
// Finder fills. It shows the grid of orders x forecast lengths for a chosen committee size, line and
// criterion with marks for the best and worst cells, filters the scores by synergy and size, lists the
// tested LBCs, and opens and saves everything as a ".similarity_bt" file in the program's "BT" folder.
// It belongs to the application and outlives the Finder; during a run it refuses to close and its
// "Break" stops the run.
#include "models/similarity/periods/similarity_backtest.hpp"
#include "platform/ui/form.hpp"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace platform {
class Canvas;
}

namespace qv {

class TNumInp;
struct TRect;

inline constexpr const char* SimilarityBTCaption = "Similarity Back Testing Report";
inline constexpr const char* SimilarityBTClass = "TMM_Similarity_BT";

class TMM_Similarity_BT : public platform::Form
{
public:
    explicit TMM_Similarity_BT(platform::Form* owner = nullptr);
    ~TMM_Similarity_BT() override;

    TSimilarityBTReport Report;
    TBTGrid Grid;
    // The Finder's break flag during a run (not owned).
    bool* BreakFlag = nullptr;
    bool Running = false;

    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
    QLabel* Label3 = nullptr; // "View"
    QCheckBox* CheckBox1 = nullptr;
    TNumInp *NumInp2 = nullptr, *NumInp3 = nullptr, *NumInp4 = nullptr, *NumInp5 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QLabel* Panel2 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QListWidget* ListBox1 = nullptr;

    // A run begins: empty results for the three lists, the committee chooser filled, no closing.
    void BeginRun(const std::vector<int>& Committees, const std::vector<int>& Orders,
                  const std::vector<int>& Forecasts, bool* Flag);
    // A run ended: closing allowed again, "Break" hidden, open and save shown.
    void EndRun();
    // What the run tells, passed on to the report and the controls.
    TSimilarityBTSink& Sink() { return sink_; }

    TBTFilters Filters() const;
    TBTGridChoice Choice() const;
    void RecomputeStatistics();
    void RefreshReport();
    void StringGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect);
    // Saving and loading with a name given (the buttons ask for it first).
    bool SaveReport(const std::string& FileName);
    bool LoadReport(const std::string& FileName);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();
    void ComboBox2Change();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class RunSink : public TSimilarityBTSink
    {
    public:
        explicit RunSink(TMM_Similarity_BT& Window) : window_(Window) {}
        void LBCListed(const std::string& Text) override;
        void ScoreAdded(int Criterion, int Line, int Committee, int Order, int Forecast, double Score,
                        double SynergyR, double SynergyCD, std::uint16_t Members) override;
        void BarTested(int Tested, int Total, double Time) override;
        void RecomputePoint() override;
        void Pending() override;
        bool BreakRequested() override;

    private:
        TMM_Similarity_BT& window_;
    };
    RunSink sink_{*this};
    void FillCommitteeChooser();
};

} // namespace qv
