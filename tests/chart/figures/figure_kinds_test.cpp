// The table of the figure kinds: every kind listed once, with a name, a painter and a page of the
// "Charting Tool"; a kind number outside the list behaves as a kind without anything.
#include "chart/figures/figure_kinds.hpp"
#include "chart/figures/primitive.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"

#include <QImage>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace seriestest;
using qv::FigureKindNumber;
using qv::TFigureKind;

TEST(FigureKinds, EveryKindHasANameAPainterAndAPage)
{
    testsupport::OwnProgramFolder home;
    auto series = Series(Day);
    // The kinds the Part names no figure for.
    const std::set<int> unnamed = {18, 19, 27};
    std::set<int> pages;
    int listed = 0;
    for (const qv::TFigureKindInfo& info : qv::FigureKinds()) {
        const int number = FigureKindNumber(info.Kind);
        SCOPED_TRACE(number);
        EXPECT_EQ(number, listed == 28 ? 100 : listed) << "kind order";
        ++listed;
        EXPECT_EQ(&qv::FigureKindInfo(info.Kind), &info);
        ASSERT_NE(info.Name, nullptr);
        ASSERT_NE(info.Construct, nullptr);
        ASSERT_NE(info.Painter, nullptr);
        const auto f = qv::TPrimitive::Create(info.Kind, 0, *series, 0);
        EXPECT_EQ(info.Name(*f).empty(), unnamed.count(number) == 1) << info.Name(*f);
        // Kinds 0 to 26 have a page of their own, the others show the first.
        EXPECT_EQ(info.Page, number <= 26 ? number : 0);
        EXPECT_NE(qv::ChartingToolPageCaption(info.Page), nullptr);
        pages.insert(info.Page);
    }
    EXPECT_EQ(listed, 29);
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(qv::ChartingToolPageCount));
    EXPECT_STREQ(qv::ChartingToolPageCaption(3), "");
    EXPECT_STREQ(qv::ChartingToolPageCaption(22), "Multi Planetary Fan ");
}

TEST(FigureKinds, AKindNumberOutsideTheListPlacesAndDrawsNothing)
{
    testsupport::OwnProgramFolder home;
    auto series = Series(Day);
    const auto f = qv::TPrimitive::Create(50, 0, *series, 0);
    EXPECT_EQ(FigureKindNumber(f->Kind), 50);
    EXPECT_EQ(f->ClickCount, 0);
    EXPECT_EQ(f->GetKindName(), "");
    EXPECT_TRUE(f->GroupPoints().empty());
    EXPECT_EQ(f->KindInfo().Page, 0);
    f->t_min = f->t_max = 1;
    f->price_min = f->price_max = 1;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas canvas(&image);
        for (const int pass : {0, 3, 1})
            f->Draw(canvas, {0, 0, 40, 40}, {}, 0, 2, 0, 2, 0, true, pass, 0);
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}
