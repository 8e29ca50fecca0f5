// Placing a figure with the mouse and editing it: the click protocol, the tracking of the next
// point, the hint, picking by distance, grabbing an anchor point, dragging and catching highs and
// lows. Every operation that takes a time unit does nothing when it differs from the figure's.
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/primitive.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>

namespace qv {

namespace {

// The mouse tools' key bits of Shift and Alt.
constexpr int ShiftKey = 1, AltKey = 2;

} // namespace

// Returns the point numbers the figure uses, in click order, worked out from the group and, where
// it matters, the sub-kind field. The numbers feed PointPrice and PointTime, so they must stay
// within 1 to 5, and their count should match the ClickCount set at construction.
std::vector<int> TPrimitive::GroupPoints() const
{
    switch (KindInfo().Group) {
    case TAnchorGroup::Pair:
    case TAnchorGroup::Level:
        return {1, 2};
    case TAnchorGroup::Fibonacci:
        return FibKind == 2 ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2};
    case TAnchorGroup::Three:
        return {1, 2, 3};
    case TAnchorGroup::Geometric:
        // Must name the same sub-kinds as ConstructGeometric; a mismatch would ask for a click
        // that has no point to store, or leave a point without its click.
        return Figure_Kind == 2 || Figure_Kind == 3 || Figure_Kind == 4 || Figure_Kind == 7
                   ? std::vector<int>{1, 2, 3}
                   : std::vector<int>{1, 2};
    case TAnchorGroup::Wave:
        switch (Cycle_Kind) {
        case 0:
        case 1:
        case 4:
        case 7:
            return {1, 2};
        case 2:
            return {1, 2, 3};
        case 3:
            return {1, 2, 3, 4, 5};
        default:
            // Wave sub-kinds without points, such as 5 and 6, return an empty list, which
            // HitDistance reports as no hit.
            return {};
        }
    case TAnchorGroup::Four:
        return {1, 2, 3, 4};
    case TAnchorGroup::None:
        return {};
    }
    return {};
}

// Maps a point number to the member that holds its price, so callers can read or write points in a
// loop. Despite the member names, points are stored in click order and not sorted: price_min may
// be above price_max. The pointer refers into this figure and is valid only as long as it lives.
double* TPrimitive::PointPrice(int N)
{
    switch (N) {
    case 1:
        return &price_min;
    case 2:
        return &price_max;
    case 3:
        return &price_grid;
    case 4:
        return &price_grid1;
    case 5:
        return &price_grid2;
    default:
        return nullptr;
    }
}

// The time counterpart of PointPrice; both must map the same number to the same point, since
// callers use them as a pair.
double* TPrimitive::PointTime(int N)
{
    switch (N) {
    case 1:
        return &t_min;
    case 2:
        return &t_max;
    case 3:
        return &t_grid;
    case 4:
        return &t_grid1;
    case 5:
        return &t_grid2;
    default:
        return nullptr;
    }
}

double TPrimitive::PointPriceValue(int N) const
{
    // The const_cast lets a const method reuse the mapping; the pointer is only read here. A
    // number without a point gives EmptyValue instead of a null dereference.
    return const_cast<TPrimitive*>(this)->PointPrice(N) ? *const_cast<TPrimitive*>(this)->PointPrice(N)
                                                        : EmptyValue;
}

double TPrimitive::PointTimeValue(int N) const
{
    return const_cast<TPrimitive*>(this)->PointTime(N) ? *const_cast<TPrimitive*>(this)->PointTime(N)
                                                       : EmptyValue;
}

bool TPrimitive::FirstPoint(double& Time, double& Price) const
{
    // Before the first click, or with an empty price, the result is false and both outputs keep
    // the caller's values.
    if (ClickProceessed < 1 || IsEmptyValue(price_min)) return false;
    Time = t_min;
    Price = price_min;
    return true;
}

bool TPrimitive::UsesClicks() const
{
    // A figure of more than two points takes a release for each; one of two is drawn by a drag.
    return GroupPoints().size() > 2;
}

// Stores the next point of an unfinished figure. A figure of more than two points counts only
// calls with Flag 1, while a two-point figure counts every call, so the start and end of one drag
// supply its two points.
void TPrimitive::ProcessClick(int TimeUnit, int Flag, double Price, double Time)
{
    if (TimeUnit != TimeBar) return;
    // Price and Time are by-value parameters, so catching a bar's high or low changes the point
    // stored below but not the caller's values.
    if (HighLowAutoCatching) CatchHighLow(Price, Time);
    if (IsComplete()) return;
    if (UsesClicks() && Flag != 1) return;
    // The incremented counter is also the number of the point being set, so it has to rise before
    // the point is looked up.
    const int c = ++ClickProceessed;
    const std::vector<int> group = GroupPoints();
    // Guards the writes below: past the end of the group PointPrice could return null.
    const bool hasPoint = c <= static_cast<int>(group.size());
    if (hasPoint) {
        *PointPrice(c) = Price;
        *PointTime(c) = Time;
        bool clear = false;
        const int last = static_cast<int>(group.size());
        // Decides at which clicks the tracking text disappears. A pitchfork clears it at click 3,
        // a four-wing wave at clicks 3, 4 and 5, and a two-point figure at click 2.
        switch (KindInfo().Group) {
        case TAnchorGroup::Fibonacci:
            clear = c == 2 || c == 3;
            break;
        case TAnchorGroup::Three:
            clear = c == 3;
            break;
        case TAnchorGroup::Geometric:
            clear = c == last;
            break;
        case TAnchorGroup::Wave:
            clear = c == last || (Cycle_Kind == 3 && (c == 3 || c == 4));
            break;
        case TAnchorGroup::Four:
            clear = c == 3 || c == 4;
            break;
        default:
            clear = c == 2;
            break;
        }
        if (clear) Track_Text.clear();
    }
    // Both points of a percentage figure share the time of the second click.
    if (Kind == TFigureKind::Percentage && c == 2) t_min = t_max;
}

// Puts the point after the last click under the cursor, as a preview, and refreshes the tracking
// text. ClickProceessed does not change, so the next click overwrites the preview. With one of
// three points set, point 2 follows the mouse; before the first click only the text changes.
void TPrimitive::TrackMouse(int TimeUnit, double Price, double Time)
{
    if (TimeUnit != TimeBar) return;
    if (HighLowAutoCatching) CatchHighLow(Price, Time);
    const int c = ClickProceessed;
    const std::vector<int> group = GroupPoints();
    // The spiral's points appear only when clicked.
    if (Kind != TFigureKind::Spiral && c >= 1 && c + 1 <= static_cast<int>(group.size())) {
        *PointPrice(c + 1) = Price;
        *PointTime(c + 1) = Time;
    }
    std::string text;
    if (Series) {
        // A failure to format the date is swallowed on purpose: the text then shows the price
        // alone and tracking goes on.
        try {
            text = Series->DateTimeText(1, false, TimeToDate(Time), true, false, 0);
        } catch (const std::exception&) {
        }
    }
    text += "  " + FloatToShortText(Price);
    if (text.size() > 100) text.resize(100);
    Track_Text = text;
}

std::string TPrimitive::PlacementHint() const
{
    const std::string name = "\"" + GetKindName() + "\"";
    // Uses the same test as ProcessClick, so the hint describes the gesture that will be accepted:
    // a drag for up to two points, otherwise the number of clicks.
    if (!UsesClicks()) return " Drag mouse to draw the " + name + " element";
    return " Make " + std::to_string(ClickCount) + " mouse clicks to draw the " + name + " element";
}

// Returns the distance in pixels from the cursor to the nearest anchor point, or EmptyValue when
// the figure cannot be picked. Only anchors count, not the lines drawn between them, except for a
// level.
double TPrimitive::HitDistance(const TRect& Rect, int X, int Y, int TimeUnit, double T1, double T2, double P1,
                               double P2)
{
    if (TimeUnit != TimeBar || ClickCount == 0 || !IsComplete()) return EmptyValue;
    const std::vector<int> group = GroupPoints();
    if (group.empty()) return EmptyValue;
    const auto px = [&](double t) { return ValueToPixel(Rect.Left, Rect.Right, T1, T2, t); };
    // Bottom comes before Top because pixel rows grow downwards while prices grow upwards.
    const auto py = [&](double p) { return ValueToPixel(Rect.Bottom, Rect.Top, P1, P2, p); };
    const bool level = KindInfo().Group == TAnchorGroup::Level;
    if (level) {
        if (IsEmptyValue(price_min) || IsEmptyValue(price_max)) return EmptyValue;
        // A level is hit anywhere along its width, so only the vertical distance to the price of
        // point 2 counts.
        return std::fabs(static_cast<double>(py(price_max) - Y));
    }
    double best = EmptyValue;
    for (const int n : group) {
        const double t = PointTimeValue(n), p = PointPriceValue(n);
        if (IsEmptyValue(t)) continue;
        double d;
        // Time-only figures ignore the price, which may be empty. For the others both coordinates
        // are needed: a cursor 3 pixels to the side and 4 below a point is 5 away.
        if (IsTimeOnly()) {
            d = std::fabs(static_cast<double>(px(t) - X));
        } else {
            if (IsEmptyValue(p)) continue;
            d = std::hypot(static_cast<double>(px(t) - X), static_cast<double>(py(p) - Y));
        }
        if (d < best) best = d;
    }
    return best;
}

void TPrimitive::GrabPoint(const TRect& Rect, int TimeUnit, double Time, double Price, double T1, double T2,
                           double P1, double P2)
{
    // Cleared before any early return, so a failed grab cannot leave DragTo moving the point of an
    // earlier one.
    Drag_Price = nullptr;
    Drag_Time = nullptr;
    if (TimeUnit != TimeBar || !IsComplete() || ClickCount == 0) return;
    const auto px = [&](double t) { return ValueToPixel(Rect.Left, Rect.Right, T1, T2, t); };
    const auto py = [&](double p) { return ValueToPixel(Rect.Bottom, Rect.Top, P1, P2, p); };
    // The cursor arrives as time and price and is converted with the same mapping as the points,
    // so the comparison is made in pixels at the current zoom.
    const int mx = px(Time), my = py(Price);
    int candidate = 0;
    double best = 0;
    const bool level = KindInfo().Group == TAnchorGroup::Level;
    for (const int n : GroupPoints()) {
        if (level && n != 2) continue;
        const double t = PointTimeValue(n), p = PointPriceValue(n);
        double d;
        if (level) {
            if (IsEmptyValue(p)) continue;
            d = std::fabs(static_cast<double>(py(p) - my));
        } else if (IsTimeOnly()) {
            if (IsEmptyValue(t)) continue;
            d = std::fabs(static_cast<double>(px(t) - mx));
        } else {
            if (IsEmptyValue(t) || IsEmptyValue(p)) continue;
            d = std::hypot(static_cast<double>(px(t) - mx), static_cast<double>(py(p) - my));
        }
        // A point exactly at the limit can still be grabbed, one beyond it cannot.
        if (d > Primitive_D_Selected) continue;
        // The first candidate is taken whatever its distance, since best starts at 0. Later ones
        // must be strictly nearer, so of two points at equal distance the lower number wins.
        if (candidate == 0 || d < best) {
            candidate = n;
            best = d;
        }
    }
    // The single-click equidistant cycles always move their point 2.
    if (Kind == TFigureKind::Measuring && (Counter_Kind == 21 || Counter_Kind == 22)) candidate = 2;
    if (candidate == 0) return;
    // Both pointers refer to members of this figure, so DragTo writes straight into the grabbed
    // point.
    Drag_Price = PointPrice(candidate);
    Drag_Time = PointTime(candidate);
}

// Moves the grabbed point alone, or the whole figure while Shift or Alt is held. Does nothing for
// a locked or incomplete figure or without a preceding successful GrabPoint.
void TPrimitive::DragTo(int Shift, double Price, double Time)
{
    if (Locked || !Drag_Price || !Drag_Time || !IsComplete() || ClickCount == 0) return;
    if (HighLowAutoCatching) CatchHighLow(Price, Time);
    if ((Shift & (ShiftKey | AltKey)) == 0) {
        *Drag_Price = Price;
        *Drag_Time = Time;
        return;
    }
    // Taken before anything moves, because Drag_Price and Drag_Time refer to one of the points
    // changed below. Dragging a point from 100 to 103 gives a shift of 3 for every price, which
    // also brings the grabbed point to the cursor.
    const double dP = Price - *Drag_Price, dT = Time - *Drag_Time;
    if (KindInfo().Group == TAnchorGroup::Level) {
        // A level is defined by the price of point 2, so only that moves; point 1 and the times
        // stay.
        price_max += dP;
        return;
    }
    if (Kind == TFigureKind::PlanetaryLines && Cycle_Kind == 0 && TimeBar == 0 && Series) {
        // Planetary equidistant lines keep their angular span: point 2 goes to where the pair's angle
        // stands as far from its angle at the moved point 1 as before.
        TPlanetary_T& planets = GlobalPlanetaryTime();
        const double lat = DmsToDecimal(Series->Latitude), lon = DmsToDecimal(Series->Longitude);
        const int b1 = Pl_Time_Lines_Obj1, b2 = Pl_Time_Lines_Obj2, zod = Pl_Time_Lines_Zod;
        // Both angles must be read before the times change, since their difference is the span to
        // keep.
        const double a1 = planets.PairAngle(b1, b2, lon, lat, t_min, zod);
        const double a2 = planets.PairAngle(b1, b2, lon, lat, t_max, zod);
        price_min += dP;
        price_max += dP;
        // Saved because t_max is shifted just below and the search needs the old time plus dT.
        const double oldMax = t_max;
        t_min += dT;
        t_max += dT;
        // The plain shift by dT is already done, so if an angle or the search fails, point 2
        // simply keeps its shifted time. Otherwise, with angles 10 and 40 before and 25 at the
        // moved point 1, the search looks for 40 - 10 + 25 = 55.
        if (!IsEmptyValue(a1) && !IsEmptyValue(a2)) {
            const double moved = planets.PairAngle(b1, b2, lon, lat, t_min, zod);
            const double t = IsEmptyValue(moved) ? EmptyValue
                                                 : planets.TimeOfPairAngle(b1, b2, lon, lat, oldMax + dT,
                                                                           a2 - a1 + moved, zod);
            if (!IsEmptyValue(t)) t_max = t;
        }
        return;
    }
    std::vector<int> points = GroupPoints();
    if (Kind == TFigureKind::Spiral) points = {1, 2, 3};
    for (const int n : points) {
        double* p = PointPrice(n);
        double* t = PointTime(n);
        // An empty coordinate stays empty; adding the shift would turn the marker into an ordinary
        // number.
        if (!IsEmptyValue(*p)) *p += dP;
        if (!IsEmptyValue(*t)) *t += dT;
    }
}

void TPrimitive::CatchHighLow(double& Price, double& Time) const
{
    // Without bars there is nothing to catch, and the caller's price and time stay as given, as on
    // the other early returns.
    if (!Series || Series->Count() < 1) return;
    const double T = TimeToDate(Time);
    if (IsEmptyValue(T)) return;
    double low = EmptyValue, lowT = EmptyValue, high = EmptyValue, highT = EmptyValue;
    // The first argument selects the extreme, 0 for the low and 1 for the high; both searches use
    // the same date and reach.
    Series->ExtremeBarNear(0, High_Low_LookUp_D, low, lowT, T);
    Series->ExtremeBarNear(1, High_Low_LookUp_D, high, highT, T);
    if (IsEmptyValue(lowT) || IsEmptyValue(highT)) return;
    // The nearer extreme wins, and a tie goes to the high: with low 10 and high 20, a price of 14
    // becomes 10 and 15 becomes 20.
    if (std::fabs(Price - low) < std::fabs(Price - high)) {
        Price = low;
        Time = lowT;
    } else {
        Price = high;
        Time = highT;
    }
    // The bar found is given by date, so a figure whose time unit is 1 needs it turned back into a
    // time index before it is stored.
    if (TimeBar == 1) Time = Series->NearestTimeIndex(0, Time);
}

} // namespace qv
