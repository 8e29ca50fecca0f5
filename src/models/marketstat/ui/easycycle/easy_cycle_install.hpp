#pragma once
// "Duvo Duzod": the window class, its model kind, its worksheet kind "RUDI_RUZEVE_", the main
// window's command "CreateEasyCycleWindow" and the widening of the main chart's price scale by the
// shown windows' composites (after the widening installed before it); and the events editor's period
// picker of "Create Cycle!".
namespace qv {

void InstallEasyCycleWindow();

} // namespace qv
