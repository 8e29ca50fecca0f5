#pragma once
// What the events layer installs at start: the windows the events models and the knowledge base show
// their progress, messages and questions in, the storage of the user objects, and the program's
// planetary-time object behind the wave events.
namespace qv {

void InstallEventsWindows();

} // namespace qv
