/*
 * Collects chosen cycles and their overtones and turns them into wave events, each period being
 * held as text that is parsed back when needed. Adding cycles extends the texts, the grouped model
 * and the list of periods together, and a group's number is its index in that list. The plain
 * event list is rebuilt from the texts alone, while the harmonic weighting works on the grouped
 * model and its periods. The sign of a period tells bars from days, so it has to survive every
 * step.
 */
#include "models/spectrum/analyzer/cycle_box.hpp"

#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/spectrum.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Listed(const std::vector<std::string>& Texts, const std::string& Text)
{
    return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

} // namespace

std::vector<std::string>& CycleBoxTexts()
{
    // Created on first use and handed out by reference, so every caller changes the same list.
    static std::vector<std::string> texts;
    return texts;
}

TEvList& CycleBoxEvents()
{
    static TEvList events;
    return events;
}

double CycleBoxMinimumPeriod(int TargetKind, const CycleBoxOptions& O)
{
    // The option counts bar steps, so it is converted to the unit of the target: 8 steps of a
    // 7-day bar make 56 days, while for price bars it stays 8.
    if (TargetKind == TargetKindBars) return O.MinOvertone;
    if (TargetKind == TargetKindMetric) return O.MinOvertone * O.MetricUnit;
    return O.MinOvertone * O.BarDays;
}

double CycleBoxPeriod(const std::string& Text)
{
    // Skips the leading blanks of the padded text and keeps the sign. A text without a number
    // gives 0.
    return std::strtod(Text.c_str(), nullptr);
}

void AddCyclesToBox(const TSpectrumAnalysis& Analysis, const std::vector<bool>& Ticked,
                    const CycleBoxOptions& O, std::vector<std::string>& Texts, TEvList& Model,
                    TOrvuDoubleList& Periods)
{
    const int kind = Analysis.TargetKind;
    const double Pm = CycleBoxMinimumPeriod(kind, O);
    const double sign = kind == TargetKindBars ? -1 : 1;
    const bool events = kind == TargetKindTime || kind == TargetKindBars;
    // Adds the two phases of one wave. Overtones are passed the group of their fundamental, so
    // they are weighed and headed together.
    const auto addPair = [&](double P, int Group) {
        for (int phase = 0; phase <= 1; ++phase) {
            TEventDef d;
            Analysis.BuildCycleWaveEvent(phase, d, P);
            d.GrInd = Group;
            Model.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
        }
    };
    for (int i = 0; i < static_cast<int>(Analysis.CycleTexts.size()); ++i) {
        // An empty Ticked takes every line; otherwise a line beyond its end counts as not ticked.
        if (!Ticked.empty() && (i >= static_cast<int>(Ticked.size()) || !Ticked[static_cast<std::size_t>(i)]))
            continue;
        const double P = Analysis.CyclePeriod(i);
        const std::string text = FloatToFixedText(20, 10, sign * P);
        // The comparison is on the formatted text, sign included. A cycle whose text is already
        // there as an overtone is skipped as well: after 20 has brought in 10, a separate cycle of
        // exactly 10 adds nothing.
        if (Listed(Texts, text) || P < Pm) continue;
        // Read before the period is added, so it equals the index the period is about to take.
        const int group = Periods.Count();
        Texts.push_back(text);
        if (events) {
            Periods.Add(sign * P);
            addPair(P, group);
        }
        for (int h = 2; h <= O.Overtones; ++h) {
            // With a period of 30 and a minimum of 8, h = 2 and 3 give 15 and 10, while h = 4
            // gives 7.5 and is left out.
            if (std::abs(P) / h < Pm) continue;
            Texts.push_back(FloatToFixedText(20, 10, sign * P / h));
            if (events) addPair(P / h, group);
        }
    }
}

std::vector<std::string> BuildCycleBoxEvents(const TSpectrumAnalysis& Analysis,
                                             const std::vector<std::string>& Texts, const CycleBoxOptions& O,
                                             TEvList& Events)
{
    Events.Clear();
    std::vector<std::string> lines;
    const int kind = Analysis.TargetKind;
    bool weekday = false;
    for (const std::string& t : Texts) {
        const double P = CycleBoxPeriod(t);
        if (kind == TargetKindTime) {
            lines.push_back(DurationToText(1, P));
        } else if (kind == TargetKindBars) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%12.5f", std::abs(P));
            lines.push_back(std::string(buf) + " bars");
        } else {
            // Converts the metric's period to days for the approximate duration: 360 at 2 units
            // per one-day bar is about 180 days. A zero unit yields 0 instead of a division by
            // zero.
            const double days = O.MetricUnit == 0 ? 0 : P * O.BarDays / O.MetricUnit;
            lines.push_back(O.MetricCaption + " " + AngleToText(1, P) + "  (~" +
                            Upper(DurationToText(1, days)) + " cycle)");
        }
        if (kind != TargetKindTime && kind != TargetKindBars) {
            // The metric's own wave events (none without a metric to build them).
            if (kind != TargetKindMetric || !Analysis.CycleWave.Metric) continue;
            for (int phase = 0; phase <= 1; ++phase) {
                TEventDef d;
                Analysis.BuildCycleWaveEvent(phase, d, P);
                Events.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
            }
            continue;
        }
        const double a = std::abs(P);
        // Both limits are inclusive. The line text is already stored, so a weekly cycle still
        // shows in the list although it gets no wave events.
        if ((kind == TargetKindTime && a >= 6 && a <= 8) || (kind == TargetKindBars && a >= 4 && a <= 6)) {
            weekday = true;
            continue;
        }
        for (int phase = 0; phase <= 1; ++phase) {
            TEventDef d;
            Analysis.BuildCycleBoxWaveEvent(phase, d, a);
            Events.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
        }
    }
    // Done after the loop so that several weekly lines do not repeat the weekday events.
    if (weekday) Events.AddCalendarDayEvents();
    return lines;
}

void FillCycleBoxHarmonics(TEvList& Model, const TOrvuDoubleList& Periods, const CycleBoxHarmonicsRange& R)
{
    TOrvuSpectrum series;
    for (double v : R.Values)
        series.Add(v);
    const int count = series.Count();
    int groups = 0;
    for (int e = 0; e < Model.Count(); ++e) {
        TEvListItem* item = Model.ItemPtr(e);
        const TCycleTermParams& c = item->Event.CycleTerm;
        const bool bars = c.W_2 == 1;
        const double P = std::abs(c.W_3);
        // Counted before the skip below, so a group keeps its header even when its events cannot
        // be weighed.
        groups = std::max(groups, item->Event.GrInd + 1);
        if (P == 0 || count == 0) continue;
        double f, shift, span;
        if (bars) {
            // Degrees per bar, and the angle the wave has reached at the first bar of the range. A
            // period of 20 bars gives 18 degrees, and a range starting at bar 6 begins at 90.
            f = 360 / P;
            shift = AngleMod(360, (R.Start - 1) * 360 / P);
            span = R.FrameCycles * P;
        } else {
            // Periods are in days but the times in Julian centuries, so OneDayJC brings both to
            // one unit before dividing.
            f = R.BarStep * 360 / (OneDayJC * P);
            shift = AngleMod(360, 360 * R.StartTime / (OneDayJC * P));
            // The frame in index steps. Without a step it cannot be converted, and the whole range
            // is used.
            span = R.IndexStep == 0 ? count : R.FrameCycles * P * OneDayJC / R.IndexStep;
        }
        double sinSum = 0, cosSum = 0;
        if (R.FrameMode == 1) {
            // With 1000 values and a span of 240 the sum starts at index 759. A frame longer than
            // the data is held at index 0.
            const int from = std::max(0, count - 1 - static_cast<int>(std::nearbyint(span)));
            series.Get_Sin_Cos1(from, count - 1, sinSum, cosSum, shift, f);
        } else {
            series.Get_Sin_Cos(sinSum, cosSum, shift, f);
        }
        item->Weight = c.W_4 == 90 ? sinSum : cosSum;
    }
    Model.Zuvo_CountGroups = groups;
    // The group texts are built by appending, so those of an earlier run must go first.
    Model.Zuvo_Headers.clear();
    Model.Zuvo_Weights.clear();
    Model.Zuvo_UseWeights.clear();
    Model.Zuvo_WeightsMin.clear();
    Model.Zuvo_WeightsMax.clear();
    for (int j = 0; j < groups; ++j) {
        // A group without an entry in Periods reads as 0 and, like the negative periods, takes the
        // header in bars.
        const double P = j < Periods.Count() ? Periods.GetItem(j) : 0;
        if (P > 0) {
            Model.Zuvo_Headers += DurationToText(1, P) + "@";
        } else {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%7.3f", std::abs(P));
            Model.Zuvo_Headers += std::string(buf) + " bars@";
        }
        Model.Zuvo_Weights += "1;";
        Model.Zuvo_UseWeights += "1;";
        Model.Zuvo_WeightsMin += "-10;";
        Model.Zuvo_WeightsMax += "+10;";
    }
}

} // namespace qv
