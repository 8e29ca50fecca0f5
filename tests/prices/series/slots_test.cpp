// The slot setup of a series: removing indicator slots, panels, the legend, picking a figure and the
// phase predictor.
#include "core/settings/trader_settings.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace seriestest;

namespace {

// Bars with slot k holding 100 k + the bar number.
std::unique_ptr<qv::TTime_Set> SlotSeries(int Bars)
{
    auto s = Series(Day);
    for (int i = 1; i <= Bars; ++i) {
        auto* b = AddClose(*s, At(2020, 1, 1) + i * Day, 10 + i);
        // The value tells where it came from: bar 2 holds 902 in slot 9, so after slots have moved
        // a test can read off both the old slot and the bar. Slots 0 to 5 stay as AddClose left
        // them.
        for (int k = 6; k < 16; ++k)
            b->Values[static_cast<std::size_t>(k)] = 100 * k + i;
    }
    return s;
}

// The slot number doubles as the colour, so a colour that moved can be traced to its old slot.
// Panel and style are not touched here; a test that needs particular ones sets them itself.
void Name(qv::TTime_Set& s, int Slot, int RsiPeriod)
{
    const auto k = static_cast<std::size_t>(Slot);
    s.SlotNames[k] = "RSI " + std::to_string(RsiPeriod);
    s.Indicators[k].Kind = 8;
    s.Indicators[k].RsiPeriod = RsiPeriod;
    s.SlotColor[k] = Slot;
    s.ShownSlots.set(k);
}

// A figure at a fixed distance that remembers where it was grabbed.
class FixedFigure : public qv::TPrimitiveAbstract
{
public:
    FixedFigure(double D, std::string N) : d_(D), name_(std::move(N)) {}
    // The cursor position and the scales are ignored, so a test fixes which figures are in reach
    // by the distance it gives the constructor.
    double HitDistance(const qv::TRect&, int, int, int TimeUnit, double, double, double, double) override
    {
        hitUnit = TimeUnit;
        return d_;
    }
    void GrabPoint(const qv::TRect&, int TimeUnit, double T, double Price, double, double, double,
                   double) override
    {
        grabbedT = T;
        grabbedPrice = Price;
        grabbedFlags = TimeUnit;
    }
    std::string GetKindName() const override { return name_; }

    int hitUnit = -1;
    double grabbedT = E, grabbedPrice = E;
    int grabbedFlags = -1;

private:
    double d_;
    std::string name_;
};

} // namespace

class SlotSetup : public SeriesPasses
{
protected:
    // The tests below switch editing off and change the pick tolerance, and both are program-wide.
    // The guards put them back, so the next test does not inherit them.
    testsupport::SettingGuard<bool> editing_{qv::IndicatorEditingEnabled};
    testsupport::SettingGuard<std::int32_t> tolerance_{qv::Primitive_D_Selected};
    // A chooser set by a test refers to that test's local variables, which are gone once its body
    // ends. Removing it in the destructor also covers a body left early by a failed ASSERT.
    ~SlotSetup() override { qv::SetFigureChooser(nullptr); }
};

TEST_F(SlotSetup, RemovingAnIndicatorMovesTheLaterSlotsDown)
{
    auto s = SlotSeries(3);
    for (int k = 7; k <= 10; ++k)
        Name(*s, k, k);
    s->CalcRanges();
    // The two maxima are noted before the removal, because afterwards slots 8 and 9 must show what
    // slots 9 and 10 had, without a second CalcRanges.
    const double max9 = s->SlotMax[9], max10 = s->SlotMax[10];
    s->RemoveIndicator(8);
    EXPECT_EQ(s->SlotNames[7], "RSI 7");
    EXPECT_EQ(s->SlotNames[8], "RSI 9");
    EXPECT_EQ(s->SlotNames[9], "RSI 10");
    // Slot 10 was the last one used, so after the shift it must be vacant in each respect: no
    // name, indicator kind -1 and not shown. A copy left behind would appear as a second RSI 10.
    EXPECT_TRUE(s->SlotNames[10].empty());
    EXPECT_EQ(s->Indicators[8].RsiPeriod, 9);
    EXPECT_EQ(s->Indicators[10].Kind, -1);
    EXPECT_EQ(s->SlotColor[8], 9);
    EXPECT_EQ(s->Bar(2)->Values[8], 902) << "the bars' values move with their slot";
    EXPECT_EQ(s->Bar(2)->Values[9], 1002);
    EXPECT_EQ(s->SlotMax[8], max9);
    EXPECT_EQ(s->SlotMax[9], max10);
    EXPECT_TRUE(s->ShownSlots.test(8));
    EXPECT_TRUE(s->ShownSlots.test(9));
    EXPECT_FALSE(s->ShownSlots.test(10));

    // A slot below 7 is kept; the call still closes one gap (slot 12 moves to 11).
    Name(*s, 12, 12);
    // Slots 7 to 9 are filled and both 10 and 11 are free at this point. A full compaction would
    // bring RSI 12 down to slot 10; it stops at 11, and slot 10 stays empty.
    s->RemoveIndicator(3);
    EXPECT_EQ(s->SlotNames[3], "Close");
    EXPECT_EQ(s->SlotNames[11], "RSI 12") << "one pass closes one gap";
    EXPECT_TRUE(s->SlotNames[12].empty());
    EXPECT_TRUE(s->SlotNames[10].empty());

    // While editing is off nothing changes.
    qv::IndicatorEditingEnabled = false;
    // Slot 7 is in use and high enough to be removed, so the switch alone decides that its name
    // stays.
    s->RemoveIndicator(7);
    EXPECT_EQ(s->SlotNames[7], "RSI 7");
}

TEST_F(SlotSetup, BackupsPanelsAndTheirNumbering)
{
    auto s = SlotSeries(2);
    Name(*s, 7, 5);
    Name(*s, 8, 6);
    Name(*s, 9, 7);
    s->SlotPanel[7] = 1, s->SlotPanel[8] = 3, s->SlotPanel[9] = 4;
    s->SaveSlotSetup();
    // The answer is a set of slots with one bit for each: 1 << 8 says that slot 8 is the one slot
    // shown in panel 3.
    EXPECT_EQ(s->SlotsInPanel(3), 1u << 8);
    // The panels in use are 1, 3 and 4. Compacting closes the hole at 2 and keeps their order, so
    // 3 becomes 2 and 4 becomes 3.
    s->CompactPanels();
    EXPECT_EQ(s->SlotPanel[7], 1);
    EXPECT_EQ(s->SlotPanel[8], 2);
    EXPECT_EQ(s->SlotPanel[9], 3);
    // The setup was saved before the panels were renumbered, so restoring it gives slot 8 its
    // panel 3 again.
    s->RestoreSlotSetup();
    EXPECT_EQ(s->SlotPanel[8], 3);

    s->SlotPanel[8] = 12; // {1, 12, 4}: 4 moves to 2 .. 3 .. ; a panel above 10 stays
    s->SlotPanel[9] = 1;
    // Slots 7 and 9 now share panel 1 and slot 8 is in panel 12. There is no hole below 1 to
    // close, and 12 is not pulled down to 2.
    s->CompactPanels();
    EXPECT_EQ(s->SlotPanel[8], 12);
    EXPECT_EQ(s->SlotPanel[7], 1);

    // A slot on the price scale or hidden is left out of the panels.
    s->SlotStyle[9] = 1;
    s->SlotPanel[9] = 4;
    s->ShownSlots.reset(7);
    EXPECT_EQ(s->SlotsInPanel(4), 0u);
    EXPECT_EQ(s->SlotsInPanel(1), 0u);
    // Slot 8 is what makes this true: it is still shown and its style was not changed, while slot
    // 7 is hidden and slot 9 has style 1.
    EXPECT_TRUE(s->HasShownOwnPanelIndicator());
    // Slot 9 belongs to this set although its style keeps it out of SlotsInPanel(4), so the two
    // queries are not interchangeable. The hidden slot 7 is missing from both.
    EXPECT_EQ(s->SlotsByPanelFlag(true), qv::MakeByteSet({8, 9}));
}

TEST_F(SlotSetup, TheLegendShortensCaptionsAndListsItsLines)
{
    auto s = SlotSeries(2);
    Name(*s, 7, 14);
    s->Indicators[8].Kind = 3; // "RPO(100,200,300,Exp)": 20 characters
    s->Indicators[8].RpoWin1 = 100, s->Indicators[8].RpoWin2 = 200, s->Indicators[8].RpoWin3 = 300;
    s->Indicators[8].RpoMethod = 1;
    // The width checked below is that of the RPO text, so the caption is built from the
    // indicator's settings and not from this name.
    s->SlotNames[8] = "x";
    s->SlotColor[8] = platform::clRed;
    s->ShownSlots.set(8);
    painttest::Picture picture(200, 100);
    std::vector<qv::TActive_Rect> lines{qv::TActive_Rect{}};
    s->DrawSlotLegend(picture.c(), qv::TRect{10, 20, 200, 100}, &lines, 1);
    // Text widths depend on the font, so the expected sizes are measured on the same canvas in
    // Arial 8. The font is set after the legend has been drawn and cannot influence it.
    platform::Font font;
    font.Name = "Arial";
    font.SetSize(8);
    picture.c().font = font;
    const int shortWidth = picture.c().TextWidth("RPO(100,200,..");
    const int height = picture.c().TextHeight("RPO(100,200,..");
    picture.Finish();
    ASSERT_EQ(lines.size(), 2u) << "the list is emptied first";
    EXPECT_EQ(lines[0].Slot, 7);
    EXPECT_EQ(lines[0].Top, 20);
    EXPECT_EQ(lines[1].Slot, 8);
    EXPECT_EQ(lines[1].Left, 10);
    EXPECT_EQ(lines[1].Top, 20 + height);
    EXPECT_EQ(lines[1].Right, 10 + shortWidth + 5) << "12 characters and two dots";
    EXPECT_GT(picture.CountColor(qv::TRect{10, lines[1].Top, 200, lines[1].Bottom}, platform::clRed), 0);

    std::vector<qv::TActive_Rect> none{qv::TActive_Rect{}};
    painttest::Picture other(100, 100);
    s->DrawSlotLegend(other.c(), qv::TRect{0, 0, 100, 100}, &none, 0);
    EXPECT_TRUE(none.empty()) << "panel 0 has no legend";
}

TEST_F(SlotSetup, PickingAFigure)
{
    auto s = SlotSeries(2);
    auto near = std::make_unique<FixedFigure>(9, "Line");
    auto nearer = std::make_unique<FixedFigure>(3, "Fan");
    auto far = std::make_unique<FixedFigure>(9.5, "Arc");
    // The series takes over the figures below, so plain pointers are kept to recognise them. They
    // stay valid as long as the series holds the figures.
    FixedFigure* a = near.get();
    FixedFigure* b = nearer.get();
    s->Figures.push_back(std::move(near));
    s->Figures.push_back(std::move(far));
    s->Figures.push_back(std::move(nearer));
    std::vector<std::string> offered;
    int answer = 1;
    // The answer is an index into the offered list, counted from 0. It is captured by reference,
    // so changing the variable later changes the next choice without setting a new chooser.
    qv::SetFigureChooser([&](const std::vector<qv::TFigureCandidate>& candidates) {
        offered.clear();
        for (const auto& c : candidates)
            offered.push_back(c.Name);
        return answer;
    });
    const qv::TRect r{0, 0, 100, 50};
    // Two within 9 pixels: the choice lists them and its answer is taken.
    EXPECT_EQ(s->PrimitiveAt(r, 25, 10, 7, 1.0, 2.0, 10.0, 20.0), b);
    // Line lies at exactly 9 and still counts, Arc at 9.5 does not. The list follows the order in
    // Figures and not the distance, so answer 1 means Fan.
    EXPECT_EQ(offered, (std::vector<std::string>{"Line", "Fan"}));
    // The cursor is at x 25 of 100 on a time axis from 1 to 2, giving 1 + 0.25 = 1.25. For the
    // price, y 10 of 50 on a scale from 10 to 20 gives 20 - 0.2 * 10 = 18.
    EXPECT_DOUBLE_EQ(b->grabbedT, 1.25);
    EXPECT_DOUBLE_EQ(b->grabbedPrice, 18.0) << "prices grow upwards";
    EXPECT_EQ(b->grabbedFlags, 7) << "the time unit is passed on";
    answer = -1;
    EXPECT_EQ(s->PrimitiveAt(r, 25, 10, 0, 1.0, 2.0, 10.0, 20.0), nullptr) << "a cancelled choice";

    // One within the tolerance is taken without a choice.
    qv::Primitive_D_Selected = 5;
    offered.clear();
    EXPECT_EQ(s->PrimitiveAt(r, 50, 25, 0, 1.0, 2.0, 10.0, 20.0), b);
    // The list was emptied before the call, so finding it still empty proves that the chooser was
    // not asked.
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(a->Hit_Distance, 9) << "every figure keeps its distance";
    // A hidden figure is not picked.
    b->Use = false;
    EXPECT_EQ(s->PrimitiveAt(r, 50, 25, 0, 1.0, 2.0, 10.0, 20.0), nullptr);
    // The earlier distance of 3 is replaced by E, so a hidden figure does not keep a stale
    // distance that looks like a hit.
    EXPECT_EQ(b->Hit_Distance, E);
    b->Use = true;
    qv::Primitive_D_Selected = 2;
    EXPECT_EQ(s->PrimitiveAt(r, 50, 25, 0, 1.0, 2.0, 10.0, 20.0), nullptr);
}

TEST_F(SlotSetup, PhasePredictor)
{
    // Closes 2^i: one weight of 2 predicts every next value.
    auto s = Series(Day);
    for (int i = 1; i <= 10; ++i)
        AddClose(*s, At(2020, 1, 1) + i * Day, std::ldexp(1.0, i));
    std::vector<double> w;
    ASSERT_TRUE(s->FitPhasePredictor(1, 10, w, 3, 1));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NEAR(w[0], 2.0, 1e-12);
    // Two phases over x_{k+2} = 2 x_k + x_{k+1} from 1, 1: the rows of the odd and even windows are
    // independent, and the recurrence's weights solve them.
    auto f = Series(Day);
    double x0 = 1, x1 = 1;
    for (int i = 1; i <= 12; ++i) {
        AddClose(*f, At(2020, 1, 1) + i * Day, x0);
        const double next = 2 * x0 + x1;
        x0 = x1;
        x1 = next;
    }
    // w still holds the single weight of the first fit, so the call has to bring it to two entries
    // before w[1] can be read.
    ASSERT_TRUE(f->FitPhasePredictor(1, 12, w, 3, 2));
    // The closes run 1, 1, 3, 5, 11. The first weight belongs to the older close of a window and
    // the second to the newer: 2 * 3 + 1 * 5 = 11.
    EXPECT_NEAR(w[0], 2, 1e-9);
    EXPECT_NEAR(w[1], 1, 1e-9);
    EXPECT_FALSE(s->FitPhasePredictor(1, 2, w, 3, 2)) << "fewer than P + 1 bars leave the system zero";
    EXPECT_FALSE(s->FitPhasePredictor(1, 10, w, 3, 0));
    EXPECT_FALSE(s->FitPhasePredictor(1, 10, w, 3, 401));
}
