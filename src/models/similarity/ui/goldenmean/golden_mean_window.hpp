#pragma once
// "Ulvaric's Golden Mean Analyzer" (TSS_Ulvaric): the close line of the price history over a
// zoomable range; the user draws a swing A to B (or takes its ends from price points at New Moons,
// quarters or stations) and sees the ticked proportions as price and time lines, the mouse's price
// and time ratios, and the retracement prices of the calculator; the swing goes to the strategy as a
// golden-mean element. Stays on top; a new price history closes it (it reads the history's bars).
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/similarity/goldenmean/golden_mean.hpp"

#include <QImage>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace qv {

class TFindDynamic;
class TTime_Set;

inline constexpr const char* UlvaricClass = "TSS_Ulvaric";
inline constexpr const char* UlvaricCaption = "Ulvaric's Golden Mean Analyzer";
inline constexpr const char* UlvaricStrategyName = "Ulvaric Gold Mean";

// "Retracement proportion": a name and a ratio.
class TSS_S35Add : public platform::Form
{
public:
    explicit TSS_S35Add(platform::Form* owner = nullptr);
    QLineEdit* Edit1 = nullptr;        // "Name"
    QDoubleSpinBox* NumInp1 = nullptr; // "Ratio", -100..100, 6 decimals
    QPushButton *OK = nullptr, *Cancel = nullptr;
};

class TSS_Ulvaric : public TOrvuFontForm
{
public:
    explicit TSS_Ulvaric(platform::Form* owner = nullptr);

    // Set by the opener.
    TFindDynamic* AstroSeries = nullptr;
    const TTime_Set* History() const;

    // The view and the chart.
    TBarView View;
    TChartMapping Mapping; // the chart area with the visible moments and closes
    TRect PriceStrip, TimeStrip;
    QImage Bitmap;
    int BuiltWidth = -1, BuiltHeight = -1;
    // The swing: pixels (A.x() = -10000 when A is not set), moments and prices.
    QPoint A{-10000, 0}, B{-10000, 0};
    double TimeA = 1e10, TimeB = 1e10, PriceA = 0, PriceB = 0;
    bool Dragging = false, Moving = false;
    QPoint PressPoint, AAtPress, BAtPress;
    int MouseX = -1;
    bool Banding = false;
    std::vector<TPricePoint> Points;

    QTabWidget* PageControl1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr, *BitBtn4 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QLabel *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr;
    QDoubleSpinBox *NumInp3 = nullptr, *NumInp1 = nullptr, *NumInp2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QPushButton *BitBtn9 = nullptr, *BitBtn8 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton9 = nullptr, *SpeedButton11 = nullptr,
                *SpeedButton10 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Opens the retracement proportion dialog and adds its proportion.
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void SetSwingEnd(bool IsA);
    void BitBtn8Click();
    void Timer1Timer();
    void Navigate(TViewStep Step);
    void FillRetracementList();
    std::array<bool, RetracementSlotCount> Ticked() const;
    bool HasSwing() const { return A.x() != -10000 && TimeA != 1e10; }

    // The chart: layout, scales, close line and strategy elements into the bitmap.
    void BuildChart();
    // The bitmap with the overlay and the point marker, as the paint box shows it.
    QImage RenderPicture();
    void MousePress(Qt::MouseButton Button, int X, int Y);
    void MouseMove(Qt::MouseButtons Buttons, int X, int Y);
    void MouseRelease(Qt::MouseButton Button, int X, int Y);

    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void updateSwingValues();
    void placeSwing();
    void applyViewMoments();
    void refillPointLists();
    QRect band_;
};

// Opens a new analyzer over the astro series.
TSS_Ulvaric* OpenGoldenMeanAnalyzer(platform::Form& Main, TFindDynamic* Series);

} // namespace qv
