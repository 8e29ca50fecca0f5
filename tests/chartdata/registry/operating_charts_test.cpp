// The mirror of the current charts 0..2.
#include "chartdata/registry/operating_charts.hpp"
#include "core/chart/chart_records.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(OperatingCharts, CreatedFromChartsZeroToTwoAndKeptInStep)
{
    for (int i = 0; i < 3; ++i) {
        ChartRecords[i] = TChartRecord{};
        ChartRecords[i].ChartName = std::string(120, static_cast<char>('a' + i));
        ChartRecords[i].Year = 1990 + i;
        ChartRecords[i].Contact.Address = "street " + std::to_string(i);
    }
    CreateOperatingBd();
    ASSERT_EQ(OperatingBd()->Count(), 3);
    TChartBaseRecord r;
    ASSERT_TRUE(OperatingBd()->GetChart(1, r));
    EXPECT_EQ(r.Name, std::string(100, 'b'));
    EXPECT_EQ(r.Year, 1991);
    EXPECT_EQ(r.Contact.Address, "street 1");
    EXPECT_FALSE(OperatingBd()->GetChart(3, r));

    ChartRecords[0].Year = 2001;
    ChartRecords[0].Contact.Address = "new street";
    RefreshOperatingCharts(); // the main window's refresh keeps the contact blocks
    ASSERT_TRUE(OperatingBd()->GetChart(0, r));
    EXPECT_EQ(r.Year, 2001);
    EXPECT_EQ(r.Contact.Address, "street 0");
    SyncOperatingCharts(); // the dialog's OK copies them too
    ASSERT_TRUE(OperatingBd()->GetChart(0, r));
    EXPECT_EQ(r.Contact.Address, "new street");
    OperatingBd().reset();
    SyncOperatingCharts(); // without the mirror nothing happens
}

} // namespace
