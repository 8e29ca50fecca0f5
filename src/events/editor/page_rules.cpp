/*
 * Converts between what the editor's controls hold and what a definition stores. The Apply
 * functions change a definition in place: ApplyRangeRule checks the kind itself, while
 * ApplyFamRule and ApplyOrbitRule rely on the caller to pass a definition of their page. The
 * asteroid functions work through a number set, which drops duplicates, and the two PictureCharts
 * functions are inverses of each other.
 */
#include "events/editor/page_rules.hpp"

#include "events/definition/bit_sets.hpp"

#include <cmath>
#include <memory>
#include <utility>

namespace qv {

void OrderRange(double& From, double& To, std::uint8_t& Instant)
{
    if (From > To) std::swap(From, To);
    // The comparison is exact and follows the swap: 5 and 3 become the range 3..5 with flag 0, and
    // only equal ends give 1.
    Instant = From == To ? 1 : 0;
}

void ApplyRangeRule(TEventDef& Def)
{
    switch (Def._T) {
    case EventKind::PositionRange:
        OrderRange(Def.PositionRange.C4, Def.PositionRange.C5, Def._CM);
        break;
    case EventKind::SpeedRange:
        OrderRange(Def.SpeedRange.V4, Def.SpeedRange.V5, Def._CM);
        break;
    case EventKind::SpeedDifference:
        OrderRange(Def.SpeedDifference.D5, Def.SpeedDifference.D6, Def._CM);
        break;
    default:
        break;
    }
}

int FamMotionItem(TSmallSet AN8)
{
    if (AN8 == 0 || AN8 == 3) return 0;
    return AN8 == 1 ? 1 : 2;
}

void ApplyFamRule(TEventDef& Def, int MotionItem)
{
    TAngleParams& a = Def.Angle;
    Def._CM = a.AN6 == 0 ? 1 : 0;
    a.AN8 = MotionItem == 0 ? 0 : MotionItem == 1 ? 1 : 2;
    // Has to follow the assignment above, which would otherwise bring the applying or separating
    // flag back.
    if (Def._CM == 1) a.AN8 = 0;
}

void ApplyOrbitRule(TEventDef& Def)
{
    if (Def.OrbitPoint.O4 == 0) Def._CM = 1;
}

double PatternOrb(double Orb)
{
    return Orb < LeastPatternOrb ? LeastPatternOrb : Orb;
}

std::int32_t MinutesOfDay(double Hours)
{
    // 13.75 hours give 825; a fraction of a minute is dropped, so 839.9 becomes 839.
    return static_cast<std::int32_t>(std::trunc(Hours * 60.0));
}

int SmallestYearDigit(const TByteSet& DAY7)
{
    for (int d = 0; d <= 9; ++d)
        if (DAY7.test(static_cast<std::size_t>(d))) return d;
    return -1;
}

bool AngleFunctionIsInstant(int NUMANGL6)
{
    return (NUMANGL6 >= 3 && NUMANGL6 <= 8) || (NUMANGL6 >= 14 && NUMANGL6 <= 16) || NUMANGL6 == 21 ||
           NUMANGL6 == 22;
}

std::string AsteroidListText(const TAsteroidList& Slots)
{
    auto set = std::make_unique<BitSet310001>();
    for (std::int32_t n : Slots)
        if (n != 0) BitSet310001Include(*set, n);
    std::string text;
    BitSet310001ToText(*set, text);
    return text;
}

bool AsteroidListFromLines(const std::vector<std::string>& Lines, TAsteroidList& Slots)
{
    Slots.fill(0);
    auto set = std::make_unique<BitSet310001>();
    BitSet310001FromStrings(*set, Lines);
    std::size_t used = 0;
    for (std::int32_t n = 0; n <= BitSet310001Last; ++n) {
        if (!BitSet310001Contains(*set, n)) continue;
        // Tested before the write, so a 71st number ends the scan with the 70 smallest already
        // stored.
        if (used == Slots.size()) return false;
        Slots[used++] = n;
    }
    return true;
}

std::string AsteroidLimitMessage()
{
    return "No more than " + std::to_string(AsteroidListSize) + " in one event!";
}

int PictureChartsCode(int First, int Second)
{
    // The codes do not count up with the pair, so each case is spelled out; a change here must be
    // mirrored in PictureChartsOfCode.
    if (First == 0 && Second == 0) return 3;
    if (First == 0 && Second == 1) return 1;
    if (First == 1 && Second == 0) return 0;
    if (First == 1 && Second == 1) return 2;
    return -1;
}

bool PictureChartsOfCode(int Code, int& First, int& Second)
{
    switch (Code) {
    case 3:
        First = 0, Second = 0;
        return true;
    case 1:
        First = 0, Second = 1;
        return true;
    case 0:
        First = 1, Second = 0;
        return true;
    case 2:
        First = 1, Second = 1;
        return true;
    default:
        return false;
    }
}

} // namespace qv
