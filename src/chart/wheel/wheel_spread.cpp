// Glyphs spread apart on three lanes of the chart wheel: kept near their true angles, the crowded
// ones moved sideways by a fixed step and outward onto the next lane; the house cusps among
// themselves, never pushing the other bodies.
#include "chart/wheel/chart_wheel.hpp"
#include "core/base/delphi_math.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <vector>

namespace qv {

void SpreadWheelGlyphs(const WheelDoubles40& Angles, const WheelWords40& Flags, double MinSep, double Step,
                       const std::bitset<256>& Fixed, WheelDoubles40& Shift, WheelDoubles40& Offset)
{
    const double sep = std::fabs(MinSep) > 1e8 ? 0.0 : MinSep;
    std::vector<int> groups[2];
    for (int slot = 0; slot < 40; ++slot)
        if (Flags[static_cast<std::size_t>(slot)] != 0) groups[Fixed[static_cast<std::size_t>(slot)] ? 0 : 1].push_back(slot);
    auto a = [&](int slot) { return Angles[static_cast<std::size_t>(slot)]; };
    for (std::vector<int>& g : groups) {
        // Bubble sort by angle: only strictly smaller angles move forward.
        for (std::size_t pass = 0; pass + 1 < g.size(); ++pass)
            for (std::size_t j = 0; j + 1 < g.size() - pass; ++j)
                if (a(g[j + 1]) < a(g[j])) std::swap(g[j], g[j + 1]);
        double end[3] = {0, 0, 0};
        int run = 0;
        for (int slot : g) {
            const double x = a(slot);
            auto place = [&](int lane, double advance, double shift, double offset) {
                Shift[static_cast<std::size_t>(slot)] = shift;
                Offset[static_cast<std::size_t>(slot)] = offset;
                end[lane] += advance;
                run = lane == 2 ? run + 1 : 0;
            };
            if (std::fmod(x, 30) < 25) {
                if (x > end[0]) {
                    end[0] = x;
                    place(0, sep, 0, 0);
                } else if (x + sep > end[0]) {
                    place(0, 1.5 * sep, sep, 0);
                } else if (x > end[1]) {
                    end[1] = x;
                    place(1, sep, 0, Step);
                } else if (x + sep > end[1]) {
                    place(1, 1.5 * sep, sep, Step);
                } else if (x > end[2]) {
                    end[2] = x;
                    place(2, sep, 0, 2 * Step);
                } else {
                    place(2, 2 * sep, run * sep, 2 * Step);
                }
            } else if (x > end[0]) {
                end[0] = x;
                place(0, sep, 0, 0);
            } else if (x > end[1]) {
                end[1] = x;
                place(1, sep, 0, Step);
            } else if (x + sep > end[0]) {
                place(0, 2 * sep, sep, 0);
            } else if (x + sep > end[1]) {
                place(1, 2 * sep, sep, Step);
            } else {
                place(1, 0, 0, 2 * Step);
            }
        }
    }
    const std::vector<int>& free = groups[1];
    std::vector<int> bySlot = free;
    std::sort(bySlot.begin(), bySlot.end());
    auto sh = [&](int slot) -> double& { return Shift[static_cast<std::size_t>(slot)]; };
    auto off = [&](int slot) -> double& { return Offset[static_cast<std::size_t>(slot)]; };
    // Sector guard: a glyph late in its sector ends two degrees before the next boundary.
    for (int slot : bySlot) {
        const double x = a(slot);
        if (std::fmod(x, 30) > 23 &&
            (Trunc(x / 30) != Trunc((x + sh(slot)) / 30) || std::fmod(x + sh(slot), 30) > 27))
            sh(slot) = 30 * (static_cast<double>(Trunc(x / 30)) + 1) - x - 2;
    }
    // A pair still too close on one lane: the earlier body one step further out.
    for (std::size_t ii = 0; ii < bySlot.size(); ++ii)
        for (std::size_t jj = 0; jj < ii; ++jj) {
            const int i = bySlot[ii], j = bySlot[jj];
            if (off(i) == off(j) && std::fabs((a(i) + sh(i)) - (a(j) + sh(j))) < sep) off(j) += Step;
        }
    // Order repair: shifted glyphs on one lane keep the order of their bodies (glyphs on different lanes
    // do not meet, and exchanging them would undo the lanes).
    for (std::size_t ii = 0; ii < bySlot.size(); ++ii)
        for (std::size_t jj = 0; jj < ii; ++jj) {
            const int i = bySlot[ii], j = bySlot[jj];
            const double ai = a(i), aj = a(j);
            if (off(i) != off(j)) continue;
            if ((ai > aj && aj + sh(j) > ai + sh(i)) || (ai < aj && aj + sh(j) < ai + sh(i))) {
                const double oldI = sh(i);
                sh(i) = aj + sh(j) - ai;
                sh(j) = ai + oldI - aj;
                std::swap(off(i), off(j));
            }
        }
}

} // namespace qv
