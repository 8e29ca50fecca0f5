#pragma once
// "Dozaz Avivar": the window classes (the window, its models library and "Add Cycle"), the model kind,
// the worksheet kind "DOZAZ_AVIVAR_" and the main window's command "CreateTurboCyclesWindow".
namespace qv {

void InstallTurboCyclesWindow();

} // namespace qv
