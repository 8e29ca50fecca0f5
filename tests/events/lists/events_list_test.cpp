// The event list: slots, colours, lines, the event-list file and the logical formula check.
#include "core/formula/formula_evaluator.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/event_equality.hpp"
#include "events/lists/events_list.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// An aspect event of the body B to the Sun, instantaneous when Instant.
TEventDef AspectEvent(int B, bool Instant = false)
{
    // The first body set is what tells events apart in the slot checks below. Colour and the group
    // values take no part in EventsEqual, so the tests check those separately.
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d.Aspect.A1 = MakeByteSet({B});
    d.Aspect.A4 = MakeByteSet({0});
    d._CM = Instant ? 1 : 0;
    return d;
}

// A version-1 or version-2 file of events of bodies 1, 2, ... in the given section slots.
void WriteEventsFile(const std::string& file, int version, const std::vector<int>& slots)
{
    TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "USERNAME", "Old list");
    ini.WriteString("OPTIONS", "FORMULA", "L1+L2");
    // The reader takes a file without this key as version 1, so the key must stay out of such a
    // file.
    if (version != 1) ini.WriteInteger("OPTIONS", "VERSION_ZUR_FILE", version);
    for (std::size_t n = 0; n < slots.size(); ++n) {
        // Version 1 numbers its sections from 1 and the later form from 0, so slot 300 becomes
        // L301 in the first and Event300 in the second.
        const std::string section =
            version == 1 ? "L" + std::to_string(slots[n] + 1) : "Event" + std::to_string(slots[n]);
        // The body follows the position in the slots argument, not the slot itself: slots 0 and 2
        // hold bodies 1 and 2, which shows the order after gaps close up.
        EventWrite(AspectEvent(static_cast<int>(n) + 1), ini, section, 1.0, "x", 1e10, 1e10);
    }
    ini.UpdateFile();
}

TEST(EventsList, SlotsStayWithoutHoles)
{
    TEventsList list;
    TEventDef d = AspectEvent(1);
    // Values other than zero make it visible whether an add clears them or keeps them.
    d.VVal1 = 2;
    d.VVal7 = 9;
    EXPECT_TRUE(list.AddEvent(d, false));
    EXPECT_EQ(list.Event(0).VVal1, 0); // AddEvent clears the group values
    EXPECT_EQ(list.Event(0).VVal7, 0);
    EXPECT_TRUE(list.AddEventCopy(d)); // AddEventCopy keeps them and recolours
    EXPECT_EQ(list.Event(1).VVal1, 2);
    EXPECT_EQ(list.Event(1)._C, EventPalette[1]);
    EXPECT_TRUE(list.AddEvent(AspectEvent(3), false));

    TEventDef out = AspectEvent(7);
    list.GetEvent(5, out); // an empty slot leaves the output alone
    EXPECT_TRUE(EventsEqual(out, AspectEvent(7)));
    // Slot 3 is the first one past the three events. SetEvent replaces existing events and does
    // not append, so it refuses.
    EXPECT_FALSE(list.SetEvent(3, AspectEvent(4)));
    EXPECT_EQ(list.Count(), 3);

    // The colour is taken before the deletion so that it can be recognised after the event moves
    // from slot 2 to slot 1.
    const std::uint32_t third = list.Event(2)._C;
    list.DeleteEvent(0, false); // later events move down, colours as they were
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(EventsEqual(list.Event(1), AspectEvent(3)));
    EXPECT_EQ(list.Event(1)._C, third);
    list.DeleteEvent(0, true);
    EXPECT_EQ(list.Event(0)._C, EventPalette[0]);
    // Positions outside the list, above or below, are ignored and leave the count as it was.
    list.DeleteEvent(5, true);
    list.DeleteEvent(-1, true);
    EXPECT_EQ(list.Count(), 1);

    list.Clear();
    for (int i = 0; i < EventsListCapacity; ++i)
        ASSERT_TRUE(list.AddEvent(AspectEvent(i % 10), false));
    // The full list refuses more, with or without recolouring.
    EXPECT_FALSE(list.AddEventCopy(AspectEvent(1)));
    // The refused add still carries out its recolouring. Slot 300 then has palette entry 300 % 6 =
    // 0, although the fill loop added its events without recolouring.
    EXPECT_FALSE(list.AddEvent(AspectEvent(1), true));
    EXPECT_EQ(list.Count(), EventsListCapacity);
    EXPECT_EQ(list.Event(300)._C, EventPalette[300 % 6]); // recoloured all the same
}

TEST(EventsList, ColoursAndLines)
{
    TEventsList list;
    for (int i = 0; i < 10; ++i) {
        TEventDef d = AspectEvent(i);
        // Groups 1, 2 and 3 have fixed colours. Groups 0 and 4 fall back on the palette by slot:
        // slot 8 takes entry 8 % 6 = 2 and slot 5 takes entry 5. Colours hold blue in the high
        // byte and red in the low one.
        d.VVal1 = i == 7 ? 2 : i == 3 ? 1 : i == 4 ? 3 : i == 5 ? 4 : 0;
        list.AddEventCopy(d);
    }
    list.AssignGroupColors();
    EXPECT_EQ(list.Event(7)._C, 0xFF0000u); // VVal1 2: blue (0, 0, 255)
    EXPECT_EQ(list.Event(8)._C, 0x008000u); // VVal1 0: palette green (0, 128, 0)
    EXPECT_EQ(list.Event(3)._C, 0x0000FFu); // red
    EXPECT_EQ(list.Event(4)._C, 0x808000u); // teal (0, 128, 128)
    EXPECT_EQ(list.Event(5)._C, EventPalette[5]);
    list.SetDefaultColors();
    // Slot 7 takes palette entry 7 % 6 = 1, which is the same blue as its group colour.
    EXPECT_EQ(list.Event(7)._C, 0xFF0000u);
    EXPECT_EQ(std::vector<std::uint32_t>(EventPalette.begin(), EventPalette.end()),
              (std::vector<std::uint32_t>{0x0000FF, 0xFF0000, 0x008000, 0xFF00FF, 0x008080, 0x000080}));

    std::vector<std::string> lines = {"kept"};
    // False appends to what the vector holds, giving 1 + 10 lines; true, used further down,
    // empties it first and leaves 10.
    list.FillStrings(lines, false);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "kept");
    EXPECT_EQ(lines[1], "L1   " + EventText(list.Event(0), true));
    EXPECT_EQ(lines[10], "L10   " + EventText(list.Event(9), true));
    list.FillStrings(lines, true);
    EXPECT_EQ(lines.size(), 10u);

    EXPECT_FALSE(list.HasInstantEvent());
    // One instantaneous event among ten is enough for the answer to change.
    list.SetEvent(9, AspectEvent(1, true));
    EXPECT_TRUE(list.HasInstantEvent());
    EXPECT_FALSE(TEventsList().HasInstantEvent());
}

TEST(EventsList, SavesAndReadsBackTheFile)
{
    ScratchFolder dir;
    const std::string file = (dir / "Model.LMD").string();
    // The old sections are planted so that the checks can tell a full rewrite from a merge into
    // the existing file.
    WriteBytes(file, "[Stale]\nA=1\n[NATAL]\nB=2\n");

    TEventsList list;
    list.UserName = "My\tlist\n";
    for (int i = 0; i < 3; ++i) {
        TEventDef d = AspectEvent(i + 1, i == 1);
        d.VVal1 = i + 1;
        // The values 0, -5 and -10 show that negative numbers survive writing and reading.
        d.VVal3 = -5 * i;
        list.AddEventCopy(d);
    }
    list.SetDefaultColors();
    // The hex escape ends before L, which is no hex digit, so the formula holds a single control
    // character followed by L2. It must come out as one blank.
    ASSERT_TRUE(list.SaveToFile(file, "L1*\x01L2+L3"));
    EXPECT_EQ(list.FileName, file);

    // Opening the file afresh checks what reached the disk. The last argument of ReadString comes
    // back when the key is absent, so "gone" and "none" mean that nothing was found.
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Stale", "A", "gone"), "gone"); // every old section is erased
    EXPECT_EQ(ini.ReadString("NATAL", "B", "gone"), "gone");
    EXPECT_EQ(ini.ReadString("OPTIONS", "USERNAME", ""), "My list "); // control characters as blanks
    EXPECT_EQ(ini.ReadString("OPTIONS", "FORMULA", ""), "L1* L2+L3");
    EXPECT_EQ(ini.ReadString("OPTIONS", "NObjModel", ""), "0");
    EXPECT_EQ(ini.ReadString("OPTIONS", "VERSION_ZUR_FILE", ""), "2");
    EXPECT_EQ(ini.ReadString("OPTIONS", "COUNT", ""), "3");
    const std::vector<std::string> all = ini.ReadAll();
    // The order of the keys is fixed as well as their values, and OPTIONS comes before the event
    // sections.
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 6),
              (std::vector<std::string>{"[OPTIONS]", "USERNAME=My list ", "NObjModel=0", "FORMULA=L1* L2+L3",
                                        "VERSION_ZUR_FILE=2", "COUNT=3"}));
    for (int i = 0; i < 3; ++i) {
        const std::string section = "Event" + std::to_string(i);
        // The stored name counts from 1 while the section counts from 0, so Event0 carries L1.
        EXPECT_EQ(ini.ReadString(section, "_H", ""), "L" + std::to_string(i + 1));
        EXPECT_EQ(ini.ReadString(section, "WEIGHT", ""), "1.0000000000");
        EXPECT_EQ(ini.ReadString(section, "Orb_Prop", "none"), "none");
        EXPECT_EQ(ini.ReadString(section, "Orb_Shift", "none"), "none");
    }
    EXPECT_EQ(ini.ReadString("Event3", "_H", "none"), "none");

    TEventsList back;
    back.AddEvent(AspectEvent(9), false); // replaced by the file's events
    std::string formula;
    ASSERT_TRUE(back.ZurFileRead(file, formula));
    EXPECT_EQ(formula, "L1* L2+L3");
    EXPECT_EQ(back.UserName, "My list ");
    EXPECT_EQ(back.FileName, file);
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(EventsEqual(back.Event(i), list.Event(i))) << i;
        // EventsEqual ignores the colour and the group values, so a loss of these in the file
        // would show only in these separate checks.
        EXPECT_EQ(back.Event(i)._C, list.Event(i)._C) << i;
        EXPECT_EQ(back.Event(i).VVal1, i + 1) << i;
        EXPECT_EQ(back.Event(i).VVal3, -5 * i) << i;
    }
}

TEST(EventsList, ReadsByTheFileVersion)
{
    ScratchFolder dir;
    std::string formula = "unchanged";
    TEventsList list;

    // No version: the sections L1..L301.
    const std::string v1 = (dir / "v1.LMD").string();
    // Slot 300 becomes L301, the last section the reader looks at, and the gap before it must not
    // end the search.
    WriteEventsFile(v1, 1, {0, 1, 300});
    ASSERT_TRUE(list.ZurFileRead(v1, formula));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.UserName, "Old list");
    EXPECT_EQ(formula, "L1+L2");
    EXPECT_TRUE(EventsEqual(list.Event(2), AspectEvent(3)));

    // Version 3 holds no events the reader knows; the name and formula still come back.
    const std::string v3 = (dir / "v3.LMD").string();
    // The helper writes Event sections for version 3 too, so the events are present in the file
    // and it is the version number that keeps them from being read.
    WriteEventsFile(v3, 3, {0, 1});
    // The previous read left the same formula that is expected here, so it is cleared to show that
    // this read sets it.
    formula.clear();
    ASSERT_TRUE(list.ZurFileRead(v3, formula));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UserName, "Old list");
    EXPECT_EQ(formula, "L1+L2");

    // Sections with gaps (Event0 and Event2 only) close up in file order.
    const std::string gaps = (dir / "gaps.LMD").string();
    WriteEventsFile(gaps, 2, {0, 2});
    ASSERT_TRUE(list.ZurFileRead(gaps, formula));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(EventsEqual(list.Event(0), AspectEvent(1)));
    EXPECT_TRUE(EventsEqual(list.Event(1), AspectEvent(2)));
    list.DeleteEvent(1, false);
    EXPECT_EQ(list.Count(), 1);

    // A missing file: an empty list, an empty name, "L1", and success.
    list.AddEvent(AspectEvent(1), false);
    ASSERT_TRUE(list.ZurFileRead((dir / "none.LMD").string(), formula));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UserName, "");
    EXPECT_EQ(formula, "L1");

    // A file that cannot be read changes nothing.
    list.AddEvent(AspectEvent(5), false);
    list.UserName = "mine";
    list.FileName = "mine.LMD";
    // This makes folder.LMD a directory, so reading it as a file fails. Unlike a missing path,
    // which counts as an empty list, this must leave the events, both names and the formula
    // untouched.
    WriteBytes(dir / "folder.LMD" / "inside", "x");
    formula = "kept";
    EXPECT_FALSE(list.ZurFileRead((dir / "folder.LMD").string(), formula));
    EXPECT_FALSE(list.ZurFileAppend((dir / "folder.LMD").string(), formula));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.UserName, "mine");
    EXPECT_EQ(list.FileName, "mine.LMD");
    EXPECT_EQ(formula, "kept");
}

// A FORMULA key that is present but empty gives the empty formula it says, and the read says so; an
// absent key gives "L1" without a word.
TEST(EventsList, AnEmptyFormulaIsReadAndNamed)
{
    ScratchFolder folder;
    struct Case
    {
        const char* Text;
        const char* Formula;
        bool Notice;
    };
    // A formula of blanks is returned with its blanks but still counts as empty for the notice.
    // The absent key in the third case gives the default with no notice.
    const Case cases[] = {{"[OPTIONS]\r\nFORMULA=\r\n", "", true},
                          {"[OPTIONS]\r\nFORMULA=   \r\n", "   ", true},
                          {"[OPTIONS]\r\nUSERNAME=x\r\n", "L1", false},
                          {"[OPTIONS]\r\nFORMULA=L1+L2\r\n", "L1+L2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string file = (folder.path() / "list.zur").string();
        WriteBytes(file, c.Text);
        TEventsList list;
        std::string formula = "before";
        ASSERT_TRUE(list.ZurFileRead(file, formula));
        EXPECT_EQ(formula, c.Formula);
        EXPECT_EQ(!list.ReadNotice.empty(), c.Notice) << list.ReadNotice;
        if (c.Notice) EXPECT_NE(list.ReadNotice.find(file), std::string::npos);
        // The formula is reset so that a value left by the read cannot pass for the result of the
        // append.
        formula = "before";
        ASSERT_TRUE(list.ZurFileAppend(file, formula));
        EXPECT_EQ(!list.ReadNotice.empty(), c.Notice);
        // The same text is parsed without going through a file, and must give the same formula and
        // the same presence of a notice.
        list.ZurTextRead(c.Text, formula);
        EXPECT_EQ(formula, c.Formula);
        EXPECT_EQ(!list.ReadNotice.empty(), c.Notice);
    }
}

TEST(EventsList, AppendsUpToTheLastSlot)
{
    ScratchFolder dir;
    const std::string v1 = (dir / "v1.LMD").string(), v2 = (dir / "v2.LMD").string();
    WriteEventsFile(v1, 1, {0, 1});
    WriteEventsFile(v2, 2, {0, 1});

    TEventsList list;
    list.FileName = "main.LMD";
    // Filling 300 of the 301 slots leaves room for just one of the two events in the file.
    for (int i = 0; i < 300; ++i) {
        TEventDef d = AspectEvent(i % 10);
        list.AddEvent(d, false);
        // This colour is not in the palette, so the checks after the append can tell that earlier
        // events were recoloured too.
        d._C = 0x123456;
        list.SetEvent(i, d);
    }
    std::string formula;
    // The append succeeds although its second event finds no room, so a true result does not mean
    // that all events were taken.
    ASSERT_TRUE(list.ZurFileAppend(v1, formula));
    ASSERT_EQ(list.Count(), 301); // the first is stored, the second dropped
    EXPECT_TRUE(EventsEqual(list.Event(300), AspectEvent(1)));
    EXPECT_EQ(list.Event(0)._C, EventPalette[0]); // all colours reassigned
    EXPECT_EQ(list.Event(299)._C, EventPalette[299 % 6]);
    // Appending keeps the list's own file name but takes over the user name and the formula from
    // the appended file.
    EXPECT_EQ(list.FileName, "main.LMD");
    EXPECT_EQ(list.UserName, "Old list");
    EXPECT_EQ(formula, "L1+L2");

    // A version-2 file (the one version written) appends too.
    TEventsList small;
    small.AddEvent(AspectEvent(7), false);
    ASSERT_TRUE(small.ZurFileAppend(v2, formula));
    // One event was there and two are added; they follow it in file order, and the new slots take
    // their palette colours.
    ASSERT_EQ(small.Count(), 3);
    EXPECT_TRUE(EventsEqual(small.Event(1), AspectEvent(1)));
    EXPECT_TRUE(EventsEqual(small.Event(2), AspectEvent(2)));
    EXPECT_EQ(small.Event(2).VVal1, 0);
    EXPECT_EQ(small.Event(2)._C, EventPalette[2]);
}

TEST(EventsList, ReaderGivesEverySectionItsKindsDefaults)
{
    // The second event lacks a kept key: it takes its kind's default, not the first event's value.
    ScratchFolder dir;
    const std::string file = (dir / "kept.LMD").string();
    TEventsList list;
    TEventDef a = AspectEvent(1);
    // The first event carries its own A9 so that a value leaking from one section into the next
    // would be noticed.
    a.Aspect.A9 = 7;
    list.AddEvent(a, false);
    list.AddEvent(AspectEvent(2), false);
    ASSERT_TRUE(list.SaveToFile(file, "L1"));
    {
        TSpecIniFile ini(file);
        std::vector<std::string> lines = ini.ReadAll();
        std::string text;
        bool inSecond = false;
        for (const std::string& line : lines) {
            // The flag is set anew at every section header, so the A9 line is dropped from Event1
            // only and the first event keeps its 7. The rfind calls with position 0 test how a
            // line begins.
            if (line.rfind("[", 0) == 0) inSecond = line == "[Event1]";
            if (inSecond && line.rfind("A9=", 0) == 0) continue;
            text += line + "\n";
        }
        WriteBytes(file, text);
    }
    TEventsList back;
    std::string formula;
    ASSERT_TRUE(back.ZurFileRead(file, formula));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Event(0).Aspect.A9, 7);
    EXPECT_EQ(back.Event(1).Aspect.A9, DefaultEventDefs()[EventKind::Aspect].Aspect.A9);
}

TEST(EventsList, AFailedSaveReportsFalseAndLeavesTheFile)
{
    ScratchFolder dir;
    TEventsList list;
    list.AddEvent(AspectEvent(1), false);
    WriteBytes(dir / "plain", "a file");
    const std::string below = (dir / "plain" / "x.LMD").string(); // its folder is a file
    EXPECT_FALSE(list.SaveToFile(below, "L1"));
    EXPECT_EQ(ReadBytes(dir / "plain"), "a file");
    WriteBytes(dir / "folder.LMD" / "inside", "kept"); // a file that cannot be read is never replaced
    EXPECT_FALSE(list.SaveToFile((dir / "folder.LMD").string(), "L1"));
    EXPECT_EQ(ReadBytes(dir / "folder.LMD" / "inside"), "kept");
    // The listing also shows that the failed saves left no extra file in the folder.
    EXPECT_EQ(testsupport::Listing(dir.path()), (std::vector<std::string>{"folder.LMD", "plain"}));
}

class FormulaCheck : public ::testing::Test
{
protected:
    // Formula variables are shared state that outlives a test. Clearing them before and after
    // keeps names bound by one test from making an unknown identifier known in another.
    void SetUp() override { FormulaClearVariables(); }
    void TearDown() override { FormulaClearVariables(); }

    static TEventsList ListOf(const std::vector<bool>& instant)
    {
        TEventsList list;
        // The modulo keeps the body within 0 to 9 for lists of any length.
        for (std::size_t i = 0; i < instant.size(); ++i)
            list.AddEvent(AspectEvent(static_cast<int>(i) % 10, instant[i]), false);
        return list;
    }
};

TEST_F(FormulaCheck, ClassesAndMessages)
{
    const std::string unknownL9 = "Error in logical equation !   unknown identifier \"L9\"";
    const std::string parentheses = "Error in logical equation !  \"(\" or \")\" requiere";
    struct Case
    {
        std::vector<bool> instant;
        std::string formula;
        // For a filled list, 0 means the formula gives zero when instantaneous events count as 0,
        // 1 means it does not, and 2 means an error. With L1 instantaneous and L2 not, L1*L2 is
        // zero and has class 0, while L1+L2 keeps the value of L2 and has class 1. Formulas with
        // filter or Range have class 1 here although L1 is a zero factor.
        int klass;
        std::string message;
    };
    // NOT is replaced as text before evaluation, which is why NOTE is reported as RRRE. In 1/L1
    // the divisor is 0, an error without a message. An empty list gives 2 with no message, even
    // when a parenthesis is missing.
    const std::vector<Case> cases = {
        {{false}, "L1", 1, ""},
        {{true}, "L1", 0, ""},
        {{true, false}, "L1*L2", 0, ""},
        {{true, false}, "L1+L2", 1, ""},
        {{true}, "NOT(L1)", 1, ""},  // RRR(0) = 1
        {{false}, "not(l1)", 1, ""}, // RRR(x) = 0.1
        {{true}, "L1*filter(L1,1,2)", 1, ""},
        {{true}, "L1*Range(L1,1,2)", 1, ""},
        {{false}, "(L1", 2, parentheses},
        {{false, false, false}, "L9", 2, unknownL9},
        {{true}, "NOTE+L1", 2, "Error in logical equation !   unknown identifier \"RRRE\""},
        {{true}, "1/L1", 2, ""}, // other errors give no message
        {{}, "L1", 2, ""},
        {{}, "(L1", 2, ""},
    };
    for (const Case& c : cases) {
        const TEventsList list = ListOf(c.instant);
        // The old text must be gone after each call, so a caller never shows a message from an
        // earlier check.
        std::string message = "old";
        EXPECT_EQ(list.CheckFormula(c.formula, message), c.klass) << c.formula;
        EXPECT_EQ(message, c.message) << c.formula;
    }
}

TEST_F(FormulaCheck, NamesOfALongerListAreGone)
{
    // Entry 400 lies well beyond the entries the lists here use, and its name does not have the
    // form of an event name, so both checks must leave it alone.
    FormulaSetVariableEntry(400, "Close", 5); // other names stay
    std::string message;
    EXPECT_EQ(ListOf(std::vector<bool>(12, false)).CheckFormula("L9+L12", message), 1);
    // Events are bound by their number counted from 1, so L12 sits in entry 12.
    EXPECT_EQ(FormulaFindVariable("L12"), 12);
    FormulaSetVariableEntry(450, "l20", 1); // also names bound elsewhere
    // Going from twelve events to three must remove L4 to L12. If they stayed bound, L9 would be
    // accepted although the list has no such event.
    EXPECT_EQ(ListOf({false, false, true}).CheckFormula("L9", message), 2);
    EXPECT_EQ(message, "Error in logical equation !   unknown identifier \"L9\"");
    // Zero means that the name is not bound. The name was stored as l20 and is asked for as L20,
    // so the removal must not depend on case.
    EXPECT_EQ(FormulaFindVariable("L20"), 0);
    EXPECT_EQ(FormulaFindVariable("Close"), 400);
    EXPECT_EQ(FormulaVariableValue(3), 0.0); // the instantaneous L3 is bound to 0
    // The trial value of an event that is not instantaneous lies in a range that excludes zero,
    // which keeps it distinct from the 0 bound to L3. Only the range is checked, so the test does
    // not rely on an exact value.
    const double trial = FormulaVariableValue(1);
    EXPECT_GE(trial, 0.123456789);
    EXPECT_LT(trial, 1.123456789);
}

} // namespace
