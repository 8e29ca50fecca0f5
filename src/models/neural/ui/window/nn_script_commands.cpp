/*
 * Carries out the neural-net commands of scenario scripts on one "Neural Net" window per run.
 * RUN_NN opens the window and puts a shared holder in the run's object list; a static weak slot
 * points to the same holder, and later commands reach the window through it. RUN_NN therefore has
 * to come first, and once the holder or the window is gone the other commands skip their network
 * part. Arguments are read leniently: a number that does not parse becomes a fallback value, which
 * usually means "leave this setting alone". The work itself goes through the window's controls,
 * its panel model and its messages.
 */
#include "models/neural/ui/window/nn_script_commands.hpp"

#include "app/nntarget/nn_target.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/scripts/script_lines.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "models/neural/ui/window/nn_window_commands.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <charconv>
#include <filesystem>
#include <memory>
#include <vector>

namespace qv {

namespace {

// Two weak links in a row: the weak_ptr expires when the run's object list lets go of the holder,
// and the QPointer inside turns null when the window is destroyed. Neither owns the window, so it
// can outlive the run.
std::weak_ptr<QPointer<TWWQV_NN>>& ScriptWindowSlot()
{
    static std::weak_ptr<QPointer<TWWQV_NN>> slot;
    return slot;
}

// A whole number of the text (leading and trailing blanks allowed); Fallback otherwise.
int NumberOf(const std::string& Text, int Fallback)
{
    std::size_t a = Text.find_first_not_of(' ');
    std::size_t b = Text.find_last_not_of(' ');
    // Empty or all-blank text: both positions are npos here, so the pointer arithmetic below must
    // not be reached.
    if (a == std::string::npos) return Fallback;
    int value = 0;
    const char* first = Text.data() + a;
    const char* last = Text.data() + b + 1;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole word has to be consumed: "12" gives 12 and "-3" gives -3, while "12x", "+5" and a
    // number too large for int give Fallback.
    return error == std::errc() && end == last ? value : Fallback;
}

// The comma-separated numbers of the text ("a,b,c"); a word that is no number reads as Fallback.
std::vector<int> NumbersOf(const std::string& Text, int Fallback)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    // The test is "<=" so that a trailing comma still yields a last, empty word: "5," gives 5 and
    // Fallback. Empty text gives one Fallback, so the list is never empty.
    while (start <= Text.size()) {
        const std::size_t comma = Text.find(',', start);
        const std::size_t end = comma == std::string::npos ? Text.size() : comma;
        numbers.push_back(NumberOf(Text.substr(start, end - start), Fallback));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}

// Whether "NN Criteria Master" is visible and enabled, as the common input refresh asks.
bool CriteriaMasterReady(TTQV_NN_Window& Panel)
{
    // The panel's timer handler is run by hand first, so the button is not read in the state left
    // by the last tick.
    Panel.Timer1Timer();
    // isHidden reports only a button that was itself hidden; a minimised or not yet shown window
    // does not count as hidden.
    return !Panel.SpeedButton7->isHidden() && Panel.SpeedButton7->isEnabled();
}

// Registers a command of the run's window: Act runs only while the window is there.
void WindowCommand(const char* Name, std::function<void(TWWQV_NN&, const ScriptCommand&)> Act)
{
    // The window is looked up when the command runs, not when it is registered, so one
    // registration serves every run.
    RegisterScriptCommand(Name, [Act = std::move(Act)](const ScriptCommand& Command, ScriptRunContext&) {
        if (TWWQV_NN* w = ScriptNeuralNetWindow()) Act(*w, Command);
    });
}

// The outputs of "Solutions/" + the argument's file name; a missing file leaves the outputs.
void GetOutputs(TWWQV_NN& W, const std::string& Argument)
{
    // Only the last path component counts: "sub/a.dat" is looked for as "a.dat" directly under
    // "Solutions", and "sub/" leaves an empty name, which ends the command.
    const std::string base = std::filesystem::path(Argument).filename().string();
    if (base.empty() || base == "." || base == "..") return;
    std::filesystem::path file;
    try {
        file = ProgramPath(ProgramFolder("Solutions") + base);
    } catch (const platform::FileError&) {
        return;
    }
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::is_regular_file(file, error)) return;
    TTQV_NN_Window& p = *W.QV_NN_Window1;
    std::string message;
    if (!p.Model.ReadPriceEvents(file, message)) {
        ShowUserMessage(message);
        return;
    }
    p.RefreshOutputs();
    W.RepaintMainChart();
}

// Argument is "steps,window,more steps". "500,20,300" switches on "Predictable Zones (PZ)", sets
// the period to 20, trains 500 steps and then 300 more. A number that is absent, unreadable or not
// positive leaves its step out.
void TrainWithZones(TWWQV_NN& W, const std::string& Argument, const ScriptRunContext& Run)
{
    const std::vector<int> n = NumbersOf(Argument, 0);
    const int first = n.size() > 0 ? n[0] : 0;
    const int window = n.size() > 1 ? n[1] : 0;
    const int more = n.size() > 2 ? n[2] : 0;
    TTQV_NN_Window& p = *W.QV_NN_Window1;
    p.CheckBox3->setChecked(true);
    // The run's forced period wins over the script's: with 30 forced and 20 written, 30 is used.
    // It has to be set before the first training call.
    const int period = Run.ForcedPZPeriod > 0 ? Run.ForcedPZPeriod : window;
    if (period > 0) p.SpinEdit4->setValue(period);
    if (first > 0) W.RunTraining(first);
    if (more > 0) W.RunTraining(more);
}

} // namespace

std::string FamDefinitionErrorText(const std::string& Definition)
{
    return "The FAM definition \"" + Definition + "\" is not valid: no inputs were added.";
}

// The locked holder keeps the QPointer alive while it is read. The result is a plain pointer
// without ownership, so fetch it anew for each command rather than keeping it.
TWWQV_NN* ScriptNeuralNetWindow()
{
    const auto held = ScriptWindowSlot().lock();
    return held ? held->data() : nullptr;
}

// RUN_NN, NN_TRAIN_WITH_PZ and UNLOCK_ALL register directly because they need the run context,
// which WindowCommand does not pass on.
void RegisterNeuralNetScriptCommands()
{
    RegisterScriptCommand("RUN_NN", [](const ScriptCommand& Command, ScriptRunContext& Run) {
        if (!NeuralNetTargetWindowOpener) return;
        auto* w = dynamic_cast<TWWQV_NN*>(NeuralNetTargetWindowOpener());
        if (w == nullptr) return;
        auto held = std::make_shared<QPointer<TWWQV_NN>>(w);
        // The list holds the only lasting shared reference. Without this line the holder would die
        // at the end of the lambda and later commands would find no window. A second RUN_NN in a
        // run redirects the slot to its own window.
        Run.ScriptObjectList.push_back(held);
        ScriptWindowSlot() = held;
        const int units = NumberOf(Command.Argument, 0);
        if (units > 0) SetHiddenUnits(w->QV_NN_Window1->Model, units);
    });
    WindowCommand("NN_MODEL_FROM_CLIPBOARD", [](TWWQV_NN& W, const ScriptCommand&) {
        TTQV_NN_Window& p = *W.QV_NN_Window1;
        InputsFromEventsClipboard(p.Model, true, CriteriaMasterReady(p));
    });
    WindowCommand("NN_GET_OUTPUTS", [](TWWQV_NN& W, const ScriptCommand& C) { GetOutputs(W, C.Argument); });
    WindowCommand("NN_SET_VISIBLE_TARGETS", [](TWWQV_NN& W, const ScriptCommand&) {
        if (auto* panel = dynamic_cast<TNNServePanel*>(W.GetServePanel()))
            panel->TargetButton->setChecked(true);
        W.RepaintMainChart();
    });
    WindowCommand("NN_SET_CAPTION", [](TWWQV_NN& W, const ScriptCommand& C) { W.SetTitle(C.Argument); });
    WindowCommand("NN_GET_QV_OPTIONS_SPECTRUM", [](TWWQV_NN& W, const ScriptCommand&) {
        const TrainingRegimeRec& r = CurrentAnalysisStyle.SpectrumRegime;
        TNNPanelModel& m = W.QV_NN_Window1->Model;
        m.Regime.Kind = static_cast<std::uint8_t>(r.Kind);
        m.Regime.LastBars = r.Bars;
        m.Regime.MarketMemory = r.MarketMemory;
        SetHiddenUnits(m, r.HiddenUnits);
    });
    WindowCommand("NN_HIGHLIGHT_FIRST_BARS", [](TWWQV_NN& W, const ScriptCommand& C) {
        // DrawOnChart reads this box as the length of the highlighted stretch. Unreadable text
        // asks for 0, with which no segment is faded.
        W.QV_NN_Window1->SpinEdit6->setValue(NumberOf(C.Argument, 0));
        W.RepaintMainChart();
    });
    WindowCommand("NN_TRAIN", [](TWWQV_NN& W, const ScriptCommand& C) {
        const int steps = NumberOf(C.Argument, 0);
        // RunTraining raises any count below 1 to 1, so zero or unreadable text has to be stopped
        // here or it would still train one step.
        if (steps > 0) W.RunTraining(steps);
    });
    RegisterScriptCommand("NN_TRAIN_WITH_PZ", [](const ScriptCommand& Command, ScriptRunContext& Run) {
        if (TWWQV_NN* w = ScriptNeuralNetWindow()) TrainWithZones(*w, Command.Argument, Run);
    });
    WindowCommand("NN_HIDE_INFO_PANEL", [](TWWQV_NN& W, const ScriptCommand&) { W.HideInfoPanel1Click(); });
    WindowCommand("NN_TO_MAIN_WINDOW", [](TWWQV_NN& W, const ScriptCommand&) { W.MainWindow(); });
    WindowCommand("NN_MINIMIZE", [](TWWQV_NN& W, const ScriptCommand&) { W.showMinimized(); });
    WindowCommand("NN_SET_VISIBLE_COLORS", [](TWWQV_NN& W, const ScriptCommand& C) {
        // The fallback is -1 because 0 is a valid colour, black.
        const int colour = NumberOf(C.Argument, -1);
        if (colour < 0) return;
        // Sent as a message so that OnModelMessage updates the window, the model and the serve
        // panel together.
        W.Perform(platform::WM_NN_WINDOW_COLOUR, 0, colour);
        // The first output's net line takes the window's colour.
        W.QV_NN_Window1->RefreshOutputs();
        W.RepaintMainChart();
    });
    WindowCommand("NN_SET_DRAWBUTTOM", [](TWWQV_NN& W, const ScriptCommand&) {
        if (TServePanel* panel = W.GetServePanel()) panel->SeparateButton->setChecked(false);
        W.RepaintMainChart();
    });
    WindowCommand("NN_DISABLE_BSS", [](TWWQV_NN& W, const ScriptCommand&) {
        SetShowBuySell(*W.QV_NN_Window1, false);
        W.RepaintMainChart();
    });
    RegisterScriptCommand("UNLOCK_ALL", [](const ScriptCommand&, ScriptRunContext& Run) {
        // The network window is optional here: the border icons below are restored even when the
        // run opened none. Entries whose window has been destroyed are null and skipped.
        if (TWWQV_NN* w = ScriptNeuralNetWindow()) w->QV_NN_Window1->CheckBox1->setChecked(false);
        for (const QPointer<QObject>& window : Run.ScriptWindowSlots)
            if (window) ScriptHost().RestoreBorderIcons(*window);
    });
    WindowCommand("NN_ADD_MODEL_FROM_FILE", [](TWWQV_NN& W, const ScriptCommand& C) {
        TTQV_NN_Window& p = *W.QV_NN_Window1;
        AddModelFile(p.Model, C.Argument, CriteriaMasterReady(p));
    });
    WindowCommand("NN_MODEL_FROM_STRING", [](TWWQV_NN& W, const ScriptCommand& C) {
        TTQV_NN_Window& p = *W.QV_NN_Window1;
        InputsFromModelText(p.Model, C.Argument, CriteriaMasterReady(p));
    });
    // "NN_SET_FAM_INPUTS[definition]": the events of one FAM definition added to the inputs.
    WindowCommand("NN_SET_FAM_INPUTS", [](TWWQV_NN& W, const ScriptCommand& C) {
        const std::string word = ScriptWord(C.Line, 2);
        // From the first "[" to the last "]": "NN_SET_FAM_INPUTS[SUN,MOON,GEO,10]" gives
        // "SUN,MOON,GEO,10". A missing or reversed bracket gives an empty definition.
        const std::size_t open = word.find('[');
        const std::size_t close = word.rfind(']');
        const std::string definition = open != std::string::npos && close != std::string::npos && close > open
                                           ? word.substr(open + 1, close - open - 1)
                                           : std::string();
        // The events gather in a local list, and the model is touched only after the whole
        // definition has been read.
        TEvList events;
        if (!AddFamDefinition(definition, events)) {
            ShowUserMessage(FamDefinitionErrorText(definition));
            return;
        }
        TTQV_NN_Window& p = *W.QV_NN_Window1;
        TakeInputEvents(p.Model, events, false, CriteriaMasterReady(p));
    });
    WindowCommand("NN_SET_TRAIN_LAST_N_POINTS", [](TWWQV_NN& W, const ScriptCommand& C) {
        // Negative or unreadable text leaves the regime as it is, while 0 is passed on.
        const int bars = NumberOf(C.Argument, -1);
        if (bars < 0) return;
        W.SetRegimeKind(1);
        W.SetRegimeBars(bars);
    });
}

} // namespace qv
