// The 'Events Information' window offscreen over a daily history: its opening (offsets ordered in
// the spin boxes, counts, largest trades, summary and transaction lines), an evaluation without
// trades that closes the window only after its handler, the optimiser an unselected opening runs,
// the preview's circles and message 1352.
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

class EventsInformation : public testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> begin{InvolvedPrices().TBeg};
    testsupport::SettingGuard<std::int32_t> end{InvolvedPrices().TEnd};
    testsupport::SettingGuard<std::int32_t> beginKind{InvolvedPrices().TBegIndex};
    testsupport::SettingGuard<std::int32_t> endKind{InvolvedPrices().TEndIndex};
    void SetUp() override
    {
        InvolvedPrices().TBeg = InvolvedPrices().TEnd = -1;
        InvolvedPrices().TBegIndex = InvolvedPrices().TEndIndex = 0; // the Close
        // Bar 10: 100, bar 13: 110; bar 20: 100, bar 23: 95; the rest 50 + b.
        std::vector<double> closes;
        for (int b = 1; b <= 40; ++b)
            closes.push_back(50 + b);
        closes[9] = 100;
        closes[12] = 110;
        closes[19] = 100;
        closes[22] = 95;
        grid.DailyHistory(closes);
    }
    void TearDown() override { platform::DestroyApplicationForms(); }
    static double TOfBar(int b) { return T0 + (b - 1) * Day; }
    // Occurrences at bars 7 and 17 (and 39, whose trades end past the period).
    TSS_S34A* Make(int Buy, int Sell, int N = 10)
    {
        auto* w = new TSS_S34A();
        w->FindDynamic = &*grid;
        w->SetOffsetRange(N);
        w->PeriodFrom = w->HoldFrom = TOfBar(1);
        w->PeriodTo = w->HoldTo = TOfBar(40);
        w->Points = {{TOfBar(7)}, {TOfBar(17)}, {TOfBar(39)}};
        for (int j = -N; j <= N; ++j)
            w->AvgChange[static_cast<std::size_t>(j + MaxAvgOffset)] = j * j % 7;
        w->BuyOffset = Buy;
        w->SellOffset = Sell;
        return w;
    }
    static void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gridtest::Grid grid;
};

TEST_F(EventsInformation, OpeningOrdersTheOffsetsAndShowsTheTrades)
{
    TSS_S34A* w = Make(6, 3); // bought 3 bars after, sold 6 after
    w->show();
    EXPECT_EQ(w->SpinEdit1->value(), 3);
    EXPECT_EQ(w->SpinEdit2->value(), 6);
    EXPECT_EQ(w->SpinEdit1->minimum(), -10);
    EXPECT_EQ(w->SpinEdit2->maximum(), 10);
    EXPECT_EQ(w->Result.Wins, 1);
    EXPECT_EQ(w->Result.Losses, 1);
    EXPECT_DOUBLE_EQ(w->Result.Equity, 1.045);
    EXPECT_EQ(w->Label6->text(), QStringLiteral("1 (price UP 50.0% )"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("1 (price DOWN 50.0% )"));
    EXPECT_EQ(w->Label10->text(), QStringLiteral("10.00000$( 10.00%)"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral("5.00000$(  5.00%)"));
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral(
        "If you invest $1000 , your profit will be $   45.00 or  4.50% for 2 action   2.25%/action")));
    // Equal wins and losses: the heading alone.
    EXPECT_EQ(w->Memo2->toPlainText(), QStringLiteral("All transactions:"));
    EXPECT_EQ(w->GroupBox2->title(), QStringLiteral("Winning Trades (price UP)"));
    ASSERT_EQ(w->ComboBox2->count(), 1);
    EXPECT_TRUE(w->ComboBox2->currentText().startsWith(QStringLiteral("10.00%up  ")));
    ASSERT_EQ(w->ComboBox3->count(), 1);
    EXPECT_TRUE(w->ComboBox3->currentText().startsWith(QStringLiteral(" 5.00%down  ")));

    // Bought 3 after and sold 5 after: 100 -> 62 and 100 -> 72, two losses; the trade past the
    // period is listed as expected to fall, then every trade.
    w->SpinEdit2->setValue(5);
    EXPECT_EQ(w->BuyOffset, 3);
    EXPECT_EQ(w->SellOffset, 5);
    EXPECT_EQ(w->Result.Wins, 0);
    EXPECT_EQ(w->Result.Losses, 2);
    const QStringList lines = w->Memo2->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1 + 1 + 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  ->expecting DOWN")))
        << w->Memo2->toPlainText().toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("All transactions:"));
    // Buy above sell in the boxes: exchanged before the evaluation.
    w->SpinEdit1->setValue(8);
    EXPECT_EQ(w->SpinEdit1->value(), 5);
    EXPECT_EQ(w->SpinEdit2->value(), 8);
    EXPECT_EQ(w->BuyOffset, 5);
    EXPECT_EQ(w->SellOffset, 8);
}

TEST_F(EventsInformation, AnEvaluationWithoutTradesClosesTheWindowAfterItsHandler)
{
    QPointer<TSS_S34A> w = Make(3, 6);
    w->show();
    ASSERT_FALSE(w->CloseRequested());
    w->Points = {{TOfBar(60)}}; // past the period: no trade
    w->SpinEdit1->setValue(0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->CloseRequested());
    EXPECT_EQ(w->Result.Wins + w->Result.Losses, 0);
    w->ComboBox4->setCurrentIndex(1); // still usable until the handlers have returned
    Flush();
    EXPECT_FALSE(w);
}

TEST_F(EventsInformation, WithoutChosenOffsetsItOptimisesForRiskAsItOpens)
{
    QPointer<TSS_S34A> w = Make(NoOffset, NoOffset);
    w->show();
    Flush();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CloseRequested());
    EXPECT_EQ(w->Strategies.size(), 210u); // 20 + 19 + ... + 1 pairs of -10..10
    EXPECT_LT(w->BuyOffset, w->SellOffset);
    EXPECT_EQ(w->SpinEdit1->value(), w->BuyOffset);
    EXPECT_EQ(w->SpinEdit2->value(), w->SellOffset);
    EXPECT_TRUE(w->Panel2->isHidden());
    EXPECT_TRUE(w->UpdateEnabled);
    for (std::size_t k = 1; k < w->Strategies.size(); ++k)
        EXPECT_GE(std::abs(w->Strategies[k - 1]->Balance), std::abs(w->Strategies[k]->Balance));
    // Message 1352 closes it.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    Flush();
    EXPECT_FALSE(w);
}

TEST_F(EventsInformation, ThePreviewCirclesItsPointsUpToTwelveOffsets)
{
    for (const auto& [n, circles] : {std::pair{12, true}, std::pair{13, false}}) {
        TSS_S34A* w = Make(3, 6, n);
        w->resize(600, 500);
        w->show();
        w->PaintBox1->resize(300, 120);
        const QImage picture = w->PaintBox1->RenderPicture();
        bool purple = false, red = false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                purple = purple || c == QColor(128, 0, 128);
                red = red || c == QColor(255, 0, 0);
            }
        EXPECT_EQ(purple, circles) << n;
        EXPECT_TRUE(red) << n; // rising segments and the Long arrow
        w->close();
        Flush();
    }
}

} // namespace
