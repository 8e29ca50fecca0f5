/*
 * Keeps two program-wide lists, the model kinds and the hand-built window classes, both searched
 * by class name. Open windows are not tracked: each question walks the program's forms and matches
 * their class names against the kinds, so a kind registered late also covers windows that are
 * already open.
 */
#include "app/ui/registry/model_kinds.hpp"

#include "platform/ui/form_classes.hpp"

#include <algorithm>
#include <memory>

namespace qv {

namespace {

// Kinds keep their addresses while others are added.
std::vector<std::unique_ptr<ModelKind>>& Kinds()
{
    // Built at the first call, so registrations made during static initialisation work in whatever
    // order the files initialise.
    static std::vector<std::unique_ptr<ModelKind>> kinds;
    return kinds;
}

} // namespace

void RegisterModelKind(ModelKind Kind)
{
    // Assigning into the existing object keeps its address and its place in the list, so a pointer
    // from FindModelKind stays valid and shows the new values.
    for (auto& k : Kinds())
        if (k->ClassName == Kind.ClassName) {
            *k = std::move(Kind);
            return;
        }
    Kinds().push_back(std::make_unique<ModelKind>(std::move(Kind)));
}

void UnregisterModelKind(std::string_view ClassName)
{
    auto& kinds = Kinds();
    // Erasing destroys the ModelKind, so pointers to it from FindModelKind or ModelKinds dangle
    // afterwards.
    kinds.erase(
        std::remove_if(kinds.begin(), kinds.end(),
                       [&](const std::unique_ptr<ModelKind>& k) { return k->ClassName == ClassName; }),
        kinds.end());
}

const ModelKind* FindModelKind(std::string_view ClassName)
{
    for (const auto& k : Kinds())
        if (k->ClassName == ClassName) return k.get();
    return nullptr;
}

std::vector<const ModelKind*> ModelKinds()
{
    std::vector<const ModelKind*> kinds;
    for (const auto& k : Kinds())
        kinds.push_back(k.get());
    return kinds;
}

namespace {

std::vector<std::string>& HandBuiltClasses()
{
    static std::vector<std::string> classes;
    return classes;
}

} // namespace

void RegisterHandBuiltModelWindowClass(std::string_view ClassName)
{
    if (!IsHandBuiltModelWindowClass(ClassName)) HandBuiltClasses().emplace_back(ClassName);
}

void UnregisterHandBuiltModelWindowClass(std::string_view ClassName)
{
    std::erase(HandBuiltClasses(), ClassName);
}

bool IsHandBuiltModelWindowClass(std::string_view ClassName)
{
    const auto& c = HandBuiltClasses();
    return std::find(c.begin(), c.end(), ClassName) != c.end();
}

std::vector<platform::Form*> OpenModelWindows()
{
    std::vector<platform::Form*> windows;
    if (Kinds().empty()) return windows;
    for (platform::Form* f : platform::AllForms())
        if (FindModelKind(platform::FormClassName(*f))) windows.push_back(f);
    return windows;
}

bool AnyModelWindowTraining()
{
    for (platform::Form* f : OpenModelWindows()) {
        const ModelKind* kind = FindModelKind(platform::FormClassName(*f));
        // Training is optional, and calling an empty std::function would throw, so it is tested
        // first.
        if (kind && kind->Training && kind->Training(*f)) return true;
    }
    return false;
}

} // namespace qv
