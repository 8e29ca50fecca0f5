/*
 * Pins down how IniFile reads, edits and saves settings while leaving the rest of a file byte for
 * byte as it was. Most tests write raw bytes to a scratch folder, open them with IniFile, change
 * some keys and compare the whole file afterwards. Changes stay in memory, visible to reads at
 * once, until UpdateFile or the destructor saves them, which is why many IniFile objects sit in a
 * block of their own. Further tests cover number parsing, damaged input, failed loads and saves,
 * and names resolved inside the program folder.
 */
#include "platform/file_error.hpp"
#include "platform/ini_file.hpp"
#include "support/program_folders.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <random>

using testsupport::Listing;
using testsupport::ReadBytes;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace fs = std::filesystem;
using platform::IniFile;

namespace {

// Holds the awkward parts on purpose: comments, a line without "=", a blank line between sections,
// a hexadecimal value, and spaces around a key and its value.
constexpr const char* kSample = "; Quorvane settings\n"
                                "[Controls]\n"
                                "CheckBox1=1\n"
                                "; the speed\n"
                                "ComboBox2=3\n"
                                "a stray line without equals\n"
                                "Edit1=Mars\n"
                                "\n"
                                "[OPTIONS]\n"
                                "Colour=0x1F\n"
                                "Name = spaced value \n";

TEST(IniFile, ChangesKeepEverythingElseInPlace)
{
    ScratchFolder dir;
    const fs::path file = dir / "Sample.ini";
    WriteBytes(file, kSample);
    {
        IniFile ini(file);
        EXPECT_TRUE(ini.LoadError().empty());
        EXPECT_EQ(ini.ReadString("CONTROLS", "combobox2", ""), "3");
        // The stray line stays in the file but is no key, so asking for it by its full text gives
        // the default. The comment line below behaves the same way.
        EXPECT_EQ(ini.ReadString("controls", "a stray line without equals", "none"), "none");
        EXPECT_EQ(ini.ReadString("Controls", "; the speed", "none"), "none");
        // The space before "=" is not part of the key, but both spaces around the value belong to
        // the value.
        EXPECT_EQ(ini.ReadString("options", "NAME", ""), " spaced value ");
        EXPECT_EQ(ini.ReadInteger("options", "colour", 0), 31);
        EXPECT_TRUE(ini.ReadBool("Controls", "CHECKBOX1", false));
        EXPECT_EQ(ini.ReadString("Nowhere", "Edit1", "dflt"), "dflt");

        ini.WriteInteger("controls", "COMBOBOX2", 5);
        // A new key goes after the last filled line of its section, so Edit2 lands under Edit1 and
        // above the blank line, not below it.
        ini.WriteString("CONTROLS", "Edit2", "Venus");
        ini.WriteBool("Options", "Flag", true);
        // Replaces just the text after "=". The key keeps the file's spelling and its space, so
        // "Name = spaced value " becomes "Name =x".
        ini.WriteString("Options", "name", "x");
        ini.WriteString("New Section", "Key", "v");
        EXPECT_EQ(ReadBytes(file), kSample); // nothing written before UpdateFile
        ini.UpdateFile();
        // A successful save clears the flag, so the destructor has nothing left to write.
        EXPECT_FALSE(ini.Modified());
    }
    const std::string expected = "; Quorvane settings\n"
                                 "[Controls]\n"
                                 "CheckBox1=1\n"
                                 "; the speed\n"
                                 "ComboBox2=5\n"
                                 "a stray line without equals\n"
                                 "Edit1=Mars\n"
                                 "Edit2=Venus\n"
                                 "\n"
                                 "[OPTIONS]\n"
                                 "Colour=0x1F\n"
                                 "Name =x\n"
                                 "Flag=1\n"
                                 "[New Section]\n"
                                 "Key=v\n";
    EXPECT_EQ(ReadBytes(file), expected);

    // A second object reads the saved bytes, so these checks do not rest on what the first one
    // held in memory.
    IniFile again(file);
    EXPECT_EQ(again.ReadInteger("Controls", "ComboBox2", 0), 5);
    EXPECT_EQ(again.ReadString("new section", "KEY", ""), "v");
    const std::vector<std::string> lines = again.ReadAll();
    // The newline that ends the file does not count as a sixteenth, empty line.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front(), "; Quorvane settings");
    EXPECT_EQ(lines[5], "a stray line without equals");
    EXPECT_EQ(lines[13], "[New Section]");
}

TEST(IniFile, LineEndingsByteOrderMarkAndFinalNewlineAreKept)
{
    struct Case
    {
        const char* before;
        const char* after; // after WriteString("a", "X", "9") and WriteString("A", "y", "2")
    };
    // In the first row x is replaced in place and y is appended, both with CR LF. In the second
    // the file has no final newline: the old last line gains an LF to make room for y, and y ends
    // the file without one. In the row with three different endings, x keeps LF, z keeps CR, and y
    // takes CR LF from the section line.
    const Case cases[] = {
        {"[A]\r\nx=1\r\n", "[A]\r\nx=9\r\ny=2\r\n"},
        {"[A]\nx=1", "[A]\nx=9\ny=2"},
        {"\xEF\xBB\xBF[A]\nx=1\n", "\xEF\xBB\xBF[A]\nx=9\ny=2\n"},
        {"", "[a]\nX=9\ny=2\n"}, // a new section takes the spelling of its first write
        // Each line keeps its own ending; added lines take the file's first one.
        {"[A]\r", "[A]\rX=9\ry=2\r"}, // lone CRs, no LF at all
        {"[A]\rx=1", "[A]\rx=9\ry=2"},
        {"[A]\r\nx=1\nz=0\r", "[A]\r\nx=9\nz=0\ry=2\r\n"},
        {"[A]\nx=1\r\n", "[A]\nx=9\r\ny=2\n"},
        // A key added before a trailing blank line keeps that line (a lone CR there would join its LF).
        {"[A]\rx=1\n\n", "[A]\rx=9\ny=2\r\n\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        const fs::path file = dir / "e.ini";
        WriteBytes(file, c.before);
        {
            // No UpdateFile here: the destructor saves at the end of this block, before the bytes
            // are compared.
            IniFile ini(file);
            ini.WriteString("a", "X", "9");
            ini.WriteString("A", "y", "2");
        }
        EXPECT_EQ(ReadBytes(file), c.after) << '"' << c.before << '"';
    }

    // A file without LF that ends in CR keeps its style over saves and reloads (it gained CR LF).
    ScratchFolder dir;
    const fs::path file = dir / "cr.ini";
    WriteBytes(file, "[A]\r");
    // Each round loads the file the round before has saved, so an ending that drifts by one byte
    // per save would show up in the final comparison.
    for (const char* key : {"x", "y", "z"}) {
        IniFile ini(file);
        ini.WriteString("A", key, "1");
    }
    EXPECT_EQ(ReadBytes(file), "[A]\rx=1\ry=1\rz=1\r");
    IniFile reread(file);
    EXPECT_EQ(reread.ReadString("a", "y", ""), "1");
}

TEST(IniFile, Integers)
{
    struct Case
    {
        const char* text;
        int value; // -777 = the default
    };
    // Decimal text must fit an int, so 2147483648 gives the default. Hexadecimal text may fill all
    // 32 bits and is taken as a signed pattern, so 0xFFFFFFFF gives -1, while 0x100000000 needs a
    // 33rd bit and fails. Spaces around a number are skipped, but anything else left over, as in
    // "12abc" or "1 2", rejects the whole value.
    const Case cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x00FF00", 0xFF00},
        {"0xFFFFFFFF", -1},
        {"-0x10", -16},
        {"12", 12},
        {" 12 ", 12},
        {"+5", 5},
        {"-5", -5},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -777},
        {"0x100000000", -777},
        {"12abc", -777},
        {"", -777},
        {"0x", -777},
        {"0x1G", -777},
        {"1.5", -777},
        {"-", -777},
        {"$1F", -777},
        {"1 2", -777},
    };
    ScratchFolder dir;
    // Declared after the folder, so it is destroyed first and its final save still finds the
    // folder there.
    IniFile ini(dir / "n.ini");
    for (const Case& c : cases) {
        // Overwrites one key again and again; the read below sees the pending value without a
        // save.
        ini.WriteString("N", "K", c.text);
        EXPECT_EQ(ini.ReadInteger("n", "k", -777), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ini.ReadInteger("N", "absent", 42), 42);
    ini.WriteInteger("N", "K", -123);
    EXPECT_EQ(ini.ReadString("N", "K", ""), "-123");
}

TEST(IniFile, Booleans)
{
    struct Case
    {
        const char* text;
        // Two defaults tell a parsed value from a fallback. "2" is true under both, while "yes" is
        // no number and simply returns whichever default was passed.
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    const Case cases[] = {
        {"0", false, false},   {"1", true, true},    {"2", true, true}, {"-1", true, true},
        {"0x0", false, false}, {"yes", false, true}, {"", false, true},
    };
    ScratchFolder dir;
    IniFile ini(dir / "b.ini");
    for (const Case& c : cases) {
        ini.WriteString("B", "K", c.text);
        EXPECT_EQ(ini.ReadBool("B", "K", false), c.withDefaultFalse) << '"' << c.text << '"';
        EXPECT_EQ(ini.ReadBool("B", "K", true), c.withDefaultTrue) << '"' << c.text << '"';
    }
    EXPECT_TRUE(ini.ReadBool("B", "absent", true));
    ini.WriteBool("B", "K", true);
    EXPECT_EQ(ini.ReadString("B", "K", ""), "1");
    ini.WriteBool("B", "K", false);
    EXPECT_EQ(ini.ReadString("B", "K", ""), "0");
}

TEST(IniFile, EraseSection)
{
    ScratchFolder dir;
    const fs::path file = dir / "s.ini";
    // [A] and [a] count as one name, with [b] between them, so erasing has to remove two separate
    // blocks and leave the middle one and the top line alone.
    WriteBytes(file, "top line\n[A]\nx=1\n; about A\n[b]\ny=2\n[a]\nz=3\n");
    IniFile ini(file);
    // Erasing a section that does not exist is no error and no change.
    ini.EraseSection("nothing");
    EXPECT_FALSE(ini.Modified());
    ini.EraseSection("A"); // both sections of that name, with their comment lines
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ini.ReadString("a", "x", "gone"), "gone");
    EXPECT_EQ(ini.ReadString("B", "Y", ""), "2");
    ini.WriteString("b", "w", "4");
    // Both old blocks are gone by now, so this starts a new [A] at the end of the file instead of
    // filling a former place.
    ini.WriteString("A", "x", "5");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(file), "top line\n[b]\ny=2\nw=4\n[A]\nx=5\n");
}

TEST(IniFile, FirstOfDuplicatesAndLinesBeforeTheFirstSection)
{
    ScratchFolder dir;
    const fs::path file = dir / "d.ini";
    WriteBytes(file, "k=0\n[S]\n  Key = 1\nKEY=2\n[s]\nkey=3\nother=4\n");
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("S", "k", "none"), "none"); // keys before any section belong to none
    // The indent before the key is ignored, but the space after "=" stays in the string.
    // ReadInteger below skips it and gets 1.
    EXPECT_EQ(ini.ReadString("s", "key", ""), " 1");
    EXPECT_EQ(ini.ReadInteger("s", "key", 0), 1);
    EXPECT_EQ(ini.ReadString("s", "other", "absent"), "absent"); // only the first [S] is used
    // Writing picks the same line as reading: the first Key in the first [S]. KEY=2 and the second
    // section keep their values, and the indent survives in "  Key =7".
    ini.WriteInteger("S", "key", 7);
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(file), "k=0\n[S]\n  Key =7\nKEY=2\n[s]\nkey=3\nother=4\n");
}

TEST(IniFile, SectionAndKeyNamesInFileOrder)
{
    ScratchFolder dir;
    const fs::path file = dir / "n.ini";
    // The spaces inside "[ First ]" are not part of the name. [FIRST] repeats it in other letters,
    // so its key "later" must not appear in any list.
    WriteBytes(file, "k=0\n[ First ]\n  Key = 1\n; note\nKEY=2\nB=3\n[second]\n[FIRST]\nlater=4\n");
    IniFile ini(file);
    // A name that occurs twice is listed once, where it first occurs (the section that is read).
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"First", "second"}));
    EXPECT_EQ(ini.ReadSection("first"), (std::vector<std::string>{"Key", "B"}));
    // An empty section and an absent one both give an empty list; the result does not tell them
    // apart.
    EXPECT_TRUE(ini.ReadSection("second").empty());
    EXPECT_TRUE(ini.ReadSection("absent").empty());
    ini.WriteString("Added", "x", "1");
    // Goes to the end of the first [ First ] block, which is why "c" follows "B" in the last list.
    ini.WriteString("First", "c", "5");
    ini.EraseSection("second");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"First", "Added"}));
    EXPECT_EQ(ini.ReadSection("FIRST"), (std::vector<std::string>{"Key", "B", "c"}));
}

TEST(IniFile, TextHeldInMemoryOnly)
{
    ScratchFolder dir;
    // Points the program folder at the scratch folder, so a file created by mistake would show in
    // the listing below.
    const ScopedEnv home("QUORVANE_HOME", dir.path().c_str());
    const std::string text = "[A]\r\nx=1\r\n";
    {
        IniFile ini(IniFile::InMemory{}, text);
        EXPECT_TRUE(ini.FileName().empty());
        EXPECT_EQ(ini.ReadInteger("a", "X", 0), 1);
        EXPECT_EQ(ini.Text(), text); // as it was read
        ini.WriteString("B", "y", "2");
        // The added lines use CR LF as well, taken from the text passed in.
        EXPECT_EQ(ini.Text(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        ini.UpdateFile(); // nothing to write to
    }
    // Checked after the block, so the destructor has had its chance to write too.
    EXPECT_TRUE(Listing(dir.path()).empty());
    EXPECT_EQ(IniFile::ResolveFileName("/abs/name.ini"), fs::path("/abs/name.ini"));
    // A relative name goes below QUORVANE_HOME with its backslashes turned into separators; the
    // absolute name above is left as it is.
    EXPECT_EQ(IniFile::ResolveFileName("Ini\\x.ini"), dir.path() / "Ini" / "x.ini");
}

TEST(IniFile, WhenItWrites)
{
    ScratchFolder dir;
    const fs::path absent = dir / "never.ini";
    {
        IniFile ini(absent);
        EXPECT_EQ(ini.ReadString("A", "b", "d"), "d");
    }
    EXPECT_FALSE(fs::exists(absent)); // reading alone creates no file

    const fs::path file = dir / "w.ini";
    WriteBytes(file, "[A]\nb=1\n");
    // The contents could not reveal a save of identical bytes, so the time stamp is compared.
    const auto stamp = fs::last_write_time(file);
    {
        IniFile ini(file);
        ini.WriteString("A", "B", "1"); // the same value: no change
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(fs::last_write_time(file), stamp);
    {
        IniFile ini(file);
        ini.WriteString("A", "b", "2");
        EXPECT_TRUE(ini.Modified());
    } // written by the destructor
    EXPECT_EQ(ReadBytes(file), "[A]\nb=2\n");
    // Neither never.ini nor any temporary file from saving is left in the folder.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"w.ini"});
}

TEST(IniFile, NamesAndValuesThatCannotBeStored)
{
    ScratchFolder dir;
    IniFile ini(dir / "v.ini");
    // Each of these would come back as something else: "x=y" would split at its first "=", a line
    // break would make two lines, and a leading ";" would make a comment.
    EXPECT_THROW(ini.WriteString("A", "x=y", "1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A", "", "1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A", "a\nb", "1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A", ";comment", "1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A]", "k", "1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("", "k", "1"), std::invalid_argument);
    // A refused write must leave the object as it was, without even an empty section [A].
    EXPECT_FALSE(ini.Modified());

    ini.WriteString("A", "k", "two\r\nlines");
    // CR and LF are each replaced by a space, hence two spaces. Left in, they would turn one value
    // into two lines.
    EXPECT_EQ(ini.ReadString("A", "k", ""), "two  lines");
    // Unlike a key, a value may hold "=" and brackets, since the first "=" on the line ends the
    // key. The byte 0xE9 passes through unconverted.
    ini.WriteString("A", "bytes", "caf\xE9 = [x]");
    EXPECT_EQ(ini.ReadString("a", "BYTES", ""), "caf\xE9 = [x]");
    EXPECT_EQ(ini.ReadAll(), (std::vector<std::string>{"[A]", "k=two  lines", "bytes=caf\xE9 = [x]"}));
}

TEST(IniFile, DamagedFilesDoNotUpsetTheReader)
{
    ScratchFolder dir;
    // Every truncation of a valid file.
    const std::string whole = "; c\r\n[Sect]\r\nKey=12\r\nHex=0x1F\r\n[Two]\r\nB=1\r\n";
    // Includes both ends: the empty file at n = 0 and the complete one at n = size.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        const fs::path file = dir / "cut.ini";
        WriteBytes(file, whole.substr(0, n));
        IniFile ini(file);
        const int key = ini.ReadInteger("SECT", "key", -1);
        // A cut after "Key=" gives the default, one after "Key=1" gives 1, and a later one gives
        // 12.
        EXPECT_TRUE(key == -1 || key == 1 || key == 12) << n;
        const int hex = ini.ReadInteger("sect", "HEX", -1);
        // "0" reads as 0, "0x" is no number and gives the default, "0x1" reads as 1 and "0x1F" as
        // 31.
        EXPECT_TRUE(hex == -1 || hex == 0 || hex == 1 || hex == 31) << n;
        ini.ReadBool("Two", "B", false);
        EXPECT_LE(ini.ReadAll().size(), 6u);
    }
    // Random bytes, NULs and brackets included; the reader reads and a change writes back.
    std::mt19937 random(12345);
    const char letters[] = "[]=;\r\n\0x0123 \xFF\xE9";
    // sizeof counts the NUL in the middle as well as the closing one; subtracting 1 drops just the
    // latter.
    const std::string alphabet(letters, sizeof letters - 1);
    // Odd rounds draw from the alphabet, which makes section and key lines likely; even rounds use
    // any byte value.
    for (int round = 0; round < 50; ++round) {
        std::string junk;
        for (int i = 0; i < 2000; ++i)
            junk.push_back(round % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random()));
        const fs::path file = dir / "junk.ini";
        WriteBytes(file, junk);
        IniFile ini(file);
        for (const std::string& line : ini.ReadAll())
            ini.ReadString(line, line, "");
        ini.ReadInteger("x", "0", 0);
        ini.WriteString("After", "Key", "1");
        ini.UpdateFile();
        IniFile reread(file);
        // Proves that the section added after the junk can be found again, whatever ending or open
        // bracket the junk stopped with.
        EXPECT_EQ(reread.ReadString("After", "Key", ""), "1") << round;
    }
}

TEST(IniFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    ScratchFolder dir;
    const fs::path folder = dir / "Options.ini"; // a folder where the file should be
    // Creating a file below Options.ini makes Options.ini itself a folder, so opening it as a file
    // must fail.
    WriteBytes(folder / "inside", "kept");
    {
        IniFile ini(folder);
        EXPECT_FALSE(ini.LoadError().empty());
        EXPECT_EQ(ini.ReadString("A", "b", "d"), "d");
        // Writing in memory is still allowed after a failed load; the refusal comes when saving.
        ini.WriteString("A", "b", "1");
        EXPECT_THROW(ini.UpdateFile(), platform::FileError);
        EXPECT_TRUE(ini.Modified());
    } // the destructor reports on stderr and writes nothing
    EXPECT_EQ(ReadBytes(folder / "inside"), "kept");

    // A save that fails keeps the changes pending and the file unchanged.
    WriteBytes(dir / "plain", "a file");
    IniFile ini(dir / "plain" / "x.ini");
    // The parent is a plain file, so x.ini cannot exist. That counts as an absent file, not as a
    // failed load, and the error appears at the save.
    EXPECT_TRUE(ini.LoadError().empty());
    ini.WriteString("A", "b", "1");
    EXPECT_THROW(ini.UpdateFile(), platform::FileError);
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ReadBytes(dir / "plain"), "a file");
}

TEST(IniFile, ProgramNamesOpenInsideTheProgramFolder)
{
    ScratchFolder home;
    WriteBytes(home / "ini" / "qv_composite_8.INI", "[Model]\nBars=0x1F\n");
    ScopedEnv env("QUORVANE_HOME", home.path().c_str());
    {
        IniFile ini(fs::path("Ini\\QV_Composite_8.ini"));
        // FileName gives the spelling found on the disk, not the one asked for, so the save goes
        // to the existing file and no second one appears.
        EXPECT_EQ(ini.FileName(), home / "ini" / "qv_composite_8.INI");
        EXPECT_EQ(ini.ReadInteger("MODEL", "bars", 0), 31);
        ini.WriteInteger("Model", "Bars", 40);
    }
    EXPECT_EQ(ReadBytes(home / "ini" / "qv_composite_8.INI"), "[Model]\nBars=40\n");
    {
        IniFile created(fs::path("Ini\\New.ini"));
        created.WriteBool("A", "b", true);
    }
    // The existing folder keeps its lower-case name, while the new file takes the spelling it was
    // given.
    EXPECT_EQ(ReadBytes(home / "ini" / "New.ini"), "[A]\nb=1\n");
    EXPECT_THROW(IniFile(fs::path("Ini\\..\\..\\escape.ini")), platform::FileError);
}

} // namespace
