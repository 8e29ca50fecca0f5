#pragma once
// A training run's copy of an input set, bar by bar: the values of every input at one bar lie side
// by side, so that a training step reads a few cache lines instead of one line per input series.
// The values are those of the source at its learning border (Anchor) for bars FirstBar..LastBar,
// kept exactly (each bit of each double) in the narrowest form that holds every value of the input:
//   a float a bar when every value is a float's (the events' 1.0 and 1e10, class 0's values),
//   a 16-bit number a bar when every value is a unit of 1/30000 (class 3),
//   a double a bar otherwise,
//   a list of the occurring bars' floats when at most a quarter of the bars are not empty.
// Inputs whose values training moves (orb-dependent inputs: their orbs and shifts) are read from
// the source at every step, as is anything outside the copy (other bars, another border).
// The copy is taken once the inputs are built and stays as it is: a changed source needs a new copy.
#include "models/neural/inputs/inputs_abstract.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

class TBarMajorInputs : public TInputsAbstract
{
public:
    // Copies Source at bars FirstBar..LastBar for the border Anchor, in Parts parts at once
    // (core/parallel; 0: as many as there are threads). The copy is that of one part.
    TBarMajorInputs(TInputsAbstract& Source, int FirstBar, int LastBar, int Anchor, int Parts = 0);

    int Count() const override { return count_; }
    double Value(int Index, int Bar, int Anchor) const override;
    std::string Name(int Index) const override { return source_.Name(Index); }
    bool IsPlainNumeric(int Index) const override { return source_.IsPlainNumeric(Index); }
    TSimpleInputSSearch* Item(int Index) override { return source_.Item(Index); }
    void ValuesAt(int Bar, int Anchor, std::span<double> Out) const override;

    // The bytes the copy takes, and how the inputs are kept.
    std::size_t Bytes() const;
    int FloatInputs() const { return static_cast<int>(fCols_.size()); }
    int ScaledInputs() const { return static_cast<int>(uCols_.size()); }
    int DoubleInputs() const { return static_cast<int>(dCols_.size()); }
    int SparseInputs() const { return static_cast<int>(sCols_.size()); }
    int LiveInputs() const { return static_cast<int>(live_.size()); }

private:
    enum class Form : std::uint8_t { Float, Scaled, Double, Sparse, Live };
    bool Covers(int Bar, int Anchor) const { return Anchor == anchor_ && Bar >= first_ && Bar <= last_; }

    TInputsAbstract& source_;
    int count_ = 0;
    int first_ = 0, last_ = -1, anchor_ = 0;
    std::vector<Form> form_;          // per input
    std::vector<std::int32_t> place_; // per input its column in its form's rows
    std::vector<std::int32_t> fCols_, uCols_, dCols_, sCols_, live_; // the inputs of each form
    std::vector<float> f_;                                           // [bar * floats + column]
    std::vector<std::uint16_t> u_;                                   // value x 30000
    std::vector<double> d_;
    std::vector<std::size_t> sStart_; // per bar + 1 its first entry
    std::vector<std::uint16_t> sCol_; // an entry's sparse column (its place in sCols_)
    std::vector<float> sVal_;
};

} // namespace qv
