/*
 * Checks a container file that packs named records into one text file, in two modes. In the first,
 * the whole file is loaded into Index and Records, which run in parallel, and saved back; these
 * tests cover the exact bytes, refused input and the promise that a failed load or save changes
 * nothing. In the second, only a scrambled index is read at creation, and record lines are fetched
 * after SeekRecord has set CurrentLine and EndLine. The fixture gives the tests a folder of their
 * own and helpers that write and read raw bytes.
 */
#include "core/multifile/multi_file.hpp"
#include "support/program_folders.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::MultiFileError;
using qv::TMultiFile;
using Lines = std::vector<std::string>;

const std::string Sep(qv::MultiFileSeparator);

// File names passed to the helpers are relative to dir, which exists from SetUp to TearDown. A
// test may therefore reuse a name such as good.mf without meeting another test's file.
class MultiFileTest : public ::testing::Test
{
protected:
    fs::path dir;

    void SetUp() override
    {
        // The folder carries the name of the running test, which keeps tests of this fixture
        // apart.
        dir = testsupport::FreshFolder(
            "multifile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps CR LF and zero bytes exactly as given on any platform. The stream
        // closes on return, so the caller can open the file at once.
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return Path(name);
    }
    // A file that cannot be opened also reads as an empty string, so comparing with \"\" alone
    // does not prove that the file exists.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A container of three text records and one binary record, saved to "good.mf".
    std::string MakeGoodContainer()
    {
        TMultiFile m;
        Write("tz.txt", "Zone A\r\nZone B\r\n");
        Write("data.txt", "1;2;3\r\n4;5;6\r\nlast line without end");
        Write("natal.txt", "x");
        std::string binary;
        for (int b = 0; b < 256; ++b)
            binary.push_back(char(b));
        Write("pic.bin", binary);
        // The order of these calls is the order of the names and records in the saved file, which
        // the byte comparison in the first test relies on.
        EXPECT_TRUE(m.LoadRecordFromFile(Path("tz.txt"), "Task File:TZ"));
        EXPECT_TRUE(m.LoadRecordFromFile(Path("data.txt"), "Task File:Data"));
        EXPECT_TRUE(m.LoadRecordFromFile(Path("natal.txt"), "Task File:Natal"));
        EXPECT_TRUE(m.LoadRecordFromBinary(Path("pic.bin"), "Picture"));
        m.SaveToFile(Path("good.mf"));
        return Read("good.mf");
    }
};

TEST_F(MultiFileTest, NamedRecordsWrittenAndReadBackGiveTheSameBytes)
{
    const std::string good = MakeGoodContainer();
    // The binary record is stored as one line of upper-case hexadecimal, two digits per byte, so
    // the 256 bytes make 512 characters.
    std::string hex;
    for (int b = 0; b < 256; ++b) {
        hex.push_back("0123456789ABCDEF"[b >> 4]);
        hex.push_back("0123456789ABCDEF"[b & 15]);
    }
    // The names come first, one per line, and a separator line closes them. Each record is then
    // closed by its own separator line, so four records need five separators. The third line of
    // the data record had no line end in its source and gains CR LF here.
    EXPECT_EQ(good, "Task File:TZ\r\nTask File:Data\r\nTask File:Natal\r\nPicture\r\n" + Sep + "\r\n" +
                        "Zone A\r\nZone B\r\n" + Sep + "\r\n1;2;3\r\n4;5;6\r\nlast line without end\r\n" +
                        Sep + "\r\nx\r\n" + Sep + "\r\n" + hex + "\r\n" + Sep + "\r\n");

    TMultiFile back(Path("good.mf"));
    EXPECT_EQ(back.FileName, Path("good.mf"));
    EXPECT_EQ(back.CurrentLine, -1);
    ASSERT_EQ(back.Index, (Lines{"Task File:TZ", "Task File:Data", "Task File:Natal", "Picture"}));
    ASSERT_EQ(back.Records.size(), 4u);
    EXPECT_EQ(back.Records[1], (Lines{"1;2;3", "4;5;6", "last line without end"}));

    back.SaveToFile(Path("again.mf"));
    EXPECT_EQ(Read("again.mf"), good);

    // Each part comes back out: text records with CR LF line ends, the binary record byte for byte.
    EXPECT_TRUE(back.SaveRecordAsText("task file:tz", Path("tz.out")));
    EXPECT_EQ(Read("tz.out"), Read("tz.txt"));
    EXPECT_TRUE(back.SaveRecordAsText("TASK FILE:NATAL", Path("natal.out")));
    // The source held \"x\" without a line end, so this record does not return byte for byte as
    // tz.txt does.
    EXPECT_EQ(Read("natal.out"), "x\r\n");
    EXPECT_TRUE(back.SaveRecordAsBinary("Picture", Path("pic.out")));
    EXPECT_EQ(Read("pic.out"), Read("pic.bin"));
}

TEST_F(MultiFileTest, EmptyContainerIsOneSeparatorLine)
{
    TMultiFile m(Path("absent.mf")); // a missing file gives an empty container, no error
    EXPECT_TRUE(m.Index.empty());
    EXPECT_TRUE(m.Records.empty());
    m.SaveToFile(Path("empty.mf"));
    // The single separator closes an empty list of names, and no records follow it.
    EXPECT_EQ(Read("empty.mf"), Sep + "\r\n");
    TMultiFile back(Path("empty.mf"));
    EXPECT_TRUE(back.Index.empty());
    EXPECT_TRUE(back.Records.empty());

    // With parentheses in place of the braces this line would declare a function and not an
    // object.
    TMultiFile unnamed{std::string()};
    EXPECT_TRUE(unnamed.Index.empty());
}

TEST_F(MultiFileTest, EmptyLinesAndEmptySources)
{
    TMultiFile m;
    Write("gaps.txt", "a\r\n\r\nb\r\n\r\n");
    Write("blank.txt", "\r\n\r\n");
    Write("nothing.txt", "");
    ASSERT_TRUE(m.LoadRecordFromFile(Path("gaps.txt"), "gaps"));
    ASSERT_TRUE(m.LoadRecordFromFile(Path("blank.txt"), "blank"));
    ASSERT_TRUE(m.LoadRecordFromFile(Path("nothing.txt"), "nothing"));
    // The last CR LF ends the fourth line and does not begin a fifth.
    EXPECT_EQ(m.Records[0], (Lines{"a", "", "b", ""}));
    EXPECT_EQ(m.Records[2], (Lines{""})); // no characters at all: one empty line

    // SaveRecordAsText writes the empty lines ...
    EXPECT_TRUE(m.SaveRecordAsText("gaps", Path("gaps.out")));
    EXPECT_EQ(Read("gaps.out"), "a\r\n\r\nb\r\n\r\n");

    // ... the container does not: records of empty lines reload without lines, keeping name and place.
    m.SaveToFile(Path("c.mf"));
    // The reload gives {\"a\", \"b\"} for the four lines of gaps. The separators still mark where
    // the records without lines stand, so the names after them keep their own records.
    TMultiFile back(Path("c.mf"));
    EXPECT_EQ(back.Index, (Lines{"gaps", "blank", "nothing"}));
    ASSERT_EQ(back.Records.size(), 3u);
    EXPECT_EQ(back.Records[0], (Lines{"a", "b"}));
    EXPECT_TRUE(back.Records[1].empty());
    EXPECT_TRUE(back.Records[2].empty());
    // A record without lines written as binary gives an empty file.
    EXPECT_TRUE(back.SaveRecordAsBinary("blank", Path("blank.bin")));
    EXPECT_EQ(Read("blank.bin"), "");
}

TEST_F(MultiFileTest, LookupAndTransfersOfMissingThings)
{
    TMultiFile m;
    Write("one.txt", "first\r\n");
    Write("two.txt", "second\r\n");
    ASSERT_TRUE(m.LoadRecordFromFile(Path("one.txt"), "Same"));
    ASSERT_TRUE(m.LoadRecordFromFile(Path("two.txt"), "SAME"));
    EXPECT_EQ(m.FindRecord("same"), 0); // the first match, case ignored
    EXPECT_EQ(m.FindRecord("Sam"), -1);

    // Sources that do not exist change nothing.
    EXPECT_FALSE(m.LoadRecordFromFile(Path("none.txt"), "x"));
    EXPECT_FALSE(m.LoadRecordFromBinary(Path("none.bin"), "x"));
    EXPECT_EQ(m.Index.size(), 2u);
    // A binary source of zero bytes is an input error, and the container stays as it was.
    Write("zero.bin", "");
    // The exception tells an existing but empty source apart from a missing one, for which the
    // call only returns false.
    EXPECT_THROW(m.LoadRecordFromBinary(Path("zero.bin"), "x"), MultiFileError);
    EXPECT_EQ(m.Index.size(), 2u);
    EXPECT_EQ(m.Records.size(), 2u);
    // A folder is not a readable source.
    EXPECT_THROW(m.LoadRecordFromFile(dir.string(), "x"), MultiFileError);
    EXPECT_EQ(m.Index.size(), 2u);

    // A target that cannot be written is an input/output error.
    fs::create_directories(dir / "folder" / "inside");
    EXPECT_THROW(m.SaveToFile((dir / "folder").string()), MultiFileError);
    EXPECT_THROW(m.SaveRecordAsText("same", (dir / "folder").string()), MultiFileError);
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
    // An empty folder could be removed by a plain delete, so this case needs its own check: an
    // unknown record has its target file deleted, but a folder must stay.
    fs::create_directories(dir / "empty folder");
    EXPECT_FALSE(m.SaveRecordAsBinary("unknown", (dir / "empty folder").string()));
    EXPECT_TRUE(fs::is_directory(dir / "empty folder")); // never deleted as a target

    // The targets are deleted even when the record is unknown.
    Write("target.txt", "old");
    Write("target.bin", "old");
    EXPECT_FALSE(m.SaveRecordAsText("unknown", Path("target.txt")));
    EXPECT_FALSE(m.SaveRecordAsBinary("unknown", Path("target.bin")));
    EXPECT_FALSE(fs::exists(Path("target.txt")));
    EXPECT_FALSE(fs::exists(Path("target.bin")));
}

TEST_F(MultiFileTest, HexadecimalDecoding)
{
    struct Case
    {
        std::string line;
        std::string bytes;
    };
    // Digits are taken in pairs, each pair giving one byte. In \"414\" the pair 41 gives \"A\" and
    // the last 4 is dropped; in \"4G\" the G counts as 0 and gives 0x40. The expected strings that
    // hold a zero byte need their explicit length, since the literal would otherwise end there.
    const std::vector<Case> cases = {
        {"00FF7A41", std::string("\x00\xFF\x7A\x41", 4)},
        {"ff", std::string("\x00", 1)}, // lower-case digits count as 0
        {"4G", std::string("\x40", 1)}, // any other character counts as 0
        {"414", "A"},                   // a last unpaired digit is ignored
        {"", ""},
    };
    for (const Case& c : cases) {
        TMultiFile m;
        // Name and record belong together by position, so both vectors must grow by one.
        m.Index.push_back("bin");
        m.Records.push_back(Lines{c.line});
        EXPECT_TRUE(m.SaveRecordAsBinary("BIN", Path("out.bin")));
        EXPECT_EQ(Read("out.bin"), c.bytes) << c.line;
    }
}

TEST_F(MultiFileTest, ContainersThatWouldNotReadBackAreNotSaved)
{
    // Finding the old contents afterwards shows that the container is checked before the target is
    // opened for writing.
    Write("target.mf", "previous contents");
    struct Case
    {
        const char* what;
        Lines index;
        std::vector<Lines> records;
    };
    // Each of these would come back as something else. The record {\"x\", separator, \"y\"}, for
    // example, would read as two records under one name, and \"x\\ny\" as two lines.
    const std::vector<Case> cases = {
        {"record line equal to the separator", {"a"}, {{"x", Sep, "y"}}},
        {"record name equal to the separator", {Sep}, {{"x"}}},
        {"line feed inside a line", {"a"}, {{"x\ny"}}},
        {"line feed inside a name", {"a\nb"}, {{"x"}}},
        {"more names than records", {"a", "b"}, {{"x"}}},
        {"more records than names", {"a"}, {{"x"}, {"y"}}},
    };
    for (const Case& c : cases) {
        TMultiFile m;
        m.Index = c.index;
        m.Records = c.records;
        EXPECT_THROW(m.SaveToFile(Path("target.mf")), MultiFileError) << c.what;
        EXPECT_EQ(Read("target.mf"), "previous contents") << c.what;
    }
    // A line that only contains the separator text is safe.
    TMultiFile m;
    m.Index = {"a"};
    // Only a whole line equal to the separator ends a record, so the extra \"x\" in front is
    // enough to make it ordinary text.
    m.Records = {{"x" + Sep}};
    m.SaveToFile(Path("target.mf"));
    TMultiFile back(Path("target.mf"));
    EXPECT_EQ(back.Records, m.Records);
}

// Loads a damaged file into a container that holds the good one and checks that it is refused with a
// clear message and that nothing already loaded is lost.
void ExpectRefusedKeepingContents(const std::string& path, const std::string& what,
                                  const std::string& goodPath)
{
    // The container starts with the good file, so a load that cleared or replaced anything before
    // failing would show in the comparisons below.
    TMultiFile m(goodPath);
    const Lines index = m.Index;
    const std::vector<Lines> records = m.Records;
    try {
        m.LoadFromFile(path);
        // This records the failure and goes on, so the checks of the contents still run.
        ADD_FAILURE() << what << ": accepted";
    } catch (const MultiFileError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << what << ": " << e.what();
    }
    EXPECT_EQ(m.Index, index) << what;
    EXPECT_EQ(m.Records, records) << what;
    EXPECT_EQ(m.FileName, goodPath) << what;
    // The constructor must refuse the file too, though it accepts a missing one. The braces
    // matter: TMultiFile(path) as a statement would declare a variable called path.
    EXPECT_THROW(TMultiFile{path}, MultiFileError) << what;
}

TEST_F(MultiFileTest, DamagedContainersAreRefusedAndLoseNothing)
{
    const std::string good = MakeGoodContainer();
    const std::string goodPath = Path("good.mf");
    const std::string s = Sep + "\r\n";
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // A whole container has one more separator line than it has names, and ends with CR LF right
    // after the last one. The empty file fails this, since even a container without records has
    // one separator. With names a and b and the single record x there are two separators where
    // three are needed.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"no separator at all", "a\r\nb\r\nline\r\n"},
        {"last separator missing", "a\r\n" + s + "line\r\n"},
        {"last separator without line end", "a\r\n" + s + "line\r\n" + Sep},
        {"last separator with a lone CR", "a\r\n" + s + "line\r\n" + Sep + "\r"},
        {"more names than records", "a\r\nb\r\nc\r\n" + s + "x\r\n" + s + "y\r\n" + s},
        {"names a record that is not there", "a\r\nb\r\n" + s + "x\r\n" + s},
        {"names without any record", "a\r\n" + s},
        {"records without names", s + "x\r\n" + s},
        {"more records than names", "a\r\n" + s + "x\r\n" + s + "y\r\n" + s},
        {"text after the last separator", good + "garbage"},
        {"binary bytes", std::string("\x00\x01\xFF\r\n\x7F", 6)},
    };
    for (const Case& c : cases)
        ExpectRefusedKeepingContents(Write("bad.mf", c.bytes), c.what, goodPath);
}

TEST_F(MultiFileTest, ContainerCutAtEveryByteIsRefused)
{
    const std::string good = MakeGoodContainer();
    const std::string goodPath = Path("good.mf");
    TMultiFile m(goodPath);
    const Lines index = m.Index;
    const std::vector<Lines> records = m.Records;
    // The cuts run from no bytes at all to all but the final LF. A cut just after an inner
    // separator leaves well-formed lines and is caught only because there are then fewer records
    // than names.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Write("cut.mf", good.substr(0, cut));
        EXPECT_THROW(m.LoadFromFile(Path("cut.mf")), MultiFileError) << "cut at " << cut;
        // The same container is used for all cuts, so damage from one failed load would carry
        // over; ASSERT stops at the first cut that causes it.
        ASSERT_EQ(m.Index, index) << "cut at " << cut;
        ASSERT_EQ(m.Records, records) << "cut at " << cut;
    }
    m.LoadFromFile(goodPath); // the whole file still loads
    EXPECT_EQ(m.Records, records);
}

TEST_F(MultiFileTest, RandomBytesNeverCrashAndNeverLoadHalfway)
{
    const std::string good = MakeGoodContainer();
    // The fixed seed repeats the same rounds on every run, so the round number in a message is
    // enough to find the failing input.
    std::mt19937 rng(1809);
    const std::vector<std::string> pieces = {Sep, "\r\n", "\n", "\r", "name", "", "Task File:TZ", "-*-"};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int kind = round % 3;
        if (kind == 0) { // uniform random bytes
            const int n = int(rng() % 200);
            for (int i = 0; i < n; ++i)
                bytes.push_back(char(rng() & 0xFF));
        } else if (kind == 1) { // lines, separators and line ends in random order
            const int n = int(rng() % 20);
            for (int i = 0; i < n; ++i)
                bytes += pieces[rng() % pieces.size()];
        } else { // the good container with a few bytes changed
            // Changed bytes may still give a valid container, for instance when a letter inside a
            // record changes. Both outcomes are therefore allowed, and either one is checked.
            bytes = good;
            const int n = 1 + int(rng() % 4);
            for (int i = 0; i < n; ++i)
                bytes[rng() % bytes.size()] = char(rng() & 0xFF);
        }
        Write("random.mf", bytes);
        TMultiFile m(Path("good.mf"));
        const std::vector<Lines> before = m.Records;
        try {
            m.LoadFromFile(Path("random.mf"));
        } catch (const MultiFileError&) {
            ASSERT_EQ(m.Records, before) << "round " << round;
            continue;
        }
        // Acceptance needs at least one complete separator line, which uniform random bytes are
        // not expected to contain.
        if (kind == 0) ADD_FAILURE() << "random bytes accepted in round " << round;
        // Whatever loads is a whole container: a name for every record, and it saves and reloads.
        ASSERT_EQ(m.Index.size(), m.Records.size()) << "round " << round;
        m.SaveToFile(Path("resaved.mf"));
        TMultiFile again(Path("resaved.mf"));
        ASSERT_EQ(again.Index, m.Index) << "round " << round;
        for (std::size_t r = 0; r < m.Records.size(); ++r) {
            // Saving drops empty lines, so the reloaded record is compared with the loaded lines
            // that have text.
            Lines nonEmpty;
            for (const std::string& line : m.Records[r])
                if (!line.empty()) nonEmpty.push_back(line);
            ASSERT_EQ(again.Records[r], nonEmpty) << "round " << round;
        }
    }
}

// ---- indexed mode ----

std::string ScrambledFile(const Lines& plainLines)
{
    std::string out;
    for (const std::string& line : plainLines)
        out += TMultiFile::ScrambleText(line) + "\r\n";
    return out;
}

TEST(MultiFileScramble, IsItsOwnInverseAndNeverMakesLineBreaks)
{
    // Every code from 0 to 127 occurs, CR and LF among them. The tripled string puts each code at
    // three positions in the line.
    std::string ascii;
    for (int c = 0; c < 128; ++c)
        ascii.push_back(char(c));
    for (const std::string& line :
         {std::string(), std::string("Berlin;52.3000;13.2400"), ascii + ascii + ascii}) {
        const std::string scrambled = TMultiFile::ScrambleText(line);
        EXPECT_EQ(scrambled.size(), line.size());
        EXPECT_EQ(TMultiFile::ScrambleText(scrambled), line);
        // A CR or LF made by scrambling would split the line in the file and shift the line
        // numbers that the index refers to.
        EXPECT_EQ(scrambled.find_first_of("\r\n"), std::string::npos);
        if (!line.empty()) {
            EXPECT_NE(scrambled, line);
        }
    }
}

TEST_F(MultiFileTest, IndexedModeReadsRecordsOnDemand)
{
    // Lines from 0: the index (lines 0 to 4, one of them skipped), the end of the index at 5, records.
    Write("towns.nd", ScrambledFile({
                          "Alpha@6@8",       // 0
                          "Alphabet@8@9",    // 1
                          "note [$ skipped", // 2: holds "[$" elsewhere: neither entry nor end
                          "Far@9@100000",    // 3: promises more lines than the file holds
                          "Bad@x@9",         // 4
                          "[$END",           // 5
                          "a1",              // 6
                          "a2",              // 7
                          "b1",              // 8
                          "f1",              // 9
                      }));
    TMultiFile m = TMultiFile::CreateIndexed(Path("towns.nd"));
    EXPECT_EQ(m.CurrentLine, -1);
    // Alpha, Alphabet, Far and Bad count. The entry Bad is accepted here although its first number
    // is not one, and is refused only by SeekRecord.
    ASSERT_EQ(m.RecordCount(), 4);
    EXPECT_EQ(m.GetRecordName(0), "Alpha");
    EXPECT_EQ(m.GetRecordName(1), "Alphabet");
    EXPECT_EQ(m.GetRecordName(2), "Far");
    // Index holds the whole entry as it stands in the file, while GetRecordName returns the
    // readable part before the first \"@\".
    EXPECT_EQ(m.Index[0], TMultiFile::ScrambleText("Alpha@6@8")); // kept scrambled
    EXPECT_THROW(m.GetRecordName(4), std::out_of_range);

    // Shows the order of calls: SeekRecord, then ReadRecordLine until EndOfRecord. The guard keeps
    // a missing end from hanging the test.
    auto readAll = [&](const std::string& name) {
        Lines lines;
        m.SeekRecord(name);
        std::string line;
        for (int guard = 0; !m.EndOfRecord() && guard < 1000; ++guard) {
            m.ReadRecordLine(line);
            lines.push_back(line);
        }
        EXPECT_TRUE(m.EndOfRecord()) << name;
        return lines;
    };
    EXPECT_EQ(readAll("Alphabet"), (Lines{"b1"}));
    EXPECT_EQ(readAll("Alpha"), (Lines{"a1", "a2"}));
    EXPECT_EQ(m.CurrentLine, 8);
    EXPECT_EQ(m.EndLine, 8);
    // An unknown name raises no error: EndOfRecord is true at once, so the loop reads nothing.
    EXPECT_TRUE(readAll("alpha").empty()); // case counts
    EXPECT_TRUE(readAll("Alph").empty());  // the name must be followed by "@"
    EXPECT_TRUE(readAll("Nowhere").empty());
    EXPECT_EQ(readAll("Far"), (Lines{"f1", ""})); // ends at the end of the file, no hang
    EXPECT_THROW(m.SeekRecord("Bad"), MultiFileError);

    m.SeekRecord("Alpha");
    std::string shortLine;
    m.ReadRecordLineShort(shortLine, 1);
    EXPECT_EQ(shortLine, "a");
    EXPECT_EQ(m.CurrentLine, 7);

    m.DestroyIndexed();
    EXPECT_EQ(m.RecordCount(), 0);
}

TEST_F(MultiFileTest, IndexedModeWithoutEndMarkOrFile)
{
    Write("plain.nd", ScrambledFile({"One@2@3", "Two@3@4"}));
    TMultiFile m = TMultiFile::CreateIndexed(Path("plain.nd"));
    EXPECT_EQ(m.RecordCount(), 2); // the end of the file ends the index
    m.SeekRecord("Two");
    EXPECT_EQ(m.CurrentLine, 3);
    std::string line = "x";
    m.ReadRecordLine(line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(m.EndOfRecord());

    // Indexed mode needs an existing file, unlike the plain constructor, which starts empty
    // without one.
    EXPECT_THROW(TMultiFile::CreateIndexed(Path("missing.nd")), MultiFileError);

    // Line numbers beyond 32 bits, 19 and 20 digits among them, are refused without overflowing.
    Write("huge.nd", ScrambledFile({"A@9999999999999999999@3", "B@2@-99999999999999999999", "C@0@2147483647",
                                    "D@2147483648@1", "E@00000000002@3", "[$", "x", "y", "z"}));
    // Creation succeeds despite the bad entries, because the numbers are judged only when a record
    // is sought. C and E therefore stay usable beside A, B and D.
    TMultiFile huge = TMultiFile::CreateIndexed(Path("huge.nd"));
    for (const char* name : {"A", "B", "D"})
        EXPECT_THROW(huge.SeekRecord(name), MultiFileError) << name;
    huge.SeekRecord("C");
    EXPECT_EQ(huge.EndLine, 2147483647);
    huge.SeekRecord("E");
    EXPECT_EQ(huge.CurrentLine, 2);
    EXPECT_THROW(TMultiFile::CreateIndexed(dir.string()), MultiFileError);
}

} // namespace
