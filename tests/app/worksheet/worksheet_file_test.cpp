// The worksheet file: record order and numbers over fake model kinds, the reading rules, hex records,
// strategies, the failure paths of writing and checking, and the view and bar steps of opening.
#include "app/strategy/strategy_table.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "astro/atlas/exchange_location.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qv;

// Reads the container back from disk and returns its record names in stored order, so a test that
// compares the whole list catches a misplaced, missing or extra record alike.
std::vector<std::string> Names(const std::string& File)
{
    return TMultiFile(File).Index;
}

// The records a save in these tests starts with, in this order. Model windows, the view and object
// records and the strategies come after them.
const std::vector<std::string> PricePart{"Task File:TZ",   "Task File:TradeTime",  "Task File:Options",
                                         "Task File:Data", "Task File:Indicators", "Task File:Primitives"};

// Fake model kinds: each registered kind writes one window per entry of its list, each part's file
// holding the window's name and the part; what a reopening got is recorded.
class WorksheetFileTest : public ::testing::Test
{
protected:
    WorksheetFileTest()
    {
        // A worksheet holds a history: one daily bar.
        TSingle_Time_Set* bar = series_.NewBar();
        // The moment is 2 January 2024 at 9.5 hours, held in Julian centuries like the other times
        // of the series.
        bar->Time = JulianCenturies1900(2024, 1, 2, 9.5);
        // The empty value goes in first, so that after the loop just the first four values are
        // real: 10, 11, 12 and 13.
        bar->Values.fill(EmptyValue);
        for (int k = 0; k < 4; ++k)
            bar->Values[static_cast<std::size_t>(k)] = 10 + k;
    }

    // The model kinds and the curve reader are global, and the registered functions hold a pointer
    // to this fixture. They must be taken out before it dies, or a later test would call into a
    // destroyed object.
    ~WorksheetFileTest() override
    {
        for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
            UnregisterWorksheetModelKind(kind.Prefix());
        WorksheetStrategyCurveReader() = nullptr;
    }

    // Registers a kind whose windows are steered by their names: "fail" throws, "none" writes
    // nothing, a name found in bytes_ puts those bytes into its last part, and other names give a
    // short text per part. Prefix is kept as a pointer, so it has to outlive the registration; the
    // literals used here do. An empty list registers a kind that can be opened but has nothing to
    // save.
    void Fake(const char* Prefix, std::vector<std::string> Windows)
    {
        WorksheetModelKind kind;
        kind.Prefix = Prefix;
        // Called during a save. The name list is held by value because the caller's copy is gone
        // by then, while bytes_ is reached through the fixture and so is read when the window is
        // written.
        kind.Windows = [this, Windows] {
            std::vector<WorksheetWindowWriter> writers;
            for (const std::string& w : Windows)
                writers.push_back([this, w](const WorksheetFiles& Files) {
                    if (w == "fail") throw std::runtime_error("the writer broke off");
                    if (w == "none") return; // writes no file
                    // Given bytes go to the last part (the neural net's hexadecimal one).
                    for (std::size_t p = 0; p < Files.size(); ++p)
                        testsupport::WriteBytes(Files[p], bytes_.count(w) && p + 1 == Files.size()
                                                              ? bytes_[w]
                                                              : w + " part " + std::to_string(p) + "\r\n");
                });
            return writers;
        };
        // Joins the prefix and the content of each file with bars, so one string shows the kind,
        // the number of parts and their order; an empty part shows as nothing after its bar. The
        // last part is also kept alone for byte comparison.
        kind.Open = [this, Prefix](const WorksheetFiles& Files, WorksheetOpening& Opening) {
            std::string got = Prefix;
            for (const std::string& f : Files)
                got += "|" + testsupport::ReadBytes(f);
            opened_.push_back(got);
            last_.push_back(testsupport::ReadBytes(Files.back()));
            dropped_.push_back(Opening.BarsDropped);
        };
        // Registering a prefix again replaces the former kind, which the failed-write test relies
        // on when it gives PHENOMENA_ a second list of windows.
        RegisterWorksheetModelKind(std::move(kind));
    }

    // Returns an empty string on success and the reason as text on failure. Steps are appended to
    // steps_, which is not cleared here, so a test that saves twice sees the steps of both saves.
    std::string Save(std::string File = {})
    {
        if (File.empty()) File = (folder_ / "a.wqv").string();
        WorksheetSaveRequest r;
        r.Series = &series_;
        r.FileName = File;
        r.Strategies = &table_;
        r.Step = [this](const std::string& s) { steps_.push_back(s); };
        return WriteWorksheet(r);
    }

    std::filesystem::path folder_ = testsupport::FreshFolder("worksheet");
    // A series made with a capacity sets the program's capacity: the later tests' histories need theirs.
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    // Room for 1000 bars with a step of one day, written as a fraction of a Julian century. It
    // must stay below capacity_: members are built in the order of declaration, so the guard takes
    // the old capacity before this constructor changes it.
    TTime_Set series_{1000, 1.0 / 36525.0};
    TStrategyTable table_;
    // Content by window name, for windows that need exact bytes instead of the default text.
    std::map<std::string, std::string> bytes_;
    std::vector<std::string> steps_, opened_, last_;
    // The BarsDropped flag as each opened window saw it, in opening order.
    std::vector<bool> dropped_;
};

TEST_F(WorksheetFileTest, RecordsStandInOrderWithOneNumberPerWindow)
{
    ASSERT_EQ(Save(), "");
    std::vector<std::string> plain = PricePart;
    // With no model kind registered and no strategy in the table, these two records end the file.
    plain.insert(plain.end(), {"Task File:RT_PARAMETERS_VIEW", "Task File:USE_OBJECTS"});
    EXPECT_EQ(Names((folder_ / "a.wqv").string()), plain);

    // Two composite windows and one neural net, created in that order (the neural nets are written
    // second, whatever the order of creation). A window whose writer writes nothing uses its number.
    Fake("COMPOSITE_TERMS_", {"c0", "c1"});
    Fake("NN_TERMS_NN1_", {"n2"});
    Fake("PHENOMENA_", {"none"});
    Fake("ZUR_MODEL_LMD", {"events"});
    Fake("DOZAZ_AVIVAR_", {"turbo"});
    ASSERT_EQ(Save(), "");
    std::vector<std::string> models = plain;
    // One counter runs through the windows of all kinds: c0 and c1 take 0 and 1, the neural net 2,
    // the silent phenomena window 3 and the events model 4, though its name shows no number. That
    // is why the last window is 5.
    models.insert(models.end(),
                  {"COMPOSITE_TERMS_0", "COMPOSITE_OPTIONS_0", "COMPOSITE_TERMS_1", "COMPOSITE_OPTIONS_1",
                   "NN_TERMS_NN1_2", "NN_TERMS_NN2_2", "NN_TERMS_NN3_2", "ZUR_MODEL_LMD", "DOZAZ_AVIVAR_5"});
    EXPECT_EQ(Names((folder_ / "a.wqv").string()), models);
    // The first "Finalizing..." belongs to the first save, which had no windows. In the second,
    // the composite windows and the neural net announce themselves, and the other kinds add no
    // step.
    EXPECT_EQ(steps_, (std::vector<std::string>{"Finalizing...", "Writing Astronomy", "Writing Astronomy",
                                                "Writing Neural Network", "Finalizing..."}));
}

TEST_F(WorksheetFileTest, ReopeningReadsEachWindowsRecordsInTheReadingOrder)
{
    Fake("COMPOSITE_TERMS_", {"c0"});
    Fake("NN_TERMS_NN1_", {"n1"});
    Fake("SIMPLE_ZUR_", {"s2"});
    Fake("PHENOMENA_", {"p3"});
    Fake("ZUR_MODEL_LMD", {"z"});
    ASSERT_EQ(Save(), "");
    TMultiFile c((folder_ / "a.wqv").string());
    WorksheetOpening opening;
    // Set before opening, so that the five true flags expected at the end show that the caller's
    // value reaches each window.
    opening.BarsDropped = true;
    OpenWorksheetModels(c, opening);
    // Read: composite, simple models, phenomena, then the neural net, then the events model.
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"COMPOSITE_TERMS_|c0 part 0\r\n|c0 part 1\r\n",
                                        "SIMPLE_ZUR_|s2 part 0\r\n|s2 part 1\r\n", "PHENOMENA_|p3 part 0\r\n",
                                        "NN_TERMS_NN1_|n1 part 0\r\n|n1 part 1\r\n|n1 part 2\r\n",
                                        "ZUR_MODEL_LMD|z part 0\r\n"}));
    EXPECT_EQ(dropped_, std::vector<bool>(5, true));
}

TEST_F(WorksheetFileTest, AWindowWhoseFilesCannotBeWrittenStopsTheOpeningThere)
{
    // The windows before it in the reading order are opened, the one after it is not.
    Fake("COMPOSITE_TERMS_", {});
    Fake("NN_TERMS_NN1_", {});
    Fake("ZUR_MODEL_LMD", {});
    TMultiFile c;
    // The options record that normally follows is left out. The window still opens, and its second
    // part reads as empty, hence the bar that ends the expected string.
    c.AddRecord("COMPOSITE_TERMS_0", {"c0"});
    c.AddRecord("NN_TERMS_NN1_1", {"n1"});
    // The third part of a neural net is stored as hexadecimal text. "4X" fails while the files are
    // being prepared, before the kind's Open is called, so the neural net leaves no entry in
    // opened_.
    c.AddRecord("NN_TERMS_NN3_1", {"4X"}); // not hexadecimal
    c.AddRecord("ZUR_MODEL_LMD", {"z"});
    WorksheetOpening opening;
    EXPECT_THROW(OpenWorksheetModels(c, opening), std::exception);
    EXPECT_EQ(opened_, std::vector<std::string>{"COMPOSITE_TERMS_|c0\r\n|"});
}

TEST_F(WorksheetFileTest, ReadingRulesFindFurtherRecordsByPositionOrByName)
{
    // Positions count from 0: NN2_7 is 0, SIMPLE_ZUR_0 is 1, its options 2, NN1_7 is 4 and
    // PHENOMENA_3 is 7. No fake is registered here, so the search works without anyone to open the
    // records.
    TMultiFile c;
    for (const char* name : {"NN_TERMS_NN2_7", "SIMPLE_ZUR_0", "OPT_SIMPLE_ZUR_0", "UNKNOWN_9",
                             "NN_TERMS_NN1_7", "simple_zur_1", "SIMPLE_ZUR_2", "PHENOMENA_3", "SIMPLE_ZUR_4"})
        c.AddRecord(name, {name});
    const auto groups = FindWorksheetModelRecords(c);
    // Nine records give five groups. The unknown name and the lower-case simple_zur_1 start none,
    // and the options and NN2 records are joined to the groups they belong to.
    ASSERT_EQ(groups.size(), 5u);
    // By position: the options record after it; another kind's record after it, or none at the end,
    // gives no options. Letter case counts in prefixes.
    EXPECT_EQ(groups[0].Records, (std::vector<int>{1, 2}));
    EXPECT_EQ(groups[1].Records, (std::vector<int>{6, -1}));
    EXPECT_EQ(groups[2].Records, (std::vector<int>{8, -1}));
    EXPECT_EQ(groups[2].Kind->Prefix(), std::string("SIMPLE_ZUR_"));
    EXPECT_EQ(groups[3].Records, std::vector<int>{7});
    EXPECT_EQ(groups[4].Kind->Prefix(), std::string("NN_TERMS_NN1_"));
    // By name: NN2 found wherever it stands, NN3 absent.
    EXPECT_EQ(groups[4].Records, (std::vector<int>{4, 0, -1}));
}

TEST_F(WorksheetFileTest, HexRecordsRoundTripByteExact)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // One mebibyte of data, which becomes twice as many hexadecimal digits in the record. The
    // fixed seed makes a failure repeatable.
    std::string random(1 << 20, '\0');
    std::mt19937 gen(67);
    for (char& ch : random)
        ch = static_cast<char>(gen() & 0xFF);
    bytes_ = {{"all", all}, {"empty", ""}, {"random", random}};
    Fake("NN_TERMS_NN1_", {"all", "empty", "random"});
    ASSERT_EQ(Save(), "");
    TMultiFile c((folder_ / "a.wqv").string());
    ASSERT_EQ(CheckWorksheet((folder_ / "a.wqv").string(), c), "");
    WorksheetOpening opening;
    OpenWorksheetModels(c, opening);
    ASSERT_EQ(last_.size(), 3u);
    // Compared inside EXPECT_TRUE, so a failure does not print the raw bytes; the same goes for
    // the random block below.
    EXPECT_TRUE(last_[0] == all);
    EXPECT_EQ(last_[1], "");
    EXPECT_TRUE(last_[2] == random);
}

// An odd last digit is dropped without an error, so "4142F" gives the two bytes of "AB". It must
// still be a digit: "41Z" is refused although the Z would have no partner. Spaces and bytes above
// 127 are refused, and an empty line is valid and gives no bytes.
TEST(WorksheetHex, DigitsAndWhatIsRefused)
{
    struct Case
    {
        const char* Line;
        bool Ok;
        const char* Bytes;
    };
    for (const Case& c :
         {Case{"", true, ""}, Case{"41", true, "A"}, Case{"4142F", true, "AB"}, Case{"6a", true, "j"},
          Case{"4G", false, ""}, Case{"41 42", false, ""}, Case{"414", true, "A"}, Case{"41Z", false, ""},
          Case{"G1", false, ""}, Case{"41\xC1", false, ""}, Case{"aBcDeF", true, "\xAB\xCD\xEF"}}) {
        std::string bytes;
        EXPECT_EQ(BytesOfHex(c.Line, bytes), c.Ok) << c.Line;
        // The check without conversion has to agree with the converter on each line, or a file
        // could pass the check and then fail while opening.
        EXPECT_EQ(HoldsOnlyHexDigits(c.Line), c.Ok) << c.Line;
        if (c.Ok) {
            EXPECT_EQ(bytes, c.Bytes) << c.Line;
        }
    }
    // The length is given because the text starts with a zero byte; built from the pointer alone,
    // the string would be empty.
    EXPECT_EQ(HexOfBytes(std::string("\x00\x9f\xff", 3)), "009FFF");
}

// A strategy whose stored form is simply its text, so a loaded slot can be recognised by its
// string. With Curve false it stands for an element that a worksheet does not store.
class FakeCurve : public TStrategyElement
{
public:
    explicit FakeCurve(std::string Data, bool Curve = true) : data_(std::move(Data)), curve_(Curve) {}
    void SaveToStream(std::vector<std::uint8_t>& Stream) const override
    {
        Stream.assign(data_.begin(), data_.end());
    }
    bool IsCurveElement() const override { return curve_; }
    std::string data_;
    bool curve_;
};

TEST_F(WorksheetFileTest, StrategiesAreStoredBySlotAndLoadIntoFreeSlots)
{
    table_.SetElement(3, std::make_unique<FakeCurve>("three"));
    table_.SetElement(5, std::make_unique<FakeCurve>("not a curve", false));
    table_.SetElement(9, std::make_unique<FakeCurve>("nine"));
    ASSERT_EQ(Save(), "");
    const auto names = Names((folder_ / "a.wqv").string());
    // Slot 5 holds no curve and gets no record. The record names keep the slot numbers 3 and 9,
    // while the steps below count the curves written, 1 and 2.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"QV_STRATEGY_3", "QV_STRATEGY_9"}));
    EXPECT_EQ(steps_,
              (std::vector<std::string>{"Writing Strategy #1", "Writing Strategy #2", "Finalizing..."}));

    // Loading needs this reader to turn a record's bytes back into an element. It is global, and
    // the fixture's destructor clears it.
    WorksheetStrategyCurveReader() = [](const std::string& Bytes) {
        return std::make_unique<FakeCurve>(Bytes);
    };
    TStrategyTable target;
    EXPECT_EQ(LoadWorksheetStrategies(TMultiFile((folder_ / "a.wqv").string()), target, nullptr), 2);
    // The slot number in the record name is not restored: curves go into the lowest free slots, so
    // those from 3 and 9 land in 1 and 2.
    EXPECT_EQ(static_cast<FakeCurve*>(target.Element(1))->data_, "three");
    EXPECT_EQ(static_cast<FakeCurve*>(target.Element(2))->data_, "nine");

    // Six records and four free slots: four are taken.
    TMultiFile six;
    for (int s = 1; s <= 6; ++s)
        six.AddBinaryRecord("QV_STRATEGY_" + std::to_string(s), "s" + std::to_string(s));
    TStrategyTable full;
    for (int s = 1; s <= StrategySlotCount - 4; ++s)
        full.SetElement(s, std::make_unique<FakeCurve>("x"));
    steps_.clear();
    EXPECT_EQ(LoadWorksheetStrategies(six, full, [this](const std::string& s) { steps_.push_back(s); }), 4);
    EXPECT_EQ(full.FindFreeSlot(), -1);
    EXPECT_EQ(static_cast<FakeCurve*>(full.Element(StrategySlotCount))->data_, "s4");
    // A step is announced before a slot is looked for. The fifth record is therefore still
    // reported, finds no room and ends the loading, and the sixth is never reached.
    EXPECT_EQ(steps_.back(), "Downloading Strategy #5");
}

TEST_F(WorksheetFileTest, AFailedWriteLeavesTheOldWorksheetByteIdentical)
{
    const std::string file = (folder_ / "a.wqv").string();
    Fake("PHENOMENA_", {"p0"});
    ASSERT_EQ(Save(), "");
    const std::string before = testsupport::ReadBytes(file);

    // A writer that fails half-way.
    Fake("DOZAZ_AVIVAR_", {"fail"});
    // The exception does not leave WriteWorksheet; its text comes back as the result.
    EXPECT_EQ(Save(), "the writer broke off");
    EXPECT_EQ(testsupport::ReadBytes(file), before);

    // A record line equal to the separator is refused by the container, naming the record.
    UnregisterWorksheetModelKind("DOZAZ_AVIVAR_");
    bytes_["sep"] = std::string(MultiFileSeparator) + "\r\n";
    Fake("PHENOMENA_", {"sep"});
    const std::string why = Save();
    EXPECT_NE(why.find("PHENOMENA_0"), std::string::npos) << why;
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    // Neither failure leaves a temporary or half-written file beside the worksheet.
    EXPECT_EQ(testsupport::Listing(folder_), std::vector<std::string>{"a.wqv"});
    EXPECT_EQ(CannotSaveWorksheetMessage("F"),
              "Cannot save worksheet into fileF !\r\nPlease correct the file name and save it once again.");
}

TEST_F(WorksheetFileTest, CheckRefusesDamagedContainersBeforeAnythingIsRead)
{
    const std::string file = (folder_ / "a.wqv").string();
    ASSERT_EQ(Save(), "");
    TMultiFile c;
    EXPECT_EQ(CheckWorksheet(file, c), "");

    struct Case
    {
        std::string Text;
        const char* Says;
    };
    const std::string sep(MultiFileSeparator);
    // A container is a list of record names, a separator line, then the lines of each record
    // closed by another separator. The first case names a record but never closes it. In the last
    // two, "d" is no bar either, yet the hexadecimal fault is the one reported, so that check
    // comes first. The lower-case record name is still held to the hexadecimal rule.
    for (const Case& k :
         {Case{"Task File:Data\r\n" + sep + "\r\n", "cannot be opened"},
          Case{"Task File:TZ\r\n" + sep + "\r\nx\r\n" + sep + "\r\n", "no price history"},
          // A history without a bar that reads, or without any line.
          Case{"Task File:Data\r\n" + sep + "\r\n//NONINTRADAY\r\n13/45/1999,1\r\n" + sep + "\r\n",
               "holds no bar that reads"},
          Case{"Task File:Data\r\n" + sep + "\r\n" + sep + "\r\n", "holds no bar that reads"},
          Case{"Task File:Data\r\nQV_STRATEGY_1\r\n" + sep + "\r\nd\r\n" + sep + "\r\n12X4\r\n" + sep +
                   "\r\n",
               "QV_STRATEGY_1"},
          Case{"Task File:Data\r\ntask file:natal\r\n" + sep + "\r\nd\r\n" + sep + "\r\nzz\r\n" + sep +
                   "\r\n",
               "not hexadecimal"}}) {
        testsupport::WriteBytes(file, k.Text);
        // A new container for each case, so nothing read from the previous text can influence the
        // answer.
        TMultiFile d;
        const std::string why = CheckWorksheet(file, d);
        EXPECT_NE(why.find(k.Says), std::string::npos) << why;
    }
}

TEST(WorksheetNames, PlainNamesGoToTheWorkFolder)
{
    EXPECT_EQ(WorksheetFileName("/tmp/x/e2e.WQV"), "/tmp/x/e2e.wqv");
    // The dot in the folder name must not be taken for the start of an extension.
    EXPECT_EQ(WorksheetFileName("/tmp/x.y/e2e"), "/tmp/x.y/e2e.wqv");
    EXPECT_EQ(WorksheetFileName("/tmp/x/a.txt"), "/tmp/x/a.wqv");
    const std::string plain = WorksheetFileName("e2e");
    EXPECT_EQ(std::filesystem::path(plain).filename(), "e2e.wqv");
    // A name without a folder is placed in the Work folder; the path above that folder is not
    // compared.
    EXPECT_EQ(std::filesystem::path(plain).parent_path().filename(), "Work");
}

// A figure that counts its shifts.
class ShiftedFigure : public TPrimitiveAbstract
{
public:
    explicit ShiftedFigure(int* Shift) : shift_(Shift) {}
    void ShiftBars(int Count) override { *shift_ += Count; }
    // Points to the test's own counter and is not owned. Shifts are added up, so a second,
    // unexpected shift would change the sum.
    int* shift_;
};

TEST(WorksheetOpeningSteps, KeepingTheLastBarsMovesTheFiguresBack)
{
    gridtest::Grid grid;
    grid.DailyHistory(std::vector<double>(1500, 10.0));
    TTime_Set& s = grid->TimeSet;
    int shift = 0;
    s.Figures.push_back(std::make_unique<ShiftedFigure>(&shift));
    // 1500 bars fit into a limit of 2000, so nothing is dropped and the figures are not touched.
    // With a limit of 1000 the call returns the 500 bars removed, and the figures get that same
    // count as a positive number.
    EXPECT_EQ(KeepWorksheetLastBars(s, 2000), 0);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(KeepWorksheetLastBars(s, 1000), 500);
    EXPECT_EQ(s.Count(), 1000);
    EXPECT_EQ(shift, 500);
}

TEST(WorksheetOpeningSteps, TheSavedViewIsLimitedToTheHistoryAndItsGrid)
{
    testsupport::SettingGuard<std::uint8_t> weekends(Exclude_Weekends_In_NN);
    // Set before the history and its list of bar times are built, so both are made under the same
    // weekend rule; the guard puts the old setting back.
    Exclude_Weekends_In_NN = 0;
    gridtest::Grid grid;
    grid.DailyHistory(std::vector<double>(100, 10.0), 120);
    grid->TimeSet.BuildTimeList(grid->TMax);
    // The highest bar number a view may name is one less than the count of the list.
    const int entries = grid->TimeSet.BarTimes.Count() - 1;
    // I1 and I2 are the first and last index, I3 and I4 the moments, I5 and I6 the bars.
    // std::to_string keeps six decimals, and 0.000001 of a century is about 0.037 days, so the
    // moments are slightly rounded but still nearest to the right daily bar.
    auto record = [](int I1, int I2, double I3, double I4, int I5, int I6) {
        TMultiFile c;
        c.AddRecord(WorksheetRecordUseObjects,
                    {"[OPTIONS]", "B1=1", "B3=1", "[VIEW]", "I1=" + std::to_string(I1),
                     "I2=" + std::to_string(I2), "I3=" + std::to_string(I3), "I4=" + std::to_string(I4),
                     "I5=" + std::to_string(I5), "I6=" + std::to_string(I6)});
        return c;
    };
    WorksheetObjectsInUse objects;
    // The record has no key for this switch, so the value set here has to survive the reading.
    objects.LunarDays = true;
    TViewedInterval view;
    // A view saved over a longer history: everything limited.
    ReadUseObjectsRecord(record(-5, 5000, grid->TMin - 1, grid->TMax + 1, 0, 5000), *grid, objects, view);
    EXPECT_TRUE(objects.Asteroids && objects.PlanetaryHours && objects.LunarDays && !objects.EclipsePoints);
    EXPECT_EQ(view.ViewFirstIdx, 1);
    EXPECT_EQ(view.ViewLastIdx, 120);
    EXPECT_EQ(view.ViewTMin, grid->TMin);
    EXPECT_EQ(view.ViewTMax, grid->TMax);
    EXPECT_EQ(view.ViewFirstBar, 1);
    EXPECT_EQ(view.ViewLastBar, entries);
    // Equal bars with different moments: the bars nearest the moments.
    const double t10 = grid->TimeSet.BarTimes.GetItem(10), t40 = grid->TimeSet.BarTimes.GetItem(40);
    // Both bars are 7 while the moments differ, so the bars are found again from the moments: 10
    // and 40.
    ReadUseObjectsRecord(record(10, 40, t10, t40, 7, 7), *grid, objects, view);
    EXPECT_EQ(view.ViewFirstBar, 10);
    EXPECT_EQ(view.ViewLastBar, 40);
    // No record: the moments become the series' range, the rest stays.
    ReadUseObjectsRecord(TMultiFile(), *grid, objects, view);
    // Left over from the previous reading, which shows that a missing record does not reset the
    // indices.
    EXPECT_EQ(view.ViewFirstIdx, 10);
    EXPECT_EQ(view.ViewTMin, grid->TMin);
    EXPECT_EQ(view.ViewTMax, grid->TMax);
}

TEST(WorksheetOpeningSteps, RealTimeViewRecordIsReadOnlyWhenPresent)
{
    RealTimeViewSettings v;
    // A value set beforehand, to show that a missing record returns false and leaves the settings
    // alone.
    v.Interval = 9;
    EXPECT_FALSE(ReadRealTimeViewRecord(TMultiFile(), v));
    EXPECT_EQ(v.Interval, 9);
    TMultiFile c;
    c.AddRecord(WorksheetRecordRealTimeView,
                {"[OPTIONS]", "SpinEdit1=30", "CheckBox_LBC_Last_Bar=1", "CheckBox1=1", "SpinEdit2=50"});
    EXPECT_TRUE(ReadRealTimeViewRecord(c, v));
    EXPECT_EQ(v.Interval, 30);
    EXPECT_TRUE(v.LbcOnLastBar && v.AutoScale);
    EXPECT_EQ(v.LeftMargin, 50);
    // The record has no entry for the right margin; 100 is what the settings hold without one.
    EXPECT_EQ(v.RightMargin, 100);
}

} // namespace

namespace {

TEST(WorksheetExchangeZone, BarsKeepTheirExchangeTimeUnderTheNewZone)
{
    gridtest::Grid grid;
    grid.DailyHistory({1, 2, 3});
    TTime_Set& s = grid->TimeSet;
    s.DefaultOffset = -5;
    const std::vector<double> before{s.Bar(1)->Time, s.Bar(2)->Time, s.Bar(3)->Time};
    const double trading = s.DefaultTimeOfDay;
    struct Editor
    {
        bool Ok;
        double Zone; // the new history's one offset; 1e10: unchanged
    };
    // The editor is refused, accepted with the zone unchanged, and accepted with a new zone. Just
    // the last may move the bars; the trading start is taken over in both accepted cases.
    for (const Editor& e : {Editor{false, 2.0}, Editor{true, 1e10}, Editor{true, 2.0}}) {
        // The editor changes its arguments even when it answers false, so the refused case proves
        // that those changes do not reach the series.
        SetExchangeLocationEditor([e](TExchangeLocation& L, T_TZ& Z, bool) {
            L.TradingStart = 10;
            if (e.Zone != 1e10) Z.Periods = {TZonePeriod{e.Zone, 0, 0, 1900, 1, 1, 0}};
            return e.Ok;
        });
        // Each case starts from the same bars, zone and time of day; otherwise the shift of one
        // would add to the next.
        for (int i = 1; i <= 3; ++i)
            s.Bar(i)->Time = before[static_cast<std::size_t>(i - 1)];
        s.OwnTimeZone.Periods.clear();
        s.DefaultTimeOfDay = trading;
        EXPECT_EQ(MoveHistoryToExchangeZone(s), e.Ok);
        // -5 h before, +2 h after: the universal moment moves 7 hours back.
        const double shift = e.Ok && e.Zone != 1e10 ? -7.0 * OneDayJC / 24.0 : 0.0;
        // The tolerance of 1e-15 centuries is about 3 microseconds, while the expected shift of 7
        // hours is about 8e-6 centuries.
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(s.Bar(i)->Time, before[static_cast<std::size_t>(i - 1)] + shift, 1e-15);
        EXPECT_EQ(s.DefaultTimeOfDay, e.Ok ? 10.0 : trading);
    }
    // The editor is global, so it is removed to keep later tests from calling this one.
    SetExchangeLocationEditor(nullptr);
}

} // namespace
