/*
 * Builds a table that compares how far apart the entries stand in the signs with how far apart
 * their home signs are. ComputeZodiacTable reads longitudes and speeds, assigns signs, reflects
 * some of them and then tries entries late in their sign in the next one, judging each move by its
 * harmony count. FillMatrix has to run again after a sign changes, because rows, sums and counts
 * are all derived from the signs.
 */
#include "eventcalc/kinds/zodiac_harmony.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Home signs by entry (entry 10 has none), direct and not direct.
constexpr std::uint8_t kHomeDirect[ZodiacTableEntries] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 0, 3};
constexpr std::uint8_t kHomeNotDirect[ZodiacTableEntries] = {4, 5, 3, 2, 1, 12, 11, 10, 9, 8, 0, 3};

int SignDistance(int A, int B)
{
    // The shorter way round the circle, 0 to 6: signs 2 and 11 differ by 9, so their distance is
    // 3.
    const int d = std::abs(A - B);
    return d < 12 - d ? d : 12 - d;
}

int NextSign(int S)
{
    return S == 12 ? 1 : S + 1;
}

int PreviousSign(int S)
{
    return S == 1 ? 12 : S - 1;
}

// The sign matrix, the row sums, the harmony counts and the total from the signs.
void FillMatrix(TZodiacTable& Table)
{
    auto& e = Table.Entries;
    const auto fromHome = [&](int j) {
        return SignDistance(e[static_cast<std::size_t>(j)].ActualSign,
                            e[static_cast<std::size_t>(j)].HomeSign);
    };
    int total = 0;
    for (int r = 0; r < ZodiacTableEntries; ++r) {
        TZodiacEntry& row = e[static_cast<std::size_t>(r)];
        int sum = 0, harmony = 0;
        for (int j = 0; j < ZodiacTableEntries; ++j) {
            const TZodiacEntry& col = e[static_cast<std::size_t>(j)];
            int v = 0;
            if (j == r)
                v = 0;
            else if (r == ZodiacSelfColumn)
                v = fromHome(j);
            else if (j == ZodiacSelfColumn)
                v = fromHome(r);
            else
                v = std::abs(SignDistance(row.ActualSign, col.ActualSign) -
                             SignDistance(row.HomeSign, col.HomeSign));
            row.Row[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(v);
            sum += v;
            // The 0 on the diagonal counts as well, so every row scores at least 1 and the self
            // row at least 2.
            if (v == 0 || v == 6) harmony += j == ZodiacSelfColumn ? 2 : 1;
        }
        row.RowSum = static_cast<std::int16_t>(sum);
        row.HarmonyCount = static_cast<std::int16_t>(harmony);
        // The matrix is symmetric, so each pair enters the total twice.
        total += sum;
    }
    Table.Total = static_cast<std::int16_t>(total);
}

} // namespace

int ZodiacHomeSign(int Entry, bool Direct)
{
    if (Entry < 0 || Entry >= ZodiacTableEntries) return 0;
    return (Direct ? kHomeDirect : kHomeNotDirect)[Entry];
}

int ReflectedSign(int Sign)
{
    // Pairs signs whose numbers add up to 9 or 21: 2 becomes 7, and 11 gives -2, then 10. Applying
    // it twice returns the first sign.
    const int s = 9 - Sign;
    return s > 0 ? s : s + 12;
}

bool ComputeZodiacTable(const TChartRecord& Chart, TZodiacTable& Table)
{
    auto& e = Table.Entries;
    // 1. Fill: the Moon, the Sun, Mercury .. Pluto, and the node nearer the Moon.
    const auto lon = [&](int Slot) { return Chart.Lon[static_cast<std::size_t>(Slot)]; };
    // All these longitudes are checked before the first write, so a missing one leaves the entries
    // as they were.
    for (int slot : {SlotSun, SlotMoon, SlotMercury, SlotVenus, SlotMars, SlotJupiter, SlotSaturn, SlotUranus,
                     SlotNeptune, SlotPluto, SlotNorthNode, SlotSouthNode})
        if (!IsUsableValue(lon(slot))) return false;
    // The Moon comes before the Sun here; from entry 2 to 9, entry and slot numbers agree.
    e[0].Longitude = lon(SlotMoon);
    e[1].Longitude = lon(SlotSun);
    for (int k = 2; k <= 9; ++k) {
        TZodiacEntry& entry = e[static_cast<std::size_t>(k)];
        entry.Longitude = lon(k);
        // A speed of exactly 0 counts as not direct.
        entry.Direct = Chart.Speed[static_cast<std::size_t>(k)] > 0 ? 1 : 0;
    }
    const double moon = lon(SlotMoon);
    e[ZodiacNodeEntry].Longitude =
        AngleDistance(moon - lon(SlotNorthNode)) < AngleDistance(moon - lon(SlotSouthNode))
            ? lon(SlotNorthNode)
            : lon(SlotSouthNode);
    e[0].Direct = e[1].Direct = e[ZodiacSelfColumn].Direct = e[ZodiacNodeEntry].Direct = 1;

    // 2. Signs; 3. the reflection of the planets that are not direct under a Sun in Cancer or Capricorn.
    for (int k = 0; k < ZodiacTableEntries; ++k) {
        if (k == ZodiacSelfColumn) continue;
        TZodiacEntry& entry = e[static_cast<std::size_t>(k)];
        entry.ActualSign = static_cast<std::uint8_t>(ZodiacSignOf(entry.Longitude));
        entry.HomeSign = static_cast<std::uint8_t>(ZodiacHomeSign(k, entry.Direct != 0));
    }
    if (e[1].ActualSign == 4 || e[1].ActualSign == 10) {
        for (int k = 2; k <= 9; ++k) {
            TZodiacEntry& entry = e[static_cast<std::size_t>(k)];
            if (entry.Direct != 0) continue;
            // Reflecting both signs keeps the planet's distance from home; its distances to
            // entries not reflected can change.
            entry.ActualSign = static_cast<std::uint8_t>(ReflectedSign(entry.ActualSign));
            entry.HomeSign = static_cast<std::uint8_t>(ReflectedSign(entry.HomeSign));
        }
    }

    // 4. The matrix; 5. late degrees tried in the next sign, one entry after the other.
    FillMatrix(Table);
    // The order matters: a kept move changes the matrix by which later entries are judged.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ZodiacNodeEntry}) {
        TZodiacEntry& entry = e[static_cast<std::size_t>(k)];
        // Longitude 118.6 gives 118 % 30 = 28, late enough to be tried.
        const int degree = static_cast<int>(std::trunc(entry.Longitude)) % 30;
        if (degree < 27) continue;
        entry.ActualSign = static_cast<std::uint8_t>(NextSign(entry.ActualSign));
        FillMatrix(Table);
        // entry refers into the table, so this is the count just rebuilt. Below 4 the sign is put
        // back and the matrix rebuilt to match.
        if (entry.HarmonyCount < 4) {
            entry.ActualSign = static_cast<std::uint8_t>(PreviousSign(entry.ActualSign));
            FillMatrix(Table);
        }
    }
    return true;
}

bool ComputeZodiacTable(std::uint8_t Chart, TZodiacTable& Table)
{
    if (Chart >= ChartRecordCount) return false;
    // Set before the calculation, so it stays changed even if that returns false.
    Table.ChartNumber = Chart;
    return ComputeZodiacTable(ChartRecords[Chart], Table);
}

} // namespace qv
