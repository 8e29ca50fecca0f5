#pragma once
// The small windows beside the main chart: "Information Window" (TSS_S3), the list of the events the
// main window's search found, and "Info" (TWW_Hint), a list that its owner fills. The install
// function registers their classes and hands the found-events window the program's list.
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace qv {

class TSingleEventsList;

// The message that the found-events list changed.
inline constexpr int FoundEventsChangedMessage = 1341;

class TSS_S3 : public TOrvuFontForm
{
public:
    TSS_S3();
    const TSingleEventsList* Events = nullptr; // the program's found events (not owned)
    QLabel* Heading = nullptr;                 // "Super Search"
    QListWidget* ListBox1 = nullptr;
    // The list refilled from the events (while shown).
    void Refill();
    // The list emptied (the main window's "Clear").
    void Clear();

protected:
    void showEvent(QShowEvent* Event) override;
    void OnMessage(int Message, platform::WParam WParam, platform::LParam LParam) override;
};

class TWW_Hint : public TOrvuFontForm
{
public:
    TWW_Hint();
    QListWidget* ListBox1 = nullptr;
    void SetLines(const std::vector<std::string>& Lines);
};

// Registers "TSS_S3" and "TWW_Hint" and the hand-over of the found events to "TSS_S3".
void InstallInformationWindows();

} // namespace qv
