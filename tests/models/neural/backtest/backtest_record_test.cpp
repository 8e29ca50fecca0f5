// The back-testing scenario record: the text forms of model definitions and criteria, the built-in
// model names, the result arrays, the scenario file and its ".bt_dat" companion (round trip, key
// order, older versions, damaged files refused whole) and the time-of-day filter.
#include "backtest_fixture.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "platform/local_clock.hpp"
#include "support/killed_save.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The key names of one section of a settings file, in file order.
std::vector<std::string> SectionKeys(const std::filesystem::path& File, const std::string& Section)
{
    std::vector<std::string> keys;
    bool inside = false;
    for (const std::string& line : testsupport::ReadLines(File)) {
        // A header line switches the flag on or off, so keys of the sections before and after are
        // passed over. A section that is absent gives the same empty list as one without keys.
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + Section + "]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inside && eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    return keys;
}

// Returns the value of the first line with this key in whatever section it stands. The "=" is part
// of the match, so BT_Test_1 does not find BT_Test_10, and the marker returned for a missing key
// tells it from an empty value.
std::string FileValue(const std::filesystem::path& File, const std::string& Key)
{
    for (const std::string& line : testsupport::ReadLines(File))
        if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
    return "<absent>";
}

// Builds a full scenario on demand and saves and loads it in a scratch folder. GoogleTest makes a
// new fixture object for each test, so the folder and the history are not shared between tests.
// Scenarios are locals of the test bodies and go before the series their outputs were built on.
class BackTestFiles : public ::testing::Test
{
protected:
    // M = 2, O = 1, S = 5, C = 3 with every result cell filled.
    TBack_Testing_Info Filled()
    {
        TBack_Testing_Info info;
        info.Name = "Scenario A";
        info.Models = {bttest::Model("a.qvm"), bttest::Model("Spectral NN Model@2")};
        history_.AddOutput(info, "Close");
        info.Criteria = {bttest::Criterion(0, 5), bttest::Criterion(2, 5), bttest::Criterion(6, 3)};
        info.IncrementLBCTimes = 5;
        // The shift, the normalisation, the 24H limit and the minimum percentage differ from the
        // constructor's 20, 2, 24 and 54, so a field that the reader skips shows up as its
        // default.
        info.IncrementShift = 7;
        info.Randomize = false;
        info.NormalizeLBC = 1;
        info.SingularShift = 3;
        info.LBC0H = 9.5;
        info.LBC24H = 17.25;
        info.AutoBreak = true;
        info.AutoBreakMinPercentage = 51.5;
        info.AutoBreakMinSampleSize = 40;
        info.CreateDetailed = 0;
        info.About = {"first line", "second line"};
        info.InputLBest = 1;
        info.OutputLBest = 0;
        info.NNBBBest = 1;
        info.CriteriaBest = 2;
        info.GeneralOptions.NNLearningRate = 0.125;
        info.GeneralOptions.ResultRedraws = 7;
        // Has to come after the lists and the step count, which decide the sizes, and before the
        // cells are filled, because allocating resets them.
        info.AllocateResults();
        // The counter gives each cell its own value, from 1 up to 2 * 2 * 6 * 3 = 72, so a cell
        // stored under wrong indices is noticed. Steps run from 0 to S inclusive, which makes six
        // of them for S = 5. The last cell, (1, 0, 1, 5, 2), holds 72 and -72.
        double v = 1.0;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k)
                for (int l = 0; l <= 5; ++l)
                    for (int m = 0; m < 3; ++m) {
                        info.Values(i, 0, k, l, m) = {v, -v};
                        info.Marks(i, 0, k, l, m) = static_cast<int>(v) % 3;
                        v += 1.0;
                    }
        // In order: right, wrong, chi-square, the two averages and the best mark. Scores have no
        // step index; one covers all steps of a model, output and criterion.
        info.Scores(1, 0, 1, 2) = {12, 8, 1.5, 0.25, -0.5, 1};
        for (int l = 0; l <= 5; ++l) {
            info.StepTexts[static_cast<std::size_t>(l)] = "Step " + std::to_string(l);
            info.StepMoments[static_cast<std::size_t>(l)] = 1.2 + l * 0.001;
        }
        return info;
    }
    std::string File(const std::string& Name = "scenario.bt") const { return (folder_ / Name).string(); }
    // The series and its bar count are passed along because the outputs are rebuilt over them
    // while the file is read.
    bool Load(TBack_Testing_Info& Info, const std::string& Name, bool WithResults, std::string& Message)
    {
        return Info.LoadFromFile(Name, history_.Series(), history_.Count(), WithResults, Message);
    }

    testsupport::ScratchFolder folder_;
    bttest::History history_;
};

} // namespace

TEST(BackTestModelText, FieldsReadByTheirNumbers)
{
    // The two option records are texts of their own, set in as fields 8 and 9 counted from 0. They
    // must not contain ";", or the continue bars and the length unit after them would be read from
    // the wrong places.
    const std::string calc = FixedCycleOptionsToText(FixedCycleOptionsRec{});
    const std::string model = AstroCycleCriteriaToText(CompositeCriteriaRec{});
    const TBT_Model_Info m =
        ModelInfoFromText("net.qvm;1;300;100;32;0;50;5;" + calc + ";" + model + ";150;1");
    EXPECT_EQ(m.Name, "net.qvm");
    EXPECT_EQ(m.IntervalKind, 1);
    EXPECT_EQ(m.Bars, 300);
    EXPECT_EQ(m.TrainLength, 100);
    EXPECT_EQ(m.Hidden, 32);
    EXPECT_EQ(m.ModelKind, 0);
    EXPECT_EQ(m.ContinueLength, 50);
    EXPECT_EQ(m.Smoothing, 5.0);
    EXPECT_EQ(m.ContinueBars, 150);
    EXPECT_EQ(m.LengthUnit, 1);

    // Ten fields: continue N is N, the unit "steps".
    const TBT_Model_Info ten = ModelInfoFromText("net.qvm;1;300;100;32;0;50;5;" + calc + ";" + model);
    EXPECT_EQ(ten.ContinueBars, 300);
    EXPECT_EQ(ten.LengthUnit, 0);

    // Runs of separators count as one: an empty field shifts the rest.
    const TBT_Model_Info runs = ModelInfoFromText("net.qvm;;1;;300;100;32;0;50");
    EXPECT_EQ(runs.Bars, 300);
    EXPECT_EQ(runs.Smoothing, 5.0);

    // The options records: absent, those of the current style; present, as written.
    testsupport::SettingGuard<FixedCycleOptionsRec> style(CurrentAnalysisStyle.FixedCycles);
    CurrentAnalysisStyle.FixedCycles.IntervalBars = 777;
    EXPECT_EQ(ModelInfoFromText("x;1;2;3;4;0;6").SpectrumCalcOptions.IntervalBars, 777);
    TBT_Model_Info written = bttest::Model("x");
    // The bars go into the spectrum calculation record, and the smoothing into both records: as
    // interval cycles in one and projection cycles in the other. Reading back 1234 rather than 777
    // shows that a record in the text wins over the current style.
    written.SetModelBars(1234);
    written.SetModelSmoothing(8.5);
    written.LengthUnit = 1;
    const TBT_Model_Info back = ModelInfoFromText(ModelInfoToText(written));
    EXPECT_EQ(back.SpectrumCalcOptions.IntervalBars, 1234);
    EXPECT_EQ(back.SpectrumCalcOptions.IntervalCycles, 8.5);
    EXPECT_EQ(back.SpectrumModelOptions.ProjectionCycles, 8.5);
    EXPECT_EQ(ModelInfoToText(back), ModelInfoToText(written));
}

TEST(BackTestModelText, AnIntegerFieldThatIsNoNumberIsAnError)
{
    // The first seven fields have no fallback, so a word in place of a number and a text that
    // stops early are both errors. Smoothing and the fields after it may be missing.
    EXPECT_THROW(ModelInfoFromText("net.qvm;one;300;100;32;0;50"), BackTestTextError);
    EXPECT_THROW(ModelInfoFromText("net.qvm;1;300"), BackTestTextError); // fields 4..7 missing
    EXPECT_THROW(TestInfoFromText("2;x;0"), BackTestTextError);
    EXPECT_THROW(TestInfoFromText(""), BackTestTextError);
}

TEST(BackTestCriterionInfo, NineFieldsAndTheirDefaults)
{
    // The order is kind, horizon, method, signals, swing, exclude first bar, inversion, window and
    // with.
    const TBT_Test_Info t = TestInfoFromText("2;5;0;0;10;0;0;10;0");
    EXPECT_EQ(t.Kind, btCoincidenceTarget);
    EXPECT_EQ(t.Horizon, 5);
    EXPECT_EQ(BackTestCriterionText(t, 1), "Coincidence (Projection<->Target)5 bars after LBC");

    // Unlike a model, a criterion may stop after its first fields; the swing and the window then
    // become 10.
    const TBT_Test_Info shortText = TestInfoFromText("7;3");
    EXPECT_EQ(shortText.Swing, 10.0);
    EXPECT_EQ(shortText.Window, 10);
    TBT_Test_Info full = bttest::Criterion(7, 4);
    full.Method = 2;
    full.Signals = 3;
    full.Swing = 2.5;
    full.ExcludeFirstBar = 1;
    full.Inversion = 1;
    full.Window = 12;
    full.With = 2;
    EXPECT_EQ(TestInfoToText(full), "7;4;2;3;2.5;1;1;12;2");
    // Compared as text after a second trip, which covers all nine fields at once.
    EXPECT_EQ(TestInfoToText(TestInfoFromText(TestInfoToText(full))), TestInfoToText(full));
}

TEST(BackTestModelNames, BuiltInKindsCompareExactlyBeforeTheAtSign)
{
    struct Case
    {
        const char* name;
        bool spectral, astro;
    };
    // The name is cut at the first "@", so "Astro NN Model@1@2" is still the built-in kind; a cut
    // at the last one would leave "Astro NN Model@1". Case and a trailing space count, which is
    // why the third and fifth names are ordinary ones.
    const Case cases[] = {{"Spectral NN Model", true, false},
                          {"Spectral NN Model@x", true, false},
                          {"spectral nn model@x", false, false},
                          {"Astro NN Model@1@2", false, true},
                          {"Astro NN Model ", false, false},
                          {"Current Model", false, false},
                          {"net.qvm", false, false}};
    for (const Case& c : cases) {
        const TBT_Model_Info m = bttest::Model(c.name);
        EXPECT_EQ(IsSpectralNNModel(m), c.spectral) << c.name;
        EXPECT_EQ(IsAstroNNModel(m), c.astro) << c.name;
        EXPECT_EQ(IsBuiltinNNModel(m), c.spectral || c.astro) << c.name;
    }
}

TEST(BackTestScenario, CreatedWithDefaultsAndStampedNames)
{
    // Constructing a scenario writes new report and backup names into the shared options, so these
    // are guarded as well as the learning rate.
    testsupport::SettingGuard<std::string> report(BackTestOptions().ReportName),
        backup(BackTestOptions().BackupName);
    testsupport::SettingGuard<double> rate(NeuralSettings().LearningRate);
    NeuralSettings().LearningRate = 0.375;
    // The clock has to be fixed before the constructor runs, since the names are stamped there. It
    // is reset right after, so the fixed moment does not reach later tests. Hour 9 and minute 7
    // appear without leading zeros.
    platform::SetLocalClock([] { return platform::LocalClockTime{2007, 3, 5, 9, 7, 0, 0}; });
    const TBack_Testing_Info info;
    platform::SetLocalClock({});
    EXPECT_EQ(BackTestOptions().ReportName, "report_5_Mar_2007_9_7");
    EXPECT_EQ(BackTestOptions().BackupName, "backup_5_Mar_2007_9_7");
    EXPECT_EQ(info.Name, "Back Testing");
    EXPECT_EQ(info.Version, 3);
    EXPECT_EQ(info.IncrementLBCTimes, 5);
    EXPECT_EQ(info.IncrementShift, 20);
    EXPECT_EQ(info.NormalizeLBC, 2);
    EXPECT_EQ(info.LBC24H, 24.0);
    EXPECT_EQ(info.AutoBreakMinPercentage, 54.0);
    // Taken from the shared neural settings at construction, not from a constant.
    EXPECT_EQ(info.GeneralOptions.NNLearningRate, 0.375);
    EXPECT_TRUE(info.IsEmpty());
    EXPECT_FALSE(info.Values.Allocated());
}

TEST_F(BackTestFiles, ResultArraysAreSizedByTheLists)
{
    TBack_Testing_Info info = Filled();
    // Two models, one output and three criteria give dimensions of 7, 4 and 8, so the arrays leave
    // room beyond the lists. Index 7 is the first one outside for models, and access is checked.
    EXPECT_EQ(info.Values.Dimensions(), (std::array<std::size_t, 5>{7, 4, 2, 37, 8}));
    EXPECT_EQ(info.Scores.Dimensions(), (std::array<std::size_t, 4>{7, 4, 2, 8}));
    EXPECT_EQ(info.StepTexts.size(), 7u);
    EXPECT_THROW(info.Values(7, 0, 0, 0, 0), std::out_of_range);
    // Allocating again empties the results: the cell checked next held 72.
    info.AllocateResults();
    EXPECT_EQ(info.Values(1, 0, 1, 5, 2).first, EmptyValue);
    EXPECT_EQ(info.Marks(1, 0, 1, 5, 2), 0);
    EXPECT_EQ(info.StepMoments[5], EmptyValue);
    // Whether a scenario is empty depends on its lists, not on its results, which have just been
    // reset.
    EXPECT_FALSE(info.IsEmpty());
    EXPECT_TRUE(info.HasNeuralModel());
    info.Models[0].ModelKind = 2;
    info.Models[1].ModelKind = 2;
    EXPECT_FALSE(info.HasNeuralModel());

    // After this the arrays are larger than the empty lists and still hold their cells;
    // AllocateResults is the call that resets them.
    info.Clear();
    EXPECT_TRUE(info.Models.empty() && info.Outputs.empty() && info.Criteria.empty() && info.About.empty());
    EXPECT_TRUE(info.Values.Allocated()); // results are not touched
}

TEST_F(BackTestFiles, ScenarioKeysInTheirOrderAndForms)
{
    testsupport::SettingGuard<double> variance(NeuralNetRandomWeightsVariance);
    TBack_Testing_Info info = Filled();
    // These values are set here because a new scenario takes its general options from shared
    // settings, and the exact text is compared at the end of the test.
    info.GeneralOptions.NNWeightVariance = 0.03;
    info.GeneralOptions.LinearWeightVariance = 0.005;
    info.GeneralOptions.NNLearningRate = 0.05;
    info.GeneralOptions.NNMomentum = 0.8;
    info.GeneralOptions.ResultRedraws = 3;
    info.GeneralOptions.TradeSignalBars = 100;
    // One model and one criterion leave a single numbered key for each list, which keeps the
    // expected sequence short.
    info.Models.resize(1);
    info.Criteria.resize(1);
    std::string message;
    ASSERT_TRUE(info.SaveToFile(File(), false, message)) << message;
    // Saving without results writes the scenario alone.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "scenario.bt_dat"));
    // The whole sequence is compared, so a key added, dropped, renamed or moved fails here. The
    // spellings are those in the file and have to match letter for letter.
    const std::vector<std::string> expected = {"BT_Name",
                                               "BT_Version",
                                               "BT_InputL_Count",
                                               "BT_InputL_0",
                                               "BT_Criteria_Count",
                                               "BT_Test_0",
                                               "BT_IncrementLBCTimes",
                                               "BT_IncrimentShift",
                                               "BT_Randomize",
                                               "BT_Normalize_LBC",
                                               "BT_Singular_Shift",
                                               "BT_LBC_0H_1",
                                               "BT_LBC_24H_1",
                                               "BT_AutoBreak",
                                               "BT_AutoBreak_MinPercentage",
                                               "BT_AutoBreak_MinSampleSize",
                                               "BT_Create_Detailed",
                                               "BT_Info_ABOUT",
                                               "GENERAL_OPTIONS",
                                               "InputL_Best",
                                               "OutPutL_Best",
                                               "NN_BB_Best",
                                               "Criteria_Best"};
    EXPECT_EQ(SectionKeys(File(), "BT_OPTIONS"), expected);
    // This is the number of outputs, which is kept outside the BT_OPTIONS section.
    EXPECT_EQ(FileValue(File(), "Count"), "1");
    EXPECT_EQ(FileValue(File(), "BT_Version"), "3");
    EXPECT_EQ(FileValue(File(), "BT_LBC_0H_1"), "9.5000000000");
    EXPECT_EQ(FileValue(File(), "BT_Randomize"), "0");
    // Each line of the description is preceded by "~", the first one included.
    EXPECT_EQ(FileValue(File(), "BT_Info_ABOUT"), "~first line~second line");
    EXPECT_EQ(FileValue(File(), "BT_Test_0"), "0;5;0;0;10.0;0;0;10;0");
    // Fields are separated by the character 1, and the decimals are padded to 15 places. The
    // literal is split after some separators because a hexadecimal escape takes in all hex digits
    // that follow: "\x01" directly before "EMPTY" or "3" would be read as another character.
    EXPECT_EQ(FileValue(File(), "GENERAL_OPTIONS"),
              "      0.0300000\x01      0.0050000\x01      0.0500000\x01      0.8000000\x01"
              "EMPTY\x01"
              "3\x01"
              "100");
}

TEST_F(BackTestFiles, RoundTripKeepsEveryField)
{
    const TBack_Testing_Info saved = Filled();
    std::string message;
    {
        // A second scenario with the same contents does the saving, because SaveToFile stores the
        // file name in the object it is called on. The one compared against stays untouched.
        TBack_Testing_Info copy = Filled();
        ASSERT_TRUE(copy.SaveToFile(File(), true, message)) << message;
    }
    // 72 cells take 20 bytes each, a pair of doubles and a mark, which makes 1440. 12 scores of 36
    // bytes add 432, and six steps of 39 bytes add 234: 2106 in all. The spare room in the arrays
    // is not written.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "scenario.bt_dat"), 2106u);
    EXPECT_EQ(saved.ResultsFileSize(), 2106u);

    TBack_Testing_Info read;
    ASSERT_TRUE(Load(read, File(), true, message)) << message;
    EXPECT_EQ(read.FileName, File());
    EXPECT_EQ(read.Name, saved.Name);
    EXPECT_EQ(read.Version, 3);
    ASSERT_EQ(read.ModelCount(), 2);
    EXPECT_EQ(ModelInfoToText(read.Models[1]), ModelInfoToText(saved.Models[1]));
    ASSERT_EQ(read.OutputCount(), 1);
    EXPECT_EQ(read.Outputs[0]->Definition().FullName, "Close");
    ASSERT_EQ(read.CriteriaCount(), 3);
    EXPECT_EQ(TestInfoToText(read.Criteria[2]), TestInfoToText(saved.Criteria[2]));
    EXPECT_EQ(read.IncrementLBCTimes, 5);
    EXPECT_EQ(read.IncrementShift, 7);
    EXPECT_FALSE(read.Randomize);
    EXPECT_EQ(read.NormalizeLBC, 1);
    EXPECT_EQ(read.SingularShift, 3);
    EXPECT_EQ(read.LBC0H, 9.5);
    EXPECT_EQ(read.LBC24H, 17.25);
    EXPECT_TRUE(read.AutoBreak);
    EXPECT_EQ(read.AutoBreakMinPercentage, 51.5);
    EXPECT_EQ(read.AutoBreakMinSampleSize, 40);
    EXPECT_EQ(read.CreateDetailed, 0);
    EXPECT_EQ(read.About, saved.About);
    // Compared in text form, so the options agree to the digits that the file keeps.
    EXPECT_EQ(SettingsSnapshotToText(read.GeneralOptions), SettingsSnapshotToText(saved.GeneralOptions));
    EXPECT_EQ(std::tie(read.InputLBest, read.OutputLBest, read.NNBBBest, read.CriteriaBest),
              std::tie(saved.InputLBest, saved.OutputLBest, saved.NNBBBest, saved.CriteriaBest));
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k)
            for (int l = 0; l <= 5; ++l)
                for (int m = 0; m < 3; ++m) {
                    // Exact equality is right here, because the results are stored in binary and
                    // not as rounded text.
                    EXPECT_EQ(read.Values(i, 0, k, l, m), saved.Values(i, 0, k, l, m));
                    EXPECT_EQ(read.Marks(i, 0, k, l, m), saved.Marks(i, 0, k, l, m));
                }
    const TBT_Score& score = read.Scores(1, 0, 1, 2);
    EXPECT_EQ(std::tie(score.Right, score.Wrong, score.ChiSq, score.Average, score.Average2, score.Best),
              std::make_tuple(12, 8, 1.5, 0.25, -0.5, 1));
    EXPECT_EQ(read.StepTexts[4], "Step 4");
    EXPECT_EQ(read.StepMoments[4], saved.StepMoments[4]);

    // Without results asked for, the arrays stay as they were.
    TBack_Testing_Info plain;
    ASSERT_TRUE(Load(plain, File(), false, message)) << message;
    EXPECT_FALSE(plain.Values.Allocated());
}

TEST_F(BackTestFiles, AVersionOneFileSavedAgainKeepsStepsInTheCompanion)
{
    TBack_Testing_Info info = Filled();
    info.Criteria.resize(1);
    info.Models.resize(1);
    // Sized again for one model and one criterion, so that the arrays belong to the shortened
    // lists. The cells are empty from here on, as the test is about the steps.
    info.AllocateResults();
    std::string message;
    ASSERT_TRUE(info.SaveToFile(File(), true, message)) << message;
    // Make it a version-1 file: the steps in the settings file, the companion without blocks 4 and 5.
    {
        // The inner block ends the settings object before the file is loaded again. UpdateFile is
        // what brings the changes to disk.
        TSpecIniFile ini(File());
        ini.WriteInteger("BT_OPTIONS", "BT_Version", 1);
        for (int l = 0; l <= 5; ++l) {
            ini.WriteString("V_LBC", "V_" + std::to_string(l), "Old " + std::to_string(l));
            ini.WriteDouble("V_LBC_T", "V_" + std::to_string(l), 2.0 + l);
        }
        ini.UpdateFile();
    }
    const std::string bytes = testsupport::ReadBytes(folder_ / "scenario.bt_dat");
    // The steps are the last 6 * 39 = 234 bytes. With 12 cells and 2 scores the companion shrinks
    // from 546 bytes to 312.
    testsupport::WriteBytes(folder_ / "scenario.bt_dat", bytes.substr(0, bytes.size() - 6 * 39));

    TBack_Testing_Info old;
    ASSERT_TRUE(Load(old, File(), true, message)) << message;
    // Loading keeps the version found in the file; the next save is what raises it to 3.
    EXPECT_EQ(old.Version, 1);
    EXPECT_EQ(old.StepTexts[3], "Old 3");
    // Step 3 was written as 2.0 + 3.
    EXPECT_EQ(old.StepMoments[3], 5.0);

    ASSERT_TRUE(old.SaveToFile(File(), true, message)) << message;
    EXPECT_EQ(FileValue(File(), "BT_Version"), "3");
    // The steps now live in the companion, so the old sections have to go; otherwise the file
    // would hold them twice.
    EXPECT_TRUE(SectionKeys(File(), "V_LBC").empty());
    EXPECT_TRUE(SectionKeys(File(), "V_LBC_T").empty());
    EXPECT_EQ(std::filesystem::file_size(folder_ / "scenario.bt_dat"), old.ResultsFileSize());
    TBack_Testing_Info again;
    ASSERT_TRUE(Load(again, File(), true, message)) << message;
    EXPECT_EQ(again.StepTexts[3], "Old 3");
    EXPECT_EQ(again.StepMoments[3], 5.0);
}

TEST_F(BackTestFiles, ADamagedScenarioIsRefusedWhole)
{
    std::string message;
    {
        TBack_Testing_Info info = Filled();
        ASSERT_TRUE(info.SaveToFile(File(), true, message)) << message;
    }
    // Both files are kept in memory so that every case can start from an undamaged pair.
    const std::string good = testsupport::ReadBytes(File());
    const std::string results = testsupport::ReadBytes(folder_ / "scenario.bt_dat");
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        const char* named; // what the message names
    };
    const Case cases[] = {
        {"a model field that is no number",
         [&] {
             TSpecIniFile ini(File());
             ini.WriteString("BT_OPTIONS", "BT_InputL_1", "x.qvm;1;many;100;32;0;50");
             ini.UpdateFile();
         },
         "BT_InputL_1"},
        {"a criterion field that is no number",
         [&] {
             TSpecIniFile ini(File());
             ini.WriteString("BT_OPTIONS", "BT_Test_0", "two;5");
             ini.UpdateFile();
         },
         "BT_Test_0"},
        {"a count beyond the keys",
         [&] {
             TSpecIniFile ini(File());
             // The keys run from BT_Test_0 to BT_Test_2, so with a count of 4 the first one
             // missing is BT_Test_3.
             ini.WriteInteger("BT_OPTIONS", "BT_Criteria_Count", 4);
             ini.UpdateFile();
         },
         "BT_Test_3"},
        {"a count of steps far beyond the companion (nothing is sized by it)",
         [&] {
             TSpecIniFile ini(File());
             // One below the largest 32-bit integer, so the number of steps, which is one more,
             // still fits. Cells for that many steps cannot be in 2106 bytes, and the load stops
             // at the first block.
             ini.WriteInteger("BT_OPTIONS", "BT_IncrementLBCTimes", 2147483646);
             ini.UpdateFile();
         },
         "block 1"},
        {"a companion one byte short",
         [&] { testsupport::WriteBytes(folder_ / "scenario.bt_dat", results.substr(0, results.size() - 1)); },
         "block 5"},
        {"a companion without its scores",
         [&] { testsupport::WriteBytes(folder_ / "scenario.bt_dat", results.substr(0, 1500)); }, "block 3"},
    };
    for (const Case& c : cases) {
        // Without restoring both files the damage of one case would carry over into the next and
        // the message could name the wrong place.
        testsupport::WriteBytes(File(), good);
        testsupport::WriteBytes(folder_ / "scenario.bt_dat", results);
        c.damage();
        TBack_Testing_Info loaded;
        // The target is filled beforehand with contents of its own. A load that changed it before
        // finding the damage would lose the name, the single model or the 42.
        loaded.Name = "Kept";
        loaded.Models = {bttest::Model("kept.qvm")};
        loaded.AllocateResults();
        loaded.Values(0, 0, 0, 0, 0) = {42.0, 43.0};
        EXPECT_FALSE(Load(loaded, File(), true, message)) << c.what;
        EXPECT_NE(message.find(File()), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(loaded.Name, "Kept") << c.what;
        ASSERT_EQ(loaded.ModelCount(), 1) << c.what;
        EXPECT_EQ(loaded.Values(0, 0, 0, 0, 0).first, 42.0) << c.what;
    }
}

// A scenario whose turning-points output has no shape button's key reads (no shape selected: an
// event target without events) instead of building a series that does not exist.
TEST_F(BackTestFiles, AnOutputWithoutShapeKeysReads)
{
    // Count tells how many outputs there are and OUTPUT0 describes the first. The output is of
    // kind 1, unlike the kind 0 that CloseOutput makes.
    testsupport::WriteBytes(folder_ / "shapeless.bt",
                            "[BT_OPTIONS]\nBT_Name=shapeless\n[OPTIONS]\nCount=1\n[OUTPUT0]\nOutKind=1\n");
    TBack_Testing_Info info;
    std::string message;
    ASSERT_TRUE(Load(info, File("shapeless.bt"), false, message)) << message;
    ASSERT_EQ(info.Outputs.size(), 1u);
    EXPECT_TRUE(info.Outputs[0]->HasEventList());
    EXPECT_TRUE(info.Outputs[0]->EventBars().empty());
}

TEST_F(BackTestFiles, AFileWithoutTheSectionIsAnEmptyScenario)
{
    testsupport::WriteBytes(folder_ / "empty.bt", "[OTHER]\nA=1\n");
    TBack_Testing_Info info;
    // A model is put in first to show that a successful load replaces the old lists instead of
    // adding to them.
    info.Models = {bttest::Model("x")};
    std::string message;
    ASSERT_TRUE(Load(info, File("empty.bt"), false, message)) << message;
    EXPECT_EQ(info.Name, "Back Testing");
    // Version 0 marks a file that names none; a scenario made by the constructor has 3. The best
    // choices become -1, which is no valid index.
    EXPECT_EQ(info.Version, 0);
    EXPECT_TRUE(info.Models.empty());
    EXPECT_EQ(info.InputLBest, -1);
    EXPECT_EQ(info.CriteriaBest, -1);

    // A missing file is refused and says so.
    EXPECT_FALSE(Load(info, File("missing.bt"), false, message));
    EXPECT_NE(message.find("missing.bt"), std::string::npos);
}

TEST(BackTestFilter, ExcludedHoursOnTheTimePage)
{
    TBack_Testing_Info_Filter filter;
    filter.ExcludedHours.Add(22.0, 24.0, 0);
    const double late = JulianCenturies1900(2020, 6, 1, 23.5);
    // 21:59, one minute before the excluded hours begin.
    const double early = JulianCenturies1900(2020, 6, 1, 21.0 + 59.0 / 60.0);
    EXPECT_TRUE(filter.Accepts(late)); // page 0: every moment
    filter.Page = TBack_Testing_Info_Filter::PageTime;
    EXPECT_FALSE(filter.Accepts(late));
    EXPECT_TRUE(filter.Accepts(early));
    // An empty moment has no hour to compare, so the filter lets it through.
    EXPECT_TRUE(filter.Accepts(EmptyValue));
    // Ranges add up, and both ends belong to them: 0:00 and 5:00 are refused, 5:30 is accepted.
    filter.ExcludedHours.Add(0.0, 5.0, 0);
    EXPECT_FALSE(filter.Accepts(JulianCenturies1900(2020, 6, 1, 0.0)));
    EXPECT_FALSE(filter.Accepts(JulianCenturies1900(2020, 6, 1, 5.0)));
    EXPECT_TRUE(filter.Accepts(JulianCenturies1900(2020, 6, 1, 5.5)));
}

TEST(BackTestSettings, SnapshotTextKeepsWhatCannotBeRead)
{
    testsupport::SettingGuard<double> rate(NeuralSettings().LearningRate),
        momentum(NeuralSettings().Momentum);
    testsupport::SettingGuard<std::int32_t> bars(NeuralSettings().TradeSignalBars);
    // Has to happen before the snapshot is made, because the snapshot starts from these values and
    // falls back on them for fields it cannot read.
    NeuralSettings().LearningRate = 0.25;
    NeuralSettings().Momentum = 0.5;
    NeuralSettings().TradeSignalBars = 60;
    TTrainingSettingsSnapshot s;
    // After merging the separators the fields are 0.1, x, 0.07, EMPTY and 9. The x is no number,
    // so the linear variance keeps its starting value. The 9 is the fifth field, while the trade
    // signal bars are the seventh, so they stay at 60.
    SettingsSnapshotFromText(s, "      0.1000000\x01x\x01      0.0700000\x01\x01"
                                "EMPTY\x01"
                                "9");
    EXPECT_EQ(s.NNWeightVariance, 0.1);
    EXPECT_EQ(s.LinearWeightVariance, LinearModelRandomWeightsVariance);
    EXPECT_EQ(s.NNLearningRate, 0.07);
    // Runs of separators count as one: "EMPTY" is field 4 here and keeps the momentum.
    EXPECT_EQ(s.NNMomentum, 0.5);
    EXPECT_EQ(s.TradeSignalBars, 60);
    // Changed after the snapshot was taken, so the 0.07 below can only come from restoring it.
    NeuralSettings().LearningRate = 0.0;
    RestoreTrainingSettings(s);
    EXPECT_EQ(NeuralSettings().LearningRate, 0.07);
}

TEST_F(BackTestFiles, AFailedSaveSaysSoAndLeavesTheFilesAsTheyWere)
{
    TBack_Testing_Info info = Filled();
    std::string message;
    ASSERT_TRUE(info.SaveToFile(File(), true, message)) << message;
    const std::string scenario = testsupport::ReadBytes(File());
    const std::string results = testsupport::ReadBytes(folder_ / "scenario.bt_dat");

    // A folder where the file should be: nothing can be written.
    testsupport::WriteBytes(folder_ / "blocked", "a file, not a folder");
    EXPECT_FALSE(info.SaveToFile((folder_ / "blocked" / "x.bt").string(), true, message));
    EXPECT_NE(message.find("x.bt"), std::string::npos) << message;
    // A failed save leaves the scenario tied to the file it was last saved to.
    EXPECT_EQ(info.FileName, File());

    // Results that no longer fit the lists are refused before anything is written.
    info.Name = "Changed";
    // Six more make eight models, one more than the seven that the arrays have room for.
    for (int i = 0; i < 6; ++i)
        info.Models.push_back(bttest::Model("more.qvm"));
    EXPECT_FALSE(info.SaveToFile(File(), true, message));
    EXPECT_NE(message.find("do not match"), std::string::npos) << message;
    EXPECT_EQ(testsupport::ReadBytes(File()), scenario);
    EXPECT_EQ(testsupport::ReadBytes(folder_ / "scenario.bt_dat"), results);
    EXPECT_EQ(testsupport::Listing(folder_.path()),
              (std::vector<std::string>{"blocked", "scenario.bt", "scenario.bt_dat"}));

    // The results cannot go in (a folder stands where they belong): the scenario written first is
    // put back, byte for byte, and no temporary file is left.
    const std::filesystem::path pair = folder_ / "pair";
    std::filesystem::create_directories(pair / "scenario.bt_dat");
    testsupport::WriteBytes(pair / "scenario.bt", scenario);
    // A fresh scenario is needed: the lists of the first one have outgrown its arrays, and its
    // save would be refused before it came to the renames.
    TBack_Testing_Info fits = Filled();
    fits.Name = "Changed";
    EXPECT_FALSE(fits.SaveToFile((pair / "scenario.bt").string(), true, message));
    EXPECT_NE(message.find("scenario.bt_dat"), std::string::npos) << message;
    EXPECT_EQ(testsupport::ReadBytes(pair / "scenario.bt"), scenario);
    EXPECT_EQ(testsupport::Listing(pair), (std::vector<std::string>{"scenario.bt", "scenario.bt_dat"}));
    // A new scenario whose results cannot go in is not left behind either.
    std::filesystem::remove(pair / "scenario.bt");
    EXPECT_FALSE(fits.SaveToFile((pair / "scenario.bt").string(), true, message));
    // What is left is the folder that stood in the way.
    EXPECT_EQ(testsupport::Listing(pair), (std::vector<std::string>{"scenario.bt_dat"}));
}

// A kill after the scenario went in and before its results did leaves a new scenario beside the
// old results; the next open puts the whole new pair in place and leaves nothing else behind.
TEST_F(BackTestFiles, AKillBetweenTheTwoRenamesIsRecoveredAtTheNextOpen)
{
    // The pair already on disk has one model and a companion of 1170 bytes, against 2106 for the
    // new one. The new scenario beside the old results would therefore not fit together.
    TBack_Testing_Info small = Filled();
    small.Models.pop_back();
    small.AllocateResults();
    std::string message;
    ASSERT_TRUE(small.SaveToFile(File(), true, message)) << message;

    TBack_Testing_Info bigger = Filled();
    // The argument 0 picks the first rename, the one that puts the scenario in place. The result
    // of the inner save is not used, since that save does not get to its end.
    ASSERT_TRUE(testsupport::SaveKilledAfterRename(0, [&] {
        std::string m;
        bigger.SaveToFile(File(), true, m);
    }));
    EXPECT_GT(testsupport::Listing(folder_.path()).size(), 2u) << "the killed save's files";

    TBack_Testing_Info read;
    ASSERT_TRUE(Load(read, File(), true, message)) << message;
    EXPECT_EQ(read.ModelCount(), 2);
    // The last cell, 72 and -72, belongs to the second model, which the old companion does not
    // have. Finding it proves that the new results were put in place.
    EXPECT_EQ(read.Values(1, 0, 1, 5, 2), bigger.Values(1, 0, 1, 5, 2));
    EXPECT_EQ(testsupport::Listing(folder_.path()),
              (std::vector<std::string>{"scenario.bt", "scenario.bt_dat"}));
}

// A model name is the first ";"-field of its definition: a name with ";" (legal in a file name) or
// an empty one would shift the fields after it, so the save refuses it and writes nothing.
TEST_F(BackTestFiles, AModelNameTheFileCannotKeepIsRefusedAtSave)
{
    std::string message;
    for (const std::string name : {"net;v2.qvm", ""}) {
        // Made anew for each name, so the second case does not depend on what the first refused
        // save did to the object.
        TBack_Testing_Info info = Filled();
        info.Models[0].Name = name;
        EXPECT_FALSE(info.SaveToFile(File(), true, message)) << name;
        EXPECT_NE(message.find("rename the model file"), std::string::npos) << message;
        // The folder starts empty, so this also rules out a temporary file left behind by the
        // refused save.
        EXPECT_TRUE(testsupport::Listing(folder_.path()).empty()) << name;
        EXPECT_TRUE(info.FileName.empty());
    }
}
