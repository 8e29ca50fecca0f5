#pragma once
// What the program sets up before its program block: the program folder filled with the default files
// it lacks, and the services through which the layers reach one another (the windows the engines
// ask for, the commands the main window finds by name). The program and the end-to-end test call
// both, in this order.
namespace qv {

// Creates the program folder and copies the default files it lacks; false (after a message on
// stderr) when the folder cannot be made.
bool PrepareProgramFolder();
// The program-wide time zone, the engines' hooks to the windows, the windows and commands of the
// layers above the shell.
void InstallProgramServices();

} // namespace qv
