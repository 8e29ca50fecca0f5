// The long and short captions of indicator descriptors, and the small tests beside them.
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/descriptor/indicator_kinds.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using qv::TIndicatorDescriptor;

// Builds a descriptor of one kind; the optional setter changes further fields, and those it leaves
// alone keep the defaults of an empty record.
TIndicatorDescriptor Make(int kind, const std::function<void(TIndicatorDescriptor&)>& set = {})
{
    TIndicatorDescriptor d;
    d.Kind = kind;
    // Calling an empty std::function throws, so Make(4) without a setter must skip the call.
    if (set) set(d);
    return d;
}

TEST(IndicatorCaptions, EveryRowOfTheTable)
{
    struct Case
    {
        TIndicatorDescriptor d;
        const char *longCaption, *shortCaption;
    };
    // The rows fix the exact text, spaces included. Percentages and thresholds are padded to five
    // characters, so 5 prints as " 5.00" but 12.5 as "12.50". The short form may drop parts of the
    // long one, such as the field of kinds 2 and 3, while the method appears only for kind 3: 1 is
    // Exp, 2 Sym1 and 3 Sym2.
    const Case cases[] = {
        {Make(0, [](auto& d) { d.ValueKind = 7; }), "% High-Low (True range)", "% H-L"},
        {Make(1, [](auto& d) { d.MaField = 3, d.MaPeriod = 20, d.MaMethod = 1; }), "MA(Close W=20)",
         "MA(Close W=20)"},
        {Make(2, [](auto& d) { d.OscField = 4, d.OscPeriod = 9; }), "Osc.(Volume W=9)", "OSC(W=9)"},
        {Make(
             3,
             [](auto& d) { d.RpoWin1 = 1, d.RpoWin2 = 50, d.RpoWin3 = 50, d.RpoMethod = 1, d.RpoField = 3; }),
         "Rel. Osc.(1,50,50 Close,Exp)", "RPO(1,50,50,Exp)"},
        {Make(3,
              [](auto& d) { d.RpoWin1 = 2, d.RpoWin2 = 9, d.RpoWin3 = 0, d.RpoMethod = 2, d.RpoField = 6; }),
         "Rel. Osc.(2,9,0 (H+L+C)/3,Sym1)", "RPO(2,9,0,Sym1)"},
        {Make(3,
              [](auto& d) { d.RpoWin1 = 1, d.RpoWin2 = 5, d.RpoWin3 = 5, d.RpoMethod = 3, d.RpoField = 7; }),
         "Rel. Osc.(1,5,5 (H+L)/2,Sym2)", "RPO(1,5,5,Sym2)"},
        {Make(4), "MACD(12,26,9)", "MACD"},
        {Make(5, [](auto& d) { d.ZzMode = 0, d.ZzPercent = 5; }), "Zigzag ( 5.00%)", "ZIGZAG ( 5.00%)"},
        {Make(5, [](auto& d) { d.ZzMode = 1, d.ZzPercent = 12.5, d.ZzCurvature = 1.5; }),
         "Detr. Zig.(12.50%), Curv=1.500)", "DETR ZIGZAG(12.50% Curv= 1.50)"},
        {Make(5, [](auto& d) { d.ZzMode = 2, d.ZzPercent = 3; }), "Up/Down Trend Zones ( 3.00%)",
         "UP/DOWN TR. ZONES ( 3.00%)"},
        {Make(5, [](auto& d) { d.ZzMode = 3, d.ZzPercent = 3; }), "Half way zones ( 3.00%)",
         "HALF WAY TR. ZONES ( 3.00%)"},
        {Make(5, [](auto& d) { d.ZzMode = 4, d.ZzPercent = 3; }), "Trend Phase ( 3.00%)",
         "TREND PHASE ( 3.00%)"},
        {Make(6), "Intraday Change", "Intr Ch"},
        {Make(7), "Volatility", "VX"},
        {Make(8, [](auto& d) { d.RsiPeriod = 14; }), "RSI(14)", "RSI(14)"},
        {Make(9, [](auto& d) { d.BigThreshold = 2.5, d.BigUnit = 0; }), "Big Changes ( 2.50 pt)",
         "Big Ch ( 2.50 pt)"},
        {Make(9, [](auto& d) { d.BigThreshold = 1, d.BigUnit = 1; }), "Big Changes ( 1.00%)",
         "Big Ch ( 1.00%)"},
        {Make(9, [](auto& d) { d.BigThreshold = 1, d.BigUnit = 2; }), "Big Changes ( 1.00", "Big Ch ( 1.00"},
        {Make(10, [](auto& d) { d.AdxPeriod = 14; }), "ADX 14", "ADX 14"},
        {Make(11, [](auto& d) { d.HurstWindow = 100; }), "Hurst 100", "HURST 100"},
        {Make(12, [](auto& d) { d.SmPeriod = 2, d.SmLag = 5; }), "Smooth Momentum(MA=2 ,Lag=5)",
         "SM MOMENT(2,5)"},
    };
    for (const auto& c : cases) {
        // Both texts start non-empty, so a caption that was never written, or was appended instead
        // of replacing, would fail.
        std::string text = "old", shortText = "old";
        qv::IndicatorCaption(c.d, text);
        qv::IndicatorShortCaption(c.d, shortText);
        EXPECT_EQ(text, c.longCaption);
        EXPECT_EQ(shortText, c.shortCaption);
    }
    // No caption: the caller's text stays.
    for (const auto& d : {Make(-1), Make(13), Make(100), Make(5, [](auto& d) { d.ZzMode = 5; })}) {
        // One string goes through both functions, so a write by either of them shows. The kinds
        // lie outside 0 to 12, except the last, a zigzag whose mode 5 has no caption.
        std::string text = "old";
        qv::IndicatorCaption(d, text);
        qv::IndicatorShortCaption(d, text);
        EXPECT_EQ(text, "old") << d.Kind;
    }
    // An index outside a name table shows as an empty name.
    std::string text;
    // Only the name is missing: the bracket, the space and the period are still formatted around
    // it.
    qv::IndicatorCaption(Make(1, [](auto& d) { d.MaField = 40, d.MaPeriod = 3; }), text);
    EXPECT_EQ(text, "MA( W=3)");
    // Here the name is the entire caption, so the text from the call before is replaced by an
    // empty one. That differs from a kind without a caption, which leaves the caller's text alone.
    qv::IndicatorCaption(Make(0, [](auto& d) { d.ValueKind = 111; }), text);
    EXPECT_EQ(text, "");
}

TEST(IndicatorKinds, WhatCurveAnIndicatorGives)
{
    struct Case
    {
        TIndicatorDescriptor d;
        // Four separate answers, none the opposite of another: kind 6 has its own panel without
        // being an oscillator, and kind 2 is an oscillator that is also derived from the price. In
        // this table each oscillator has its own panel.
        bool oscillator, ownPanel, priceDerived, volume;
    };
    // For kind 0 the value kind decides: 3 is drawn with the prices, 4 is the one volume row, and
    // 6 is an oscillator.
    auto vk = [](int k) { return Make(0, [k](auto& d) { d.ValueKind = k; }); };
    // For the zigzag the mode decides: 0 lies on the prices, 1 is an oscillator derived from them,
    // 4 an oscillator that isn't, and the unknown mode 11 answers no to all four questions.
    auto zz = [](int mode) { return Make(5, [mode](auto& d) { d.ZzMode = mode; }); };
    const Case cases[] = {
        {vk(3), false, false, true, false},      {vk(4), false, true, false, true},
        {vk(5), false, true, false, false},      {vk(6), true, true, false, false},
        {vk(9), true, true, false, false},       {vk(10), false, false, true, false},
        {vk(13), false, false, true, false},     {vk(14), true, true, false, false},
        {vk(72), true, true, true, false},       {vk(110), true, true, true, false},
        {Make(1), false, false, true, false},    {Make(2), true, true, true, false},
        {Make(3), true, true, true, false},      {Make(4), true, true, false, false},
        {zz(0), false, false, true, false},      {zz(1), true, true, true, false},
        {zz(4), true, true, false, false},       {zz(11), false, false, false, false},
        {Make(6), false, true, true, false},     {Make(8), true, true, false, false},
        {Make(12), true, true, false, false},    {Make(-1), false, false, false, false},
        {Make(100), false, false, false, false},
    };
    for (const auto& c : cases) {
        // The kind, value kind and mode are added to the message because many rows share a kind.
        EXPECT_EQ(qv::IndicatorIsOscillator(c.d), c.oscillator)
            << c.d.Kind << "/" << c.d.ValueKind << c.d.ZzMode;
        EXPECT_EQ(qv::IndicatorInOwnPanel(c.d), c.ownPanel) << c.d.Kind << "/" << c.d.ValueKind << c.d.ZzMode;
        EXPECT_EQ(qv::IndicatorIsPriceDerived(c.d), c.priceDerived)
            << c.d.Kind << "/" << c.d.ValueKind << c.d.ZzMode;
        EXPECT_EQ(qv::IndicatorIsVolume(c.d), c.volume) << c.d.Kind << "/" << c.d.ValueKind;
    }
    // Kind 100 has a test of its own, since the four questions above all answer no for it.
    EXPECT_TRUE(qv::IndicatorIsKind100(Make(100)));
    EXPECT_FALSE(qv::IndicatorIsKind100(Make(10)));
}

TEST(IndicatorKinds, DescriptorsEqualByTheirKindsFields)
{
    // The second argument goes into MaPeriod, a field kind 3 doesn't use, to show that the
    // comparison skips it.
    auto rpo = [](int w2, int ma) {
        return Make(3, [w2, ma](auto& d) { d.RpoWin1 = 1, d.RpoWin2 = w2, d.RpoWin3 = 50, d.MaPeriod = ma; });
    };
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(Make(-1), Make(-1)));
    // Kinds 4 and 6 have no fields to compare, so two descriptors of either are equal whatever
    // else they hold.
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(Make(4, [](auto& d) { d.RsiPeriod = 3; }), Make(4)));
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(Make(6, [](auto& d) { d.ValueKind = 3; }), Make(6)));
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(rpo(50, 1), rpo(50, 2))); // another kind's field
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(rpo(50, 1), rpo(40, 1)));
    // Having no fields doesn't make two kinds equal: Kind itself must match first.
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(Make(4), Make(6)));
    // Curvature and tail percent vary separately, so each is shown to count; 1.5 and 1.25 are
    // exact doubles, which leaves rounding out of it.
    auto zz = [](double curvature, int tail) {
        return Make(5, [=](auto& d) {
            d.ZzCurvature = curvature, d.ZzTailPercent = static_cast<std::uint8_t>(tail);
        });
    };
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(zz(1.5, 70), zz(1.5, 70)));
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(zz(1.5, 70), zz(1.25, 70)));
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(zz(1.5, 70), zz(1.5, 71)));
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(Make(11, [](auto& d) { d.HurstKind = 1; }), Make(11)));
    EXPECT_FALSE(qv::IndicatorDescriptorsEqual(Make(7, [](auto& d) { d.VxFloor = 0.5; }), Make(7)));
}

TEST(IndicatorKinds, LevelLinesAndSign)
{
    // -1 is no level that a kind gives, so it shows whether a call wrote its outputs.
    double lower = -1, upper = -1;
    EXPECT_TRUE(qv::IndicatorLevels(Make(8), lower, upper));
    EXPECT_EQ(lower, 30);
    EXPECT_EQ(upper, 70);
    EXPECT_TRUE(qv::IndicatorLevels(Make(10), lower, upper));
    EXPECT_EQ(lower, 20);
    EXPECT_EQ(upper, 40);
    // Reset so that the 70 below must come from this call.
    lower = upper = -1;
    EXPECT_TRUE(qv::IndicatorLevels(Make(0, [](auto& d) { d.ValueKind = 6; }), lower, upper));
    EXPECT_EQ(upper, 70);
    lower = upper = -1;
    // Without level lines the answer is false and both outputs are left as they were; the two
    // checks of -1 below cover this call and the next together.
    EXPECT_FALSE(qv::IndicatorLevels(Make(0, [](auto& d) { d.ValueKind = 28; }), lower, upper));
    EXPECT_FALSE(qv::IndicatorLevels(Make(3), lower, upper));
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, -1);

    // There is no zero result: a value above zero gives 1 and anything else in these cases -1, so
    // both zeros count as negative. No tolerance is applied either, as 1e-300 already gives 1.
    EXPECT_EQ(qv::SignOf(0), -1.0);
    EXPECT_EQ(qv::SignOf(-0.0), -1.0);
    EXPECT_EQ(qv::SignOf(1e-300), 1.0);
    EXPECT_EQ(qv::SignOf(-3), -1.0);
}

TEST(IndicatorDescriptor, EmptyRecordAndTheDefaultIndicatorAreApart)
{
    // An empty record can't be kind 0, because 0 is a real kind; it is marked with -1 instead.
    const TIndicatorDescriptor empty{};
    EXPECT_EQ(empty.Kind, -1);
    EXPECT_EQ(empty.RpoWin2, 0);
    const TIndicatorDescriptor rpo = qv::MakeDefaultRpoDescriptor();
    EXPECT_EQ(rpo.Kind, 3);
    EXPECT_EQ(rpo.RpoWin1, 1);
    EXPECT_EQ(rpo.RpoWin2, 50);
    EXPECT_EQ(rpo.RpoWin3, 50);
    EXPECT_EQ(rpo.RpoMethod, 1);
    EXPECT_EQ(rpo.RpoField, 3);
    // The ready-made constant and the function must describe the same indicator.
    EXPECT_EQ(qv::DefaultRpoDescriptor, rpo);
}

} // namespace
