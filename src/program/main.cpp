// Quorvane start-up: the application object, then the program put together and run.
#include "core/parallel/parallel_parts.hpp"
#include "platform/ui/application.hpp"
#include "program/program_services.hpp"

#include <clocale>

int main(int argc, char** argv)
{
    // An exception out of a handler is reported where the events are delivered (the program goes on).
    platform::Application app(argc, argv);
    // Qt sets the locale from the environment; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");
    const int result = qv::RunProgram(app);
    // The worker threads end while the window system's per-thread state can still be put away.
    qv::StopParallelParts();
    return result;
}
