#pragma once
// "Information" (TSS_S18): the date and time under the main chart's cursor, the values of the bar
// there and a small chart of W bars either side with a cross-hair. Made by its button each time,
// it frees itself when closed.
#include "core/ui/forms/orvu_font_form.hpp"

class QLabel;
class QSpinBox;
class QTableWidget;

namespace qv {

class TFindDynamic;

class TSS_S18 : public TOrvuFontForm
{
public:
    TSS_S18();
    TFindDynamic* FindDynamic = nullptr; // the astro series object (not owned)
    QWidget* ChartBox = nullptr;
    QTableWidget* Grid = nullptr; // 2 columns, 7 rows
    QSpinBox* SpinW = nullptr;    // "W" 2..1500, 7
    QLabel* PanelMoment = nullptr;
    // The moment's text, the bar's values and a repaint of the chart.
    void Refresh();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void OnMessage(int Message, platform::WParam WParam, platform::LParam LParam) override;

private:
    void PaintChart();
};

} // namespace qv
