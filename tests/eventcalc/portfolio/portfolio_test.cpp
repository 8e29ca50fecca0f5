// The portfolio list and its file "Portfolio.pdl".
#include "core/notify/user_messages.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(PortfolioTest, FileLinesRoundTrip)
{
    testsupport::ScratchFolder folder;
    const auto file = folder / "Portfolio.pdl";
    struct Case
    {
        std::string Text;
        Lines Items;
    };
    const Case cases[] = {
        {"IBM.txt\r\nMSFT.txt\r\n", {"IBM.txt", "MSFT.txt"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}}, // any line end; a last line without one
        {"", {}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(file, c.Text);
        qv::TPortfolio p;
        // The leftover item shows that loading replaces the list instead of appending: for the
        // empty text the result must be no items, not "old".
        p.Items = {"old"};
        ASSERT_TRUE(p.LoadFromFile(file));
        EXPECT_EQ(p.Items, c.Items);
        ASSERT_TRUE(p.SaveToFile(file));
        // The saved file is read into a second object and compared by items, not bytes, because
        // the mixed line ends of the second case need not survive. The last case must come back as
        // one empty line, distinct from an empty list.
        qv::TPortfolio q;
        ASSERT_TRUE(q.LoadFromFile(file));
        EXPECT_EQ(q.Items, c.Items);
    }
    // An empty list is an empty file.
    qv::TPortfolio empty;
    ASSERT_TRUE(empty.SaveToFile(file));
    EXPECT_EQ(testsupport::ReadBytes(file), "");
    // After all the saves the folder holds just the one file, so no temporary or backup copy is
    // left beside it.
    EXPECT_EQ(testsupport::Listing(folder.path()), Lines{"Portfolio.pdl"});
}

TEST(PortfolioTest, IndexOfIgnoresLetterCase)
{
    qv::TPortfolio p;
    p.Items = {"IBM.txt", "msft.TXT"};
    EXPECT_EQ(p.IndexOf("MSFT.txt"), 1);
    EXPECT_EQ(p.IndexOf("ibm.txt"), 0);
    // The whole name has to match, extension included; a mere beginning gives -1.
    EXPECT_EQ(p.IndexOf("IBM"), -1);
}

TEST(PortfolioTest, ARunThatChangesNothingRewritesTheSameLines)
{
    testsupport::OwnProgramFolder home;
    const auto file = home.Folder() / "Portfolio.pdl";
    testsupport::WriteBytes(file, "IBM.txt\r\nGE.txt\r\n");
    qv::LoadProgramPortfolio();
    EXPECT_EQ(qv::ProgramPortfolio.Items, (Lines{"IBM.txt", "GE.txt"}));
    // With the file gone, the bytes read below can come only from the save, written out of the
    // list in memory.
    std::filesystem::remove(file);
    EXPECT_TRUE(qv::SaveProgramPortfolio());
    EXPECT_EQ(testsupport::ReadBytes(file), "IBM.txt\r\nGE.txt\r\n");
}

TEST(PortfolioTest, AMissingFileIsAnEmptyList)
{
    testsupport::OwnProgramFolder home;
    // The list is a global that outlives a load, so a missing file must empty it. Saving
    // afterwards still succeeds and creates the file with no bytes.
    qv::ProgramPortfolio.Items = {"left over"};
    qv::LoadProgramPortfolio();
    EXPECT_TRUE(qv::ProgramPortfolio.Items.empty());
    EXPECT_TRUE(qv::SaveProgramPortfolio());
    EXPECT_EQ(testsupport::ReadBytes(home.Folder() / "Portfolio.pdl"), "");
}

TEST(PortfolioTest, AFileThatCannotBeReadIsReportedAndKept)
{
    testsupport::OwnProgramFolder home;
    const auto file = home.Folder() / "Portfolio.pdl";
    // The path exists but cannot be opened as a file, which sets this case apart from a missing
    // one. The inner folder also keeps it from being removed as an empty directory.
    std::filesystem::create_directories(file / "inside"); // a folder where the file should be
    std::vector<std::string> shown;
    qv::UserMessageSink previous = qv::SetUserMessageSink([&](const std::string& t) { shown.push_back(t); });
    qv::ProgramPortfolio.Items.clear();
    qv::LoadProgramPortfolio();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Portfolio.pdl cannot be read!"), std::string::npos);
    qv::ProgramPortfolio.Items = {"new"};
    EXPECT_FALSE(qv::SaveProgramPortfolio());
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    qv::SetUserMessageSink(std::move(previous));
}

} // namespace
