#include "eventcalc/kinds/astro_techniques.hpp"

#include "astro/aspects/aspect_tests.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/lists/byte_set.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr int LastAspectKind = 100;
constexpr std::uint16_t On = 1;

// The quantity kind (ChartValue, PositionsValue) of a coordinate 0..4; -1 for any other.
int QuantityOfCoordinate(std::uint8_t Coordinate)
{
    static constexpr std::array<int, 5> kinds = {0, 4, 1, 3, 10};
    return Coordinate < kinds.size() ? kinds[Coordinate] : -1;
}

// A side's values now and one step later: the natal chart's (standing) for chart kind 0, else the chart
// kind's positions and next positions. False for a chart kind the list does not hold.
bool SideValues(const TChartRecord& Natal, const TScanList& List, std::int32_t ChartKind, int Body,
                int Quantity, double& Now, double& Later)
{
    if (ChartKind == 0) {
        Now = Later = ChartValue(Natal, Quantity, Body);
        return true;
    }
    if (ChartKind < 0 || ChartKind > List.Count()) return false;
    const TScan& scan = List.GetItem(ChartKind - 1);
    Now = PositionsValue(scan.Positions, Quantity, Body);
    Later = PositionsValue(scan.NextPositions, Quantity, Body);
    return true;
}

// The chart kind's mask: flag 1 for the bodies and the Sun and Mercury to Pluto, 0 elsewhere.
void AddToMask(ChartFlagWords& Mask, const TByteSet& Bodies)
{
    Mask[SlotSun] = On;
    for (int s = SlotMercury; s <= SlotPluto; ++s)
        Mask[static_cast<std::size_t>(s)] = On;
    ForEachSetMember(Bodies, 0, ChartSlotCount - 1,
                     [&](int Body) { Mask[static_cast<std::size_t>(Body)] = On; });
}

bool IsListed(const TScanList& List, std::int32_t ChartKind)
{
    return ChartKind >= 1 && ChartKind <= List.Count();
}

} // namespace

bool EvaluateChartAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2)
{
    const TChartAspectItem& r = In.Request.ChartAspect;
    const TScanList* list = ProgramChartKinds();
    const int quantity = QuantityOfCoordinate(r.S_7);
    if (!list || quantity < 0) return false;
    double X, X1, Y, Y1;
    if (!SideValues(In.ChartCur, *list, r.S_1, r.S_2, quantity, X, X1) ||
        !SideValues(In.ChartCur, *list, r.S_3, r.S_4, quantity, Y, Y1))
        return false;
    // A body its chart could not compute forms no aspect.
    if (!IsUsableValue(X) || !IsUsableValue(Y)) return false;
    const int a = r.S_6;
    const double orb = r.S_5;

    if (In.Request.Mode == 0) {
        // The aspect within the orb now, weighed by how deep it lies.
        if (!AspectFoundWithin(a, orb, X, Y)) return false;
        const double d = AspectOrbSigned(a, X, Y);
        long double strength = 0;
        if (!OrbFigureStrength(SettingsOf(In), orb, d, strength)) return false;
        if (r.S_8 == 1 || r.S_8 == 2) {
            // An aspect whose next deviation is not known is neither applying nor separating.
            if (!IsUsableValue(X1) || !IsUsableValue(Y1)) return false;
            const double e = std::fabs(d), e1 = std::fabs(AspectOrbSigned(a, X1, Y1));
            if (r.S_8 == 1 ? !(e > e1) : !(e <= e1)) return false;
        }
        Aux1 = strength;
        Aux2 = d;
        return strength != 0 && !IsEmptyValue(static_cast<double>(strength));
    }
    if (In.Request.Mode != 1) return false;

    // Exact within the step.
    double d = 0, d1 = 0;
    if (!AspectCulminates(a, orb, X, Y, X1, Y1, d, d1)) return false;
    Aux1 = Aux2 = 1;
    if (In.RefineMoment)
        Output.Value =
            static_cast<double>(LinearInterp(In.BarT, In.BarT + In.BarStepDays * OneDayT, d, d1, 0));
    return true;
}

void ChartAspectRequests(DriverCall& Call)
{
    TScanList* list = ProgramChartKinds();
    if (!list) return;
    const TChartAspectParams& d = Call.Definition.ChartAspect;
    const EvaluationContext& c = Call.Context;

    // 2. Only the definition's chart kinds in use, with the bodies it reads.
    for (int k = 0; k < list->Count(); ++k)
        list->GetItem(k).Use = false;
    ChartFlagWords first{}, second{};
    if (IsListed(*list, d.S_1)) AddToMask(first, d.S_2);
    if (IsListed(*list, d.S_3)) AddToMask(second, d.S_4);
    if (IsListed(*list, d.S_1) && d.S_1 == d.S_3) {
        for (std::size_t s = 0; s < first.size(); ++s)
            first[s] = first[s] != 0 || second[s] != 0 ? On : 0;
        second = first;
    }
    for (const auto& [index, mask] : {std::pair{d.S_1, &first}, std::pair{d.S_3, &second}}) {
        if (!IsListed(*list, index)) continue;
        TScan& scan = list->GetItem(index - 1);
        scan.Use = true;
        scan.SetMask(*mask);
    }

    // 3. The kinds' positions at the bar, at the place of the price data.
    DateTimePlaceRecord place = ChartPlaceRecord(c.ChartCur);
    place.latitude = DecimalToDms(c.Latitude);
    place.longitude = DecimalToDms(c.Longitude);
    const std::uint8_t mode = Call.Request.Mode;
    if (mode == 0 && d.S_8 == 0)
        list->ComputeAll(c.ChartCur, place, c.BarT);
    else if (mode <= 1)
        list->ComputeAllWithMotion(c.ChartCur, place, 0, c.BarT, c.BarStepDays);

    // 4. The requests.
    TChartAspectItem& r = Call.Request.ChartAspect;
    r.S_1 = d.S_1;
    r.S_3 = d.S_3;
    r.S_5 = d.S_5;
    r.S_7 = d.S_7;
    r.S_8 = d.S_8;
    r.S_9 = d.S_9;
    const bool natalChoice = (d.S_9 == 1 || d.S_9 == 2) && (d.S_1 != 0 || d.S_3 != 0);
    const int quantity = QuantityOfCoordinate(d.S_7);
    ForEachSetMember(d.S_2, 0, ChartSlotCount - 1, [&](int i) {
        ForEachSetMember(d.S_4, 0, ChartSlotCount - 1, [&](int j) {
            if (d.S_9 == 3 && i == j) return;
            const double vi = natalChoice ? ChartValue(c.ChartCur, quantity, i) : EmptyValue;
            const double vj = natalChoice ? ChartValue(c.ChartCur, quantity, j) : EmptyValue;
            const bool natalKnown = IsUsableValue(vi) && IsUsableValue(vj);
            ForEachSetMember(d.S_6, 1, LastAspectKind, [&](int a) {
                if (natalKnown) {
                    const bool natalAspect = AspectFoundWithin(a, d.S_5, vi, vj);
                    if (d.S_9 == 1 ? !natalAspect : natalAspect) return;
                }
                r.S_2 = static_cast<std::uint8_t>(i);
                r.S_4 = static_cast<std::uint8_t>(j);
                r.S_6 = static_cast<std::uint8_t>(a);
                Call.Submit();
            });
        });
    });
}

} // namespace qv
