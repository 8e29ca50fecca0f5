#pragma once
// Connects the Data Feeding window to the main window: at the first showing the window gets the
// loaded history and status panel 4 and writes its start-up files; the main window asks it for the
// feed's state (1 while feeding) and symbol, toggles it from the status-bar lamp, stops it when it
// closes or opens another history, and merges the bars it delivered (kind 1 from the history's feed
// file source, kind 2 from the downloader's bars) up to the end of the astro series range.
namespace qv {

// Registers the window's class and the main window's data-feed services.
void InstallDataFeedServices();

} // namespace qv
