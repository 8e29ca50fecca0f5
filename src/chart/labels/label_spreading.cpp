/*
 * Pushes overlapping chart labels apart by random relaxation, in two linear variants and a
 * circular one. The linear entry points share SpreadLinear and differ in their slot count and in
 * the source of their random numbers and slot picks. It copies the input positions, moves the
 * copies by small pixel steps and, on request, marks remaining overlaps in Shifts without touching
 * the positions. SpreadWheelLabels leaves the base angles alone and works on offsets in degrees,
 * pulling a label back when it has left its zodiac sign. Each iteration picks one slot and looks
 * at two neighbours at most.
 */
#include "chart/labels/label_spreading.hpp"

#include "core/base/delphi_math.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// The fixed sequence of the ephemeris labels: a read steps the index on by one (modulo 100) and
// gives the value there; each call starts at index 0, so its first value is the one at index 1.
constexpr double kEphemerisSequence[100] = {
    0,    0.03, 0.86, 0.2,  0.27, 0.67, 0.32, 0.16, 0.37, 0.43, 0.08, 0.47, 0.07, 0.84, 0.06, 0.29, 0.92,
    0.37, 0.77, 0.33, 0.7,  0.84, 0.72, 0.31, 0.16, 0.33, 0.47, 0.25, 0.83, 0.28, 0.48, 0.15, 0.87, 0.29,
    0.77, 0.98, 0.49, 0.89, 0.83, 0.02, 0.14, 0.14, 0.5,  0.02, 0.59, 0.01, 0.77, 0.65, 0.77, 0.71, 0.56,
    0.21, 0.68, 0.59, 0.96, 0.64, 1,    0.24, 0.68, 0.3,  0.09, 0.77, 0.5,  0.88, 0.51, 0.57, 0.95, 0.68,
    0.34, 0.01, 0.71, 0.99, 0.77, 0.75, 0.2,  0.14, 0.91, 0.78, 0.59, 0.86, 0.69, 0.29, 0.09, 0.63, 0.28,
    0.88, 0.16, 0.27, 0.54, 0.96, 0.17, 0.16, 0.27, 0.18, 0.58, 0.5,  0.29, 0.16, 0.61, 0.74};

// The state is local to a SpreadEphemerisLabels call; shared between calls, it would make a
// placement depend on earlier ones.
struct EphemerisSequence
{
    int Index = 0;
    // Index steps before the read, so entry 0 comes up only after a wrap, as the hundredth value.
    double Next()
    {
        Index = (Index + 1) % 100;
        return kEphemerisSequence[Index];
    }
};

// The first two labels closer to slot k than Width (empty slots and k itself passed over).
template <std::size_t N>
int Overlaps(const std::array<std::int32_t, N>& Placed, int k, std::int32_t Width, int& j1, int& j2)
{
    // Slot k is not tested for NoLabel here, so the caller must pass one that holds a label. The
    // scan runs upwards and stops at two: j1 < j2 when both are set, and a third close label goes
    // unnoticed this time.
    j1 = j2 = -1;
    int found = 0;
    for (int i = 0; i < static_cast<int>(N) && found < 2; ++i) {
        if (i == k || Placed[static_cast<std::size_t>(i)] == NoLabel) continue;
        // Widened to 64 bits so that the difference of two distant positions cannot overflow. With
        // Width 20, positions 100 and 119 overlap, 100 and 120 do not.
        if (std::abs(static_cast<long long>(Placed[static_cast<std::size_t>(k)]) - Placed[static_cast<std::size_t>(i)]) <
            Width) {
            (found == 0 ? j1 : j2) = i;
            ++found;
        }
    }
    return found;
}

// The relaxation of the linear members: Next gives values in [0, 1), Pick the slot of an iteration.
template <std::size_t N, class Next, class Pick>
void SpreadLinear(const std::array<std::int32_t, N>& Positions, std::array<std::int32_t, N>& Placed,
                  std::array<std::int32_t, N>& Shifts, std::int32_t Width, std::int32_t Hidden, bool Hide, Next next,
                  Pick pick)
{
    Placed = Positions;
    Shifts.fill(0);
    // Away from b: +1 above it, -1 below it, a fresh random side at the same place.
    auto away = [&](std::int32_t a, std::int32_t b) {
        if (a != b) return a > b ? 1 : -1;
        // Only a tie draws a number, so with the fixed sequence a tie also shifts the steps and
        // picks that follow.
        return next() < 0.5 ? -1 : 1;
    };
    for (int iteration = 0; iteration < 1000; ++iteration) {
        // The step is drawn before the slot, and both before an iteration can be skipped. With the
        // fixed sequence this order decides the placement: the first iteration reads 0.03 for a
        // step of 0.003, then 0.86 for slot Round(33.54) = 34.
        const double step = next() * 0.1;
        const int k = pick();
        if (k < 0 || k >= static_cast<int>(N) || Placed[static_cast<std::size_t>(k)] == NoLabel) continue;
        int j1 = -1, j2 = -1;
        const int found = Overlaps(Placed, k, Width, j1, j2);
        if (found == 0) continue;
        // Copied before the first move, so that both directions of an iteration are judged from
        // the same positions.
        const std::int32_t p = Placed[static_cast<std::size_t>(k)], q = Placed[static_cast<std::size_t>(j1)];
        const std::int32_t r = found == 2 ? Placed[static_cast<std::size_t>(j2)] : 0;
        auto move = [&](int slot, int direction) {
            // Rounded to whole pixels, so small steps may do nothing: Width 20 gives 1 pixel for
            // step 0.05 and none for 0.02.
            Placed[static_cast<std::size_t>(slot)] += static_cast<std::int32_t>(Round(direction * Width * step));
        };
        if (found == 1) {
            // Two labels at the same place draw their sides separately, so they may move the same
            // way and stay together until a later iteration.
            move(k, away(p, q));
            move(j1, away(q, p));
        } else if (q <= p && p <= r) {
            // The picked label lies in the middle and stays. With Width 20, step 0.05 and p, q, r
            // = 100, 90, 105, q becomes 89 and r 106.
            move(j1, away(q, p));
            move(j2, away(r, p));
        } else if (p <= q && q <= r) {
            // Here j1 lies in the middle, so the outer two, k and j2, move.
            move(k, away(p, q));
            move(j2, away(r, q));
        } else if (AngleInArc(p, r, q)) {
            move(k, away(p, r));
            move(j1, away(q, r));
        }
    }
    if (!Hide) return;
    std::array<bool, N> active{};
    for (std::size_t i = 0; i < N; ++i)
        active[i] = Positions[i] != NoLabel;
    for (int i = 0; i < static_cast<int>(N); ++i) {
        if (!active[static_cast<std::size_t>(i)]) continue;
        int j1 = -1, j2 = -1;
        const int found = Overlaps(Placed, i, Width, j1, j2);
        // A label is hidden only if each overlapping label found is still active. Of slots 3 and 5
        // that overlap just each other, 3 is hidden first; 5 then finds 3 inactive and stays.
        if (found == 0 || !active[static_cast<std::size_t>(j1)] || (found == 2 && !active[static_cast<std::size_t>(j2)]))
            continue;
        // Placed keeps the position of a hidden label, so Overlaps still reports it to later
        // slots; the active test is what discounts it.
        Shifts[static_cast<std::size_t>(i)] = Hidden;
        active[static_cast<std::size_t>(i)] = false;
    }
}

} // namespace

void SpreadLabels(const LabelRow101& Positions, LabelRow101& Placed, LabelRow101& Shifts, std::int32_t Width,
                  std::int32_t Hidden, bool Hide)
{
    // Draws from the shared generator, so the same input can be placed differently from call to
    // call.
    SpreadLinear(
        Positions, Placed, Shifts, Width, Hidden, Hide, [] { return Random(); }, [] { return Random(100); });
}

void SpreadEphemerisLabels(const LabelRow40& Positions, LabelRow40& Placed, LabelRow40& Shifts, std::int32_t Width,
                           std::int32_t Hidden, bool Hide)
{
    EphemerisSequence sequence;
    // Both lambdas hold the sequence by reference and advance one index; separate copies would
    // make steps and picks read the same values. The factor 39 maps 0 to 1 onto slots 0 to 39.
    SpreadLinear(
        Positions, Placed, Shifts, Width, Hidden, Hide, [&] { return sequence.Next(); },
        [&] { return static_cast<int>(Round(sequence.Next() * 39)); });
}

void SpreadWheelLabels(const std::array<double, 40>& Angles, const std::array<std::uint16_t, 40>& Presence,
                       const std::bitset<256>& Fixed, std::array<double, 40>& Offsets, double Width)
{
    Offsets.fill(0);
    auto at = [&](int i) { return Angles[static_cast<std::size_t>(i)] + Offsets[static_cast<std::size_t>(i)]; };
    auto movable = [&](int i) { return Presence[static_cast<std::size_t>(i)] != 0 && !Fixed[static_cast<std::size_t>(i)]; };
    // Away from b on the circle: back when b lies at most half a turn ahead, else forward.
    auto away = [](double a, double b) { return AngleMod(360, b - a) <= 180 ? -1.0 : 1.0; };
    // The push has a constant size, 0.05 degrees for Width 5, unlike the random step of
    // SpreadLinear.
    const double step = 0.01 * Width;
    for (int iteration = 0; iteration < 25000; ++iteration) {
        const int k = Random(39);
        if (movable(k)) {
            int j1 = -1, j2 = -1, found = 0;
            for (int i = 0; i < 40 && found < 2; ++i) {
                if (i == k || !movable(i)) continue;
                if (std::fabs(at(k) - at(i)) < Width) {
                    (found == 0 ? j1 : j2) = i;
                    ++found;
                }
            }
            if (found > 0) {
                // Offsets can carry an angle below 0 or past 360, so the angles are reduced to one
                // turn for the arc tests.
                const double p = AngleMod(360, at(k)), q = AngleMod(360, at(j1));
                const double r = found == 2 ? AngleMod(360, at(j2)) : 0;
                auto move = [&](int slot, double direction) { Offsets[static_cast<std::size_t>(slot)] += direction * step; };
                if (found == 1) {
                    move(k, away(p, q));
                    move(j1, away(q, p));
                } else if (AngleInArc(q, p, r)) {
                    // The label between the other two stays put: here k, in the next case j1, in
                    // the last j2.
                    move(j1, away(q, p));
                    move(j2, away(r, p));
                } else if (AngleInArc(p, q, r)) {
                    move(k, away(p, q));
                    move(j2, away(r, q));
                } else if (AngleInArc(p, r, q)) {
                    move(k, away(p, r));
                    move(j1, away(q, r));
                }
            }
        }
        // Each label stays inside its own sign: pulled back towards its sign's first degree.
        if (Presence[static_cast<std::size_t>(k)] == 0) continue;
        // Only the picked label is checked, so a neighbour pushed out of its sign has to wait
        // until it is picked itself.
        const double base = Angles[static_cast<std::size_t>(k)], now = AngleMod(360, at(k));
        const int sign = ZodiacSignOf(base);
        if (ZodiacSignOf(now) == sign) continue;
        const double first = (sign - 1) * 30.0;
        // The pull is slightly longer than one push and so outweighs it. For Width 5, a label with
        // base 29.98 pushed to 30.03 is pulled by 0.055 to 29.975. One pushed below 0 from the
        // first sign reads as nearly 360, more than half a turn past first, and is pulled forward.
        Offsets[static_cast<std::size_t>(k)] += (AngleMod(360, now - first) <= 180 ? -1.0 : 1.0) * 0.011 * Width;
    }
}

} // namespace qv
