// Every window and dialog of the composite model, in both versions and with its optional panels
// shown, fits a 1366 x 768 screen below the main window's bars: its smallest size is at most
// 1366 x 620 pixels, and at that size each of its buttons lies inside it (a tall page scrolls).
#include "../ui/composite_window_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/angles.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/ui/back_testing_window.hpp"
#include "models/composite/ui/colors_dialog.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "models/composite/ui/orb_dialog.hpp"
#include "models/composite/ui/picture_attributes.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"
#include "platform/pending_events.hpp"
#include "support/program_folders.hpp"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

constexpr int ScreenWidth = 1366, UsableHeight = 620;

class CompositeWindowGeometry : public CompositeWindowTest
{
protected:
    // The window at its smallest size: within the screen, and every button it shows (outside a
    // scrolling page) inside it, on every page of its page controls.
    static void ExpectFits(QWidget& W, const char* What)
    {
        SCOPED_TRACE(What);
        W.show();
        platform::ProcessPendingEvents();
        const QSize least = W.minimumSizeHint().expandedTo(W.minimumSize());
        EXPECT_LE(least.width(), ScreenWidth);
        EXPECT_LE(least.height(), UsableHeight);
        W.resize(least);
        platform::ProcessPendingEvents();
        const auto check = [&W] {
            for (QAbstractButton* b : W.findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || b->width() <= 0) continue;
                bool scrolls = false;
                for (QWidget* p = b->parentWidget(); p && p != &W; p = p->parentWidget())
                    scrolls = scrolls || qobject_cast<QScrollArea*>(p) != nullptr;
                if (scrolls) continue;
                const QRect r(b->mapTo(&W, QPoint(0, 0)), b->size());
                EXPECT_TRUE(W.rect().contains(r))
                    << b->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width()
                    << "x" << r.height() << " in " << W.width() << "x" << W.height();
            }
        };
        check();
        for (QTabWidget* tabs : W.findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                platform::ProcessPendingEvents();
                check();
            }
            tabs->setCurrentIndex(0);
        }
    }
    const testsupport::OwnProgramFolder home;
};

TEST_F(CompositeWindowGeometry, TheSecondVersionsWindowsFitWithTheirPanelsShown)
{
    Open();
    // The curve list's "Fast Access" and "Optimize Composite" groups and the report panel.
    window->CheckListBox1->SetChecked(4, true);
    window->CheckListBox1->SetChecked(6, true);
    window->SpeedButton18->click();
    ExpectFits(*window, "Astronomy (Composite)");
    window->SpeedButton4Click(false);
    ASSERT_TRUE(window->Box);
    ExpectFits(*window->Box, "Composite Box");
    ExpectFits(*window->OptimizationSettings, "Optimization");
    ExpectFits(*window->ReportOptions, "Report");
    TSS_S22NNN_SumNew_BT backTesting;
    ExpectFits(backTesting, "Back Testing");
    TSS_S22_Orb orbs;
    ExpectFits(orbs, "Smoothing Orb");
    TSS_S22_Colors colours;
    ExpectFits(colours, "Color Legend");
    TDD_WWW attributes;
    ExpectFits(attributes, "Picture Attributes");
    ExpectFits(*ShowTransparencyWindow(), "Transparency");
    delete WWQV_Transparent.data();
}

TEST_F(CompositeWindowGeometry, TheFirstVersionsWindowsFitWithTheirPanelsShown)
{
    auto first = std::make_unique<TSS_S22_New>();
    first->FindDynamic = &*grid;
    first->Profile = profile.get();
    first->show();
    first->SpeedButton18->click(); // the report panel
    ExpectFits(*first, "Astronomy (Composite), first version");
    first->BitBtn1Click(true);
    ASSERT_TRUE(first->Box);
    ExpectFits(*first->Box, "Composite Box, first version");
    ExpectFits(*first->ReportOptions, "Report, first version");
}

} // namespace
