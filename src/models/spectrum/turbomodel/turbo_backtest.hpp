#pragma once
// The back-testing run of the "Dozaz Avivar" model: for every combination of the scenario's model
// parameters, the LBC is placed on a sample of past bars, the turbo projection is built from the bars
// before each LBC, and the result of the combination (TBT_Info) counts how often the projection agreed
// with the close after the LBC: testing counts for LBCs up to T1, validate counts after it, and the
// confirmation parts of the LBC range.
//
// The LBCs of a target are drawn first, on one thread, from the program's generator; then batches of
// LBCs run in parts (core/parallel), each part with its own engine and tallies, joined in LBC order,
// so every result equals that of a run in one part.
#include "models/spectrum/turbo/bt_info.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;

// The critical fitness of the cycle choice during back-testing, percent.
inline constexpr double TurboBackTestCriticalFitness = 3.0;
// The confirmation parts a result holds.
inline constexpr int TurboConfirmationParts = 16;

inline constexpr int BackTestSubsequent = 0;
inline constexpr int BackTestRandom = 1;
inline constexpr int BackTestOneByOne = 2;

// The scenario of the page "BT" (the texts as the controls hold them).
struct TTurboBackTestScenario
{
    int SampleSize = 1000;
    int Kind = BackTestRandom;
    int Testing = 1000;
    int Validate = 1000;
    int Confirmation = 6; // 2..16 (a larger stored value reads as 16)
    std::string Criteria = "10 10CD";
    std::string Targets = "50RPO/100RPO";
    std::string SmP = "3 7 10 15";
    std::string EP = "0 1 ";
    std::string SmF = "3 6 10 15";
    std::string EF = "0 1 ";
    std::string Cycles = "1 3 10";
    std::string Overtones = "1 6 12";
    std::string MaxPeriods = "500 750 1500 3000";
    bool Storage = false;
};

struct TTurboBackTestLists
{
    std::vector<int> MaxPeriods;
    std::vector<std::string> Targets;
    std::vector<double> SmP, EP, SmF, EF;
    std::vector<int> Cycles, Overtones;
    std::vector<std::string> Criteria;
    // The number of results: the product of the nine lengths.
    std::size_t Combinations() const;
    // The product without the criteria.
    std::size_t Models() const;
};

// Words separated by blanks or commas; numbers and integers that do not read are skipped.
TTurboBackTestLists ParseBackTestScenario(const TTurboBackTestScenario& Scenario);
// The number of a criterion or target word: its letters A..Z (upper-cased) removed; -1 when none.
int BackTestWordNumber(std::string_view Word);

// "Info": models + " model " + models x lines + " proj. lines".
std::string BackTestModelsText(const TTurboBackTestScenario& Scenario);
// training bars + " training bars, needs " + need + " bars"; Red when too few.
std::string BackTestTrainingText(const TTurboBackTestScenario& Scenario, int BarCount, bool& Red);

struct TTurboBackTestBounds
{
    int H = 10, T0 = 10, T1 = 10, T2 = 10, SampleSize = 0;
};
TTurboBackTestBounds BackTestBounds(const TTurboBackTestScenario& Scenario, const TTurboBackTestLists& Lists,
                                    int BarCount);
// The LBC bars of one target, drawn from the program's generator for "Random": never the same bar
// twice, and at most T2 - T0 + 1 of them.
std::vector<int> PlaceBackTestLbcs(int Kind, const TTurboBackTestBounds& Bounds);

struct TTurboBackTestProgress
{
    int LbcsDone = 0, LbcsTotal = 0;
    long long LinesDone = 0;
    int LastLbc = 0;
};

// Runs the scenario over the history into Results (one per combination, max period outermost and the
// criterion innermost). Parts: 0 as many as worth it. Between batches Pump hears the progress and
// answers false to stop (the counts so far stay).
// Settings: the turbo settings the run is handed as it starts (its own copy: the window may change
// the program's while it pumps).
void RunTurboBackTest(TTime_Set& History, const TTurboBackTestScenario& Scenario, TurboSettings Settings,
                      std::vector<std::unique_ptr<TBT_Info>>& Results, int Parts = 0,
                      const std::function<bool(const TTurboBackTestProgress&)>& Pump = {});

} // namespace qv
