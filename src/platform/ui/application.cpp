#include "platform/ui/application.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <iostream>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The handler may have freed its receiver before it failed.
    const QPointer<QObject> kept(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportHandlerFailure(kept.data());
        return false;
    }
}

namespace {

// The window a receiver belongs to: the receiver's own window, else that of its nearest widget parent
// (a window's timer, a window's helper object).
const QWidget* WindowOf(const QObject* Receiver)
{
    for (const QObject* o = Receiver; o != nullptr; o = o->parent())
        if (const auto* w = qobject_cast<const QWidget*>(o)) return w->window();
    return nullptr;
}

} // namespace

std::string HandlerFailureMessage(const QObject* Receiver, std::string_view What)
{
    std::string where;
    if (const QWidget* w = WindowOf(Receiver)) {
        const QString title = w->windowTitle().trimmed();
        where = !title.isEmpty() ? FromUnicode(title) : std::string(w->metaObject()->className());
    }
    std::string text =
        where.empty() ? std::string("An action failed") : "An action of \"" + where + "\" failed";
    text += What.empty() ? std::string(".") : ": " + std::string(What);
    return text;
}

void ReportHandlerFailure(const QObject* Receiver)
{
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string text = HandlerFailureMessage(Receiver, what);
    std::cerr << "quorvane: " << text << '\n';
    try {
        MessageBox(text, "Error", MessageButtons::Ok, MessageIcon::Error);
    } catch (...) {
        // The message itself failed (no memory left): the line on stderr stands for it.
    }
}

} // namespace platform
