/*
 * Finds aspects by testing every pair of switched-on bodies against the rows of the aspect table
 * and collecting the hits in an AspectList. Each of the three builders resets Count, tests rows
 * with AspectHolds, appends through Append and AspectList::Add, stores a signed deviation, and
 * sorts last. Settings such as Aspects_Order, OrbTable and NatalAspectSelection are read as shared
 * state at call time, so the same chart can give another list after they change. The text
 * functions read only the finished entries.
 */
#include "astro/aspects/aspect_list.hpp"

#include "core/aspects/aspects.hpp"
#include "core/base/short_string.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/aspect_settings.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

// The longitude loops test this mask as well as the caller's selection, so a selection that
// contains the parallel rows can't have them tested on longitudes. They need declinations and get
// their own loop in BuildChartAspectList.
const AspectSelection AspectMask = [] {
    AspectSelection s;
    for (int k = 1; k <= 76; ++k)
        if (k != AspectParallel && k != AspectContraparallel) s.set(k);
    return s;
}();

namespace {

bool Selected(const AspectSelection& s, int k)
{
    // The range check comes first because the set has bits 0 to 255 only.
    return k >= 0 && k < 256 && s.test(k);
}

// Appends an entry when there is room; the new entry, or nullptr when the list is full.
AspectListItem* Append(AspectList& List, int First, int Second, int Aspect, double FirstLon, double SecondLon)
{
    // The pointer leads into the vector's storage. A later Add may resize it, so callers finish
    // with an entry before appending the next.
    AspectListItem* added = List.Add();
    if (!added) return nullptr;
    AspectListItem& item = *added;
    item.Kind = AspectItemKindChart;
    item.Group = 0;
    item.FirstBody = static_cast<std::uint8_t>(First);
    item.SecondBody = static_cast<std::uint8_t>(Second);
    item.Aspect = static_cast<std::uint8_t>(Aspect);
    item.FirstLon = static_cast<float>(FirstLon);
    item.SecondLon = static_cast<float>(SecondLon);
    return &item;
}

int BodyRank(int Slot)
{
    // Swaps the places of slots 0 and 1 so that the Moon sorts ahead of the Sun; from slot 2 on
    // the rank is the slot number.
    if (Slot == 1) return 0;
    if (Slot == 0) return 1;
    return Slot;
}

} // namespace

AspectListItem* AspectList::Add()
{
    if (Count >= AspectListCapacity) return nullptr;
    // Grows only when no earlier fill left room: with Count 5 and 5 items it resizes to 6, with 8
    // items it reuses the sixth.
    if (Items.size() <= Count) Items.resize(Count + 1u);
    // A reused place still holds an entry of an earlier fill, so it is reset before it is handed
    // out.
    Items[Count] = AspectListItem{};
    return &Items[Count++];
}

void FindChartAspects(const ChartDoubles40& Longitudes, const ChartFlagWords& Flags,
                      const AspectSelection& Selection, double Orb, AspectList& List)
{
    List.Count = 0;
    const int rows = AspectKindsInUse();
    // With j below i each pair comes up once and no body meets itself. The higher slot becomes the
    // entry's first body, and here it stays first.
    for (int i = 1; i < ChartSlotCount; ++i)
        for (int j = 0; j < i; ++j) {
            if (Flags[i] != 1 || Flags[j] != 1) continue;
            for (int k = 1; k <= rows; ++k) {
                if (!Selected(AspectMask, k) || !Selected(Selection, k)) continue;
                if (!AspectHolds(Longitudes[j], Longitudes[i], Orb, AspectOfKind(k).Angle)) continue;
                AspectListItem* item = Append(List, i, j, k, Longitudes[i], Longitudes[j]);
                // When the list is full the loops run on without adding. The entries kept are the
                // first ones found in slot order, not the closest, because sorting comes
                // afterwards.
                if (item)
                    item->Deviation = static_cast<float>(AspectOrbSigned(k, Longitudes[i], Longitudes[j]));
            }
        }
    SortAspectList(List, Aspects_Order);
}

void BuildChartAspectList(const TChartRecord& Chart, AspectList& List)
{
    List.Count = 0;
    const int rows = AspectKindsInUse();
    const ChartDoubles40& lon = Chart.Lon;
    for (int i = 1; i < ChartSlotCount; ++i)
        for (int j = 0; j < i; ++j) {
            if (Chart.BodyOn[i] != 1 || Chart.BodyOn[j] != 1) continue;
            for (int k = 1; k <= rows; ++k) {
                if (!Selected(AspectMask, k) || !Selected(NatalAspectSelection, k)) continue;
                // Rows count from 1 and the orb table from 0, so row 1 reads element 0.
                const auto& orbs = OrbTable[static_cast<std::size_t>(k - 1)];
                // The bytes act as tenths of a degree and the orb is their mean: 80 and 120 give
                // 200 * 0.05 = 10 degrees.
                const double orb = (orbs[i] + orbs[j]) * 0.05;
                if (!AspectHolds(lon[j], lon[i], orb, AspectOfKind(k).Angle)) continue;
                AspectListItem* item = Append(List, i, j, k, lon[i], lon[j]);
                if (!item) continue;
                // May swap the two body numbers, but the deviation below is still taken from
                // lon[i] and lon[j], so its sign doesn't depend on which body ends up first.
                OrderAspectPair(*item);
                item->Deviation = static_cast<float>(AspectOrbSigned(k, lon[i], lon[j]));
            }
        }
    // Parallels of declination among the bodies Sun to Vesta.
    for (int i = 1; i < ChartBodyCount; ++i)
        for (int j = 0; j < i; ++j) {
            if (Chart.BodyOn[i] != 1 || Chart.BodyOn[j] != 1) continue;
            for (int k : {AspectParallel, AspectContraparallel}) {
                if (!Selected(NatalAspectSelection, k)) continue;
                // The 1.0 has no effect, since AspectHolds compares the parallel codes with
                // DeclinationOrb. The entry still stores longitudes, while its deviation comes
                // from the declinations.
                if (!AspectHolds(Chart.Dec[j], Chart.Dec[i], 1.0, AspectOfKind(k).Angle)) continue;
                AspectListItem* item = Append(List, i, j, k, lon[i], lon[j]);
                if (item)
                    item->Deviation = static_cast<float>(AspectOrbSigned(k, Chart.Dec[i], Chart.Dec[j]));
            }
        }
    SortAspectList(List, Aspects_Order);
}

void ComputeAspectTable(const TChartRecord& A, const TChartRecord& B, AspectList& Table,
                        const AspectSelection& Selection, ChartTableBuffer& Buffer)
{
    // All longitudes are copied, including those of bodies that are switched off.
    Buffer.FirstLon = A.Lon;
    Buffer.SecondLon = B.Lon;
    Table.Count = 0;
    const int rows = AspectKindsInUse();
    for (int i = 0; i < ChartSlotCount; ++i) {
        if (A.BodyOn[i] != 1) continue;
        // Runs over all slots, unlike the loops for one chart: body 3 of A with body 5 of B is a
        // different pair from 5 with 3, and a body may also meet its own slot in the other chart.
        for (int j = 0; j < ChartSlotCount; ++j) {
            if (B.BodyOn[j] != 1) continue;
            for (int k = 1; k <= rows; ++k) {
                if (!Selected(AspectMask, k) || !Selected(Selection, k)) continue;
                const auto& orbs = OrbTable[static_cast<std::size_t>(k - 1)];
                const double orb = (orbs[i] + orbs[j]) * 0.05;
                if (!AspectHolds(B.Lon[j], A.Lon[i], orb, AspectOfKind(k).Angle)) continue;
                AspectListItem* item = Append(Table, i, j, k, A.Lon[i], B.Lon[j]);
                if (item) item->Deviation = static_cast<float>(AspectOrbSigned(k, A.Lon[i], B.Lon[j]));
            }
        }
    }
    SortAspectList(Table, Aspects_Order);
}

void OrderAspectPair(AspectListItem& Item)
{
    if (Item.Kind != AspectItemKindChart) return;
    CycleInfo first, second;
    BodyCycleInfo(Item.FirstBody, first);
    BodyCycleInfo(Item.SecondBody, second);
    // Only the body numbers change places. If slot 1 has the shorter period, the pair 5, 1 becomes
    // 1, 5 while FirstLon remains the longitude of slot 5. Equal periods leave the pair alone.
    if (second.Period < first.Period) std::swap(Item.FirstBody, Item.SecondBody);
}

void SortAspectList(AspectList& List, std::uint8_t Order)
{
    if (Order != 1 && Order != 2) return;
    // Count and Items can be set independently, so the smaller of the two bounds the loops.
    const int n = std::min<int>(List.Count, static_cast<int>(List.Items.size()));
    if (n < 2) return;
    std::vector<double> keys(static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e) {
        const AspectListItem& item = List.Items[e];
        // The rank sum is the same whichever body stands first. Sun with Moon gives 1 + 0 = 1; Sun
        // with slot 2 and Moon with slot 3 both give 3 and so stay in the order found.
        keys[e] = Order == 1 ? BodyRank(item.FirstBody) + BodyRank(item.SecondBody)
                             : std::fabs(static_cast<double>(item.Deviation));
    }
    // Bubble sort, swapping only on a strictly smaller later key: equal keys keep their order.
    for (int pass = 0; pass < n - 1; ++pass)
        for (int e = 0; e + 1 < n; ++e)
            if (keys[e + 1] < keys[e]) {
                // Keys and entries move together, so keys[e] keeps describing Items[e] through all
                // passes.
                std::swap(keys[e], keys[e + 1]);
                std::swap(List.Items[e], List.Items[e + 1]);
            }
}

std::string AspectItemText(const AspectListItem& Item, std::uint8_t Style)
{
    constexpr std::size_t DeviationCapacity = 20, TextCapacity = 78;
    const double deviation = std::fabs(static_cast<double>(Item.Deviation));
    std::string prefix, suffix;
    // The three characters of " - " count towards the 20. Style 3 puts the angle text of style 3
    // behind the glyphs, style 13 puts the same text in front.
    if (Style < 10)
        suffix = CutToCapacity(" - " + AngleToText(Style, deviation), DeviationCapacity);
    else if (Style != 100)
        prefix = CutToCapacity(AngleToText(Style - 10, deviation) + " - ", DeviationCapacity);
    auto body = [](int slot) { return slot < BodyGlyphCount ? BodyGlyphs[slot] : std::string(); };
    // A row outside the glyph table gives an empty text, but both hyphens stay, so bodies A and B
    // would read "A--B".
    const std::string aspect =
        Item.Aspect >= 1 && Item.Aspect <= AspectGlyphCount ? AspectGlyphs[Item.Aspect] : "";
    return CutToCapacity(prefix + body(Item.FirstBody) + "-" + aspect + "-" + body(Item.SecondBody) + suffix,
                         TextCapacity);
}

void AspectListToStrings(const AspectList& List, std::vector<std::string>& Lines, std::uint8_t Style)
{
    Lines.clear();
    const int n = std::min<int>(List.Count, static_cast<int>(List.Items.size()));
    for (int e = 0; e < n; ++e)
        Lines.push_back(AspectItemText(List.Items[e], Style));
}

} // namespace qv
