// What the tests of the price files share: scripted answers of the import error dialog, settings
// put back, series in universal time and their bars compared to the last bit.
#pragma once

#include "core/chart/chart_records.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/time/julian_time.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace filestest {

constexpr double Day = qv::OneDayJC;
constexpr double E = qv::EmptyValue;

// The import error dialog answered from a list (Exit when it runs out); every question is kept.
class ScriptedServices : public qv::PriceFileServices
{
public:
    ScriptedServices() { qv::SetPriceFileServices(this); }
    ~ScriptedServices() override { qv::SetPriceFileServices(nullptr); }

    int LineErrorChoice(std::string_view LineText, int LineNumber) override
    {
        asked.emplace_back(std::string(LineText), LineNumber);
        if (answers.empty()) return qv::LineErrorExit;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(std::string_view Text) override { messages.emplace_back(Text); }
    void ProcessPendingEvents() override
    {
        ++pumped;
        if (watched) busySeen = busySeen || watched->Busy != 0;
    }

    std::deque<int> answers;
    std::vector<std::pair<std::string, int>> asked;
    std::vector<std::string> messages;
    int pumped = 0;
    const qv::TTime_Set* watched = nullptr;
    bool busySeen = false;
};

// Series in universal time and their bars.
using seriestest::AddBar;
using seriestest::Series;

// The moment and the six market fields of every bar.
using BarRow = std::pair<double, std::vector<double>>;
inline std::vector<BarRow> Rows(const qv::TTime_Set& s)
{
    std::vector<BarRow> rows;
    for (int i = 1; i <= s.Count(); ++i)
        rows.emplace_back(s.Bar(i)->Time,
                          std::vector<double>(s.Bar(i)->Values.begin(), s.Bar(i)->Values.begin() + 6));
    return rows;
}

// Every test puts back the program-wide settings a load may change.
class PriceFiles : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<double> offset_{qv::DefaultExchangeOffset};
    testsupport::SettingGuard<std::uint8_t> zoneMode_{qv::TimeZoneMode};
    testsupport::SettingGuard<std::array<qv::TChartRecord, qv::ChartRecordCount>> charts_{qv::ChartRecords};
    ScriptedServices services_;

    void SetUp() override { qv::DefaultExchangeOffset = 0; }
};

} // namespace filestest
