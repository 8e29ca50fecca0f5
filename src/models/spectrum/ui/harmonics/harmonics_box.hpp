#pragma once
// "Harmonics Box" (TSS_S29NN_Gr): the spectrum analyzer's extracted cycles as separate sine curves
// over the bars, each weighted by its share of the summed amplitudes, with their sum, the target and
// optionally the price bars. Cycles are switched on and off in the list; a drag of more than 10 bars
// zooms, the tool bar zooms and shifts as the analyzer's diagram does, and the sum can be saved as a
// time series. The analyzer creates and fills the window; it frees itself when closed and closes
// when a new price history is loaded.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TDD_SaveTimeSeries;

class TSS_S29NN_Gr : public platform::Form
{
public:
    explicit TSS_S29NN_Gr(platform::Form* owner = nullptr);

    // --- filled by the analyzer ---
    TFindDynamic* AstroSeries = nullptr;  // not owned
    TPredictorProfile* Profile = nullptr; // not owned
    std::vector<TOrvuDoubleList> Curves;  // one value per bar
    std::vector<platform::TColor> CurveColours;
    TOrvuDoubleList Target, Sum;
    // Adds a cycle's curve with its list line (ticked), coloured by its index modulo 5.
    void AddCurve(const TOrvuDoubleList& Curve, const std::string& Line);
    // The colour of cycle i: red, blue, black, lime, fuchsia by i mod 5.
    static platform::TColor CurveColour(int i);

    // --- the view ---
    int First = 0, Last = 0;
    int PressX = -10000, PressY = 0, CurrentX = 0, CurrentY = 0;

    void FormShow();
    void SpeedButton8Click();
    void Step(int Button); // 7 zoom out, 9 zoom in, 10 right, 11 left
    // The sum over the ticked cycles.
    void RebuildSum();
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);
    // The (time, sum) pairs of the save, into the save window's points.
    void FillSavePoints(TDD_SaveTimeSeries& Form) const;
    void BitBtn1Click();
    // The plot rectangle and its two areas of the last painting.
    TRect PlotRect() const;
    TRect UpperRect() const;
    TRect HarmonicsRect() const;
    void PaintBox1Paint(platform::Canvas& Canvas);
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

    QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QListWidget* CheckListBox1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int BarCount() const;
    // The moment of bar index i: linear from the astro series' first to its last time.
    double TimeOfIndex(double i) const;
};

} // namespace qv
