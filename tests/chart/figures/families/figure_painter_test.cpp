// The painter frame: which figures are drawn on which chart, the placement information box and the
// shared routines.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/time/date_texts.hpp"

using namespace figuretest;

TEST_F(FigurePainting, ATimeUnitOtherThanTheChartsDrawsNothing)
{
    auto bar = Make(0, 0, 1);
    Place(*bar, {{20, 20}, {150, 80}});
    painttest::Picture p(200, 100);
    // The last argument chooses the axis, 0 for dates and 1 for bars. Both drawings go onto p, and
    // the picture q below, with the date axis alone, shows that the ink comes from the second.
    Draw(*bar, p, 1, false, 0);
    Draw(*bar, p, 1, false, 1);
    p.Finish();
    EXPECT_GT(p.Ink({0, 0, 200, 100}), 0) << "drawn on a bar axis";
    painttest::Picture q(200, 100);
    Draw(*bar, q, 1, false, 0);
    q.Finish();
    EXPECT_EQ(q.Ink({0, 0, 200, 100}), 0) << "a bar figure on a date axis is absent";
    // Without a price range only the figures that need none are drawn.
    painttest::Picture r(200, 100);
    auto line = Make(0);
    Place(*line, {{20, 20}, {150, 80}});
    // The lowest and the highest price are both 50, so there is no span to scale prices by.
    line->Draw(r.c(), rect_, {}, 50, 50, 0, 200, 0, false, 1, 0);
    // These kinds get a full price range of 0 to 100 and three points, and still leave no ink in
    // pass 1. They share one picture with the line above, so a single count covers them all.
    for (int kind : {17, 18, 19, 27, 100}) {
        auto none = Make(kind);
        Place(*none, {{20, 20}, {150, 80}, {100, 50}});
        none->Draw(r.c(), rect_, {}, 0, 100, 0, 200, 0, false, 1, 0);
    }
    r.Finish();
    EXPECT_EQ(r.Ink({0, 0, 200, 100}), 0);
}

TEST_F(FigurePainting, InformationBox)
{
    // A rising line from (day 0, 100) to (day 10, 110); 10 pixels across and 10 up.
    auto f = Make(0);
    // The prices and times give the rate, 10 / 10 days = 1, while the pixel arguments give the
    // angle. Rows grow downwards, so going from row 50 to row 40 is a rise, here of 45 degrees.
    f->price_min = 100;
    f->t_min = 0;
    f->price_max = 110;
    f->t_max = 10 * Day;
    std::array<std::string, 4> lines = qv::InformationBoxLines(*f, 0, 50, 10, 40);
    EXPECT_EQ(lines[0], "1.0000$/day");
    EXPECT_EQ(lines[1], qv::AngleToText(1, 45));
    EXPECT_EQ(lines[2], "$10.00");
    EXPECT_EQ(lines[3], qv::DurationToText(0, 10));
    // Only the second pixel row changes, the prices still rise: the sign of the angle follows the
    // screen.
    lines = qv::InformationBoxLines(*f, 0, 50, 10, 60);
    EXPECT_EQ(lines[1], "-" + qv::AngleToText(1, 45)) << "a falling line";
    // A bar line over 5 bars of one day, rising by 10.
    auto bar = Make(0, 0, 1);
    bar->price_min = 100;
    bar->price_max = 110;
    bar->t_min = 1;
    bar->t_max = 6;
    lines = qv::InformationBoxLines(*bar, 0, 50, 10, 40);
    // 10 / 5 bars = 2 per bar, and the same per day because each of these bars is one day long.
    EXPECT_EQ(lines[0], "2.0000$/bar = 2.0000$/day");
    EXPECT_EQ(lines[3], qv::DurationToText(0, 5));
    // The Gann fan's rate in its scale.
    auto fan = Make(8);
    fan->price_min = 4;
    fan->price_max = 9;
    fan->t_min = 0;
    fan->t_max = 5 * Day;
    fan->Gan_Fan_Scale = 2;
    // Scale 2 takes the square roots of the prices first: (3 - 2) / 5 days = 0.2, where the plain
    // prices would give 1.
    EXPECT_EQ(qv::InformationBoxLines(*fan, 0, 50, 10, 40)[0], "0.2000 Sqroot$/day");
    // Level times: no rate.
    f->t_max = 0;
    EXPECT_EQ(qv::InformationBoxLines(*f, 0, 50, 0, 40)[0], "");

    // While placing, the box is drawn at the canvas's top left in yellow.
    painttest::Picture p(200, 100);
    auto placing = Make(0);
    // One click sets the first point and the tracked mouse supplies the other end, so there is a
    // line to measure although the figure is not complete.
    placing->ProcessClick(0, 0, 30, 60);
    placing->TrackMouse(0, 70, 150);
    Draw(*placing, p);
    p.Finish();
    EXPECT_EQ(p.At(3, 1), platform::clTeal) << "its frame";
    EXPECT_GT(p.CountColor({1, 1, 60, 40}, platform::clYellow), 100);
    painttest::Picture q(200, 100);
    // The second click lands where the mouse already was, so the box goes because the figure is
    // complete, not because its points moved.
    placing->ProcessClick(0, 1, 70, 150);
    Draw(*placing, q);
    q.Finish();
    EXPECT_EQ(q.CountColor({1, 1, 60, 40}, platform::clYellow), 0) << "complete: no box";
}

TEST_F(FigurePainting, SharedRoutines)
{
    // The test writes this global twice below, 0 and then 5, so the guard is taken before the
    // first write.
    testsupport::SettingGuard<std::int32_t> critical(qv::QV_Critical_X_Cycles_For_Angle_Presentation);
    EXPECT_EQ(qv::NudgeAngleForText(0), 0);
    // The nudge goes away from zero, by a third of a second of arc when the angle is in degrees;
    // zero itself has no side to go to and stays.
    EXPECT_DOUBLE_EQ(qv::NudgeAngleForText(-1), -1 - 1.0 / 10800);
    EXPECT_EQ(qv::AngleTextStyle(0.1), 3);
    EXPECT_EQ(qv::AngleTextStyle(0.5), 2);
    EXPECT_EQ(qv::AngleTextStyle(1), 1);
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 0;
    EXPECT_EQ(qv::CycleAngleText(1, 720), "2C");
    // 1500 = 4 * 360 + 60, so four whole turns and an angle of 60 are written. Without a
    // remainder, as for 720, the angle is left off, and whole turns take this form even below
    // three.
    EXPECT_EQ(qv::CycleAngleText(1, 1500), "4C " + qv::AngleToText(1, 60));
    EXPECT_EQ(qv::CycleAngleText(1, -720), "-2C");
    EXPECT_EQ(qv::CycleAngleText(1, 400), qv::AngleToText(1, 400)) << "up to three turns as an angle";
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 5;
    EXPECT_EQ(qv::CycleAngleText(1, 720), "2 cyc");
    // 1900 / 360 = 5.277..., rounded to two decimals; a whole number of turns is written without
    // decimals.
    EXPECT_EQ(qv::CycleAngleText(1, 1900), "5.28 cyc");
    // Between one turn and two, function 1 keeps the radius at 1, since F(1) and F(2) are both 1.
    // With the flag set, that stretch gives E instead of a radius; 540 degrees is its middle.
    EXPECT_EQ(qv::SpiralRadius(1, false, 540), 1);
    EXPECT_EQ(qv::SpiralRadius(1, true, 540), E);
    EXPECT_EQ(qv::SpiralRadius(2, false, 720), 4);
    // Function 0 gives the number of turns as the radius, and a negative angle counts by its size:
    // 180 / 360 = 0.5.
    EXPECT_EQ(qv::SpiralRadius(0, false, -180), 0.5);
    EXPECT_NEAR(qv::SpiralRadius(1, false, 720), 1, 1e-9) << "F(2) = 1";
    // The last two arguments weigh the two semi-diameters, (10, 0) and (5, 4) from the centre (0,
    // 0). Weights 1 and 0 give the end of the first, 0 and 1 the end of the second; the two need
    // not be at right angles.
    EXPECT_EQ(qv::FreeEllipsePoint(0, 0, 10, 0, 5, 4, 1, 0), (std::array<int, 2>{10, 0}));
    EXPECT_EQ(qv::FreeEllipsePoint(0, 0, 10, 0, 5, 4, 0, 1), (std::array<int, 2>{5, 4}));
}

TEST_F(FigurePainting, FarLinesAreCutInDoublesBeforeTheyAreRounded)
{
    // A ray 501 times as long as a span reaching far beyond the 32-bit range.
    const auto cut = qv::ClipSegmentD(rect_, {10, 50, 10 + 501 * 3e8, 50 - 501 * 1e9});
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->X1, 10);
    EXPECT_DOUBLE_EQ(cut->Y1, 50);
    EXPECT_DOUBLE_EQ(cut->Y2, 0);
    EXPECT_NEAR(cut->X2, 10 + 50 * 0.3, 1e-6);
    EXPECT_FALSE(qv::ClipSegmentD(rect_, {-10, -10, -5, 500}));
    // NaN compares false with every bound, so tests for lying outside would let it through; it has
    // to be turned down as well.
    EXPECT_FALSE(qv::ClipSegmentD(rect_, {0, 0, std::nan(""), 5}));
    const auto whole = qv::ProlongedSegment(0, 50, 50, 60, 40);
    ASSERT_TRUE(whole);
    // Both ends lie 500 spans from point 1: the span is 10 across and -10 down, so the first end
    // is at 50 - 5000 across and the second at 50 - 5000 down.
    EXPECT_EQ(whole->X1, 50 - 5000);
    EXPECT_EQ(whole->Y2, 50 - 5000);
    // Mode 6 gives no segment, so a caller must test the result before reading it.
    EXPECT_FALSE(qv::ProlongedSegment(6, 50, 50, 60, 40));
}

TEST_F(FigurePainting, OnePixelLinesStraightIntoTheImage)
{
    painttest::Picture p(200, 100);
    const qv::TLineStyle dashed{static_cast<std::int32_t>(Red), 0, 1, 1};
    const qv::TLineStyle solid{static_cast<std::int32_t>(platform::clBlue), 0, 0, 1};
    const qv::TLineStyle clear{static_cast<std::int32_t>(Red), 0, 5, 1};
    ASSERT_TRUE(qv::DrawSegmentClipped(p.c(), rect_, dashed, {10, 10, 40, 10}));
    ASSERT_TRUE(qv::DrawSegmentClipped(p.c(), rect_, solid, {10, 20, 50, 40}));
    // The result is not checked here, since a clear pen is judged only by the pixels it leaves.
    qv::DrawSegmentClipped(p.c(), rect_, clear, {10, 60, 50, 60});
    ASSERT_TRUE(qv::DrawSegmentClipped(p.c(), rect_, solid, {150, 90, 150, 70})) << "upwards";
    p.Finish();
    // Dashes of 4 pixels and gaps of 2 from the start.
    std::string row;
    for (int x = 10; x < 24; ++x)
        row += p.At(x, 10) == Red ? '#' : '.';
    EXPECT_EQ(row, "####..####..##");
    // Pixel 30 of the line would start a new dash, as 30 is a multiple of the period of 6. It is
    // white because the end is left out, not because a gap falls there.
    EXPECT_TRUE(p.IsWhite(40, 10)) << "the end point is left out";
    // A sloped line: every column from the start, half a row per column, the end left out.
    EXPECT_EQ(p.At(10, 20), platform::clBlue);
    // Column 30 is step 20 of 40, half of the 20 rows down: 20 + 10 = 30.
    EXPECT_EQ(p.At(30, 30), platform::clBlue);
    EXPECT_EQ(p.CountColor({10, 0, 50, 100}, platform::clBlue), 40);
    EXPECT_TRUE(p.IsWhite(50, 40));
    EXPECT_EQ(p.Ink({0, 55, 100, 65}), 0) << "a clear pen draws nothing";
    // Right and bottom are exclusive in this rectangle, so 91 takes in the start row 90. Rows 90
    // to 71 make the 20 pixels.
    EXPECT_EQ(p.CountColor({150, 70, 151, 91}, platform::clBlue), 20);
    EXPECT_EQ(p.At(150, 90), platform::clBlue) << "from the start";
    EXPECT_TRUE(p.IsWhite(150, 70));
}

// The straight pixels of a one-pixel line follow one rule: pixel i of n (the longer extent) lies
// i / n of the way along the shorter one, rounded with a half upwards, and a patterned pen sets the
// pixels of its on runs counted from the start; pixels outside the image are left out.
TEST_F(FigurePainting, OnePixelLinesFollowTheirRoundingRule)
{
    // Integer division in C++ cuts toward zero, which would round negative offsets the wrong way.
    // One is taken off when there is a remainder and the signs differ: -7 / 2 gives -3, corrected
    // to -4.
    const auto floorDiv = [](long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    // Indexed by pen style, each entry lists on and off lengths in turn, starting with on. The
    // empty entry is an unbroken line.
    const std::array<std::vector<int>, 5> runs{{{}, {4, 2}, {1, 2}, {4, 2, 1, 2}, {4, 2, 1, 2, 1, 2}}};
    // Flat, steep, both diagonals, one-step lines and lines leaving the image on any side.
    const std::vector<std::array<int, 4>> lines{{10, 10, 190, 13},    {190, 13, 10, 10}, {20, 5, 27, 95},
                                                {27, 95, 20, 5},      {5, 5, 95, 95},    {95, 5, 5, 95},
                                                {40, 40, 41, 41},     {60, 60, 61, 58},  {-30, 20, 230, 70},
                                                {150, -40, 120, 140}, {3, 50, 3, 50}};
    const qv::TRect wide{-50, -50, 250, 150}; // the clip lets the lines reach beyond the image
    // Style 5 is missing because a clear pen sets no pixels; style 6 is expected to look like the
    // solid style 0 and borrows its empty pattern.
    for (const int style : {0, 1, 2, 3, 4, 6}) {
        const std::vector<int>& pattern = runs[static_cast<std::size_t>(style == 6 ? 0 : style)];
        const qv::TLineStyle s{static_cast<std::int32_t>(Red), 0, style, 1};
        for (const auto& [x1, y1, x2, y2] : lines) {
            painttest::Picture drawn(200, 100);
            ASSERT_TRUE(
                qv::DrawSegmentClipped(drawn.c(), wide, s, {double(x1), double(y1), double(x2), double(y2)}));
            drawn.Finish();
            QImage expected(200, 100, QImage::Format_RGB32);
            expected.fill(Qt::white);
            // n is 0 for the line from (3, 50) to itself. The loop below then does not run, which
            // also keeps its division by 2 * n from being reached.
            const long long dx = x2 - x1, dy = y2 - y1, n = std::max(std::llabs(dx), std::llabs(dy));
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            int period = 0;
            for (const int r : pattern)
                period += r;
            for (long long i = 0; i < n; ++i) {
                bool on = true;
                if (period != 0) {
                    // Walks the runs until the rest fits into one; even runs are on. For style 3,
                    // with a period of 9, pixel 15 gives k = 6, then 2 after the run of 4 and 0
                    // after the gap of 2, so it falls into the on run of length 1.
                    long long k = i % period;
                    std::size_t run = 0;
                    while (k >= pattern[run])
                        k -= pattern[run++];
                    on = run % 2 == 0;
                }
                const long long major = (xMajor ? dx : dy) > 0 ? i : -i;
                // This is floor(i * d / n + 1/2) in whole numbers, with d the shorter extent. For
                // (190, 13) to (10, 10), pixel 30 is exactly -0.5 and gives 0, while pixel 31
                // gives -1.
                const long long minor = floorDiv(2 * i * (xMajor ? dy : dx) + n, 2 * n);
                const long long x = x1 + (xMajor ? major : minor), y = y1 + (xMajor ? minor : major);
                if (on && x >= 0 && x < 200 && y >= 0 && y < 100)
                    expected.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(255, 0, 0));
            }
            EXPECT_TRUE(drawn.image == expected)
                << "style " << style << " " << x1 << "," << y1 << " " << x2 << "," << y2;
        }
    }
}

TEST_F(FigurePainting, LinePlotterSetsThePixelsOfMoveToAndLineTo)
{
    const std::vector<std::array<int, 2>> deltas{{0, 0},   {17, 0},   {-17, 0},  {0, 23},   {0, -23},
                                                 {30, 30}, {-30, 30}, {30, -15}, {-7, 40},  {50, -3},
                                                 {1, 9},   {-1, -9},  {2, 1},    {-45, -44}};
    for (const int style : {0, 1, 2, 3, 4, 6}) {
        const qv::TLineStyle s{static_cast<std::int32_t>(Red), 0, style, 1};
        painttest::Picture plotted(300, 200), drawn(300, 200);
        plotted.c().SetClipRect({5, 5, 295, 195});
        drawn.c().SetClipRect({5, 5, 295, 195});
        qv::TLinePlotter plotter(plotted.c());
        for (std::size_t k = 0; k < deltas.size(); ++k) {
            const auto [dx, dy] = deltas[k];
            // The starts spread over columns 100 to 179 and rows 80 to 119, and no delta exceeds
            // 50, so each line stays inside the clip and the plotter has to accept it.
            const int x = 100 + static_cast<int>(k * 13 % 80), y = 80 + static_cast<int>(k * 7 % 40);
            ASSERT_TRUE(plotter.Line(s, x, y, x + dx, y + dy)) << "style " << style << " " << dx << "," << dy;
            qv::DrawClippedLine(drawn.c(), {0, 0, 299, 199}, s, {}, x, y, x + dx, y + dy);
        }
        // The line would run from column 10 to column 3 while the clip starts at 5. Nothing is
        // drawn on the other picture to match, so the comparison below also fails if a refused
        // line leaves pixels behind.
        EXPECT_FALSE(plotter.Line(s, 10, 10, 2, 10)) << "pixels outside the clip rectangle";
        EXPECT_FALSE(plotter.Line(s, 0, 0, 300, 1)) << "beyond the masks' reach";
        plotted.c().ClearClipRect();
        drawn.c().ClearClipRect();
        EXPECT_TRUE(plotted.Finish() == drawn.Finish()) << "style " << style;
        EXPECT_GT(plotted.Ink({0, 0, 300, 200}), 100) << "style " << style;
    }
    const qv::TLineStyle wide{static_cast<std::int32_t>(Red), 0, 0, 2},
        none{static_cast<std::int32_t>(Red), 0, 5, 1};
    painttest::Picture p(50, 50);
    qv::TLinePlotter plotter(p.c());
    // The plotter refuses a pen wider than one pixel and a clear one, and the result tells the
    // caller that nothing was plotted.
    EXPECT_FALSE(plotter.Line(wide, 10, 10, 20, 20));
    EXPECT_FALSE(plotter.Line(none, 10, 10, 20, 20));
}

// The handles go straight into the image's pixels where they can: the pixels of the marker box
// (outline, inside ANDed with yellow) on a patterned ground, in every 32-bit format, near the
// image's and the clip's edges, clamped or not, drawn at once or recorded and replayed in bands.
TEST_F(FigurePainting, HandlesSetThePixelsOfTheMarkerBox)
{
    struct Case
    {
        int X, Y;
        bool Clamp;
    };
    // The centres cover the inside, the corners and edges of the frame, the edges of the clip set
    // below and, at (200, 10), a place outside the image. The clamped ones lie close to the top
    // and the bottom.
    const std::vector<Case> cases{{50, 40, false},  {4, 4, false},    {0, 30, false},
                                  {119, 79, false}, {60, 2, true},    {70, 78, true},
                                  {30, 25, false},  {200, 10, false}, {90, 63, false}};
    const qv::TRect frame{0, 0, 119, 79};
    // The channels differ from pixel to pixel, because on white a fill ANDed with yellow would
    // look the same as plain yellow.
    const auto ground = [](QImage::Format Format) {
        QImage image(120, 80, Format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y + 91) & 255));
        return image;
    };
    const auto clip = [](platform::Canvas& c) { c.SetClipRect({20, 15, 100, 70}); };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied})
        for (const bool clipped : {false, true}) {
            // One ground for each way of drawing: DrawMarkerBox as the reference, DrawFigureHandle
            // at once, and DrawFigureHandle recorded and replayed.
            QImage want = ground(format), at = ground(format), replayed = ground(format);
            {
                platform::Canvas c(&want);
                if (clipped) clip(c);
                for (const Case& k : cases)
                    qv::DrawMarkerBox(c, frame, k.X, k.Y, qv::Primitive_Metka_Radius,
                                      qv::Primitive_Metka_Color, 1, k.Clamp, true);
            }
            {
                platform::Canvas c(&at);
                if (clipped) clip(c);
                for (const Case& k : cases)
                    qv::DrawFigureHandle(c, frame, k.X, k.Y, k.Clamp);
            }
            platform::DrawingRecord record;
            {
                platform::Canvas c(&replayed);
                c.StartRecording(&record);
                // The clip is set after recording starts so that it becomes part of the record;
                // the canvases that replay it are new and have none of their own.
                if (clipped) clip(c);
                for (const Case& k : cases)
                    qv::DrawFigureHandle(c, frame, k.X, k.Y, k.Clamp);
                c.StartRecording(nullptr);
            }
            ASSERT_TRUE(record.Complete());
            for (int band = 0; band < 3; ++band) {
                // The view wraps the pixels of the replayed image without copying them, so the
                // three bands add up in one picture.
                QImage view(replayed.bits(), 120, 80, replayed.bytesPerLine(), format);
                platform::Canvas c(&view);
                // Three bands of 27 rows cover the 80 rows of the image. The limit takes a height,
                // Replay a first and a last row, hence 26. The handle at (30, 25) sits at the edge
                // between rows 26 and 27.
                c.SetDrawingLimit(QRect(0, 27 * band, 120, 27));
                record.Replay(c, 27 * band, 27 * band + 26);
            }
            EXPECT_TRUE(at == want) << "format " << format << (clipped ? ", clipped" : "");
            EXPECT_TRUE(replayed == want)
                << "format " << format << (clipped ? ", clipped" : "") << ", replayed";
        }
}
