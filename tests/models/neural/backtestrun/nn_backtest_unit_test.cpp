// The neural-net window's units in a whole run: a scenario of three models gives the same results
// file, report and best model with one part and with eight, and the loaded history stays as it was.
#include "../backtest/backtest_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtestrun/nn_backtest_unit.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace qv;
using namespace seriestest;

namespace {

// 300 daily bars of a wavy close, 20 days of horizon, the LBC at bar 150; weekday inputs.
class UnitRun : public ::testing::Test
{
protected:
    // The guards take the two program-wide settings before the body changes them. The body then
    // builds the history, the time axis, the positions and the scenario in that order, since each
    // is sized or placed by the one before.
    UnitRun() : weekends_(Exclude_Weekends_In_NN), bars_(GlobalBarCount)
    {
        // Weekends stay in, so the daily bars and the axis run on without gaps and an index is
        // also a number of days.
        Exclude_Weekends_In_NN = 0;
        TTime_Set& s = series_.TimeSet;
        s.BarPeriod = Day;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        const double t0 = At(2023, 1, 1, 16);
        for (int i = 0; i < 300; ++i)
            AddClose(s, t0 + i * Day, 100 + 10 * std::sin(i / 4.0) + 3 * std::sin(i / 1.7));
        series_.TMin = t0;
        // The last bar is on day 299, so day 319 leaves 20 days after it, and the bar count of 320
        // covers both.
        series_.TMax = t0 + 319 * Day;
        GlobalBarCount = 320;
        window_.Init(&series_, &profile_, nullptr);
        window_.BuildTimeAxis();
        // The LBC is read from the time axis, which must have been built by now.
        profile_.SetLBC(window_.TimeAxis.GetItem(150));
        const int n = window_.TimeAxis.Count();
        // Three more than the axis has, because the context of a bar also reads the one before and
        // the two after: bar 0 starts at index 0 and the last bar, n - 1, ends at n + 2.
        positions_.resize(static_cast<std::size_t>(n + 3));
        for (int i = 0; i < n + 3; ++i) {
            TBarPositions& b = positions_[static_cast<std::size_t>(i)];
            ClearBarPositions(b);
            ChartSetObliquity(b, 1.0 + i * OneDayT);
            // Moves on by 0.9856 degrees a day and is wrapped at 360.
            b.Lon[SlotSun] = DoubleToReal48(AngleMod(360, i * 0.9856));
        }
        // The setup keeps pointers into the fixture, so units built from it must not outlive the
        // test.
        setup_.Series = &series_;
        setup_.Profile = &profile_;
        setup_.Window = &window_;
        setup_.Settings.MinOccurrence = 0;
        // Builds the context of one bar and lends it to Use; it is a local and is gone when the
        // call returns. The shift by one makes room for the bar before bar 0.
        setup_.Events.Contexts = [this](int Bar, const std::function<void(const EvaluationContext&)>& Use) {
            const auto i = static_cast<std::size_t>(Bar) + 1;
            const EvaluationContext c{positions_[i - 1],
                                      positions_[i],
                                      positions_[i + 1],
                                      positions_[i + 2],
                                      natal_,
                                      natal_,
                                      natal_,
                                      natal_,
                                      1.0,
                                      1.0,
                                      positions_[i].T,
                                      natal_.T,
                                      0,
                                      false,
                                      false,
                                      40.7,
                                      -74.0,
                                      nullptr};
            Use(c);
        };
        setup_.Events.PrepareEvents = [](const TEvList&) {};
        // "Spectral NN Model": the weekdays.
        setup_.Builders.Spectral = [](TEvList& Events) {
            // Seven events, each for a single weekday, so the models have seven inputs and none of
            // them depends on the LBC.
            for (int day = 1; day <= 7; ++day) {
                TEventDef d;
                d._T = EventKind::Calendar;
                d.Calendar.DAY1 = 0;
                d.Calendar.DAY2 = MakeByteSet({day});
                Events.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
            }
        };
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.01;
        up.FullName = up.ShortName = "rise";
        // Sized by the axis, so it can be made only after BuildTimeAxis.
        info_.Outputs.push_back(std::make_unique<TStockEventStruct>(s, up, window_.TimeAxis.Count()));
        info_.Outputs.back()->FullName = "rise";
        for (int m = 0; m < 3; ++m) {
            // The models differ only in the number 3, 4 or 5 and read the same inputs, which is
            // what lets their units share them.
            TBT_Model_Info model = bttest::Model(SpectralNNModelName, 3 + m);
            model.IntervalKind = 1;
            model.Bars = 100;
            model.TrainLength = 300;
            info_.Models.push_back(model);
        }
        info_.Criteria = {bttest::Criterion(0, 10), bttest::Criterion(2, 10), bttest::Criterion(1, 1)};
        // Two increments make three steps a model, 15 bars apart, so nine steps in the whole run.
        info_.IncrementLBCTimes = 2;
        info_.IncrementShift = 15;
        info_.NormalizeLBC = 0;
        info_.Randomize = true;
        info_.CreatePictures = 1;
        info_.GeneralOptions.ResultRedraws = 1;
        setup_.Info = &info_;
    }

    // Creates real units from its own copy of the setup. A hook set on the fixture's setup
    // therefore reaches the units only if it is set before the host is built.
    class Host : public TBackTestHost
    {
    public:
        // Share: the units share their inputs' values, as the window's do.
        Host(const TNNBackTestSetup& Setup, const std::filesystem::path& Folder, bool Share)
            : setup_(Setup), folder_(Folder)
        {
            // Only the host's copy gets the store. The fixture's setup stays without one, so later
            // runs and units of a test do not share by accident.
            if (Share) setup_.SharedInputs = std::make_shared<TNNSharedInputs>();
        }
        std::unique_ptr<TBackTestUnit> CreateUnit(int Model, std::uint32_t Seed) override
        {
            return std::make_unique<TNNBackTestUnit>(setup_, Model, Seed);
        }
        std::filesystem::path ReportsFolder() override { return folder_; }

    private:
        TNNBackTestSetup setup_;
        std::filesystem::path folder_;
    };

    // The history as raw bytes, bar by bar from 1, values and time. Comparing these finds even a
    // change too small to show in a printed number.
    std::string Bars() const
    {
        std::string bytes;
        for (int i = 1; i <= series_.TimeSet.Count(); ++i) {
            const TSingle_Time_Set* b = series_.TimeSet.Bar(i);
            bytes.append(reinterpret_cast<const char*>(b->Values.data()), sizeof(double) * b->Values.size());
            bytes.append(reinterpret_cast<const char*>(&b->Time), sizeof b->Time);
        }
        return bytes;
    }

    // Runs the scenario over Parts parts: the results file, the report up to its footer.
    std::pair<std::string, std::string> Run(int Parts, bool Share = true)
    {
        testsupport::ScratchFolder folder;
        // Each run starts from the same seed, so the number of parts and the sharing are all that
        // differ between two calls.
        SetRandSeed(2024);
        Host host(setup_, folder.path(), Share);
        TBackTestRunOptions options;
        options.ReportName = "unit run";
        options.Parts = Parts;
        // The results stay in the fixture's info and the next run writes over them, so a test has
        // to copy what it wants to compare.
        TBackTestRun run(info_, host, options);
        run.Run(false);
        std::string message;
        EXPECT_TRUE(info_.SaveToFile((folder / "s.bt").string(), true, message)) << message;
        std::string report = testsupport::ReadBytes(folder / "unitrun.htm");
        // The files are read into strings here, before the scratch folder of this call goes. The
        // report's name loses its blank in the file name.
        return {testsupport::ReadBytes(folder / "s.bt_dat"), report.substr(0, report.rfind("<hr><br><br>"))};
    }

    // The guards stand first among the members, so they are destroyed last, after everything that
    // was built under the changed settings.
    testsupport::SettingGuard<std::uint8_t> weekends_;
    testsupport::SettingGuard<std::int32_t> bars_;
    TFindDynamic series_;
    // Built from the series' address, so it has to follow the series in this list.
    TPredictorProfile profile_{&series_};
    TNNPanelModel window_;
    std::vector<TBarPositions> positions_;
    TChartRecord natal_;
    TNNBackTestSetup setup_;
    TBack_Testing_Info info_;
};

} // namespace

TEST_F(UnitRun, SameResultsForOneAndEightPartsAndTheHistoryUntouched)
{
    // Taken before the first run, so the checks at the end cover both runs, the one with a single
    // part and the one with eight.
    const std::string before = Bars();
    const double lbc = profile_.GetLBC();
    const auto one = Run(1, false); // every unit computes its own inputs
    // Copied now, as the second run puts its own best cell into the same fields.
    const TBTCellIndex best1{info_.InputLBest, info_.OutputLBest, info_.NNBBBest, info_.CriteriaBest};
    int scored = 0;
    for (int m = 0; m < 3; ++m)
        for (int s = 0; s <= 2; ++s) {
            EXPECT_EQ(info_.Marks(m, 0, 0, s, 0), 1);
            // Counts the models' steps with a value for the second criterion. At least one is
            // needed, or two files of empty results would pass as equal.
            if (info_.Values(m, 0, 0, s, 1).first != EmptyValue) ++scored;
        }
    EXPECT_GT(scored, 0);
    EXPECT_EQ(info_.StepTexts[1].empty(), false);
    const auto eight = Run(8); // the units share the values of the same inputs
    const TBTCellIndex best8{info_.InputLBest, info_.OutputLBest, info_.NNBBBest, info_.CriteriaBest};
    EXPECT_EQ(one.first, eight.first);
    EXPECT_EQ(one.second, eight.second);
    EXPECT_EQ(best1, best8);
    EXPECT_NE(one.second.find("Model Performance:"), std::string::npos);
    EXPECT_EQ(Bars(), before);
    EXPECT_EQ(profile_.GetLBC(), lbc);
}

TEST_F(UnitRun, PicturesShowTheBarsAroundEachLBC)
{
    // Pictures that cannot be saved. Horizon 10 + 2 after the LBC, half of it before: 18 bars, around each
    // step's LBC.
    std::vector<std::array<int, 3>> views;
    // Set before Run, which copies the setup into its host. It notes the panel's view at each step
    // and returns a saver that reports failure.
    setup_.Picture = [&views](const TNNPanelModel& Panel, const TOrvuDoubleAndDoubleList&) {
        views.push_back({Panel.ViewFirst, Panel.ViewLast, Panel.LBCIndex()});
        return [](const std::filesystem::path&) { return false; };
    };
    // With one part the steps come one after another, which the plain vector of views relies on.
    const auto run = Run(1);
    // Three models with three steps each ask for a picture.
    ASSERT_EQ(views.size(), 9u);
    EXPECT_EQ(run.second.find("<img"), std::string::npos) << "a picture not saved is not linked";
    EXPECT_NE(run.second.find("LBC : "), std::string::npos);
    for (const auto& [first, last, lbc] : views) {
        // The view counts bars from 1 and the LBC index from 0. For an LBC at index 150, which is
        // bar 151, it runs from 151 - 6 = 145 to 151 + 12 = 163.
        EXPECT_EQ(last - first, 18);
        EXPECT_EQ(first, lbc + 1 - 6);
    }
}

TEST(NNBackTestUnit, HistoryUpToABarEmptiesTheLaterBars)
{
    auto series = Series(Day);
    for (int i = 0; i < 5; ++i)
        AddClose(*series, At(2020, 1, 1) + i * Day, 100.0 + i);
    // Bars count from 1, so bar 3 holds the close 102 and is the last one kept. Bar 4 loses its
    // values but not its time, and the source keeps its 103.
    const auto copy = HistoryUpToBar(*series, 3);
    ASSERT_EQ(copy->Count(), 5);
    EXPECT_EQ(copy->Bar(3)->Values[3], 102.0);
    EXPECT_EQ(copy->Bar(4)->Values[3], EmptyValue);
    EXPECT_EQ(copy->Bar(4)->Time, series->Bar(4)->Time);
    EXPECT_EQ(series->Bar(4)->Values[3], 103.0);
    // Written again in place (later and earlier bars, as the steps move the LBC), it is a new copy.
    std::unique_ptr<TTime_Set> again = HistoryUpToBar(*series, 3);
    // The address is remembered to show that later calls fill the same table and do not allocate
    // another.
    const TTime_Set* table = again.get();
    // The order goes up and down on purpose. A later bar must bring back values that an earlier
    // call emptied, and an earlier bar must empty values just written; 5 keeps all bars and 0
    // none.
    for (int last : {4, 1, 5, 0, 3}) {
        HistoryUpToBar(*series, last, again);
        ASSERT_EQ(again.get(), table) << last;
        const auto fresh = HistoryUpToBar(*series, last);
        ASSERT_EQ(again->Count(), fresh->Count());
        for (int i = 1; i <= fresh->Count(); ++i) {
            EXPECT_EQ(again->Bar(i)->Values, fresh->Bar(i)->Values) << last << " " << i;
            EXPECT_EQ(again->Bar(i)->Time, fresh->Bar(i)->Time);
        }
        // The fields beside the bars must follow as well, or a table written again would differ
        // from a new one.
        EXPECT_EQ(again->FirstTime, fresh->FirstTime);
        EXPECT_EQ(again->LastTime, fresh->LastTime);
        EXPECT_EQ(again->SegmentNos, fresh->SegmentNos);
    }
}

TEST_F(UnitRun, AWaveWithAMemoryCountsItsCyclesFromEachStepsLBC)
{
    // A wave of 10 bars that keeps one cycle before the LBC's cycle, beside a weekday.
    setup_.Builders.Spectral = [](TEvList& Events) {
        TEventDef wave;
        wave._T = EventKind::CycleTerm;
        wave.CycleTerm = {0, 1, 10.0, 0.0, 1.0, 1};
        Events.AddEvent(wave, "", 1, 1e10, 1e10, 2.7);
        TEventDef day;
        day._T = EventKind::Calendar;
        day.Calendar.DAY1 = 0;
        day.Calendar.DAY2 = MakeByteSet({2});
        Events.AddEvent(day, "", 1, 1e10, 1e10, 2.7);
    };
    // The unit is driven by hand from here on: inputs are loaded first, then each step moves the
    // LBC and evaluates.
    TNNBackTestUnit unit(setup_, 0, 5);
    ASSERT_EQ(unit.LoadInputs(false), 0);
    // The wave's start depends on the LBC, so its values go stale at each move.
    EXPECT_TRUE(unit.NeedsEventRefresh());
    const std::atomic<bool> stop{false};
    auto values = [&](int Input) {
        std::vector<double> v;
        for (int i = 0; i < unit.Panel().TimeAxis.Count(); ++i)
            v.push_back(unit.Panel().Inputs->Value(Input, i, 100000));
        return v;
    };
    unit.MoveLBC(150, 50); // the LBC's bar 151: cycle 15, the wave from bar 140 on
    unit.EvaluateInputs(stop);
    // Copied out before the next move, as the second evaluation overwrites the panel's inputs.
    const std::vector<double> wave1 = values(0), day1 = values(1);
    unit.MoveLBC(190, 90); // cycle 19: from bar 180 on
    unit.EvaluateInputs(stop);
    const std::vector<double> wave2 = values(0);
    // (Normalised over what each step's values span.)
    EXPECT_NEAR(wave1[120], wave2[120], 1e-4) << "before both memories";
    // Bar 150 lies after 140, where the first step's wave begins, but before 180, where the
    // second's does. Bar 185 below lies in both, so there the two must agree again.
    EXPECT_GT(std::abs(wave1[150] - wave2[150]), 0.1) << "gone from the second step's memory";
    EXPECT_NEAR(wave1[185], wave2[185], 1e-4);
    ASSERT_GT(wave2.size(), 311u);
    // Index 310 is beyond the 300 bars of history. It is sixteen full cycles after 150, so the two
    // would match if the wave were also present at 150.
    EXPECT_GT(std::abs(wave2[310] - wave2[150]), 0.1) << "the axis after the last bar goes on with the wave";
    // The weekday beside the wave does not depend on the LBC and reads the same after both moves.
    EXPECT_EQ(values(1), day1);

    // Weekdays alone are evaluated once a model.
    setup_.Builders.Spectral = [](TEvList& Events) {
        TEventDef day;
        day._T = EventKind::Calendar;
        day.Calendar.DAY1 = 0;
        for (int d = 1; d <= 2; ++d) {
            day.Calendar.DAY2 = MakeByteSet({d});
            Events.AddEvent(day, "", 1, 1e10, 1e10, 2.7);
        }
    };
    TNNBackTestUnit days(setup_, 0, 5);
    ASSERT_EQ(days.LoadInputs(false), 0);
    EXPECT_FALSE(days.NeedsEventRefresh());
}

TEST_F(UnitRun, ReconstructedClosesScoreAnOscillatorOutputOnly)
{
    // Output 0 forecasts the close's oscillator against its 20-bar exponential average, output 1 a rise.
    TOutputDefinition rpo;
    rpo.OutKind = 2;
    rpo.Indicator.Kind = 3;
    rpo.Indicator.RpoWin1 = 1;
    rpo.Indicator.RpoWin2 = rpo.Indicator.RpoWin3 = 20;
    rpo.Indicator.RpoMethod = 1;
    rpo.Indicator.RpoField = 3;
    rpo.FullName = rpo.ShortName = "rpo";
    // Put in front, so the oscillator is output 0 and the fixture's rise becomes output 1.
    info_.Outputs.insert(info_.Outputs.begin(),
                         std::make_unique<TStockEventStruct>(series_.TimeSet, rpo, window_.TimeAxis.Count()));
    info_.Outputs.front()->FullName = "rpo";
    TBT_Test_Info fit = bttest::Criterion(btCorrelation, 10);
    fit.With = 2;
    TBT_Test_Info cdr = bttest::Criterion(btDirection, 10);
    cdr.Method = 6;
    info_.Criteria = {fit, cdr, bttest::Criterion(btNextTradeReconstruction, 1)};
    // Follows the last change to outputs and criteria, since the results are laid out by both.
    info_.AllocateResults();
    TNNBackTestUnit unit(setup_, 0, 5);
    ASSERT_EQ(unit.LoadInputs(false), 0);
    // The calls below keep the order of a step: move, evaluate, randomize, train, score. Each
    // works on what the one before left in the unit.
    unit.MoveLBC(150, 50);
    const std::atomic<bool> stop{false};
    unit.EvaluateInputs(stop);
    unit.Randomize();
    unit.Train(300, stop);
    TBackTestStepScore score;
    unit.Score(info_, 0, 0, score);
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "part " << k << " criterion " << c);
            // Both parts must score the oscillator on all three criteria, while the rise stays
            // empty on the same ones.
            EXPECT_NE(info_.Values(0, 0, k, 0, c).first, EmptyValue);
            EXPECT_EQ(info_.Values(0, 1, k, 0, c).first, EmptyValue) << "no reconstruction of a rise";
        }
    EXPECT_NE(score.Text.find("Correlation (10 bars after LBC)"), std::string::npos);
}

// Units sharing their inputs' values, evaluating at once in any number of parts, read at every bar
// what a unit computing its own reads; a stopped shared evaluation leaves the units to compute their
// own.
TEST_F(UnitRun, SharedInputsReadAsTheUnitsOwnEvaluation)
{
    // Both are stop flags in the sense of EvaluateInputs: go is false and lets it finish, stop is
    // true from the start.
    const std::atomic<bool> go{false}, stop{true};
    auto values = [](const TNNBackTestUnit& Unit) {
        std::vector<double> v;
        const TNNPanelModel& p = Unit.Panel();
        for (int j = 0; j < p.Inputs->Count(); ++j)
            for (int i = 0; i < p.TimeAxis.Count(); ++i)
                v.push_back(p.Inputs->Value(j, i, 100000));
        return v;
    };
    // Made from the fixture's setup, which has no shared store, so these values are the unit's own
    // and serve as the reference.
    TNNBackTestUnit own(setup_, 0, 5);
    ASSERT_EQ(own.LoadInputs(false), 0);
    own.EvaluateInputs(go);
    const std::vector<double> expected = values(own);
    // More than five inputs' worth of values, so the comparisons below cannot pass on an empty or
    // nearly empty list.
    ASSERT_GT(expected.size(), 5u * own.Panel().TimeAxis.Count());

    for (int parts : {1, 3, 8}) {
        SCOPED_TRACE(parts);
        TNNBackTestSetup setup = setup_;
        // A new store for each number of parts; with the old one the units could read values left
        // by the round before.
        setup.SharedInputs = std::make_shared<TNNSharedInputs>();
        std::vector<std::unique_ptr<TNNBackTestUnit>> units;
        for (int m = 0; m < 3; ++m) {
            units.push_back(std::make_unique<TNNBackTestUnit>(setup, m, 5));
            ASSERT_EQ(units.back()->LoadInputs(false), 0);
            // Each unit has one part for itself while the run has as many as this round tests.
            units.back()->SetPassParts(1, parts);
        }
        std::vector<std::thread> threads;
        // The thread refers to the element in units, which is not changed until all threads are
        // joined.
        for (auto& u : units)
            threads.emplace_back([&u, &go] { u->EvaluateInputs(go); });
        // All units must have finished before their panels are read.
        for (std::thread& t : threads)
            t.join();
        for (const auto& u : units) {
            EXPECT_TRUE(u->Panel().EventsCalculated);
            EXPECT_EQ(values(*u), expected);
        }
    }

    TNNBackTestSetup setup = setup_;
    // The two units share a store of their own and run one after the other, so the second meets
    // whatever the stopped evaluation left there.
    setup.SharedInputs = std::make_shared<TNNSharedInputs>();
    TNNBackTestUnit stopped(setup, 0, 5), after(setup, 1, 5);
    ASSERT_EQ(stopped.LoadInputs(false), 0);
    ASSERT_EQ(after.LoadInputs(false), 0);
    stopped.SetPassParts(1, 4);
    after.SetPassParts(1, 4);
    stopped.EvaluateInputs(stop);
    // A stopped evaluation must not count as done, or its incomplete values would be taken for the
    // inputs.
    EXPECT_FALSE(stopped.Panel().EventsCalculated);
    after.EvaluateInputs(go);
    EXPECT_TRUE(after.Panel().EventsCalculated);
    EXPECT_EQ(values(after), expected);
}
