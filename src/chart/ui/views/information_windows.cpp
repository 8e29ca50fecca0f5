/*
 * Builds the found-events list and the plain text list, and registers these and related windows
 * with the program. InstallInformationWindows stores a factory under each class name and, for some
 * classes, a hook that gives a new window its data from the session. The events window holds a
 * plain pointer to the session's list and rebuilds its rows from it when shown or when a change
 * message arrives.
 */
#include "chart/ui/views/information_windows.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "chart/ui/views/cursor_information_window.hpp"
#include "chart/ui/views/magnify_window.hpp"
#include "chart/ui/views/main_view_window.hpp"
#include "chart/ui/views/select_intervals_window.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form_classes.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace qv {

TSS_S3::TSS_S3()
{
    setWindowTitle(QStringLiteral("Information Window"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    Heading = new QLabel(QStringLiteral("Super Search"), this);
    Heading->setAlignment(Qt::AlignCenter);
    ListBox1 = new QListWidget(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Heading);
    l->addWidget(ListBox1, 1);
}

// Rebuilds the rows from scratch, so repeated calls add no duplicates. Without an event list the
// box is left empty.
void TSS_S3::Refill()
{
    ListBox1->clear();
    if (!Events) return;
    std::vector<std::string> lines;
    Events->FillStrings(lines, true);
    // The events' texts are in the symbol font's codes: their bodies, signs and aspects as glyphs.
    const QFontMetrics metrics(ListBox1->font());
    // The metrics come from the list's own font and are passed along with each line for the glyph
    // conversion.
    for (const std::string& line : lines)
        ListBox1->addItem(platform::SymbolText(line, &metrics));
}

// Empties the rows but keeps Events, so the next Refill brings them back.
void TSS_S3::Clear()
{
    ListBox1->clear();
}

void TSS_S3::showEvent(QShowEvent* Event)
{
    TOrvuFontForm::showEvent(Event);
    // Change messages are ignored while the window is hidden, so the rows may be out of date and
    // are rebuilt on showing.
    Refill();
}

void TSS_S3::OnMessage(int Message, platform::WParam WParam, platform::LParam LParam)
{
    if (Message == FoundEventsChangedMessage && isVisible()) Refill();
    TOrvuFontForm::OnMessage(Message, WParam, LParam);
}

TWW_Hint::TWW_Hint()
{
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(windowFlags() | Qt::Tool);
    ListBox1 = new QListWidget(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ListBox1);
}

// Replaces the earlier lines; an empty vector leaves an empty list.
void TWW_Hint::SetLines(const std::vector<std::string>& Lines)
{
    ListBox1->clear();
    for (const std::string& line : Lines)
        ListBox1->addItem(platform::ToUnicode(line));
}

void InstallInformationWindows()
{
    InstallMainViewWindows();
    // Select Intervals stands from the start-up; the magnifier opens from it.
    platform::RegisterFormClass("TDD_Select", [] { return new TDD_Select; });
    platform::RegisterFormClass("TDD_Sel1", [] { return new TDD_Sel1; });
    // The hook captures nothing and takes the session as an argument. It passes on a raw pointer
    // from get(), so the session keeps ownership and the window must not delete the object.
    ProgramWindowHooks().ConnectWindow["TDD_Select"] = [](TAnalysisSession& Session, TMainWindowView&,
                                                          platform::Form& Window) {
        if (auto* w = dynamic_cast<TDD_Select*>(&Window)) w->FindDynamic = Session.FindDynamic.get();
    };
    platform::RegisterFormClass("TSS_S3", [] { return new TSS_S3; });
    platform::RegisterFormClass("TWW_Hint", [] { return new TWW_Hint; });
    platform::RegisterFormClass("TSS_S18", [] { return new TSS_S18; });
    ProgramWindowHooks().ConnectWindow["TSS_S18"] = [](TAnalysisSession& Session, TMainWindowView&,
                                                       platform::Form& Window) {
        // The cast gives null for a window of another class, which is then left alone.
        if (auto* w = dynamic_cast<TSS_S18*>(&Window)) {
            w->FindDynamic = Session.FindDynamic.get();
            // The constructor leaves FindDynamic null and the cells blank, so the first fill has
            // to wait until the pointer is set.
            w->Refresh();
        }
    };
    ProgramWindowHooks().ConnectWindow["TSS_S3"] = [](TAnalysisSession& Session, TMainWindowView&,
                                                      platform::Form& Window) {
        // Sets just the pointer; the rows follow with the next show event or change message.
        if (auto* w = dynamic_cast<TSS_S3*>(&Window)) w->Events = Session.SingleEvents.get();
    };
}

} // namespace qv
