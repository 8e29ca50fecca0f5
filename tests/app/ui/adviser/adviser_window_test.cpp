// The Adviser: its choices broadcast with their codes, the marker file kept by the check box.
#include "app/ui/adviser/adviser_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Keeps the adviser's codes in arrival order, so one comparison checks both their sequence and
// their number. It has to exist before the first click to hear it.
class Listener : public platform::Form
{
public:
    std::vector<int> Codes;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam) override
    {
        if (message == qv::AdviserChoiceMessage) Codes.push_back(w);
    }
};

TEST(AdviserTest, ChoicesBroadcastTheirCodesAndTheBoxKeepsTheMarker)
{
    testsupport::Application();
    Listener listener;
    const std::filesystem::path marker = qv::ProgramPath(qv::ProgramFolder() + qv::AdviserMarkerFile);
    {
        qv::TW_AdvisorZIVuv adviser;
        adviser.show();
        // Holds only if no marker file was left on disk by an earlier run.
        EXPECT_FALSE(adviser.CheckBox1->isChecked());
        // The codes do not follow the button numbers: BitBtn4 sends 2, BitBtn5 sends 4, BitBtn6
        // sends 3 and BitBtn3 sends 45.
        for (QPushButton* b :
             {adviser.BitBtn1, adviser.BitBtn4, adviser.BitBtn5, adviser.BitBtn6, adviser.BitBtn3})
            b->click();
        EXPECT_EQ(listener.Codes, (std::vector<int>{1, 2, 4, 3, 45}));
        EXPECT_EQ(qv::LastAdviserButton, adviser.BitBtn3);
        adviser.CheckBox1->setChecked(true);
        adviser.close();
        EXPECT_TRUE(std::filesystem::exists(marker));
        EXPECT_EQ(std::filesystem::file_size(marker), 0u);
        // This global still points at a button of the window destroyed at the end of this block,
        // so it is cleared before it can dangle.
        qv::LastAdviserButton = nullptr;
    }
    {
        // A new instance takes its tick from the marker the closed one left; closing it unticked
        // removes the file again.
        qv::TW_AdvisorZIVuv adviser;
        adviser.show();
        EXPECT_TRUE(adviser.CheckBox1->isChecked());
        adviser.CheckBox1->setChecked(false);
        adviser.close();
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
    // Unticked with no marker: nothing changes, nothing is reported.
    qv::TW_AdvisorZIVuv adviser;
    adviser.show();
    adviser.close();
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
