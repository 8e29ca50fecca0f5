#pragma once
// The series driver's case of one event kind and the table of the 52 kinds (the program's own table is
// DriverCases(), eventcalc/series/driver_cases.hpp).
//
// The driver hands a case the definition, the records of the bar and its one request record, with
// Lag, Kind (the definition's), Mode (its _CM), Tag 1 and Coefficient (its _COF) already set, Value and
// Aux empty and Params zero. The case fills the Params fields that stay the same for all its requests,
// then for each concrete case (a body, a pair, an aspect...) sets the fields that change and calls
// Submit(), which pre-checks the request (RequestIsComputable), evaluates it and files a hit. Kinds that
// the driver decides without the evaluator call FileHit with their output record instead. A case
// allocates nothing and enumerates its sets with bit tests over the body slots.
#include "core/lists/byte_set.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/definition/event_def.hpp"

#include <array>
#include <cstdint>

namespace qv {

class DriverCall
{
public:
    DriverCall(const TEventDef& Definition, const EvaluationContext& Context, TSimpleEvent& Request)
        : Definition(Definition), Context(Context), Request(Request)
    {
    }
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;

    // Pre-checks, evaluates and, when it holds, files the request as it stands.
    virtual void Submit() = 0;
    // The same on other records than the call's: working copies the case made of them (the horary
    // aspects). Records' figures and price source are those the evaluation receives.
    virtual void Submit(const EvaluationContext& Records) = 0;
    // Files a hit that the case decided itself: Output is the record filed, Aux1 and Aux2 the numbers
    // added to the count and the sums as an evaluation's would be.
    virtual void FileHit(const TSimpleEvent& Output, long double Aux1, long double Aux2) = 0;

    const TEventDef& Definition;
    const EvaluationContext& Context;
    TSimpleEvent& Request;

protected:
    ~DriverCall() = default;
};

using DriverCase = void (*)(DriverCall& Call);

// The case's loop over a set: every member From..To of Set, ascending, put into the request's field
// Field and submitted.
template <class Field>
void SubmitForEachMember(DriverCall& Call, const TByteSet& Set, int From, int To, Field& Slot)
{
    ForEachSetMember(Set, From, To, [&](int Member) {
        Slot = static_cast<Field>(Member);
        Call.Submit();
    });
}

// The same over a body set: every body slot 0..39 of Bodies.
inline void SubmitForEachBody(DriverCall& Call, const TByteSet& Bodies, std::uint8_t& Body)
{
    SubmitForEachMember(Call, Bodies, 0, ChartSlotCount - 1, Body);
}

// What the driver does with a kind: its case (null: no requests), whether a hit adds its Aux1 to the
// bar's Count (else 1.0), whether the filed record of a state-mode hit carries Aux2 in its Aux, and
// whether its evaluation gets the price source (else nil).
struct DriverEntry
{
    DriverCase Case = nullptr;
    bool CountsAux1 = false;
    bool FilesAux2 = false;
    bool TakesPriceSource = false;
};

using DriverTable = std::array<DriverEntry, EventKindCount>;

} // namespace qv
