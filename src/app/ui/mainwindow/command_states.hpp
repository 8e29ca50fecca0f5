#pragma once
// The main window's command states: which controls and menu items are enabled (or, for a few,
// shown), polled every 300 ms from the program's state. The table is data: the windows and commands
// that later work adds append their rules.
// The feature set (ProgramFeatureSet, HasProgramFeature) is a run option of the core.
#include "core/settings/run_options.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

struct CommandStateInputs
{
    bool L = false;               // a price history is loaded
    bool A = false;               // the astro series object is computed
    bool E = false;               // the events of the DidadArizaz page are calculated
    bool SolutionsPage = false;   // the side panel shows its first page ("Solutions")
    bool AstroFeature = false;    // member 4 of the feature set
    bool Intraday = false;        // the loaded history is intraday
    bool NNInfoHidden = true;     // the neural-net information window is hidden
    int PortfolioEntries = 0;     // entries of the portfolio list
    bool ViewHistoryEmpty = true; // the view history holds no interval
};

struct CommandStateRule
{
    std::string Control;     // objectName of a control or a menu item
    bool Visibility = false; // the rule shows the control instead of enabling it
    std::function<bool(const CommandStateInputs&)> Holds;
};

// The table, in the order the rules are applied.
std::vector<CommandStateRule>& CommandStateTable();
// The rule of a control, or nullptr.
const CommandStateRule* FindCommandStateRule(const std::string& Control);

} // namespace qv
