// The program end to end, offscreen: a daily history opened, "Chaos Theory" clicked twice (two
// windows, each calculated at once), the mouse over the Hurst diagram reads a period, the phase space
// takes a zone, and opening another history closes both windows.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::vector<TWW_QVMemoryStatus*> ChaosWindows()
{
    std::vector<TWW_QVMemoryStatus*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWW_QVMemoryStatus*>(f); w && w->isVisible()) windows.push_back(w);
    return windows;
}

void Mouse(QWidget* Widget, QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons)
{
    QMouseEvent event(Type, QPointF(At), Widget->mapToGlobal(QPointF(At)), Button, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &event);
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    ASSERT_TRUE(Form.RunCommand("ChaosTheory1Click"));
    ASSERT_TRUE(Form.RunCommand("ChaosTheory1Click"));
    QCoreApplication::processEvents();
    const std::vector<TWW_QVMemoryStatus*> windows = ChaosWindows();
    ASSERT_EQ(windows.size(), 2u);
    TWW_QVMemoryStatus& w = *windows[0];
    // 249 bars: the lengths 10 .. 109 with the default "66%", both pages calculated at once.
    EXPECT_GE(w.Hurst().RsPoints.Count(), 20);
    EXPECT_FALSE(IsEmptyValue(w.Hurst().HAll));
    EXPECT_GT(w.Phase().Points.Count(), 50);

    // The mouse over the middle of the diagram.
    const QImage before = w.FlickerFreePaintBox1->RenderPicture();
    const TRect d = w.DiagramRect();
    Mouse(w.FlickerFreePaintBox1, QEvent::MouseMove, QPoint((d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2),
          Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(IsEmptyValue(w.Hurst().ChosenPeriodDays));
    EXPECT_FALSE(w.Hurst().LowerText.empty());
    const QImage after = w.FlickerFreePaintBox1->RenderPicture();
    after.save(QString::fromStdString((testsupport::TestHome() / "chaos_diagram.png").string()));
    EXPECT_NE(before, after);

    // A zone dragged over the whole phase space in "Next Bar Direction".
    w.PageControl1->setCurrentIndex(1);
    w.ComboBox3->setCurrentIndex(PhaseNextBar);
    QWidget* box = w.FlickerFreePaintBox5;
    const TRect plot = PhasePlotRect(TRect{0, 0, box->width(), box->height()});
    Mouse(box, QEvent::MouseButtonPress, QPoint(plot.Left, plot.Top), Qt::LeftButton, Qt::LeftButton);
    Mouse(box, QEvent::MouseMove, QPoint(plot.Right, plot.Bottom), Qt::NoButton, Qt::LeftButton);
    const QStringList memo = w.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 3);
    EXPECT_TRUE(memo[2].startsWith(QStringLiteral("100.00% active"))) << memo[2].toStdString();
    box->grab().save(QString::fromStdString((testsupport::TestHome() / "chaos_phase.png").string()));

    // Another history closes every Chaos Theory window.
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ChaosWindows().empty());
}

} // namespace

TEST(ChaosEndToEnd, TwoWindowsCalculateAndANewHistoryClosesThem)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
