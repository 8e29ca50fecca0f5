/*
 * Checks the record that says where prices come from: clearing it, telling whether it names a
 * source, its caption, and its text form. The text form is written by PriceSourceInfoToText and
 * read back by PriceSourceInfoFromText, so most checks go through both. FullRecord supplies the
 * filled record to the later tests, so that a lost field shows as a difference. Reading fills an
 * existing record instead of making a new one, and several tests therefore choose what the target
 * holds beforehand.
 */
#include "prices/pricesource/price_source_info.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(PriceSourceInfo, ClearingEmptiesTheTextsAndKeepsKindsAndNumbers)
{
    qv::TDataFeed_Info r;
    r.Kind = 2;
    r.FromFile.SourceKind = 1;
    r.FromFile.Folder = "C:\\Data";
    r.FromFile.FileName = "prices.txt";
    r.FromFile.DateLayout = 5;
    r.FromFile.ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
    r.FromFile.DecimalComma = true;
    r.Symbol = "IBM";
    r.Bar = "60";
    r.Amount = 5000;
    r.FurtherFileName = "x";
    qv::TPriceSourceInfo copy = r; // a whole copy, texts included
    qv::ClearPriceSourceInfo(r);
    EXPECT_EQ(copy.Symbol, "IBM");
    // Bar is the one text that clearing does not empty: it goes back to "D".
    EXPECT_EQ(r.Bar, "D");
    EXPECT_TRUE(r.Symbol.empty());
    EXPECT_TRUE(r.FromFile.Folder.empty());
    EXPECT_TRUE(r.FromFile.FileName.empty());
    EXPECT_TRUE(r.FurtherFileName.empty());
    EXPECT_EQ(r.Kind, 2);
    EXPECT_EQ(r.Amount, 5000);
    EXPECT_EQ(r.FromFile.SourceKind, 1);
    EXPECT_EQ(r.FromFile.DateLayout, 5);
    EXPECT_EQ(r.FromFile.ColumnOrder[6], 7);
    EXPECT_TRUE(r.FromFile.DecimalComma);
}

namespace {

using qv::TDataFeed_Info;

// A record with every field away from its default.
TDataFeed_Info FullRecord()
{
    TDataFeed_Info r;
    r.Kind = 1;
    r.FromFile.SourceKind = 2;
    r.FromFile.Folder = "/home/trader/Data";
    r.FromFile.FileName = "GOLD     /12/34";
    r.FromFile.DateLayout = 7;
    r.FromFile.TimeLayout = 3;
    r.FromFile.PrefixFormat = 4;
    r.FromFile.ColumnOrder = {2, 3, 4, 5, 6, 7, 255};
    r.FromFile.ExcludeDoubleRecords = true;
    // A number, unlike the flags around it: 200 has to come back as 200, not as 1.
    r.FromFile.Descending = 200;
    r.FromFile.TwoDigitYears = true;
    r.FromFile.DecimalComma = true;
    r.Symbol = "ES #F";
    r.Bar = "60";
    r.Amount = 500000;
    r.FurtherFileName = "tick series.txt";
    return r;
}

TEST(PriceSourceInfo, EmptinessAndCaptionByKind)
{
    struct Case
    {
        int kind;
        int sourceKind;
        const char* file;
        const char* symbol;
        bool empty;
        const char* caption;
    };
    // Kind 1 is judged by the file name alone and kind 2 by the symbol alone, so the other text is
    // filled in some rows to show that it is ignored. With source kind 0 the caption drops the
    // folders, whether divided by "\" or "/". Kind 6 is not empty and still has no caption, so an
    // empty caption does not prove an empty source.
    const Case cases[] = {
        {0, 0, "a.txt", "IBM", true, ""},
        {1, 0, "C:\\Data\\prices.txt", "", false, "file: prices.txt"},
        {1, 0, "/home/trader/prices.txt", "", false, "file: prices.txt"},
        {1, 0, "", "IBM", true, ""},                                   // a file source without a file
        {1, 1, "GOLD     /12/34", "", false, "file: GOLD     /12/34"}, // the CSI list line, whole
        {2, 0, "a.txt", "IBM", false, "eSignal: IBM"},
        {2, 0, "a.txt", "", true, ""},
        {3, 0, "a.txt", "IBM", true, ""},
        {4, 0, "a.txt", "IBM", true, ""},
        {6, 0, "", "", false, ""},
    };
    for (const auto& c : cases) {
        TDataFeed_Info r;
        r.Kind = c.kind;
        r.FromFile.SourceKind = c.sourceKind;
        r.FromFile.FileName = c.file;
        r.Symbol = c.symbol;
        EXPECT_EQ(qv::PriceSourceIsEmpty(r), c.empty) << c.kind << " " << c.file;
        EXPECT_EQ(qv::PriceSourceCaption(r), c.caption) << c.kind << " " << c.file;
    }
    TDataFeed_Info cleared = FullRecord();
    qv::ClearPriceSourceInfo(cleared);
    // The kind is still 1 after clearing, but a file source without a file name has no caption.
    EXPECT_EQ(qv::PriceSourceCaption(cleared), "");
    cleared.Kind = 2;
    cleared.Symbol = std::string(60, 'S');
    // The prefix "eSignal: " takes 9 characters and the symbol is cut from 60 to 50, which makes
    // 59.
    EXPECT_EQ(qv::PriceSourceCaption(cleared), "eSignal: " + std::string(50, 'S')); // within 59
}

TEST(PriceSourceInfo, TextFormRoundTripsEveryField)
{
    const TDataFeed_Info r = FullRecord();
    const std::string text = qv::PriceSourceInfoToText(r);
    // The literal is split after most separators because a hex escape takes in every hex digit
    // that follows: "\x013" would be one character, and so would "\x01E". Pieces stay joined only
    // where the next character is no hex digit, as in "\x01tick". Each column number ends with
    // \x02, so the list closes with \x02\x01.
    EXPECT_EQ(text, "2\x01/home/trader/Data\x01GOLD     /12/34\x01"
                    "7\x01"
                    "3\x01"
                    "4\x01"
                    "2\x02"
                    "3\x02"
                    "4\x02"
                    "5\x02"
                    "6\x02"
                    "7\x02"
                    "255\x02\x01"
                    "1\x01"
                    "200\x01"
                    "1\x01"
                    "1\x01"
                    "1\x01"
                    "ES #F\x01"
                    "60\x01"
                    "500000\x01tick series.txt\x01VER1");
    TDataFeed_Info back; // every field at its default before reading
    qv::PriceSourceInfoFromText(back, text);
    EXPECT_EQ(back, r);

    // Empty texts are written as blanks and come back empty; the defaults round-trip too.
    TDataFeed_Info empty;
    qv::ClearPriceSourceInfo(empty);
    // Clearing leaves "D" in Bar, so it is emptied by hand to have every text of the record empty.
    empty.Bar.clear();
    const std::string emptyText = qv::PriceSourceInfoToText(empty);
    EXPECT_NE(emptyText.find("\x01 \x01 \x01"), std::string::npos);
    // The target starts full, so a field that reading fails to overwrite would differ from the
    // empty record.
    TDataFeed_Info emptyBack = FullRecord();
    qv::PriceSourceInfoFromText(emptyBack, emptyText);
    EXPECT_EQ(emptyBack, empty);
}

// Folders and file names deeper than 255 characters come back whole; the feed's texts are cut.
TEST(PriceSourceInfo, TextFormKeepsPathsWholeCutsFeedTextsAndKeepsSeparatorsOut)
{
    TDataFeed_Info r = FullRecord();
    r.FromFile.Folder = "/" + std::string(300, 'f');
    // 301 characters of folder, "/", 200 letters and ".txt" make 506, well beyond 255.
    r.FromFile.FileName = r.FromFile.Folder + "/" + std::string(200, 'n') + ".txt";
    r.Symbol = std::string(80, 's');
    // \x01 divides the words of the text form, so inside a name it is written as a blank; left as
    // it is, the name would read as two words.
    r.FurtherFileName = "one\x01two";
    TDataFeed_Info back;
    qv::PriceSourceInfoFromText(back, qv::PriceSourceInfoToText(r));
    EXPECT_EQ(back.FromFile.Folder, r.FromFile.Folder);
    EXPECT_EQ(back.FromFile.FileName, r.FromFile.FileName);
    EXPECT_EQ(back.Symbol, std::string(50, 's'));
    EXPECT_EQ(back.FurtherFileName, "one two");
    EXPECT_EQ(back.Amount, r.Amount); // the fields after the text are where they were
}

TEST(PriceSourceInfo, TextFormReadingDefaultsAndTheOlderForm)
{
    const TDataFeed_Info full = FullRecord();
    std::vector<std::string> words;
    {
        const std::string text = qv::PriceSourceInfoToText(full);
        std::size_t from = 0;
        for (std::size_t at; (at = text.find('\x01', from)) != std::string::npos; from = at + 1)
            words.push_back(text.substr(from, at - from));
        // The last word has no separator after it, so the loop above does not reach it.
        words.push_back(text.substr(from));
    }
    // The tests below change words by index: 3 is the date layout, 6 the column order, 7 to 10 the
    // double-record flag, Descending, two-digit years and decimal comma, 11 the kind, 14 the
    // amount, 15 the further file name and 16 "VER1".
    ASSERT_EQ(words.size(), 17u);
    const auto join = [](const std::vector<std::string>& w, std::size_t n) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i)
            t += w[i] + (i + 1 < n ? "\x01" : "");
        return t;
    };

    // Without "VER1" the kind counted one lower: 0 was a file.
    std::vector<std::string> older = words;
    older[11] = "0";
    TDataFeed_Info r;
    // Joining 16 of the 17 words leaves out just "VER1", so the stored kind 0 reads as 1.
    qv::PriceSourceInfoFromText(r, join(older, 16));
    EXPECT_EQ(r.Kind, 1);
    EXPECT_EQ(r.FurtherFileName, full.FurtherFileName);

    // An amount that is no number gives 1000; other numbers that do not read keep the field; a flag
    // that is no number is false, any other number true.
    std::vector<std::string> bad = words;
    bad[14] = "";
    bad[3] = "x";
    bad[8] = "300"; // beyond a byte
    // Only the first column reads: "z" is no number and the other five are missing, so 9 is
    // followed by six kept ones.
    bad[6] = "9\x02z\x02";
    bad[7] = "2";
    bad[9] = "yes";
    TDataFeed_Info d;
    // Values found neither in the text nor among the defaults checked here, so a kept field can be
    // told from one that was read.
    d.FromFile.DateLayout = 11;
    d.FromFile.Descending = 5;
    d.FromFile.ColumnOrder = {1, 1, 1, 1, 1, 1, 1};
    qv::PriceSourceInfoFromText(d, join(bad, 17));
    EXPECT_EQ(d.Amount, 1000);
    EXPECT_EQ(d.FromFile.DateLayout, 11);
    EXPECT_EQ(d.FromFile.Descending, 5);
    EXPECT_EQ(d.FromFile.ColumnOrder, (std::array<std::uint8_t, 7>{9, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(d.FromFile.ExcludeDoubleRecords);
    EXPECT_FALSE(d.FromFile.TwoDigitYears);
    EXPECT_EQ(d.Kind, full.Kind);

    // Missing words are empty: an empty text leaves numbers, clears texts, reads the older kind.
    TDataFeed_Info e = full;
    qv::PriceSourceInfoFromText(e, "");
    EXPECT_EQ(e.FromFile.SourceKind, full.FromFile.SourceKind);
    // The kind stays 1 although "VER1" is absent: a kind word that does not read is not moved up
    // by one.
    EXPECT_EQ(e.Kind, full.Kind);
    EXPECT_TRUE(e.Symbol.empty());
    EXPECT_EQ(e.Amount, 1000);
}

} // namespace
