#pragma once
// A price source for the price and wave kinds' tests: positioned at a bar with a reference bar, it
// answers every test from a script and records what it was asked, so that a test sees which of the
// source's tests an evaluation chose and with which bar, span and condition.
#include "core/base/empty_value.hpp"
#include "prices/events/price_events.hpp"

#include <string>
#include <utility>
#include <vector>

namespace evaltest {

class ScriptedPriceSource : public qv::TPrice_Ev_Abstract
{
public:
    // One answer: whether the test holds and the result it gives.
    struct Answer
    {
        bool Holds = false;
        long double Result = 0;
    };
    // One question: the test's name ("value", "sign", "range", "body", "open", "day"), the bar, the span
    // (value test), the value kind and the condition's mode.
    struct Asked
    {
        std::string Test;
        int Bar = 0, Span = 0, Kind = 0, Mode = 0;
    };

    explicit ScriptedPriceSource(int Bar = -1, int Reference = -1)
    {
        BarNumber = Bar;
        ReferenceBar = Reference;
    }

    int FirstIndex() const override { return 1; }
    int LastIndex() const override { return 1000000; }
    void Prepare(const qv::WorkMonitor*) override {}
    void PrepareBins(const qv::TPrice_Ev_Calculate_Info&) override {}
    bool TestValueKind(int Bar, int Span, long double& Result, const qv::TChangeCondition& Condition,
                       int Kind) const override
    {
        return Reply("value", ValueAnswer, Result, Bar, Span, Kind, Condition.Mode);
    }
    bool SignChange(int Bar, int Kind) const override
    {
        long double ignored = 0;
        return Reply("sign", SignAnswer, ignored, Bar, 0, Kind, 0);
    }
    bool TestRangeToClose(int Bar, const qv::TChangeCondition& Condition, long double& Result) const override
    {
        return Reply("range", RangeAnswer, Result, Bar, 0, 0, Condition.Mode);
    }
    bool TestBodyToRange(int Bar, const qv::TChangeCondition& Condition, long double& Result) const override
    {
        return Reply("body", BodyAnswer, Result, Bar, 0, 0, Condition.Mode);
    }
    bool TestOpenInRange(int Bar, const qv::TChangeCondition& Condition, long double& Result) const override
    {
        return Reply("open", OpenAnswer, Result, Bar, 0, 0, Condition.Mode);
    }
    double BarShapeValue(const qv::TPriceEventDef&, int) const override { return qv::EmptyValue; }
    // Bars per day: bar b is number (b - 1) mod BarsPerDay of its day; -1 when BarsPerDay is 0.
    int IndexInDay(int Bar) const override
    {
        Questions.push_back({"day", Bar, 0, 0, 0});
        return BarsPerDay > 0 && Bar >= 1 ? (Bar - 1) % BarsPerDay : -1;
    }
    // FirstMoment + (Bar - 1) StepT for bars 1..; empty when FirstMoment is.
    double BarMoment(int Bar) const override
    {
        return qv::IsEmptyValue(FirstMoment) || Bar < 1 ? qv::EmptyValue : FirstMoment + (Bar - 1) * StepT;
    }

    Answer ValueAnswer, SignAnswer, RangeAnswer, BodyAnswer, OpenAnswer;
    int BarsPerDay = 0;
    double FirstMoment = qv::EmptyValue, StepT = 0;
    mutable std::vector<Asked> Questions;

private:
    bool Reply(const char* Test, const Answer& A, long double& Result, int Bar, int Span, int Kind,
               int Mode) const
    {
        Questions.push_back({Test, Bar, Span, Kind, Mode});
        if (A.Holds) Result = A.Result;
        return A.Holds;
    }
};

} // namespace evaltest
