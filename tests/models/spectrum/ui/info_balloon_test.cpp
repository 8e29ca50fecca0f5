// The info balloon: its time by the text's length, its place at the cursor, the keys and buttons that
// close it and the pause that holds it while the countdown goes on.
#include "models/spectrum/ui/balloon/info_balloon.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

TEST(InfoBalloon, ItsTimeGrowsWithTheText)
{
    struct Case
    {
        int Length, Ms;
    };
    for (const Case c : {Case{0, 2000}, Case{14, 2000}, Case{15, 3000}, Case{70, 3000}, Case{71, 4000},
                         Case{100, 4000}, Case{150, 5000}, Case{151, 7000}})
        EXPECT_EQ(InfoHelpBaseTime(c.Length), c.Ms) << c.Length;
    // ShowInfoHelp: the base time times the factor, the text cut to 1000 characters.
    for (const auto& [text, factor, ms] :
         {std::tuple{std::string(14, 'a'), 1.5, 3000}, std::tuple{std::string(151, 'b'), 0.5, 3500},
          std::tuple{std::string(1200, 'c'), 1.0, 7000}}) {
        int shown = -1;
        std::size_t length = 0;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& b = dynamic_cast<TWW_InfoHelp&>(w);
            shown = b.ShowTime;
            length = b.Text.size();
            return platform::mrOk;
        });
        ShowInfoHelp(text, factor);
        EXPECT_EQ(shown, ms) << text.size();
        EXPECT_EQ(length, std::min<std::size_t>(text.size(), InfoHelpTextLimit));
    }
}

TEST(InfoBalloon, NearTheBottomRightCornerItOpensAboveAndLeftOfTheCursor)
{
    const BalloonPlace free = PlaceBalloon(100, 100, 437, 120, 1920, 1080);
    EXPECT_EQ(free.Left, 100);
    EXPECT_EQ(free.Top, 100);
    const BalloonPlace corner = PlaceBalloon(1900, 1060, 437, 120, 1920, 1080);
    EXPECT_EQ(corner.Left, 1900 - 437);
    EXPECT_EQ(corner.Top, 1060 - 120);
    // Reaching the edge exactly counts as reaching it.
    EXPECT_EQ(PlaceBalloon(1483, 0, 437, 120, 1920, 1080).Left, 1483 - 437);
}

TEST(InfoBalloon, TheWindowIsRoundedAndSizedToItsText)
{
    TWW_InfoHelp shortOne("Short text");
    TWW_InfoHelp longOne(std::string(600, 'w') + " " + std::string(300, 'w'));
    EXPECT_EQ(shortOne.width(), InfoHelpWidth);
    EXPECT_EQ(shortOne.CornerRadius, InfoHelpWidth / 10);
    EXPECT_GT(longOne.height(), shortOne.height());
    EXPECT_FALSE(shortOne.mask().isEmpty());
    EXPECT_TRUE(shortOne.windowFlags() & Qt::FramelessWindowHint);
}

TEST(InfoBalloon, KeysButtonsAndThePause)
{
    platform::ClearBreakFlag();
    // The countdown closes it by itself.
    {
        TWW_InfoHelp b("Hello");
        b.ShowTime = 300;
        b.show();
        b.Timer1Timer();
        b.Timer1Timer();
        EXPECT_TRUE(b.isVisible());
        b.Timer1Timer();
        EXPECT_FALSE(b.isVisible());
        EXPECT_EQ(b.Elapsed, -1);
    }
    // "X" sets the break flag; the next tick (within 100 ms) closes it.
    {
        TWW_InfoHelp b("Hello");
        b.ShowTime = 5000;
        b.show();
        b.KeyChar('x');
        EXPECT_TRUE(platform::BreakRequested());
        EXPECT_EQ(b.Elapsed, 5000);
        b.Timer1Timer();
        EXPECT_FALSE(b.isVisible());
    }
    platform::ClearBreakFlag();
    // "N" and "Next (N)" close it at once without the flag; "Break (X)" with it.
    for (int way = 0; way < 3; ++way) {
        TWW_InfoHelp b("Hello");
        b.ShowTime = 5000;
        b.show();
        if (way == 0) b.KeyChar('N');
        if (way == 1) b.SpeedButton1->click();
        if (way == 2) b.SpeedButton2->click();
        EXPECT_FALSE(b.isVisible()) << way;
        EXPECT_EQ(platform::BreakRequested(), way == 2) << way;
        platform::ClearBreakFlag();
    }
    // "Pause" reads "Continue" and holds; a time passed meanwhile closes it when released.
    TWW_InfoHelp b("Hello");
    b.ShowTime = 200;
    b.show();
    b.SpeedButton3->click();
    EXPECT_EQ(b.SpeedButton3->text(), "Continue");
    for (int k = 0; k < 5; ++k)
        b.Timer1Timer();
    EXPECT_TRUE(b.isVisible());
    b.SpeedButton3->click();
    EXPECT_EQ(b.SpeedButton3->text(), "Pause");
    EXPECT_FALSE(b.isVisible());
}

} // namespace
