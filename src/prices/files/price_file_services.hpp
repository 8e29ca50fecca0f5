#pragma once
// What the price-file loaders and the worksheet need of the windows: the import error dialog, a
// message to the user and letting pending window events run. The window layer installs its
// services when the program starts (prices/ui); until then, and in headless use, a bad line ends
// the load as Exit does, a message goes nowhere and no events are processed. The exchange location
// window is reached through its own hook (EditExchangeLocation, astro/atlas).
#include "platform/pending_events.hpp"

#include <string>
#include <string_view>

namespace qv {

struct WorkMonitor;

// The answers of the import error dialog.
inline constexpr int LineErrorExit = 0;
inline constexpr int LineErrorIgnore = 1;
inline constexpr int LineErrorIgnoreAll = 2;

class PriceFileServices
{
public:
    virtual ~PriceFileServices() = default;

    // Lets the window system process pending events (repaints, clicks, the stop key).
    virtual void ProcessPendingEvents() {}
    // The import error dialog for a line that does not read: LineErrorExit (also when the dialog is
    // closed otherwise), LineErrorIgnore or LineErrorIgnoreAll.
    virtual int LineErrorChoice(std::string_view /*LineText*/, int /*LineNumber*/) { return LineErrorExit; }
    // A message box with an OK button.
    virtual void ShowMessage(std::string_view /*Text*/) {}
};

// The installed services, or the default ones.
PriceFileServices& FileServices();
// Installs the services (nullptr: the default ones again). The caller keeps them alive.
void SetPriceFileServices(PriceFileServices* Services);

// The progress of a reader that reports every few lines or records (a text file's every 100th line,
// a record list's every 200th, a worksheet's price lines): each report sets the label's text and the
// fraction done, while the window system's pending events run only when the pacer's interval has
// passed since they last ran (once a report would let every report repaint the whole window).
class ReadProgress
{
public:
    explicit ReadProgress(const WorkMonitor* Monitor) : monitor_(Monitor) {}
    // The label shows Text, the monitor hears Fraction (when not negative); true when a stop is asked.
    bool Report(const std::string& Text, double Fraction = -1);
    // The label emptied, once the read ends.
    void Hide() const;

private:
    const WorkMonitor* monitor_;
    platform::EventPacer pacer_;
};

} // namespace qv
