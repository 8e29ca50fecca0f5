#pragma once
// The optimisation of a "Dozaz Avivar" model on an interval of bars: every combination of the value
// lists of "First", "Overtones", "SM(P)" and "SM(F)" (SM(F) above SM(P) skipped) is projected over the
// interval, and the combinations whose projection correlates positively with the forecast target are
// kept, best first.
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The integers of a list of words separated by blanks or ";"; words that are no integer are skipped.
std::vector<int> ParseOptimisationList(std::string_view Text);

struct TTurboOptimisationLists
{
    std::vector<int> First, Overtones, SmP, SmF;
};

struct TTurboOptimisationResult
{
    int First = 0, Overtones = 0, SmP = 0, SmF = 0;
    double R = 0;
    // "First Overtones SM(P) SM(F)".
    std::string Text() const;
    // "r=" + "%5.1f" of 100 r + "%  cycles=" + First + " ov=" + Overtones + " sm(F)=" + SM(F).
    std::string ItemText() const;
};

struct TTurboOptimisation
{
    std::vector<TTurboOptimisationResult> Results; // r > 0, largest first (equal ones in trial order)
    int Trials = 0;                                // including the skipped SM(F) trials
    int TrialCount = 0;                            // the product of the four list lengths
    TTurboCyclesSettings LastTrial;                // the settings of the last trial run
};

// Runs the loops over the model at the LBC bar on bars FromBar..ToBar (limited to 1..bar count);
// the other settings come from Base. Between engine calls Pump hears the trials so far and the
// total (the window processes its messages there). The model is left with the last trial's fit and
// the projection of the interval only.
TTurboOptimisation OptimiseTurboModel(TTurboCyclesModel& Model, TTime_Set& History,
                                      const TTurboOptimisationLists& Lists, int LbcBar, int FromBar,
                                      int ToBar, const TTurboCyclesSettings& Base, TurboSettings Grid,
                                      const std::function<void(int Done, int Total)>& Pump = {});

} // namespace qv
