/*
 * Turns a model's events into grid text: FillModelProfile walks the items in order, takes at most
 * one body pair from an event, and Put writes the cell. An event counts only if both its chart
 * bytes are 1, and of a body set only the lowest member is used, so {2, 5} with {7} marks the pair
 * 2 and 7 alone.
 */
#include "events/editor/model_profile.hpp"

#include "events/models/ev_list.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

int Lowest(const TByteSet& S)
{
    for (int m = 0; m < 256; ++m)
        if (S.test(static_cast<std::size_t>(m))) return m;
    return -1;
}

bool In(const TByteSet& Filter, int Body)
{
    return Body >= 0 && Body < 256 && Filter.test(static_cast<std::size_t>(Body));
}

void Put(TProfileGrid& Grid, int B1, int B2, std::string Text)
{
    // The larger body picks the column, so a pair lands in the same cell in either order: 7 and 2
    // give column 8, row 3.
    const int column = std::max(B1, B2) + 1, row = std::min(B1, B2) + 1;
    // A wider Filter can let through bodies above 9, which have no cell.
    if (column >= ProfileGridSize || row >= ProfileGridSize) return;
    Grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(Text);
}

std::string Rounded(double V)
{
    return std::to_string(static_cast<long long>(std::llround(V)));
}

} // namespace

TModelProfile FillModelProfile(const TEvList& Model, const TByteSet& Filter)
{
    TModelProfile profile;
    TEvListItem item;
    for (int i = 0; i < Model.Count(); ++i) {
        const TEventDef& d = Model.GetItem(i, item)->Event;
        if (d._T == 8 && d.Angle.AN1 == 1) {
            const auto& p = d.Angle;
            const int b1 = Lowest(p.AN2);
            if (!In(Filter, b1) || p.AN3 != 1) continue;
            const int b2 = Lowest(p.AN4);
            if (!In(Filter, b2)) continue;
            const int grid = p.AN7 == 0 ? 0 : p.AN7 == 2 ? 1 : p.AN7 == 7 ? 2 : -1;
            if (grid >= 0) Put(profile[static_cast<std::size_t>(grid)], b1, b2, Rounded(p.AN5));
        } else if (d._T == 2 && d.Aspect.A0 == 1) {
            const auto& p = d.Aspect;
            const int b1 = Lowest(p.A1);
            if (!In(Filter, b1) || p.A3 != 1) continue;
            const int b2 = Lowest(p.A4);
            if (In(Filter, b2)) Put(profile[3], b1, b2, Rounded(p.A6));
        } else if (d._T == 13 && d.TowardsFrom.CT1 == 1) {
            const auto& p = d.TowardsFrom;
            const int b1 = Lowest(p.CT2);
            if (!In(Filter, b1) || p.CT3 != 1) continue;
            // The single blank marks the pair without a number; an empty string would look like an
            // unused cell.
            if (In(Filter, p.CT4)) Put(profile[4], b1, p.CT4, " ");
        }
    }
    return profile;
}

} // namespace qv
