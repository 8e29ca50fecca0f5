// The chart figure object: its kinds and names, construction with the defaults file, the script,
// the small operations; and its placement and editing with the mouse.
#include "chart/figures/primitive.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

using namespace seriestest;
using qv::TPrimitive;

namespace {

class FigureObject : public ::testing::Test
{
protected:
    // Creating a figure reads its defaults file, so every test gets a folder of its own. It is
    // declared first because the series and the figures are made after it.
    testsupport::OwnProgramFolder home_;
    std::unique_ptr<qv::TTime_Set> series_ = Series(Day);

    std::unique_ptr<TPrimitive> Make(int Kind, int SubKind, int TimeUnit = 0)
    {
        return TPrimitive::Create(Kind, TimeUnit, *series_, SubKind);
    }
    void WriteFile(const std::string& Name, const std::string& Text)
    {
        testsupport::WriteBytes(home_.Folder() / Name, Text);
    }
};

} // namespace

TEST_F(FigureObject, KindsClicksAndNames)
{
    struct Case
    {
        // The clicks are the number of points the figure needs before it is complete.
        int kind, sub;
        const char* name;
        int clicks;
    };
    // The sub-kind can change the number of points as well as the name: the Fibonacci expansion
    // takes three where the retracements take two. An empty name doesn't mean a figure without
    // points, as kind 27 still takes two.
    const Case cases[] = {
        {0, 0, "Trend Line", 2},
        {1, 0, "Support/Resistance", 2},
        {2, 0, "Fibonacci retracements", 2},
        {2, 1, "Fibonacci ellipses", 2},
        {2, 2, "Fibonacci expansion", 3},
        {5, 0, "Pitchfork", 3},
        {6, 0, "Channel", 3},
        {7, 1, "Grid", 3},
        {8, 0, "Gann Fans", 2},
        {9, 1, "Data Mark: Text", 2},
        {10, 4, "Wedge", 3},
        {11, 3, "4 Wings Wave", 5},
        {11, 5, "", 0},
        {13, 102, "Monthly Bar", 1},
        {16, 0, "Fourier string 6ov.", 2},
        {20, 0, "Price Chart Slice", 4},
        {23, 21, "2D Time-Price equidistant cycles", 1},
        {27, 0, "", 2},
    };
    for (const Case& c : cases) {
        const auto f = Make(c.kind, c.sub);
        EXPECT_EQ(f->GetKindName(), c.name) << c.kind << "/" << c.sub;
        EXPECT_EQ(f->ClickCount, c.clicks) << c.kind << "/" << c.sub;
        EXPECT_EQ(f->ClickProceessed, 0);
        EXPECT_TRUE(f->Use);
        EXPECT_TRUE(f->Edit_On_Complete);
        // E marks a coordinate that is not placed yet.
        EXPECT_EQ(f->price_min, E);
    }
    // The last argument is the time unit: 1 counts in bars and adds "(Bar)" to the name, while 0
    // counts in dates and adds nothing.
    auto bar = Make(0, 0, 1);
    bar->Locked = true;
    EXPECT_EQ(bar->GetKindName(), "[Locked] Trend Line (Bar)");
    auto planet = Make(13, 0);
    // The name is put together from the two bodies and the zodiac setting at the time of the call,
    // so it follows changes made after construction.
    planet->Pl_Time_Lines_Obj1 = 0;
    planet->Pl_Time_Lines_Obj2 = 1;
    planet->Pl_Time_Lines_Zod = 1;
    EXPECT_EQ(planet->GetKindName(), "Planet. Equidist. Lines  Sun-Moon helio");
    // The built-in styles: Trend_Line navy on yellow, dashed; the Fibonacci table from the built-in one.
    EXPECT_EQ(bar->Trend_Line.Color, 0x800000);
    EXPECT_EQ(bar->Trend_Line.PenStyle, 1);
    EXPECT_EQ(bar->FibRatios[2].Value, 61.8);
    EXPECT_EQ(bar->FibRatios[12].Value, -1000);
    EXPECT_EQ(Make(15, 0)->Trend_Line.PenStyle, 0) << "the percentage figure draws solid red";
    EXPECT_EQ(Make(23, 9)->Counter_Vew_Harmonics, "100%");
}

TEST_F(FigureObject, DefaultsFileNamesFollowKindAndSubKind)
{
    EXPECT_EQ(Make(2, 1)->DefaultsFileTitle(), "Chart_Figure_2_1.ini");
    EXPECT_EQ(Make(5, 0)->DefaultsFileTitle(), "Chart_Figure_5.ini");
    EXPECT_EQ(Make(13, 3)->DefaultsFileTitle(), "Chart_Figure_13a_3.ini");
    // Sub-kinds 9 and 21 share one defaults file, so saving the defaults of one changes the other.
    // Sub-kind 22 has its own.
    EXPECT_EQ(Make(23, 9)->DefaultsFileTitle(), "Chart_Figure_23_2d_lines.ini");
    EXPECT_EQ(Make(23, 21)->DefaultsFileTitle(), "Chart_Figure_23_2d_lines.ini");
    EXPECT_EQ(Make(23, 22)->DefaultsFileTitle(), "Chart_Figure_23_22.ini");
    EXPECT_EQ(Make(16, 2)->DefaultsFileTitle(), "Chart_Figure_16a_2.ini");
    // A script word never makes a path: separators and control characters become "_".
    auto script = Make(25, 0);
    // In the result the leading dots and the extension are gone, and the backslash, the slash and
    // the control character have each become "_". That leaves "_up_x_y" after the usual
    // "Chart_Figure_25_".
    script->ScriptFN = "..\\up/x\x01y.txt";
    EXPECT_EQ(script->DefaultsFileTitle(), "Chart_Figure_25__up_x_y.ini");
    EXPECT_NE(script->DefaultsFileName().find("Chart_Figure_25__up_x_y.ini"), std::string::npos);
}

TEST_F(FigureObject, TheDefaultsFileIsReadThenThePlacementStartsAfresh)
{
    // A saved default with points, a damaged ratio record and a colour after it.
    auto saved = Make(0, 0);
    saved->price_min = 5;
    saved->t_min = 6;
    saved->ClickProceessed = 2;
    saved->Trend_Line.Color = 0x123456;
    saved->Gan_Fan_Lines1 = "1x1";
    saved->TimeBar = 1;
    {
        // The name and the section "Options" must be those construction looks for. The block
        // closes the file object before the next figure is made.
        qv::TSpecIniFile ini("Ini\\Chart_Figure_0.ini");
        saved->SaveToIni(ini, "Options");
        std::string ratios = ini.ReadString("Options", "FibRatios", "");
        // Only the text before the first \x02 is replaced, so the mark stays and the other records
        // keep their places. The word "red" stands where the colour's number belongs.
        ratios.replace(0, ratios.find('\x02'),
                       "50\x01"
                       "1\x01"
                       "red\x01"
                       "0\x01"
                       "1\x01"
                       "0\x01"
                       "0");
        ini.WriteString("Options", "FibRatios", ratios);
        // The changes must be on disk before the next Make, which opens the file for itself.
        ini.UpdateFile();
    }
    const auto f = Make(0, 0);
    EXPECT_EQ(f->Trend_Line.Color, 0x123456);
    EXPECT_EQ(f->Gan_Fan_Lines1, "1x1") << "the keys after a damaged ratio record are read";
    EXPECT_EQ(f->FibRatios[0].Value, 38.2) << "the damaged record keeps its built-in value";
    // The file held two clicks and a first point. Without this reset a new figure would start out
    // complete, at the place of the saved one.
    EXPECT_EQ(f->ClickProceessed, 0);
    EXPECT_EQ(f->price_min, E);
    EXPECT_EQ(f->t_min, E);
    EXPECT_EQ(f->TimeBar, 0) << "the time unit of the chart";
    // The sub-kind of the command wins over the file's.
    auto figure = Make(10, 1);
    // The file for sub-kind 1 is given a contradicting sub-kind, 3, so the two sources can be told
    // apart.
    figure->Figure_Kind = 3;
    {
        qv::TSpecIniFile ini("Ini\\Chart_Figure_10_1.ini");
        figure->SaveToIni(ini, "Options");
    }
    EXPECT_EQ(Make(10, 1)->Figure_Kind, 1);
}

TEST_F(FigureObject, ScriptLines)
{
    // The commands are written in mixed and lower case on purpose, as they are recognised whatever
    // their case.
    WriteFile("scripts/ellipse.txt", "clickcount:4\nUsePoints:x\nworkwithmouseup\n");
    auto f = Make(25, 0);
    // The file was written with a slash and is asked for with a backslash; both must lead to the
    // same file.
    f->LoadScript("scripts\\ellipse.txt");
    EXPECT_EQ(f->ClickCount, 4);
    EXPECT_EQ(f->Use_Points, 0) << "a count word that is no number is ignored";
    EXPECT_TRUE(f->Work_With_Mouse_Up);
    ASSERT_TRUE(f->Script_Lines);
    // The lines are kept in capitals, so code that reads them compares with capital words.
    EXPECT_EQ((*f->Script_Lines)[0], "CLICKCOUNT:4");
    // Only files inside the program folder are read.
    auto g = Make(25, 0);
    g->LoadScript("../scripts/ellipse.txt");
    // Three is the count the figure had before, so a refused script changes nothing.
    EXPECT_EQ(g->ClickCount, 3);
    // After a refusal the list of lines exists and is empty; it is not null.
    EXPECT_TRUE(g->Script_Lines && g->Script_Lines->empty());
    // The absolute name leads to the very file that was accepted above, so it is the form of the
    // name that is refused and not the place.
    g->LoadScript((home_.Folder() / "scripts/ellipse.txt").string());
    EXPECT_EQ(g->ClickCount, 3) << "an absolute name is refused";
}

TEST_F(FigureObject, ShiftBarsAndSmallOperations)
{
    auto bar = Make(0, 0, 1);
    bar->t_min = 5;
    bar->t_max = 30;
    // Times of a bar figure are bar numbers, and the shift is taken off them. 30 becomes 20, but 5
    // would fall below zero, so that point becomes unset.
    bar->ShiftBars(10);
    EXPECT_EQ(bar->t_min, E);
    EXPECT_EQ(bar->t_max, 20);
    // A figure that loses a point this way becomes a Null figure, which keeps its object and its
    // time unit but no longer draws as a trend line.
    EXPECT_EQ(bar->Kind, qv::TFigureKind::Null);
    EXPECT_EQ(bar->GetKindName(), "Null (Bar)");
    auto date = Make(0, 0, 0);
    date->t_min = 5;
    // Dates don't depend on how many bars the series has dropped, so the figure stays as it was.
    date->ShiftBars(10);
    EXPECT_EQ(date->t_min, 5);
    EXPECT_EQ(date->Kind, qv::TFigureKind::TrendLine);

    // Degenerate: both first points equal and complete, except levels, marks and one-click counters.
    for (const auto& [kind, sub, degenerate] :
         {std::tuple{0, 0, true}, {1, 0, false}, {9, 0, false}, {23, 21, false}, {23, 0, true}}) {
        auto f = Make(kind, sub);
        f->price_min = f->price_max = 1;
        f->t_min = f->t_max = 2;
        // The points are written directly, so the click count has to be set by hand for the figure
        // to pass as complete.
        f->ClickProceessed = f->ClickCount;
        EXPECT_EQ(f->IsDegenerate(), degenerate) << kind << "/" << sub;
    }
    EXPECT_TRUE(Make(13, 0)->IsTimeOnly());
    EXPECT_TRUE(Make(11, 7)->IsTimeOnly());
    EXPECT_FALSE(Make(9, 0)->IsTimeOnly());
    EXPECT_EQ(Make(23, 20)->MeasureModeIndex(), 3);
    EXPECT_EQ(Make(0, 0)->MeasureModeIndex(), 250);
}

// --- placement and editing ---

namespace {

class FigurePlacement : public FigureObject
{
protected:
    // Both settings belong to the whole program and not to a figure, so they are held under guards
    // for the length of each test; the last test switches the catching on.
    testsupport::SettingGuard<bool> catching_{qv::HighLowAutoCatching};
    testsupport::SettingGuard<std::int32_t> tolerance_{qv::Primitive_D_Selected};
    // A chart of 100 x 100 pixels showing times 0..100 and prices 0..100: a pixel is a unit.
    const qv::TRect rect_{0, 0, 100, 100};
    // Takes pixels, with rows counted downwards, so price 90 is row 10. The figure's own time unit
    // is passed on, which means a mismatch of units can't be tested through this helper.
    double HitAt(TPrimitive& F, int X, int Y)
    {
        return F.HitDistance(rect_, X, Y, F.TimeBar, 0, 100, 0, 100);
    }
    // Takes a time and a price where HitAt takes pixels: Grab at 14, 90 is the place HitAt calls
    // 14, 10.
    void Grab(TPrimitive& F, double T, double P) { F.GrabPoint(rect_, F.TimeBar, T, P, 0, 100, 0, 100); }
};

} // namespace

TEST_F(FigurePlacement, ClickProtocols)
{
    // A trend line by one drag.
    auto line = Make(0, 0);
    // The arguments are the time unit, 0 for a press or 1 for a release, the price and the time.
    // The price comes before the time.
    line->ProcessClick(0, 0, 10, 1);
    line->TrackMouse(0, 15, 3);
    EXPECT_EQ(line->price_max, 15) << "point 2 follows the mouse";
    // The release sets the point from its own coordinates and not from the last tracked ones, so
    // 15 becomes 20.
    line->ProcessClick(0, 1, 20, 5);
    EXPECT_EQ(line->price_min, 10);
    EXPECT_EQ(line->t_min, 1);
    EXPECT_EQ(line->price_max, 20);
    EXPECT_EQ(line->t_max, 5);
    EXPECT_TRUE(line->IsComplete());
    EXPECT_FALSE(line->IsDegenerate());
    // A further press must not overwrite a placed point or raise the count past ClickCount.
    line->ProcessClick(0, 0, 99, 99);
    EXPECT_EQ(line->ClickProceessed, 2) << "a complete figure takes no more clicks";
    // Pressed and released at one place: degenerate (the main window discards it).
    auto dot = Make(0, 0);
    dot->ProcessClick(0, 0, 10, 1);
    dot->ProcessClick(0, 1, 10, 1);
    EXPECT_TRUE(dot->IsDegenerate());
    // The other time unit is ignored.
    auto bar = Make(0, 0, 1);
    bar->ProcessClick(0, 0, 10, 1);
    // The tracking text staying empty shows that a mouse over a chart of the other unit doesn't
    // even start the hint.
    bar->TrackMouse(0, 10, 1);
    EXPECT_EQ(bar->ClickProceessed, 0);
    EXPECT_TRUE(bar->Track_Text.empty());

    // A pitchfork takes releases only.
    auto fork = Make(5, 0);
    EXPECT_EQ(fork->PlacementHint(), " Make 3 mouse clicks to draw the \"Pitchfork\" element");
    // The press is passed over, so one ordinary click, a press and a release, gives one point and
    // not two.
    fork->ProcessClick(0, 0, 1, 1);
    EXPECT_EQ(fork->ClickProceessed, 0);
    fork->ProcessClick(0, 1, 1, 1);
    fork->TrackMouse(0, 2, 2);
    EXPECT_EQ(fork->price_max, 2);
    EXPECT_FALSE(fork->Track_Text.empty());
    // Point 2 is placed by the release that follows; this press leaves the count alone.
    fork->ProcessClick(0, 0, 2, 2);
    fork->ProcessClick(0, 1, 2, 2);
    // Two of the three points are placed, so the hint is still needed.
    EXPECT_TRUE(fork->Track_Text.empty() == false);
    // Tracking moves the point that comes next, which is now the third, kept in price_grid and
    // t_grid.
    fork->TrackMouse(0, 3, 3);
    EXPECT_EQ(fork->price_grid, 3);
    fork->ProcessClick(0, 1, 4, 4);
    EXPECT_TRUE(fork->IsComplete());
    EXPECT_EQ(fork->price_grid, 4);
    EXPECT_TRUE(fork->Track_Text.empty()) << "cleared by the last point";

    // A percentage figure: both points at the second point's time.
    auto percent = Make(15, 0);
    EXPECT_EQ(percent->PlacementHint(), " Drag mouse to draw the \"Percentage\" element");
    percent->ProcessClick(0, 0, 1, 10);
    percent->ProcessClick(0, 1, 2, 20);
    // The first click was at time 10. The second moves it to 20, so the two points stand one above
    // the other.
    EXPECT_EQ(percent->t_min, 20);
    // A one-click measuring figure is complete after its press.
    auto counter = Make(23, 21);
    counter->ProcessClick(0, 0, 1, 10);
    // A figure with one click has no second place to differ from the first, so the test for equal
    // points must not throw it away.
    EXPECT_TRUE(counter->IsComplete());
    EXPECT_FALSE(counter->IsDegenerate());
}

TEST_F(FigurePlacement, PickGrabAndDrag)
{
    // Points 1 at (10, 10) and 2 at (16, 10) pixels; the mouse at 12 is nearer point 1, at 14 nearer
    // point 2, at 13 as near to both: point 1.
    auto line = Make(0, 0);
    line->ProcessClick(0, 0, 90, 10);
    line->ProcessClick(0, 1, 90, 16);
    // The distance is in pixels from the mouse to the nearest point: from (12, 10) to (10, 10) is
    // 2.
    EXPECT_EQ(HitAt(*line, 12, 10), 2);
    EXPECT_EQ(HitAt(*line, 16, 13), 3);
    // E is far larger than a pixel distance, so a figure of another time unit can't win the search
    // for the nearest one.
    EXPECT_EQ(line->HitDistance(rect_, 12, 10, 1, 0, 100, 0, 100), E) << "another time unit";
    Grab(*line, 14, 90);
    // The grabbed point is held as a pointer into the figure itself, and null means that nothing
    // is grabbed. It is valid only while the figure lives.
    EXPECT_EQ(line->Drag_Price, &line->price_max);
    Grab(*line, 13, 90);
    EXPECT_EQ(line->Drag_Price, &line->price_min) << "a tie keeps the lower-numbered point";
    Grab(*line, 50, 50);
    EXPECT_EQ(line->Drag_Price, nullptr) << "no point within the tolerance";
    Grab(*line, 12, 90);
    // The first argument tells whether Shift is held, followed by the new price and the new time.
    line->DragTo(0, 80, 30);
    EXPECT_EQ(line->price_min, 80);
    EXPECT_EQ(line->t_min, 30);
    EXPECT_EQ(line->t_max, 16) << "only the grabbed point";
    line->EndDrag();
    EXPECT_EQ(line->Drag_Price, nullptr);

    // With Shift a channel moves whole.
    auto channel = Make(6, 0);
    // Only releases are sent, as a channel, like the pitchfork, places its points on the release.
    for (const auto& [p, t] : {std::pair{10.0, 10.0}, {20.0, 30.0}, {30.0, 20.0}})
        channel->ProcessClick(0, 1, p, t);
    ASSERT_TRUE(channel->IsComplete());
    Grab(*channel, 30, 20);
    // Point 2 goes from price 20 and time 30 to 25 and 35. The offsets, 5 and 5, are then added to
    // the other two points, so the channel keeps its shape.
    channel->DragTo(1, 25, 35);
    EXPECT_EQ(channel->price_min, 15);
    EXPECT_EQ(channel->t_min, 15);
    EXPECT_EQ(channel->price_max, 25);
    EXPECT_EQ(channel->t_max, 35);
    EXPECT_EQ(channel->price_grid, 35);
    EXPECT_EQ(channel->t_grid, 25);
    // A level moves only in price, and is picked by its height.
    auto level = Make(1, 0);
    level->ProcessClick(0, 0, 40, 10);
    level->ProcessClick(0, 1, 50, 20);
    // The mouse is 70 columns from the nearer point, but only the height counts: row 53 is 3 below
    // the level at price 50.
    EXPECT_EQ(HitAt(*level, 90, 53), 3);
    Grab(*level, 90, 52);
    ASSERT_EQ(level->Drag_Price, &level->price_max);
    // Shift is held and a time of 95 is given, yet neither has an effect here: the time stays at
    // 20 and the other level at 40.
    level->DragTo(1, 60, 95);
    EXPECT_EQ(level->price_max, 60);
    EXPECT_EQ(level->t_max, 20);
    EXPECT_EQ(level->price_min, 40);
    // Planetary equidistant lines without the planets' angles: both points move by the same offsets.
    auto planet = Make(13, 0);
    planet->ProcessClick(0, 0, 40, 10);
    planet->ProcessClick(0, 1, 50, 20);
    Grab(*planet, 10, 40);
    ASSERT_EQ(planet->Drag_Time, &planet->t_min) << "picked by time alone";
    // The grabbed point moves by 5 in price and 5 in time, and the second follows from 50 and 20
    // to 55 and 25.
    planet->DragTo(1, 45, 15);
    EXPECT_EQ(planet->t_min, 15);
    EXPECT_EQ(planet->t_max, 25);
    EXPECT_EQ(planet->price_max, 55);
    // A locked figure is picked but not moved.
    auto locked = Make(0, 0);
    locked->ProcessClick(0, 0, 90, 10);
    locked->ProcessClick(0, 1, 90, 16);
    locked->Locked = true;
    // The distance stays 0, so a locked figure can still be selected; the lock is applied when the
    // drag arrives.
    EXPECT_EQ(HitAt(*locked, 10, 10), 0);
    Grab(*locked, 10, 90);
    locked->DragTo(0, 50, 50);
    EXPECT_EQ(locked->price_min, 90);
}

TEST_F(FigurePlacement, CatchingTakesTheNearerExtreme)
{
    // Bars of one day: the low 100 on day 3, the high 110 on day 4.
    const double t0 = At(2020, 1, 1);
    // The other bars run from 103 to 106, so 100 and 110 are the only outer extremes and each
    // belongs to a single bar.
    for (int i = 1; i <= 6; ++i)
        AddBar(*series_, t0 + i * Day, 104, i == 4 ? 110 : 106, i == 3 ? 100 : 103, 105);
    series_->BuildBarTimes(t0 + 7 * Day);
    qv::HighLowAutoCatching = true;
    auto f = Make(0, 0);
    double price = 105, time = t0 + 3 * Day;
    // Both arguments are changed in place. 105 is 5 away from the low 100 and 5 from the high 110,
    // and the time moves along to the bar that has the extreme.
    f->CatchHighLow(price, time);
    EXPECT_EQ(price, 110) << "a tie takes the high";
    EXPECT_DOUBLE_EQ(time, t0 + 4 * Day);
    // Now the low is 4.9 away and the high 5.1. The time has to be set back as well, because the
    // first call moved it to day 4.
    price = 104.9;
    time = t0 + 3 * Day;
    f->CatchHighLow(price, time);
    EXPECT_EQ(price, 100);
    // A placement click is caught; a bar figure gets its bar's number.
    f->ProcessClick(0, 0, 101, t0 + 3.2 * Day);
    EXPECT_EQ(f->price_min, 100);
    auto bar = Make(0, 0, 1);
    // For a bar figure the time is a bar number. The click on bar 3 at 109 is 1 from the high and
    // 9 from the low, so the point goes to the neighbouring bar 4.
    bar->ProcessClick(1, 0, 109, 3);
    EXPECT_EQ(bar->price_min, 110);
    EXPECT_EQ(bar->t_min, 4);
}
