#pragma once
// "NonLinear Spectrum" (TWWQV_NN_NonLinSpectr): kept on top, not modal, freed on close. The RMS
// response by period as a red curve over its own range, the period scale below it, "Smooth Factor"
// passes of three-point means, a drag that zooms to the dragged periods and the fit button that
// shows all the points again.
#include "core/geometry/rect.hpp"
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TFlickerFreePaintBox;

inline constexpr const char* NonLinearSpectrumCaption = "NonLinear Spectrum";

class TWWQV_NN_NonLinSpectr : public platform::Form
{
public:
    explicit TWWQV_NN_NonLinSpectr(platform::Form* owner = nullptr);

    TNonLinSpectrum Spectrum;
    TOrvuDoubleAndDoubleList Points;
    double ViewMinPeriod = 1e16, ViewMaxPeriod = -1e16, ViewMinRMS = 1e16, ViewMaxRMS = -1e16;
    static constexpr int NoDrag = -10000;
    int DragX = NoDrag, DragToX = NoDrag;

    // The spectrum taken, its bounds as the view, the points computed.
    void SetSpectrum(TNonLinSpectrum Data);
    // The points from the infos with SpinEdit1's passes; repaints.
    void RecalcPoints();
    void Paint(platform::Canvas& Canvas, const TRect& R) const;
    // The period at x of the plot (over the current period range).
    double PeriodAtX(int X) const;
    void PlotMouseDown(int X);
    void PlotMouseMove(int X);
    void PlotMouseUp(int X);
    void BitBtn1Click(); // fit: the points' bounds

    QSpinBox* SpinEdit1 = nullptr;  // "Smooth Factor" 0..100
    QPushButton* BitBtn1 = nullptr; // fit
    QLabel* Panel1 = nullptr;       // the period under the mouse
    TFlickerFreePaintBox* PaintBox1 = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The window for Net's wavelet inputs, filled and shown (on top, not modal); closing frees it.
TWWQV_NN_NonLinSpectr* ShowNonLinearSpectrum(const TEvList& Inputs, TNeuroNet& Net);

} // namespace qv
