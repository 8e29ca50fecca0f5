/*
 * Builds one table of rules, each pairing a control name with a test over a CommandStateInputs
 * value, and looks rules up by that name. The table is made on the first call and then shared:
 * what a caller appends lands in the same vector that the lookup searches.
 */
#include "app/ui/mainwindow/command_states.hpp"

namespace qv {

namespace {

using In = CommandStateInputs;

std::vector<CommandStateRule> MakeTable()
{
    std::vector<CommandStateRule> table;
    const auto add = [&table](std::initializer_list<const char*> controls,
                              std::function<bool(const In&)> holds, bool visibility = false) {
        // Each name gets a rule of its own with a copy of the same test, so controls listed
        // together can't drift apart in their condition.
        for (const char* c : controls)
            table.push_back({c, visibility, holds});
    };
    add({"SpeedButton46"}, [](const In& s) { return s.L; });
    add({"Panel11"}, [](const In& s) { return s.L && s.SolutionsPage; });
    add(
        {"GroupBox1"}, [](const In& s) { return !s.A && s.AstroFeature; }, true);
    add({"SpeedButton25", "AddIndicator1", "SpeedButton24", "SpeedButton27", "SpreadAnalysis1",
         "SpeedButton26", "MainWindowView1", "PriceDataInformation1", "SpeedButtonLBCManually",
         "SpeedButton2", "AddPriceData1"},
        [](const In& s) { return s.L; });
    add({"SpeedButton17", "BitBtn9", "BitBtn20", "TPAnalyzer1", "EasyCycle1", "TurboCycles1",
         "SetRandomLBC1"},
        [](const In& s) { return s.L && s.A; });
    add({"BitBtn21"}, [](const In& s) { return s.L && s.A && !s.Intraday; });
    add({"ComboBoxViewTime"}, [](const In& s) { return s.SolutionsPage; });
    add({"SpeedButton28", "SpeedButton29"}, [](const In& s) { return s.A && s.E && s.L; });
    add({"BitBtn7"}, [](const In& s) { return s.A; });
    // BitBtn12 first: the three after it follow its state.
    add({"BitBtn12", "SpeedButton54", "SpeedButton55", "SpeedButtonFlip", "BitBtn3", "BitBtn16"},
        [](const In& s) { return s.A && s.E; });
    add({"SpeedButton5", "SpeedButton8"}, [](const In& s) { return s.NNInfoHidden; });
    add({"BitBtn10"}, [](const In& s) { return s.PortfolioEntries >= 1; });
    add({"SpeedButtonUnDo"}, [](const In& s) { return !s.ViewHistoryEmpty; });
    return table;
}

} // namespace

std::vector<CommandStateRule>& CommandStateTable()
{
    // Appending may move the vector's storage, so a pointer from FindCommandStateRule holds only
    // until the next rule is added.
    static std::vector<CommandStateRule> table = MakeTable();
    return table;
}

// The first rule with the name wins; a later one for the same control stays in the table but isn't
// returned here.
const CommandStateRule* FindCommandStateRule(const std::string& Control)
{
    for (const CommandStateRule& rule : CommandStateTable())
        if (rule.Control == Control) return &rule;
    return nullptr;
}

} // namespace qv
