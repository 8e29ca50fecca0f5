/*
 * Scores a built picture series against price data and makes the random pictures of the search.
 * CalcWave reads BarValues and Samples, so BuildSeries has to have run on the picture; the turns
 * from PictureTurningPoints go with the picture's Times into CalcEffectiveness or CountHits.
 * Moments are in Julian centuries and distances arrive in days, so the comparisons convert with
 * PictureDay.
 */
#include "models/ephemeris/picture/picture_tests.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/random/random.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

double SinDegree(double a)
{
    return std::sin(a * M_PI / 180.0);
}
double CosDegree(double a)
{
    return std::cos(a * M_PI / 180.0);
}

} // namespace

std::vector<double> CalcWave(const TPlanetaryPicture& Picture, const std::vector<double>& OscillatorAtBar,
                             int Harmonics, double S, int From, int To)
{
    std::vector<double> wave;
    if (S == 0) return wave;
    // Entry 0 of both lists is a placeholder, so the last index they share is the shorter size
    // less one; 101 entries give bars 1..100.
    const int n =
        std::min(static_cast<int>(Picture.BarValues.size()), static_cast<int>(OscillatorAtBar.size())) - 1;
    if (n < 1) return wave;
    int a = std::clamp(From, 1, n), b = std::clamp(To, 1, n);
    if (a > b) std::swap(a, b);
    const int N = std::clamp(Harmonics, 1, 50);
    std::vector<double> A(static_cast<std::size_t>(N) + 1, 0.0), B(static_cast<std::size_t>(N) + 1, 0.0);
    for (int i = a; i <= b; ++i) {
        const double y = OscillatorAtBar[static_cast<std::size_t>(i)];
        const double v = Picture.BarValues[static_cast<std::size_t>(i)];
        if (!IsUsableValue(y) || !IsUsableValue(v)) continue;
        for (int k = 1; k <= N; ++k) {
            // The phase makes k cycles for each S degrees of value: with S 30 and v 45, k 1 gives
            // 540, reduced to 180, and k 2 gives 1080, reduced to 0.
            const double phi = AngleMod(360, k * v * 360.0 / S);
            // The sums are not divided by the number of bars, so the height of the wave depends on
            // how many bars were used.
            A[static_cast<std::size_t>(k)] += SinDegree(phi) * y;
            B[static_cast<std::size_t>(k)] += CosDegree(phi) * y;
        }
    }
    wave.reserve(Picture.Samples.size());
    for (double v : Picture.Samples) {
        if (!IsUsableValue(v)) {
            // The gap is kept as an entry, so wave[i] still belongs to Samples[i].
            wave.push_back(EmptyValue);
            continue;
        }
        double w = 0;
        for (int k = 1; k <= N; ++k) {
            const double phi = AngleMod(360, k * v * 360.0 / S);
            w += A[static_cast<std::size_t>(k)] * SinDegree(phi) +
                 B[static_cast<std::size_t>(k)] * CosDegree(phi);
        }
        wave.push_back(w);
    }
    return wave;
}

std::vector<TPictureTurn> PictureTurningPoints(const std::vector<double>& Zigzag,
                                               const std::vector<double>& BarMoments, int Count)
{
    std::vector<TPictureTurn> turns;
    const int n = static_cast<int>(std::min(Zigzag.size(), BarMoments.size())) - 1;
    // Both neighbours are needed and entry 0 is unused, so with 10 entries i runs from 8 down to
    // 2.
    for (int i = n - 1; i >= 2 && static_cast<int>(turns.size()) < Count; --i) {
        const double a = Zigzag[static_cast<std::size_t>(i - 1)], z = Zigzag[static_cast<std::size_t>(i)],
                     b = Zigzag[static_cast<std::size_t>(i + 1)];
        if (!IsUsableValue(a) || !IsUsableValue(z) || !IsUsableValue(b)) continue;
        // Both differences have the same sign only at an extreme: 10, 14, 12 gives 4 * 2 = 8, a
        // peak. A level neighbour gives 0 and is no turn.
        if (!((z - a) * (z - b) > 0)) continue;
        turns.push_back({BarMoments[static_cast<std::size_t>(i)], z > a ? 1 : -1});
    }
    return turns;
}

std::vector<std::pair<double, int>> CalcEffectiveness(const std::vector<TPictureTime>& Times,
                                                      const std::vector<TPictureTurn>& Turns, double DTDays)
{
    std::vector<std::pair<double, int>> out;
    const double dt = DTDays * PictureDay;
    // A turn near two picture times is listed once for each; a positive offset means that the turn
    // came after the picture time.
    for (const TPictureTime& t : Times)
        for (const TPictureTurn& c : Turns)
            if (c.T >= t.T - dt && c.T <= t.T + dt) out.emplace_back((c.T - t.T) / PictureDay, c.Direction);
    return out;
}

int CountHits(const std::vector<TPictureTurn>& Turns, const std::vector<TPictureTime>& Times,
              double DistanceDays)
{
    int hits = 0;
    // Pairs are counted, not turns: one turn near two picture times adds 2.
    for (const TPictureTurn& c : Turns)
        for (const TPictureTime& t : Times)
            if (std::fabs(c.T - t.T) < DistanceDays * PictureDay) ++hits;
    return hits;
}

std::vector<int> RandomCoefficientList(int M)
{
    std::vector<int> list;
    for (int k = -M; k <= M; ++k) {
        if (k == 0) continue;
        // M 3 gives 12 entries, 6 of them 1 or -1, so an even draw picks a unit coefficient half
        // the time.
        const int copies = std::abs(k) == 1 ? 3 : std::abs(k) == 2 ? 2 : 1;
        for (int c = 0; c < copies; ++c)
            list.push_back(k);
    }
    return list;
}

int RandomCoefficient(int M)
{
    // M below 1 is raised to 1, because an empty list would leave the draw nothing to index.
    const std::vector<int> list = RandomCoefficientList(std::max(1, M));
    return list[static_cast<std::size_t>(Random(static_cast<std::int32_t>(list.size())))];
}

std::string CoefficientText(int K)
{
    if (K == 1) return "+";
    if (K == -1) return "-";
    if (K <= -2) return std::to_string(K);
    return "+" + std::to_string(K);
}

std::vector<TPictureTerm> RandomPicture(int N, int M, std::string& DisplayText)
{
    std::vector<TPictureTerm> terms;
    TByteSet used;
    // The limit of 10 also lets the loop end: there are just ten different bodies to draw, and a
    // repeated one is drawn again.
    const int n = std::clamp(N, 1, 10);
    while (static_cast<int>(terms.size()) < n) {
        const int b = Random(10);
        if (used.test(static_cast<std::size_t>(b))) continue;
        used.set(static_cast<std::size_t>(b));
        terms.push_back({static_cast<double>(RandomCoefficient(M)), b});
    }
    // Sorted by body, the same terms give the same text whatever order they were drawn in.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const auto& x, const auto& y) { return x.Body < y.Body; });
    DisplayText.clear();
    for (const TPictureTerm& t : terms)
        DisplayText += CoefficientText(static_cast<int>(std::nearbyint(t.Coefficient))) +
                       BodyGlyphs[static_cast<std::size_t>(t.Body)];
    return terms;
}

std::vector<std::pair<double, double>> PictureTimePairs(const std::vector<TPictureTime>& Times,
                                                        const std::function<double(double)>& ZoneHours)
{
    std::vector<std::pair<double, double>> out;
    for (const TPictureTime& t : Times) {
        const double z = ZoneHours ? ZoneHours(t.T) : 0.0;
        out.emplace_back(t.T + z * PictureDay / 24.0, 1.0);
    }
    return out;
}

} // namespace qv
