// The program's application object. Events reach every handler through it, and it is where an
// exception that leaves a handler (a click, a key, a timer, a window message) ends: that handler
// stops, a message names what failed, and the program goes on.
#pragma once

#include <QApplication>
#include <string>
#include <string_view>

namespace platform {

class Application : public QApplication
{
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The message of an exception out of a handler of Receiver: the window it belongs to (by caption, else
// by class) and the exception's own text, What ("" when it has none).
std::string HandlerFailureMessage(const QObject* Receiver, std::string_view What);

// Reports an exception out of a handler of Receiver with HandlerFailureMessage: a message box through
// the dialogs service, and a line on stderr. Call it from inside the catch block.
void ReportHandlerFailure(const QObject* Receiver);

} // namespace platform
