// The fixture of the options-file tests: a program folder and a configuration folder of the test's own,
// the charts and the series the files fill, the messages shown, and every setting the tables reach put
// back afterwards.
#pragma once

#include "app/options/chart_options_file.hpp"
#include "app/options/option_table.hpp"
#include "app/options/system_options.hpp"
#include "app/options/trader_options.hpp"
#include "core/chart/chart_record.hpp"
#include "core/notify/user_messages.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/system_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/trade_time.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace optionstest {

namespace fs = std::filesystem;

// Takes the present values of the rows and gives them back when it goes.
class TableRestorer
{
public:
    // Reads every row once, in table order, so values_[i] belongs to table_[i]. The charts and
    // series that the rows write to must outlive this object, because the destructor sets them
    // again.
    explicit TableRestorer(qv::OptionTable Table) : table_(std::move(Table))
    {
        for (const qv::OptionRow& row : table_)
            values_.push_back(row.Get());
    }
    // Each row gets back the value its own Get returned, so the type in the variant fits the row.
    ~TableRestorer()
    {
        for (std::size_t i = 0; i < table_.size(); ++i)
            table_[i].Set(values_[i]);
    }
    // A copy would write the old values back a second time, when it went in its turn.
    TableRestorer(const TableRestorer&) = delete;
    TableRestorer& operator=(const TableRestorer&) = delete;

private:
    qv::OptionTable table_;
    std::vector<qv::OptionValue> values_;
};

// The lines of a file without their endings.
inline std::vector<std::string> FileLines(const fs::path& file)
{
    // Carriage returns are dropped wherever they stand and empty lines are kept. A last line
    // without an ending still counts: "a\r\nb" gives "a" and "b", and "a\n" gives just "a".
    std::vector<std::string> lines;
    std::string line;
    for (char c : testsupport::ReadBytes(file)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The key of every key line, in file order.
inline std::vector<std::string> FileKeys(const fs::path& file)
{
    // Section headings and other lines without "=" are skipped. The key ends at the first "=", so
    // a value may contain more of them.
    std::vector<std::string> keys;
    for (const std::string& line : FileLines(file))
        if (const auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
    return keys;
}

// The value text of a key in a file, or "<absent>".
inline std::string FileValue(const fs::path& file, const std::string& key)
{
    // rfind from position 0 matches only at the start of the line, and the added "=" keeps
    // "Zodiak1" from matching "Zodiak12". Sections are ignored, so the first line with the key
    // wins.
    for (const std::string& line : FileLines(file))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    // Differs from an empty text, which is the result for a key that is present without a value.
    return "<absent>";
}

// The order of the members matters. The environment value is built from home_, and restorers_
// comes after the charts and the series, so it is destroyed first and can still write to them.
class OptionsTest : public ::testing::Test
{
protected:
    OptionsTest()
        : config_("XDG_CONFIG_HOME", (home_.Folder() / "config").c_str()),
          series_(std::make_unique<qv::TTime_Set>(1000, 1.0 / 36525))
    {
        // The sink captures this fixture, so it must not stay installed after messages_ is gone;
        // the destructor puts the previous one back.
        previousSink_ =
            qv::SetUserMessageSink([this](const std::string& text) { messages_.push_back(text); });
        // The charts are filled before the tables take their values, so these coordinates are also
        // what the restorers give back.
        natal_.Zone = -5;
        natal_.Latitude = 40.4251;
        natal_.Longitude = -74.0023;
        exchange_ = natal_;
        second_ = natal_;
        // A setting may stand in more than one table. All values are taken before the test body
        // changes anything, so the restorers agree on it and their order does not matter.
        restorers_.push_back(std::make_unique<TableRestorer>(qv::TraderCoordTable(natal_, exchange_)));
        restorers_.push_back(std::make_unique<TableRestorer>(qv::TraderIni1bFirstTable(*series_)));
        restorers_.push_back(std::make_unique<TableRestorer>(qv::TraderIni1bSecondTable()));
        restorers_.push_back(std::make_unique<TableRestorer>(qv::RpoOptionsTable()));
        restorers_.push_back(std::make_unique<TableRestorer>(
            qv::ChartOptionsTable(qv::MakeByteSet({0, 1, 2, 25}), natal_, second_)));
        restorers_.push_back(std::make_unique<TableRestorer>(qv::SystemOptionsTable()));
        restorers_.push_back(std::make_unique<TableRestorer>(qv::FontOptionsTable()));
    }
    // Runs while every member still exists, so no message can reach messages_ after its
    // destruction.
    ~OptionsTest() override { qv::SetUserMessageSink(std::move(previousSink_)); }

    fs::path Home() const { return home_.Folder(); }
    // Lies below the folder given as XDG_CONFIG_HOME. The fixture does not create it, so a test
    // can tell whether a save did.
    fs::path ConfigFolder() const { return home_.Folder() / "config" / "quorvane"; }
    fs::path TraderCoord() const { return Home() / "TraderCoord_v0.ini"; }
    fs::path Ini1b() const { return Home() / "Quorvane_ini1b_0.ini"; }

    void Load() { qv::LoadTraderOptions(natal_, exchange_, *series_); }
    bool Save() { return qv::SaveTraderOptions(natal_, exchange_, *series_); }

    testsupport::OwnProgramFolder home_;
    testsupport::ScopedEnv config_;
    // Settings that no table reaches.
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<qv::TIndicatorDescriptor> rpo_{qv::DefaultRpoDescriptor};
    testsupport::SettingGuard<bool> mac_{qv::This_Is_Mac};
    qv::TChartRecord natal_;
    qv::TChartRecord exchange_;
    qv::TChartRecord second_;
    std::unique_ptr<qv::TTime_Set> series_;
    // Held by pointer because a TableRestorer can be neither copied nor moved, which a growing
    // vector would need.
    std::vector<std::unique_ptr<TableRestorer>> restorers_;
    std::vector<std::string> messages_;
    qv::UserMessageSink previousSink_;
};

} // namespace optionstest
