/*
 * Keeps a process-wide list of living forms and delivers messages to those the application owns.
 * Forms enter and leave the list in their constructor and destructor, raising a generation number
 * by which Walk notices that a handler created or destroyed a window. The modal result kept here
 * is what ends RunModal's loop for a form, unless the accept check refuses it.
 */
#include "platform/ui/form.hpp"

#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <iostream>
#include <utility>

namespace platform {

namespace {

struct Registry
{
    std::vector<Form*> forms; // creation order, every form
    std::uint64_t generation = 0;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

constexpr int kMaxRestarts = 1000;

// Starts again at the first form after a delivery that changed the list, so handlers must bear
// getting a message twice: with forms A, B and C, if B once opens an application-owned D, the
// order is A, B, A, B, C, D. The walk gives up after more than kMaxRestarts restarts, as a handler
// that opens a window each time would keep it going forever.
void Walk(int message, const std::function<void(Form&)>& deliver, bool processing)
{
    Registry& reg = TheRegistry();
    int restarts = 0;
restart:
    if (restarts > kMaxRestarts) {
        std::cerr << "quorvane: broadcast of message " << message
                  << " stopped: windows were created or destroyed on every delivery\n";
        return;
    }
    {
        std::uint64_t generation = reg.generation;
        std::size_t i = 0;
        for (;;) {
            // The i-th form owned by the application, as the list now stands.
            Form* target = nullptr;
            std::size_t seen = 0;
            for (Form* f : reg.forms) {
                if (!f->OwnedByApplication()) continue;
                if (seen == i) {
                    target = f;
                    break;
                }
                ++seen;
            }
            if (!target) return;
            // The handler, or an event processed after it, may destroy the target, so it is not
            // used past this call.
            deliver(*target);
            if (processing) ProcessPendingEvents();
            if (reg.generation != generation) {
                ++restarts;
                goto restart;
            }
            ++i;
        }
    }
}

} // namespace

Form::Form(Form* owner) : QWidget(owner, Qt::Window), owner_(owner)
{
    Registry& reg = TheRegistry();
    reg.forms.push_back(this);
    ++reg.generation;
}

Form::~Form()
{
    Registry& reg = TheRegistry();
    reg.forms.erase(std::remove(reg.forms.begin(), reg.forms.end(), this), reg.forms.end());
    ++reg.generation;
}

void Form::OnMessage(int, WParam, LParam) {}

namespace {

ModalAcceptCheck& AcceptCheck()
{
    static ModalAcceptCheck check;
    return check;
}

} // namespace

ModalAcceptCheck SetModalAcceptCheck(ModalAcceptCheck check)
{
    // The former check is handed back so that the caller can restore it.
    return std::exchange(AcceptCheck(), std::move(check));
}

void Form::SetModalResult(int result)
{
    // The check is asked for mrOk and mrYes alone. A refusal keeps the old result and leaves the
    // window open, so RunModal goes on waiting.
    if ((result == mrOk || result == mrYes) && AcceptCheck() && !AcceptCheck()(*this)) return;
    modalResult_ = result;
    if (result != 0 && isModal()) hide();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (BusyGuard::IsBusy(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

std::vector<Form*> ApplicationForms()
{
    std::vector<Form*> result;
    for (Form* f : TheRegistry().forms)
        if (f->OwnedByApplication()) result.push_back(f);
    return result;
}

std::vector<Form*> AllForms()
{
    return TheRegistry().forms;
}

int ApplicationFormCount()
{
    return static_cast<int>(ApplicationForms().size());
}

std::uint64_t FormRegistryGeneration()
{
    return TheRegistry().generation;
}

void BroadcastToForms(int message, WParam wParam, LParam lParam)
{
    if (message < 0) return;
    Walk(
        message, [&](Form& f) { f.Perform(message, wParam, lParam); }, false);
}

void BroadcastToFormsProcessing(int message, WParam wParam, LParam lParam)
{
    if (message < 0) return;
    Walk(
        message, [&](Form& f) { f.Perform(message, wParam, lParam); }, true);
}

void WalkForms(int Message, const std::function<void(Form&)>& Deliver, bool Processing)
{
    if (Message < 0) return;
    Walk(Message, Deliver, Processing);
}

LParam LParamOfForm(const Form* form)
{
    return reinterpret_cast<LParam>(form);
}

Form* FormOfLParam(LParam lParam)
{
    if (lParam == 0) return nullptr;
    // Addresses are compared with the living forms and lParam is not dereferenced, so a stray
    // value gives nullptr.
    for (Form* f : TheRegistry().forms)
        if (reinterpret_cast<LParam>(f) == lParam) return f;
    return nullptr;
}

namespace {

QPointer<Form>& MainFormSlot()
{
    // The QPointer turns null when the form is destroyed; TakeMainFormFont and PerformOnMainForm
    // then do nothing.
    static QPointer<Form> slot;
    return slot;
}

} // namespace

void SetMainForm(Form* form)
{
    MainFormSlot() = form;
}

Form* MainForm()
{
    return MainFormSlot().data();
}

void TakeMainFormFont(QWidget& widget)
{
    if (Form* main = MainForm()) widget.setFont(main->font());
}

void PerformOnMainForm(int message, WParam wParam, LParam lParam)
{
    if (Form* main = MainForm()) main->Perform(message, wParam, lParam);
}

void DestroyApplicationForms()
{
    for (;;) {
        // The list is fetched anew each round, since deleting a form also deletes its child forms
        // and a kept list could hold dead pointers. The newest form goes first.
        std::vector<Form*> forms = ApplicationForms();
        if (forms.empty()) return;
        delete forms.back();
    }
}

} // namespace platform
