// The standard chart data base: found without regard to case, read through the scrambled records,
// selected by category and collected in file order.
#include "chartdata/standarddb/standard_db.hpp"
#include "standard_db_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(StandardDb, CategoryIsTheTextAfterTheFirstAt)
{
    EXPECT_EQ(StandardDbCategory("Bach@MU,Musician"), "MU,Musician");
    // The category ends at a second "@", so the text after it is dropped.
    EXPECT_EQ(StandardDbCategory("Bach@MU,Musician@extra"), "MU,Musician");
    EXPECT_EQ(StandardDbCategory("Plain"), "");
    // A name ending in "@" and a name without one both give an empty category.
    EXPECT_EQ(StandardDbCategory("Odd@"), "");
}

TEST(StandardDb, AbsentPresentReadAndSelectedByCriteria)
{
    testsupport::OwnProgramFolder home;
    std::vector<TChartBaseRecord> records;
    // The folder is new, so there is no data base yet, and reading reports that by false.
    EXPECT_FALSE(StandardDbExists());
    EXPECT_FALSE(ReadStandardDb(records));

    testsupport::WriteStandardDb(home.Folder() / "DAV_DB.KVR", true); // any case, a partial record
    ASSERT_TRUE(StandardDbExists());
    ASSERT_TRUE(ReadStandardDb(records));
    // The 100 bytes after the tenth record are too few for a record and add no entry.
    ASSERT_EQ(records.size(), 10u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Name, testsupport::StandardDbName(i));
        EXPECT_EQ(records[i].Year, 1900 + static_cast<int>(i));
        names.push_back(records[i].Name);
    }

    std::vector<bool> checked;
    EXPECT_EQ(SelectStandardByCriteria(names, {}, true, checked), 0);
    EXPECT_EQ(std::count(checked.begin(), checked.end(), true), 0);
    // Exact comparison: "MU,musician" is not "MU,Musician"; the name without "@" never matches.
    EXPECT_EQ(SelectStandardByCriteria(names, {"MU,Musician"}, true, checked), 3);
    EXPECT_EQ(checked,
              (std::vector<bool>{true, false, false, false, true, false, false, false, false, true}));
    // Charts 1 and 8 match the first criterion, charts 0, 4 and 9 the second.
    EXPECT_EQ(SelectStandardByCriteria(names, {"MI,Military man", "MU,Musician"}, true, checked), 5);
    // With false the matching checks are taken away. The result counts the matches, 3, not the
    // checks left: of five checked charts, 1 and 8 remain.
    EXPECT_EQ(SelectStandardByCriteria(names, {"MU,Musician"}, false, checked), 3);
    EXPECT_EQ(checked,
              (std::vector<bool>{false, true, false, false, false, false, false, false, true, false}));
    // An empty criterion does not pick "Plain", whose category is empty, and the checks stay as
    // they were for the next step.
    EXPECT_EQ(SelectStandardByCriteria(names, {""}, true, checked), 0);

    const auto charts = CheckedStandardCharts(records, checked);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].Name, "Caesar@MI,Military man");
    EXPECT_EQ(charts[1].Name, "Napoleon@MI,Military man");
}

} // namespace
