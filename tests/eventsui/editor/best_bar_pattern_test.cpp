// "Set to LBC" on the 'Price Bar Prop.' page: every grade combination of the three frames valued by
// the price events, the first of the best values chosen.
#include "core/time/julian_time.hpp"
#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/changes/change_frame.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "prices/events/price_events.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

// Answers the values of its script in the order they are asked; 1e10 once it runs out.
class ScriptedPriceEvents : public TPrice_Ev_TTime_Set
{
public:
    explicit ScriptedPriceEvents(TTime_Set& Series) : TPrice_Ev_TTime_Set(Series) {}
    std::vector<double> Values;
    mutable int Asked = 0;
    mutable std::vector<int> Bars;
    int Prepared = 0;
    int LastIndex() const override { return 40; }
    void PrepareBins(const TPrice_Ev_Calculate_Info& Info) override
    {
        ++Prepared;
        EXPECT_EQ(Info.Events.size(), 1u);
    }
    double BarShapeValue(const TPriceEventDef&, int Bar) const override
    {
        Bars.push_back(Bar);
        const int n = Asked++;
        return n < static_cast<int>(Values.size()) ? Values[static_cast<std::size_t>(n)] : 1e10;
    }
};

class BestBarPattern : public ::testing::Test
{
protected:
    BestBarPattern() { testsupport::Application(); }
    ~BestBarPattern() override
    {
        delete editor;
        EditorPageEvents() = pages_;
    }
    std::array<TFFr_Changes*, 3> Frames() const
    {
        return {editor->Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowHigh"),
                editor->Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_OpenClose"),
                editor->Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowOpen")};
    }
    std::array<int, 4> Chosen() const
    {
        const auto f = Frames();
        return {f[0]->ComboBox3->currentIndex(), f[1]->ComboBox2->currentIndex(),
                f[1]->ComboBox3->currentIndex(), f[2]->ComboBox3->currentIndex()};
    }

    std::array<TEventDef, EventKindCount> pages_ = EditorPageEvents();
    TTime_Set series{100, OneDayJC};
    ScriptedPriceEvents prices{series};
    TWW_EdEv* editor = new TWW_EdEv;
};

TEST_F(BestBarPattern, TheFirstOfEqualBestValuesInLoopOrderWins)
{
    editor->SetActivePage(EventKind::PriceBarShape);
    editor->PriceEvents = &prices;
    // One pass to count the combinations, all empty: the frames stay on the last one tried.
    editor->BitBtnBestClick();
    const auto f = Frames();
    for (TFFr_Changes* frame : f)
        EXPECT_EQ(frame->ComboBox1->currentText(), QStringLiteral("Fuzzy Grade"));
    const int ni = f[0]->ComboBox3->count(), nj = f[1]->ComboBox2->count();
    const int nk = f[1]->ComboBox3->count(), nl = f[2]->ComboBox3->count();
    ASSERT_EQ(prices.Asked, ni * nj * nk * nl);
    ASSERT_GT(prices.Asked, 3);
    EXPECT_EQ(Chosen(), (std::array<int, 4>{ni - 1, nj - 1, nk - 1, nl - 1}));
    EXPECT_EQ(prices.Prepared, 1);
    for (int b : prices.Bars)
        EXPECT_EQ(b, 40); // no profile: the last usable bar

    // Two equal best values; the earlier one in loop order is chosen.
    const int total = prices.Asked;
    prices.Asked = 0;
    prices.Values.assign(static_cast<std::size_t>(total), 1.0);
    const int first = total / 3, second = total - 2;
    prices.Values[static_cast<std::size_t>(first)] = 5;
    prices.Values[static_cast<std::size_t>(second)] = 5;
    prices.Values[1] = 1e10; // no candidate
    editor->BitBtnBestClick();
    const std::array<int, 4> want{first / (nj * nk * nl), first / (nk * nl) % nj, first / nl % nk,
                                  first % nl};
    EXPECT_EQ(Chosen(), want);
    EXPECT_EQ(editor->GetActivePage(), EventKind::PriceBarShape);

    // Without price events nothing is asked.
    editor->PriceEvents = nullptr;
    prices.Asked = 0;
    editor->BitBtnBestClick();
    EXPECT_EQ(prices.Asked, 0);
}

} // namespace
