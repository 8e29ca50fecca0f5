#pragma once
// "Planetary Lines Optimization" (TSS_S37Opt): filtered waves of the price built with the zigzag
// dialog, every peak and trough of them taken as a turning point, every transit line of two bodies,
// harmonic, mode, scale and sign tried, and the lines whose copies touch enough turning points listed;
// "Add Checked" hands clones of the chosen ones to the analyzer's list.
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/ephemeris/linesearch/line_search.hpp"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;

inline constexpr const char* LinesOptimizationCaption = "Planetary Lines Optimization";
inline constexpr const char* NoOptimizedLinesText =
    "I couldn't find planary lines.I recomend to increase the \"Error\" parameter or decrease the \"Min "
    "Touch\" and repeat optimization!";

// The filtered wave of "Add": the wave over the price bars (entry i for bar i) or false when cancelled.
// The zigzag dialog by default; tests put in their own.
using WaveEditorFunction =
    std::function<bool(QWidget* Parent, TFindDynamic* Series, std::vector<double>& Wave)>;
WaveEditorFunction& LinesWaveEditor();

class TSS_S37Opt : public TAjustXYForm
{
public:
    explicit TSS_S37Opt(platform::Form* owner = nullptr);
    ~TSS_S37Opt() override;

    // Set by the analyzer (not owned).
    TFindDynamic* Series = nullptr;
    TPlanetsLineList* TargetLines = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr; // "Add", "Clear"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtn2 = nullptr;       // "Optimize"
    QSpinBox* SpinEdit1 = nullptr;        // "Max Multiply"
    QDoubleSpinBox* NumInp1 = nullptr;    // "Error" %
    QSpinBox* SpinEdit2 = nullptr;        // "Min Touch"
    QCheckBox* CheckBox1 = nullptr;       // "Draw Only Active"
    QCheckBox* CheckBox3 = nullptr;       // "Draw Only Selected"
    QListWidget* CheckListBox1 = nullptr; // "Results"
    QPushButton* BitBtn4 = nullptr;       // "Add Checked"
    QLabel* Panel3 = nullptr;
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QTimer* Timer1 = nullptr;

    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Timer1Timer();
    void PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox2Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox2MouseMove(int X, int Y);

    std::vector<std::vector<double>> Waves; // over the price bars
    std::vector<std::unique_ptr<TPlanetsLine>> Results;
    std::vector<double> BarTimes;
    double CloseLow = 0, CloseHigh = 0;
    bool Busy() const { return busy_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool busy_ = false;
};

} // namespace qv
