// The program end to end, offscreen: a daily history opened, the calculator opened by its command,
// "Calculate" clicked, and opening another history closes it.
#include "models/marketstat/ui/calculator/calculator_window.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Filters all forms by dynamic type and visibility, so a hidden calculator does not count. The
// result is a snapshot of raw pointers: call it again after anything that may close a window.
std::vector<TWWQV_Calculator*> Calculators()
{
    std::vector<TWWQV_Calculator*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWWQV_Calculator*>(f); w && w->isVisible()) windows.push_back(w);
    return windows;
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    ASSERT_TRUE(Form.RunCommand("Calculator1Click"));
    ASSERT_TRUE(Form.RunCommand("Calculator1Click"));
    QCoreApplication::processEvents();
    const std::vector<TWWQV_Calculator*> windows = Calculators();
    ASSERT_EQ(windows.size(), 2u); // every call opens another one
    TWWQV_Calculator& w = *windows[0];
    w.SpinEdit1->setValue(100);
    w.BitBtn1->click();
    const QStringList lines = w.Memo1->toPlainText().split(QLatin1Char('\n'));
    // This has to stop the session on a mismatch, because the lines are indexed right below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Initial capital=$100.00"));
    EXPECT_TRUE(lines[1].contains("(Var=0.00000%)")) << lines[1].toStdString();
    EXPECT_GT(w.Result.Trades, 10);

    // Opening the same file again is enough to close the calculators. The reference w and the
    // windows vector must not be used from here on, which is why the check below collects the
    // windows afresh.
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Calculators().empty());
}

} // namespace

TEST(CalculatorEndToEnd, OpensByItsCommandCalculatesAndANewHistoryClosesIt)
{
    // A true result ends the test here, so Session runs only in the process where the call returns
    // false.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
