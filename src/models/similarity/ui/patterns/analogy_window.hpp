#pragma once
// "Price Patterns Finder" (TTQV_W_Analogy): the settings of the price pattern search, its run and
// back test, the list of key charts found, the latest chart with the chosen key charts laid over it,
// and the similarity of every candidate along time. One program-wide instance, on top of the other
// windows; a new price history closes it. The settings are not stored.
#include "core/lists/pair_lists.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/similarity/patterns/price_patterns.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
class TPredictorProfile;
class TTempArray;

inline constexpr const char* AnalogyClass = "TTQV_W_Analogy";
inline constexpr const char* AnalogyCaption = "Price Patterns Finder";

// A match's time lag in one unit for the whole list: days, rounded to whole days for a history of
// daily or coarser bars, else to two decimals.
std::string AnalogLagText(double Days, bool WholeDays);

class TTQV_W_Analogy : public TOrvuFontForm
{
public:
    explicit TTQV_W_Analogy(platform::Form* owner = nullptr);
    ~TTQV_W_Analogy() override;

    // Set by the opener: the astro series (its price history is the main one) and the LBC profile.
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;

    TOrvuDoubleAndStringList Matches;
    TOrvuDoubleAndDoubleList SimilarityCurve, SmoothedCurve;
    std::unique_ptr<TTempArray> Target;
    int AnchorBar = 0;
    bool BreakFlag = false;
    std::vector<std::unique_ptr<TOneBT>> BackTests;
    // The list the window shows: its own matches or a back-test step's (never taken over).
    const TOrvuDoubleAndStringList* Shown = &Matches;

    // Page "Similarity".
    QTabWidget* PageControl1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox1 = nullptr, *ComboBoxViewTime = nullptr;
    QSpinBox *SpinEditL = nullptr, *SpinEdit6 = nullptr, *SpinEditR = nullptr, *SpinEdit1 = nullptr;
    QLabel *Label2 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label1 = nullptr, *Label3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QWidget* Panel4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QTabWidget* PageCharts = nullptr;
    TFlickerFreePaintBox *FlickerFreePaintBox1 = nullptr, *PaintBox1 = nullptr;
    QLabel *Panel9 = nullptr, *Panel7 = nullptr, *Label9 = nullptr;
    QSpinBox* SpinEdit5 = nullptr; // "Smooth"
    // Page "Options".
    QSpinBox *SpinEdit3 = nullptr, *SpinEdit4 = nullptr, *SpinEdit2 = nullptr;
    QLabel* Label4 = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The search's inputs from the controls.
    TAnalogSettings SearchSettings() const;
    // The target series into Target, and the search's links.
    TAnalogSearch PrepareSearch();
    void BitBtn1Click(); // "Calculate"
    void BitBtn3Click(); // "BT"
    void ListBox2Click();
    void FillMatchList();
    std::string MatchLine(const TDoubleAndString& Match) const;
    void Timer1Timer();
    void ComboBox3Change();
    void PaintPriceChart(platform::Canvas& Canvas);
    void PaintSimilarityChart(platform::Canvas& Canvas);
    void PriceChartMouseMove(int X);
    void SimilarityChartMouseMove(int X);

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* Event) override;

private:
    // The geometry of the last paints, for the date read-outs.
    struct PriceGeometry
    {
        bool Drawn = false, ByTime = true;
        int Left = 0, Right = 0;
        double T1 = 0, T2 = 0; // view "Time": the latest chart's span
        int I1 = 0, I2 = 0;    // view "Bar": its bars
    } price_;
    struct CurveGeometry
    {
        bool Drawn = false;
        int Left = 0, Right = 0;
        double T1 = 0, T2 = 0;
    } curve_;
    int bars() const;
};

// The program-wide window, made on the first call: shown with the main window's font, series and
// profile.
TTQV_W_Analogy* OpenAnalogyFinder(platform::Form& Main, TFindDynamic* Series, TPredictorProfile* Profile);

} // namespace qv
