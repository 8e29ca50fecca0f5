/*
 * Copies the values of an input source over a range of bars, for one anchor, into tables laid out
 * bar by bar, so that all inputs of a bar can be read together. The constructor examines each
 * input, chooses a compact form that can hold its values, and fills the tables in parts. Value and
 * ValuesAt then read from the tables. Inputs with an orb, and requests that Covers turns down,
 * still go to the source. The parts can run at the same time, so the source must allow concurrent
 * calls of Value.
 */
#include "models/neural/inputs/bar_major_inputs.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "models/neural/inputs/simple_input.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qv {

namespace {

constexpr double Empty = 1e10;
constexpr double ScaledUnit = 30000.0;
constexpr int BlockBars = 256; // bars copied input by input at a time

// Compares bits because == would treat 0.0 and -0.0 as equal and a NaN as different from itself.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// True when a trip through float changes nothing: 0.5 passes, 0.1 does not. The Empty value 1e10
// passes as well, so empty bars do not keep an input out of the float form.
bool IsFloat(double v)
{
    return SameBits(static_cast<double>(static_cast<float>(v)), v);
}

// The 16-bit number n with n / 30000.0 == v to the bit, or -1.
int ScaledOf(double v)
{
    // The upper limit, about 2.18, is the largest value 16 bits can express. NaN fails the test,
    // and so does Empty, so an input with empty bars is never stored as Scaled.
    if (!(v >= 0 && v <= 65535 / ScaledUnit)) return -1;
    // 0.1 gives 3000, and 3000 / 30000.0 is 0.1 again. 0.00001 rounds to 0, which does not give
    // the value back, so the result is -1.
    const double n = std::round(v * ScaledUnit);
    return SameBits(n / ScaledUnit, v) ? static_cast<int>(n) : -1;
}

// The range of part Part of Parts over Count items.
std::pair<int, int> PartRange(int Count, int Part, int Parts)
{
    // The product is taken in 64 bits so that it cannot overflow an int. Ten items in three parts
    // give 0..3, 3..6 and 6..10, end excluded; each part starts where the one before it ends.
    return {static_cast<int>(static_cast<long long>(Count) * Part / Parts),
            static_cast<int>(static_cast<long long>(Count) * (Part + 1) / Parts)};
}

} // namespace

// A LastBar before FirstBar is raised to FirstBar - 1, so an empty range has exactly 0 bars, never
// a negative number.
TBarMajorInputs::TBarMajorInputs(TInputsAbstract& Source, int FirstBar, int LastBar, int Anchor, int Parts)
    : source_(Source), count_(Source.Count()), first_(FirstBar), last_(std::max(LastBar, FirstBar - 1)),
      anchor_(Anchor)
{
    const int n = count_;
    const int bars = last_ - first_ + 1;
    if (Parts <= 0) Parts = ParallelPartsAvailable();
    form_.assign(static_cast<std::size_t>(n), Form::Live);
    place_.assign(static_cast<std::size_t>(n), 0);
    std::vector<std::uint8_t> live(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        // An input with an orb stays Live and is never copied. A null item counts as having no
        // orb.
        const TSimpleInputSSearch* item = Source.Item(i);
        live[static_cast<std::size_t>(i)] = item && item->HasOrb;
    }
    // The narrowest form of every input, over the inputs in parts.
    const int inputParts = std::clamp(Parts, 1, std::max(n, 1));
    // Each part writes only the form_ elements of its own inputs, so no lock is needed.
    RunParts(inputParts, [&](int Part) {
        const auto [from, to] = PartRange(n, Part, inputParts);
        for (int i = from; i < to; ++i) {
            if (live[static_cast<std::size_t>(i)]) continue;
            bool floats = true, scaled = true;
            long long filled = 0;
            for (int b = first_; b <= last_; ++b) {
                const double v = Source.Value(i, b, Anchor);
                floats = floats && IsFloat(v);
                scaled = scaled && ScaledOf(v) >= 0;
                filled += v != Empty;
            }
            Form f = floats ? Form::Float : scaled ? Form::Scaled : Form::Double;
            // Sparse is taken when at most a quarter of the bars are filled: of 1000 bars, 250
            // make it Sparse and 251 leave it Float. An entry costs a 16-bit column and a float,
            // against one float per bar in a dense column. The values must pass as floats because
            // sVal_ stores floats.
            if (floats && filled * 4 <= bars) f = Form::Sparse;
            form_[static_cast<std::size_t>(i)] = f;
        }
    });
    // Runs in one thread and in input order, so each column list is ascending. place_ records the
    // column of the input within the table of its form.
    for (int i = 0; i < n; ++i) {
        std::vector<std::int32_t>* cols = &live_;
        switch (form_[static_cast<std::size_t>(i)]) {
        case Form::Float:
            cols = &fCols_;
            break;
        case Form::Scaled:
            cols = &uCols_;
            break;
        case Form::Double:
            cols = &dCols_;
            break;
        case Form::Sparse:
            cols = &sCols_;
            break;
        case Form::Live:
            break;
        }
        place_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(cols->size());
        cols->push_back(i);
    }
    const auto nb = static_cast<std::size_t>(std::max(bars, 0));
    f_.assign(nb * fCols_.size(), 0.0f);
    u_.assign(nb * uCols_.size(), 0);
    d_.assign(nb * dCols_.size(), 0.0);
    // One element longer than the number of bars, so the entries of bar b always run from
    // sStart_[b] up to sStart_[b + 1].
    sStart_.assign(nb + 1, 0);
    if (bars <= 0) return;

    // The dense rows and the count of each bar's sparse entries, over the bars in parts.
    const int barParts = std::clamp(Parts, 1, bars);
    RunParts(barParts, [&](int Part) {
        const auto [from, to] = PartRange(bars, Part, barParts);
        // The source is read one input at a time while the tables are laid out by bar; short
        // blocks limit how many rows are being written at once.
        for (int b0 = from; b0 < to; b0 += BlockBars) {
            const int b1 = std::min(to, b0 + BlockBars);
            const auto dense = [&](const std::vector<std::int32_t>& Cols, auto& Rows, auto Store) {
                const std::size_t w = Cols.size();
                for (std::size_t c = 0; c < w; ++c)
                    for (int b = b0; b < b1; ++b)
                        Rows[static_cast<std::size_t>(b) * w + c] =
                            Store(Source.Value(Cols[c], first_ + b, Anchor));
            };
            dense(fCols_, f_, [](double v) { return static_cast<float>(v); });
            // ScaledOf cannot give -1 here as long as the source returns the same values as in the
            // first pass.
            dense(uCols_, u_, [](double v) { return static_cast<std::uint16_t>(ScaledOf(v)); });
            dense(dCols_, d_, [](double v) { return v; });
            // The count of bar b goes to element b + 1, which no other part touches.
            for (const std::int32_t i : sCols_)
                for (int b = b0; b < b1; ++b)
                    sStart_[static_cast<std::size_t>(b) + 1] += Source.Value(i, first_ + b, Anchor) != Empty;
        }
    });
    // Turns the counts into offsets: counts 2, 0, 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5. The
    // last element is the total, which sizes the two arrays below.
    for (std::size_t b = 0; b < nb; ++b)
        sStart_[b + 1] += sStart_[b];
    sCol_.assign(sStart_[nb], 0);
    sVal_.assign(sStart_[nb], 0.0f);
    // The sparse entries of each bar in the order of their columns.
    RunParts(barParts, [&](int Part) {
        const auto [from, to] = PartRange(bars, Part, barParts);
        for (int b = from; b < to; ++b) {
            std::size_t e = sStart_[static_cast<std::size_t>(b)];
            // Ascending columns are required by the binary search in Value.
            for (std::size_t c = 0; c < sCols_.size(); ++c) {
                const double v = Source.Value(sCols_[c], first_ + b, Anchor);
                if (v == Empty) continue;
                sCol_[e] = static_cast<std::uint16_t>(c);
                sVal_[e] = static_cast<float>(v);
                ++e;
            }
        }
    });
}

// Counts the stored values and the sparse offsets and columns, not the small per-input index
// vectors.
std::size_t TBarMajorInputs::Bytes() const
{
    return f_.size() * sizeof(float) + u_.size() * sizeof(std::uint16_t) + d_.size() * sizeof(double) +
           sStart_.size() * sizeof(std::size_t) + sCol_.size() * sizeof(std::uint16_t) +
           sVal_.size() * sizeof(float);
}

double TBarMajorInputs::Value(int Index, int Bar, int Anchor) const
{
    const auto i = static_cast<std::size_t>(Index);
    // Covers is asked first because the row number below is valid only for a bar inside the range.
    if (!Covers(Bar, Anchor) || form_[i] == Form::Live) return source_.Value(Index, Bar, Anchor);
    const auto b = static_cast<std::size_t>(Bar - first_);
    const auto c = static_cast<std::size_t>(place_[i]);
    switch (form_[i]) {
    case Form::Float:
        return static_cast<double>(f_[b * fCols_.size() + c]);
    case Form::Scaled:
        // The same division that ScaledOf checked, so the result is the value it accepted.
        return u_[b * uCols_.size() + c] / ScaledUnit;
    case Form::Double:
        return d_[b * dCols_.size() + c];
    default: {
        const auto begin = sCol_.begin() + static_cast<std::ptrdiff_t>(sStart_[b]);
        const auto end = sCol_.begin() + static_cast<std::ptrdiff_t>(sStart_[b + 1]);
        // With columns 1, 4 and 7 stored for the bar, a search for 4 finds its entry, while one
        // for 5 stops at 7 and the value is Empty.
        const auto at = std::lower_bound(begin, end, static_cast<std::uint16_t>(c));
        if (at == end || *at != c) return Empty;
        return static_cast<double>(sVal_[static_cast<std::size_t>(at - sCol_.begin())]);
    }
    }
}

void TBarMajorInputs::ValuesAt(int Bar, int Anchor, std::span<double> Out) const
{
    // An Out of any other size than the number of inputs is left to the source as well, since the
    // loops below write by input number without further checks.
    if (!Covers(Bar, Anchor) || Out.size() != static_cast<std::size_t>(count_)) {
        source_.ValuesAt(Bar, Anchor, Out);
        return;
    }
    const auto b = static_cast<std::size_t>(Bar - first_);
    // Every input is in exactly one of the five column lists, so the steps below fill each element
    // of Out.
    double* out = Out.data();
    {
        const std::size_t w = fCols_.size();
        const float* row = f_.data() + b * w;
        const std::int32_t* cols = fCols_.data();
        for (std::size_t c = 0; c < w; ++c)
            out[cols[c]] = static_cast<double>(row[c]);
    }
    {
        const std::size_t w = uCols_.size();
        const std::uint16_t* row = u_.data() + b * w;
        const std::int32_t* cols = uCols_.data();
        for (std::size_t c = 0; c < w; ++c)
            out[cols[c]] = row[c] / ScaledUnit;
    }
    {
        const std::size_t w = dCols_.size();
        const double* row = d_.data() + b * w;
        const std::int32_t* cols = dCols_.data();
        for (std::size_t c = 0; c < w; ++c)
            out[cols[c]] = row[c];
    }
    {
        // All sparse inputs are set to Empty first, then the stored entries overwrite their own;
        // in the other order the values would be lost.
        const std::int32_t* cols = sCols_.data();
        for (std::size_t c = 0; c < sCols_.size(); ++c)
            out[cols[c]] = Empty;
        for (std::size_t e = sStart_[b]; e < sStart_[b + 1]; ++e)
            out[cols[sCol_[e]]] = static_cast<double>(sVal_[e]);
    }
    for (const std::int32_t i : live_)
        out[i] = source_.Value(i, Bar, Anchor);
}

} // namespace qv
