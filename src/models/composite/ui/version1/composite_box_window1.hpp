#pragma once
// "Composite Box" (TSS_S22NNN_SumNew1): the first version's box window over its engine. It lists the
// terms the composite window sends it (checked while they count), shows the weighted sum against the
// stock index with the buy/sell points of the selected interval, reads the correlation of the chosen
// interval, keeps the terms in terms files, runs the weight changes and the switch searches, and hands
// the sum on: a time series, a strategy curve, the trade list, angle events and the report.
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/ui/box_sum_chart.hpp"
#include "models/composite/version1/composite_box1.hpp"

#include <QPointer>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

class TCheckListBox;
class TFindDynamic;
class TFlickerFreePaintBox;
class TNumInp;
class TPredictorProfile;

inline constexpr const char* CompositeBox1Class = "TSS_S22NNN_SumNew1";

class TSS_S22NNN_SumNew1 : public TOrvuFontForm
{
public:
    explicit TSS_S22NNN_SumNew1(platform::Form* owner = nullptr);
    ~TSS_S22NNN_SumNew1() override;

    composite1::TCompositeBox1 Box;
    // The JPEG quality of the report's pictures: the composite window's "Pictures Quality".
    int PictureQuality = 90;

    // The links of the composite window (not owned), then the arrays sized to the history.
    void Link(TFindDynamic* Series, const TPredictorProfile* Profile);
    // The term appended (the offset 0), the sum recalculated and the list refreshed.
    void AddTerm(std::unique_ptr<composite::TCompTerm> Term);
    // "Smooth" into the engine, the sum, the trading evaluation and the readout; the date values;
    // the chart, the status line and the term picture repainted.
    void RecalcSum();
    void RefreshTermList();
    // The terms file with a file name given (the buttons ask for one); false with the message shown
    // when the file could not be used. Reading shows its progress on ProgressBar1.
    bool SaveTerms(const std::string& FileName);
    bool OpenTerms(const std::string& FileName, bool Append = false);
    // The report into this page file (its pictures beside it); false with the file named in a message.
    bool WriteReport(const std::string& HtmlFileName);
    // The current list line's term; none without one.
    composite::TCompTerm* CurrentTerm() const;
    // The values of the sum at the moments of the program's date list (one per date, 1e10 outside).
    const TDArray& DateValues() const { return Box.Box.CompositeOnTimeAxis; }

    // --- the optimisation menu's items (BitBtn3 pops them up) ---
    enum class Optimization {
        CorrelationB,
        CorrelationAB,
        CorrelationA,
        CorrelationS,
        Profit,
        Weights,
        Randomize
    };
    // The item run under the window's busy guard with the shared progress window and its Cancel.
    void RunOptimization(Optimization Item);
    // The menu as the data enable it (built afresh for every press).
    QMenu* OptimizationMenu();

    // --- right half: "Composite Terms" ---
    QWidget *TermsPart = nullptr, *DiagramsPart = nullptr;
    QSplitter *Splitter1 = nullptr, *Splitter2 = nullptr;
    QToolButton* SpeedButton14 = nullptr; // "Chart"
    QLabel* Panel1 = nullptr;             // the number of terms + " Terms"
    QComboBox* ComboBox1 = nullptr;       // "A", "B", "A+B", "C", "B+C", "$"
    QLabel* Panel8 = nullptr;             // the correlation
    TCheckListBox* CheckListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn12 = nullptr, *BitBtn2 = nullptr, *BitBtn7 = nullptr;
    QPushButton *BitBtn9 = nullptr, *BitBtn11 = nullptr, *BitBtn10 = nullptr, *BitBtn13 = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Term"
    QWidget* Panel5 = nullptr;      // "Keep first"
    QPushButton* BitBtn8 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QLabel* Label4 = nullptr; // "from " + count + " only"
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Panel29 = nullptr; // the index caption
    QPushButton *BitBtnStockIndex = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
    // --- left half: "Sum (Black line)" ---
    QSpinBox* SpinEdit1 = nullptr;  // "Smooth"
    TNumInp* NumInp1 = nullptr;     // "Min Spread"
    QPushButton* BitBtn6 = nullptr; // "OK"
    QCheckBox* CheckBox1 = nullptr; // "Buy/Sell Points"
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton1 = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton7 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr;
    QToolButton *SpeedButtonExel = nullptr, *SpeedButton13 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    TFlickerFreePaintBox *PaintBox3 = nullptr, *PaintBox1 = nullptr, *PaintBox2 = nullptr;
    QLabel* Panel7 = nullptr; // the term's index and algorithm
    QTimer* Timer1 = nullptr;

    // --- handlers ---
    void BitBtn1Click();          // "Del"
    void BitBtn12Click();         // "Del Uncheck."
    void BitBtn2Click();          // "Clear All Terms"
    void BitBtn7Click();          // "Range Terms by Weights"
    void BitBtn8Click();          // "Keep first"
    void BitBtn9Click();          // "Open Composite Terms List File"
    void BitBtn11Click();         // "Add Composite Terms List File"
    void BitBtn10Click();         // "Save Composite Terms List File"
    void BitBtn13Click();         // "To Events Clipboard as FAM model"
    void BitBtnStockIndexClick(); // "Edit"
    void BitBtn3Click();          // "Optimize"
    void BitBtn5Click();          // random weights in the index's range
    void BitBtn6Click();          // "OK" beside "Min Spread"
    void CheckBox1Click();
    void ComboBox1Click();
    void SpeedButton13Click(); // "Inf"
    void SpeedButton14Click(); // "Chart"
    void SpeedButton3Click();  // the report
    void SpeedButtonExelClick();
    void SpeedButton4Click(); // the strategy curve
    void StepView(ViewStep Step);
    void SpeedButton8Click();
    void Timer1Timer();
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1MouseUp(int X, int Y);

    // What the last paint of the term picture worked out (its title and marks).
    composite::TermDiagramLayout LastTermPicture;

protected:
    void showEvent(QShowEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void BuildControls();
    // The builder's steps: the sum's half on the left, the terms' half on the right.
    void BuildDiagramsPart();
    void BuildTermsPart();
    void ConnectHandlers();
    void ShowCorrelation();
    void RepaintAll();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox2Paint(platform::Canvas& Canvas);
    void PaintBox3Paint(platform::Canvas& Canvas);
    composite::SumChartView Blocks();
    void CheckListBox1ClickCheck(int Row);
    // The trial hook of the searches: the gauge, the pending messages, the chart at most every
    // 100 ms; false once Cancel was pressed.
    bool Trial(int Percent);
    std::int64_t lastTrialPaint_ = 0;
    compositeui::SumChartBlocks blocks_;
};

} // namespace qv
