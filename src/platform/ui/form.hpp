// The program's windows and its notification bus.
//
// Every top-level window of the program is a platform::Form. A form is owned by the application
// (the windows made when the program opens and every window made with the application as owner) or
// by another form, whose destruction then destroys it too. The registry keeps the forms in creation
// order; the application's forms receive the broadcasts.
//
// Window messages are plain integers with two arguments, delivered synchronously to the virtual
// OnMessage (Perform); the numbers the program uses are in window_messages.hpp. WParam is a signed
// 32-bit number; LParam is pointer-sized, so a message can carry a window (LParamOfForm, and
// FormOfLParam on the receiving side, which accepts only a form that still exists).
//
// BroadcastToForms walks the application's forms in creation order and delivers the message to each.
// Whenever forms are created or destroyed during the walk (by a handler, or by anything it calls),
// the walk starts again from the first form, so every form then present gets the message and the
// forms that had it before the change get it a second time. A negative message number does nothing.
// The walk survives handlers that destroy any form, the receiving one included. A handler that
// creates or destroys a form on every delivery would make the walk endless; after 1000 restarts the
// broadcast stops with a message on stderr.
//
// A form with a modal result: RunModal (dialogs.hpp) shows the form modally until SetModalResult
// gives a result other than 0, or the window is closed (result mrCancel).
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

using WParam = std::int32_t;
using LParam = std::intptr_t;

class Form : public QWidget
{
public:
    // owner == nullptr: the form is owned by the application.
    explicit Form(Form* owner = nullptr);
    ~Form() override;

    Form* OwnerForm() const { return owner_; }
    bool OwnedByApplication() const { return owner_ == nullptr; }

    // Synchronous delivery of one message (the handler runs before it returns).
    void Perform(int message, WParam wParam, LParam lParam) { OnMessage(message, wParam, lParam); }

    // The modal result of a window run by RunModal: 0 while it runs. An accepting result (mrOk,
    // mrYes) is taken only when the accept check (SetModalAcceptCheck) lets the form go.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

protected:
    // Override to answer window messages; unknown messages are ignored.
    virtual void OnMessage(int message, WParam wParam, LParam lParam);

    // A busy window (platform::BusyGuard) refuses to close.
    void closeEvent(QCloseEvent* event) override;

private:
    Form* owner_ = nullptr;
    int modalResult_ = 0;
};

// Asked before a form takes an accepting modal result: false keeps the form open as it is (the check
// has told the user why). The core layer installs the check of the form's typed number boxes; an
// empty function removes it. Returns the previous check.
using ModalAcceptCheck = std::function<bool(QWidget& form)>;
ModalAcceptCheck SetModalAcceptCheck(ModalAcceptCheck check);

// The forms owned by the application, in creation order.
std::vector<Form*> ApplicationForms();
// Every form of the program (owned by the application or by a form), in creation order.
std::vector<Form*> AllForms();
// The number of forms owned by the application.
int ApplicationFormCount();
// Counts every creation and destruction of a form (for restart checks and tests).
std::uint64_t FormRegistryGeneration();

void BroadcastToForms(int message, WParam wParam, LParam lParam);
// The same, letting the window system process pending events after each form.
void BroadcastToFormsProcessing(int message, WParam wParam, LParam lParam);
// The walk of a broadcast of Message (same order, same restarts), with Deliver called for each form in
// place of the message's delivery; Processing as for BroadcastToFormsProcessing.
void WalkForms(int Message, const std::function<void(Form&)>& Deliver, bool Processing);

// A window as a message argument, and back: nullptr unless lParam is a form of the program that
// still exists.
LParam LParamOfForm(const Form* form);
Form* FormOfLParam(LParam lParam);

// Destroys every form owned by the application, the newest first (at exit and between tests).
void DestroyApplicationForms();

// The program's main window as the windows of every layer see it, without knowing its class: the
// window whose font they take and which answers the requests sent to it. The main window registers
// itself when it is made; a destroyed main window is forgotten by itself. nullptr: none.
void SetMainForm(Form* form);
Form* MainForm();
// Widget takes the main window's font; nothing while there is no main window.
void TakeMainFormFont(QWidget& widget);
// The message delivered to the main window (Perform); nothing while there is none.
void PerformOnMainForm(int message, WParam wParam, LParam lParam);

} // namespace platform
