#pragma once
// "Wavelet Diagram" (TSS_S29N_Wavelet): the Morlet wavelet picture of the spectrum analyzer's target,
// periods upward on a logarithmic axis and time to the right, with the analyzer's extracted cycles,
// the ridges ("Maxima Skeleton") and the analyzer's spectrum beside it. A click hands the period under
// the mouse back to the analyzer, a drag zooms. The analyzer creates the window once, fills it at
// its "Wavelet" hand-over and receives its commands as message 1436 (wParam the command 0 .. 5).
// The numbers are TWaveletGrid's (models/spectrum/wavelet). A tool window of the analyzer, not a model
// window: closing it hides it, and the analyzer frees it.
#include "core/geometry/rect.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/spectrum/wavelet/wavelet_grid.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QWidget;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;

// The command message the diagram sends its owner.
inline constexpr int WM_WAVELET_TO_OWNER = 1436;

class TSS_S29N_Wavelet : public platform::Form
{
public:
    explicit TSS_S29N_Wavelet(platform::Form* owner = nullptr);
    ~TSS_S29N_Wavelet() override;

    // --- set by the analyzer's hand-over ---
    platform::Form* OwnerWindow = nullptr;
    const std::vector<std::string>* CycleTexts = nullptr; // not owned
    TOrvuDoubleAndDoubleList SpectrumPairs;
    TFindDynamic* AstroSeries = nullptr;
    TWaveletGrid Grid;

    // The drag of the cycle list: its format and the number it carries (the analyzer's window
    // handle), so that a drop on the main chart builds the analyzer's cycles wave; none while empty.
    std::string ListDragFormat;
    std::int32_t ListDragHandle = 0;

    // --- state ---
    double ChosenPeriod = EmptyValue;
    int TrackX = -10000, TrackY = -10000;
    int DragStartX = -10000, DragStartY = 0, DragEndX = -10000, DragEndY = 0;
    bool Dragging = false;

    // The analyzer's hand-over clears the picture; the grid's inputs are then set.
    void HandOver();
    // FormShow: the full view, no period chosen, no drag.
    void FormShow();
    void CalcPeriodRange();
    void BitBtn1Click(); // "Calculate"
    void Timer1Timer();
    // "Calculate" is enabled exactly when the period range is not empty; when it is not, its hint and
    // the read-out say why.
    void ShowRangeState();
    // "Phase Maxima": the phase maxima per column into a text file; the file written, or empty.
    std::string SavePhaseMaxima();
    void SpeedButton2Click();
    void Step(WaveletStep Button);
    void MouseMove(int X, int Y, bool Held);
    void MouseDown(int X, int Y);
    void MouseUp(int X, int Y);
    // The read-out of the status bar and the ruler's texts.
    std::string StatusText() const { return status_; }
    void RepaintDiagram();
    // The plot rectangle of the last paint (in PaintBox1).
    TRect PlotRect() const;
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox2Paint(platform::Canvas& Canvas);
    // Sends command Command with Argument to the owner.
    void SendToOwner(int Command, long long Argument);

    // --- the controls ---
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtnDel = nullptr,
                *BitBtn5 = nullptr, *BitBtnWave = nullptr, *BitBtnPhaseMaxima = nullptr;
    QSpinBox *SpinEdit6 = nullptr, *SpinEdit2 = nullptr, *SpinEdit1 = nullptr, *SpinEdit3 = nullptr;
    QComboBox *ComboBox6 = nullptr, *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton10 = nullptr,
                *SpeedButton11 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr;
    QWidget* Panel5 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* StatusBar1 = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool breakRequested_ = false;
    bool calculating_ = false;
    bool rangeRefused_ = false;
    std::string status_;
    TRect plot_{};
};

} // namespace qv
