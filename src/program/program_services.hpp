#pragma once
// The program put together: the program folder filled with the default files it lacks, every
// layer's services, windows and commands installed in layer order, and the whole start-up the
// program runs. The program and the end-to-end tests call the same routines.
class QApplication;

namespace qv {

// Creates the program folder and copies the default files it lacks; false (after a message on
// stderr) when the folder cannot be made.
bool PrepareProgramFolder();
// Each layer's one install function, lowest layer first: the engines' hooks to the windows, the
// windows, model kinds, worksheet kinds, script commands and main commands of every layer.
void InstallProgramServices();
// The program's start-up and life: the program folder, the layers' services, the astro series unit,
// then the program block (options, work areas and charts, the standing windows with the main window
// first, the message loop and the write-back at exit). The result is the program's exit code.
int RunProgram(QApplication& Application);

} // namespace qv
