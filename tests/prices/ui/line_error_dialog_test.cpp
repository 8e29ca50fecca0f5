// The import error dialog: its caption, label and buttons, closing it, and a load that asks it.
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/ui/line_error_dialog.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using qv::TFF_Err;

TEST(LineErrorDialog, ShowsTheLineAndGivesTheChoice)
{
    testsupport::Application();
    struct Case
    {
        const char* button; // none: the window is closed
        int choice;
    };
    for (const Case c : {Case{"BitBtn1", 0}, Case{"BitBtn2", 1}, Case{"BitBtn3", 2}, Case{nullptr, 0}}) {
        platform::DialogScript script;
        std::string caption, label;
        QSize size;
        script.AnswerModal([&](QWidget& w) -> int {
            auto& dialog = dynamic_cast<TFF_Err&>(w);
            caption = dialog.windowTitle().toStdString();
            label = dialog.Label1->text().toStdString();
            size = dialog.size();
            EXPECT_EQ(dialog.BitBtn1->text(), "Exit");
            EXPECT_EQ(dialog.BitBtn2->text(), "Ignore");
            EXPECT_EQ(dialog.BitBtn3->text(), "Ignore All");
            EXPECT_EQ(dialog.BitBtn1->width(), 168);
            EXPECT_LT(dialog.BitBtn1->x(), dialog.BitBtn2->x());
            EXPECT_LT(dialog.BitBtn2->x(), dialog.BitBtn3->x());
            if (!c.button) {
                dialog.close();
                return platform::mrCancel;
            }
            dialog.findChild<QPushButton*>(c.button)->click();
            return dialog.ModalResult();
        });
        EXPECT_EQ(qv::ShowLineErrorDialog("12/32/1979,1.5", 2), c.choice) << (c.button ? c.button : "closed");
        EXPECT_EQ(caption, "Error in the line 2");
        EXPECT_EQ(label, "12/32/1979,1.5");
        EXPECT_EQ(size, QSize(506, 83));
    }
}

// A load through the installed windows: the program's capacity put back and the services removed
// after each case.
class LineErrorLoad : public ::testing::Test
{
protected:
    LineErrorLoad()
    {
        testsupport::Application();
        qv::InstallLineErrorWindows();
    }
    ~LineErrorLoad() override { qv::SetPriceFileServices(nullptr); }

    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    qv::TTime_Set series{1000, qv::OneDayJC};
};

TEST_F(LineErrorLoad, LoadAsksThroughTheInstalledWindow)
{
    const qv::TTextLines lines = {"01/02/1979,1", "not a price line", "01/04/1979,3", "01/05/1979,4"};
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<TFF_Err&>(w).BitBtn2->click();
        return platform::mrOk;
    });
    EXPECT_EQ(qv::LoadFromTextFile(series, "a.txt", &lines, false, -1, 0, 5, false, nullptr),
              qv::TextLoadDone);
    EXPECT_EQ(series.Count(), 3);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].caption, "Error in the line 2");

    // Closed: the load ends as with Exit and the history stays.
    script.AnswerModal([](QWidget& w) {
        w.close();
        return platform::mrCancel;
    });
    EXPECT_EQ(qv::LoadFromTextFile(series, "b.txt", &lines, false, -1, 0, 5, false, nullptr),
              qv::TextLoadBadLine);
    EXPECT_EQ(series.Count(), 3);
    EXPECT_EQ(series.SourceFile, "a.txt");
}

// The caption names the line as the file numbers it: a header and a blank line before the bars
// count (the 500th line of a file is "line 500", whatever lines the reader skipped).
TEST_F(LineErrorLoad, TheCaptionNumbersTheLineAsTheFileDoes)
{
    qv::TTextLines lines = {"//NONINTRADAY", ""};
    for (int d = 0; d < 497; ++d) {
        char line[32];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,1", 1 + (d / 28) % 12, 1 + d % 28, 1979 + d / 336);
        lines.push_back(line);
    }
    lines.push_back("not a price line"); // line 500
    lines.push_back("01/02/2000,2");
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<TFF_Err&>(w).BitBtn2->click();
        return platform::mrOk;
    });
    EXPECT_EQ(qv::LoadFromTextFile(series, "c.txt", &lines, false, -1, 0, 5, false, nullptr),
              qv::TextLoadDone);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].caption, "Error in the line 500");
}

} // namespace
