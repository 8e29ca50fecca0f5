#include "models/spectrum/analyzer/cycle_box.hpp"

#include "core/glyphs/angle_texts.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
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
    if (TargetKind == TargetKindBars) return O.MinOvertone;
    if (TargetKind == TargetKindMetric) return O.MinOvertone * O.MetricUnit;
    return O.MinOvertone * O.BarDays;
}

double CycleBoxPeriod(const std::string& Text)
{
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
    const auto addPair = [&](double P, int Group) {
        for (int phase = 0; phase <= 1; ++phase) {
            TEventDef d;
            Analysis.BuildCycleWaveEvent(phase, d, P);
            d.GrInd = Group;
            Model.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
        }
    };
    for (int i = 0; i < static_cast<int>(Analysis.CycleTexts.size()); ++i) {
        if (!Ticked.empty() && (i >= static_cast<int>(Ticked.size()) || !Ticked[static_cast<std::size_t>(i)]))
            continue;
        const double P = Analysis.CyclePeriod(i);
        const std::string text = FloatToFixedText(20, 10, sign * P);
        if (Listed(Texts, text) || P < Pm) continue;
        const int group = Periods.Count();
        Texts.push_back(text);
        if (events) {
            Periods.Add(sign * P);
            addPair(P, group);
        }
        for (int h = 2; h <= O.Overtones; ++h) {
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
            const double days = O.MetricUnit == 0 ? 0 : P * O.BarDays / O.MetricUnit;
            lines.push_back(O.MetricCaption + " " + AngleToText(1, P) + "  (~" +
                            Upper(DurationToText(1, days)) + " cycle)");
        }
        if (kind != TargetKindTime && kind != TargetKindBars) continue;
        const double a = std::abs(P);
        if ((kind == TargetKindTime && a >= 6 && a <= 8) || (kind == TargetKindBars && a >= 4 && a <= 6)) {
            weekday = true;
            continue;
        }
        for (int phase = 0; phase <= 1; ++phase) {
            TEventDef d;
            Analysis.BuildCycleWaveEvent(phase, d, a);
            Events.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
        }
    }
    if (weekday) Events.AddCalendarDayEvents();
    return lines;
}

} // namespace qv
