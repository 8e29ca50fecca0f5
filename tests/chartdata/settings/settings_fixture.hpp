// The fixture of the orbs and glyph settings tests: a program folder of the test's own, the settings
// at their program values while a case runs and put back afterwards, and the messages shown.
#pragma once

#include "chartdata/settings/glyph_settings.hpp"
#include "chartdata/settings/orb_settings.hpp"
#include "core/notify/user_messages.hpp"
#include "core/settings/aspect_settings.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace settingstest {

inline void ResetOrbSettings()
{
    qv::ResetAspectTable();
    qv::ResetGlyphRecords();
    qv::AspectsInUse = 24;
    for (auto& row : qv::OrbTable)
        row.fill(20);
    qv::DeclinationOrb = 1.0 / 6.0;
    qv::NatalAspectSelection = std::bitset<256>(0x3E);
    qv::Natal_OrbV = {{{-1.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0},
                       {2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0}}};
    qv::Synastry_OrbV = {{{2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0},
                          {2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0}}};
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orbs_ = qv::TakeOrbSettingsSnapshot();
        glyphs_ = qv::TakeGlyphSettingsSnapshot();
        ResetOrbSettings();
        sink_ = qv::SetUserMessageSink([this](const std::string& Text) { messages_.push_back(Text); });
    }
    void TearDown() override
    {
        qv::SetUserMessageSink(sink_);
        qv::RestoreOrbSettingsSnapshot(orbs_);
        qv::RestoreGlyphSettingsSnapshot(glyphs_);
    }

    std::string FilePath(const std::string& Name) const { return (folder_.Folder() / Name).string(); }

    testsupport::OwnProgramFolder folder_;
    std::vector<std::string> messages_;

private:
    qv::OrbSettingsSnapshot orbs_;
    qv::GlyphSettingsSnapshot glyphs_;
    qv::UserMessageSink sink_;
};

} // namespace settingstest
