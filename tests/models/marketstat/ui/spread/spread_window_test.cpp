#include "models/marketstat/ui/spread/spread_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/application.hpp"

#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace qv;

// The price-file dialog answered by Run while the fixture lives.
class DialogRunner
{
public:
    explicit DialogRunner(TOpenPriceFileRunner Run) { SetOpenPriceFileRunners(std::move(Run), {}); }
    ~DialogRunner() { SetOpenPriceFileRunners({}, {}); }
};

std::unique_ptr<TTime_Set> Loaded()
{
    auto s = seriestest::Series(seriestest::Day);
    for (int k = 0; k < 20; ++k)
        seriestest::AddClose(*s, seriestest::At(2024, 1, 1) + k * seriestest::Day, 100 + k);
    s->CalcTimeBounds();
    return s;
}

} // namespace

TEST(SpreadWindow, TheRemovalSwitchComesBackHoweverTheDialogEnds)
{
    testsupport::Application();
    auto history = Loaded();
    TMM_Spread w;
    w.PriceData = history.get();
    {
        // "Calculate" before a second history says what is missing.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Open the second price history first");
        w.BitBtn1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    {
        const DialogRunner throwing(
            [](const std::string&, TCalcRange&, TTime_Set&, const TOpenPriceFileOptions&) -> bool {
                EXPECT_FALSE(IndicatorEditingEnabled);
                throw std::runtime_error("unreadable");
            });
        EXPECT_THROW(w.SpeedButton1Click(), std::runtime_error);
        EXPECT_TRUE(IndicatorEditingEnabled);
        EXPECT_TRUE(w.SpreadValues.empty());
    }
    {
        // A load: the spread is computed over the loaded history where the second one has data
        // (from its first bar on 5 January, the loaded bar 5, to its last on the 14th, bar 14).
        const DialogRunner loading(
            [](const std::string&, TCalcRange&, TTime_Set& S, const TOpenPriceFileOptions&) {
                for (int k = 0; k < 10; ++k)
                    seriestest::AddClose(S, seriestest::At(2024, 1, 5) + k * seriestest::Day, 50 - k);
                S.CalcTimeBounds();
                return true;
            });
        w.SpeedButton1Click();
        EXPECT_TRUE(IndicatorEditingEnabled);
        ASSERT_EQ(w.SpreadValues.size(), 21u);
        EXPECT_EQ(w.SpreadValues[4], EmptyValue);
        EXPECT_EQ(w.SpreadValues[5], 0.0);
        EXPECT_NE(w.SpreadValues[14], EmptyValue);
        EXPECT_EQ(w.SpreadValues[15], EmptyValue);
    }
}
