/*
 * Keeps one program-wide list of class names with their factories and relates those names to the
 * run-time types of live forms. Registering, testing and creating all go through the same linear
 * search of the list, while finding an open window walks the forms themselves and compares names,
 * so it needs no registration.
 */
#include "platform/ui/form_classes.hpp"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

struct FormClass
{
    std::string name;
    FormFactory factory;
};

std::vector<FormClass>& Classes()
{
    static std::vector<FormClass> classes;
    return classes;
}

// The pointer leads into the vector, so it holds only until a class is added or removed.
FormClass* Find(std::string_view className)
{
    auto& classes = Classes();
    const auto it =
        std::find_if(classes.begin(), classes.end(), [&](const FormClass& c) { return c.name == className; });
    return it == classes.end() ? nullptr : &*it;
}

} // namespace

void RegisterFormClass(const std::string& className, FormFactory factory)
{
    // Replacing the factory in place keeps the class's position: after A, B and A again the order
    // is still A, B.
    if (FormClass* c = Find(className))
        c->factory = std::move(factory);
    else
        Classes().push_back({className, std::move(factory)});
}

void UnregisterFormClass(std::string_view className)
{
    auto& classes = Classes();
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [&](const FormClass& c) { return c.name == className; }),
                  classes.end());
}

bool FormClassRegistered(std::string_view className)
{
    const FormClass* c = Find(className);
    return c && c->factory;
}

std::vector<std::string> RegisteredFormClasses()
{
    std::vector<std::string> names;
    for (const FormClass& c : Classes())
        names.push_back(c.name);
    return names;
}

Form* CreateFormOfClass(std::string_view className)
{
    const FormClass* c = Find(className);
    if (!c || !c->factory) return nullptr;
    // The factory may register classes itself; it runs on a copy.
    const FormFactory factory = c->factory;
    // The entry pointer must not be used after this call: a class registered by the factory can
    // move the vector's elements.
    return factory();
}

Form* FindFormOfClass(std::string_view className)
{
    for (Form* f : AllForms())
        if (FormClassName(*f) == className) return f;
    return nullptr;
}

std::string FormClassName(const QWidget& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // For "platform::Form" the last "::" is at 8, so the name starts at 10 and "Form" is left.
    const auto colons = name.rfind("::");
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

} // namespace platform
