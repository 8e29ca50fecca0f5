/*
 * Tests the drawing of the round chart wheel by painting on images in memory and then counting or
 * sampling pixels, with direct checks where the result is a number or a text. A draw record
 * carries the canvas, style, centre, radius and rotation from step to step; it is initialised and
 * centred first, then rotated, before longitudes become points. Rings, bodies and aspect lines are
 * tried one at a time, and later tests run whole wheels through the two top entries. Positions,
 * flags and glyphs share one numbering of forty slots, with the house cusps in 18 to 29.
 */
#include "app/startup/startup_services.hpp"
#include "astro/aspects/aspect_list.hpp"
#include "chart/wheel/chart_wheel.hpp"
#include "chart/wheel/wheel_install.hpp"
#include "chart/wheel/wheel_style.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QImage>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Zero is a real longitude, so unused slots must hold EmptyValue; a zeroed array would put every
// body at 0 degrees.
WheelDoubles40 NoPositions()
{
    WheelDoubles40 p;
    p.fill(EmptyValue);
    return p;
}

// A record drawn on Image with the style and a 1:1 device, centre and radius from Rect.
TWheelDrawRecord RecordOn(platform::Canvas& Canvas, const TRect& Rect,
                          const TWheelStyle& Style = BuiltInZodiacStyle1())
{
    TWheelDrawRecord r;
    InitWheelDrawRecord(r);
    // The record keeps only a pointer, so the canvas must outlive it.
    r.Canvas = &Canvas;
    r.Style = Style;
    SetWheelBodyRadii(r, Style);
    // The rotation is left to the caller: tests call SetWheelRotation before they draw.
    SetWheelCentre(r, Rect);
    return r;
}

// Counts exact matches only, so the blended edge pixels of an anti-aliased shape are not included.
// The image has to be opaque, because qRgb sets alpha to 255 and the comparison covers alpha too.
int PixelsOf(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) == Colour) ++n;
    return n;
}

// Any trace of drawing counts here, down to the palest blended pixel.
int NotWhite(const QImage& Image)
{
    return Image.width() * Image.height() - PixelsOf(Image, qRgb(255, 255, 255));
}

// Dark runs met going once round the circle of a style radius.
int RunsOnCircle(const QImage& Image, const TWheelDrawRecord& R, double StyleRadius)
{
    int runs = 0;
    bool inside = false, first = false;
    // 7200 steps of a twentieth of a degree make one full turn. On a circle of 420 pixels a step
    // is about 0.37 pixels, so a thin line is not stepped over.
    for (int k = 0; k < 7200; ++k) {
        int x, y;
        WheelPoint(R, k / 20.0, StyleRadius, x, y);
        const QRgb c = Image.pixel(x, y);
        // The limit keeps pale fills out of the count: the band colour (230, 204, 255) has a grey
        // value of 220, far above 100.
        const bool dark = qGray(c) < 100;
        if (dark && !inside) ++runs;
        if (k == 0) first = dark;
        inside = dark;
    }
    // A mark lying across angle 0 is met at the start and again at the end, so one is taken off. A
    // circle that is dark all the way round therefore gives 0.
    return runs - (first && inside ? 1 : 0);
}

QImage White(int W, int H)
{
    QImage image(W, H, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before pixels are counted.
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(WheelStyles, TheFileOverridesKeyByKeyAndTheFirstStyleComesBack)
{
    EXPECT_EQ(BuiltInZodiacStyle1().RMax, 1050);
    EXPECT_EQ(BuiltInZodiacStyle2().RMax, 850);
    EXPECT_EQ(BuiltInZodiacStyle2().R5, 430);
    TWheelStyle s = BuiltInZodiacStyle2();
    const std::string missing = (testsupport::TestHome() / "none.zdi").string();
    // A file that does not exist leaves the style as it was.
    LoadZodiacStyle(s, missing, "ZOD_2");
    EXPECT_EQ(s, BuiltInZodiacStyle2());
    const std::string file = (testsupport::TestHome() / "ORVUNDEL.ZDI").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(file) << "[ZOD_2]\nR5=0\n[ZOD_1]\nR1=999\nRMax=0\n";
    LoadZodiacStyle(s, file, "ZOD_2");
    TWheelStyle expected = BuiltInZodiacStyle2();
    // Zero is an accepted value for R5 and replaces the 430, unlike the zero RMax below.
    expected.R5 = 0;
    expected.Fill_House = 0; // a section without the key switches house filling off
    EXPECT_EQ(s, expected);
    // A RMax of 0 keeps the one the style had; the first style comes back after the start-up.
    TWheelStyle first = BuiltInZodiacStyle1();
    LoadZodiacStyle(first, file, "ZOD_1");
    EXPECT_EQ(first.R1, 999);
    EXPECT_EQ(first.RMax, 1050);
    // This writes the program's shared style. The reset under test also puts it back for the tests
    // that follow.
    ZodiacStyle1() = first;
    ResetFirstZodiacStyle();
    EXPECT_EQ(ZodiacStyle1(), BuiltInZodiacStyle1());
}

TEST(WheelGeometry, CentreRadiusRotationAndEqualHouses)
{
    testsupport::Application();
    testsupport::SettingGuard<bool> lr(Left_Right_Circle), rel(Relative_Asc);
    QImage image = White(400, 200);
    platform::Canvas canvas(&image);
    TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 400, 200});
    // The centre is the middle of the rectangle and the radius is half the shorter side: 400 by
    // 200 gives 200, 100 and 100.
    EXPECT_EQ(r.CentreX, 200);
    EXPECT_EQ(r.CentreY, 100);
    EXPECT_EQ(r.Radius, 100);
    WheelDoubles40 p = NoPositions();
    SetWheelHouseCusps(r, p, r.Style); // no cusps: no mapping
    EXPECT_TRUE(IsEmptyValue(r.EqualHouseCusps[0]));
    int x, y;
    for (const bool leftRight : {true, false}) {
        Left_Right_Circle = leftRight;
        Relative_Asc = true;
        SetWheelRotation(r, 1, 15);
        WheelPoint(r, WheelAngleOfLongitude(r, 15), 500, x, y);
        EXPECT_EQ(y, 100) << leftRight;
        EXPECT_EQ(x < 200, leftRight); // 9 o'clock, or 3 o'clock
        // Longitude 105 is a quarter turn past 15. It lands at the bottom in both settings, so the
        // wheel runs anticlockwise from 9 o'clock but clockwise from 3 o'clock.
        WheelPoint(r, WheelAngleOfLongitude(r, 105), 500, x, y);
        EXPECT_EQ(x, 200) << leftRight;
        EXPECT_GT(y, 100) << leftRight; // 6 o'clock either way
    }
    Left_Right_Circle = true;
    Relative_Asc = false;
    SetWheelRotation(r, 1, 15);
    // With Relative_Asc off the 15 passed in has no effect on the left point: longitude 0 stands
    // at 9 o'clock.
    WheelPoint(r, WheelAngleOfLongitude(r, 0), 500, x, y);
    EXPECT_LT(x, 200);
    EXPECT_EQ(y, 100);
    // Equal houses: cusps 10 and 50 degrees apart.
    const double cusps[12] = {0, 10, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
    for (int h = 0; h < 12; ++h)
        p[static_cast<std::size_t>(18 + h)] = cusps[h];
    SetWheelHouseCusps(r, p, r.Style);
    // Each house is stretched or squeezed to 30 degrees. Longitude 5 is halfway from 0 to 10,
    // giving 15; longitude 35 is halfway from 10 to 60, giving 30 + 15 = 45.
    EXPECT_DOUBLE_EQ(WheelAngleOfLongitude(r, 5), 15);
    EXPECT_DOUBLE_EQ(WheelAngleOfLongitude(r, 35), 45);
    // One missing cusp, here the eighth, switches the whole mapping off, so 35 maps to itself
    // again.
    p[25] = EmptyValue;
    SetWheelHouseCusps(r, p, r.Style);
    EXPECT_DOUBLE_EQ(WheelAngleOfLongitude(r, 35), 35);
    // A zero rectangle: radius 0.
    SetWheelCentre(r, TRect{10, 10, 10, 50});
    EXPECT_EQ(r.Radius, 0);
}

TEST(WheelRings, TicksDividersBandsAndPenWidths)
{
    testsupport::Application();
    ResetGlyphRecords();
    testsupport::SettingGuard<bool> elements(Draw_Elements);
    WheelDoubles40 p = NoPositions();
    // The cusps sit 5 degrees past the sign boundaries, so house 1 runs from 5 to 35.
    for (int h = 0; h < 12; ++h)
        p[static_cast<std::size_t>(18 + h)] = h * 30.0 + 5;
    {
        QImage image = White(840, 840);
        platform::Canvas canvas(&image);
        TWheelStyle s = BuiltInZodiacStyle1();
        s.R_5_USE = 1;
        s.R_ZOD = 0; // no sign glyphs over the dividers
        TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 840, 840}, s);
        SetWheelRotation(r, 0, 0);
        DrawWheelRings(r, {}, p, true, true);
        // 72 ticks inward from R3; 12 dividers from R3 to R4.
        EXPECT_EQ(RunsOnCircle(image, r, s.R3 - s.R_5 / 2.0), 72);
        EXPECT_EQ(RunsOnCircle(image, r, (s.R3 + s.R4) / 2.0), 12);
        // The band in the element colours, the house band 32 % of the way from white (longitude 20 lies in
        // house 1).
        const QRgb fire = qRgb(230, 204, 255);
        EXPECT_GT(PixelsOf(image, fire), 1000);
        int x, y;
        WheelPoint(r, 20, (s.R1 + s.House_Coil_R1) / 2.0, x, y);
        const platform::TColor pale =
            InterpolateColor(platform::clWhite, ColorsColor_ZodiacColor[0], 0, 1, 0.32);
        EXPECT_EQ(image.pixel(x, y),
                  qRgb(platform::RedOf(pale), platform::GreenOf(pale), platform::BlueOf(pale)));
        // A pen width scales with the wheel: 420 is the radius in pixels and 1050 the RMax of the
        // style. The result is capped at 8, as the next check shows.
        EXPECT_EQ(WheelPenWidth(r, 5), 2); // 5 x 420 / 1050
        EXPECT_EQ(WheelPenWidth(r, 100000), 8);
    }
    {
        QImage image = White(840, 840);
        platform::Canvas canvas(&image);
        TWheelStyle s = BuiltInZodiacStyle1();
        s.Style = 0;
        s.R_10_USE = 1;
        s.R_10 = 20;
        TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 840, 840}, s);
        SetWheelRotation(r, 0, 0);
        Draw_Elements = false;
        DrawWheelRings(r, {}, p, true, true);
        // These ticks are 20 long and point outward from R1, so R1 + 10 cuts them in the middle;
        // one every ten degrees makes 36.
        EXPECT_EQ(RunsOnCircle(image, r, s.R1 + 10), 36);
        EXPECT_EQ(RunsOnCircle(image, r, (s.R_30_MIN + s.R_30_MAX) / 2.0 + 5), 12);
        EXPECT_EQ(PixelsOf(image, qRgb(230, 204, 255)), 0); // no band without the elements
    }
}

TEST(WheelBodies, LabelsCuspTextsAndMarkers)
{
    // 45.5 is 15.5 degrees into the second sign. The literal is split because a hex escape takes
    // every hex digit after it, and would swallow the "30".
    EXPECT_EQ(WheelPositionLabel(3, 45.5), "15\xB0"
                                           "30'");
    // Rounding to whole degrees does not carry into the next sign: 29.999 gives "30", not "0".
    EXPECT_EQ(WheelPositionLabel(1, 29.999), "30");
    EXPECT_EQ(WheelPositionLabel(2, 0.5), "1\xB0");
    EXPECT_EQ(WheelPositionLabel(0, 10), "");
    ResetGlyphRecords();
    // Whole-degree text rounds 15.5 up to 16, while the layouts with minutes below keep 15 and
    // write 30. SignGlyphs counts signs from 1, so 45.5 takes entry 2.
    EXPECT_EQ(CuspPositionText(4, 45.5), "16" + SignGlyphs[2]);
    EXPECT_EQ(CuspPositionText(5, 45.5), "15" + SignGlyphs[2] +
                                             "\x01"
                                             "30");
    EXPECT_EQ(CuspPositionText(6, 45.5), "15\xB0" + SignGlyphs[2] +
                                             "\x01"
                                             "30'");
    EXPECT_EQ(CuspPositionText(9, 45.5), "");

    testsupport::Application();
    for (const int size : {300, 602}) {
        QImage image = White(size, size);
        platform::Canvas canvas(&image);
        TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, size, size});
        SetWheelRotation(r, 0, 0);
        WheelDoubles40 p = NoPositions();
        WheelWords40 flags{}, glyphs{};
        for (int i = 0; i < 40; ++i)
            glyphs[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        p[0] = 10;
        p[1] = 200;
        flags[0] = flags[1] = 1;
        flags[2] = 1; // flagged without a position: left out
        std::array<double, 15> speeds;
        speeds.fill(1);
        speeds[1] = -0.5;
        DrawWheelBodies(r, true, p, speeds, flags, false, p, speeds, WheelWords40{}, glyphs, false, true);
        // Radius 150: no markers; 301: yellow markers of radius 3.
        EXPECT_EQ(PixelsOf(image, qRgb(255, 255, 0)) > 0, size == 602) << size;
        EXPECT_GT(NotWhite(image), 100);
    }
}

TEST(WheelAspects, OnlyTheKindsAskedForAndTheirStyles)
{
    testsupport::Application();
    EXPECT_EQ(AspectLineStyle(1), platform::PenStyle::Solid);
    EXPECT_EQ(AspectLineStyle(5), platform::PenStyle::Solid);
    EXPECT_EQ(AspectLineStyle(6), platform::PenStyle::Dash);
    QImage image = White(400, 400);
    platform::Canvas canvas(&image);
    TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 400, 400});
    SetWheelRotation(r, 0, 0);
    WheelDoubles40 p = NoPositions();
    // The bodies stand 90 degrees apart, which makes the line a chord long enough to pass the
    // count of 50 at the end.
    p[0] = 10;
    p[1] = 100;
    AspectList list;
    std::bitset<256> kinds;
    // The bit number is the Kind of a list item, so only items of kind 10 may be drawn.
    kinds.set(10);
    DrawAspectLines(r, p, p, kinds, {}, &list); // empty list
    EXPECT_EQ(NotWhite(image), 0);
    AspectListItem* item = list.Add();
    item->Kind = 1;
    item->FirstBody = 0;
    item->SecondBody = 1;
    item->Aspect = 4;
    DrawAspectLines(r, p, p, kinds, {}, &list);
    EXPECT_EQ(NotWhite(image), 0); // kind 1 is not asked for
    // The pointer refers to the item held in the list, so changing it here is enough and no second
    // Add is needed.
    item->Kind = 10;
    DrawAspectLines(r, p, p, kinds, {}, &list);
    EXPECT_GT(NotWhite(image), 50);
}

TEST(WheelLanes, CrowdedGlyphsMoveSidewaysAndOutward)
{
    const double step = 5;
    // Slots marked as fixed, here the cusps, keep their place and do not push the planets aside.
    std::bitset<256> fixed;
    for (int s = 18; s <= 29; ++s)
        fixed.set(static_cast<std::size_t>(s));
    auto spread = [&](std::initializer_list<std::pair<int, double>> bodies, double sep) {
        // Shift and offset start at zero on every call, so the cases below do not influence each
        // other.
        WheelDoubles40 angles = NoPositions(), shift{}, offset{};
        WheelWords40 flags{};
        for (const auto& [slot, a] : bodies) {
            angles[static_cast<std::size_t>(slot)] = a;
            flags[static_cast<std::size_t>(slot)] = 1;
        }
        SpreadWheelGlyphs(angles, flags, sep, step, fixed, shift, offset);
        return std::make_pair(shift, offset);
    };
    auto [s2, o2] = spread({{0, 40}, {1, 41}}, 8);
    EXPECT_EQ(s2[0], 0);
    EXPECT_EQ(o2[0], 0);
    EXPECT_EQ(s2[1], 8);
    EXPECT_EQ(o2[1], 0);
    // A lane takes two of these glyphs, at shifts 0 and 8. The third and fourth repeat the shifts
    // one lane further out, at an offset of 5.
    auto [s4, o4] = spread({{0, 40}, {1, 40.5}, {2, 41}, {3, 41.5}}, 8);
    EXPECT_EQ(s4[0], 0);
    EXPECT_EQ(o4[0], 0);
    EXPECT_EQ(s4[1], 8);
    EXPECT_EQ(o4[1], 0);
    EXPECT_EQ(s4[2], 0);
    EXPECT_EQ(o4[2], step);
    EXPECT_EQ(s4[3], 8);
    EXPECT_EQ(o4[3], step);
    // At 28 degrees of a sector the shift stops two degrees before the boundary.
    auto [sg, og] = spread({{0, 57}, {1, 58}}, 8);
    // The sector runs from 30 to 60, so the limit is 58. Body 1 stands there already, and its
    // shift comes out as 0 instead of 8.
    EXPECT_DOUBLE_EQ(58 + sg[1], 88 - 30);
    // Sep 0: distinct angles all stay in lane 0, unshifted.
    auto [s0, o0] = spread({{0, 40}, {1, 41}, {2, 42}}, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s0[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(o0[static_cast<std::size_t>(i)], 0);
    }
    // A cusp next to a planet: neither moves the other.
    auto [sc, oc] = spread({{0, 40}, {18, 40.5}}, 8);
    EXPECT_EQ(sc[0], 0);
    EXPECT_EQ(sc[18], 0);
    EXPECT_EQ(oc[18], 0);
}

TEST(ChartWheel, BothEntriesDrawAWholeWheel)
{
    testsupport::Application();
    ResetGlyphRecords();
    TChartRecord& chart = ChartRecords[0];
    // Record 0 is shared by the whole program, so it is copied here and put back on the last line
    // of the test.
    const TChartRecord keep = chart;
    chart.BodyOn.fill(0);
    for (int i = 0; i < 30; ++i) {
        chart.BodyOn[static_cast<std::size_t>(i)] = 1;
        // Slots 0 to 17 step by 23 degrees, so the last two, 371 and 394, go past a full turn. The
        // cusps follow at 12, 42 and so on.
        chart.Lon[static_cast<std::size_t>(i)] = i < 18 ? i * 23.0 + 3 : (i - 18) * 30.0 + 12;
    }
    WheelWords40 glyphs{};
    for (int i = 0; i < 40; ++i)
        glyphs[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    TWheelDrawRecord record;
    InitWheelDrawRecord(record);
    QImage image = White(600, 600);
    {
        platform::Canvas canvas(&image);
        DrawChartWheel(record, 1, canvas, TRect{0, 0, 600, 600}, glyphs, true, platform::clWhite, 6, false,
                       true);
    }
    EXPECT_GT(PixelsOf(image, qRgb(230, 204, 255)), 1000);
    EXPECT_GT(NotWhite(image), 20000);
    EXPECT_GT(record.GlyphWidth[0], 0);
    // Two sets on the second style.
    const WheelDoubles40 first = chart.Lon;
    WheelDoubles40 second = first;
    for (double& v : second)
        if (!IsEmptyValue(v)) v = std::fmod(v + 40, 360);
    std::array<double, 15> speeds;
    speeds.fill(1);
    QImage two = White(600, 600);
    {
        platform::Canvas canvas(&two);
        DrawPositionWheel(record, canvas, TRect{0, 0, 600, 600}, first, chart.BodyOn, true, second,
                          chart.BodyOn, nullptr, glyphs, true, platform::clWhite, 6, false, true, speeds);
    }
    // The same record was used for the first wheel, so this also shows that the second entry
    // replaces the style left in it.
    EXPECT_EQ(record.Style, ZodiacStyle2());
    EXPECT_GT(record.GlyphWidth[40], 0); // the second chart's glyphs
    EXPECT_NE(two, image);
    two.save(QString::fromStdString((testsupport::TestHome() / "wheel.png").string()));
    chart = keep;
}

TEST(ChartWheel, CrowdedBodiesWriteTheirPositionsWithoutOverlap)
{
    testsupport::Application();
    ResetGlyphRecords();
    // Six planets within three degrees, two more a sign on, the Moon and the Sun half a degree apart
    // (Sagittarius 20), on a wheel of 400 pixels in glyph layout 1; no cusps (no equal houses).
    WheelDoubles40 p = NoPositions();
    WheelWords40 flags{}, glyphs{};
    const double longitudes[] = {260, 260.5, 101, 101.6, 102.2, 102.8, 103.4, 104, 131, 133};
    for (std::size_t i = 0; i < 10; ++i) {
        p[i] = longitudes[i];
        flags[i] = 1;
    }
    for (int i = 0; i < 40; ++i)
        glyphs[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    std::array<double, 15> speeds;
    speeds.fill(1);
    speeds[2] = -1;
    TWheelDrawRecord record;
    InitWheelDrawRecord(record);
    QImage image = White(400, 400);
    {
        platform::Canvas canvas(&image);
        DrawPositionWheel(record, canvas, TRect{0, 0, 400, 400}, p, flags, false, p, flags, nullptr, glyphs,
                          true, platform::clWhite, 6, false, true, speeds);
    }
    const auto overlap = [](const TRect& a, const TRect& b) {
        // The comparisons are strict, so boxes that only share an edge do not overlap: a right
        // edge of 10 and a left edge of 10 pass.
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    for (std::size_t a = 0; a < 10; ++a) {
        // An assertion is needed here because a body without boxes would pass the overlap loops
        // with nothing compared.
        ASSERT_GE(record.TextBoxes[a].size(), 4u) << "the glyph, degrees, sign and minutes of " << a;
        // Starting at a + 1 takes each pair of bodies once, 45 in all, and never compares the
        // boxes of one body with each other.
        for (std::size_t b = a + 1; b < 10; ++b)
            for (const TRect& x : record.TextBoxes[a])
                for (const TRect& y : record.TextBoxes[b])
                    EXPECT_FALSE(overlap(x, y)) << "bodies " << a << " and " << b;
    }
}

TEST(ChartWheel, SignGlyphsOnlyInsideTheWheelAndTheStartUpMakesTheRecords)
{
    testsupport::Application();
    ResetGlyphRecords();
    WheelDoubles40 p = NoPositions();
    int firstSignPixels[2] = {0, 0};
    for (const int rzod : {800, 1050}) {
        QImage image = White(600, 600);
        platform::Canvas canvas(&image);
        TWheelStyle s = BuiltInZodiacStyle1();
        s.R_ZOD = rzod; // RMax: no sign glyphs
        TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 600, 600}, s);
        SetWheelRotation(r, 0, 0);
        DrawWheelRings(r, {}, p, false, false);
        // Pixels of the fire signs' dark red glyphs (anti-aliased).
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Grey and black lines have equal channels, so a pixel with red above 100 and the
                // others below 90 cannot come from them.
                if (qRed(c) > 100 && qGreen(c) < 90 && qBlue(c) < 90) ++n;
            }
        // The comparison serves as the index: 0 for the radius of 800, 1 for 1050.
        firstSignPixels[rzod == 1050] = n;
    }
    EXPECT_GT(firstSignPixels[0], 20);
    EXPECT_EQ(firstSignPixels[1], 0);

    // A flagged body without a longitude leaves no glyph.
    QImage image = White(600, 600);
    platform::Canvas canvas(&image);
    TWheelDrawRecord r = RecordOn(canvas, TRect{0, 0, 600, 600});
    SetWheelRotation(r, 0, 0);
    WheelWords40 flags{}, glyphs{};
    // No slot of p was ever filled, so the flag alone asks for body 3; its glyph width must stay
    // 0.
    flags[3] = 1;
    std::array<double, 15> speeds{};
    DrawWheelBodies(r, true, p, speeds, flags, false, p, speeds, flags, glyphs, false, false);
    EXPECT_EQ(r.GlyphWidth[3], 0);
    EXPECT_EQ(NotWhite(image), 0);

    // The start-up's hooks make and free the program's four records.
    InstallChartWheel();
    ProgramStartupServices().AllocateWheelDrawRecords();
    // This is an assertion because record 0 is dereferenced two lines down, and a null pointer
    // would end the whole test run.
    ASSERT_NE(ProgramWheelDrawRecord(0), nullptr);
    ASSERT_NE(ProgramWheelDrawRecord(3), nullptr);
    EXPECT_EQ(ProgramWheelDrawRecord(0)->LabelRight[5], 1);
    ProgramStartupServices().FreeWheelDrawRecords();
    EXPECT_EQ(ProgramWheelDrawRecord(0), nullptr);
    // The services are shared by the program; default ones are put back so that the wheel's hooks
    // do not stay in place for later tests.
    ProgramStartupServices() = StartupServices{};
}
