/*
 * Builds the shared settings record on first use, with its defaults.
 */
#include "core/settings/settings_records.hpp"

namespace qv {

ProgramSettings& TheProgramSettings()
{
    static ProgramSettings settings;
    return settings;
}

} // namespace qv
