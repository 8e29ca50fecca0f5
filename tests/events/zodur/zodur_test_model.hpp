#pragma once
// A small Zodur Uvazida model with a term of every kind, over 20 bars, for the engine's and the
// window's tests.
#include "events/definition/event_def.hpp"
#include "events/zodur/zodur_terms.hpp"

#include <memory>

namespace zodurtest {

inline constexpr int Bars = 20;

inline qv::SuperBradleyBars TestBars()
{
    return {Bars, 100.0, 100.0 + (Bars - 1) * 1.0 / 36525};
}

inline std::unique_ptr<qv::TSuperBradleyTerm> Term(std::uint8_t kind, double weight)
{
    auto t = std::make_unique<qv::TSuperBradleyTerm>();
    t->Kind = kind;
    t->Weight = weight;
    return t;
}

// An aspect term (kind 1, Sun and Mars) of scale 10 and orb 2 whose stored bytes are given for bars 1..
inline std::unique_ptr<qv::TSuperBradleyTerm> AspectTerm(double weight, std::vector<std::int8_t> bytes)
{
    auto t = Term(1, weight);
    t->BodyA = 0;
    t->BodyB = 4;
    t->Aspect = 1;
    t->Scale = 10;
    t->Orb = 2;
    t->Bytes.assign(1, 0);
    t->Bytes.insert(t->Bytes.end(), bytes.begin(), bytes.end());
    t->Bytes.resize(Bars + 1, 0);
    return t;
}

// Term numbers (1-based) of the model below.
enum TestTerm : int {
    ConstTerm = 1,
    AspectSunMars,
    AngleMoonVenus,
    PhaseJupiter,
    HarmonicSaturn,
    EventTerm,
    CycleTerm,
    AutoregressionTerm,
    ZeroWeightTerm,
    ShiftedTerm,
    FigureTerm,
};

// The weights: 2.0, -5.0, 0.5, 1.0, 3.0, -0.25, 0.75, 4.0, 0, 1.5, 0.1. The aspect term's bytes make
// two episodes: bars 2..7 (six points) and 10..12 (three points).
inline qv::TSuperBradleyModel TestModel()
{
    qv::TSuperBradleyModel m;
    m.Add(Term(0, 2.0));
    m.Add(AspectTerm(-5.0, {0, 125, 120, 115, 110, -125, -110, 0, 0, 125, 112, 100, 0}));
    {
        auto t = Term(5, 0.5);
        t->BodyA = 1;
        t->BodyB = 3;
        t->Low = -180;
        t->High = 180;
        t->Singles.resize(Bars + 1);
        for (int i = 1; i <= Bars; ++i)
            t->Singles[static_cast<std::size_t>(i)] = static_cast<float>(-180 + 18 * (i - 1));
        m.Add(std::move(t));
    }
    {
        auto t = Term(15, 1.0);
        t->BodyA = 5;
        t->BodyB = 0;
        t->Low = 0;
        t->High = 180;
        t->Singles.assign(Bars + 1, 90.0f);
        m.Add(std::move(t));
    }
    {
        auto t = Term(16, 3.0);
        t->BodyA = 6;
        t->BodyB = 6;
        t->Harmonic = 3;
        t->Low = -1;
        t->High = 1;
        t->Words.assign(Bars + 1, 15000);
        m.Add(std::move(t));
    }
    {
        auto t = Term(27, -0.25);
        t->Event._T = qv::EventKind::Aspect;
        t->Event.Aspect.A1[2] = true;  // Mercury
        t->Event.Aspect.A4[30] = true; // North Node
        t->Event.Aspect.A3 = 1;
        t->Event.Aspect.A2[1] = true; // conjunction
        t->Event.Aspect.A6 = 3;
        t->EventValueMode = 1;
        t->Low = 0;
        t->High = 1;
        auto bits = std::make_shared<qv::TOrvuBits>(Bars);
        for (int i : {3, 4, 5, 15})
            bits->SetBit(i, true);
        t->Bits = bits;
        m.Add(std::move(t));
    }
    {
        auto t = Term(29, 0.75);
        t->Period = 10;
        t->Low = -1;
        t->High = 1;
        m.Add(std::move(t));
    }
    {
        auto t = Term(30, 4.0);
        t->AutoregressionShift = 2;
        t->Doubles.resize(Bars + 1);
        for (int i = 1; i <= Bars; ++i)
            t->Doubles[static_cast<std::size_t>(i)] = (i % 2 ? -0.5 : 0.5);
        m.Add(std::move(t));
    }
    m.Add(Term(0, 0.0));
    {
        auto t = Term(100, 1.5);
        t->LinkedTerm = &m.Term(EventTerm);
        t->Shift = 3;
        m.Add(std::move(t));
    }
    m.Add(Term(32, 0.1));
    return m;
}

} // namespace zodurtest
