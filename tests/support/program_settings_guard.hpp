#pragma once
// One guard for the program-wide settings that test cases change as a side effect of what they test:
// a series made with a capacity sets the bar capacity, a grid the bar count, a back-testing scenario
// names the next report, a training snapshot put back sets the training settings (the random
// weights' variances among them, in the record), a loaded history renames value kind 14. The guard keeps the
// whole settings record and these with it, and puts them all back when it goes. The tests' main holds one
// around every case, so no case of a binary run whole meets what an earlier case left.
#include "core/settings/settings_records.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <cstdint>

namespace testsupport {

class ProgramSettingsGuard
{
public:
    ProgramSettingsGuard();
    ~ProgramSettingsGuard();
    ProgramSettingsGuard(const ProgramSettingsGuard&) = delete;
    ProgramSettingsGuard& operator=(const ProgramSettingsGuard&) = delete;

private:
    qv::ProgramSettings record_;
    std::int32_t barCapacity_ = 0;
    std::int32_t barCount_ = 0;
    qv::TValueKindNameTable names_, shortNames_, fullNames_, eventNames_;
};

} // namespace testsupport
