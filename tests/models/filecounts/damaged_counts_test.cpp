#include "core/settings/settings_file.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "models/astromodels/cycles/cycle_history.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/version1/composite_box1.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "models/similarity/intermarket/intermarket.hpp"
#include "models/similarity/square9/square9.hpp"
#include "models/similarity/ticks/small_tick_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/allocation_counter.hpp"
#include "support/program_folders.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace qv;

// What a reader did with a damaged file: its message, and whether what it had loaded before is
// still there (or, for a reader that keeps what it reads, whether it read what the file holds).
struct Outcome
{
    std::string Message;
    bool Kept = false;
};

struct DamagedReader
{
    const char* Name;
    const char* File; // the file name in the scratch folder
    std::string Text; // the file, with a count of 2^31 - 1
    std::function<Outcome(const std::string& File)> Load;
    std::string Phantoms = {}; // a file whose count its items' sections or keys do not hold
};

// "[Options]" with Count=N, then N sections named for the items (Term0 ...) that hold no key of an
// item, or N keys that are not the items' (for readers of items kept one to a key).
std::string PhantomSections(const std::string& Options, const std::string& Count, const std::string& Item)
{
    constexpr int N = 20000;
    std::string text = "[" + Options + "]\r\n" + Count + "=" + std::to_string(N) + "\r\n";
    for (int i = 0; i < N; ++i)
        text += "[" + Item + std::to_string(i) + "]\r\nJunk=1\r\n";
    return text;
}
std::string PhantomKeys(const std::string& Section, const std::string& Count)
{
    constexpr int N = 20000;
    std::string text = "[" + Section + "]\r\n" + Count + "=" + std::to_string(N) + "\r\n";
    for (int i = 0; i < N; ++i)
        text += "X" + std::to_string(i) + "=1\r\n";
    return text;
}

// Counts of 2^31 - 1 in files of a few lines: each reader answers with a message, keeps what it had,
// and never asks for the memory (or the two billion steps) the count describes.
TEST(DamagedCounts, EveryModelReaderRefusesACountAboveWhatItsFileHolds)
{
    testsupport::ScratchFolder folder;
    gridtest::MarkedTable table(3);
    gridtest::Grid grid(3);

    const std::vector<DamagedReader> readers = {
        {"composite Box", "box.cmss", "[Options]\r\nCount=2147483647\r\n[Term0]\r\nKind=0\r\n",
         [](const std::string& File) {
             composite::TCompositeBox box;
             box.Terms.push_back(std::make_unique<composite::TCompTerm>(0));
             std::string error;
             const bool read = box.LoadFromFile(File, "", error);
             return Outcome{read ? "" : error, !read && box.Terms.size() == 1};
         },
         PhantomSections("Options", "Count", "Term")},
        {"composite Box (added)", "add.cmss", "[Options]\r\nCount=2147483647\r\n",
         [](const std::string& File) {
             composite::TCompositeBox box;
             std::string error;
             const bool read = box.AddFromFile(File, error);
             return Outcome{read ? "" : error, !read && box.Terms.empty()};
         },
         PhantomSections("Options", "Count", "Term")},
        {"first composite version", "box1.cmss", "[Options]\r\nCount=2147483647\r\n",
         [](const std::string& File) {
             composite1::TCompositeBox1 box;
             box.Box.Terms.push_back(std::make_unique<composite::TCompTerm>(0));
             std::string error;
             const bool read = box.LoadFromFile(File, "", false, error);
             return Outcome{read ? "" : error, !read && box.Box.Terms.size() == 1};
         },
         PhantomSections("Options", "Count", "Term")},
        {"Bradley model", "model.brd",
         "[OPTIONS]\r\nZuvo_CountGroups=2147483647\r\nZuvo_Headers=a@b@\r\nZuvo_Weights=1;2;0;\r\n",
         [&](const std::string& File) {
             TBradleyTEvList model(&*table);
             model.TermCount = 2;
             model.ResetGroups();
             std::string message;
             const bool read = model.LoadFromFile(File, &message);
             return Outcome{read ? "" : message, !read && model.TermCount == 2 && model.Headers.size() == 2};
         }},
        {"cycle model", "model.cyc", "[OPTIONS]\r\nCOUNT=2147483647\r\nCycType=1\r\n[Event0]\r\n_T=1\r\n",
         [&](const std::string& File) {
             TCir_History history(&*grid);
             history.Events.push_back(TCirEvent{});
             std::string message;
             const bool read = history.LoadFromFile(File, &message);
             return Outcome{read ? "" : message, !read && history.Events.size() == 1};
         },
         PhantomSections("OPTIONS", "COUNT", "Event")},
        {"Square of Nine", "square.sq9", "[SUP]\r\nCOUNT=2147483647\r\nSUP0=100\r\n",
         [](const std::string& File) {
             TSquareOfNine square;
             const TSpecIniFile ini{std::filesystem::path(File)};
             const std::string message = TSquareOfNine::MarksDamage(ini, File);
             // Read anyway, the marks hold no more lines than the section has keys.
             square.ReadMarks(ini);
             return Outcome{message, square.Lines.size() <= 2};
         },
         PhantomKeys("SUP", "COUNT")},
        {"small-tick model", "ticks.pt1", "[OPTIONS]\r\nCount1=2147483647\r\nName=Gold\r\n",
         [&](const std::string& File) {
             // Its record file holds one record: that one is read, as a shorter file always was.
             testsupport::WriteBytes(folder / "ticks.pt2", EncodeTickRecords({{1.0, 10.0}}));
             TSmallTickArray ticks;
             std::string message;
             ticks.LoadFromFiles((folder / "ticks").string(), &message);
             return Outcome{message, ticks.Count == 1 && ticks.Items.size() == 1};
         }},
        {"easy cycle settings", "cycles.ini", "[ELEMENTS]\r\nCount=2147483647\r\nE0=x\r\n",
         [](const std::string& File) {
             const TSpecIniFile ini{std::filesystem::path(File)};
             TEasyCycleModel model;
             model.LoadElements(ini); // read all the same: no more than the list holds, none for absent keys
             return Outcome{TEasyCycleModel::ElementsDamage(ini, File), model.Cycles.size() <= 1};
         }},
        {"Charting Panel figures", "figures.ini",
         "[Options]\r\nPrimitivesCount=2147483647\r\n[Primitive0]\r\n",
         [](const std::string& File) {
             TTime_Set series(10, 1.0);
             try {
                 LoadFigureList(series, File, true);
             } catch (const std::runtime_error& e) {
                 return Outcome{e.what(), series.Figures.empty()};
             }
             return Outcome{};
         }},
        {"intermarket model", "model.imk", "[OPTIONS]\r\nCOUNT=2147483647\r\nC0=x\r\n",
         [](const std::string& File) {
             const TSpecIniFile ini{std::filesystem::path(File)};
             try {
                 ReadIntermarketInstruments(ini);
             } catch (const std::runtime_error& e) {
                 return Outcome{e.what(), true};
             }
             return Outcome{};
         }},
    };
    for (const DamagedReader& r : readers) {
        SCOPED_TRACE(r.Name);
        const std::filesystem::path file = folder / r.File;
        testsupport::WriteBytes(file, r.Text);
        Outcome outcome;
        {
            // Far less than a count of 2^31 - 1 asks for, far more than a file of a few lines needs.
            testsupport::AllocationLimit limit(64 << 20, 200000);
            outcome = r.Load(file.string());
            EXPECT_FALSE(limit.Exceeded()) << "largest request " << limit.LargestRequest();
        }
        EXPECT_NE(outcome.Message.find("2147483647"), std::string::npos) << outcome.Message;
        EXPECT_NE(outcome.Message.find("damaged"), std::string::npos) << outcome.Message;
        EXPECT_TRUE(outcome.Kept);

        // A count the file seems to hold, of 20,000 sections (or keys) without an item's keys: no
        // item of defaults is made for any of them. (The easy cycles and the intermarket instruments
        // make no item for a key that is missing, so any keys of their sections may stand for them.)
        if (r.Phantoms.empty()) continue;
        testsupport::WriteBytes(file, r.Phantoms);
        outcome = r.Load(file.string());
        EXPECT_NE(outcome.Message.find("damaged"), std::string::npos) << outcome.Message;
        EXPECT_TRUE(outcome.Kept);
    }
}

} // namespace
