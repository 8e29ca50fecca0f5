/*
 * These tests run the picture window on an artificial market whose closes swing with one known
 * combination of planet longitudes. A result is placed by hand instead of searched for, then added
 * to and removed from the box, whose summed curve is checked bar by bar. The other tests cover the
 * view range, the mode and background colours, and the layout on a small screen. Bars count from 1
 * throughout, and the window reads the grid and profile by pointer, so both have to outlive it.
 */
#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/astromodels/ui/pictures/best_picture_window.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using namespace qv;

// 1500 daily bars with mean motions of the ten planets and prices that follow Sun - Moon - Mars; the
// LBC 300 bars before the end.
class BestPicture : public ::testing::Test
{
protected:
    // The profile takes the grid's address, so the grid has to stay declared before it.
    BestPicture() : grid(1500), profile(&*grid)
    {
        // Degrees per bar; index 0 is the Sun, 1 the Moon and 4 Mars.
        const std::array<double, 10> speeds{0.9856, 13.176, 1.383,  1.2,   0.524,
                                            0.0831, 0.0335, 0.0117, 0.006, 0.004};
        std::vector<double> closes(1500);
        for (int b = 1; b <= 1500; ++b) {
            // The angle moves by 0.9856 - 13.176 - 0.524 = -12.7144 degrees a bar, a cycle of
            // about 28.3 bars. Adding 36000, which is 100 full turns, keeps the argument of fmod
            // positive: at bar 1500 the sum is about -19072.
            const double psi = std::fmod(speeds[0] * b - speeds[1] * b - speeds[4] * b + 36000, 360.0);
            closes[static_cast<std::size_t>(b - 1)] =
                100 + 5 * std::sin(psi * 3.14159265358979 / 180) + 0.01 * b;
        }
        grid.DailyHistory(closes, 1500);
        // Positions are also needed on the bars before and after the history. The start offsets of
        // 37 degrees per planet and the b - 1 shift the phase by a constant and leave the cycle
        // length as it is.
        for (int b = -BarsBeforeGrid; b <= 1500 + BarsAfterGrid; ++b)
            for (std::size_t s = 0; s < 10; ++s)
                grid->Bar(b).Lon[s] =
                    DoubleToReal48(std::fmod(37.0 * s + speeds[s] * (b - 1) + 36000, 360.0));
        profile.SetLBC(grid->TOfIndex(1200));
        w = new TWAdd_Ons_2;
        w->Series = &*grid;
        w->Profile = &profile;
        w->resize(900, 600);
        w->show();
    }
    ~BestPicture() override
    {
        if (w) w->close();
        QApplication::processEvents();
    }
    // One result of the picture given by hand.
    void OneResult()
    {
        TA_Info r;
        // Terms are planet numbers counted from 1, with the sign telling whether the longitude is
        // added or subtracted and 0 for an unused place: 1, -2, -5 is Sun - Moon - Mars.
        r.Picture.Terms = {1, -2, -5, 0, 0, 0};
        r.Text = PictureText(r.Picture);
        // The results and the rows of the list box run in parallel, so both are replaced together
        // and the row is then selected for AddClick.
        w->Results = {r};
        w->ListBoxResults->clear();
        w->ListBoxResults->addItem(QString::fromStdString(r.Text));
        w->ListBoxResults->setCurrentRow(0);
    }
    gridtest::Grid grid;
    TPredictorProfile profile;
    QPointer<TWAdd_Ons_2> w;
};

TEST_F(BestPicture, AddingAResultTwiceDoublesTheBoxAndRemovingAllLeavesZeros)
{
    OneResult();
    w->AddClick();
    ASSERT_EQ(w->Box.size(), 1u);
    ASSERT_FALSE(w->CurrentCurve.empty());
    ASSERT_NE(w->CurrentCurve[100], EmptyValue);
    // A copy, since the second AddClick changes BoxCurve.
    const std::vector<double> once = w->BoxCurve;
    EXPECT_FALSE(w->StatusPanels[2]->text().isEmpty());
    w->AddClick();
    ASSERT_EQ(w->Box.size(), 2u);
    EXPECT_EQ(w->ListBoxBox->count(), 2);
    EXPECT_EQ(w->ListBoxBox->item(0)->text(), w->ListBoxBox->item(1)->text());
    // Index 0 belongs to no bar, and bars without a value are skipped because doubling the empty
    // marker means nothing.
    for (std::size_t b = 1; b < once.size(); ++b)
        if (!IsEmptyValue(once[b])) EXPECT_DOUBLE_EQ(w->BoxCurve[b], 2 * once[b]) << b;
    // DelClick removes the selected row, so a row is selected before each call; the later one goes
    // first.
    w->ListBoxBox->setCurrentRow(1);
    w->DelClick();
    w->ListBoxBox->setCurrentRow(0);
    w->DelClick();
    EXPECT_TRUE(w->Box.empty());
    // With nothing in the box the sum is a plain 0 on each bar, not the empty marker.
    for (std::size_t b = 1; b < w->BoxCurve.size(); ++b)
        EXPECT_EQ(w->BoxCurve[b], 0.0);
    EXPECT_TRUE(w->StatusPanels[2]->text().isEmpty());
}

TEST_F(BestPicture, TheViewButtonsAndTheMouseSelection)
{
    w->ViewFirst = 100;
    w->ViewLast = 110;
    w->ViewButton(2); // narrower: 6 % of 10 bars rounds to 1
    EXPECT_EQ(w->ViewFirst, 101);
    EXPECT_EQ(w->ViewLast, 109);
    // Both ends move right by one bar and the span stays 8. Six percent of 8 is only 0.48, yet the
    // step does not drop to zero.
    w->ViewButton(3);
    EXPECT_EQ(w->ViewFirst, 102);
    EXPECT_EQ(w->ViewLast, 110);
    w->ViewButton(0);
    EXPECT_EQ(w->ViewFirst, 1);
    EXPECT_EQ(w->ViewLast, 1500);
    // A selection of fewer than six bars keeps the view; a wider one becomes it.
    const int width = w->PaintBox1->width();
    w->MouseDown(width / 2, 10);
    // One pixel covers 1499 / width bars, about 2.5 at a width of 600, so this selection stays
    // below six bars.
    w->MouseMove(width / 2 + 1, 20, true);
    w->MouseUp(width / 2 + 1);
    EXPECT_EQ(w->ViewFirst, 1);
    EXPECT_EQ(w->ViewLast, 1500);
    w->MouseDown(width / 4, 10);
    // A quarter to a half of the width is roughly bar 375 to bar 750; the limits of 300 and 800
    // leave room for rounding and margins.
    w->MouseUp(width / 2);
    EXPECT_GT(w->ViewFirst, 300);
    EXPECT_LT(w->ViewLast, 800);
}

TEST_F(BestPicture, TheModeClearsTheResultsAndTheBackgroundsSplitAtTheLbc)
{
    OneResult();
    w->ComboBoxMode->setCurrentIndex(0);
    EXPECT_TRUE(w->Results.empty());
    EXPECT_EQ(w->ListBoxResults->count(), 0);
    w->ComboBoxMode->setCurrentIndex(1); // "Back Testing Mode"
    const QImage picture = w->PaintBox1->RenderPicture();
    // Bar 1200 lies at 1199 / 1499, about 80 percent of the width, as long as the view is the
    // whole history. The samples 20 pixels to either side allow for rounding.
    const int lbcX = static_cast<int>((1200.0 - 1) / 1499 * picture.width());
    const auto colour = [&](int x) {
        const QRgb c = picture.pixel(x, 2);
        return platform::RGBColor(qRed(c), qGreen(c), qBlue(c));
    };
    EXPECT_EQ(colour(lbcX - 20), PictureLeftBackground);
    EXPECT_EQ(colour(lbcX + 20), PictureRightBackground);
    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(BestPicture, FitsASmallScreenWithItsButtonsAndDrawsItsBarsInsideTheChart)
{
    // At most the available area of a 1366 x 768 screen, less the window manager's frame: every button
    // shows without scrolling.
    const QSize least = w->minimumSizeHint();
    EXPECT_LE(least.height(), 700) << least.width() << " x " << least.height();
    EXPECT_LE(least.width(), 1300) << least.width() << " x " << least.height();
    // The smallest size the layout accepts is the hardest case for the buttons, so the containment
    // check runs at that size.
    w->resize(least);
    QApplication::processEvents();
    int famGroups = 0;
    for (QGroupBox* group : w->findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("FAM Model")) {
            EXPECT_TRUE(group->isHidden());
            // Counting the groups keeps the check from passing when no group of that title is
            // found.
            ++famGroups;
        }
    EXPECT_EQ(famGroups, 1) << "the criteria frame's FAM Model group stays hidden";
    for (QWidget* b : std::initializer_list<QWidget*>{w->BitBtnFind, w->BitBtnAdd, w->BitBtnDel,
                                                      w->BitBtnClear, w->BitBtnExport, w->BitBtnOk})
        EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
            << b->objectName().toStdString();

    // The close line in a colour of its own, the history's ranges left from another view (most prices
    // below them): the line stands in the upper 70 percent, none of it over the time axis below.
    TTime_Set& prices = grid->TimeSet;
    prices.BarStyle = 0; // "Close Line"
    prices.Loaded = 1;
    const platform::TColor fuchsia = platform::RGBColor(255, 0, 255);
    // Slot 3 is the close; both of its colours are set alike so that one colour identifies the
    // line.
    prices.SlotColor[3] = fuchsia;
    prices.SlotColor2[3] = fuchsia;
    prices.CalcRangesInPeriod(true, prices.Bar(1)->Time, prices.Bar(2)->Time, 10000.0);
    // The closes reach 110 no earlier than about bar 500 and stay below 120, so drawing with this
    // range of 110 to 140 would push much of the line under the chart.
    prices.VisibleMin[3] = 110, prices.VisibleMax[3] = 140;
    w->PaintBox1->resize(600, 400);
    const QImage picture = w->PaintBox1->RenderPicture();
    int chart = 0, axis = 0;
    // At a height of 400, rows 0 to 279 count as chart and 280 to 399 as axis. The minimum of 100
    // chart pixels proves that the line was drawn at all, without which zero axis pixels would say
    // nothing.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) != fuchsia) continue;
            ++(y < picture.height() * 70 / 100 ? chart : axis);
        }
    EXPECT_GT(chart, 100);
    EXPECT_EQ(axis, 0);
    EXPECT_EQ(prices.VisibleMin[3], 110) << "the history's own ranges stay";
}

} // namespace
