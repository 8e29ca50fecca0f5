// Quorvane start-up: the application object, then the program put together and run.
#include "program/program_services.hpp"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt sets the locale from the environment; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");
    return qv::RunProgram(app);
}
