/*
 * Checks the picture search on synthetic longitudes whose speeds are known, so that the expected
 * numbers can be worked out by hand. Motions lays the longitudes on a daily grid, and targets are
 * mostly built from a picture's own angle. Pictures then pass through the stages of a search: they
 * are generated, valued per bar, given a period, fitted by harmonics, verified on later bars and
 * ranked. Terms number the bodies from 1 and carry a sign, while Lon counts from 0; target vectors
 * are indexed by price bar, so entry 0 lies before the first bar.
 */
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/astromodels/pictures/planetary_pictures.hpp"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::Grid;

constexpr double E = EmptyValue;

// Fills the terms from the front; a zero term ends a picture. The list may hold at most six terms,
// the size of Terms.
TPlanetaryPicture Picture(std::initializer_list<int> Terms)
{
    TPlanetaryPicture p;
    std::size_t i = 0;
    for (int t : Terms)
        p.Terms[i++] = t;
    return p;
}

// N daily grid bars with a price bar at each; body b moves Speeds[b] degrees a day from Start[b].
class Motions
{
public:
    explicit Motions(int N, std::array<double, 10> Speeds = {0.9856, 13.176, 1.383, 1.2, 0.524, 0.0831,
                                                             0.0335, 0.0117, 0.006, 0.004})
        : grid(N)
    {
        std::vector<double> closes(static_cast<std::size_t>(N), 100.0);
        grid.DailyHistory(closes, N);
        // Body s stands at 37 * s degrees on bar 1. fmod keeps the sign of its first argument, so
        // ten full turns are added for the bars before it: body 0 on bar 0 gives -0.9856 + 3600,
        // which folds to 359.0144.
        for (int b = -BarsBeforeGrid; b <= N + BarsAfterGrid; ++b)
            for (std::size_t s = 0; s < 10; ++s)
                grid->Bar(b).Lon[s] = DoubleToReal48(std::fmod(37.0 * s + Speeds[s] * (b - 1) + 3600, 360.0));
    }
    // Every target the same series over the price bars (entry i for price bar i).
    std::array<std::vector<double>, PictureTargetCount> Targets(const std::vector<double>& Values) const
    {
        std::array<std::vector<double>, PictureTargetCount> t;
        t.fill(Values);
        return t;
    }
    Grid grid;
};

TEST(PlanetaryPictures, TheCandidatesOfEachTermCount)
{
    // Slot m stands for m + 3 terms over ten bodies, a repeated body keeping one sign. Three terms
    // give 120 * 8 pictures of distinct bodies, 90 * 4 with one doubled and 10 * 2 with one
    // tripled: 960 + 360 + 20 = 1340.
    const std::array<int, 4> expected{1340, 6800, 28004, 97880};
    for (int m = 0; m < 4; ++m) {
        std::array<bool, 4> only{};
        only[static_cast<std::size_t>(m)] = true;
        EXPECT_EQ(GeneratePictures(only).size(),
                  static_cast<std::size_t>(expected[static_cast<std::size_t>(m)]));
    }
    const std::vector<TPlanetaryPicture> all = GeneratePictures({true, true, true, false});
    EXPECT_EQ(all.size(), 36144u);
    // The order: by bodies, then the signs with -1 first; equal neighbours share their sign.
    EXPECT_EQ(all[0], Picture({-1, -1, -1}));
    EXPECT_EQ(all[1], Picture({1, 1, 1}));
    EXPECT_EQ(all[2], Picture({-1, -1, -2}));
    EXPECT_EQ(all[3], Picture({-1, -1, 2}));
    std::set<std::array<std::int32_t, 6>> seen;
    int negativeFirst = 0;
    for (const TPlanetaryPicture& p : all) {
        EXPECT_TRUE(seen.insert(p.Terms).second);
        negativeFirst += p.Terms[0] < 0;
        // Bodies never fall within a picture, so one combination has one spelling and the set
        // above can catch a repeat. The loop ends at the zero that follows a shorter picture.
        for (std::size_t i = 1; i < 6 && p.Terms[i] != 0; ++i) {
            EXPECT_LE(std::abs(p.Terms[i - 1]), std::abs(p.Terms[i]));
            if (std::abs(p.Terms[i - 1]) == std::abs(p.Terms[i])) EXPECT_EQ(p.Terms[i - 1], p.Terms[i]);
        }
    }
    EXPECT_EQ(negativeFirst * 2, 36144); // each picture's mirror image is in the list
    EXPECT_EQ(seen.count(Picture({1, 1, -1}).Terms), 0u);
}

TEST(PlanetaryPictures, TextsCompactRunsOfEqualTerms)
{
    EXPECT_EQ(PictureText(Picture({1, 1, -2, 5})), "+2 x Sun-Moon+Mars");
    EXPECT_EQ(PictureText(Picture({1, 1, 1})), "+3 x Sun");
    EXPECT_EQ(PictureText(Picture({-3, 4, 10})), "-Mercury+Venus+Pluto");
    EXPECT_EQ(PictureText(Picture({-7, -7, 9, 9, 9, 9})), "-2 x Saturn+4 x Neptune");
}

TEST(PlanetaryPictures, ValuesAndPeriods)
{
    Motions m(200);
    const TPlanetaryPicture p = Picture({1, -2, 5, 6});
    const auto lon = [&](int b, int s) {
        return Real48ToDouble(m.grid->Bar(b).Lon[static_cast<std::size_t>(s)]);
    };
    // Term -2 subtracts Lon[1] and term 6 adds Lon[5]. The raw sum lies above -360, so adding 720
    // keeps the result of fmod from going negative.
    EXPECT_NEAR(PictureValue(*m.grid, p, 10),
                std::fmod(lon(10, 0) - lon(10, 1) + lon(10, 4) + lon(10, 5) + 720, 360), 1e-9);
    // An empty fourth term is left out; an empty second term empties the value.
    m.grid->Bar(10).Lon[5] = DoubleToReal48(E);
    EXPECT_NEAR(PictureValue(*m.grid, p, 10), std::fmod(lon(10, 0) - lon(10, 1) + lon(10, 4) + 720, 360),
                1e-9);
    m.grid->Bar(10).Lon[1] = DoubleToReal48(E);
    EXPECT_EQ(PictureValue(*m.grid, p, 10), E);

    // Sun - Mars + Uranus moves 0.4733 degrees a day: a period of 360 / 0.4733 days.
    TPlanetaryPicture q = Picture({1, -5, 8});
    PicturePeriod(*m.grid, q);
    EXPECT_NEAR(q.Period, 360 / (0.9856 - 0.524 + 0.0117), 1e-6);
    Motions still(100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TPlanetaryPicture r = Picture({1, 2, 3});
    PicturePeriod(*still.grid, r);
    EXPECT_EQ(r.Period, E);
    // The length of the period chooses the target whatever its sign: -100 gives 1, not 0 as the
    // short periods do. A limit belongs to the band above it, as 699 gives 3 and 700 gives 4. With
    // true the index target is taken instead.
    EXPECT_EQ(ChooseTarget(false, 69.9), 0);
    EXPECT_EQ(ChooseTarget(false, -100), 1);
    EXPECT_EQ(ChooseTarget(false, 699), 3);
    EXPECT_EQ(ChooseTarget(false, 700), 4);
    EXPECT_EQ(ChooseTarget(true, 10), PictureIndexTarget);
}

// 3 x Sun at a third of a degree a day: over 360 bars its angle takes every degree once.
TEST(PlanetaryPictures, TheFitTakesTheMeansOfTheHarmonics)
{
    Motions m(360, {1.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int b = -BarsBeforeGrid; b <= 360 + BarsAfterGrid; ++b)
        m.grid->Bar(b).Lon[0] = DoubleToReal48(std::fmod((b - 1) / 3.0 + 360, 360.0));
    TPlanetaryPicture p = Picture({1, 1, 1});
    std::vector<double> psi;
    PictureValues(*m.grid, p, psi);
    p.Period = PicturePeriodOfValues(*m.grid, psi);
    // The zero of bar 1 is left out of the travel: 358 degrees over 359 days.
    EXPECT_NEAR(p.Period, 359.0 * 360 / 358, 1e-6);
    const double A = 2.0, B = -3.0;
    std::vector<double> target(361, E);
    for (int j = 1; j <= 360; ++j) {
        const double r = psi[static_cast<std::size_t>(j)] * std::numbers::pi / 180;
        target[static_cast<std::size_t>(j)] = A * std::sin(r) + B * std::cos(3 * r);
    }
    const PictureContext c(*m.grid, m.grid->TMax, E, m.Targets(target), PictureSearchSettings{});
    const TPictureFit fit = FitPicture(c, p, psi, 0, 1, 360, 360);
    // Coefficients come in pairs of sine and cosine per harmonic, so index 5 is the cosine of
    // harmonic 3. Each is the mean of target times wave: over a full turn a squared wave averages
    // 1/2, giving 2 / 2 = 1 and -3 / 2 = -1.5, while products of different waves average 0.
    for (std::size_t i = 0; i < fit.Coefficients.size(); ++i) {
        const double expected = i == 0 ? A / 2 : i == 5 ? B / 2 : 0;
        EXPECT_NEAR(fit.Coefficients[i], expected, 1e-9) << i;
    }
    EXPECT_GT(fit.RFit, 0.99);
    // A period below 2 x 7 bar periods keeps harmonic 1 only.
    p.Period = 13;
    const TPictureFit short1 = FitPicture(c, p, psi, 0, 1, 360, 360);
    EXPECT_NEAR(short1.Coefficients[0], A / 2, 1e-9);
    for (std::size_t i = 2; i < short1.Coefficients.size(); ++i)
        EXPECT_EQ(short1.Coefficients[i], 0) << i;
}

// A target that follows Sun - Moon - Mars (a period of 28.3 days) over 1500 days, the LBC 300 days before the
// end.
class Search : public ::testing::Test
{
protected:
    Search() : m(1500)
    {
        std::vector<double> target(1501, E);
        for (int j = 1; j <= 1500; ++j) {
            // The angle moves 0.9856 - 13.176 - 0.524 = -12.7144 degrees a day, hence the 28.3
            // days. The weaker wave of about 9 days added below depends on the bar number alone
            // and acts as a disturbance.
            const double psi = PictureValue(*m.grid, Picture({1, -2, -5}), j);
            target[static_cast<std::size_t>(j)] =
                std::sin(psi * std::numbers::pi / 180) + 0.3 * std::sin(j * 0.7);
        }
        targets = m.Targets(target);
        lbc = m.grid->TOfIndex(1200);
        border = m.grid->TOfIndex(1350);
    }
    Motions m;
    std::array<std::vector<double>, PictureTargetCount> targets;
    double lbc = 0, border = 0;
};

TEST_F(Search, TheWindowsWalkBackFromTheLbc)
{
    PictureSearchSettings s;
    const PictureContext c(*m.grid, lbc, border, targets, s);
    int a = 0, mm = 0, b = 0;
    // The window comes back as three bars: the fit runs from a to mm and the verification from mm
    // to b. Interval 1 must end at the mm of interval 0, so the verified stretches follow each
    // other without overlap.
    ASSERT_TRUE(PictureWindow(c, 100, 0, a, mm, b));
    EXPECT_EQ(b, m.grid->IndexOfT(lbc));
    EXPECT_EQ(a, 1); // algorithm "1": the fit from bar 1
    int a1 = 0, m1 = 0, b1 = 0;
    ASSERT_TRUE(PictureWindow(c, 100, 1, a1, m1, b1));
    EXPECT_EQ(b1, mm);
    EXPECT_FALSE(PictureWindow(c, E, 0, a, mm, b));
}

TEST_F(Search, PartsGiveTheOnePartResultAndTheBestPictureLeads)
{
    PictureSearchSettings s;
    s.TermCounts = {true, false, false, false};
    const PictureContext c(*m.grid, lbc, border, targets, s);
    const PictureSearchResult one = FindBestPictures(c, nullptr, nullptr, 1);
    ASSERT_GT(one.Results.size(), 0u);
    EXPECT_EQ(one.Important, static_cast<int>(one.Results.size()));
    EXPECT_GE(one.Analysed, one.Important);
    EXPECT_EQ(one.Results.front().Picture.Terms, Picture({1, -2, -5}).Terms);
    EXPECT_EQ(one.Results.front().Text.substr(0, 24), "+Sun-Moon-Mars;  Period=");
    EXPECT_NE(one.Results.front().Text.find("; r valid="), std::string::npos);
    for (std::size_t k = 1; k < one.Results.size(); ++k)
        EXPECT_GE(one.Results[k - 1].Score, one.Results[k].Score);
    // 1340 candidates split evenly into 2 parts but leave 3 over with 7. Order and scores are
    // compared exactly, so joining the parts must not let equal scores change places.
    for (int parts : {2, 7}) {
        const PictureSearchResult other = FindBestPictures(c, nullptr, nullptr, parts);
        ASSERT_EQ(other.Results.size(), one.Results.size()) << parts;
        EXPECT_EQ(other.CountText(), one.CountText());
        for (std::size_t k = 0; k < one.Results.size(); ++k) {
            EXPECT_EQ(other.Results[k].Text, one.Results[k].Text);
            EXPECT_EQ(other.Results[k].Score, one.Results[k].Score);
        }
    }
    // The flag is up before the search starts; a stopped search hands out no partial list.
    std::atomic<bool> stop{true};
    const PictureSearchResult broken = FindBestPictures(c, &stop);
    EXPECT_TRUE(broken.Broken);
    EXPECT_TRUE(broken.Results.empty());
}

TEST_F(Search, RatingsFiltersAndIntervals)
{
    PictureSearchSettings s;
    s.TermCounts = {true, false, false, false};
    s.RateTraining = s.RateValid = s.RateTest = false;
    const PictureContext unrated(*m.grid, lbc, border, targets, s);
    const PictureSearchResult r = FindBestPictures(unrated);
    ASSERT_GT(r.Results.size(), 1u);
    for (const TA_Info& i : r.Results)
        EXPECT_EQ(i.Score, 0);
    // Unrated pictures keep their found order: the candidates' order.
    const std::vector<TPlanetaryPicture> order = GeneratePictures(s.TermCounts);
    // This index never moves back, so a result out of the candidates' order would drive it to the
    // end of the list and fail the check.
    std::size_t at = 0;
    for (const TA_Info& i : r.Results) {
        while (at < order.size() && order[at].Terms != i.Picture.Terms)
            ++at;
        EXPECT_LT(at, order.size());
    }
    // Without the filter a picture is also kept when only its verification passes.
    s.UseFilter = false;
    s.Criteria.VerificationIntervals = 1;
    const PictureContext loose(*m.grid, lbc, border, targets, s);
    EXPECT_GE(FindBestPictures(loose).Results.size(), r.Results.size());
}

// A target buried in noise on the fitting bars and clean after them: the fit's correlation is low,
// the verification's high. "Use Filter" down drops the picture, up keeps it.
TEST(PlanetaryPictures, WithoutTheFilterALowFittingCorrelationIsKept)
{
    Motions m(4000);
    TPlanetaryPicture p = Picture({1, -2, -5});
    std::vector<double> psi;
    PictureValues(*m.grid, p, psi);
    p.Period = PicturePeriodOfValues(*m.grid, psi);
    std::vector<double> target(4001, E);
    for (int j = 1; j <= 4000; ++j) {
        const double clean = std::sin(psi[static_cast<std::size_t>(j)] * std::numbers::pi / 180);
        // The noise spreads over -10 to 10 and is computed from j, so each run gets the same
        // series. Its variance of about 33 against 0.5 for the sine leaves a correlation near
        // sqrt(0.5 / 33.8) = 0.12.
        const double noise = 20 * (std::fmod(std::fabs(std::sin(j * 12.9898) * 43758.5453), 1.0) - 0.5);
        target[static_cast<std::size_t>(j)] = j <= 3500 ? clean + noise : clean;
    }
    const PictureContext c(*m.grid, m.grid->TOfIndex(3900), E, m.Targets(target), PictureSearchSettings{});
    TPictureFit fit;
    // Bars 1 to 3500 are fitted and those up to 3900 verify. The bool is the filter. The fit is
    // filled in even for a refused picture, since its correlations are read next.
    EXPECT_FALSE(EvaluatePicture(c, p, psi, 1, 3500, 3900, true, fit));
    EXPECT_LT(fit.RFit, 0.15);
    EXPECT_GT(fit.RCheck, 0.8);
    EXPECT_TRUE(EvaluatePicture(c, p, psi, 1, 3500, 3900, false, fit));
    // A fitting window shorter than 2.1 periods fails whatever the filter.
    EXPECT_FALSE(EvaluatePicture(c, p, psi, 3460, 3500, 3900, false, fit));
}

TEST_F(Search, TheModelCurveOfAPicture)
{
    PictureSearchSettings s;
    const PictureContext c(*m.grid, lbc, border, targets, s);
    TPlanetaryPicture p = Picture({1, -2, -5});
    TPictureFit fit;
    const std::vector<double> curve = PictureModelCurve(c, p, fit);
    ASSERT_EQ(curve.size(), 1501u);
    EXPECT_NE(curve[100], E);
    EXPECT_GT(fit.RCheck, 0.5);
    TPlanetaryPicture none = Picture({1, 1, 1});
    // Motionless bodies give the picture no period, so nothing can be fitted and the curve holds
    // no values.
    Motions still(100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const PictureContext d(*still.grid, still.grid->TMax, E, targets, s);
    const std::vector<double> empty = PictureModelCurve(d, none, fit);
    for (double v : empty)
        EXPECT_EQ(v, E);
}

} // namespace
