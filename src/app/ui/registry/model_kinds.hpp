#pragma once
// The kinds of model windows: the windows of the analysis layers that draw a forecast line on the main
// chart (the "Neural Net", "Simple Models", "Bradley Barometer" windows and their kin). Each layer
// registers its kind when it is built; the shell finds the open model windows among the program's
// windows by their class and asks them through the kind, without linking their layer.
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ModelWindowLinks;

// Where an opening puts the chosen line colour: the line, panel, swatch and header; only the
// service panel; a colour field of the window's own. NoColour: no colour is chosen.
enum class ModelColourTarget { LineAndPanel, PanelOnly, OwnField, NoColour };

// When an opening reads its worksheet part: before showing, after showing (before the broadcasts),
// after the broadcasts.
enum class ModelPartReading { BeforeShow, AfterShow, AfterBroadcasts };

// The window's "loaded" flag: left alone; set before showing when a part is given; set to whether a
// part is given.
enum class ModelLoadedFlag { Untouched, SetWithPart, PartGiven };

// The differences between the openings of the model windows.
struct ModelOpening
{
    ModelColourTarget Colour = ModelColourTarget::LineAndPanel;
    ModelPartReading Reading = ModelPartReading::AfterShow;
    ModelLoadedFlag Loaded = ModelLoadedFlag::Untouched;
    bool ProcessTwiceAfterShow = false; // pending events processed twice after showing
    bool CalculateAfterPart = false;    // the window's calculation runs after it read its part
    int MinimumBars = 0;                // the loaded history needs at least these bars
};

struct ModelKind
{
    // The window's class name (platform::FormClassName) and caption.
    std::string ClassName;
    std::string Caption;
    // Makes a new window of the kind (owned by the application); given by kinds that open on demand.
    std::function<platform::Form*()> Create;
    // True while the window trains a neural net, so that the program must not close yet.
    std::function<bool(const platform::Form&)> Training;

    // --- the opening by the main window (app/ui/modelwindows/model_openers.hpp); the window is a
    // TPredictorForm ---
    // The links to the main window's objects; the service panel built in the links' column.
    std::function<void(platform::Form&, const ModelWindowLinks&)> Connect;
    // The chosen colour, for a kind that keeps it in a field of its own (ModelColourTarget::OwnField).
    std::function<void(platform::Form&, std::uint32_t Colour)> SetOwnColour;
    std::function<void(platform::Form&, bool Loaded)> SetLoaded;
    // The window's reader of its worksheet part (LastBars -1: no request).
    std::function<void(platform::Form&, const std::string& File, int LastBars)> ReadPart;
    // The window's calculation button.
    std::function<void(platform::Form&)> Calculate;
    // The opening of a kind the main window does not know itself (StandardModelOpening otherwise).
    ModelOpening Opening;
    // The neural-net windows' "Buy/Sell Signals" box, ticked or unticked by the main window's menu.
    std::function<void(platform::Form&, bool On)> SetBuySellSignals;
    // The "Train all" window: whether the window can train now (its training button is enabled), a
    // training run of Steps steps (its stop flag cleared first), and the stop of the run in progress.
    std::function<bool(const platform::Form&)> CanTrain;
    std::function<void(platform::Form&, int Steps)> Train;
    std::function<void(platform::Form&)> StopTraining;
};

// Registers the kind; a second registration of the same class replaces the first.
void RegisterModelKind(ModelKind Kind);

// The kind of the window class W, with W registered as that form class too: its class name, caption
// and Create; the caller fills the rest and registers it.
template <class W> ModelKind WindowModelKind(const char* ClassName, const char* Caption)
{
    platform::RegisterFormClass(ClassName, [] { return new W; });
    ModelKind kind;
    kind.ClassName = ClassName;
    kind.Caption = Caption;
    kind.Create = [] { return new W; };
    return kind;
}
// Forgets the kind (tests).
void UnregisterModelKind(std::string_view ClassName);
// The kind of that class, or nullptr.
const ModelKind* FindModelKind(std::string_view ClassName);
// The registered kinds, in the order of their first registration.
std::vector<const ModelKind*> ModelKinds();

// Window classes that hold a model built by hand although they are no model kind (the first composite
// version): Save QV names their open windows with those of the model kinds no worksheet keeps.
void RegisterHandBuiltModelWindowClass(std::string_view ClassName);
void UnregisterHandBuiltModelWindowClass(std::string_view ClassName); // tests
bool IsHandBuiltModelWindowClass(std::string_view ClassName);

// The program's windows of a registered kind, in creation order.
std::vector<platform::Form*> OpenModelWindows();
// True when an open model window says it is training.
bool AnyModelWindowTraining();

} // namespace qv
