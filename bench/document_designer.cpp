// The events document's "ALL CULMINATIONS" of ten instantaneous events over 100,000 hourly bars,
// 10,000 moments each (100,000 in all, interleaved): the items made, sorted and listed. The moments
// are handed over as the event evaluation would find them, so the time is the document's own; the
// budget is under 2 s.
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/documents/event_document.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 100'000;
constexpr int Events = 10;
constexpr int MomentsPerEvent = 10'000;
constexpr double Hour = OneDayJC / 24;

struct History
{
    History()
    {
        GlobalBarCount = 0;
        object = std::make_unique<TFindDynamic>();
        TTime_Set& s = object->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.BarPeriod = Hour;
        t0 = JulianCenturies1900(2000, 1, 3, 0);
        object->TMin = t0;
        object->TMax = t0 + (Bars - 1) * Hour;
        object->Allocate(Bars, 0);
        for (int e = 0; e < Events; ++e) {
            TEventDef d{};
            d._T = EventKind::Aspect;
            d._CM = 1;
            d.Aspect.A9 = e;
            events.AddEvent(d, true);
        }
    }
    std::unique_ptr<TFindDynamic> object;
    TEventsList events;
    double t0 = 0;
};

void BM_AllCulminations(benchmark::State& state)
{
    static History h;
    EventDocumentSource source;
    source.Series = h.object.get();
    source.Events = &h.events;
    source.Condition = "L1";
    source.FindMoments = [&](const TEventDef& d, TSingleEventsList& list, const WorkMonitor*, bool clear,
                             TPrice_Ev_Abstract*) {
        if (clear) list.Clear();
        for (int k = 0; k < MomentsPerEvent; ++k) {
            TSimpleEvent e{};
            e.Kind = d._T;
            e.Mode = 1;
            e.Value = h.t0 + (k * Events + (Events - 1 - d.Aspect.A9)) *
                                 (Bars / double(Events * MomentsPerEvent)) * Hour;
            list.Add(e);
        }
    };
    const int item = DocumentOpeningItem(h.events);
    for (auto _ : state) {
        EventDocument document;
        BuildEventDocument(source, item, document);
        benchmark::DoNotOptimize(document.Lines.data());
        if (document.Sorted.Count() != Events * MomentsPerEvent) state.SkipWithError("moments missing");
    }
}
BENCHMARK(BM_AllCulminations)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
