/*
 * Filters and rescores a back test, lists the combinations whose hit rate lies between two limits,
 * and maps between the time strip's pixels, steps and moments. The filter run passes its settings
 * to ScoreResults, reads Info.Scores for the chosen model, then calls ScoreResults again without a
 * filter, so that reading has to happen between the two calls. The strip functions rely on the
 * range from StepsThatRan, and steps without a moment are left out of ranges, profiles and curve
 * lines.
 */
#include "models/neural/btresults/bt_variance.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

TBTStepRange StepsThatRan(const TBack_Testing_Info& Info)
{
    TBTStepRange range;
    const int s = Info.IncrementLBCTimes;
    for (int l = 0; l <= s && l < static_cast<int>(Info.StepMoments.size()); ++l) {
        const double t = Info.StepMoments[static_cast<std::size_t>(l)];
        // Steps without a moment are skipped but do not end the search. With moments only at steps
        // 1 and 3 the range is 1 to 3, and step 2 lies inside it although it has none.
        if (t == EmptyValue) continue;
        if (!range.Found) {
            range.Found = true;
            range.First = l;
            range.FirstMoment = t;
        }
        range.Last = l;
        range.LastMoment = t;
    }
    return range;
}

bool ReadDayTime(std::string_view Word, double& Hours)
{
    const std::size_t colon = Word.find(':');
    // A word without a colon is taken as decimal hours with no range check. "9:30" goes on below
    // and becomes 9 + 30 / 60 = 9.5.
    if (colon == std::string_view::npos) return TextToFloatOk(Word, Hours);
    std::int32_t h = 0, m = 0;
    const std::string_view hours = Word.substr(0, colon), minutes = Word.substr(colon + 1);
    if (hours.empty() || minutes.empty() || !TextToIntOk(hours, h) || !TextToIntOk(minutes, m)) return false;
    if (h < 0 || m < 0 || m >= 60) return false;
    Hours = h + m / 60.0;
    return true;
}

TOrvuDoubleAndDoubleList ParseExcludedHours(const std::vector<std::string>& Lines)
{
    static const CharSet blanks = MakeCharSet(" \t");
    TOrvuDoubleAndDoubleList pairs;
    for (const std::string& line : Lines) {
        double from = 0.0, to = 0.0;
        // Both words must be readable or the line adds nothing, so blank and half-typed lines drop
        // out. "8:00 10:30" adds the pair 8.0 and 10.5, in the order written.
        if (ReadDayTime(ExtractWordAnsi(1, line, blanks), from) &&
            ReadDayTime(ExtractWordAnsi(2, line, blanks), to))
            pairs.Add(from, to, 0);
    }
    return pairs;
}

TBTVarianceResult RunVarianceFilter(TBack_Testing_Info& Info, const TBTVarianceSettings& Settings)
{
    TBTVarianceResult result;
    // The limits may arrive in either order. They are sorted before the early return, so the
    // caller gets them even when there is nothing to score.
    result.Min = std::min(Settings.Min, Settings.Max);
    result.Max = std::max(Settings.Min, Settings.Max);
    if (Info.IncrementLBCTimes < 0 || !Info.Values.Allocated() || !Info.Scores.Allocated()) return result;

    TBack_Testing_Info_Filter filter;
    // The filter holds the model in one byte, so the number is clamped before the cast: 300
    // becomes 255 instead of wrapping to 44. The table below tests the unclamped number, so -1
    // lists nothing.
    filter.Model = static_cast<std::uint8_t>(std::clamp(Settings.Model, 0, 255));
    filter.UseNetwork = Settings.Network;
    filter.UseLinear = Settings.Linear;
    filter.Criteria.reset();
    for (std::size_t m = 0; m < Settings.Criteria.size() && m < 256; ++m)
        if (Settings.Criteria[m]) filter.Criteria.set(m);
    filter.Page = Settings.Page;
    filter.FirstSteps = Settings.SampleSize;
    filter.SelectedFirst = Settings.SelectedFirst;
    filter.SelectedLast = Settings.SelectedLast;
    if (Settings.Page == TBack_Testing_Info_Filter::PageTime)
        filter.ExcludedHours = ParseExcludedHours(Settings.HourLines);

    Info.ScoreResults(&filter, result.Count, &result.StepCurve);
    if (Settings.Smooth != 0) result.StepCurve.Smooth(Settings.Smooth, 3);

    // The table reads the scores of the filtered call, so this block must stay ahead of the
    // closing unfiltered one.
    const int model = Settings.Model;
    if (model >= 0 && model < Info.ModelCount()) {
        for (int j = 0; j < Info.OutputCount(); ++j)
            for (int m = 0; m < Info.CriteriaCount(); ++m) {
                if (static_cast<std::size_t>(m) >= Settings.Criteria.size() ||
                    !Settings.Criteria[static_cast<std::size_t>(m)])
                    continue;
                for (int k = 0; k < 2; ++k) {
                    if ((k == 0 && !Settings.Network) || (k == 1 && !Settings.Linear)) continue;
                    const TBT_Score& score = Info.Scores(model, j, k, m);
                    const int n = score.Right + score.Wrong;
                    // A combination without counted steps has no percentage, and skipping it
                    // avoids a division by zero.
                    if (n <= 0) continue;
                    const double p = 100.0 * score.Right / n;
                    // Both limits are inclusive: 7 right and 3 wrong give 70, which stays in for
                    // limits 70 and 100.
                    if (p < result.Min || p > result.Max) continue;
                    std::string text = std::string(k == 0 ? "NN: " : "LIN: ") +
                                       BackTestCriterionText(Info.Criteria[static_cast<std::size_t>(m)], 0) +
                                       "  " + Info.Outputs[static_cast<std::size_t>(j)]->ShortName;
                    // Control codes in the criterion text or the short name would end up in the
                    // list. The unsigned cast keeps letters above code 127.
                    text.erase(std::remove_if(text.begin(), text.end(),
                                              [](char c) { return static_cast<unsigned char>(c) < 32; }),
                               text.end());
                    result.Table.emplace_back(p, std::move(text));
                }
            }
        // Highest percentage first. The stable sort keeps equal ones in the order of the loops:
        // output, then criterion, then network before linear.
        std::stable_sort(result.Table.begin(), result.Table.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [p, text] : result.Table)
            result.Lines.push_back(FormatFloatText("%5.2f", p) + "%  " + text);
    }

    // This call runs without a filter and its count is dropped, so result.Count keeps the filtered
    // number.
    std::int32_t all = 0;
    Info.ScoreResults(nullptr, all, nullptr);
    return result;
}

std::array<double, 25> BuildHourProfile(const TBack_Testing_Info& Info, int Model, const TBTSelection& Sel)
{
    std::array<double, 25> bins{};
    if (!Info.Scores.Allocated() || !Info.Values.Allocated()) return bins;
    if (Model < 0 || Model >= Info.ModelCount() || Sel.Output < 0 || Sel.Output >= Info.OutputCount() ||
        Sel.Criterion < 0 || Sel.Criterion >= Info.CriteriaCount() || (Sel.Part != 0 && Sel.Part != 1))
        return bins;
    for (int l = 0; l <= Info.IncrementLBCTimes && l < static_cast<int>(Info.StepMoments.size()); ++l) {
        const double v = Info.Values(Model, Sel.Output, Sel.Part, l, Sel.Criterion).first;
        const double t = Info.StepMoments[static_cast<std::size_t>(l)];
        if (v == EmptyValue || t == EmptyValue || v == 0.0) continue;
        int year = 0, month = 0, day = 0;
        double hour = 0.0, time = 0.0;
        CalendarFromJulian(year, month, day, t, hour, time);
        // The hour is cut to its whole part, so 14.75 falls into bin 14. The clamp keeps the index
        // inside the 25 bins.
        const int h = std::clamp(static_cast<int>(std::trunc(hour)), 0, 24);
        // Each bin holds a balance, not a count: values 0.4, 0.2 and -0.1 in the same hour leave
        // 1.
        bins[static_cast<std::size_t>(h)] += v > 0 ? 1.0 : -1.0;
    }
    return bins;
}

int StripPixelToStep(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X)
{
    // The pixel range is the source and the step range the target: steps 0 to 20 over pixels 100
    // to 300 put pixel 200 on step 10.
    return ValueToPixel(Range.First, Range.Last, AreaLeft, AreaRight, X);
}

double StripPixelToMoment(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X)
{
    // A strip of zero width would divide by zero. Otherwise X is not clamped, so a pixel outside
    // the area gives a moment outside the range.
    if (AreaRight == AreaLeft) return Range.FirstMoment;
    return Range.FirstMoment + (static_cast<double>(X) - AreaLeft) * (Range.LastMoment - Range.FirstMoment) /
                                   (AreaRight - AreaLeft);
}

std::pair<int, int> DragToSteps(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X1, int X2, int S)
{
    int a = StripPixelToStep(AreaLeft, AreaRight, Range, X1);
    int b = StripPixelToStep(AreaLeft, AreaRight, Range, X2);
    // A drag to the left gives the larger step first, so the ends are swapped before clamping.
    if (a > b) std::swap(a, b);
    // std::clamp needs its upper bound to be no less than the lower one, hence at least 0 for a
    // negative S.
    const int top = std::max(S, 0);
    return {std::clamp(a, 0, top), std::clamp(b, 0, top)};
}

std::vector<std::string> StepCurveLines(const TBack_Testing_Info& Info, const TOrvuDoubleList& Curve)
{
    std::vector<std::string> lines;
    for (int i = 0; i < Curve.Count(); ++i) {
        // Curve entries and moments share the step index, so the lines end where the moments do.
        if (static_cast<std::size_t>(i) >= Info.StepMoments.size()) break;
        const double t = Info.StepMoments[static_cast<std::size_t>(i)];
        if (t == EmptyValue) continue;
        lines.push_back(FormatDateTimeHours(102, t, 0.0) + "  " +
                        FloatToCompactText(false, Curve.GetItem(i)));
    }
    return lines;
}

} // namespace qv
