#pragma once
// What a network reads of its inputs: their count, the value of one input at one bar, its name and
// whether it is the plain numeric series. The real set (TInputs) answers from its input series; a
// placeholder (TInputsSimple) knows only a count; tests give fakes. Value is read from several
// threads at once by the passes split into parts, so it must not change the set.
#include <span>
#include <string>

namespace qv {

class TSimpleInputSSearch;

class TInputsAbstract
{
public:
    virtual ~TInputsAbstract() = default;
    virtual int Count() const = 0;
    // The value of input Index at Bar (1e10 = empty); Anchor is the learning border's bar.
    virtual double Value(int Index, int Bar, int Anchor) const = 0;
    virtual std::string Name(int Index) const = 0;
    virtual bool IsPlainNumeric(int Index) const = 0;
    // Out[i] = Value(i, Bar, Anchor) for every input i below Out.size().
    virtual void ValuesAt(int Bar, int Anchor, std::span<double> Out) const
    {
        for (std::size_t i = 0; i < Out.size(); ++i)
            Out[i] = Value(static_cast<int>(i), Bar, Anchor);
    }
    // The input series behind input Index whose orb and shift training may move; none by default.
    virtual TSimpleInputSSearch* Item(int /*Index*/) { return nullptr; }
};

} // namespace qv
