#pragma once
// "Planetary Lines Analyzer" (TSS_S37_Tit): one planetary line defined by hand (bodies, charts,
// coordinate, harmonic and its mode, sign, scale, density, starting point), previewed with its mirror
// line over the price chart of a zoomable view, and a list of lines the user adds, recolours, hides,
// deletes, edits in "Edit Planetary Lines", hands to the trader's strategy as "Planets Lines", and the
// current line's values saved as a time series. The window searches nothing and draws nothing on the
// main chart.
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/ephemeris/lines/line_list.hpp"
#include "models/ephemeris/lines/line_view.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;

inline constexpr const char* LinesAnalyzerClass = "TSS_S37_Tit";
inline constexpr const char* LinesAnalyzerCaption = "Planetary Lines Analyzer";

// The colours of added lines, by (count - 1) mod 4: red, blue, purple, black.
platform::TColor AddedLineColour(int Count);

class TSS_S37_Tit : public TAjustXYForm
{
public:
    explicit TSS_S37_Tit(platform::Form* owner = nullptr);
    ~TSS_S37_Tit() override;

    TFindDynamic* Series = nullptr; // set by the opener before the window is shown

    // --- the line definition ---
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr; // body 1 and body 2 (glyphs)
    QComboBox *ComboBox7 = nullptr, *ComboBox8 = nullptr; // "Nat", "Trans"
    QComboBox* ComboBox3 = nullptr;                       // coordinate
    QSpinBox* SpinEdit1 = nullptr;                        // H, 1..300
    QToolButton* SpeedButton3 = nullptr;                  // down "Multiply", up "Divide"
    QToolButton* SpeedButton4 = nullptr;                  // down "+", up "-"
    QComboBox* ComboBox4 = nullptr;                       // scale
    QLabel* Label5 = nullptr;                             // "Density"
    QComboBox* ComboBox5 = nullptr;                       // density
    QComboBox* ComboBox6 = nullptr;                       // derivative, never shown
    QListWidget* ListBox1 = nullptr;                      // "Starting Point"
    QComboBox* ComboBox10 = nullptr;                      // its price field
    // --- display ---
    QCheckBox* CheckBox2 = nullptr; // "Preview"
    QCheckBox* CheckBox3 = nullptr; // "Preview Mirror Line"
    QLabel* Panel8 = nullptr;       // the line's text
    QLabel* Panel10 = nullptr;      // its status
    QLabel* Panel6 = nullptr;       // the mouse read-out
    // --- buttons and lists ---
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn8 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn4 = nullptr;
    QListWidget* CheckListBox1 = nullptr; // the lines
    QLabel* Label9 = nullptr;             // "Numeral System"
    QComboBox* ComboBox9 = nullptr;
    // --- the chart and its tool bar ---
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr; // the position bar
    QToolButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton12 = nullptr, *SpeedButton13 = nullptr,
                *SpeedButton14 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- handlers ---
    void FormShow();
    void ComboBox1Click();
    void CheckBox1Click();
    void SpeedButton4Click();
    void ComboBox9Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click(); // "Optimization"
    void BitBtn8Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void CheckListBox1ClickCheck();
    void CheckListBox1Click();
    void FlickerFreePaintBox1Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1MouseUp(int X, int Y);
    void SpeedButton8Click();
    void StepView(LineViewStep Step);
    void Timer1Timer();

    // --- helpers ---
    double ScaleOfIndex(int K) const;
    void UpdateStartPoint();
    void FillLineList();
    void UpdateScaleCaptions();
    // The price window of the lines: the whole history's Close range widened (algorithm 1.3).
    void PriceWindow(double& Low, double& High) const;
    // Why Line has no value to save (no history, no planetary positions yet, no position of the
    // bodies in the coordinate), and why it gives no line to see or add (those, or no copy inside the
    // prices); empty when it has values, or lines.
    std::string NoValuesReason(const TPlanetsLine& Line) const;
    std::string NoLinesReason(const TPlanetsLine& Line) const;

    // --- state ---
    TPlanetsLine* CurrentLine() const { return currentLine_.get(); }
    TPlanetsLine* MirrorLine() const { return mirrorLine_.get(); }
    TPlanetsLineList& LineList() { return lines_; }
    TStartPoint StartPoint;
    std::vector<int> BodyItems1, BodyItems2; // list item -> body slot
    int FirstBar = 1, LastBar = 1;
    double FirstT = 0, LastT = 0;
    TRect PlotRect{0, 0, 0, 0};
    int DragStartX = -10000, DragStartY = 0, DragEndX = 0, DragEndY = 0;
    std::vector<std::string> ScaleTemplates;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Algorithm 1.2 and 1.3 read from the controls (the Moon with a heliocentric coordinate moved).
    TPlanetsLineDefinition ReadDefinition();
    void Repaint();
    double MomentAtX(int X) const;
    int BarAtX(int X) const;
    bool shown_ = false;
    bool updating_ = false;
    // The current line was computed before the planetary positions were: the timer computes it
    // again once they are.
    bool waitingForPositions_ = false;
    std::unique_ptr<TPlanetsLine> currentLine_, mirrorLine_;
    TPlanetsLineList lines_;
    double viewLow_ = 0, viewHigh_ = 1; // the widened Close range of the last paint
};

} // namespace qv
