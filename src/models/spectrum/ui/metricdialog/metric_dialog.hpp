#pragma once
// "Time Metrics" (TDD_Metric): chooses the time metric of a metric description, a planetary time
// (the angle of a body pair as a clock) or a price-based time. While a pair is chosen it previews the
// pair's planetary-time curve over four synodic periods from 1950 and shows the statistics of the
// planetary time against universal time from the program's planetary-time object.
#include "app/metric/metric.hpp"
#include "core/lists/double_list.hpp"
#include "platform/ui/form.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace platform {
class Canvas;
}

namespace qv {

class TFlickerFreePaintBox;
class TPlanetary_T;
class TTime_Set;

inline constexpr const char* TimeMetricsCaption = "Time Metrics";

// The body slot of an item of the dialog's body lists: 0..9, then Asc (18) and MC (27).
int MetricBodySlot(int Item);

class TDD_Metric : public platform::Form
{
public:
    // Planetary: the program's object when its records are loaded, else none (not owned).
    explicit TDD_Metric(TPlanetary_T* Planetary, const TTime_Set* PriceSeries);
    ~TDD_Metric() override;

    void FormShow();
    // The preview of the chosen pair and the statistics panel.
    void RefreshPreview();
    void PaintBox1Paint(platform::Canvas& Canvas);

    TOrvuDoubleList CurveValues;
    double CurveFrom = 0, CurveTo = 0;
    const TTime_Set* PriceSeries = nullptr;
    TPlanetary_T* Planetary = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
    QLabel* Panel1 = nullptr; // the statistics
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Press this button before using planetary metrics"
    QLabel* Panel2 = nullptr;
    QWidget* Gauge1 = nullptr;
    QPushButton *OkButton = nullptr, *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The dialog at the mouse cursor on the metric; OK writes the page and the four items back (true),
// Cancel leaves the metric as it was (false).
bool ChooseTimeMetric(MetricRec& Metric, const TTime_Set* PriceSeries);

} // namespace qv
