/*
 * Evaluates one definition at one bar by handing its table case a call object that lives only for
 * that bar. The case fills the shared request and calls Submit, which checks and evaluates it; a
 * request that holds goes to FileHit, which files it and adds to the caller's result. A case may
 * also decide by itself and call FileHit directly. The request object is reused, so what a case
 * set for one Submit is still there at the next.
 */
#include "eventcalc/series/event_series.hpp"

#include "core/base/empty_value.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "events/evaluation/request_computability.hpp"

namespace qv {

namespace {

// Keeps references to the table entry, the result and the evaluation table, so it must not outlive
// the call that made it.
class SeriesCall final : public DriverCall
{
public:
    SeriesCall(const TEventDef& Definition, const EvaluationContext& Context, const DriverEntry& Entry,
               TSingleEventsList* Found, SeriesResult& Result, const KindEvaluationTable& Evaluations)
        : DriverCall(Definition, Context, request_), inputs_(Context, request_), entry_(Entry), found_(Found),
          result_(Result), evaluations_(Evaluations)
    {
        // The entry's flag outranks the caller: a kind not marked for prices sees no source even
        // when the context has one.
        if (!Entry.TakesPriceSource) inputs_.PriceSource = nullptr;
        // A context without settings: the stored ones, read once for the call.
        if (inputs_.Settings == nullptr) inputs_.Settings = &StoredEventSettings();
        // Starting values that a case may overwrite: the step case (kind 49) changes Kind to a
        // position request and Mode to 1.
        request_.Lag = Definition._Lag;
        request_.Kind = Definition._T;
        request_.Mode = Definition._CM;
        request_.Tag = 1;
        request_.Coefficient = Definition._COF;
    }

    void Submit() override { Run(inputs_); }

    // Evaluates the same request against other records, with the settings already chosen in the
    // constructor, so that one call never mixes two sets.
    void Submit(const EvaluationContext& Records) override
    {
        EvaluationInputs inputs(Records, request_);
        if (!entry_.TakesPriceSource) inputs.PriceSource = nullptr;
        if (inputs.Settings == nullptr) inputs.Settings = inputs_.Settings;
        Run(inputs);
    }

    void FileHit(const TSimpleEvent& Output, long double Aux1, long double Aux2) override
    {
        ++result_.HitCount;
        // The mode comes from the hit and not from the definition, because a case may have set its
        // own. Mode 0 is the state mode.
        const bool state = Output.Mode == 0;
        if (found_ != nullptr) {
            TSimpleEvent filed = Output;
            filed.Tag = 1;
            filed.Coefficient = Definition._COF;
            filed.Aux = state && entry_.FilesAux2 ? static_cast<double>(Aux2) : EmptyValue;
            // A full list refuses the item; the hit still counts.
            if (state)
                found_->AddUnique(filed);
            else
                found_->Add(filed);
        }
        if (state) {
            result_.SumAux1 += Aux1;
            result_.SumAux2 += Aux2;
        }
        // Two state-mode hits with Aux1 of 3 and 4 add 7 to Count when the entry counts Aux1, else
        // 2; SumAux1 grows by 7 either way.
        result_.Count += entry_.CountsAux1 ? Aux1 : 1.0L;
    }

private:
    void Run(const EvaluationInputs& Inputs)
    {
        // A request that fails this check leaves no trace: no hit, no sum, nothing filed.
        if (!RequestIsComputable(request_, Inputs.CurBar, Inputs.ChartCur)) return;
        long double aux1 = 0, aux2 = 0, aux3 = 0, aux4 = 0;
        if (EvaluateRequest(Inputs, output_, aux1, aux2, aux3, aux4, evaluations_))
            FileHit(output_, aux1, aux2);
    }

    TSimpleEvent request_;
    EvaluationInputs inputs_;
    const DriverEntry& entry_;
    TSingleEventsList* found_;
    SeriesResult& result_;
    const KindEvaluationTable& evaluations_;
    TSimpleEvent output_;
};

} // namespace

int EvaluateEventSeries(const TEventDef& Definition, const EvaluationContext& Context,
                        TSingleEventsList* Found, SeriesResult& Result,
                        const KindEvaluationTable& Evaluations, const DriverTable& Cases)
{
    // Reset before the early returns, so that a kind outside the table or without a case gives
    // zeros and not the previous bar's figures.
    Result = SeriesResult{};
    if (Definition._T >= Cases.size()) return 0;
    const DriverEntry& entry = Cases[Definition._T];
    if (entry.Case == nullptr) return 0;
    SeriesCall call(Definition, Context, entry, Found, Result, Evaluations);
    entry.Case(call);
    return Result.HitCount;
}

int EvaluateEventSeries(const TEventDef& Definition, const TBarPositions& PrevBar,
                        const TBarPositions& CurBar, const TBarPositions& NextBar,
                        const TBarPositions& NextBar2, const TChartRecord& ChartPrev,
                        const TChartRecord& ChartCur, const TChartRecord& ChartNext,
                        const TChartRecord& ChartNext2, TSingleEventsList* Found, long double& SumAux1,
                        long double& SumAux2, long double& Spare1, long double& Spare2, double BarStepDays,
                        double ChartStepDays, double BarT, double ChartT, double TzOffset, bool RefineMoment,
                        bool NatalMotion, long double& Count, double Latitude, double Longitude,
                        TPrice_Ev_Abstract* PriceSource)
{
    // The values are matched by position alone. Several neighbours are doubles, so a swapped pair
    // would still compile.
    const EvaluationContext context{PrevBar,  CurBar,    NextBar,    NextBar2,     ChartPrev,
                                    ChartCur, ChartNext, ChartNext2, BarStepDays,  ChartStepDays,
                                    BarT,     ChartT,    TzOffset,   RefineMoment, NatalMotion,
                                    Latitude, Longitude, PriceSource};
    SeriesResult result;
    EvaluateEventSeries(Definition, context, Found, result);
    Spare1 = Spare2 = 0;
    SumAux1 = result.SumAux1;
    SumAux2 = result.SumAux2;
    Count = result.Count;
    return result.HitCount;
}

} // namespace qv
