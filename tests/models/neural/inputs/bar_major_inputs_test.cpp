#include "core/random/random.hpp"
#include "events/definition/event_def.hpp"
#include "models/neural/inputs/bar_major_inputs.hpp"
#include "models/neural/inputs/inputs.hpp"

#include <bit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr double Empty = 1e10;
constexpr int Bars = 160;

// An input of the kind, filled by Fill(bar) (Count 0 where it gives Empty).
template <typename F>
void AddInput(qv::TInputs& In, std::uint8_t Kind, F Fill, double Orb = 1e10, int Lead = 0)
{
    qv::TEvListItem item;
    item.Event._T = Kind;
    if (Kind == qv::EventKind::PriceMove) item.Event.PriceMove.PRICE0 = Lead;
    if (Kind == qv::EventKind::PictureAspect) item.Event.PictureAspect.PT10 = 8;
    item.Orb = Orb;
    item.Shift = Orb == 1e10 ? 1e10 : 0;
    auto input = std::make_unique<qv::TSimpleInputSSearch>(item, true);
    input->Allocate(Bars);
    for (int b = 0; b <= Bars; ++b) {
        const double v = Fill(b);
        if (v != Empty) input->StoreEvaluation(b, 1, v, (b % 9) - 4.0, 0, 0);
    }
    In.Add(std::move(input));
}

// Inputs of every storage class and of every form of the copy: continuous floats, sparse and dense
// events, values no float holds, units of 1/30000, an input with a lead past the border and two
// orb-dependent inputs (read live).
void FillEveryForm(qv::TInputs& In)
{
    std::uint32_t s = 5;
    std::vector<double> r(Bars + 1);
    for (double& v : r)
        v = qv::RandomFrom(s);
    AddInput(In, 0, [&](int b) { return r[b]; });                                 // class 0: floats
    AddInput(In, 4, [&](int b) { return r[b] < 0.1 ? 1.0 : Empty; });             // class 2: sparse
    AddInput(In, 4, [&](int b) { return r[b] < 0.6 ? 1.0 : Empty; });             // class 2: dense
    AddInput(In, 35, [&](int b) { return r[b] < 0.15 ? 0.1 * b : Empty; });       // no float: dense
    AddInput(In, 35, [&](int b) { return r[b] < 0.2 ? 0.25 * (b % 4) : Empty; }); // class 1: sparse
    AddInput(In, 13, [&](int b) { return r[b]; });                                // class 3: units
    AddInput(In, 35, [&](int) { return Empty; });                                 // never occurs
    AddInput(
        In, qv::EventKind::PriceMove, [&](int b) { return r[b] < 0.5 ? 1.0 : Empty; }, 1e10, 2);
    AddInput(
        In, qv::EventKind::PictureAspect, [&](int b) { return r[b] < 0.3 ? 1.0 : Empty; }, 8);
    AddInput(
        In, qv::EventKind::PictureAspect, [&](int b) { return r[b] > 0.7 ? 1.0 : Empty; }, 6);
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every value of the copy is the source's to the bit, inside its bars and border and outside them,
// one at a time and a bar at a time, in one part and in several; orb inputs follow their orbs.
TEST(BarMajorInputs, ReadExactlyWhatTheSourceReads)
{
    qv::TInputs in;
    FillEveryForm(in);
    const int n = in.Count();
    for (int parts : {1, 3, 7}) {
        const qv::TBarMajorInputs copy(in, 5, 150, 100, parts);
        EXPECT_EQ(copy.Count(), n);
        EXPECT_EQ(copy.FloatInputs(), 3) << parts;  // the floats, the dense events, the leads
        EXPECT_EQ(copy.ScaledInputs(), 1) << parts; // the units
        EXPECT_EQ(copy.DoubleInputs(), 1) << parts; // tenths of bars
        EXPECT_EQ(copy.SparseInputs(), 3) << parts; // the sparse ones, the empty one
        EXPECT_EQ(copy.LiveInputs(), 2) << parts;
        std::vector<double> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n));
        for (int anchor : {100, 120})
            for (int bar = -2; bar <= Bars + 2; ++bar) {
                in.ValuesAt(bar, anchor, a);
                copy.ValuesAt(bar, anchor, b);
                for (int i = 0; i < n; ++i) {
                    const auto u = static_cast<std::size_t>(i);
                    EXPECT_TRUE(SameBits(a[u], b[u]))
                        << "input " << i << " bar " << bar << " anchor " << anchor;
                    EXPECT_TRUE(SameBits(copy.Value(i, bar, anchor), a[u]))
                        << "input " << i << " bar " << bar;
                }
            }
    }
    // An orb moved by training is read at once.
    const qv::TBarMajorInputs copy(in, 0, Bars, 100);
    std::vector<double> before(static_cast<std::size_t>(n)), after(static_cast<std::size_t>(n));
    int bar = 0;
    while (in.Value(8, bar, 100) == Empty || in.ItemAt(8).GetDetail(bar)->Distance == 0)
        ++bar;
    copy.ValuesAt(bar, 100, before);
    in.Item(8)->Definition.Orb = 3;
    copy.ValuesAt(bar, 100, after);
    EXPECT_NE(before[8], after[8]);
    EXPECT_TRUE(SameBits(after[8], in.Value(8, bar, 100)));
    EXPECT_GT(copy.Bytes(), 0u);
}

// A copy of no bars, or of a set without inputs, reads the source.
TEST(BarMajorInputs, EmptyRangesReadTheSource)
{
    qv::TInputs in;
    FillEveryForm(in);
    const qv::TBarMajorInputs none(in, 50, 40, 100, 4);
    std::vector<double> a(static_cast<std::size_t>(in.Count())), b(a.size());
    in.ValuesAt(45, 100, a);
    none.ValuesAt(45, 100, b);
    EXPECT_EQ(a, b);
    qv::TInputs empty;
    const qv::TBarMajorInputs nothing(empty, 0, 10, 5, 3);
    EXPECT_EQ(nothing.Count(), 0);
    nothing.ValuesAt(3, 5, {});
}

} // namespace
