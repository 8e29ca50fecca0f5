#pragma once
// "View": the bars of a price series in a grid whose value cells are edited in place. A heading row
// ("Date" and the six slot names) and a column of the bars' moments stay fixed; at most 35,000 bars
// are shown. A typed text that is a number ("." or "," as the decimal separator) goes into the bar at
// once; any other text stays in its cell until the window closes and leaves the bar as it was.
//
// The opener makes the window, sets Series, gives it its font and shows it modally
// (platform::RunModal), then frees it and recomputes the series' ranges (TTime_Set::CalcRanges).
#include "core/ui/forms/orvu_font_form.hpp"

class QTableView;

namespace qv {

class TTime_Set;
class TBarGridModel;

class TFF_Vew : public TOrvuFontForm
{
public:
    explicit TFF_Vew(platform::Form* owner = nullptr);
    ~TFF_Vew() override;

    TTime_Set* Series = nullptr; // not owned; set before showing

    QTableView* StringGrid1 = nullptr;

    // Fills the grid from Series (run when the window is shown).
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TBarGridModel* model_ = nullptr;
};

} // namespace qv
