// Text and data marks: the text's place and style, the data mark's line, its date text kept in step
// with its place (and the one message when it changes), bar axes, flat price axes and the handle.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/notify/form_messages.hpp"

using namespace figuretest;

namespace {

// Counts the message a data mark sends when drawing changes its date text. The sender is global to
// the program, so it is installed in the constructor and cleared in the destructor.
class DataMarks : public FigurePainting
{
protected:
    int messages_ = 0;
    const double day0_ = At(2020, 1, 1);
    DataMarks()
    {
        // The lambda captures this, so it must not outlive the fixture; a message sent afterwards
        // would write to a destroyed counter.
        qv::SetFormMessageSender([this](int Message, std::int32_t, std::intptr_t) {
            if (Message == qv::FiguresRemovedMessage) ++messages_;
        });
    }
    ~DataMarks() override { qv::SetFormMessageSender(nullptr); }
    // A chart of 200 days from 2020-01-01, one column a day.
    void DrawDays(TPrimitive& F, painttest::Picture& P, bool Edit = false, double PriceHigh = 100)
    {
        // Passing 0 as PriceHigh makes both ends of the price axis equal, which is how the flat
        // axis case is produced.
        F.Draw(P.c(), rect_, {}, 0, PriceHigh, day0_, day0_ + 200 * Day, 0, Edit, 1, 0);
    }
};

} // namespace

TEST_F(FigurePainting, TextMarkPlaceAndStyle)
{
    EXPECT_EQ(qv::TextMarkTop(0, 50, 12), 50);
    EXPECT_EQ(qv::TextMarkTop(1, 50, 12), 38);
    // The text height is subtracted from the anchor row: 50 - 12 = 38.
    EXPECT_EQ(qv::TextMarkTop(2, 50, 13), 44);
    // With centred text the odd height shows the rounding: half of 13 is 6.5 and the expected top
    // is 44, not 43.
    EXPECT_FALSE(qv::TextMarkTop(3, 50, 12));
    auto f = Make(9, 0);
    // The letters reach both above and below the baseline, so the ink box spans nearly the whole
    // text height.
    f->Text_Text = "Hgh";
    Place(*f, {{80, 50}, {80, 50}});
    for (const int alignment : {0, 1}) {
        f->Text_VerticalAlignment = static_cast<std::uint8_t>(alignment);
        painttest::Picture p(200, 100);
        Draw(*f, p);
        p.Finish();
        const qv::TRect box = p.InkBox({0, 0, 200, 100});
        if (alignment == 0) {
            EXPECT_GE(box.Top, 50) << "hangs from the anchor's row";
        } else {
            // The box's bottom edge is exclusive, so 51 still allows ink on row 50 itself.
            EXPECT_LE(box.Bottom, 51) << "stands on the anchor's row";
            EXPECT_GT(box.Bottom, 44);
        }
        EXPECT_GE(box.Left, 80);
    }
    // Bold italic from {0, 1}; the other values leave the text plain.
    f->Text_Style = qv::TByteSet{}.set(0).set(1);
    painttest::Picture bold(200, 100);
    Draw(*f, bold);
    // The font is read from the canvas as the draw left it, not judged from pixels.
    EXPECT_TRUE(bold.c().font.Bold && bold.c().font.Italic);
    bold.Finish();
    f->Text_Style = qv::TByteSet{}.set(2).set(3);
    painttest::Picture plain(200, 100);
    Draw(*f, plain);
    EXPECT_FALSE(plain.c().font.Bold || plain.c().font.Italic);
    plain.Finish();
    EXPECT_GT(bold.Ink({0, 0, 200, 100}), plain.Ink({0, 0, 200, 100}));
    // Only in the foreground pass; other orientations only the handle (half size 2).
    painttest::Picture none(200, 100);
    // Edit mode is on here, so an empty picture shows that the background pass leaves out the
    // handle too.
    Draw(*f, none, 0, true);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 100}), 0);
    f->Text_Orientation = 2;
    painttest::Picture handle(200, 100);
    Draw(*f, handle, 1, true);
    handle.Finish();
    const qv::TRect box = handle.InkBox({0, 0, 200, 100});
    // Half size 2 around column 80 covers 78 to 82, and the exclusive right edge is 83; the rows
    // around 50 work the same way.
    EXPECT_EQ(box.Left, 78);
    EXPECT_EQ(box.Right, 83);
    EXPECT_EQ(box.Top, 48);
    EXPECT_EQ(box.Bottom, 53);
}

TEST_F(DataMarks, DateTextFollowsThePlace)
{
    auto f = Make(9, 1);
    ASSERT_EQ(f->Text_Orientation, 1);
    f->Text_Color = static_cast<std::int32_t>(platform::clBlue);
    Place(*f, {{day0_ + 60 * Day, 50}, {day0_ + 60 * Day, 50}});
    painttest::Picture p(200, 100);
    DrawDays(*f, p);
    p.Finish();
    // The expected text comes from the series' own formatter, so the test does not depend on a
    // particular date format.
    const std::string first = series_->DateTimeText(0, false, day0_ + 60 * Day, true, false, 0);
    EXPECT_EQ(f->Text_Text, first);
    EXPECT_EQ(messages_, 1);
    // Row 5 is far from the anchor at price 50, so a blue pixel there must belong to the line.
    EXPECT_EQ(p.At(60, 5), platform::clBlue) << "the line across the price area";
    EXPECT_GT(p.Ink({30, 0, 60, 100}), 10) << "the date left of the line";
    painttest::Picture again(200, 100);
    DrawDays(*f, again);
    EXPECT_EQ(messages_, 1) << "the same place sends nothing";
    // Dragged to another bar.
    f->t_max = f->t_min = day0_ + 61 * Day;
    painttest::Picture moved(200, 100);
    DrawDays(*f, moved);
    EXPECT_NE(f->Text_Text, first);
    EXPECT_EQ(f->Text_Text, series_->DateTimeText(0, false, day0_ + 61 * Day, true, false, 0));
    EXPECT_EQ(messages_, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(f->GetKindName().rfind("Data Mark: ", 0), 0u);
    EXPECT_NE(f->GetKindName().find(f->Text_Text), std::string::npos);
    // A flat price axis draws it as well.
    painttest::Picture flat(200, 100);
    DrawDays(*f, flat, false, 0);
    flat.Finish();
    EXPECT_EQ(flat.At(61, 50), platform::clBlue);
}

TEST_F(DataMarks, BarAxisMomentInProportion)
{
    series_->BuildTimeList(series_->Bar(5)->Time);
    auto f = Make(9, 1, 1);
    Place(*f, {{2.5, 50}, {2.5, 50}});
    qv::TFigurePaint paint = Paint();
    paint.TimeUnit = 1;
    paint.TimeFrom = 1;
    paint.TimeTo = 5;
    const int x = paint.px(2.5);
    // Bars 1 to 5 span 200 columns: (2.5 - 1) / 4 * 200 = 75.
    EXPECT_EQ(x, 75);
    const double t2 = series_->Bar(2)->Time, t3 = series_->Bar(3)->Time;
    // The way back from the column: 75 gives bar 2.5, so the moment lies halfway between the times
    // of bars 2 and 3.
    EXPECT_NEAR(qv::DataMarkMoment(*f, paint, x), (t2 + t3) / 2, 1e-9);
    // Column 50 falls exactly on bar 2, where nothing is interpolated.
    EXPECT_DOUBLE_EQ(qv::DataMarkMoment(*f, paint, 50), t2);
}
