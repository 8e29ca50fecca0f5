// The events model: items, copies and clears, the model file (plain, under a prefix, protected) and
// its failures.
#include "core/settings/settings_file.hpp"
#include "events/definition/event_ini.hpp"
#include "events/lists/event_equality.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/protected_model.hpp"
#include "model_fixture.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qv;
using modeltest::AspectEvent;
using modeltest::CycleEvent;
using modeltest::RecordingServices;
using modeltest::WeekdayEvent;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

// A model of three items of different kinds with every model field set.
void FillSample(TEvList& m)
{
    // The items differ in what they leave empty: the first has everything, the second no weight,
    // orb or shift, the third no name and no shift. Sharpness 9 is unlike the 2.7 that loading
    // gives, so the round trip shows that the file does not bring it back.
    m.AddEvent(AspectEvent(0, 1), "Sun - Moon", 2.5, 4, 1.5, 9);
    m.AddEvent(WeekdayEvent(3), "Wednesday", 1e10, 1e10, 1e10, 9);
    TEventDef cycle = CycleEvent(29.5);
    cycle.GrInd = 2;
    m.AddEvent(cycle, "", -0.75, 3, 1e10, 9);
    m.Header = "My model";
    m.Formula = "L1 AND L2";
    m.Style = 7;
    m.CycType = 3;
    m.MinRange = -2.5;
    m.MaxRange = 12.25;
    m.UserI1 = 11;
    m.UserI2 = -4;
    m.Zuvo_CountGroups = 3;
    m.Zuvo_Headers = "A@B@C@";
    m.Zuvo_Weights = "1;2;3;";
    m.Zuvo_UseWeights = "1;0;1;";
    m.Zuvo_WeightsMin = "-10;-5;-1;";
    m.Zuvo_WeightsMax = "10;5;1;";
}

// Compares all items of a with those of b from firstOfB on, and b may hold none beyond them.
// Weight and sharpness are left out because a file does not return them unchanged: an empty weight
// loads as 1. A failed ASSERT here ends only this helper, and the calling test goes on.
void ExpectSameItems(const TEvList& a, const TEvList& b, int firstOfB = 0)
{
    ASSERT_EQ(a.Count() + firstOfB, b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const TEvListItem& x = a.Item(i);
        const TEvListItem& y = b.Item(i + firstOfB);
        SCOPED_TRACE(i);
        EXPECT_TRUE(EventsEqual(x.Event, y.Event));
        EXPECT_EQ(x.Event.GrInd, y.Event.GrInd);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.Orb, y.Orb);
        EXPECT_EQ(x.Shift, y.Shift);
    }
}

TEST(EvList, ItemsAndTheirCopies)
{
    TEvList m;
    EXPECT_EQ(m.Zuvo_CountGroups, 1);
    EXPECT_EQ(m.Zuvo_Headers, "All Events");
    EXPECT_EQ(m.Zuvo_WeightsMax, "10;");
    EXPECT_EQ(m.CycType, 1);

    TEventDef d = AspectEvent(0, 1);
    d.UVL1 = 0;
    m.AddEvent(d, "first", 2, 3, 4, 5);
    EXPECT_EQ(m.Item(0).Event.UVL1, 1); // every added item is in use
    EXPECT_EQ(m.Item(0).Tag1, 100);
    EXPECT_EQ(m.Item(0).Tag2, 0);
    m.AddItem(m.Item(0));
    EXPECT_EQ(m.Item(1).Name, ""); // AddItem gives the copy no name
    EXPECT_EQ(m.Item(1).Sharpness, 5);
    m.AddEvent(WeekdayEvent(2), "third", 1, 1e10, 1e10, 2.7);

    TEvListItem copy;
    // The caller gets both a copy and a pointer to the stored item; changes reach the model only
    // through the pointer.
    const TEvListItem* stored = m.GetItem(2, copy);
    EXPECT_EQ(stored, m.ItemPtr(2));
    EXPECT_EQ(copy.Name, "third");
    // Reading outside the range throws, whereas the deletions below ignore such indices.
    EXPECT_THROW(m.GetItem(3, copy), std::out_of_range);
    EXPECT_THROW(m.ItemPtr(-1), std::out_of_range);
    EXPECT_TRUE(m.ContainsEvent(WeekdayEvent(2)));
    EXPECT_FALSE(m.ContainsEvent(WeekdayEvent(4)));

    m.DeleteItem(7); // outside: nothing
    // The indices refer to the list as it was before the call, and a repeated one counts once. If
    // 0 were deleted first and 2 looked up afterwards, the third item would already have moved to
    // index 1 and would survive.
    m.DeleteItems({0, 2, 2, 9, -1});
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Item(0).Sharpness, 5); // the copy of the first item is what remains

    m.ItemPtr(0)->Event.GrInd = 5;
    m.SetDefaultGroups();
    EXPECT_EQ(m.Item(0).Event.GrInd, 0);
}

TEST(EvList, ClearAssignAndAppend)
{
    TEvList source;
    FillSample(source);
    source.FileName = "source.hyp";
    source.Protected = true;

    TEvList target;
    target.AddEvent(WeekdayEvent(1), "old", 1, 1e10, 1e10, 2.7);
    // These values differ from those of the source, so the checks further down can tell a field
    // that was kept from one that was copied.
    target.Style = 1;
    target.CycType = 9;
    target.FileName = "target.hyp";
    target.Assign(source);
    ExpectSameItems(source, target);
    EXPECT_EQ(target.Header, "My model");
    EXPECT_EQ(target.Formula, "L1 AND L2");
    EXPECT_TRUE(target.Protected);
    EXPECT_EQ(target.MaxRange, 12.25);
    EXPECT_EQ(target.UserI2, -4);
    EXPECT_EQ(target.Zuvo_CountGroups, 3);
    EXPECT_EQ(target.Zuvo_WeightsMin, "-10;-5;-1;");
    // Not copied:
    EXPECT_EQ(target.Style, 1);
    EXPECT_EQ(target.CycType, 9);
    EXPECT_EQ(target.FileName, "target.hyp");

    target.Assign(target); // a model assigned to itself stays as it is
    EXPECT_EQ(target.Count(), 3);
    // Appending a model to itself has to fix the number of items beforehand; a loop that ran up to
    // the growing count would never end. Three items become six.
    target.AppendList(target);
    EXPECT_EQ(target.Count(), 6);

    TEvList plain;
    plain.AppendList(source);
    EXPECT_TRUE(plain.Protected); // protected when either was
    // Apart from the items, the protection is what AppendList takes over here; the header stays
    // empty.
    EXPECT_EQ(plain.Header, "");

    target.Clear();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.Header, "");
    EXPECT_EQ(target.Zuvo_Headers, "");
    EXPECT_EQ(target.Zuvo_WeightsMax, "");
    EXPECT_FALSE(target.Protected);
    EXPECT_EQ(target.Formula, "L1 AND L2"); // kept by Clear
    // The group count survives Clear although the header and weight texts are emptied, so code
    // that splits those texts by Zuvo_CountGroups cannot assume that they match. A new model
    // differs again, with one group named All Events.
    EXPECT_EQ(target.Zuvo_CountGroups, 3);
    EXPECT_EQ(target.FileName, "target.hyp");
    EXPECT_EQ(target.Style, 1);
    EXPECT_EQ(target.UserI1, 11);
}

TEST(EvList, FileRoundTripWithoutPrefix)
{
    ScratchFolder dir;
    const std::string file = (dir / "model.hyp").string();
    TEvList saved;
    FillSample(saved);
    ASSERT_TRUE(saved.SaveToFile(file, ""));

    TEvList loaded;
    // The result is the number of sections in the file less one, not the number of events read.
    // Here both are 3, but in the shared file further down seven sections give 6 for a model of
    // three events.
    EXPECT_EQ(loaded.LoadFromFile(file, "", 0), 3); // four sections
    ExpectSameItems(saved, loaded);
    EXPECT_EQ(loaded.Item(0).Weight, 2.5);
    EXPECT_EQ(loaded.Item(1).Weight, 1); // no weight stored
    EXPECT_EQ(loaded.Item(2).Weight, -0.75);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.Item(i).Sharpness, 2.7);
    // The model remembers the path it was loaded from, whereas Assign and Clear leave FileName
    // alone.
    EXPECT_EQ(loaded.FileName, file);
    EXPECT_EQ(loaded.Header, "My model");
    EXPECT_EQ(loaded.Formula, "L1 AND L2");
    EXPECT_FALSE(loaded.Protected);
    EXPECT_EQ(loaded.Style, 7);
    EXPECT_EQ(loaded.CycType, 3);
    EXPECT_EQ(loaded.MinRange, -2.5);
    EXPECT_EQ(loaded.MaxRange, 12.25);
    EXPECT_EQ(loaded.UserI1, 11);
    EXPECT_EQ(loaded.UserI2, -4);
    EXPECT_EQ(loaded.Zuvo_CountGroups, 3);
    EXPECT_EQ(loaded.Zuvo_Headers, "A@B@C@");
    EXPECT_EQ(loaded.Zuvo_Weights, "1;2;3;");
    EXPECT_EQ(loaded.Zuvo_UseWeights, "1;0;1;");
    EXPECT_EQ(loaded.Zuvo_WeightsMin, "-10;-5;-1;");
    EXPECT_EQ(loaded.Zuvo_WeightsMax, "10;5;1;");

    // The options keys in their order, then Event0..Event2.
    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"OPTIONS", "Event0", "Event1", "Event2"}));
    EXPECT_EQ(ini.ReadSection("OPTIONS"),
              (std::vector<std::string>{"HEADER", "NObjMod", "ProtectedModel", "STYLE", "CycType", "COUNT",
                                        "MinRange", "MaxRange", "UserI1", "UserI2", "Zuvo_CountGroups",
                                        "Zuvo_Headers", "Zuvo_Weights", "Zuvo_UseWeights", "Zuvo_WeightsMin",
                                        "Zuvo_WeightsMax", "VERSION_ZUR_FILE", "FORMULA"}));
    EXPECT_EQ(ini.ReadString("OPTIONS", "COUNT", ""), "3");
    // Ranges are stored as text with ten decimals, so finer digits of a limit do not survive a
    // save.
    EXPECT_EQ(ini.ReadString("OPTIONS", "MinRange", ""), "-2.5000000000");

    // Loading appends to the items held.
    loaded.LoadFromFile(file, "", 0);
    // The second load leaves six items; the offset of 3 compares the newly read ones, and the
    // helper's count check shows that the first three are still there.
    ExpectSameItems(saved, loaded, 3);
}

TEST(EvList, AbsentKeysTakeTheirDefaults)
{
    ScratchFolder dir;
    const std::string file = (dir / "bare.LMD").string();
    {
        TSpecIniFile ini(file);
        // A key with an empty value acts like a missing one here: the formula loads as L1.
        ini.WriteString("OPTIONS", "FORMULA", "");
        EventWrite(WeekdayEvent(1), ini, "Event0", 1e10, "no weight", 1e10, 1e10);
        EventWrite(WeekdayEvent(2), ini, "anything", 3, "other name", 1e10, 1e10);
        ini.WriteString("broken", "x", "1"); // no `_H`: not an event
        ini.UpdateFile();
    }
    TEvList m;
    // Missing keys fall into two groups. Protected and UserI1 keep what the model held before,
    // while the cycle type, the range and the group fields are overwritten: the header text set
    // here is lost, and the group count becomes 0, not the 1 of a new model.
    m.Protected = true; // ProtectedModel absent: kept
    m.UserI1 = 5;
    m.Zuvo_Headers = "kept?";
    // Four sections give 3 although only two of them hold an event, so Count and not this result
    // tells how many were loaded.
    EXPECT_EQ(m.LoadFromFile(file, "", 0), 3);
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Item(0).Weight, 1);
    EXPECT_EQ(m.Item(1).Weight, 3);
    EXPECT_EQ(m.Item(1).Name, "other name"); // every section but OPTIONS is read
    EXPECT_EQ(m.Formula, "L1");
    // Without a HEADER key the file name stands in, without its folder.
    EXPECT_EQ(m.Header, "bare.LMD");
    EXPECT_TRUE(m.Protected);
    EXPECT_EQ(m.UserI1, 5);
    EXPECT_EQ(m.CycType, 1);
    EXPECT_EQ(m.MaxRange, 1);
    EXPECT_EQ(m.Zuvo_CountGroups, 0);
    EXPECT_EQ(m.Zuvo_Headers, "");

    // A missing file: 0 and nothing changes.
    EXPECT_EQ(m.LoadFromFile((dir / "none.hyp").string(), "", 0), 0);
    EXPECT_EQ(m.Count(), 2);
    // FileName changes only when the file is found, so after a failed load it still names the last
    // file read.
    EXPECT_EQ(m.FileName, file);

    // Only the events, no options.
    TEvList events;
    events.Header = "mine";
    // The 0 does not mean failure, as both events arrive; callers have to look at Count.
    EXPECT_EQ(events.LoadEventSections(file), 0);
    EXPECT_EQ(events.Count(), 2);
    EXPECT_EQ(events.Header, "mine");
    EXPECT_EQ(events.FileName, file);
}

TEST(EvList, SectionLimitCountsTheOptionsSection)
{
    ScratchFolder dir;
    const std::string file = (dir / "m.hyp").string();
    TEvList saved;
    for (int day = 1; day <= 3; ++day)
        saved.AddEvent(WeekdayEvent(day), "", 1, 1e10, 1e10, 2.7);
    saved.SaveToFile(file, "");
    TEvList m;
    // A limit of 3 covers OPTIONS, Event0 and Event1, so the third event stays out. The 0 passed
    // in the other tests sets no limit.
    EXPECT_EQ(m.LoadFromFile(file, "", 3), 3);
    ASSERT_EQ(m.Count(), 2);
    EXPECT_TRUE(EventsEqual(m.Item(1).Event, WeekdayEvent(2)));
}

TEST(EvList, DamagedFilesLoadTheirCompleteSections)
{
    ScratchFolder dir;
    const std::string file = (dir / "m.hyp").string();
    TEvList saved;
    FillSample(saved);
    saved.SaveToFile(file, "");
    const std::string text = ReadBytes(file);

    // Cut after each complete section: exactly the events before the cut come back.
    const std::vector<std::size_t> ends = {text.find("[Event1]"), text.find("[Event2]"), text.size()};
    for (std::size_t k = 0; k < ends.size(); ++k) {
        // The cut for k = 0 falls just before Event1 and leaves the options and one event. The
        // COUNT key in those options still says 3, so loading has to go by the sections present
        // and not by that number.
        WriteBytes(file, text.substr(0, ends[k]));
        TEvList m;
        m.LoadFromFile(file, "", 0);
        ASSERT_EQ(m.Count(), static_cast<int>(k) + 1);
        for (int i = 0; i <= static_cast<int>(k); ++i)
            EXPECT_TRUE(EventsEqual(m.Item(i).Event, saved.Item(i).Event));
    }
    // Cut anywhere, or bytes overwritten at random: never a crash, never more events than sections.
    std::mt19937 random(27);
    for (int trial = 0; trial < 200; ++trial) {
        // Even trials only cut the text, odd ones also overwrite up to twenty bytes. The generator
        // has a fixed seed, so a failing trial comes back with the same bytes on the next run.
        std::string damaged = text.substr(0, random() % text.size());
        if (trial % 2 == 1)
            for (int j = 0; j < 20 && !damaged.empty(); ++j)
                damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        WriteBytes(file, damaged);
        TEvList m;
        m.LoadFromFile(file, "", 0);
        EXPECT_LE(m.Count(), 3);
    }
}

TEST(EvList, PrefixesShareOneFile)
{
    ScratchFolder dir;
    const std::string file = (dir / "shared.ini").string();
    TEvList y;
    y.AddEvent(WeekdayEvent(5), "Friday", 1, 1e10, 1e10, 2.7);
    y.Header = "model Y";
    ASSERT_TRUE(y.SaveToFile(file, "Y_"));
    {
        TSpecIniFile ini(file);
        ini.WriteString("Window", "Left", "10"); // a section of no model
        ini.UpdateFile();
    }

    TEvList x;
    FillSample(x);
    ASSERT_TRUE(x.SaveToFile(file, "X_"));
    // The second save must neither double the X_ sections nor disturb the others: the Y_ sections
    // and Window keep their places in front, and X_ follows once at the end.
    ASSERT_TRUE(x.SaveToFile(file, "X_")); // again: the old X_ sections are replaced
    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Y_OPTIONS", "Y_Event0", "Window", "X_OPTIONS",
                                                            "X_Event0", "X_Event1", "X_Event2"}));
    EXPECT_EQ(ini.ReadString("Window", "Left", ""), "10");

    TEvList readX;
    EXPECT_EQ(readX.LoadFromFile(file, "X_", 0), 6);
    ExpectSameItems(x, readX);
    EXPECT_EQ(readX.Header, "My model");
    TEvList readY;
    readY.LoadFromFile(file, "Y_", 0);
    ASSERT_EQ(readY.Count(), 1);
    EXPECT_EQ(readY.Item(0).Name, "Friday");
    EXPECT_EQ(readY.Header, "model Y");

    // Without a prefix every section of the file is replaced.
    ASSERT_TRUE(y.SaveToFile(file, ""));
    // An empty prefix claims the whole file, so the X_ sections and even Window, which belongs to
    // no model, are gone.
    EXPECT_EQ(TSpecIniFile(file).ReadSections(), (std::vector<std::string>{"OPTIONS", "Event0"}));
}

TEST(EvList, ProtectedModelNames)
{
    struct Case
    {
        const char* name;
        bool isProtected;
    };
    // The expected results fit one rule: drop the folders, split the rest at the dots, ignore
    // empty parts and compare the second part with hpp in any case. So model.hpp.bak counts as
    // protected, whereas my.model.hpp does not, its second part being model; .hpp has no second
    // part at all.
    const Case cases[] = {
        {"model.hpp", true},     {"model.HPP", true},  {"DYN\\Model.Hpp", true}, {"/tmp/x.y/model.hpp", true},
        {"my.model.hpp", false}, {"model.hyp", false}, {"model", false},         {".hpp", false},
        {"model.hpp.bak", true}, {"model..hpp", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsProtectedModelName(c.name), c.isProtected) << c.name;
}

TEST(EvList, ProtectedFileNeverLeavesAPlainCopy)
{
    testsupport::OwnProgramFolder home;
    ScratchFolder temp, runtime;
    // Both variables point to empty folders, so a plain temporary copy left in either would show
    // up in the listings below. The folders are declared first and therefore outlive the variables
    // that name them.
    const testsupport::ScopedEnv tmpdir("TMPDIR", temp.path().c_str());
    const testsupport::ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
    fs::create_directories(home.Folder() / "DYN");

    TEvList saved;
    FillSample(saved);
    saved.Protected = false; // the file's key says 0
    ASSERT_TRUE(saved.SaveToFile("DYN\\model.hpp", ""));
    ASSERT_TRUE(saved.SaveToFile("DYN\\plain.hyp", ""));
    const std::string scrambled = ReadBytes(home.Folder() / "DYN" / "model.hpp");
    const std::string plain = ReadBytes(home.Folder() / "DYN" / "plain.hyp");
    // The loop below indexes both strings with one counter, so equal lengths have to be
    // established first.
    ASSERT_EQ(scrambled.size(), plain.size());
    std::size_t same = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        same += scrambled[i] == plain[i];
    EXPECT_EQ(same, 0u); // every byte differs
    // Scrambling is undone by the same function: applied to the protected bytes, it gives back the
    // plain ones.
    EXPECT_EQ(ScrambleModelBytes(scrambled), plain);

    TEvList loaded;
    EXPECT_EQ(loaded.LoadFromFile("DYN\\model.hpp", "", 0), 3);
    ExpectSameItems(saved, loaded);
    EXPECT_TRUE(loaded.Protected); // protected by its form
    EXPECT_EQ(loaded.Header, "My model");

    // With a prefix the other model of the protected file stays.
    TEvList other;
    other.AddEvent(WeekdayEvent(6), "Saturday", 1, 1e10, 1e10, 2.7);
    ASSERT_TRUE(other.SaveToFile("DYN\\model.hpp", "B_"));
    TEvList both;
    // The file now has six sections, hence 5. With an empty prefix every section except OPTIONS is
    // tried, so the event under B_ joins the other three, while B_OPTIONS is no event and adds
    // nothing.
    EXPECT_EQ(both.LoadFromFile("DYN\\model.hpp", "", 0), 5);
    EXPECT_EQ(both.Count(), 4);
    TEvList onlyB;
    onlyB.LoadFromFile("DYN\\model.hpp", "B_", 0);
    ASSERT_EQ(onlyB.Count(), 1);
    EXPECT_EQ(onlyB.Item(0).Name, "Saturday");

    // This has to come before the file routines below, which put further files into DYN. After two
    // protected saves and three loads only the two targets may be there.
    EXPECT_EQ(testsupport::Listing(home.Folder() / "DYN"),
              (std::vector<std::string>{"model.hpp", "plain.hyp"}));
    EXPECT_TRUE(testsupport::Listing(temp.path()).empty());
    EXPECT_TRUE(testsupport::Listing(runtime.path()).empty());

    // The file routines transform whole files.
    ScrambleModelFile("DYN\\plain.hyp", "DYN\\copy.hpp");
    EXPECT_EQ(ReadBytes(home.Folder() / "DYN" / "copy.hpp"), scrambled);
    UnscrambleModelFile("DYN\\copy.hpp", "DYN\\back.hyp");
    EXPECT_EQ(ReadBytes(home.Folder() / "DYN" / "back.hyp"), plain);
    WriteBytes(home.Folder() / "DYN" / "empty.hyp", "");
    ScrambleModelFile("DYN\\empty.hyp", "DYN\\empty.hpp");
    EXPECT_EQ(ReadBytes(home.Folder() / "DYN" / "empty.hpp"), "");
}

TEST(EvList, ReadOnlyTargetStaysAsItWas)
{
    RecordingServices services;
    ScratchFolder dir;
    // Both names are tried because the plain and the protected form have to refuse alike, with the
    // same message and the old bytes intact.
    for (const char* name : {"locked.hyp", "locked.hpp"}) {
        const fs::path file = dir / name;
        WriteBytes(file, "[OPTIONS]\nHEADER=old\n");
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        TEvList m;
        FillSample(m);
        // The recorder lives through both rounds, so the messages are emptied each time and the
        // comparison sees those of one save only.
        services.messages.clear();
        EXPECT_FALSE(m.SaveToFile(file.string(), ""));
        EXPECT_EQ(services.messages,
                  (std::vector<std::string>{"The file " + file.string() + " is read only!"}));
        EXPECT_EQ(ReadBytes(file), "[OPTIONS]\nHEADER=old\n");
        fs::permissions(file, fs::perms::owner_all);
    }
    // A file that cannot be written for another reason is reported, not passed over.
    TEvList m;
    services.messages.clear();
    // A folder that bears the file's name exists but cannot be written as a file, which makes the
    // save fail without any read-only flag.
    fs::create_directories(dir / "a folder.hyp");
    EXPECT_FALSE(m.SaveToFile((dir / "a folder.hyp").string(), ""));
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST(EvList, LargeReadsShowProgressAndRefuseReentry)
{
    RecordingServices services;
    services.progressPicture = true;
    ScratchFolder dir;
    const std::string file = (dir / "large.hyp").string();
    TEvList saved;
    // 600 events and the options make 601 sections, above the 500 at which progress starts to
    // show.
    for (int i = 0; i < 600; ++i)
        saved.AddEvent(WeekdayEvent(1 + i % 7), "e" + std::to_string(i), 1, 1e10, 1e10, 2.7);
    saved.SaveToFile(file, "");

    TEvList m;
    int refused = 0;
    services.onPump = [&] {
        // A handler that runs meanwhile cannot start another file operation of the model; what it adds
        // stays, before the items read.
        EXPECT_TRUE(m.FileOperationRunning());
        refused += m.LoadFromFile(file, "", 0) == 0;
        refused += !m.SaveToFile(file, "");
        // The check for an empty model makes the handler add its item just once. It also relies on
        // the items read staying out of the model until the pumping is over, which is why the
        // added one ends up at index 0.
        if (m.Count() == 0) m.AddEvent(WeekdayEvent(7), "added meanwhile", 1, 1e10, 1e10, 2.7);
    };
    EXPECT_EQ(m.LoadFromFile(file, "", 0), 600);
    EXPECT_FALSE(m.FileOperationRunning());
    ASSERT_EQ(m.Count(), 601);
    EXPECT_EQ(m.Item(0).Name, "added meanwhile");
    EXPECT_EQ(m.Item(600).Name, "e599");
    ASSERT_FALSE(services.progress.empty());
    EXPECT_EQ(services.progress.front(), 0);
    EXPECT_EQ(services.progress.back(), 100);
    // The values 0 to 100, both included, are 101 calls, although 601 sections were read.
    EXPECT_EQ(services.progress.size(), 101u); // once per percent
    EXPECT_EQ(services.progressHidden, 1);
    // Each pump tried one load and one save, and both must have been refused every time.
    EXPECT_EQ(refused, 2 * services.pumps);

    // At 500 sections or fewer (the limit counts) nothing is shown.
    services.progress.clear();
    // The handler expects m to be in the middle of a file operation, which is no longer so; left
    // in place, it would fail if the next load pumped.
    services.onPump = nullptr;
    TEvList small;
    small.LoadFromFile(file, "", 200);
    EXPECT_TRUE(services.progress.empty());
}

} // namespace
