// Finding charts across the data bases of a folder tree: listing, the name test and the search.
#include "astro/chartbase/chart_base_file.hpp"
#include "chartdata/findrecord/find_record.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Writes a chart data base with one record per name, making its folder first. A failed ASSERT in
// here leaves just this helper, not the calling test, which then fails on its own checks.
void WriteBase(const fs::path& File, const std::vector<std::string>& Names)
{
    std::vector<TChartBaseRecord> records;
    for (const std::string& n : Names) {
        TChartBaseRecord r;
        r.Year = 1980;
        r.Month = 5;
        r.Day = 1;
        r.Name = n;
        records.push_back(r);
    }
    fs::create_directories(File.parent_path());
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, records, File.string()));
}

// Strips the scratch folder's path, which differs from run to run, so lists can be compared with
// fixed names.
std::vector<std::string> Relative(const fs::path& Root, const std::vector<std::string>& List)
{
    std::vector<std::string> out;
    for (const std::string& s : List)
        out.push_back(fs::path(s).lexically_relative(Root).string());
    return out;
}

TEST(FindRecordEngine, JoinPathPutsOneSeparator)
{
    // A separator is added when the folder does not end in one, which also keeps the root folder
    // from becoming "//a.kvr".
    EXPECT_EQ(JoinPath("/data", "a.kvr"), "/data/a.kvr");
    EXPECT_EQ(JoinPath("/data/", "a.kvr"), "/data/a.kvr");
    EXPECT_EQ(JoinPath("/", "a.kvr"), "/a.kvr");
}

TEST(FindRecordEngine, TreeScanListsEveryDataBaseOnceByPatternAndDepthFirst)
{
    testsupport::ScratchFolder root;
    WriteBase(root / "b.wdd", {"Smith"});
    WriteBase(root / "a.WDD", {"Jones"});
    WriteBase(root / "z.KVR", {"Miller"});
    WriteBase(root / "y.kvr", {"Brown"});
    testsupport::WriteBytes(root / "notes.txt", "not a data base");
    // An empty file is listed all the same: the scan goes by the name and leaves the content to
    // the search.
    testsupport::WriteBytes(root / "x.ddd", "");
    WriteBase(root / "sub" / "deep" / "d.wdd", {"Deep"});
    WriteBase(root / "sub" / "c.Kvr", {"Sub"});
    // Following this link would lead from the top folder into itself without end; the expected
    // list has nothing below sub/loop.
    fs::create_directory_symlink(root.path(), root / "sub" / "loop"); // a link back to the top
    WriteBase(root / "locked" / "hidden.wdd", {"Hidden"});
    fs::permissions(root / "locked", fs::perms::none);
    // Permissions do not bind a privileged user, so the test asks whether the folder can really be
    // read and expects its file accordingly.
    const bool lockedReadable = ::access((root / "locked").c_str(), R_OK | X_OK) == 0; // e.g. as root

    std::vector<std::string> list;
    ScanChartBaseTree(root.path().string(), list);
    // Within a folder the files come by pattern, .kvr before .ddd before .wdd, whatever the case
    // of the extension, and by name within a pattern. A folder's own files come before those of
    // its subfolders.
    std::vector<std::string> expected = {"y.kvr", "z.KVR", "x.ddd", "a.WDD", "b.wdd"};
    if (lockedReadable) expected.push_back("locked/hidden.wdd");
    for (const char* s : {"sub/c.Kvr", "sub/deep/d.wdd"})
        expected.push_back(s);
    EXPECT_EQ(Relative(root.path(), list), expected);

    // A second scan gives the same files; a cancelled one gives nothing more.
    std::vector<std::string> again;
    // The slash at the end of the root must not show up as a doubled separator in the paths, or
    // the lists would differ.
    ScanChartBaseTree(root.path().string() + "/", again);
    EXPECT_EQ(again, list);
    bool cancel = true;
    std::vector<std::string> none;
    ScanChartBaseTree(root.path().string(), none, {&cancel, {}});
    EXPECT_TRUE(none.empty());
    // Cancel set from the pump (as a Cancel click reaches a running scan) ends it at the next folder.
    cancel = false;
    std::vector<std::string> part;
    // The pump sets cancel while the top folder is being handled. Its five files are still listed
    // in full, but no subfolder is entered.
    ScanChartBaseTree(root.path().string(), part, {&cancel, [&] { cancel = true; }});
    EXPECT_EQ(Relative(root.path(), part),
              (std::vector<std::string>{"y.kvr", "z.KVR", "x.ddd", "a.WDD", "b.wdd"})); // the folder ends
    // Gives the permissions back so the scratch folder can be cleared away. The checks before this
    // line are EXPECT, so a failing one does not skip it.
    fs::permissions(root / "locked", fs::perms::owner_all);

    std::vector<std::string> missing;
    ScanChartBaseTree((root / "nowhere").string(), missing);
    EXPECT_TRUE(missing.empty());
}

TEST(FindRecordEngine, NameTestByModeAndCase)
{
    struct Case
    {
        const char* text;
        const char* name;
        int mode;
        bool caseSensitive;
        bool match;
    };
    // Besides mode and case, the table fixes two edges: an empty search text matches nothing, and
    // a text longer than the name is no match.
    const Case cases[] = {
        {"SM", "Smith", FindBeginningWith, false, true},
        {"SM", "Smith", FindBeginningWith, true, false},
        {"Sm", "Smith", FindBeginningWith, true, true},
        {"mit", "Smith", FindBeginningWith, false, false},
        {"mit", "Smith", FindContaining, true, true},
        {"MIT", "Smith", FindContaining, false, true},
        {"", "Smith", FindContaining, false, false},
        {"\xe9l", "Am\xc9lie", FindContaining, false, true}, // Windows-1252 letters have case too
        {"Smithers", "Smith", FindBeginningWith, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchRecordName(c.text, c.name, c.mode, c.caseSensitive), c.match)
            << c.text << " in " << c.name << " mode " << c.mode;
}

TEST(FindRecordEngine, SearchCountsAFileOnceAndStepsThroughItsCharts)
{
    testsupport::ScratchFolder root;
    WriteBase(root / "one.wdd", {"Adams", "Smith", "Smithers", "Blacksmith"});
    WriteBase(root / "two.kvr", {"Jones"});
    WriteBase(root / "three.kvr", {"smith"});
    // A hundred bytes are too few for a whole record. The file is listed with the others, giving
    // four, but it has no names and can never be a hit.
    testsupport::WriteBytes(root / "broken.tsj", std::string(100, 'x')); // a partial record only
    std::vector<std::string> files;
    ListChartBaseFiles(root.path().string(), files);
    ASSERT_EQ(files.size(), 4u);

    const auto hits = FindMatchingFiles(files, "Smith", FindContaining, false);
    // The hits keep the order of the file list, where .kvr comes before .wdd. one.wdd has three
    // matching charts and appears once.
    EXPECT_EQ(Relative(root.path(), hits), (std::vector<std::string>{"three.kvr", "one.wdd"}));
    EXPECT_TRUE(FindMatchingFiles(files, "Nobody", FindContaining, false).empty());
    EXPECT_TRUE(FindMatchingFiles(files, "", FindContaining, false).empty());
    // A file listed twice counts once.
    std::vector<std::string> twice = files;
    twice.push_back(files.back());
    EXPECT_EQ(FindMatchingFiles(twice, "Smith", FindContaining, false).size(), 2u);

    const auto names = ChartBaseRecordNames((root / "one.wdd").string());
    ASSERT_EQ(names.size(), 4u);
    // The search starts after the row it is given, so -1 begins at the top and each hit is passed
    // in to find the next: Smith in row 1, Smithers in 2, Blacksmith in 3.
    int row = NextMatchingRow(names, -1, "smith", FindContaining, false);
    EXPECT_EQ(row, 1);
    row = NextMatchingRow(names, row, "smith", FindContaining, false);
    EXPECT_EQ(row, 2);
    row = NextMatchingRow(names, row, "smith", FindContaining, false);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(NextMatchingRow(names, row, "smith", FindContaining, false), -1); // no wrap-around
    // A damaged file and a missing one both give an empty list of names, so a caller needs no
    // error handling here.
    EXPECT_TRUE(ChartBaseRecordNames((root / "broken.tsj").string()).empty());
    EXPECT_TRUE(ChartBaseRecordNames((root / "missing.wdd").string()).empty());
}

} // namespace
