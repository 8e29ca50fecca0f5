#include "pricefiles/layout/text_layout_detection.hpp"

#include "core/base/short_string.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/stream_text_reader.hpp"
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"
#include "core/time/time_zone.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int OpenFileLineLimit = 5000;
constexpr int AddWindowLineLimit = 2500;
// Without a time layout the Open File manager tests sample lines 0 to this.
constexpr std::size_t UntimedLastLine = 1000;
constexpr int PreviewLineCount = 12;
constexpr int FirstSampleLine = 4;
// Moments after the year 1400 (Julian centuries from 1900) count for the ambiguity.
constexpr double AmbiguityFloor = -5.0;
constexpr int YearOnlyDateCode = 19;

bool IsManager(TLayoutDetectionVariant v)
{
    return v == TLayoutDetectionVariant::OpenFileManager;
}

const T_TZ& ZoneOf(const TLayoutParseSettings& s)
{
    static const T_TZ none;
    return s.TimeZone ? *s.TimeZone : none;
}

bool ReadMoment(std::string_view line, int d, int t, const TLayoutParseSettings& s, double& moment,
                std::string* error)
{
    return ParsePriceLineForPreview(line, ZoneOf(s), d, t, s.PrefixFormat, s.CenturyFix, s.DefaultTimeOfDay,
                                    moment, error);
}

bool StartsWith(std::string_view s, std::string_view head)
{
    return s.substr(0, head.size()) == head;
}

// What one line read from the source gives: header values, a preview line, a sample line.
void TakeLine(TLayoutSampleRead& read, std::string_view line, int number, bool last)
{
    static const CharSet equals = MakeCharSet("=");
    static const CharSet wordEnds = MakeCharSet("\t ,.");
    if (StartsWith(line, "//DATA_FORMAT")) read.DataFormat = ExtractWord(2, line, equals);
    if (StartsWith(line, "//TIME_FORMAT")) read.TimeFormat = ExtractWord(2, line, equals);
    if (number <= PreviewLineCount) read.PreviewLines.emplace_back(line);
    if (number < FirstSampleLine || last || line.empty() || line == " ") return;
    if (StartsWith(line, "//") || StartsWith(line, "/*")) return;
    if (WordCount(line, wordEnds) == 1) return;
    read.Sample.emplace_back(line);
}

// The first item text that begins with Head (exact case); -1 when none does.
template <typename Texts> int FirstItemBeginningWith(const Texts& texts, std::string_view head)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (StartsWith(texts[i], head)) return static_cast<int>(i);
    return -1;
}

// The outcome of every pair under one prefix format, before any choice.
struct PairTests
{
    std::array<std::array<double, TimeLayoutCount>, DateLayoutCount> Steps{};
    std::array<std::array<bool, TimeLayoutCount>, DateLayoutCount> Descending{};
    std::array<std::array<double, TimeLayoutCount>, DateLayoutCount> SecondTimes{};
};

void TestEveryPair(const TLayoutSample& sample, const TLayoutParseSettings& parse, bool canDetect,
                   PairTests& tests, TLayoutPreviewTexts& previews, std::size_t& linesParsed)
{
    for (auto& row : tests.SecondTimes)
        row.fill(EmptyValue);
    for (auto& row : previews)
        for (std::string& text : row)
            text.clear();
    if (!canDetect) return;
    std::string preview;
    for (int t = 0; t < TimeLayoutCount; ++t)
        for (int d = 0; d < DateLayoutCount; ++d) {
            double step = 0;
            bool descending = false;
            if (TestTextLayout(sample, d, t, parse, step, descending, preview, &linesParsed)) {
                tests.Steps[d][t] = step;
                tests.Descending[d][t] = descending;
                double second = EmptyValue;
                if (!ReadMoment(sample[1], d, t, parse, second, nullptr)) second = EmptyValue;
                tests.SecondTimes[d][t] = second;
            } else if (IsManager(parse.Variant)) {
                previews[d][t] = preview;
            }
        }
}

} // namespace

bool TestTextLayout(const TLayoutSample& Sample, int DateCode, int TimeCode,
                    const TLayoutParseSettings& Settings, double& Step, bool& Descending,
                    std::string& PreviewText, std::size_t* LinesParsed)
{
    if (Sample.size() < LayoutMinimumSampleLines) {
        PreviewText.clear();
        return false;
    }
    std::size_t last = Sample.size() - 1;
    if (TimeCode == 0 && IsManager(Settings.Variant)) last = std::min(UntimedLastLine, last);

    std::string error;
    TOrvuDoubleList steps;
    int up = 0, down = 0;
    bool fell = false;
    double previous = EmptyValue;
    for (std::size_t i = 0; i <= last; ++i) {
        double moment = EmptyValue;
        if (LinesParsed) ++*LinesParsed;
        if (!ReadMoment(Sample[i], DateCode, TimeCode, Settings, moment, &error)) {
            PreviewText = error.substr(0, LayoutPreviewTextLength);
            return false;
        }
        if (i > 0) {
            if (moment > previous) ++up;
            if (moment < previous) {
                ++down;
                fell = true;
            }
            if (moment != previous) steps.Add(std::fabs(moment - previous));
        }
        previous = moment;
    }
    PreviewText.clear();
    Descending = IsManager(Settings.Variant) ? up < down : fell;
    Step = 0;
    if (steps.Count() > 0) {
        double smallest = 0, largest = 0;
        steps.MinMaxTrimmed(90, steps.Count() / 10, smallest, largest);
        if (!IsEmptyValue(smallest)) Step = smallest;
    }
    return true;
}

int Nearest_DT(double Step, int Current)
{
    if (!(Step > 0) || !std::isfinite(Step)) return Current;
    double best = 1e14;
    int row = Current;
    for (int k = 0; k < StandardBarPeriodCount; ++k) {
        if (!StandardBarPeriods[static_cast<std::size_t>(k)].Automatic) continue;
        const double p = StandardBarPeriodLength(k);
        const double gap = std::fabs(Step - p);
        const double d = std::max(gap / p, gap / Step);
        if (d < best) {
            best = d;
            row = k;
        }
    }
    return row;
}

TLayoutSampleRead ReadLayoutSample(const TLayoutSource& Source, TLayoutDetectionVariant Variant)
{
    const int limit = IsManager(Variant) ? OpenFileLineLimit : AddWindowLineLimit;
    TLayoutSampleRead read;
    if (Source.Lines) {
        read.Opened = true;
        const TLayoutSample& items = *Source.Lines;
        const std::size_t count = items.size();
        if (count <= 2) return read;
        for (std::size_t i = 0; i + 1 < count && i < static_cast<std::size_t>(limit); ++i) {
            const int number = static_cast<int>(i) + 1;
            const std::string_view item = std::string_view(items[i]).substr(0, ShortStringCapacity);
            TakeLine(read, item, number, static_cast<std::size_t>(number) == count - 1);
        }
        return read;
    }
    TStreamTextReader reader;
    StreamTextOpen(reader, Source.FileName);
    if (!reader.Stream) return read;
    read.Opened = true;
    std::string line;
    for (int number = 1; number <= limit && !StreamTextEof(reader); ++number) {
        StreamTextReadLine(reader, line, ShortStringCapacity);
        TakeLine(read, line, number, StreamTextEof(reader));
    }
    return read;
}

const TLayoutCandidate& TLayoutDetection::Cell(int DateCode, int TimeCode) const
{
    static const TLayoutCandidate none;
    if (DateCode < 0 || DateCode >= DateLayoutCount || TimeCode < 0 || TimeCode >= TimeLayoutCount)
        return none;
    return Candidates[static_cast<std::size_t>(DateCode)][static_cast<std::size_t>(TimeCode)];
}

TLayoutDetection DetectTextLayout(const TLayoutSource& Source, const TLayoutDetectionSettings& Settings)
{
    TLayoutDetection r;
    r.DateLayout = Settings.DateLayout;
    r.TimeLayout = Settings.TimeLayout;
    r.BarRow = Settings.BarRow;
    r.PrefixFormat = Settings.Parse.PrefixFormat;

    const TLayoutDetectionVariant variant = Settings.Parse.Variant;
    const bool manager = IsManager(variant);
    TLayoutSampleRead read = ReadLayoutSample(Source, variant);
    if (!read.Opened) {
        r.Status = LayoutSourceUnreadable;
        r.Message = "Error in reading file " + Source.FileName;
        return r;
    }
    r.DataFormat = std::move(read.DataFormat);
    r.TimeFormat = std::move(read.TimeFormat);
    if (manager) r.PreviewLines = std::move(read.PreviewLines);
    r.SampleLines = read.Sample.size();
    // The date items as the list holds them: refilled for the chosen time layout after each try.
    std::array<std::string, DateLayoutCount> dateItems = RefillDateLayoutLabels(Settings.TimeLayout);

    const std::uint8_t initial = Settings.Parse.PrefixFormat;
    TLayoutParseSettings parse = Settings.Parse;
    PairTests tests;
    TLayoutPreviewTexts initialPreviews;
    r.PrefixFormatsTried.push_back(initial);
    for (;;) {
        TestEveryPair(read.Sample, parse, Settings.CanDetect, tests, r.PreviewTexts, r.LinesParsed);
        if (r.PrefixFormatsTried.size() == 1) initialPreviews = r.PreviewTexts;

        // The passing pairs, in the order of the choice.
        r.Candidates = TLayoutCandidateTable{};
        r.Found = false;
        bool first = true;
        double previousSecond = 0;
        auto enter = [&](int d, int t, bool choose) {
            TLayoutCandidate& cell = r.Candidates[d][t];
            cell.Passed = true;
            cell.SecondTime = tests.SecondTimes[d][t];
            cell.Descending = tests.Descending[d][t];
            if (manager) {
                const int row = Nearest_DT(tests.Steps[d][t], r.BarRow);
                cell.PeriodIndex = static_cast<std::uint8_t>(row);
                if (choose) r.BarRow = row;
            }
            if (choose) {
                if (manager || first) {
                    r.DateLayout = d;
                    r.TimeLayout = t;
                } else {
                    r.TimeLayout = t;
                    if (std::fabs(cell.SecondTime) < std::fabs(previousSecond)) r.DateLayout = d;
                }
                first = false;
                r.Found = true;
            }
            previousSecond = cell.SecondTime;
        };
        for (int d = DateLayoutCount - 1; d >= 0; --d) {
            if (d == YearOnlyDateCode) continue;
            for (int t = 0; t < TimeLayoutCount; ++t)
                if (!IsEmptyValue(tests.SecondTimes[d][t])) enter(d, t, true);
        }
        if (!IsEmptyValue(tests.SecondTimes[YearOnlyDateCode][0])) enter(YearOnlyDateCode, 0, !r.Found);

        // Header values stand over the test's choice.
        if (!r.DataFormat.empty()) {
            const int d = FirstItemBeginningWith(dateItems, r.DataFormat);
            if (d >= 0) r.DateLayout = d;
        }
        if (!r.TimeFormat.empty()) {
            const int t = FirstItemBeginningWith(TimeLayoutItems, r.TimeFormat);
            if (t >= 0) r.TimeLayout = t;
        }
        dateItems = RefillDateLayoutLabels(r.TimeLayout);

        // Several date codes passing with one time code are ambiguous.
        r.PassedCount = 0;
        for (int t = 0; t < TimeLayoutCount; ++t) {
            int dated = 0;
            for (int d = 0; d < DateLayoutCount; ++d)
                if (r.Candidates[d][t].Passed && r.Candidates[d][t].SecondTime > AmbiguityFloor) ++dated;
            for (int d = 0; d < DateLayoutCount; ++d) {
                TLayoutCandidate& cell = r.Candidates[d][t];
                if (dated >= 2 && cell.Passed && cell.SecondTime > AmbiguityFloor) cell.Ambiguous = true;
                if (cell.Passed) ++r.PassedCount;
            }
        }
        if (r.PassedCount > 0) break;

        // Nothing passed: the next prefix format not yet tried, else the one in force again.
        int next = -1;
        for (int p = 0; p < RetriedPrefixFormats && next < 0; ++p)
            if (std::find(r.PrefixFormatsTried.begin(), r.PrefixFormatsTried.end(), p) ==
                r.PrefixFormatsTried.end())
                next = p;
        if (next < 0) { // the accounts shown are those of the prefix format back in force
            parse.PrefixFormat = initial;
            r.PreviewTexts = std::move(initialPreviews);
            break;
        }
        parse.PrefixFormat = static_cast<std::uint8_t>(next);
        r.PrefixFormatsTried.push_back(parse.PrefixFormat);
    }
    r.PrefixFormat = parse.PrefixFormat;
    return r;
}

std::string_view LayoutPreviewCaption(const TLayoutDetection& Detection)
{
    if (Detection.Found) return LayoutFoundCaption;
    return Detection.SampleLines < LayoutMinimumSampleLines ? LayoutTooFewLinesCaption : LayoutUnknownCaption;
}

} // namespace qv
