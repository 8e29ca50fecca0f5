// Quorvane start-up: the application object, the program folder, the services of the layers and the
// program block.
#include "app/ui/program/program_services.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "eventcalc/shared/astro_series_unit.hpp"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt sets the locale from the environment; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");

    if (!qv::PrepareProgramFolder()) return 1;
    // Every layer's services and commands are installed there (the end-to-end test installs the same).
    qv::InstallProgramServices();
    // The astro series unit's values, the portfolio list among them.
    qv::AstroSeriesUnitStart();

    // The standing windows this build carries, then the program's whole life: options, work areas and
    // charts, the windows with the main window first, the message loop and the write-back at exit.
    qv::RegisterShellWindows();
    const int result = qv::ProgramStartup(app);
    qv::AstroSeriesUnitEnd();
    return result;
}
