// The strategy elements over a small astro grid: the table's compacting delete, the curve file, the
// price-scale widening, the drawing (pixel probes on an image) and the ".fnd" series.
#include "app/strategy/strategy_table.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/binary/little_endian.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/programpaths/program_paths.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;

// Carries only a name and no grid, so a table test can tell by Name which element has landed in a
// slot.
struct Named : TStrategyElement
{
    explicit Named(std::string_view N) : TStrategyElement(nullptr, N, -1) {}
};

// One value for N bars; passing 1e10f gives a curve whose bars are all empty.
std::vector<float> Values(int N, float V)
{
    return std::vector<float>(static_cast<std::size_t>(N), V);
}

// A grid of N bars one day apart over a daily history of Bars closes at 100.
void DailyGrid(Grid& G, int Bars, int N)
{
    // With Bars below N the grid runs on past the price history, so curves also cover bars that
    // have no close.
    G.DailyHistory(std::vector<double>(static_cast<std::size_t>(Bars), 100.0), N);
    G->TimeSet.BuildTimeList(G->TMax);
}

// The default of 101 pixels gives the columns and rows 0 to 100, so a TRect{0, 0, 100, 100} has
// its right and bottom edges inside the image.
QImage White(int W = 101, int H = 101)
{
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Dark(const QImage& Image, int X, int Y)
{
    // qGray weighs red 11, green 16 and blue 5 out of 32, so a pure green pixel (127) still counts
    // as dark while white (255) does not.
    return qGray(Image.pixel(X, Y)) < 128;
}

// Whether some pixel of column X is dark; its row (the topmost) in Row.
bool ColumnDark(const QImage& Image, int X, int* Row = nullptr)
{
    // The scan runs from the top down, so the first hit is the topmost. Row is left untouched when
    // the column is blank, which is why callers start it at -1.
    for (int y = 0; y < Image.height(); ++y)
        if (Dark(Image, X, y)) {
            if (Row) *Row = y;
            return true;
        }
    return false;
}

TEST(StrategyTable, DeleteKeepsTheTableCompact)
{
    TStrategyTable t;
    for (int s = 1; s <= 3; ++s)
        t.SetElement(s, std::make_unique<Named>(std::to_string(s)));
    // Count is set by hand here, so that Delete can be seen to lower it from 3 to 2.
    t.Count = 3;
    // Slot 3 moves down into slot 2 and its old place is emptied, which makes 3 the first free
    // slot again.
    ASSERT_TRUE(t.Delete(2));
    EXPECT_EQ(t.Element(2)->Name, "3");
    EXPECT_EQ(t.Element(3), nullptr);
    EXPECT_EQ(t.FindFreeSlot(), 3);
    EXPECT_EQ(t.Count, 2);
    EXPECT_FALSE(t.Delete(3)); // empty
    EXPECT_FALSE(t.Delete(0));

    TStrategyTable full;
    for (int s = 1; s <= StrategySlotCount; ++s)
        full.SetElement(s, std::make_unique<Named>(std::to_string(s)));
    EXPECT_EQ(full.FindFreeSlot(), -1);
    // Storing nullptr empties slot 7 without moving its neighbours; closing the gap is the work of
    // Delete alone.
    full.SetElement(7, nullptr);
    EXPECT_EQ(full.FindFreeSlot(), 7);
    // Slot 7 is still empty at this point. Deleting the last slot must not close that older gap,
    // so the element named "8" is expected to stay in slot 8.
    ASSERT_TRUE(full.Delete(StrategySlotCount)); // nothing after it moves
    EXPECT_EQ(full.Element(StrategySlotCount - 1)->Name, "999");
    EXPECT_EQ(full.Element(StrategySlotCount), nullptr);
    EXPECT_EQ(full.Element(8)->Name, "8");

    TStrategyTable empty;
    empty.FreeAll();
    EXPECT_EQ(empty.FindFreeSlot(), 1);
}

TEST(StrategyCurveFile, RoundTripIsByteExactWithTheLayoutsFields)
{
    Grid g;
    DailyGrid(g, 5, 8);
    // 1e10f marks an empty bar. Bar 3 is empty, so its record below must hold E as its value.
    std::vector<float> v{1.5f, 2.f, 1e10f, 4.f, 5.f, 6.f, 7.f, 8.25f};
    auto e = TCurveElement::CreateFromCurve(&*g, v, "Composite", 3);
    e->Color = 0x00FF8040;
    e->Width = 3;
    std::vector<std::uint8_t> bytes;
    e->SaveToStream(bytes);
    // The header takes 167 bytes and each of the 8 bars adds a 16-byte record, a double for the
    // time and a double for the value, which makes 295 bytes.
    ASSERT_EQ(bytes.size(), 167u + 16u * 8u);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 10), "Composite");
    EXPECT_EQ(bytes[10], 0); // padding
    // The fixed offsets follow the name field: colour at 151, then pen width and scale slot (3
    // each) at 155 and 159, then the record count at 163. The records start at 163 + 4 = 167.
    EXPECT_EQ(GetInt32LE(&bytes[151]), 0x00FF8040);
    EXPECT_EQ(GetInt32LE(&bytes[155]), 3);
    EXPECT_EQ(GetInt32LE(&bytes[159]), 3);
    EXPECT_EQ(GetInt32LE(&bytes[163]), 8);
    // Record 7, counted from 0, is the last of the 8 bars. It starts at 167 + 112 = 279 with the
    // time TMax, and its value follows at 287.
    EXPECT_DOUBLE_EQ(GetDoubleLE(&bytes[167 + 16 * 7]), g->TMax);
    EXPECT_DOUBLE_EQ(GetDoubleLE(&bytes[167 + 16 * 7 + 8]), 8.25);
    EXPECT_DOUBLE_EQ(GetDoubleLE(&bytes[167 + 16 * 2 + 8]), E);

    std::string error;
    auto back = TCurveElement::CreateFromBytes(
        &*g, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    ASSERT_TRUE(back);
    // Writing the reread curve must give the same bytes, which also covers fields that have no
    // check of their own here.
    std::vector<std::uint8_t> again;
    back->SaveToStream(again);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(back->Name, "Composite");
    EXPECT_EQ(back->ScaleSlot, 3);
    EXPECT_DOUBLE_EQ(back->PriceCurve.GetValue(1), 1.5); // price position 1 = bar 1
    EXPECT_FALSE(back->Band1Curve);

    // Through a file, with progress.
    const std::string file = (std::filesystem::path(ProgramFolder()) / "curve.bin").string();
    e->SaveToFile(file);
    auto read = TCurveElement::CreateFromFile(&*g, file);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->AstroCurve.GetValue(8), 8.25);
}

// A curve saved on daily bars is read into a grid of half-day bars. Records find their bar by
// their time, not by their number, and bars without a record stay empty.
TEST(StrategyCurveFile, AnotherGridKeepsTheRecordsOnItsBars)
{
    std::vector<std::uint8_t> bytes;
    {
        // The grid and the element that wrote the bytes are gone before the second grid reads
        // them, so whatever is read back comes from the bytes.
        Grid g;
        DailyGrid(g, 5, 10);
        std::vector<float> v(10);
        for (int i = 0; i < 10; ++i)
            v[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
        auto e = TCurveElement::CreateFromCurve(&*g, v, "A", -1);
        e->SaveToStream(bytes);
    }
    Grid g;
    g.DailyHistory(std::vector<double>(5, 100.0), 10);
    // The span ends 9 days after T0, as with the 10 daily bars, so 19 bars make 18 steps of half a
    // day.
    g->TMax = T0 + 9 * Day;
    g->Allocate(19, 0); // half-day bars over the same span
    auto back = TCurveElement::CreateFromBytes(
        &*g, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->AstroCurve.Hi, 19);
    // The daily records fall on the odd bars: bar 3 is one day after T0 and holds the second
    // value, (3 + 1) / 2 = 2, while bar 2 lies between two records and is E.
    for (int bar = 1; bar <= 19; ++bar)
        EXPECT_DOUBLE_EQ(back->AstroCurve.GetValue(bar), bar % 2 == 1 ? (bar + 1) / 2 : E) << bar;
}

TEST(StrategyCurveFile, NamesAndDamagedFiles)
{
    Grid g;
    DailyGrid(g, 3, 4);
    auto e = TCurveElement::CreateFromCurve(&*g, Values(4, 1), "x", -1);
    std::vector<std::uint8_t> bytes;
    e->SaveToStream(bytes);
    auto read = [&](const std::vector<std::uint8_t>& B, std::string* Error = nullptr) {
        return TCurveElement::CreateFromBytes(
            &*g, std::string_view(reinterpret_cast<const char*>(B.data()), B.size()), Error);
    };

    std::vector<std::uint8_t> longName = bytes;
    // A length of 130 still fits in the name field, which ends before offset 151, so the file is
    // accepted and the name is shortened to its first 120 characters.
    longName[0] = 130;
    for (int i = 1; i <= 130; ++i)
        longName[static_cast<std::size_t>(i)] = 'a';
    ASSERT_TRUE(read(longName));
    EXPECT_EQ(read(longName)->Name, std::string(120, 'a'));

    struct Case
    {
        const char* What;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<std::uint8_t> nameTooLong = bytes, negative = bytes;
    nameTooLong[0] = 200;
    // Offset 163 holds the record count. A negative one has to be refused before it is used as a
    // size.
    PutInt32LE(-1, &negative[163]);
    // These files yield no element and the one common message. The last is 166 bytes long, one
    // byte less than the header.
    const std::vector<Case> damaged{
        {"name length 200", nameTooLong},
        {"negative N", negative},
        {"short header", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 166)}};
    for (const Case& c : damaged) {
        std::string error;
        EXPECT_FALSE(read(c.Bytes, &error)) << c.What;
        EXPECT_EQ(error, DamagedCurveFileMessage) << c.What;
    }

    // Shorter than its N records: read to its last whole record.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 20);
    auto part = read(cut);
    ASSERT_TRUE(part);
    EXPECT_DOUBLE_EQ(part->AstroCurve.GetValue(2), 1.0);
    EXPECT_DOUBLE_EQ(part->AstroCurve.GetValue(3), E);
}

TEST(StrategyCurveFile, ProgressEveryThousandRecords)
{
    Grid g;
    // Messages come after records 1000 and 2000: 1000 / 2001 is 49.98% and 2000 / 2001 is 99.95%,
    // shown rounded as 50 and 100. The final record 2001 adds no third message.
    DailyGrid(g, 3, 2001);
    auto e = TCurveElement::CreateFromCurve(&*g, Values(2001, 1), "x", -1);
    std::vector<std::string> texts;
    std::vector<std::uint8_t> bytes;
    e->WriteCurveFile(
        bytes, [&](const std::string& T) { texts.push_back(T); }, "Writing ");
    EXPECT_EQ(texts, (std::vector<std::string>{"Writing (50%)", "Writing (100%)"}));
}

TEST(StrategyCurvesRange, WidensOnlyTheUsedSlotsOfThePriceGroup)
{
    Grid g;
    DailyGrid(g, 10, 10);
    TTime_Set& s = g->TimeSet;
    // Both calculations must come before the ranges are noted below, since those are the ranges of
    // the closes alone that later calls are compared with.
    s.CalcRanges();
    s.CalcRangesInPeriod(false, g->TMin, g->TMax, 10000.0);
    const auto visible = s.VisibleMax, full = s.SlotMax;
    const double lowClose = s.VisibleMin[3];

    TStrategyTable t;
    // True while a call has left the maxima of the slots and the minimum of slot 3 as they were.
    // It reads s anew at each call, so it can be repeated after every step.
    auto same = [&] { return s.VisibleMax == visible && s.SlotMax == full && s.VisibleMin[3] == lowClose; };
    StrategyCurvesRange(t, *g, 0, g->TMin, g->TMax);
    EXPECT_TRUE(same()) << "no curve";

    // The value 500 would show at once in a maximum, but slot -1 ties the curve to no price scale.
    // The second curve does use slot 3, yet has no value to offer.
    t.SetElement(1, TCurveElement::CreateFromCurve(&*g, Values(10, 500), "own scale", -1));
    t.SetElement(2, TCurveElement::CreateFromCurve(&*g, Values(10, 1e10f), "empty", 3));
    StrategyCurvesRange(t, *g, 0, g->TMin, g->TMax);
    EXPECT_TRUE(same()) << "only empty values of slot 3";

    std::vector<float> one = Values(10, 1e10f);
    // Index 4 is bar 5, at TMin + 4 days. One value alone is not enough to widen a range.
    one[4] = 300;
    t.SetElement(3, TCurveElement::CreateFromCurve(&*g, one, "one value", 3));
    StrategyCurvesRange(t, *g, 0, g->TMin, g->TMax);
    EXPECT_TRUE(same()) << "a single value";

    std::vector<float> two = one;
    two[6] = 50;
    t.SetElement(3, TCurveElement::CreateFromCurve(&*g, two, "two values", 3));
    // The two values lie at TMin + 4 and TMin + 6 days, both after the end at TMin + 3.5 days, so
    // the view holds none of them.
    StrategyCurvesRange(t, *g, 0, g->TMin, g->TMin + 3.5 * Day);
    EXPECT_TRUE(same()) << "values outside the moments";
    StrategyCurvesRange(t, *g, 0, g->TMin, g->TMax);
    // The closes stay at 100, so the curve's 50 and 300 widen both ends. Slots of style 1 that
    // have a name move together with slot 3; the others keep their maximum.
    for (std::size_t k = 0; k < 16; ++k) {
        const bool widened = !s.SlotNames[k].empty() && s.SlotStyle[k] == 1;
        EXPECT_EQ(s.VisibleMax[k] == 300, widened) << k;
        EXPECT_EQ(s.SlotMax[k] == 300, widened) << k;
        if (widened) EXPECT_EQ(s.VisibleMin[k], 50) << k;
    }
}

TEST(StrategyDrawing, FixedRangeGapsAndPoints)
{
    Grid g;
    DailyGrid(g, 3, 11);
    // Over 100 pixels bar b lies at column 10 x (b - 1), and with the range 0 to 1 a value v lies
    // at row 100 - 100 x v. Bar 10 is thus at (90, 10) and bar 11 at (100, 0), which puts the line
    // at (95, 5) halfway. The empty bar 5 is at column 40.
    std::vector<float> v{0, 0.1f, 0.2f, 0.3f, 1e10f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
    auto e = TCurveElement::CreateFromCurve(&*g, v, "Zodur Uvazida", -1);
    e->SetDrawRange(0, 1, 0);
    e->Width = 1;
    QImage image = White();
    {
        platform::Canvas c(&image);
        e->Draw(c, TRect{0, 0, 100, 100}, 0);
    }
    EXPECT_TRUE(Dark(image, 0, 100)); // 0 at the bottom
    int top = -1;
    EXPECT_TRUE(ColumnDark(image, 99, &top)); // 1 at the top (the end point itself is not drawn)
    EXPECT_LE(top, 2);
    EXPECT_TRUE(Dark(image, 95, 5));     // between 0.9 and 1
    EXPECT_FALSE(ColumnDark(image, 35)); // bar 4 to bar 6 around the empty bar 5
    EXPECT_FALSE(ColumnDark(image, 45));

    TCurveTScaleElement t(&*g, "Neural Net: x");
    // A point is dropped if either its time or its value is the empty mark, so the count stays 0
    // until both are real.
    t.AddPoint(1e10, 1);
    t.AddPoint(T0, 1e10);
    EXPECT_EQ(t.Points.Count(), 0);
    t.AddPoint(T0, 1);
    EXPECT_EQ(t.Points.Count(), 1);
}

// The figure runs from bar 1 at price 100 to bar 11 at price 200. These are the corners of the
// drawing's rectangle, so the arrow is its diagonal and the level 0.5 falls on the middle row and
// the middle column.
TEST(StrategyDrawing, GoldenMeanFigureDrawsItsArrowAndLevels)
{
    Grid g;
    g.DailyHistory({100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}, 11);
    TUlvaricProportionElement u("Golden mean", &*g);
    EXPECT_EQ(u.ScaleSlot, 3);
    std::array<TProportionLevel, ProportionLevelCount> levels{};
    std::array<bool, ProportionLevelCount> enabled{};
    levels[0] = {0.5, true};
    enabled[0] = true;
    // The flag inside the level is true here; the separate enabled array is what keeps it from
    // being drawn.
    levels[1] = {0.25, true}; // not enabled
    u.SetFigure(levels, enabled, g->TOfIndex(1), g->TOfIndex(11), 100, 200, true, true);
    u.Color = platform::clBlack;
    QImage image = White();
    {
        platform::Canvas c(&image);
        u.Draw(c, TRect{0, 0, 100, 100}, 0);
    }
    EXPECT_TRUE(Dark(image, 50, 50)); // on the arrow
    // The price level at 0.5 (row 50) and the time level at 0.5 (column 50), dash-dot: some gaps.
    int darkRow = 0, darkColumn = 0;
    // Each line has 101 pixels. More than 40 dark ones show that it is drawn, and fewer than 100
    // that its pattern leaves gaps.
    for (int i = 0; i <= 100; ++i) {
        darkRow += Dark(image, i, 50);
        darkColumn += Dark(image, 50, i);
    }
    EXPECT_GT(darkRow, 40);
    EXPECT_LT(darkRow, 100);
    EXPECT_GT(darkColumn, 40);
    EXPECT_LT(darkColumn, 100);
    // At column 10 the arrow is down at row 90, so a dark pixel here could only come from the
    // level at 0.25.
    EXPECT_FALSE(Dark(image, 10, 75)); // the level at 0.25 is off
}

// A line figure that draws a diagonal running 50 pixels past its rectangle, to make clipping
// visible, and whose flag decides whether Copy gives a new figure or null.
struct FakeLine : TLineFigure
{
    explicit FakeLine(bool Copies) : copies(Copies) {}
    void DrawBetween(platform::Canvas& Canvas, const TRect& Rect, double, double) const override
    {
        Canvas.MoveTo(Rect.Left, Rect.Top);
        Canvas.LineTo(Rect.Right + 50, Rect.Bottom + 50); // clipped to the rectangle
    }
    std::unique_ptr<TLineFigure> Copy() const override
    {
        return copies ? std::make_unique<FakeLine>(true) : nullptr;
    }
    bool copies;
};

TEST(StrategyDrawing, PlanetsLinesAreCopiedAndDrawnClipped)
{
    Grid g;
    DailyGrid(g, 3, 5);
    TLineList window;
    window.Add(std::make_unique<FakeLine>(true));
    window.Add(std::make_unique<FakeLine>(false)); // a kind the strategy does not keep
    // The element is filled through Copy, and a figure that answers null is left out, so one of
    // the two lines arrives.
    TPlanetsLineElement p(3, &*g, "Planets Lines", window);
    ASSERT_EQ(p.Lines.Count(), 1);
    // This destroys the originals before the drawing, so the element can draw only from figures it
    // owns.
    window.Items.clear(); // the element keeps its own copies
    QImage image = White();
    {
        platform::Canvas c(&image);
        // The line aims at (100, 100) but the rectangle ends at 50: (25, 25) is on the visible
        // part, and (60, 60) on the part that is cut off.
        p.DrawRange(c, TRect{0, 0, 50, 50}, 1, 5, 0);
    }
    EXPECT_TRUE(Dark(image, 25, 25));
    EXPECT_FALSE(Dark(image, 60, 60));
}

TEST(StrategyFnd, OneRecordPerBarWithAValueReadBackByTheFundamentalsReader)
{
    Grid g;
    DailyGrid(g, 3, 6);
    std::vector<float> v{1, 1e10f, 3, 4, 1e10f, 6};
    auto e = TCurveElement::CreateFromCurve(&*g, v, "x", -1);
    const std::string bytes = FundamentalSeriesBytes(*e, *g);
    // Two of the six bars are empty and get no record, so four pairs of doubles remain, time and
    // value.
    ASSERT_EQ(bytes.size(), 4u * 16u);
    // The reader below is given the path relative to the program folder, so the bytes have to be
    // saved under ProgramPath of that same name.
    platform::SaveFileAtomically(ProgramPath("Fundamentals/curve.fnd"), bytes);
    TOneFundamentalContinue series("Fundamentals/curve.fnd");
    ASSERT_EQ(series.Count(), 4);
    // Items count from 0 over the stored records, not over the bars: item 1 is bar 3, because bar
    // 2 was empty, and item 3 is bar 6 at TMax.
    EXPECT_DOUBLE_EQ(series.GetItem(1).X, g->TOfIndex(3));
    EXPECT_DOUBLE_EQ(series.GetItem(1).Y, 3);
    EXPECT_DOUBLE_EQ(series.GetItem(3).X, g->TMax);

    auto blank = TCurveElement::CreateFromCurve(&*g, Values(6, 1e10f), "x", -1);
    EXPECT_TRUE(FundamentalSeriesBytes(*blank, *g).empty());
    TCurveTScaleElement points(&*g, "t");
    points.AddPoint(T0, 1);
    EXPECT_TRUE(FundamentalSeriesBytes(points, *g).empty()); // not a bar curve
    // The export of pairs takes both kinds of element, one pair for the single point and four for
    // the curve's bars that have a value.
    EXPECT_EQ(StrategyExportPairs(points, *g).size(), 1u);
    EXPECT_EQ(StrategyExportPairs(*e, *g).size(), 4u);
}

} // namespace

namespace {

TEST(StrategyWorksheet, TwoCurvesReopenWithTheirFields)
{
    Grid g;
    DailyGrid(g, 5, 6);
    TMultiFile container;
    for (int k = 1; k <= 2; ++k) {
        // The two curves differ in name, colour, width, scale slot and last value, so a record
        // loaded into the wrong slot shows up. Bar 3 is empty in both.
        std::vector<float> v{1, 2, 1e10f, 4, 5, static_cast<float>(k)};
        auto e = TCurveElement::CreateFromCurve(&*g, v, "curve " + std::to_string(k), k == 1 ? -1 : 3);
        e->Color = 0x0000FF * static_cast<std::uint32_t>(k);
        e->Width = k + 1;
        std::vector<std::uint8_t> bytes;
        e->SaveToStream(bytes);
        container.AddBinaryRecord(
            WorksheetStrategyPrefix + std::to_string(k),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Loading goes through this replaceable function, which turns a record's bytes into an
    // element. It holds g by reference, so it is reset right after the load and cannot be called
    // once g is gone.
    WorksheetStrategyCurveReader() = [&](const std::string& Bytes) -> std::unique_ptr<TStrategyElement> {
        return TCurveElement::CreateFromBytes(&*g, Bytes);
    };
    TStrategyTable t;
    EXPECT_EQ(LoadWorksheetStrategies(container, t, nullptr), 2);
    WorksheetStrategyCurveReader() = nullptr;
    for (int k = 1; k <= 2; ++k) {
        const auto* e = dynamic_cast<const TCurveElement*>(t.Element(k));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name, "curve " + std::to_string(k));
        EXPECT_EQ(e->Color, 0x0000FFu * static_cast<std::uint32_t>(k));
        EXPECT_EQ(e->Width, k + 1);
        EXPECT_EQ(e->ScaleSlot, k == 1 ? -1 : 3);
        EXPECT_DOUBLE_EQ(e->AstroCurve.GetValue(6), k);
        EXPECT_EQ(e->AstroCurve.GetValue(3), E);
    }
}

} // namespace

namespace {

// A long curve is drawn from its block summaries: the same columns as bar by bar, gaps kept.
TEST(StrategyDrawing, LongCurvesDrawOneRunPerColumnAndKeepTheirGaps)
{
    Grid g;
    // 100000 steps over 100 pixels put 1000 bars on a column, so value i / 100000 at column i /
    // 1000 is a ramp. The empty bars 40001 to 60000 blank the columns from about 40 to 60.
    const int n = 100001;
    DailyGrid(g, 3, n);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i >= 40000 && i < 60000 ? 1e10f : static_cast<float>(i) / (n - 1);
    auto e = TCurveElement::CreateFromCurve(&*g, v, "long", -1);
    e->SetDrawRange(0, 1, 0);
    e->Width = 1;
    QImage image = White();
    {
        platform::Canvas c(&image);
        e->DrawRange(c, TRect{0, 0, 100, 100}, 1, n, 0);
    }
    // The probes keep 5 columns or more away from the edges of the gap, where a column holds both
    // values and empty bars.
    for (int x : {5, 20, 35, 65, 80, 95}) {
        int row = -1;
        ASSERT_TRUE(ColumnDark(image, x, &row)) << x;
        EXPECT_NEAR(row, 100 - x, 2) << x; // the ramp: value x / 100 at column x
    }
    for (int x : {45, 50, 55})
        EXPECT_FALSE(ColumnDark(image, x)) << x;
}

} // namespace

namespace {

// FNV-1a over the image's pixels, row by row.
std::uint64_t PixelHash(const QImage& Image)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < Image.height(); ++y) {
        const uchar* row = Image.constScanLine(y);
        // Four bytes a pixel match the Format_RGB32 images of White. The bytes are hashed in
        // memory order, so a stored hash holds for that format and image size only.
        for (int i = 0; i < Image.width() * 4; ++i)
            h = (h ^ row[i]) * 1099511628211ull;
    }
    return h;
}

// A random walk of integer steps with runs of empty bars, the same on every machine.
std::vector<float> WalkWithGaps(int N)
{
    std::vector<float> v(static_cast<std::size_t>(N));
    std::uint32_t seed = 12345;
    float x = 0;
    for (int i = 0; i < N; ++i) {
        // The unsigned product wraps modulo 2^32, which the language defines, so the sequence is
        // the same everywhere.
        seed = seed * 1664525u + 1013904223u;
        // The top four bits give 0 to 15, so a step lies between -7.5 and 7.5 with a mean of zero.
        // The sums are multiples of 0.5 and small enough for a float to hold exactly, so no
        // rounding can differ.
        x += static_cast<float>(seed >> 28) - 7.5f;
        // Three bars are empty from index 20000 of each 50000, far fewer than fall on one column
        // of the whole view, and 700 from index 90000, about one column's worth. The walk goes on
        // during a gap.
        const bool gap = (i % 50000 >= 20000 && i % 50000 < 20003) || (i >= 90000 && i < 90700);
        v[static_cast<std::size_t>(i)] = gap ? 1e10f : x;
    }
    return v;
}

// The drawing of long curves keeps its pixels however often and in whatever order the views are drawn:
// whole, part and few-bar views, a one-pixel and a wide pen, the price-scale curve, each view drawn
// after another and again (the hashes are those of each column's bars drawn point by point).
TEST(StrategyDrawing, LongCurvesKeepTheirPixelsAcrossViews)
{
    Grid g;
    const int n = 200001;
    DailyGrid(g, 3, n);
    const std::vector<float> v = WalkWithGaps(n);
    // Both curves are made once, outside the loop, so anything they keep from one view is still
    // there when the next is drawn.
    auto thin = TCurveElement::CreateFromCurve(&*g, v, "thin", -1);
    thin->Color = 0x0000FF;
    thin->Width = 1;
    auto wide = TCurveElement::CreateFromCurve(&*g, v, "wide", -1);
    wide->Color = 0x00FF00;
    wide->Width = 2;
    struct View
    {
        int First, Last;
        TRect Rect;
        std::uint64_t Hash;
    };
    // The whole view and the view 5000..120000 each appear twice with others in between, and must
    // give the same hash both times.
    const View views[] = {
        {1, n, {0, 0, 300, 200}, 0x0627cc3eeebd3531ull},
        {5000, 120000, {10, 5, 290, 195}, 0x729ae7f02181af3bull},
        {1000, 4000, {0, 0, 300, 200}, 0x8ac61e08bcdabc87ull},
        {1, n, {0, 0, 300, 200}, 0x0627cc3eeebd3531ull},
        {150000, n, {0, 20, 300, 180}, 0xce95806ffa59b019ull},
        {5000, 120000, {10, 5, 290, 195}, 0x729ae7f02181af3bull},
    };
    for (const View& view : views) {
        QImage image = White(301, 201);
        {
            platform::Canvas c(&image);
            thin->DrawRange(c, view.Rect, view.First, view.Last, 0);
            wide->DrawRange(c, view.Rect, view.First, view.Last, 0);
            thin->DrawRange(c, view.Rect, view.First, view.Last, 1);
        }
        EXPECT_EQ(PixelHash(image), view.Hash) << view.First << ".." << view.Last;
    }

    // A new colour, and new values announced by CurvesChanged, draw as a new element does.
    std::vector<float> changed = v;
    // Indices 100000 to 109999 here are the bars 100001 to 110000 that SetValue changes in the
    // other curve, since bars count from 1.
    std::fill(changed.begin() + 100000, changed.begin() + 110000, 0.0f);
    auto fresh = TCurveElement::CreateFromCurve(&*g, changed, "fresh", -1);
    fresh->Color = 0xFF0000;
    fresh->Width = 1;
    for (int i = 100001; i <= 110000; ++i)
        thin->AstroCurve.SetValue(i, 0.0);
    thin->Color = 0xFF0000;
    // The values were set directly in AstroCurve, so the element has to be told before it draws;
    // this call must come after the last SetValue.
    thin->CurvesChanged();
    auto draw = [&](TCurveElement& e) {
        QImage image = White(301, 201);
        {
            platform::Canvas c(&image);
            e.DrawRange(c, views[0].Rect, views[0].First, views[0].Last, 0);
        }
        return PixelHash(image);
    };
    EXPECT_EQ(draw(*thin), draw(*fresh));
    EXPECT_NE(draw(*thin), views[0].Hash);
}

} // namespace

namespace {

// A long flat curve whose last bars step away from it: the last column (many bars, summed up from
// whole blocks) ends on its last bar, which the canvas's lines leave out when it is alone on the
// column's highest or lowest row. The curve's drawing sets the pixels of its bars' points joined by
// lines.
TEST(StrategyDrawing, ALongCurveEndingAloneOnItsColumnsTopOrBottomRowDrawsAsItsLines)
{
    // 128 bars a column; blocks of 16 from bar 1, so the view's last column holds whole blocks.
    constexpr int W = 100, First = 16, Last = First + 128 * W;
    struct Case
    {
        const char* Name;
        float Flat, Step;
        int Stepped; // the last bars at Step
    };
    const Case cases[] = {
        {"last bar alone on the top row", 0, 1, 1},
        {"last bar alone on the bottom row", 1, 0, 1},
    };
    Grid g;
    DailyGrid(g, 3, Last);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        std::vector<float> v(static_cast<std::size_t>(Last), k.Flat);
        std::fill(v.end() - k.Stepped, v.end(), k.Step);
        auto e = TCurveElement::CreateFromCurve(&*g, v, "steps", -1);
        e->Color = 0;
        e->Width = 1;
        // Two images of the same curve: one drawn by the element, the other by plain canvas lines
        // through every bar's point, which serves as the expected picture.
        QImage drawn = White(), lines = White();
        {
            platform::Canvas c(&drawn);
            e->DrawRange(c, TRect{0, 0, W, 100}, First, Last, 0);
        }
        {
            platform::Canvas c(&lines);
            c.pen.Color = 0;
            for (int i = First; i <= Last; ++i) {
                const int x = static_cast<int>(std::nearbyint((i - First) * (double(W) / (Last - First))));
                // No draw range is set on the element. Its values run from 0 to 1 in both cases,
                // and these rows take that as the scale: 0 is row 100 and 1 is row 0.
                const int y =
                    static_cast<int>(std::nearbyint(100 - 100.0 * v[static_cast<std::size_t>(i - 1)]));
                if (i == First)
                    c.MoveTo(x, y);
                else
                    c.LineTo(x, y);
            }
        }
        EXPECT_TRUE(drawn == lines);
    }
}

} // namespace
