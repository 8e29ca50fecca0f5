/*
 * Checks how a TSmallTickArray is stored, loaded and filled. SaveToFiles and LoadFromFiles work on
 * a pair of files with one base name, settings in .pt1 and binary records in .pt2, while
 * LoadFromSource picks the reader by the Kind of a TTickSource: 0 for such a pair, 1 for a price
 * source, 2 for a worksheet file. Count is kept beside the vectors and has to agree with them. A
 * failed load leaves the target empty, and refreshed ends up true here only when a feed download
 * took place. Several tests fill these outputs with wrong values first, so a load that leaves them
 * untouched fails.
 */
#include "../similarity_fixture.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "models/similarity/ticks/small_tick_array.hpp"
#include "platform/path_resolver.hpp"
#include "prices/sources/price_sources.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class TickFiles : public ::testing::Test
{
protected:
    testsupport::ScratchFolder folder_;
    std::string Base(const char* name = "model") const { return (folder_ / name).string(); }
};

TEST_F(TickFiles, EmptySeriesWritesCountZeroAndAnEmptyRecordFile)
{
    TSmallTickArray empty;
    empty.Name = "Empty";
    // Saving takes the name with .pt1 and the load below takes it bare; both reach the same pair.
    empty.SaveToFiles(Base() + ".pt1");
    EXPECT_EQ(testsupport::ReadBytes(folder_ / "model.pt2"), "");
    const std::vector<std::string> lines = testsupport::ReadLines(folder_ / "model.pt1");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[OPTIONS]");
    EXPECT_EQ(lines[1], "Count1=0");
    EXPECT_EQ(lines[2], "TimeTick=1D");
    EXPECT_EQ(lines[3], "Name=Empty");
    TSmallTickArray back;
    back.LoadFromFiles(Base());
    EXPECT_EQ(back.Count, 0);
    EXPECT_TRUE(back.Items.empty() && back.Classes.empty() && back.Times.empty());
}

TEST_F(TickFiles, ThreeItemsAreFortyEightLittleEndianBytesReadBackEqual)
{
    TSmallTickArray s;
    // Times and Classes stay unfilled here, as saving does not need them; the load below rebuilds
    // them, Times from the item times and Classes as 1 for each item.
    s.Items = {{101.25, 1.5}, {101.5, -2.75e-3}, {101.75, 12345.678901}};
    s.Count = 3;
    s.TimeTick = "4H";
    s.Name = "Gold";
    s.SaveToFiles(Base());
    const std::string bytes = testsupport::ReadBytes(folder_ / "model.pt2");
    // Each record is two 8-byte doubles, time then value, so three items take 3 * 16 = 48 bytes.
    ASSERT_EQ(bytes.size(), 48u);
    double first = 0;
    const std::uint8_t expected[8] = {0, 0, 0, 0, 0, 0x50, 0x59, 0x40}; // 101.25
    // Raw bytes are compared because a writer and a reader that shared the wrong byte order would
    // still agree with each other.
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 8), 0);
    std::memcpy(&first, bytes.data(), 8);
    TSmallTickArray back;
    back.LoadFromFiles(Base());
    ASSERT_EQ(back.Count, 3);
    EXPECT_EQ(back.TimeTick, "4H");
    EXPECT_EQ(back.Name, "Gold");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Items[i].Time, s.Items[i].Time);
        EXPECT_EQ(back.Items[i].Value, s.Items[i].Value);
        EXPECT_EQ(back.Times[i], s.Items[i].Time);
        EXPECT_EQ(back.Classes[i], 1);
    }
}

TEST_F(TickFiles, MissingTimeTickLongNameAndShortRecordFile)
{
    // The settings claim three items, give no TimeTick and carry a 60-letter name: the load falls
    // back to "1D", cuts the name to 50 letters and takes the count from the records.
    testsupport::WriteBytes(folder_ / "model.pt1",
                            "[OPTIONS]\r\nCount1=3\r\nName=" + std::string(60, 'N') + "\r\n");
    // Two whole records and half of a third: the records it holds, not zero items in 1900.
    testsupport::WriteBytes(folder_ / "model.pt2",
                            EncodeTickRecords({{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}}).substr(0, 40));
    TSmallTickArray s;
    s.LoadFromFiles(Base());
    EXPECT_EQ(s.TimeTick, "1D");
    EXPECT_EQ(s.Name, std::string(50, 'N'));
    ASSERT_EQ(s.Count, 2);
    EXPECT_EQ(s.Items.size(), 2u);
    EXPECT_EQ(s.Classes.size(), 2u);
    EXPECT_EQ(s.Items[1].Value, 20.0);
    // No record file at all: nothing but the settings.
    std::filesystem::remove(folder_ / "model.pt2");
    // The same object is loaded again, so the two items from the first load must not survive in
    // Count.
    s.LoadFromFiles(Base());
    EXPECT_EQ(s.Count, 0);
}

TEST(TickSource, TextFormRoundTripsAndABadKindLoadsNothing)
{
    TTickSource source;
    source.Kind = 2;
    source.FileName = "/work/a.wqv";
    source.PriceSource.Kind = 1;
    source.PriceSource.FromFile.FileName = "ES.day.txt";
    const std::string text = TickSourceToText(source);
    // Fields of the text form are parted by the character \3, with the kind first.
    EXPECT_EQ(text.substr(0, 2), std::string("2\3"));
    EXPECT_EQ(TickSourceFromText(text), source);

    // A kind that does not read as a number becomes -1 and not 0, which would name a file pair.
    const TTickSource bad = TickSourceFromText(std::string("x2\3") + PriceSourceInfoToText({}) + "\3/tmp/m");
    EXPECT_EQ(bad.Kind, -1);
    TSmallTickArray target;
    target.Items = {{1, 1}};
    target.Count = 1;
    bool refreshed = true;
    LoadFromSource(bad, nullptr, 0, target, nullptr, "", refreshed, -1);
    EXPECT_EQ(target.Count, 0);
    EXPECT_TRUE(target.Items.empty());
    EXPECT_FALSE(refreshed);
}

TEST(TickSource, NameOfAFileStopsAtItsFirstDot)
{
    // The cut is at the first dot, not at the extension, so "ES.day.txt" does not give "ES.day".
    // Both slash styles end the folder part, and the limit of 50 letters holds here too.
    EXPECT_EQ(TickNameOfFile("/data/ES.day.txt"), "ES");
    EXPECT_EQ(TickNameOfFile("C:\\Data\\NQ.txt"), "NQ");
    EXPECT_EQ(TickNameOfFile(std::string(70, 'a') + ".txt"), std::string(50, 'a'));
}

TEST(TickSource, ItemTimesCarryTheZoneOffsetInForce)
{
    for (const double offset : {0.0, -5.0, 3.5}) {
        SCOPED_TRACE(offset);
        const auto history = similaritytest::MakeHistory(similaritytest::Wander(20), 1, offset);
        TSmallTickArray s;
        FillTicksFromHistory(*history, s);
        ASSERT_EQ(s.Count, 20);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(s.Times[i], history->Bar(i + 1)->Time);
            // Times are in Julian centuries, so * 36525 days * 24 hours turns the difference into
            // hours. An offset of -5 must put the item five hours before its bar time.
            EXPECT_NEAR((s.Items[i].Time - s.Times[i]) * 36525 * 24, offset, 1e-6);
            if (offset == 0) {
                EXPECT_EQ(s.Items[i].Time, s.Times[i]);
            }
            EXPECT_EQ(s.Items[i].Value, history->Bar(i + 1)->Close());
        }
    }
}

TEST(TickSource, AWorksheetKeepsItsNewestBars)
{
    testsupport::SettingGuard<std::int32_t> capacity(BarCapacity);
    testsupport::ScratchFolder folder;
    const auto history = similaritytest::MakeHistory(similaritytest::Wander(5000));
    const std::string file = (folder / "Big.task.wqv").string();
    ASSERT_EQ(SaveTaskFile(*history, file, 0, false, 0), TaskFileSaved);
    TTickSource source;
    source.Kind = 2;
    source.FileName = file;
    TSmallTickArray s;
    bool refreshed = true;
    // At most 1000 bars are wanted, so bars 4001 to 5000 of the 5000 remain; the later call with
    // -1 sets no limit.
    LoadFromSource(source, nullptr, 0, s, nullptr, folder.path().string(), refreshed, 1000);
    ASSERT_EQ(s.Count, 1000);
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(s.Name, "Big");
    EXPECT_EQ(s.TimeTick, "1D");
    // Unlike a file pair, whose load sets class 1, a price series arrives without classes.
    EXPECT_TRUE(s.Classes.empty());
    // The worksheet keeps the bars in exchange time: the span, not the moments, is compared.
    EXPECT_NEAR(s.Times.back() - s.Times.front(), history->Bar(5000)->Time - history->Bar(4001)->Time, 1e-9);
    EXPECT_NEAR(s.Items.front().Value, history->Bar(4001)->Close(), 1e-9);
    EXPECT_NEAR(s.Items.back().Value, history->Bar(5000)->Close(), 1e-9);
    LoadFromSource(source, nullptr, 0, s, nullptr, folder.path().string(), refreshed, -1);
    EXPECT_EQ(s.Count, 5000);
}

TEST(TickSource, AnEmptyLoadSaysWhy)
{
    testsupport::SettingGuard<std::int32_t> capacity(BarCapacity);
    testsupport::ScratchFolder folder;
    // The heading line is no bar, so the good file holds two, matching the Count of 2 expected
    // below.
    testsupport::WriteBytes(folder / "prices.txt", "//NONINTRADAY\n01/04/2016,1,2,0.5,1.5,10\n"
                                                   "01/05/2016,1.5,2,1,1.8,10\n");
    testsupport::WriteBytes(folder / "words.txt", "no prices here\n");
    const auto textSource = [&](const std::string& Name) {
        TTickSource s;
        s.Kind = 1;
        s.PriceSource.FromFile.FileName = (folder / Name).string();
        s.PriceSource.FromFile.DateLayout = 5; // MM/DD/YYYY
        return s;
    };
    TTickSource worksheet;
    worksheet.Kind = 2;
    worksheet.FileName = (folder / "gone.wqv").string();
    TTickSource pair;
    pair.Kind = 0;
    pair.FileName = (folder / "gone.pt1").string();
    const struct
    {
        TTickSource Source;
        std::string Why;
    } cases[] = {
        {textSource("prices.txt"), ""},
        {textSource("missing.txt"), "not found"},
        {textSource("words.txt"), "holds no price bars"},
        {worksheet, "not found"},
        {pair, "gone.pt1 not found"},
        {TTickSource{}, "names no source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TickSourceToText(c.Source));
        TSmallTickArray s;
        bool refreshed = false;
        // Starts non-empty, so the good case proves that success clears the reason.
        std::string why = "stale";
        LoadFromSource(c.Source, nullptr, 0, s, nullptr, "", refreshed, -1, nullptr, &why);
        if (c.Why.empty()) {
            EXPECT_EQ(s.Count, 2);
            EXPECT_EQ(why, "");
        } else {
            EXPECT_EQ(s.Count, 0);
            EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        }
    }
}

TEST(TickSource, TheToolsFoldersAreMadeWhenMissing)
{
    testsupport::ScratchFolder home;
    // The program folder is taken from this variable, so the new folder is made in the scratch
    // home and not in a real one.
    testsupport::ScopedEnv env("QUORVANE_HOME", home.path().c_str());
    ASSERT_FALSE(std::filesystem::exists(home / "Similarities"));
    EXPECT_EQ(platform::MadeInProgramFolder("Similarities").string(), (home / "Similarities").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "Similarities"));
    // A second call meets an existing folder and has to return the same path without failing.
    EXPECT_EQ(platform::MadeInProgramFolder("Similarities").string(), (home / "Similarities").string())
        << "and kept";
}

TEST(TickSource, AFeedSymbolIsDownloadedOnlyWithConsent)
{
    testsupport::SettingGuard<std::int32_t> capacity(BarCapacity);
    testsupport::ScratchFolder folder;
    const auto history = similaritytest::MakeHistory(similaritytest::Wander(30));
    history->DataFeeding.Kind = 2;
    history->DataFeeding.Symbol = "ES #F";
    const std::string file = (folder / "Feed.wqv").string();
    ASSERT_EQ(SaveTaskFile(*history, file, 0, false, 0), TaskFileSaved);
    TTickSource source;
    source.Kind = 2;
    source.FileName = file;
    std::string asked;
    int downloads = 0;
    TTickFeedServices feed;
    // Counts the calls and reports success without adding bars, which is why the series keeps its
    // 30 bars even after consent. The counter runs across both passes: 0 after the refusal, 1
    // after the consent.
    feed.Download = [&](TTime_Set&, const TDataFeed_Info&) { return ++downloads > 0; };
    for (const bool agree : {false, true}) {
        // Set anew on each pass because it holds a reference to this pass's agree, which ends with
        // the pass.
        feed.AgreeToDownload = [&](const std::string& symbol) {
            asked = symbol;
            return agree;
        };
        TSmallTickArray s;
        bool refreshed = false;
        LoadFromSource(source, nullptr, 0, s, nullptr, "", refreshed, -1, &feed);
        EXPECT_EQ(asked, "ES #F");
        EXPECT_EQ(refreshed, agree);
        EXPECT_EQ(downloads, agree ? 1 : 0);
        EXPECT_EQ(s.Count, 30); // the worksheet's own bars
    }
}

} // namespace

namespace {

TEST(TickSource, APriceFileNamesTheSeriesUpToItsFirstDotAndIsFoundInTheToolsFolder)
{
    testsupport::SettingGuard<std::int32_t> capacity(BarCapacity);
    testsupport::ScratchFolder folder;
    testsupport::WriteBytes(
        folder / "Similarities" / "ES.day.txt",
        "01/02/1979,1,2,0.5,1.5,100\r\n01/03/1979,1.5,2.5,1,2,200\r\n01/04/1979,2,3,1.5,2.5,300\r\n");
    TTickSource source;
    source.Kind = 1;
    source.PriceSource.Kind = 1;
    source.PriceSource.FromFile.SourceKind = PriceSourceText;
    // Recorded in a folder that no longer holds it: the file of the same name in the tool's folder.
    source.PriceSource.FromFile.Folder = (folder / "gone").string();
    source.PriceSource.FromFile.FileName = "ES.day.txt";
    source.PriceSource.FromFile.DateLayout = 5; // month/day/year
    source.PriceSource.FromFile.ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
    TSmallTickArray s;
    bool refreshed = true;
    LoadFromSource(source, nullptr, 0, s, nullptr, (folder / "Similarities").string(), refreshed, -1);
    EXPECT_FALSE(refreshed);
    ASSERT_EQ(s.Count, 3);
    EXPECT_EQ(s.Name, "ES");
    EXPECT_EQ(s.TimeTick, "1D");
    // The value is the close: the third row reads 2, 3, 1.5, 2.5 for open, high, low and close.
    EXPECT_EQ(s.Items[2].Value, 2.5);
    EXPECT_TRUE(s.Classes.empty());
}

} // namespace
