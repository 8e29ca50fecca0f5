// The eclipse finder end to end, offscreen: the Tools menu's "Eclipse Finder" opens the finder on
// chart 2, a solar search of two years lists the total eclipse of 21 August 2017, and selecting it
// shows its path over the shipped world map and marks its moment.
#include "app/ui/mainwindow/main_window.hpp"
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "platform/ui/form.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void EclipseSession(TForm1& Form)
{
    Form.Timer1Timer();
    auto* row = Form.findChild<QAction*>(QStringLiteral("EclipseFinder1"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isEnabled());
    row->trigger();
    TWEclipseFinder* finder = nullptr;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* e = dynamic_cast<TWEclipseFinder*>(f)) finder = e;
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->isVisible());
    EXPECT_GT(finder->Map.Polygons.size(), 100u); // the shipped land
    EXPECT_GT(finder->Towns.size(), 1000u);       // and towns
    finder->SpinEdit3->setValue(2017);
    finder->SpinEditDT->setValue(2);
    finder->SpeedButton1Click();
    int total = -1;
    for (int i = 0; i < finder->ListBox1->count(); ++i)
        if (finder->ListBox1->item(i)->text().contains(QStringLiteral("[Total]"))) total = i;
    ASSERT_GE(total, 0);
    finder->ListBox1->setCurrentRow(total);
    finder->ListBox1Click();
    ASSERT_NE(finder->Displayed, nullptr);
    EXPECT_GE(finder->Displayed->MaxCoverage, 95);
    EXPECT_EQ(LevelMark.Value, finder->Results[static_cast<std::size_t>(total)].Moment);
    finder->close();
}

} // namespace

TEST(EclipseEndToEnd, ToolsOpensTheFinderWhichListsAndShowsTheEclipseOf2017)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(EclipseSession);
}
