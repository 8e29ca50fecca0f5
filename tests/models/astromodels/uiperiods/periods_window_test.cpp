/*
 * Opens the table of body periods on a predictor profile and checks its numbers, its cell colours
 * and its reaction to program messages. The table divides the profile's LBC span by each pair's
 * period and colours the count by whether it lies in the chosen range. The window keeps a pointer
 * to the fixture's profile, so a test can change the span afterwards and send a message to have it
 * recomputed. Cells are painted one at a time onto a small picture whose pixels are then counted
 * by colour.
 */
#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "models/astromodels/ui/periods/periods_window.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// A TColor holds red in its lowest byte and blue in the third, the reverse of QRgb, so 0x0000FF
// must become qRgb(255, 0, 0).
constexpr QRgb Rgb(platform::TColor c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

class PeriodsWindow : public ::testing::Test
{
protected:
    PeriodsWindow() : profile(nullptr) {}
    ~PeriodsWindow() override
    {
        if (window) window->close();
        QApplication::processEvents();
    }
    // The cell painted on a blank 90 x 41 picture.
    QImage Cell(int Col, int Row)
    {
        QImage image(90, 41, QImage::Format_RGB32);
        // An unlikely colour marks the pixels that the cell painting leaves alone; two tests count
        // it.
        image.fill(qRgb(1, 2, 3));
        {
            QPainter painter(&image);
            platform::Canvas canvas(&painter);
            window->DrawGrid1DrawCell(canvas, Col, Row, {0, 0, 90, 41});
        }
        return image;
    }
    static int Count(const QImage& image, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }
    void Open(std::initializer_list<int> Bodies)
    {
        window = ShowPeriodsTable(nullptr, &profile, MakeByteSet(Bodies), nullptr);
        QApplication::processEvents();
    }
    TPredictorProfile profile;
    QPointer<TWW_Periods> window;
};

TEST_F(PeriodsWindow, EmptyBodySetShowsTheCornerCellAlone)
{
    Open({});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Periods"));
    EXPECT_EQ(window->DrawGrid1->rowCount(), 1);
    EXPECT_EQ(window->DrawGrid1->columnCount(), 1);
    // All 90 * 41 pixels keep the marker colour, so nothing is drawn in the corner cell.
    EXPECT_EQ(Count(Cell(0, 0), qRgb(1, 2, 3)), 90 * 41);
}

TEST_F(PeriodsWindow, GeoSunMoonCellAndTheInclusiveRange)
{
    profile.TMin = 0;
    // The span is exactly three lunations, so the Sun-Moon count is 3.0 and sits right on the
    // lower end of the default range, which must include it.
    profile.LBC = 3 * SynodicPeriod(0, 1, 0);
    // The bodies become a set, so the Sun comes first in the table in spite of the order given.
    // Three rows are the header and the two bodies.
    Open({1, 0});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->DrawGrid1->rowCount(), 3);
    EXPECT_NEAR(window->Table().Periods[0][1], 29.53, 0.05);
    EXPECT_DOUBLE_EQ(window->Table().Cycles[0][1], 3.0);
    // Exactly 3 cycles with the defaults 3 and 1000: red text on white.
    QImage off = Cell(1, 2);
    EXPECT_GT(Count(off, qRgb(255, 255, 255)), 1000);
    EXPECT_GT(Count(off, Rgb(PeriodsSelectedColor)), 0);
    EXPECT_EQ(Count(off, Rgb(PeriodsOtherColor)), 0);
    // The diagonal (the Sun's own year) in the diagonal colour: three lunations hold less than one
    // year, so its count is grey.
    QImage diag = Cell(1, 1);
    EXPECT_GT(Count(diag, Rgb(PeriodsDiagonalColor)), 1000);
    EXPECT_GT(Count(diag, Rgb(PeriodsOtherColor)), 0);
    // A raised lower end turns the pair grey after OK.
    window->NumInp1->SetValue(3.01);
    window->BitBtn1Click();
    QImage grey = Cell(2, 1);
    EXPECT_EQ(Count(grey, Rgb(PeriodsSelectedColor)), 0);
    EXPECT_GT(Count(grey, Rgb(PeriodsOtherColor)), 0);
    // Header cells hold a black glyph over the grid's own background.
    QImage header = Cell(0, 1);
    EXPECT_GT(Count(header, qRgb(0, 0, 0)), 0);
    EXPECT_GT(Count(header, qRgb(1, 2, 3)), 1000);
}

TEST_F(PeriodsWindow, PairWithoutPeriodIsAnEmptyWhiteCell)
{
    int invalid = -1;
    // Finds the first slot that isn't valid in coordinate system 2 instead of naming one, so the
    // test doesn't depend on a particular body.
    for (int slot = 0; slot < 40 && invalid < 0; ++slot)
        if (!BodyValidForCoord(2, slot)) invalid = slot;
    ASSERT_GE(invalid, 0);
    profile.LBC = 1;
    Open({0, invalid});
    ASSERT_TRUE(window);
    window->ComboBox1->setCurrentIndex(1); // "Helio"
    window->ComboBox1Click();
    EXPECT_TRUE(IsEmptyValue(window->Table().Periods[0][1]));
    QImage cell = Cell(1, 2);
    // Each pixel is white, so no text is drawn for an empty period; the diagonal cell is likewise
    // its plain colour.
    EXPECT_EQ(Count(cell, qRgb(255, 255, 255)), 90 * 41);
    QImage diag = Cell(2, 2);
    EXPECT_EQ(Count(diag, Rgb(PeriodsDiagonalColor)), 90 * 41);
}

TEST_F(PeriodsWindow, UnsetLbcGivesHugeGreyCountsAnd1374Recomputes)
{
    Open({0, 1});
    ASSERT_TRUE(window);
    EXPECT_GT(window->Table().Cycles[0][1], 1e10);
    EXPECT_EQ(Count(Cell(1, 2), Rgb(PeriodsSelectedColor)), 0);
    // The window doesn't watch the profile; the message makes it read the new span and count 10
    // cycles, which lie in the range and turn red.
    profile.LBC = 10 * SynodicPeriod(0, 1, 0);
    window->Perform(platform::WM_MODEL_WINDOWS, 0, 0);
    EXPECT_NEAR(window->Table().Cycles[0][1], 10.0, 1e-9);
    EXPECT_GT(Count(Cell(1, 2), Rgb(PeriodsSelectedColor)), 0);
}

TEST_F(PeriodsWindow, Message1350ClosesAndFreesTheWindow)
{
    Open({0, 1});
    ASSERT_TRUE(window);
    window->Perform(platform::WM_INDICATORS_CHANGED, 0, 0);
    // processEvents alone doesn't carry out deferred deletions when no event loop is running, so
    // they are sent explicitly. The QPointer then reads null, which proves the window was
    // destroyed and not just hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(window);
}

} // namespace
