#pragma once
// The kinds of model windows: the windows of the analysis layers that draw a forecast line on the main
// chart (the "Neural Net", "Simple Models", "Bradley Barometer" windows and their kin). Each layer
// registers its kind when it is built; the shell finds the open model windows among the program's
// windows by their class and asks them through the kind, without linking their layer.
#include "platform/ui/form.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ModelKind
{
    // The window's class name (platform::FormClassName) and caption.
    std::string ClassName;
    std::string Caption;
    // Makes a new window of the kind (owned by the application); given by kinds that open on demand.
    std::function<platform::Form*()> Create;
    // True while the window trains a neural net, so that the program must not close yet.
    std::function<bool(const platform::Form&)> Training;
};

// Registers the kind; a second registration of the same class replaces the first.
void RegisterModelKind(ModelKind Kind);
// Forgets the kind (tests).
void UnregisterModelKind(std::string_view ClassName);
// The kind of that class, or nullptr.
const ModelKind* FindModelKind(std::string_view ClassName);
// The registered kinds, in the order of their first registration.
std::vector<const ModelKind*> ModelKinds();

// The program's windows of a registered kind, in creation order.
std::vector<platform::Form*> OpenModelWindows();
// True when an open model window says it is training.
bool AnyModelWindowTraining();

} // namespace qv
