// Quorvane start-up: the application object, then the program put together and run.
#include "platform/ui/application.hpp"
#include "program/program_services.hpp"

#include <clocale>

int main(int argc, char** argv)
{
    // An exception out of a handler is reported where the events are delivered (the program goes on).
    platform::Application app(argc, argv);
    // Qt sets the locale from the environment; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");
    return qv::RunProgram(app);
}
