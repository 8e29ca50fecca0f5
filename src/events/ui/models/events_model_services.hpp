#pragma once
// The window side of the events models' services (events/models/model_services.hpp): pending events
// run while the active window is held busy (no command of it starts and it does not close meanwhile),
// the program's progress picture shows the reading of large model files, messages are message boxes,
// the clipboard notice is a TWWW_Clipboard_Info and the system clipboard takes the listings.
namespace qv {

// Installs the services for the rest of the run (called once when the program starts).
void InstallEventsModelServices();

} // namespace qv
