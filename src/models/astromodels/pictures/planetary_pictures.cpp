/*
 * Builds signed sums of body longitudes, turns each into one angle per bar and ranks the sums by
 * how well ten harmonics of that angle follow a target series. A candidate passes from the
 * generator to its angles, from these to its period, and from the period to a training and check
 * window, a fit and a score. The period has to be stored in the picture before any fit, because it
 * selects the target, the overtones and the window. Bars count from 1, so element 0 of the per-bar
 * vectors is filler, and EmptyValue marks missing numbers. The search threads share the context
 * read-only and write to separate pieces, which are joined in candidate order.
 */
#include "models/astromodels/pictures/planetary_pictures.hpp"

#include "app/metric/train_test_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr double E = EmptyValue;
// Candidates a part of the search takes at a time.
constexpr int CandidatesPerItem = 128;

// Appends every picture of M terms: bodies ascending from First, the signs of neighbouring equal
// bodies equal, the signs -1 before +1.
void Enumerate(int M, int Index, int First, TPlanetaryPicture& P, std::vector<int>& Bodies,
               std::vector<TPlanetaryPicture>& Out)
{
    if (Index == M) {
        // The signs, outer to inner, -1 before +1; a term whose body equals the one before copies its sign.
        const std::size_t m = static_cast<std::size_t>(M);
        // Positions whose sign may be chosen freely. Bodies 0, 0, 3 give positions 0 and 2, hence
        // four codes; code 1 sets -1 at position 0 and +1 at position 2, and after the copying
        // below the terms are -1, -1, 4.
        std::vector<int> free;
        for (std::size_t i = 0; i < m; ++i)
            if (i == 0 || Bodies[i] != Bodies[i - 1]) free.push_back(static_cast<int>(i));
        const int k = static_cast<int>(free.size());
        for (int code = 0; code < (1 << k); ++code) {
            std::vector<int> sign(m, 1);
            for (int f = 0; f < k; ++f)
                sign[static_cast<std::size_t>(free[static_cast<std::size_t>(f)])] =
                    (code >> (k - 1 - f)) & 1 ? 1 : -1;
            // Going left to right carries a sign through runs of three or more. Opposite signs on
            // the same body would cancel and leave only a shorter picture.
            for (std::size_t i = 1; i < m; ++i)
                if (Bodies[i] == Bodies[i - 1]) sign[i] = sign[i - 1];
            TPlanetaryPicture p;
            // The body number is raised by one so that body 0 can carry a sign too; readers of
            // Terms take zero as an unused place.
            for (std::size_t i = 0; i < m; ++i)
                p.Terms[i] = (Bodies[i] + 1) * sign[i];
            Out.push_back(p);
        }
        return;
    }
    // The next level starts at b itself, not b + 1, so a body may repeat, while the ascending
    // order keeps the same set of bodies from appearing twice in another order.
    for (int b = First; b < PicturePlanets; ++b) {
        Bodies[static_cast<std::size_t>(Index)] = b;
        Enumerate(M, Index + 1, b, P, Bodies, Out);
    }
}

// A longitude that is not finite becomes EmptyValue here, so callers need a single test for
// missing data.
double Longitude(const TFindDynamic& Series, int Bar, int Body)
{
    const double v = Real48ToDouble(Series.Bar(Bar).Lon[static_cast<std::size_t>(Body)]);
    return std::isfinite(v) ? v : E;
}

std::string Fixed(double V)
{
    std::string s = FloatToFixedText(7, 4, V);
    return s;
}

// sin(h psi) and cos(h psi) of harmonics 1..10 at every bar whose angle is set, made once per picture
// (the angle-sum recurrence from the first harmonic) for its fits and correlations.
struct HarmonicBasis
{
    // A row starts at bar * 20, so the second cosine of bar 3 is at 60 + 3 = 63.
    std::vector<double> Values; // 20 per bar: sin 1, cos 1, sin 2, cos 2, ...
    void Make(const std::vector<double>& Psi)
    {
        // Bar 0 and bars without an angle keep rows of zeros. Model would return a plausible 0 for
        // them, so its callers must test the angle first.
        Values.assign(Psi.size() * 2 * PictureHarmonics, 0.0);
        for (std::size_t b = 1; b < Psi.size(); ++b) {
            if (IsEmptyValue(Psi[b])) continue;
            const double r = Psi[b] * std::numbers::pi / 180;
            const double s1 = std::sin(r), c1 = std::cos(r);
            double sh = s1, ch = c1;
            double* v = &Values[b * 2 * PictureHarmonics];
            for (int h = 0; h < PictureHarmonics; ++h) {
                v[2 * h] = sh;
                v[2 * h + 1] = ch;
                // The new sine is held back because the cosine line still needs the old one. For
                // 30 degrees the first step gives 0.5 * 0.866 + 0.866 * 0.5 = 0.866, the sine of
                // 60 degrees. Each bar thus costs two trigonometric calls instead of twenty.
                const double next = sh * c1 + ch * s1;
                ch = ch * c1 - sh * s1;
                sh = next;
            }
        }
    }
    // Gives the same sum as TPictureFit::Model up to rounding, but from the stored row. Bar must
    // lie below the size of the angle vector given to Make.
    double Model(const TPictureFit& Fit, std::size_t Bar) const
    {
        const double* v = &Values[Bar * 2 * PictureHarmonics];
        double sum = 0;
        for (std::size_t i = 0; i < 2 * PictureHarmonics; ++i)
            sum += Fit.Coefficients[i] * v[i];
        return sum;
    }
};

// The Pearson correlation of model and target over the grid bars From..To where both are set.
double Correlation(const TPictureFit& Fit, const std::vector<double>& Psi, const HarmonicBasis& Basis,
                   const std::vector<double>& Target, int From, int To, std::vector<double>& X,
                   std::vector<double>& Y)
{
    X.clear();
    Y.clear();
    // Both ends are inclusive and are cut to the bars of Psi. Target is read with no bounds check
    // of its own, so it must be at least as long as Psi; both have N + 1 elements when they come
    // from the context's series.
    From = std::max(From, 1);
    To = std::min(To, static_cast<int>(Psi.size()) - 1);
    for (int b = From; b <= To; ++b) {
        const double t = Target[static_cast<std::size_t>(b)], psi = Psi[static_cast<std::size_t>(b)];
        if (IsEmptyValue(t) || IsEmptyValue(psi)) continue;
        X.push_back(Basis.Model(Fit, static_cast<std::size_t>(b)));
        Y.push_back(t);
    }
    return PearsonCorrelation(X, Y);
}

// Projects the target onto each harmonic: a coefficient is the mean of target times sine or cosine
// over the training bars A..M. There is no factor 2 as in a Fourier series, so the model matches
// the target in shape rather than in size; a common positive scale does not change a Pearson
// correlation.
TPictureFit FitWithBasis(const PictureContext& Context, const TPlanetaryPicture& Picture,
                         const std::vector<double>& Psi, const HarmonicBasis& Basis, int Target, int A, int M,
                         int B)
{
    TPictureFit fit;
    const std::vector<double>& target = Context.TargetAtBar[static_cast<std::size_t>(Target)];
    std::array<double, 2 * PictureHarmonics> used{};
    // The first harmonic is used whatever the period, even when the period is empty.
    used[0] = used[1] = 1;
    // An overtone counts only while its own length, the period divided by h, is longer than
    // MinOvertone bars. With a period of 100 days, daily bars and MinOvertone 20, harmonics 2 to 4
    // are on (100 / 4 = 25), and 5 is off because 20 is not above 20.
    for (int h = 2; h <= PictureHarmonics; ++h) {
        const bool on =
            IsUsableValue(Picture.Period) &&
            std::fabs(Picture.Period) / h > Context.Settings.Criteria.MinOvertone * Context.BarPeriodDays;
        used[static_cast<std::size_t>(2 * h - 2)] = used[static_cast<std::size_t>(2 * h - 1)] = on ? 1 : 0;
    }
    std::array<double, 2 * PictureHarmonics> sums{};
    int count = 0;
    const int from = std::max(A, 1), to = std::min(M, static_cast<int>(Psi.size()) - 1);
    for (int b = from; b <= to; ++b) {
        const double t = target[static_cast<std::size_t>(b)];
        if (IsEmptyValue(t) || IsEmptyValue(Psi[static_cast<std::size_t>(b)])) continue;
        ++count;
        const double* v = &Basis.Values[static_cast<std::size_t>(b) * 2 * PictureHarmonics];
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += t * v[i];
    }
    // With no usable training bar this is skipped, which avoids a division by zero.
    if (count > 0)
        for (std::size_t i = 0; i < sums.size(); ++i)
            fit.Coefficients[i] = used[i] != 0 ? sums[i] / count : 0.0;
    // One pair of buffers per thread: the parallel search needs no lock, and the storage is reused
    // from one candidate to the next.
    thread_local std::vector<double> x, y;
    // The check range M..B takes no part in the coefficients except for bar M, which belongs to
    // both ranges.
    fit.RCheck = Correlation(fit, Psi, Basis, target, M, B, x, y);
    fit.RFit = Correlation(fit, Psi, Basis, target, A, M, x, y);
    // A range whose end lies before its start gives EmptyValue, which scoring and text leave out.
    fit.RValid = Context.ValidTo >= Context.ValidFrom
                     ? Correlation(fit, Psi, Basis, target, Context.ValidFrom, Context.ValidTo, x, y)
                     : E;
    fit.RTest = Context.TestTo >= Context.TestFrom
                    ? Correlation(fit, Psi, Basis, target, Context.TestFrom, Context.TestTo, x, y)
                    : E;
    return fit;
}

// Fit is filled before the first refusal, so after false it still holds the coefficients and
// correlations.
bool EvaluateWithBasis(const PictureContext& Context, const TPlanetaryPicture& Picture,
                       const std::vector<double>& Psi, const HarmonicBasis& Basis, int A, int M, int B,
                       bool UseFilter, TPictureFit& Fit)
{
    const int target = ChooseTarget(Context.Settings.SimpleIndex, Picture.Period);
    Fit = FitWithBasis(Context, Picture, Psi, Basis, target, A, M, B);
    // The training stretch, converted to days, must cover at least 2.1 periods: a period of 100
    // days needs 210 days between A and M.
    if ((Context.T(M) - Context.T(A)) / OneDayJC < 2.1 * std::fabs(Picture.Period)) return false;
    if (IsEmptyValue(Fit.RCheck) || IsEmptyValue(Fit.RFit)) return false;
    const double critical = Context.Settings.Criteria.CriticalCorrelation;
    if (UseFilter && (Fit.RCheck < critical || Fit.RFit < critical)) return false;
    return true;
}

} // namespace

int TPlanetaryPicture::TermCount() const
{
    int n = 0;
    for (std::int32_t t : Terms)
        n += t != 0;
    return n;
}

// Evaluates the fit at any angle in degrees without a prepared basis; an empty angle gives an
// empty value.
double TPictureFit::Model(double Psi) const
{
    if (IsEmptyValue(Psi)) return E;
    double sum = 0;
    const double r = Psi * std::numbers::pi / 180;
    for (int h = 1; h <= PictureHarmonics; ++h) {
        const double a = Coefficients[static_cast<std::size_t>(2 * h - 2)];
        const double b = Coefficients[static_cast<std::size_t>(2 * h - 1)];
        // Overtones switched off by the fit have both coefficients zero, so their sine and cosine
        // need not be computed.
        if (a == 0 && b == 0) continue;
        sum += a * std::sin(h * r) + b * std::cos(h * r);
    }
    return sum;
}

// Entry 0 of TermCounts stands for three terms and entry 3 for six. The order made here also
// decides ties, since the results are sorted stably.
std::vector<TPlanetaryPicture> GeneratePictures(const std::array<bool, 4>& TermCounts)
{
    std::vector<TPlanetaryPicture> out;
    for (int m = 3; m <= 6; ++m) {
        if (!TermCounts[static_cast<std::size_t>(m - 3)]) continue;
        TPlanetaryPicture p;
        std::vector<int> bodies(static_cast<std::size_t>(m));
        Enumerate(m, 0, 0, p, bodies, out);
    }
    return out;
}

std::string PictureText(const TPlanetaryPicture& Picture)
{
    struct Token
    {
        int Sign, Body;
        // True until the token is a merged one, so that a multiple is not merged again.
        bool Plain;
        std::string Text;
    };
    std::vector<Token> tokens;
    for (std::int32_t t : Picture.Terms) {
        if (t == 0) continue;
        const int body = std::abs(t) - 1, sign = t > 0 ? 1 : -1;
        tokens.push_back({sign, body, true,
                          std::string(sign > 0 ? "+" : "-") +
                              std::string(ChartSlotNames[static_cast<std::size_t>(body)])});
    }
    // Longer runs are tried first, so four equal terms become one "4 x" and not two "2 x". Terms
    // 1, 1, -4 give "+2 x " with the name of body 0, then "-" with the name of body 3.
    for (int body = 0; body < PicturePlanets; ++body)
        for (int count = 6; count >= 2; --count)
            for (int sign : {1, -1}) {
                // The count is added to i rather than subtracted from the size, which is unsigned
                // and would wrap around when fewer tokens than count are left.
                for (std::size_t i = 0; i + static_cast<std::size_t>(count) <= tokens.size(); ++i) {
                    bool run = true;
                    for (std::size_t j = i; j < i + static_cast<std::size_t>(count) && run; ++j)
                        run = tokens[j].Plain && tokens[j].Body == body && tokens[j].Sign == sign;
                    if (!run) continue;
                    Token merged{sign, body, false,
                                 std::string(sign > 0 ? "+" : "-") + std::to_string(count) + " x " +
                                     std::string(ChartSlotNames[static_cast<std::size_t>(body)])};
                    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                                 tokens.begin() + static_cast<std::ptrdiff_t>(i) + count);
                    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), merged);
                    break;
                }
            }
    std::string text;
    for (const Token& t : tokens)
        text += t.Text;
    return text;
}

double PictureValue(const TFindDynamic& Series, const TPlanetaryPicture& Picture, int Bar)
{
    double sum = 0;
    for (std::size_t i = 0; i < Picture.Terms.size(); ++i) {
        const std::int32_t t = Picture.Terms[i];
        if (t == 0) continue;
        const double lon = Longitude(Series, Bar, std::abs(t) - 1);
        if (IsEmptyValue(lon)) {
            // A picture has at least three terms, so a gap in the first three empties the whole
            // angle; a gap in a later term only leaves that term out of this bar's sum.
            if (i < 3) return E;
            continue;
        }
        sum += t > 0 ? lon : -lon;
    }
    // The sum can leave the circle in either direction: 350 + 200 - 100 = 450 is brought back to
    // 90.
    return AngleMod(360, sum);
}

void PictureValues(const TFindDynamic& Series, const TPlanetaryPicture& Picture, std::vector<double>& Values)
{
    // The smaller count keeps the reads inside both the bars and the table. PictureContext uses
    // the same limit, which keeps angles and targets aligned bar by bar.
    const int n = std::min(Series.BarCount(), Series.TableBars());
    Values.assign(static_cast<std::size_t>(std::max(n, 0) + 1), E);
    for (int b = 1; b <= n; ++b)
        Values[static_cast<std::size_t>(b)] = PictureValue(Series, Picture, b);
}

// Derives the mean period in days from the whole angular travel over the grid, without looking for
// single turns.
double PicturePeriodOfValues(const TFindDynamic& Series, const std::vector<double>& Values)
{
    TOrvuDoubleList kept;
    for (std::size_t b = 1; b < Values.size(); ++b)
        if (Values[b] != 0) kept.Add(Values[b]);
    if (kept.Count() == 0) return E;
    const double travel = kept.AngularTravel();
    // Without travel there is no period, and the division below would fail. The empty result makes
    // PictureWindow refuse the picture.
    if (travel == 0 || IsEmptyValue(travel) || !std::isfinite(travel)) return E;
    const int n = static_cast<int>(Values.size()) - 1;
    // Time span times 360 over travel: 720 degrees in 200 days give 100 days. The direction of
    // motion is dropped by the absolute value.
    return std::fabs((Series.TOfIndex(n) - Series.TOfIndex(1)) * 360 / travel) / OneDayJC;
}

void PicturePeriod(const TFindDynamic& Series, TPlanetaryPicture& Picture)
{
    std::vector<double> values;
    PictureValues(Series, Picture, values);
    Picture.Period = PicturePeriodOfValues(Series, values);
}

// A limit belongs to the longer class: 69.9 days gives target 0, while exactly 70 gives 1. The
// sign of the period does not matter.
int ChooseTarget(bool SimpleIndex, double PeriodDays)
{
    if (SimpleIndex) return PictureIndexTarget;
    const double p = std::fabs(PeriodDays);
    if (p < 70) return 0;
    if (p < 210) return 1;
    if (p < 350) return 2;
    if (p < 700) return 3;
    return 4;
}

TIndicatorDescriptor PictureOscillator(const TIndicatorDescriptor& Base, int P)
{
    TIndicatorDescriptor d = Base;
    d.Kind = 3;
    d.RpoWin1 = 1;
    d.RpoWin2 = P;
    d.RpoWin3 = P;
    d.RpoMethod = 1;
    d.RpoField = 3;
    return d;
}

PictureContext::PictureContext(const TFindDynamic& Series, double LBC, double TestBorder,
                               const std::array<std::vector<double>, PictureTargetCount>& Targets,
                               const PictureSearchSettings& Settings)
    : Series(Series), LBC(LBC), TestBorder(TestBorder), Settings(Settings)
{
    N = std::min(Series.BarCount(), Series.TableBars());
    const TTime_Set& prices = Series.TimeSet;
    BarPeriodDays = prices.BarPeriod / OneDayJC;
    // The price bar of every grid bar is looked up once and then serves all targets; -1 means that
    // there are no prices.
    std::vector<int> priceBar(static_cast<std::size_t>(N + 1), -1);
    for (int b = 1; b <= N; ++b)
        priceBar[static_cast<std::size_t>(b)] =
            prices.Count() > 0 ? prices.FindBarByTime(0, Series.TOfIndex(b)) : -1;
    for (int k = 0; k < PictureTargetCount; ++k) {
        std::vector<double>& at = TargetAtBar[static_cast<std::size_t>(k)];
        at.assign(static_cast<std::size_t>(N + 1), E);
        const std::vector<double>& target = Targets[static_cast<std::size_t>(k)];
        for (int b = 1; b <= N; ++b) {
            // Targets are indexed by price bar, the result by grid bar. A bar without a price bar,
            // beyond the end of the target or with a value that is not finite stays empty.
            const int j = priceBar[static_cast<std::size_t>(b)];
            if (j >= 0 && j < static_cast<int>(target.size())) {
                const double v = target[static_cast<std::size_t>(j)];
                if (std::isfinite(v)) at[static_cast<std::size_t>(b)] = v;
            }
        }
    }
    // Without a usable LBC the validation and test ranges keep their initial values. Otherwise
    // validation runs from LBC to the test border, or covers just the bar of LBC when no border is
    // set.
    if (N > 0 && IsUsableValue(LBC)) {
        ValidFrom = Series.IndexOfTClamped(LBC);
        const double border = IsUsableValue(TestBorder) ? TestBorder : LBC;
        ValidTo = Series.IndexOfTClamped(border);
        // The border bar is shared by the validation and test ranges.
        TestFrom = ValidTo;
        const double last = prices.Count() > 0 ? prices.LastTime : Series.TMax;
        // Bars count from 1, so an end of 0 lies before the start and FitWithBasis reports the
        // test correlation as empty.
        TestTo = IsUsableValue(TestBorder) && IsUsableValue(last) ? Series.IndexOfTClamped(last) : 0;
    }
}

double PictureContext::T(int Bar) const
{
    return Series.TOfIndex(Bar);
}

// For a single picture: the basis is built anew on each call. The search calls FitWithBasis
// through EvaluateWithBasis instead, to use one basis for all intervals.
TPictureFit FitPicture(const PictureContext& Context, const TPlanetaryPicture& Picture,
                       const std::vector<double>& Psi, int Target, int A, int M, int B)
{
    HarmonicBasis basis;
    basis.Make(Psi);
    return FitWithBasis(Context, Picture, Psi, basis, Target, A, M, B);
}

bool EvaluatePicture(const PictureContext& Context, const TPlanetaryPicture& Picture,
                     const std::vector<double>& Psi, int A, int M, int B, bool UseFilter, TPictureFit& Fit)
{
    HarmonicBasis basis;
    basis.Make(Psi);
    return EvaluateWithBasis(Context, Picture, Psi, basis, A, M, B, UseFilter, Fit);
}

// K numbers the verification interval, starting at 0. An empty period is refused before the window
// search, which needs a real length.
bool PictureWindow(const PictureContext& Context, double PeriodDays, int K, int& A, int& M, int& B)
{
    if (!IsUsableValue(PeriodDays)) return false;
    return FindTrainTestWindowJD(Context.Settings.Criteria, Context.Series, Context.LBC, PeriodDays, K, A, M,
                                 B);
}

std::string PictureSearchResult::CountText() const
{
    return std::to_string(Analysed) + " pictures analyzed, " + std::to_string(Important) + " are important";
}

// Equal scores keep their generation order, so the ranking does not depend on how the work was
// divided.
void SortResults(std::vector<TA_Info>& Results)
{
    std::stable_sort(Results.begin(), Results.end(),
                     [](const TA_Info& A, const TA_Info& B) { return A.Score > B.Score; });
}

namespace {

// One candidate: false when dropped, else the record.
bool SearchCandidate(const PictureContext& C, TPlanetaryPicture Picture, std::vector<double>& Psi,
                     int& Analysed, TA_Info& Record)
{
    // Reversing all signs mirrors the angle, which only flips the sine coefficients and leaves
    // period and correlations as they were. Terms -1, -1, 4 therefore repeat 1, 1, -4, and just
    // the one with a positive first term is examined.
    if (Picture.Terms[0] < 0) return false;
    const PictureSearchSettings& S = C.Settings;
    PictureValues(C.Series, Picture, Psi);
    Picture.Period = PicturePeriodOfValues(C.Series, Psi);
    // The storage stays with the thread, but the contents belong to the previous candidate until
    // Make runs; the flag made guards against using them.
    thread_local HarmonicBasis basis;
    bool made = false;
    const int intervals = std::max(S.Criteria.VerificationIntervals, 1);
    TPictureFit fit;
    for (int k = 0; k < intervals; ++k) {
        int a = 0, m = 0, b = 0;
        if (!PictureWindow(C, Picture.Period, k, a, m, b)) return false;
        // A picture counts as analysed once its first window exists, even if a later test drops
        // it.
        if (k == 0) ++Analysed;
        // Built only after a window was found, so pictures without one cost no trigonometry.
        if (!made) {
            basis.Make(Psi);
            made = true;
        }
        // One failing interval drops the picture. After the loop fit holds the last interval, and
        // the text and score below come from that one alone.
        if (!EvaluateWithBasis(C, Picture, Psi, basis, a, m, b, S.UseFilter, fit)) return false;
        // This limit on the check correlation applies even when UseFilter is off; the filter adds
        // the same demand on the training range.
        if (IsEmptyValue(fit.RCheck) || fit.RCheck < S.Criteria.CriticalCorrelation) return false;
    }
    Record.Picture = Picture;
    Record.Text = PictureText(Picture) + ";  Period=" + DurationToText(0, Picture.Period) +
                  ";    r=" + Fixed(fit.RCheck);
    if (!IsEmptyValue(fit.RValid)) Record.Text += "; r valid=" + Fixed(fit.RValid);
    if (!IsEmptyValue(fit.RTest)) Record.Text += "; r test=" + Fixed(fit.RTest);
    // The score is the plain sum of the chosen correlations, so 0.62 and 0.41 give 1.03. A missing
    // one adds nothing, and with no rating chosen all scores are 0.
    double score = 0;
    if (S.RateTraining) score += fit.RCheck;
    if (S.RateValid && !IsEmptyValue(fit.RValid)) score += fit.RValid;
    if (S.RateTest && !IsEmptyValue(fit.RTest)) score += fit.RTest;
    Record.Score = score;
    return true;
}

} // namespace

PictureSearchResult FindBestPictures(const PictureContext& Context, const std::atomic<bool>* Break,
                                     const WorkMonitor* Monitor, int Parts)
{
    PictureSearchResult result;
    const std::vector<TPlanetaryPicture> candidates = GeneratePictures(Context.Settings.TermCounts);
    const int count = static_cast<int>(candidates.size());
    // Rounded up so that the remainder gets an item too: 300 candidates make 3 items of 128, 128
    // and 44.
    const int items = (count + CandidatesPerItem - 1) / CandidatesPerItem;
    struct Piece
    {
        std::vector<TA_Info> Records;
        int Analysed = 0;
    };
    // Sized before the threads start, with one piece per item, so no lock is needed and no element
    // moves while it is written.
    std::vector<Piece> pieces(static_cast<std::size_t>(items));
    std::atomic<bool> broken{false};
    RunItemsInParts(
        items, Parts,
        [&](int item) {
            // Read once per item, so an item already begun runs to its end. Records found before
            // the stop are still returned, with Broken set.
            if (Break && Break->load()) {
                broken = true;
                return;
            }
            Piece& piece = pieces[static_cast<std::size_t>(item)];
            std::vector<double> psi;
            const int from = item * CandidatesPerItem, to = std::min(count, from + CandidatesPerItem);
            for (int g = from; g < to; ++g) {
                TA_Info record;
                if (SearchCandidate(Context, candidates[static_cast<std::size_t>(g)], psi, piece.Analysed,
                                    record))
                    piece.Records.push_back(std::move(record));
            }
        },
        [&](int Done) {
            if (Monitor && items > 0) Monitor->Progress(double(Done) / double(items));
        });
    // Joining in item order restores the generation order, whichever thread finished first.
    for (Piece& piece : pieces) {
        result.Analysed += piece.Analysed;
        for (TA_Info& r : piece.Records)
            result.Results.push_back(std::move(r));
    }
    result.Important = static_cast<int>(result.Results.size());
    result.Broken = broken;
    SortResults(result.Results);
    return result;
}

// Recomputes the period and stores it in the caller's picture. The curve stays empty at every bar
// when there is no window or the evaluation refuses; in the second case Fit still carries its
// figures. Only interval 0 is used here, while the search records its last interval.
std::vector<double> PictureModelCurve(const PictureContext& Context, TPlanetaryPicture& Picture,
                                      TPictureFit& Fit)
{
    std::vector<double> psi;
    PictureValues(Context.Series, Picture, psi);
    Picture.Period = PicturePeriodOfValues(Context.Series, psi);
    std::vector<double> curve(psi.size(), E);
    Fit = TPictureFit{};
    int a = 0, m = 0, b = 0;
    if (!PictureWindow(Context, Picture.Period, 0, a, m, b)) return curve;
    if (!EvaluatePicture(Context, Picture, psi, a, m, b, Context.Settings.UseFilter, Fit)) return curve;
    // The model is drawn over all bars with an angle, not just the window it was fitted on.
    for (std::size_t i = 1; i < psi.size(); ++i)
        if (!IsEmptyValue(psi[i])) curve[i] = Fit.Model(psi[i]);
    return curve;
}

} // namespace qv
