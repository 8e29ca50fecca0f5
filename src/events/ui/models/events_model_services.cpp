/*
 * Implements the models' service interface with windows and hands one instance of it to the
 * models. Progress calls are dropped while the program has no progress picture; the clipboard
 * notice is created and deleted here.
 */
#include "events/ui/models/events_model_services.hpp"

#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "events/models/model_services.hpp"
#include "events/ui/models/clipboard_info_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace qv {

namespace {

class WindowModelServices : public EventsModelServices
{
public:
    void ProcessPendingEvents() override
    {
        const platform::BusyGuard busy(QApplication::activeWindow());
        platform::ProcessPendingEvents();
    }
    bool HasProgressPicture() override { return ProgramProgressPicture() != nullptr; }
    void SetProgress(int Percent) override
    {
        if (TProgressPicture* picture = ProgramProgressPicture()) picture->SetProgress(Percent);
    }
    void HideProgress() override
    {
        if (TProgressPicture* picture = ProgramProgressPicture()) picture->hide();
    }
    void ShowMessage(std::string_view Text) override { platform::ShowMessage(Text); }
    void ShowClipboardNotice() override
    {
        // A second call without a hide in between replaces the earlier notice instead of leaving
        // it on the screen.
        HideClipboardNotice();
        notice_ = new TWWW_Clipboard_Info;
        notice_->show();
    }
    void HideClipboardNotice() override
    {
        delete notice_.data();
        notice_ = nullptr;
    }
    void CopyLinesToClipboard(const std::vector<std::string>& Lines) override
    {
        CopyStringsToClipboard(Lines);
    }

private:
    // Becomes null by itself when the window is destroyed elsewhere, so the delete in
    // HideClipboardNotice then does nothing.
    QPointer<TWWW_Clipboard_Info> notice_;
};

} // namespace

void InstallEventsModelServices()
{
    // Static, so the pointer handed over stays valid after this function returns.
    static WindowModelServices services;
    SetModelServices(&services);
}

} // namespace qv
