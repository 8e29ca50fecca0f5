#pragma once
// "Statistics" (TWWQV_Stat): the distribution of one value kind of the price history over an interval
// dragged on a time strip: the moments and shape in two panels, the histogram with its fuzzy-grade
// bands and the bell curve, the values bar by bar, and a correlation matrix of chosen kinds. Modal;
// the main window's "StatisticInformation1Click" opens it over its astro series and price events.
#include "core/geometry/rect.hpp"
#include "models/marketstat/statistics/value_statistics.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QPoint>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_TTime_Set;

inline constexpr const char* StatisticsClass = "TWWQV_Stat";
inline constexpr const char* StatisticsCommand = "StatisticInformation1Click";

class TWWQV_Stat : public platform::Form
{
public:
    explicit TWWQV_Stat(platform::Form* owner = nullptr);

    TFindDynamic* AstroSeries = nullptr;        // not owned; its TimeSet is the history
    TPrice_Ev_TTime_Set* PriceEvents = nullptr; // not owned; one distribution per value kind
    double IntervalFrom = 0, IntervalTo = 0;
    StatisticsResult Result;
    QPoint DragAnchor{-10000, 0}, DragCurrent{-10000, 0};

    QTabWidget* PageControl1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;  // "Covers"
    QSpinBox* SpinEdit2 = nullptr;  // "Bins amount"
    QSpinBox* SpinEdit1 = nullptr;  // "Max Fuzzy Grade"
    QCheckBox* CheckBox1 = nullptr; // "N"
    QTabWidget* PageControl2 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;    // "Calculate"
    QDoubleSpinBox* NumInp1 = nullptr; // "Critical r="
    QTableWidget* StringGrid1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QListWidget* ListBox2 = nullptr;
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "All"
    QLabel* Panel6 = nullptr;

    void FormShow();
    void Calculate();
    void PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox2Paint(platform::Canvas& Canvas, const TRect& Client);
    void PaintBox2MouseDown(int X, int Y);
    void PaintBox2MouseMove(int X, int Y, bool ButtonHeld);
    void PaintBox2MouseUp(int X, int Y);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double FirstMoment() const;
    double LastMoment() const;
    double MomentAtX(int X) const;
    bool shown_ = false;
};

// The window over the program's session, shown modally.
void OpenStatisticsWindow();
// Registers "StatisticInformation1Click".
void InstallStatisticsWindow();

} // namespace qv
