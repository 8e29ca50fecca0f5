#pragma once
// "Buy/Sell Signals Algorithm Editor" (TWWQV_BSS) with its frame TWFr_BSS: the algorithm record of
// each output of a neural-net window edited on a chart of the trades it makes on the output's lines,
// the engine's report of them, and a grid search that proposes settings. The window gets copies of
// the lines and records (TBSSEditorData); OK leaves the edited records in Records.
#include "models/neural/bsssearch/bss_grid_search.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTimer;

namespace qv {

class NumberField;
class TFlickerFreePaintBox;
class TTime_Set;

namespace bssview {
class ChartBox;
}

class TWFr_BSS : public QWidget
{
public:
    explicit TWFr_BSS(QWidget* parent = nullptr);
    TBSSAlgorithmRec GetAlgorithm() const;
    // Also shows "TA Confirmation" for the kinds with a confirmation only.
    void SetAlgorithm(const TBSSAlgorithmRec& Rec);

    QComboBox* ComboBox1 = nullptr; // "Kind"
    NumberField* NumInp3 = nullptr; // "Min Wing ="
    QGroupBox* GroupTA = nullptr;   // "TA Confirmation"
    QSpinBox* SpinEdit1 = nullptr;  // "Period"
    NumberField* NumInp2 = nullptr; // "Min="
    NumberField* NumInp4 = nullptr; // "Max="
};

// What the editor works on.
struct TBSSEditorData
{
    const TTime_Set* History = nullptr;
    TOrvuDoubleList TimeAxis;
    std::vector<TBSS_Proj_Line> Lines; // line k belongs to record k div 2
    std::vector<TBSSAlgorithmRec> Records;
    int LBCIndex = 0, LastIndex = 0, TestBorderIndex = 0;
};

class TWWQV_BSS : public platform::Form
{
public:
    explicit TWWQV_BSS(TBSSEditorData Data, platform::Form* owner = nullptr);
    ~TWWQV_BSS() override;

    TBSSEditorData Data;
    std::vector<TAlg_Info> Results;
    std::pair<int, int> Analysed{0, 0}, Visible{0, 0};
    std::string Summary;

    int RecordIndex() const;
    void SetAnalysedInterval();
    void LoadAlgorithm();
    void StoreAlgorithm();
    void ComboBox1Click();
    void BitBtn1Click(); // recalculate
    void BitBtn2Click(); // grid search
    void SortResults(int Key);
    void ShowResults();
    void ClearResults();
    void ListBox1Click();
    void ViewButton(int Button); // 0 reset, 1 zoom out, 2 zoom in, 3 scroll right, 4 scroll left
    void Timer1Timer();
    void PaintChart(platform::Canvas& Canvas, int Width, int Height);
    void ChartMouseDown(int X, int Y);
    void ChartMouseMove(int X, int Y);
    void ChartMouseUp(int X, int Y);
    const TBSS& Engine() const { return *engine_; }

    TWFr_BSS* Frame = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;      // "Close Info"
    QPushButton* SpeedButton1 = nullptr; // "Win/Lose"
    QGroupBox* GroupInfo = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Price Chart"
    QTextEdit* RichEditInfo = nullptr;
    QTextEdit* RichEditP = nullptr;
    QTextEdit* RichEditF = nullptr;
    bssview::ChartBox* PaintBox1 = nullptr;
    QPushButton* SpeedButton8 = nullptr;
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* SpeedButton9 = nullptr;
    QPushButton* SpeedButton10 = nullptr;
    QPushButton* SpeedButton11 = nullptr;
    QPushButton* BitBtn4 = nullptr; // OK
    QPushButton* BitBtn5 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    std::unique_ptr<TBSS> engine_;
    QTimer* timer_ = nullptr;
    int plotLeft_ = 0, plotRight_ = 0;
    int dragX_ = -10000, dragY_ = 0, mouseX_ = 0, mouseY_ = 0;
};

inline constexpr int BSSEditorCloseMessage = 1352;

} // namespace qv
