/*
 * Copies program-wide settings into members on construction and assigns them back on destruction,
 * so guards nested by scope each restore what they found.
 */
#include "support/program_settings_guard.hpp"

#include "core/settings/bar_count.hpp"
#include "core/settings/run_options.hpp"

namespace testsupport {

ProgramSettingsGuard::ProgramSettingsGuard()
    : record_(qv::TheProgramSettings()), barCapacity_(qv::BarCapacity), barCount_(qv::GlobalBarCount),
      names_(qv::ValueKindNames), shortNames_(qv::ValueKindShortNames), fullNames_(qv::ValueKindFullNames),
      eventNames_(qv::ValueKindEventNames)
{
}

ProgramSettingsGuard::~ProgramSettingsGuard()
{
    // A global added to the constructor's list needs its line here too, or its change outlives the
    // guard.
    qv::TheProgramSettings() = record_;
    qv::BarCapacity = barCapacity_;
    qv::GlobalBarCount = barCount_;
    qv::ValueKindNames = names_;
    qv::ValueKindShortNames = shortNames_;
    qv::ValueKindFullNames = fullNames_;
    qv::ValueKindEventNames = eventNames_;
}

} // namespace testsupport
