// Window classes by name: the factories that make the program's windows.
//
// A layer that builds a window registers the window's class name with a factory, so that the parts of
// the program that must not link that layer (the start-up, the main window's commands) can make it,
// find it and tell whether it exists in this build. Names are the C++ class names without namespaces
// ("TWW_Knowl"), as FormClassName gives them for a window. Everything runs on the window thread.
#pragma once

#include "platform/ui/form.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

// Makes a new window of the class (owned by the application, hidden) and gives it.
using FormFactory = std::function<Form*()>;

// Registers the factory of a class; a second registration of the same name replaces the first.
void RegisterFormClass(const std::string& className, FormFactory factory);
// Forgets the class (tests).
void UnregisterFormClass(std::string_view className);
bool FormClassRegistered(std::string_view className);
// The registered class names, in the order of their first registration.
std::vector<std::string> RegisteredFormClasses();

// A new window of the class, or nullptr when none is registered (or its factory gives none).
Form* CreateFormOfClass(std::string_view className);
// The first form of the program, in creation order, whose class has that name; nullptr when none.
Form* FindFormOfClass(std::string_view className);

// The C++ class name of a window, without namespaces.
std::string FormClassName(const QWidget& window);

} // namespace platform
