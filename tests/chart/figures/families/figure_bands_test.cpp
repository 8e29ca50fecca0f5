// The figures of a foreground pass drawn in bands of the picture at once (figure_bands.hpp) give the
// picture of one canvas drawing them in turn: lines prolonged both ways, channels, parallel lines,
// levels with their labels, Fibonacci levels whose labels cross the bands' edges, mirrored Gann fans
// with their arrows, the anchor handles of the edit mode, overlapping so that the order shows.
#include "app/mainchart/figure_bands.hpp"
#include "app/mainchart/main_chart.hpp"
#include "chart/figures/families/painting_fixture.hpp"
#include "support/application.hpp"

#include <QImage>
#include <QPainter>
#include <stdexcept>
#include <string>
#include <tuple>

using namespace figuretest;

namespace {

constexpr int W = 400, H = 300;

class FigureBands : public FigurePainting
{
protected:
    const qv::TRect chart_{10, 5, 390, 290};
    std::vector<std::unique_ptr<TPrimitive>> figures_;

    FigureBands()
    {
        testsupport::Application();
        // Times 0..400 across the chart and prices 0..300 up it; labels in the series' close format.
        const std::vector<std::array<double, 6>> points{
            {20, 40, 300, 260, 150, 120}, {40, 280, 360, 30, 200, 100}, {5, 150, 390, 151, 100, 40},
            {120, 60, 170, 240, 60, 90},  {300, 20, 330, 290, 10, 250}, {200, 148, 260, 152, 50, 60},
            {80, 100, 95, 180, 300, 280}, {150, 10, 380, 290, 30, 50},  {60, 250, 140, 20, 250, 200},
            {250, 130, 255, 210, 0, 0},   {15, 70, 390, 75, 120, 160},  {330, 260, 30, 40, 200, 10},
        };
        const int kinds[] = {0, 6, 2, 8, 1, 7};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            auto f = Make(kinds[i % 6]);
            Place(*f, {{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}});
            f->Trend_Line.Color =
                static_cast<std::int32_t>(platform::RGBColor(40 * int(i), 90, 200 - 15 * int(i)));
            f->Trend_Line.PenStyle = static_cast<std::int32_t>(i % 3);
            f->Trend_Line_Prolong = 0;
            f->Parallel_Line_Prolong = static_cast<std::uint8_t>(i % 2);
            f->Fib_Digits = true;
            f->Fib_Percent = static_cast<std::uint8_t>(i % 3);
            f->Gan_Fan_Mirrored = f->Gan_Fan_Price_Mirror = true;
            f->Gan_Fan_Point_Angle = i % 4 == 3;
            if (f->Kind == qv::TFigureKind::Fibonacci) f->price_grid = qv::EmptyValue;
            figures_.push_back(std::move(f));
        }
    }

    qv::TFigureDraw Draw() const
    {
        return [this](qv::TPrimitiveAbstract& F, platform::Canvas& C, const qv::TFigurePass& P) {
            static_cast<TPrimitive&>(F).Draw(C, chart_, {}, 0, 300, 0, 400, 0, P.Editing, P.Pass, 0);
        };
    }
    static QImage Ground()
    {
        QImage image(W, H, QImage::Format_RGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                image.setPixel(x, y, qRgb(255 - (x * 3 + y) % 40, 250 - (y * 7) % 30, 255 - (x * y) % 50));
        return image;
    }
    std::vector<qv::TFigureCall> Calls(const qv::TFigurePass& Pass) const
    {
        std::vector<qv::TFigureCall> calls;
        for (const auto& f : figures_)
            calls.push_back({f.get(), &Pass});
        return calls;
    }
};

TEST_F(FigureBands, BandsGiveThePictureOfOneCanvas)
{
    const qv::TFigurePrepare prepare = [](qv::TPrimitiveAbstract& F, const qv::TFigurePass&, bool Before) {
        if (Before)
            qv::PrepareBandLabels(static_cast<TPrimitive&>(F));
        else
            qv::ForgetBandLabels(static_cast<TPrimitive&>(F));
    };
    for (const bool editing : {false, true}) {
        qv::TFigurePass pass;
        pass.Pass = 1;
        pass.Editing = editing;
        const std::vector<qv::TFigureCall> calls = Calls(pass);
        QImage one = Ground();
        platform::Pen pen;
        platform::Font font;
        {
            platform::Canvas c(&one);
            for (const qv::TFigureCall& call : calls)
                Draw()(*call.Figure, c, *call.Pass);
            pen = c.pen;
            font = c.font;
        }
        ASSERT_FALSE(one == Ground());
        {
            // These figures are recorded whole (else the recorded path would not be the one tested).
            QImage image = Ground();
            platform::Canvas c(&image);
            platform::DrawingRecord record;
            c.StartRecording(&record);
            for (const qv::TFigureCall& call : calls)
                Draw()(*call.Figure, c, *call.Pass);
            c.StartRecording(nullptr);
            EXPECT_TRUE(record.Complete());
            EXPECT_TRUE(image == Ground());
        }
        // Bands of uneven heights, the labels prepared once or made by every band, the calls recorded
        // once and replayed or drawn in every band.
        // Every band count up to 16 for the replays, so that figures' ends fall on band edges.
        std::vector<std::tuple<int, bool, bool>> cases{{2, true, false}, {5, false, false}, {7, true, false}};
        for (int n = 2; n <= 16; ++n)
            cases.emplace_back(n, n % 2 == 0, true);
        for (const auto& [bands, prepared, recorded] : cases) {
            QImage banded = Ground();
            platform::Canvas c(&banded);
            ASSERT_TRUE(qv::DrawFiguresInBands(c, calls, Draw(), prepared ? prepare : qv::TFigurePrepare{},
                                               bands, 4, recorded));
            EXPECT_TRUE(c.pen == pen && c.font.Name == font.Name && c.font.Size() == font.Size() &&
                        c.font.Color == font.Color)
                << "the canvas ends as one canvas drawing in turn leaves it";
            c.Painter().end();
            EXPECT_TRUE(banded == one) << bands << " bands, editing " << editing << ", recorded " << recorded;
        }
        for (const auto& f : figures_)
            EXPECT_EQ(f->Band_Labels_State, 0) << "the labels are let go";
    }
}

// Calls that draw with what the calls before them left, from any number of calls back: the pen,
// brush and font some of them set, the pen position a line or a text leaves and a clip.
TEST_F(FigureBands, CallsDrawWithWhatTheCallsBeforeThemLeft)
{
    constexpr int Count = 45;
    std::vector<qv::TFigurePass> passes(Count);
    std::vector<qv::TFigureCall> calls;
    for (int i = 0; i < Count; ++i) {
        passes[static_cast<std::size_t>(i)].From = i;
        calls.push_back({figures_[static_cast<std::size_t>(i) % figures_.size()].get(),
                         &passes[static_cast<std::size_t>(i)]});
    }
    // Most calls set nothing they draw with: the pen, brush and font are set only now and then
    // (the font once, early), so that what a call inherits comes from far back.
    // The last call clears the clip or leaves it (after drawing). Tone changes the pens the calls
    // set, so that the state a run starts from differs from the one it started from last time.
    bool clearAtEnd = false;
    int tone = 0;
    const qv::TFigureDraw draw = [&](qv::TPrimitiveAbstract&, platform::Canvas& C, const qv::TFigurePass& P) {
        const int i = static_cast<int>(P.From);
        const int x = (i * 37) % 380 + 10, y = (i * 53) % 280 + 10;
        if (i == 2) {
            C.font.SetSize(11);
            C.font.Bold = true;
        }
        if (i % 9 == 4) C.pen.Color = platform::RGBColor(23 * i, 200 - 4 * i, 90 + 60 * tone);
        if (i % 13 == 6) {
            C.brush.Color = platform::RGBColor(250 - 5 * i, 180, 3 * i);
            C.brush.Style = i % 2 ? platform::BrushStyle::Solid : platform::BrushStyle::Clear;
        }
        if (i % 11 == 8) C.SetClipRect({20 + i, 15, 360 - i, 270});
        if (i % 11 == 3) C.ClearClipRect();
        switch (i % 4) {
        case 0:
            C.LineTo(x, y); // from where the calls before left the pen
            break;
        case 1:
            C.font.Color = platform::RGBColor(0, 9 * i, 120);
            C.TextOut(x, y, "Qg " + std::to_string(i)); // the pen goes on past the text
            break;
        case 2:
            C.Rectangle(x, y, x + 30, y + 20);
            break;
        default:
            break; // draws nothing
        }
        if (clearAtEnd && i == Count - 1) C.ClearClipRect();
    };
    // One canvas drawing the calls in turn: the picture and the pen, brush and pen position left.
    const auto drawnInTurn = [&] {
        std::tuple<QImage, platform::Pen, platform::Brush, QPoint> one{Ground(), {}, {}, {}};
        platform::Canvas c(&std::get<0>(one));
        for (const qv::TFigureCall& call : calls)
            draw(*call.Figure, c, *call.Pass);
        std::get<1>(one) = c.pen;
        std::get<2>(one) = c.brush;
        std::get<3>(one) = c.PenPos();
        c.ClearClipRect();
        return one;
    };
    // Each band count again: the runs of calls start from where the runs before them left the
    // canvas the first time; then with other pens, where those starts no longer hold.
    for (const bool clear : {false, true})
        for (const auto& [bands, t] : {std::pair{2, 0}, {9, 0}, {9, 0}, {9, 1}, {16, 0}, {16, 0}, {16, 1}}) {
            clearAtEnd = clear;
            tone = t;
            const auto [one, pen, brush, at] = drawnInTurn();
            QImage banded = Ground();
            platform::Canvas c(&banded);
            ASSERT_TRUE(qv::DrawFiguresInBands(c, calls, draw, {}, bands));
            EXPECT_TRUE(c.pen == pen && c.brush == brush && c.PenPos() == at) << bands << " bands";
            EXPECT_EQ(c.Painter().hasClipping(), !clear)
                << "the last clip is the canvas's, " << bands << " bands";
            c.Painter().end();
            EXPECT_TRUE(banded == one) << bands << " bands, tone " << tone;
        }
}

TEST_F(FigureBands, CanvasesThatCannotBeSharedAreLeftToTheCaller)
{
    qv::TFigurePass pass;
    pass.Pass = 1;
    const std::vector<qv::TFigureCall> calls = Calls(pass);
    QImage image = Ground();
    const QImage before = image.copy();
    {
        platform::Canvas clipped(&image);
        clipped.SetClipRect({0, 0, 200, 200});
        EXPECT_FALSE(qv::DrawFiguresInBands(clipped, calls, Draw(), {}, 4)) << "a clip";
    }
    {
        platform::Canvas c(&image);
        c.Painter().translate(3, 0);
        EXPECT_FALSE(qv::DrawFiguresInBands(c, calls, Draw(), {}, 4)) << "a transform";
    }
    {
        platform::Canvas c(&image);
        EXPECT_FALSE(qv::DrawFiguresInBands(c, calls, Draw(), {}, 1)) << "one band";
        EXPECT_FALSE(qv::DrawFiguresInBands(c, {calls.begin(), calls.begin() + 2}, Draw(), {}, 4)) << "few";
    }
    QImage small(W, H, QImage::Format_RGB16);
    {
        platform::Canvas c(&small);
        EXPECT_FALSE(qv::DrawFiguresInBands(c, calls, Draw(), {}, 4)) << "a 16-bit image";
    }
    EXPECT_TRUE(image == before);
}

TEST_F(FigureBands, AFailingDrawingStopsEveryBandAtIt)
{
    // The figures five times over (enough calls for several runs of recorded calls), each call
    // with a pass of its own.
    constexpr int Rounds = 5;
    std::vector<qv::TFigurePass> passes(Rounds * figures_.size());
    std::vector<qv::TFigureCall> calls;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        passes[i].Pass = 1;
        calls.push_back({figures_[i % figures_.size()].get(), &passes[i]});
    }
    const auto failing = [&](int At) {
        return [&, At](qv::TPrimitiveAbstract& F, platform::Canvas& C, const qv::TFigurePass& P) {
            if (&P == &passes[static_cast<std::size_t>(At)]) throw std::runtime_error("failed");
            Draw()(F, C, P);
        };
    };
    // The first call, the first and the last call of a run of recorded calls, the last call.
    for (const int at : {0, 12, 23, 59}) {
        QImage one = Ground();
        {
            platform::Canvas c(&one);
            try {
                for (const qv::TFigureCall& call : calls)
                    failing(at)(*call.Figure, c, *call.Pass);
            } catch (const std::runtime_error&) {
            }
        }
        for (const auto& [bands, recorded] : {std::pair{5, true}, {12, true}, {6, false}}) {
            QImage banded = Ground();
            {
                platform::Canvas c(&banded);
                EXPECT_THROW(qv::DrawFiguresInBands(c, calls, failing(at), {}, bands, 4, recorded),
                             std::runtime_error);
            }
            EXPECT_TRUE(banded == one)
                << "failing at " << at << ", " << bands << " bands, recorded " << recorded;
        }
    }
}

} // namespace
