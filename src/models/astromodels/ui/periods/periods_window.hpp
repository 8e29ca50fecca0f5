#pragma once
// "Periods" (TWW_Periods): the synodic period of every pair of the bodies in use in the chosen
// coordinate, and how many such periods fit between the time limit of the predictor profile and the
// LBC. Counts inside the selected range (both ends included) are written in red, the others in grey.
#include "core/geometry/rect.hpp"
#include "core/lists/byte_set.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/astromodels/periods/synodic_periods.hpp"

class QComboBox;
class QFont;
class QPushButton;
class QTableWidget;

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TNumInp;

inline constexpr const char* PeriodsClass = "TWW_Periods";
inline constexpr const char* PeriodsCaption = "Periods";
inline constexpr const char* PeriodsCommand = "AstroCyclePeriods1Click";

// The colours of the table's body cells.
inline constexpr platform::TColor PeriodsDiagonalColor = 0x00BCD2CF;
inline constexpr platform::TColor PeriodsSelectedColor = 0x000000FF;
inline constexpr platform::TColor PeriodsOtherColor = 0x00808080;

class TWW_Periods : public TOrvuFontForm
{
public:
    explicit TWW_Periods(platform::Form* owner = nullptr);

    // Given at opening, not owned.
    TFindDynamic* Series = nullptr;
    TPredictorProfile* Profile = nullptr;

    // The bodies of the set, slots 0..39 in increasing order.
    void SetBodies(const TByteSet& Set);
    // Fills both arrays for the chosen coordinate and sizes the grid (n + 1 rows and columns).
    void Compute();
    const SynodicPeriodTable& Table() const { return table_; }

    // Paints cell (Col, Row) of the grid into Rect.
    void DrawGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect);
    void ComboBox1Click();
    void BitBtn1Click();

    QTableWidget* DrawGrid1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TNumInp* NumInp1 = nullptr;
    TNumInp* NumInp2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    SynodicPeriodTable table_;
};

// A new table (not kept anywhere: it frees itself when closed) with the main window's font over the
// astro series object, the predictor profile and the bodies of Set, shown.
TWW_Periods* ShowPeriodsTable(TFindDynamic* Series, TPredictorProfile* Profile, const TByteSet& Set,
                              const QFont* Font);

} // namespace qv
