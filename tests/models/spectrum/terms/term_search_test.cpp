// The planetary term search over fixtures of per-bar position records: its verification windows,
// the acceptance rules, the fit's shortest harmonic, the retry with fewer intervals, the targets, the
// simple spectrum and the term curve.
#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "models/spectrum/terms/term_search.hpp"
#include "platform/canvas/canvas.hpp"

#include <QColor>
#include <QImage>
#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::T0;

constexpr int kSun = 0, kMoon = 1;

double MoonDays()
{
    return qv::SynodicPeriod(kMoon, kMoon, 0) / Day;
}

// A daily history of Bars bars with its grid, bodies whose geocentric longitudes the test gives,
// the LBC on the last bar and the manual target.
class TermSearch : public ::testing::Test
{
protected:
    void Make(int Bars, const std::vector<int>& Bodies,
              const std::function<double(int Body, double Days)>& Longitude)
    {
        bars = Bars;
        std::vector<double> closes;
        for (int k = 0; k < Bars; ++k)
            closes.push_back(100 + 10 * std::sin(k * 0.21) + 0.01 * k);
        g.DailyHistory(closes, Bars + 60); // the grid goes on past the history
        for (int b = 1; b <= g->TableBars(); ++b) {
            auto& rec = g->Bar(b);
            const double days = (g->TOfIndex(b) - T0) / Day;
            for (const int body : Bodies)
                rec.Lon[static_cast<std::size_t>(body)] = qv::DoubleToReal48(Longitude(body, days));
        }
        for (const int body : Bodies)
            g->BodyFlags[static_cast<std::size_t>(body)] = 1;
        criteria.Objects = qv::TByteSet();
        for (const int body : Bodies)
            criteria.Objects.set(static_cast<std::size_t>(body));
        criteria.Algorithm = 1;
        criteria.ProjectionCycles = 6;
        criteria.VerificationCycles = 1.2;
        criteria.Overtones = 3;
        criteria.MinOvertone = 1;
        criteria.CriticalCorrelation = 0.5;
        criteria.VerificationIntervals = 1;
        profile = std::make_unique<qv::TPredictorProfile>(&*g);
        profile->SetLBC(T0 + (Bars - 1) * Day);
        search = std::make_unique<qv::TTermSearch>(*g, *profile);
        search->BuildTargets();
        search->Manual = qv::TTempArray(Bars);
        options.ManualTarget = true;
        options.RetryWithFewerIntervals = false;
    }
    // The manual target: F of the price bar (1-based).
    void Target(const std::function<double(int)>& F)
    {
        for (int t = 1; t <= bars; ++t)
            search->Manual[t] = F(t);
    }
    // The Moon's longitude on a cycle of its own period.
    static double MoonAngle(double Days) { return qv::AngleMod(360, Days * 360 / MoonDays()); }
    static double SinDeg(double A) { return std::sin(A * std::numbers::pi / 180); }

    int Run() { return search->Run(criteria, options); }

    gridtest::Grid g;
    int bars = 0;
    qv::CompositeCriteriaRec criteria;
    std::unique_ptr<qv::TPredictorProfile> profile;
    std::unique_ptr<qv::TTermSearch> search;
    qv::TermSearchOptions options;
};

TEST_F(TermSearch, ACandidateMustPassEveryVerificationWindow)
{
    Make(600, {kMoon}, [](int, double d) { return MoonAngle(d); });
    // Bar t lies at day t - 1; the LBC at day 599. Window k tests the days from 599 - (k + 1) V P to
    // 599 - k V P: the target follows the Moon except on window 2's testing days, where it is reversed.
    const double vp = 1.2 * MoonDays();
    Target([&](int t) {
        const double days = t - 1;
        const bool reversed = days > 599 - 3 * vp + 1 && days < 599 - 2 * vp - 1;
        return (reversed ? -1 : 1) * SinDeg(MoonAngle(days));
    });
    criteria.VerificationIntervals = 2;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(search->Terms[0].Body1, kMoon);
    EXPECT_GT(search->Terms[0].Correlation, 0.9);
    criteria.VerificationIntervals = 3;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(search->Terms.empty());
    EXPECT_TRUE(search->Spectrum.Count() == 0);
}

TEST_F(TermSearch, TheLaterOfTwoExactlyEqualCorrelationsIsRejected)
{
    // The Sun and the Moon on one and the same angle; with the target present only where both
    // candidates' windows see it alike, both fits are bit for bit the same.
    Make(1500, {kSun, kMoon}, [](int, double d) { return MoonAngle(d); });
    criteria.Algorithm = 0; // training from bar 1
    const double sunDays = qv::SynodicPeriod(kSun, kSun, 0) / Day;
    const int lbc = 1500;
    Target([&](int t) {
        const bool train = t<lbc - 1.2 * sunDays - 2, test = t> lbc - 1.2 * MoonDays() + 2;
        return train || test ? SinDeg(MoonAngle(t - 1)) + 0.3 * std::sin(t * 0.7) : qv::EmptyValue;
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(search->Terms[0].Body1, kSun);
    EXPECT_EQ(search->Terms[0].Body2, kSun);
    const double r = search->Terms[0].Correlation;
    // Alone, the Moon is a term of the same correlation, and its period is far from the Sun's.
    criteria.Objects.reset(kSun);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(search->Terms[0].Body1, kMoon);
    EXPECT_EQ(search->Terms[0].Correlation, r);
}

TEST(TermSimilarity, PeriodsWithinTwoPercentAndCorrelationsWithinTwoHundredths)
{
    gridtest::Grid g;
    qv::TPredictorProfile profile(&*g);
    qv::TTermSearch search(*g, profile);
    search.Accepted = {{100, 0.5}};
    auto apart = [](double Fraction) { return 100 * (1 + Fraction / 2) / (1 - Fraction / 2); };
    EXPECT_FALSE(search.IsSimilarTerm(0.51, apart(0.0201)));
    EXPECT_TRUE(search.IsSimilarTerm(0.51, apart(0.019)));
    EXPECT_TRUE(search.IsSimilarTerm(0.49, 100));
    EXPECT_FALSE(search.IsSimilarTerm(0.525, 100));
}

TEST_F(TermSearch, HarmonicsShorterThanTheMinimumKeepZeroCoefficients)
{
    Make(600, {kMoon}, [](int, double d) { return MoonAngle(d); });
    Target([&](int t) {
        const double a = MoonAngle(t - 1);
        double y = 0;
        for (int h = 1; h <= 12; ++h)
            y += SinDeg(h * a) / h;
        return y;
    });
    criteria.Overtones = 12;
    criteria.MinOvertone = 5;
    ASSERT_EQ(Run(), 1);
    const qv::TTerm& t = search->Terms[0];
    EXPECT_EQ(t.Overtones, 12);
    for (int h = 1; h <= 12; ++h) {
        const bool used = MoonDays() / h >= 5;
        EXPECT_EQ(t.SinCoef[static_cast<std::size_t>(h)] != 0, used) << h;
        EXPECT_EQ(t.CosCoef[static_cast<std::size_t>(h)] != 0, used) << h;
    }
    for (int h = 13; h <= qv::MaxTermOvertones; ++h)
        EXPECT_EQ(t.SinCoef[static_cast<std::size_t>(h)], 0) << h;
    EXPECT_LE(t.CurveMin, t.CurveMax);
}

TEST_F(TermSearch, OneTermRetriesWithFewerIntervalsDownToOne)
{
    Make(800, {kMoon}, [](int, double d) { return MoonAngle(d); });
    Target([&](int t) { return SinDeg(MoonAngle(t - 1)); });
    criteria.VerificationIntervals = 4;
    options.RetryWithFewerIntervals = true;
    int passes = 0;
    options.Progress = [&](int Percent) {
        if (Percent == 100) ++passes;
    };
    options.Parts = 1;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(criteria.VerificationIntervals, 1);
    EXPECT_EQ(passes, 4);
    // With one term and a single body the period range is one period: 151 times the same spectrum value.
    EXPECT_EQ(search->MinPeriod, search->MaxPeriod);
    ASSERT_EQ(search->Spectrum.Count(), 151);
    for (int i = 1; i < 151; ++i)
        EXPECT_EQ(search->Spectrum.GetItem(i), search->Spectrum.GetItem(0));
    EXPECT_GT(search->Spectrum.GetItem(0), 0);
    EXPECT_EQ(search->BodyColumn[kMoon], 1);
    EXPECT_TRUE(search->UsedBodies.test(kMoon));
    // The window of the spectrum analyzer: 251 periods, no retry.
    options.SpectrumPeriods = 251;
    options.RetryWithFewerIntervals = false;
    criteria.VerificationIntervals = 4;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(criteria.VerificationIntervals, 4);
    EXPECT_EQ(search->Spectrum.Count(), 251);
}

TEST_F(TermSearch, PhaseCandidatesAreSingleBodiesAndPairsKeepTheirOrder)
{
    // Sun, Moon and Mars with heliocentric longitudes too, on a target that follows the Moon's
    // phase against Mars's: only single phase terms and ordered pairs may come out.
    const int kMars = 4;
    Make(1200, {kSun, kMoon, kMars}, [](int body, double d) {
        return body == kSun    ? qv::AngleMod(360, d * 360 / 365.25)
               : body == kMoon ? MoonAngle(d)
                               : qv::AngleMod(360, d * 360 / 687);
    });
    for (int b = 1; b <= g->TableBars(); ++b) {
        const double d = (g->TOfIndex(b) - T0) / Day;
        g->Bar(b).Lon2[kMars] = static_cast<float>(qv::AngleMod(360, d * 360 / 687 + 40));
        g->Bar(b).Lon2[kSun] = static_cast<float>(qv::AngleMod(360, d * 360 / 365.25 + 180));
    }
    Target([&](int t) {
        return SinDeg(MoonAngle(t - 1) - (t - 1) * 360 / 687.0) + 0.5 * SinDeg(MoonAngle(t - 1));
    });
    criteria.CriticalCorrelation = 0.1;
    criteria.Overtones = 2;
    Run();
    ASSERT_FALSE(search->Terms.empty());
    for (const auto& t : search->Terms) {
        if (t.CoordKind == 7)
            EXPECT_EQ(t.Body1, t.Body2);
        else
            EXPECT_LE(t.Body1, t.Body2);
    }
    for (std::size_t i = 1; i < search->Terms.size(); ++i)
        EXPECT_GE(search->Terms[i - 1].Correlation, search->Terms[i].Correlation);

    // The same terms in the same order on one part and on eight.
    auto terms = search->Terms;
    options.Parts = 8;
    Run();
    ASSERT_EQ(search->Terms.size(), terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        EXPECT_TRUE(search->Terms[i].SameAs(terms[i]));
        EXPECT_EQ(search->Terms[i].Correlation, terms[i].Correlation);
        EXPECT_EQ(search->Terms[i].SinCoef, terms[i].SinCoef);
    }
    // A break before the first batch ends the run without terms.
    std::atomic<bool> stop{true};
    options.Break = &stop;
    EXPECT_EQ(Run(), 0);
}

TEST_F(TermSearch, TargetsSwitchByPeriod)
{
    Make(400, {kMoon}, [](int, double d) { return MoonAngle(d); });
    options.ManualTarget = false;
    const struct
    {
        double Days;
        int Oscillator;
    } cases[] = {{69.9, 0}, {70, 1}, {209.9, 1}, {210, 2}, {349, 2}, {350, 3}, {699, 3}, {700, 4}, {5000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(&search->TargetForPeriod(c.Days, options),
                  &search->Oscillators[static_cast<std::size_t>(c.Oscillator)])
            << c.Days;
    options.ManualTarget = true;
    EXPECT_EQ(&search->TargetForPeriod(10, options), &search->Manual);
    qv::TTempArray caller(400);
    options.CallerTarget = &caller;
    EXPECT_EQ(&search->TargetForPeriod(10, options), &caller);
    // The oscillators are computed over the price bars.
    EXPECT_EQ(search->Oscillators[0].Count(), 400);
    int present = 0;
    for (int t = 1; t <= 400; ++t)
        if (!qv::IsEmptyValue(search->Oscillators[0][t]) && search->Oscillators[0][t] != 0) ++present;
    EXPECT_GT(present, 300);
}

TEST(PlanetaryTerm, CurveAnglesAndCopies)
{
    qv::TTerm t;
    t.Overtones = 1;
    t.SinCoef[1] = 1;
    EXPECT_DOUBLE_EQ(t.Value(90), 1);
    t.Overtones = 3;
    t.CosCoef[3] = 2;
    EXPECT_NEAR(t.Value(90), 1 + 2 * std::cos(270 * std::numbers::pi / 180), 1e-12);
    t.CalcMinMax();
    EXPECT_LT(t.CurveMin, 0);
    EXPECT_GT(t.CurveMax, 2);

    // A bounded pair's angle is not reduced modulo 360.
    qv::TBarPositions bar;
    qv::ClearBarPositions(bar);
    bar.Lon[0] = qv::DoubleToReal48(10);
    bar.Lon[2] = qv::DoubleToReal48(350);
    bar.Lon[4] = qv::DoubleToReal48(350);
    EXPECT_NEAR(qv::TermAngle(bar, 0, 2, 0, true), -340, 1e-9);
    EXPECT_NEAR(qv::TermAngle(bar, 0, 4, 0, false), 20, 1e-9);
    EXPECT_NEAR(qv::TermAngle(bar, 2, 2, 0, false), 350, 1e-9);
    EXPECT_EQ(qv::TermAngle(bar, 0, 4, 2, false), qv::EmptyValue); // no heliocentric positions

    t.Body1 = 2;
    t.Body2 = 5;
    t.CoordKind = 2;
    t.PeriodDays = 400;
    t.Correlation = 0.4;
    t.Bounded = 1;
    const qv::TTerm copy = t.CreateCopy();
    EXPECT_TRUE(copy.SameAs(t));
    EXPECT_EQ(copy.PeriodDays, 400);
    EXPECT_EQ(copy.Correlation, 0.4);
    EXPECT_EQ(copy.Bounded, 1);
    EXPECT_EQ(copy.Overtones, 0);
    EXPECT_EQ(copy.SinCoef[1], 0);
    EXPECT_EQ(copy.CurveMax, 0);
}

} // namespace

namespace {

TEST_F(TermSearch, ShortTermsAndTheCallersTarget)
{
    Make(600, {kMoon}, [](int, double d) { return MoonAngle(d); });
    Target([&](int t) { return SinDeg(MoonAngle(t - 1)); });
    ASSERT_EQ(Run(), 1);
    // A minimum term period above the Moon's leaves nothing.
    options.MinTermPeriod = MoonDays() + 1;
    EXPECT_EQ(Run(), 0);
    options.MinTermPeriod = MoonDays() - 1;
    EXPECT_EQ(Run(), 1);

    // The caller's target is read by grid bar and its windows are grid windows (which round their
    // moments to grid bars a little differently): the same term here, where the grid's first bars
    // are the price bars.
    qv::TTempArray caller(g->TableBars());
    for (int b = 1; b <= g->TableBars(); ++b)
        caller[b] = SinDeg(MoonAngle((g->TOfIndex(b) - T0) / Day));
    options.MinTermPeriod = 0;
    options.ManualTarget = false;
    options.CallerTarget = &caller;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(search->Terms[0].Body1, kMoon);
    EXPECT_GT(search->Terms[0].Correlation, 0.99);
    // The caller's target reversed on the testing bars: the fit no longer holds there.
    for (int b = static_cast<int>(600 - 1.2 * MoonDays()) + 2; b <= g->TableBars(); ++b)
        caller[b] = -caller[b];
    EXPECT_EQ(Run(), 0);
}

} // namespace

namespace {

TEST(PlanetaryTerm, DrawsOneCycleFromLeftToRight)
{
    qv::TTerm t;
    t.Overtones = 1;
    t.SinCoef[1] = 1;
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas canvas(&image);
        t.Draw(canvas, qv::TRect{0, 0, 100, 60});
    }
    auto painted = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
        return n;
    };
    // The sine's crest lies a quarter across, its trough three quarters across.
    EXPECT_GT(painted(25, 0, 28), 10);
    EXPECT_EQ(painted(25, 32, 60), 0);
    EXPECT_GT(painted(75, 32, 60), 10);
    EXPECT_EQ(painted(75, 0, 28), 0);
}

} // namespace
