// The fixture of the start-up tests: the options fixture's program folder and settings, and everything
// the start-up sets (the chart records, the picture formula, the orb table, the house system, the bar
// count, the events display mode and the services) put back afterwards.
#pragma once

#include "app/options/options_fixture.hpp"
#include "app/startup/startup_services.hpp"
#include "app/startup/work_areas.hpp"
#include "core/chart/chart_records.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"

#include <array>
#include <string>

namespace startuptest {

class StartupTestBase : public optionstest::OptionsTest
{
protected:
    StartupTestBase()
    {
        restorers_.push_back(std::make_unique<optionstest::TableRestorer>(
            qv::ChartOptionsTable(qv::MakeByteSet({0, 1, 2, 25}), qv::ChartRecords[0], qv::ChartRecords[1])));
    }
    ~StartupTestBase() override
    {
        qv::FreeWorkAreas();
        qv::ProgramStartupServices() = {};
    }

    testsupport::SettingGuard<std::array<qv::TChartRecord, qv::ChartRecordCount>> charts_{qv::ChartRecords};
    testsupport::SettingGuard<std::int32_t> bars_{qv::GlobalBarCount};
    testsupport::SettingGuard<std::uint8_t> diagram_{qv::DiagramStyle};
    testsupport::SettingGuard<std::string> picture_{qv::PictureFormula};
    testsupport::SettingGuard<qv::OrbTableRows> orbs_{qv::OrbTable};
    testsupport::SettingGuard<std::uint8_t> houses_{qv::HouseSystemSetting};
};

} // namespace startuptest
