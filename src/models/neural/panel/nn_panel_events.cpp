// The event calculation of the panel: every input evaluated at every axis index through the main
// window's event preparation, in batches split into parts (the inputs' BuildSeries), then normalised.
#include "core/parallel/parallel_parts.hpp"
#include "events/definition/event_def.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Bars evaluated between two looks at the stop flags. An axis of 1300 bars runs as 0 to 511, 512
// to 1023 and 1024 to 1299. A larger batch makes a stop wait longer.
constexpr int EventBatchBars = 512;

} // namespace

// Evaluates the bars First to Last, both included; First = -1 takes the whole axis.
// EventsCalculated falls at the start and rises only after all batches and the normalising are
// through, so a stopped run leaves the events marked as not calculated.
void TNNPanelModel::CalculateEvents(int First, int Last, const TNNEventSource& Source,
                                    const TNNPanelSettings& Settings)
{
    if (Inputs == nullptr) return;
    if (Source.PrepareEvents) Source.PrepareEvents(InputEvents);
    BreakFlag = false;
    EventsCalculated = false;
    const int axis = TimeAxis.Count();
    Inputs->Allocate(axis);
    int half = 0;
    for (int i = 0; i < InputEvents.Count(); ++i) {
        const TEventDef& e = InputEvents.Item(i).Event;
        // The longest half period among the two price kinds, by integer division: periods 21 and 8
        // give 10 and 4, so 10. With no such event the result is -1.
        if (e._T == EventKind::PriceMove) half = std::max(half, e.PriceMove.PRICE0 / 2);
        if (e._T == EventKind::PriceBarShape) half = std::max(half, e.PriceBarShape.PRICE1 / 2);
    }
    MaxHalfPeriod = half == 0 ? -1 : half;
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    if (Services != nullptr) Services->SetStatusText("Calculating Events ...");
    if (First == -1) {
        First = 0;
        Last = axis - 1;
    }
    Last = std::min(Last, axis - 1);
    const int parts = Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable();
    bool stopped = !Source.Contexts; // nothing to evaluate with
    for (int from = std::max(First, 0); from <= Last && !stopped; from += EventBatchBars) {
        const int to = std::min(Last, from + EventBatchBars - 1);
        // The percentage is of the whole axis, not of the range asked for: bar 512 of 2048 shows
        // 25%. The max keeps an empty axis from dividing by zero.
        if (Services != nullptr)
            Services->SetStatusText("Calculating Events ..." +
                                    std::to_string(from * 100 / std::max(axis, 1)) + "%");
        // Pump comes before the flags are read, so that a stop clicked during the last batch is
        // seen before the next one starts.
        Pump();
        if (BreakFlag || (BackTestRunning && BackTestStop)) {
            stopped = true;
            break;
        }
        // The variable to is the batch's last bar, so the end passed is one past it, which is
        // where the next batch begins.
        Inputs->BuildSeries(from, to + 1, Source.Contexts, parts);
    }
    if (!stopped) {
        const int n = Inputs->Count();
        for (int j = 0; j < n; ++j) {
            if (Services != nullptr)
                Services->SetStatusText("Normalize Events ..." +
                                        std::to_string(static_cast<int>(std::nearbyint(j * 100.0 / n))) +
                                        "%");
            if (BreakFlag || (BackTestRunning && BackTestStop)) {
                stopped = true;
                break;
            }
            Inputs->Item(j)->Normalize();
        }
    }
    if (!stopped) {
        RangeEvents(false, Settings);
        // Comes after RangeEvents so that the active marks of a loaded model have the last word.
        TakeLoadedInputs();
        EventsCalculated = true;
    }
    if (Services != nullptr) Services->SetStatusText(status);
}

// Gives a loaded model's marks to the inputs once their events exist. LoadedInputs is emptied at
// once, so a later calculation does not apply them again.
void TNNPanelModel::TakeLoadedInputs()
{
    if (!LoadedInputs.Pending || Inputs == nullptr || Net == nullptr) return;
    TLoadedInputs loaded = std::move(LoadedInputs);
    LoadedInputs = {};
    const int n = std::min(Inputs->Count(), Net->InputCount());
    // Marks of another length, or the list LoadModelFiles emptied, leave the present active flags
    // and EffectiveInputs alone.
    if (static_cast<int>(loaded.Active.size()) == n) {
        for (int i = 0; i < n; ++i)
            Inputs->Item(i)->Active = loaded.Active[static_cast<std::size_t>(i)] != 0;
        EffectiveInputs = loaded.Effective;
    }
    // Seen marks that came with the file were already put into the net by LoadModelFiles; the rest
    // rebuilds them from the bars.
    if (loaded.SeenKept) return;
    // The bars a training run picks from, up to the LBC.
    const int L = LBCIndex();
    // For kinds 1 and 2 the range counts back from the LBC: L = 900 with LastBars = 200 starts at
    // 700. Otherwise it starts at TrainStart, which the loop raises to 0 if negative.
    const int first = Regime.Kind == 1 || Regime.Kind == 2 ? std::max(0, L - Regime.LastBars) : TrainStart;
    Net->AttachInputs(Inputs.get());
    for (int b = std::max(first, 0); b <= L; ++b)
        Net->MarkSeenInputs(b, L);
}

} // namespace qv
