#pragma once
// "Composite Box" (TSS_S22NNN_SumNew3): the composite window's list of terms added up with their
// weights. The user ticks, weighs, sorts and deletes terms, chooses the analysed index (the target,
// the red line) and the interval the correlation is taken on, switches the buy/sell points on, and
// keeps the terms in ".cmss" files and templates. The engine is composite::TCompositeBox; this
// window shows it, and its long actions (loading, recomputing) hold the composite window's busy
// guard. Closing it only hides it; it lives as long as its composite window.
#include "app/ui/registry/main_window_view.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/ui/box_sum_chart.hpp"

#include <QPointer>
#include <string>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

class TCheckListBox;
class TFlickerFreePaintBox;
class TNumInp;
class TS_S22NNN_SumNew3_Opt_WW;
class TPredictorProfile;

inline constexpr const char* CompositeBoxClass = "TSS_S22NNN_SumNew3";
inline constexpr const char* CompositeBoxCaption = "Composite Box";
// The command-line word that shows the Box's report button.
inline constexpr const char* CompositeReportWord = "QOPLAX_WED";
// Broadcast when a template was saved: the composite windows read their template lists again.
inline constexpr int WM_COMPOSITE_TEMPLATES_CHANGED = 1419;

class TSS_S22NNN_SumNew3 : public TOrvuFontForm
{
public:
    explicit TSS_S22NNN_SumNew3(platform::Form* owner = nullptr);
    ~TSS_S22NNN_SumNew3() override;

    composite::TCompositeBox Box;

    // --- links set by the composite window (not owned) ---
    QPointer<QToolButton> FlipButton;        // "Inverse Diagram"
    QPointer<QWidget> WindowGrid;            // the "Fast Access" grid, repainted when terms go
    QPointer<QCheckBox> AutoOptimizationBox; // "AutoOptimization"
    QPointer<QScrollBar> PictureQualityBar;  // "Pictures Quality" of the report options
    MainViewLink MainView;                   // repainted with the Box's curves
    QPointer<QWidget> GuardWindow;           // whose busy guard the long actions take
    QPointer<TS_S22NNN_SumNew3_Opt_WW> OptimizationSettings; // the composite window's "Optimization"

    // --- controls (objectName = the member's name) ---
    QToolButton* SpeedButton14 = nullptr; // "Chart"
    QLabel *Panel6 = nullptr, *Panel8 = nullptr, *Panel29 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn12 = nullptr, *BitBtn2 = nullptr, *BitBtn7 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox1 = nullptr;
    QPushButton *BitBtn9 = nullptr, *BitBtn11 = nullptr, *BitBtn10 = nullptr, *BitBtn14 = nullptr;
    QPushButton *BitBtn13 = nullptr, *BitBtn15 = nullptr, *BitBtnStockIndex = nullptr, *BitBtn3 = nullptr,
                *BitBtn5 = nullptr, *BitBtn6 = nullptr;
    QToolButton *SpeedButtonExel = nullptr, *SpeedButton13 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // "Smooth"
    TNumInp* NumInp1 = nullptr;    // "Min Swing"
    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr, *PaintBox3 = nullptr;
    QWidget *TermsPart = nullptr, *DiagramsPart = nullptr, *Splitter = nullptr;
    QLabel* Panel7 = nullptr;
    // The sum chart's buttons: the whole range, zoom out, zoom in, forward, back, the picture; the
    // mouse tools (one down at a time): level mark, zoom (default), "$", zoom and "$".
    QToolButton *SpeedButton8 = nullptr, *SpeedButton7 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton1 = nullptr;
    QWidget* Panel3 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- operations ---
    void ClearTerms();
    void RecalculateSum();
    void RefreshTermList();
    void RefreshAnalyzedIndex();
    void RecomputeTerms();
    // "Optimize": the dialog, then RunOptimization on OK.
    void BitBtn3Click();
    // The dialog's choice on the bars of the current LBC (nothing with fewer than 2 terms); the
    // Box's buttons are disabled while it runs.
    void RunOptimization();
    // The same for a caller that holds the composite window's busy guard.
    void RunOptimizationNow();
    // The weights or selection changed during a run: shown at most every 100 ms.
    void ShowOptimizationStep();
    bool Optimizing() const { return optimizing_; }
    // "BT": the back-test moves the program's LBC through the later bars and restores it afterwards.
    void BitBtn15Click();
    // An optimisation or a back-test runs (the composite window then stays open).
    bool LongActionRunning() const { return optimizing_ || backTesting_; }
    // The profile whose LBC the back-test moves (the composite window's).
    TPredictorProfile* LbcProfile = nullptr;
    // Appends a computed term and shows the new sum.
    void AddTerm(std::unique_ptr<composite::TCompTerm> Term);
    // The Box files; a failure is shown with the file's name. False then.
    bool SaveToFile(const std::string& FileName, const std::string& Prefix);
    bool LoadFromFile(const std::string& FileName, const std::string& Prefix);
    bool AddFromFile(const std::string& FileName);
    // The folder DYN of the program folder, where the files and templates live.
    static std::string BoxFolder();

    // --- handlers ---
    void BitBtn1Click();  // "Delete Composite Term"
    void BitBtn12Click(); // "Delete unchecked terms"
    void BitBtn2Click();  // "Clear All Terms"
    void BitBtn7Click();  // "Range Terms by Weights"
    void BitBtn5Click();  // random weights
    void BitBtn9Click();  // "Open Composite Terms List File"
    void BitBtn10Click(); // "Save Composite Terms List File"
    void BitBtn11Click(); // "Add Composite Terms List File"
    void BitBtn14Click(); // "Save as Template"
    void BitBtnStockIndexClick();
    void BitBtn6Click(); // "OK" beside "Min Swing"
    void CheckBox1Click();
    void CheckListBox1ClickCheck(int Row);
    void ComboBox1Click();
    void SpeedButton13Click(); // "Inf"
    void SpeedButton14Click(); // compact mode
    void Timer1Timer();
    // --- the sum chart ---
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox2Paint(platform::Canvas& Canvas);
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1MouseUp(int X, int Y);
    void SpeedButton8Click();    // the whole range
    void SpeedButton7Click();    // zoom out
    void SpeedButton9Click();    // zoom in
    void SpeedButton10Click();   // forward
    void SpeedButton11Click();   // back
    void SpeedButton12Click();   // the picture: file, clipboard or printer
    void SpeedButton3Click();    // "Composite Report"
    void SpeedButtonExelClick(); // "Export as Time Series"
    void SpeedButton4Click();    // the composite to the trader's strategy
    // The composite into the strategy's first free slot with this caption, colour and width (the
    // committee); false with no terms or a full table.
    bool AddToStrategy(const std::string& Caption, std::uint32_t Color, int Width);
    void BitBtn13Click(); // "Events to Clipboard (as FAM model)"
    void EventsToClipboard();
    // The report into this page file (the pictures beside it); a failure is shown with the file's name.
    bool WriteReport(const std::string& HtmlFileName);
    // What the sum chart reads of the controls (the blocks of the curves as they are now).
    composite::SumChartView SumView();
    // The current line's term; none when no line is current.
    const composite::TCompTerm* CurrentTerm() const;
    // The composite window's transparency.
    void SetAlphaBlend(int Value);
    // Whether the report button shows for these command-line arguments (the program's name first).
    static bool ReportWordGiven(const QStringList& Arguments);

protected:
    void showEvent(QShowEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void BuildControls();
    // The builder's steps: the sum's half on the left, the terms' half on the right.
    void BuildDiagramsPart(QHBoxLayout* top);
    void BuildTermsPart(QHBoxLayout* top);
    void ConnectHandlers();
    // The controls the sum reads, into the engine.
    void ReadSumControls();
    // The sum as it is: its blocks, the correlation, the repaint.
    void ShowSum();
    void SetCommandsEnabled(bool Enabled);
    bool optimizing_ = false;
    bool backTesting_ = false;
    qint64 lastStepShown_ = 0;
    void ShowTargetCaption();
    void ShowCorrelation();
    void RepaintAll();
    void PaintBox3Paint(platform::Canvas& Canvas);
    void StepView(ViewStep Step);
    // The block summaries of the sum chart's curves, built again when a curve changed.
    compositeui::SumChartBlocks blocks_;
};

} // namespace qv
