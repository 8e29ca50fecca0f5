// The "Zodur Uvazida Information" window offscreen, with the test model of every term kind.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/zodur/zodur_test_model.hpp"
#include "eventsui/zodur/zodur_info_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/distribution/distribution.hpp"
#include "support/window_test_support.hpp"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using namespace zodurtest;

// A form that keeps the number of each message it receives, in order. It is not handed to the
// window; being constructed is enough for it to receive what the window sends to forms.
class Probe : public platform::Form
{
public:
    std::vector<int> Messages;

protected:
    void OnMessage(int message, ::platform::WParam, ::platform::LParam) override
    {
        Messages.push_back(message);
    }
};

class ZodurWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Index 0 is unused, hence Bars + 1 entries; bar i holds 100 + i, so bars 2 to 7 carry 102
        // to 107.
        target.assign(Bars + 1, 0);
        for (int i = 1; i <= Bars; ++i)
            target[static_cast<std::size_t>(i)] = 100 + i;
        window.SetModel(&model, TestBars(), &target);
    }
    // The list is ordered by weight, so a term's row has to be searched for; a term that is not
    // listed gives -1.
    int RowOfTerm(int number) const
    {
        for (int r = 0; r < window.ListBox1->count(); ++r)
            if (window.TermOfRow(r) == number) return r;
        return -1;
    }
    std::vector<int> Order() const
    {
        std::vector<int> out;
        for (int r = 0; r < window.ListBox1->count(); ++r)
            out.push_back(window.TermOfRow(r));
        return out;
    }

    // The model and the target stand before the window, which is given their addresses: members
    // are destroyed in reverse order, so both outlive it.
    TSuperBradleyModel model = TestModel();
    std::vector<double> target;
    TNEU_INFOW window;
};

TEST_F(ZodurWindow, TheTermsAreListedWithTheLargestWeightsFirstAndWeightZeroLast)
{
    // The order goes by magnitude: the term of weight -5 leads with the smallest key, 1 / 5 = 0.2.
    EXPECT_EQ(Order(), (std::vector<int>{AspectSunMars, AutoregressionTerm, HarmonicSaturn, ConstTerm,
                                         ShiftedTerm, PhaseJupiter, CycleTerm, AngleMoonVenus, EventTerm,
                                         FigureTerm, ZeroWeightTerm}));
    // The row's second word is the term number; the key is 1 / |weight| in "%20.10f".
    EXPECT_EQ(window.ListBox1->item(0)->text().toStdString(), "        0.2000000000  2");
    EXPECT_EQ(window.ListBox1->item(10)->text().split(' ', Qt::SkipEmptyParts).value(0).toStdString(), "9");
}

// A term's text carries the glyph codes of its bodies and aspect among its words: the list and the
// caption over the term's picture show the glyphs (Sun "[", Mars "g"), never those letters.
TEST_F(ZodurWindow, TermTextsShowTheGlyphsOfTheirCodes)
{
    const QString sun = QString::fromUtf8("\u2609"), mars = QString::fromUtf8("\u2642");
    const QString row = window.RowCaption(AspectSunMars);
    EXPECT_TRUE(row.startsWith(platform::SymbolGlyphText(63) + QStringLiteral("  "))) << row.toStdString();
    EXPECT_NE(row.indexOf(QStringLiteral("ASP GEO TR ") + sun), -1) << row.toStdString();
    EXPECT_NE(row.indexOf(QStringLiteral(" TR ") + mars + QStringLiteral(" FRONT")), -1) << row.toStdString();
    EXPECT_TRUE(row.endsWith(QStringLiteral("-5.000000e+00"))) << row.toStdString(); // the weight as written
    window.ListBox1Click(RowOfTerm(AspectSunMars));
    const QString caption = window.Label1->text();
    EXPECT_NE(caption.indexOf(sun), -1) << caption.toStdString();
    EXPECT_NE(caption.indexOf(mars), -1) << caption.toStdString();
    EXPECT_EQ(caption.indexOf('['), -1) << caption.toStdString();
}

TEST_F(ZodurWindow, DoubleClickTogglesATermAndTheButtonsSetTheHighlightedRows)
{
    const int row = RowOfTerm(CycleTerm);
    window.ListBox1DblClick(row);
    EXPECT_EQ(model.Term(CycleTerm).Selected, 0);
    window.ListBox1DblClick(row);
    EXPECT_EQ(model.Term(CycleTerm).Selected, 1);

    window.ListBox1->item(RowOfTerm(ConstTerm))->setSelected(true);
    window.ListBox1->item(RowOfTerm(EventTerm))->setSelected(true);
    // Only highlighted rows change, so the cycle term keeps its 1. The highlight must survive this
    // click, because the next button acts on the same two rows without a new highlight.
    window.SpeedButton2->click();
    EXPECT_EQ(model.Term(ConstTerm).Selected, 0);
    EXPECT_EQ(model.Term(EventTerm).Selected, 0);
    EXPECT_EQ(model.Term(CycleTerm).Selected, 1);
    window.SpeedButton1->click();
    EXPECT_EQ(model.Term(ConstTerm).Selected, 1);
    EXPECT_EQ(model.Term(EventTerm).Selected, 1);
}

TEST_F(ZodurWindow, TheSortPageDeselectsTheTermsBelowTheThreshold)
{
    // Largest |weight| of the selected terms of kind other than 0: 5.
    EXPECT_DOUBLE_EQ(window.MaxWeight(), 5);
    // The bar's position counts thousandths of the largest weight: 5 x 100 / 1000 = 0.5, and at
    // 500 the threshold is 2.5.
    EXPECT_DOUBLE_EQ(window.Threshold(), 0.5);
    EXPECT_EQ(window.ScrollBar1->value(), 100);
    // Of the nine counted terms, those of weight 0.25 and 0.1 lie below 0.5, which leaves 7.
    EXPECT_EQ(window.GroupBox1->title().toStdString(), "7 from 9 terms");
    window.ScrollBar1->setValue(500);
    EXPECT_DOUBLE_EQ(window.Threshold(), 2.5);
    EXPECT_EQ(window.GroupBox1->title().toStdString(), "3 from 9 terms");
    window.ScrollBar1->setValue(100);
    // Moving the bar to 500 and back has left no term deselected; this button applies the
    // threshold, by now 0.5 again.
    window.BitBtn4->click();
    for (int i = 1; i <= model.Count(); ++i) {
        const bool below = i == EventTerm || i == FigureTerm; // 0.25 and 0.1
        EXPECT_EQ(model.Term(i).Selected, below ? 0 : 1) << i;
    }
    // The spread counts the selected terms only.
    const double before = window.Distribution()->ScaleMax;
    // With the term of weight 5 deselected, the recalculation finds 4 as the largest weight.
    model.Term(AspectSunMars).Selected = 0;
    window.BitBtn3->click();
    EXPECT_DOUBLE_EQ(window.MaxWeight(), 4);
    EXPECT_GT(before, 0);
}

TEST_F(ZodurWindow, RecalculatingASortPageWithoutWeightedTermsChangesNothing)
{
    TSuperBradleyModel constants;
    // Both terms are of kind 0, which the largest weight leaves out, so there is nothing to take a
    // threshold from.
    constants.Add(Term(0, 2.0));
    constants.Add(Term(0, 0.0));
    // A position other than the 100 seen at the start, so that a reset of the bar would show.
    window.ScrollBar1->setValue(321);
    window.SetModel(&constants, TestBars(), &target);
    window.BitBtn3->click();
    EXPECT_EQ(window.ScrollBar1->value(), 321);
    EXPECT_EQ(window.Threshold(), 0);
    EXPECT_EQ(window.GroupBox1->title().toStdString(), "");
    EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
}

TEST_F(ZodurWindow, AnAspectTermShowsItsEpisodesOfFiveOrMorePoints)
{
    window.ListBox1Click(RowOfTerm(AspectSunMars));
    // isVisibleTo tells whether the panel would appear once the window is shown, so the test need
    // not show the window.
    EXPECT_TRUE(window.Panel4->isVisibleTo(&window));
    ASSERT_EQ(window.Episodes().size(), 1u); // bars 2..7; the three points of bars 10..12 are dropped
    EXPECT_EQ(window.Episodes()[0].size(), 6u);
    EXPECT_NE(window.Label1->text().indexOf(QStringLiteral("ASP GEO TR")), -1);
    window.ListBox1Click(RowOfTerm(AngleMoonVenus));
    EXPECT_FALSE(window.Panel4->isVisibleTo(&window));
    EXPECT_TRUE(window.Episodes().empty());
}

QRgb Rgb(platform::TColor c)
{
    // TColor keeps red in its lowest byte, while qRgb takes red first: 0x0000FF becomes qRgb(255,
    // 0, 0).
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Bars 1..20 over 191 pixels: bar i at x = 10 (i - 1); contribution v at y = 100 - 100 v.
TEST_F(ZodurWindow, TheTermPictureIsAPolylineWithoutItsZeroStretchesOrTicksOfTheEventBars)
{
    window.ListBox1Click(RowOfTerm(AspectSunMars));
    window.PaintBox1->resize(191, 101);
    QImage image = window.PaintBox1->RenderPicture();
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0)) << "bar 2: the exact aspect";
    // From 0 at (0, 100) to 1 at (10, 0) the line passes through (5, 50).
    EXPECT_EQ(image.pixel(5, 50), qRgb(0, 0, 0)) << "the segment from bar 1 to bar 2";
    for (int x : {73, 77, 125, 185}) // bars 8..9 and 13..20: both ends 0
        EXPECT_EQ(image.pixel(x, 100), qRgb(255, 255, 255)) << x;

    window.ListBox1Click(RowOfTerm(EventTerm)); // ticks at bars 3, 4, 5 and 15
    window.PaintBox1->resize(191, 101);
    image = window.PaintBox1->RenderPicture();
    // Bar 3 lies at 10 x 2 = 20 and bar 15 at 140; a tick runs the full height, so its top and
    // bottom pixels are both silver.
    for (int x : {20, 30, 40, 140}) {
        EXPECT_EQ(image.pixel(x, 0), Rgb(platform::clSilver)) << x;
        EXPECT_EQ(image.pixel(x, 100), Rgb(platform::clSilver)) << x;
    }
    for (int x : {10, 50, 130})
        EXPECT_EQ(image.pixel(x, 50), qRgb(255, 255, 255)) << x;
}

// The episode of bars 2..7 over 201 x 102 pixels: the distance -10..10 across, the target 102..107 up.
TEST_F(ZodurWindow, EpisodesAreYellowLinesOnBlue)
{
    window.ListBox1Click(RowOfTerm(AspectSunMars));
    window.PaintBox2->resize(201, 120); // after the panel was shown and laid out
    // The plot takes 102 of the 120 pixels in height, and the coordinates below depend on it:
    // target 103 lies at 101 - 101 / 5 = 80.8, drawn at 81.
    ASSERT_EQ(window.EpisodePlot().Bottom, 102);
    const QImage image = window.PaintBox2->RenderPicture();
    EXPECT_EQ(image.pixel(10, 10), Rgb(platform::clBlue));
    // Bar 2 (distance 0, target 102) at (100, 101); bar 3 (0.4, 103) at (104, 81).
    EXPECT_EQ(image.pixel(102, 91), Rgb(platform::clYellow));
    EXPECT_EQ(image.pixel(100, 100), Rgb(platform::clYellow));
    EXPECT_EQ(image.pixel(60, 60), Rgb(platform::clBlue));
}

TEST_F(ZodurWindow, ThePictureTakesTheContributionsOncePerModelChange)
{
    window.PaintBox1->resize(191, 101);
    window.ListBox1Click(RowOfTerm(CycleTerm));
    // Two paintings of an unchanged model share one computation; ModelChanged discards it, and the
    // next painting computes anew.
    window.PaintBox1->RenderPicture();
    window.PaintBox1->RenderPicture();
    EXPECT_EQ(window.ContributionComputations(), 1);
    window.ModelChanged();
    window.PaintBox1->RenderPicture();
    EXPECT_EQ(window.ContributionComputations(), 2);
}

TEST_F(ZodurWindow, ToStrategyGoesThroughItsHook)
{
    window.ListBox1->setCurrentRow(RowOfTerm(CycleTerm));
    {
        // With no hook set, the button answers with a message. The script lives only in this
        // block, so it is gone before the second click, where no dialog is expected.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "not available");
        window.SpeedButton3->click();
    }
    // Created after the first click, so that it records the messages of the second one only.
    Probe probe;
    std::vector<float> curve;
    std::string name;
    ZodurToStrategy() = [&](const std::vector<float>& c, const std::string& n) {
        curve = c;
        name = n;
        return true;
    };
    window.SpeedButton3->click();
    // The hook outlives the test and captures locals by reference, so it must be cleared before
    // they go.
    ZodurToStrategy() = nullptr;
    EXPECT_EQ(name, "Zodur Uvazida");
    EXPECT_EQ(curve.size(), static_cast<std::size_t>(Bars + 1));
    EXPECT_EQ(probe.Messages,
              (std::vector<int>{platform::WM_REPAINT_CHARTS, platform::WM_STRATEGY_CURVE_ADDED}));
}

TEST_F(ZodurWindow, TheProfilePageComputesTheProfile)
{
    // The flag starts at 0, so that the 1 after the click shows that the profile was computed.
    model.ProfileFlag = 0;
    window.BitBtn2->click();
    EXPECT_EQ(model.ProfileFlag, 1);
    // The term's weight is -5, so the profile takes its magnitude.
    EXPECT_DOUBLE_EQ(model.Profile[0], 5); // the Sun: the aspect term alone
    window.PaintBox3->resize(200, 120);
    const QImage image = window.PaintBox3->RenderPicture();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            coloured += image.pixel(x, y) != qRgb(255, 255, 255);
    // A low bound on the pixels that are not white shows that something was drawn, without fixing
    // the layout.
    EXPECT_GT(coloured, 100);
}

} // namespace
