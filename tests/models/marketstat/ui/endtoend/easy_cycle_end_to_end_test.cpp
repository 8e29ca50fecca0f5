// The program end to end, offscreen: a daily history opened and calculated, "Duvo Duzod" opened from
// the side panel's row, a wave drawn with the mouse and added, its composite drawn on the main chart
// whose price scale it widens, the worksheet part written and opened again in bar mode, and a new
// history closing the windows.
#include "app/ui/predictor/serve_panel.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace qv;

std::vector<TWW_EdEv_PickCycle1A*> Windows()
{
    std::vector<TWW_EdEv_PickCycle1A*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWW_EdEv_PickCycle1A*>(f); w && w->isVisible() && !w->Closing)
            windows.push_back(w);
    return windows;
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

void Mouse(QWidget* Target, QEvent::Type Type, int X, int Y, Qt::MouseButtons Held)
{
    const QPointF at(X, Y);
    QMouseEvent e(Type, at, Target->mapToGlobal(at),
                  Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &e);
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click(); // the astro series object
    Form.RefreshCommandStates();
    auto* row = Form.findChild<QAbstractButton*>("EasyCycle1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "Duvo Duzod");
    ASSERT_TRUE(row->isEnabled());
    row->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().size(), 1u);
    TWW_EdEv_PickCycle1A& w = *Windows()[0];
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_FALSE(w.ServePanel->SeparateButton->isChecked());
    const QImage empty = Paint(Form);

    // A drag over the chart with the harmonic tool, then "Add".
    w.FlickerFreePaintBox1->RenderPicture();
    QWidget* box = w.FlickerFreePaintBox1;
    const int y0 = w.Model.ChartRect.Bottom - 5, y1 = w.Model.ChartRect.Top + 5;
    Mouse(box, QEvent::MouseButtonPress, 100, y0, Qt::LeftButton);
    Mouse(box, QEvent::MouseMove, 160, y1, Qt::LeftButton);
    Mouse(box, QEvent::MouseButtonRelease, 160, y1, Qt::NoButton);
    Mouse(box, QEvent::MouseMove, 160, y1, Qt::NoButton);
    EXPECT_EQ(w.DragX0, -10000);
    ASSERT_TRUE(w.Model.HasTemp());
    EXPECT_FALSE(w.Panel4->text().isEmpty());
    w.Timer1Timer();
    ASSERT_TRUE(w.BitBtn1->isEnabled());
    w.BitBtn1->click();
    ASSERT_EQ(w.Model.Cycles.size(), 1u);
    EXPECT_EQ(w.CheckListBox1->Count(), 1);
    EXPECT_TRUE(w.CheckListBox1->Checked(0));
    EXPECT_EQ(w.CheckListBox1->ItemText(0).rfind("Cycle ", 0), 0u);

    // The composite on the main chart; the "<" box takes it off.
    const QImage with = Paint(Form);
    with.save(QString::fromStdString((testsupport::TestHome() / "easy_cycle_chart.png").string()));
    EXPECT_NE(with, empty);
    w.ServePanel->ShowBox->setChecked(false);
    EXPECT_EQ(Paint(Form), empty);
    w.ServePanel->ShowBox->setChecked(true);

    // The worksheet part, opened again in bar mode.
    const WorksheetModelKind* kind = FindWorksheetModelKind(EasyCycleWorksheetPrefix);
    ASSERT_NE(kind, nullptr);
    w.ComboBoxViewTime->setCurrentIndex(1);
    const std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 1u);
    const std::filesystem::path folder = testsupport::FreshFolder("easy_cycle_parts");
    const std::filesystem::path part = folder / "part.ini";
    writers[0]({part.string()});
    std::ifstream in(part);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("ComboBoxViewTime=1"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Count=1"), std::string::npos) << text.str();
    WorksheetOpening opening;
    kind->Open({part.string()}, opening);
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().size(), 2u);
    TWW_EdEv_PickCycle1A& r = *Windows()[1];
    EXPECT_EQ(r.ComboBoxViewTime->currentIndex(), 1);
    ASSERT_EQ(r.Model.Cycles.size(), 1u);
    EXPECT_EQ(r.Model.Cycles[0].ToLine(), w.Model.Cycles[0].ToLine());
    EXPECT_EQ(r.CheckListBox1->ItemText(0), "Not use");

    // The history released closes both.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Windows().empty());
}

} // namespace

TEST(EasyCycleEndToEnd, AWaveDrawnInTheWindowIsAddedShownOnTheMainChartAndKeptInTheWorksheet)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
