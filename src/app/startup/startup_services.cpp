/*
 * Holds the single services object, built on first use and shared by its callers.
 */
#include "app/startup/startup_services.hpp"

namespace qv {

StartupServices& ProgramStartupServices()
{
    static StartupServices services;
    return services;
}

std::string OrbsFileName()
{
    return "Orvundel_" + std::to_string(39) + ".or3";
}

} // namespace qv
