// The first version's "Astronomy (Composite)" window offscreen over a grid of 400 daily bars: its first
// showing, the coordinate and harmonic rules, "Redraw automatically", the view buttons, the results
// lines, the probability label, the busy guard, the mouse on the composite diagram, the Box terms, the
// wave optimisation, the exports and the settings files, and how the composite command opens it.
#include "../composite_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/ui/composite_install.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "models/composite/ui/version1/composite_version1_install.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::SettingGuard;

// Body slots, used both for the positions the fixture writes and as the item data of the body
// lists. They are not row numbers, so a list is searched by data.
constexpr int Sun = 0, Moon = 1, Mars = 4;

// A window that counts the messages broadcast to every window.
class Listener : public platform::Form
{
public:
    // Counts run from the listener's creation and are not reset between steps, so an assertion
    // after a second drag covers both drags.
    int Count(int Message) const { return static_cast<int>(std::count(seen_.begin(), seen_.end(), Message)); }

protected:
    // Stores the message number alone and drops both parameters; tests that use this can tell how
    // often a message came, not what it carried.
    void OnMessage(int Message, platform::WParam, platform::LParam) override { seen_.push_back(Message); }

private:
    std::vector<int> seen_;
};

// Each test gets its own program folder, history, profile and dialog script. The window is created
// by Open and not by SetUp, so a test can change global settings before the first showing reads
// them.
class CompositeWindow1 : public ::testing::Test
{
protected:
    static constexpr int N = 400;
    void SetUp() override
    {
        // 360 closes are handed over for 400 bars, which leaves 40 bars at the end without a close
        // of their own. The closes make one full sine wave plus a slow rise: bar 90 gives 100 + 10
        // + 0.9 = 110.9, bar 270 gives 100 - 10 + 2.7 = 92.7.
        std::vector<double> closes;
        for (int i = 1; i <= 360; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 180) + 0.01 * i);
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        // Body s moves (1 + s) * 0.5 degrees a bar from 0 at bar 1. Over 400 bars the Sun
        // therefore covers 399 * 0.5 = 199.5 degrees, the Moon 399 and Mars 997.5, so slow bodies
        // do not complete two cycles. The report tests switch their filter off for this reason.
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            for (int s = 0; s < 15; ++s)
                b.Body(s, AngleMod(360, (i - 1.0) * (1 + s) * 0.5), std::sin(i * 0.01 * (s + 1)), 1);
            // Slot 4, Mars, is the one body given heliocentric coordinates here. Tests that choose
            // "Helio" have to use it if they want a term that can be computed.
            b.HelioLongitude(4, AngleMod(360, 0.5 * i)).HelioLatitude(4, 1.5 * std::sin(i * 0.02));
        });
        for (int s = 0; s < 15; ++s)
            grid->BodyFlags[static_cast<std::size_t>(s)] = 1;
        // The profile keeps to the grid it is built on, so it comes after the times and positions
        // are filled. Its LBC is put at bar 300, inside the bars that have closes.
        profile = std::make_unique<TPredictorProfile>(&*grid);
        profile->SetLBC(grid->TOfIndex(300));
    }
    // If a test has already let the window close itself, the pointer is null and the delete does
    // nothing. Deleting here also ends the window while the grid and the profile it points to
    // still exist.
    void TearDown() override { delete window.data(); }
    // The series and the profile must be set before show(), because the first showing already
    // calculates a term from them. The window has no parent; a test that opens a second one has to
    // delete the first, as the fixture remembers one window.
    TSS_S22_New& Open()
    {
        window = new TSS_S22_New;
        window->FindDynamic = &*grid;
        window->Profile = profile.get();
        window->show();
        return *window;
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The signal
    // is sent by hand so that the window reacts as it does to a real choice, even when the item
    // was already current.
    static void Choose(QComboBox* Box, int Item)
    {
        Box->setCurrentIndex(Item);
        emit Box->activated(Item);
    }
    // Translates a body slot into its row; findData gives -1 for a slot that is not in the list,
    // which would clear the choice.
    static void ChooseBody(QComboBox* Box, int Body) { Choose(Box, Box->findData(Body)); }
    // Calls the three mouse handlers directly, with exactly one move between press and release.
    // The message counts in the mouse test depend on that single move.
    void Drag(int X1, int X2)
    {
        window->PaintBox2MouseDown(X1, 50);
        window->PaintBox2MouseMove(X2, 50);
        window->PaintBox2MouseUp(X2, 50);
    }
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    std::unique_ptr<TPredictorProfile> profile;
    // A QPointer turns null when the window is destroyed, which is how the closing tests see that
    // it has really gone.
    QPointer<TSS_S22_New> window;
    platform::DialogScript script;
};

TEST_F(CompositeWindow1, TheFirstShowingComputesATermAndPicksTheIntervalByTheVerifyingPercentage)
{
    SettingGuard<std::int32_t> keep(VerifyingPercent);
    // The same history is opened twice with different thresholds: at 50 the window settles on item
    // 1, "B", and at 0 on item 3, "C".
    for (auto [percent, item] : {std::pair{50, 1}, std::pair{0, 3}}) {
        VerifyingPercent = percent;
        TSS_S22_New& w = Open();
        EXPECT_EQ(w.ComboBox10->currentIndex(), item) << percent;
        EXPECT_EQ(w.ComboBox10->currentText(), item == 1 ? "B" : "C");
        EXPECT_TRUE(w.Calc.TermValid);
        // One showing must cost one calculation; filling the lists and picking the interval may
        // not start further ones.
        EXPECT_EQ(w.CalculationCount, 1);
        EXPECT_EQ(w.ComboBox6->count(), 74);
        EXPECT_EQ(w.ComboBox4->count(), 11);
        EXPECT_EQ(w.ComboBox8->currentText(), "Auto Adjust");
        EXPECT_EQ(w.SignalFirst, profile->CalcLBCIndex());
        EXPECT_EQ(w.windowTitle(), "Astronomy (Composite)");
        // The next pass needs a fresh window, since the rules under test belong to the first
        // showing.
        delete window.data();
    }
}

TEST_F(CompositeWindow1, DeclLatitudePhaseAndInMundoResetTheHarmonicAndGeoOnlyEnablesIt)
{
    TSS_S22_New& w = Open();
    // Items 3 to 6 are the coordinates that take no harmonic. Each pass returns to item 0 first,
    // because the pass before it left the harmonic list disabled and at its first entry.
    for (int item : {3, 4, 5, 6}) {
        Choose(w.ComboBox5, 0);
        Choose(w.ComboBox6, 2); // "3H"
        // Shows that "3H" was really taken, so that the 0 checked below comes from the coordinate
        // change and not from a choice that had failed.
        ASSERT_EQ(w.ComboBox6->currentIndex(), 2);
        Choose(w.ComboBox5, item);
        EXPECT_EQ(w.ComboBox6->currentIndex(), 0) << item;
        EXPECT_FALSE(w.ComboBox6->isEnabled()) << item;
    }
    Choose(w.ComboBox5, 0);
    EXPECT_TRUE(w.ComboBox6->isEnabled());
    EXPECT_EQ(w.ComboBox6->currentIndex(), 0); // not restored
}

TEST_F(CompositeWindow1, WithoutRedrawAutomaticallyOnlyTheDiagramRepaintsUntilRecalculate)
{
    TSS_S22_New& w = Open();
    w.CheckBox2->setChecked(false);
    // Tests compare with the count taken here instead of a fixed number, so they do not depend on
    // how many calculations the opening took.
    const int before = w.CalculationCount;
    ChooseBody(w.ComboBox1, Moon);
    EXPECT_EQ(w.CalculationCount, before);
    EXPECT_EQ(w.Calc.BodyA, Sun); // the previous term's distribution
    w.BitBtn11->click();
    EXPECT_EQ(w.CalculationCount, before + 1);
    EXPECT_EQ(w.Calc.BodyA, Moon);
    // 1374 recalculates with re-marking for WParam 1001 only (and only while redrawing automatically).
    w.CheckBox2->setChecked(true);
    w.Perform(platform::WM_MODEL_WINDOWS, 5, 0);
    // The count is unchanged after two events: ticking the box again does not recalculate by
    // itself, and neither does the message with parameter 5.
    EXPECT_EQ(w.CalculationCount, before + 1);
    w.Perform(platform::WM_MODEL_WINDOWS, 1001, 0);
    EXPECT_EQ(w.CalculationCount, before + 2);
}

TEST_F(CompositeWindow1, TheViewButtonsStepByTheirSharesAndRefuseTooNarrowViews)
{
    TSS_S22_New& w = Open();
    struct Case
    {
        const char* What;
        int First, Last;
        // A pointer to member lets the table name the button as data; it is bound to the open
        // window when the case is run.
        QToolButton* TSS_S22_New::*Button;
        int NewFirst, NewLast;
    };
    // Each row sets a view and presses one button once. A view of 80 bars loses 5 at both ends
    // when narrowed, 100..180 becoming 105..175, and moves by 5 as a whole when shifted earlier,
    // 95..175. A view of 7 still widens by one bar a side, while at the ends of the history the
    // limits 1 and 400 hold.
    const Case cases[] = {
        {"narrow W 80", 100, 180, &TSS_S22_New::SpeedButton9, 105, 175},
        {"narrow W 8: the step rounds to 0", 100, 108, &TSS_S22_New::SpeedButton9, 100, 108},
        {"widen W 7: one bar", 100, 107, &TSS_S22_New::SpeedButton7, 99, 108},
        {"widen at the ends", 1, 400, &TSS_S22_New::SpeedButton7, 1, 400},
        {"later W 5 at the end: refused", 395, 400, &TSS_S22_New::SpeedButton10, 395, 400},
        {"earlier W 80", 100, 180, &TSS_S22_New::SpeedButton11, 95, 175},
    };
    for (const Case& c : cases) {
        // The view is set anew for every row, so no case inherits the result of the one before it.
        w.SetView(c.First, c.Last);
        (w.*c.Button)->click();
        EXPECT_EQ(w.ViewFirstBar, c.NewFirst) << c.What;
        EXPECT_EQ(w.ViewLastBar, c.NewLast) << c.What;
    }
    // Goes back to the whole history, and the times of the view have to follow the bar numbers to
    // the grid's first and last time.
    w.SpeedButton8->click();
    EXPECT_EQ(w.ViewFirstBar, 1);
    EXPECT_EQ(w.ViewLastBar, N);
    EXPECT_EQ(w.ViewFirstT, grid->TMin);
    EXPECT_EQ(w.ViewLastT, grid->TMax);
}

TEST_F(CompositeWindow1, AResultsLineSelectsItsCoordinateBodiesAndHarmonic)
{
    SettingGuard<double> keep(ManualHarmonic);
    // Has to be set before the window opens and is looked up below as entry 73, the last of the 74
    // in the harmonic list.
    ManualHarmonic = 0.3;
    TSS_S22_New& w = Open();
    struct Case
    {
        int Kind;
        double H;
        int CoordinateItem, HarmonicItem;
    };
    // The kind of a result is not the row of the coordinate list: kind 5 belongs to row 3. Whole
    // harmonics sit one row below their number, so 3.0 is row 2 and 1 is row 0, while 0.5 is found
    // at row 64.
    for (const Case& c : {Case{2, 0.3, 2, 73}, Case{0, 3.0, 0, 2}, Case{1, 0.5, 1, 64}, Case{5, 1, 3, 0}}) {
        w.SelectResultTerm(c.Kind, Mars, Moon, c.H);
        EXPECT_EQ(w.ComboBox5->currentIndex(), c.CoordinateItem) << c.Kind;
        EXPECT_EQ(w.ComboBox6->currentIndex(), c.HarmonicItem) << c.H;
        EXPECT_EQ(w.ComboBox1->currentData().toInt(), Mars);
        EXPECT_EQ(w.ComboBox2->currentData().toInt(), Moon);
    }
    // Checks the calculated term and not just the boxes: selecting a result also recalculates for
    // its bodies.
    EXPECT_EQ(w.Calc.BodyA, Mars);
}

TEST_F(CompositeWindow1, TheProbabilityLabelReadsTheChiSquareConfidence)
{
    TSS_S22_New& w = Open();
    // The program's chi-square table (one degree of freedom) at 2.5 and 3.84.
    EXPECT_EQ(w.Label28->text().toStdString(), "Probab=88.60%");
    // 3.84 is the familiar 5 percent limit of chi-square with one degree of freedom, so the text
    // must read just under 95 percent.
    EXPECT_EQ(TSS_S22_New::ProbabilityText(3.84), "Probab=94.99%");
}

TEST_F(CompositeWindow1, TheBusyGuardRefusesACloseAndASecondPressDuringTheCalculation)
{
    TSS_S22_New& w = Open();
    const int before = w.CalculationCount;
    // A zero timer fires when events are next processed, which happens inside the calculation
    // started below. Both the close and the second calculation thus arrive while the window is
    // busy.
    QTimer::singleShot(0, &w, [&w] {
        w.close();
        w.Recalculate(false);
    });
    w.FullRecalculation();
    // Must hold before w is used again, since w would be a dangling reference if the close had
    // been carried out.
    ASSERT_TRUE(window);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CalculationCount, before + 1);
    // The same close is accepted once the calculation is over. Destruction is deferred, so a few
    // rounds of pending events are needed before the pointer turns null.
    w.close();
    for (int k = 0; k < 3 && window; ++k)
        platform::ProcessPendingEvents();
    EXPECT_FALSE(window);
}

TEST_F(CompositeWindow1, ANewHistoryDuringTheCalculationClosesTheWindowAfterIt)
{
    TSS_S22_New& w = Open();
    const int before = w.CalculationCount;
    // The message arrives in the middle of the calculation, which is still using the history. The
    // window must live until the work is done and close afterwards.
    QTimer::singleShot(0, &w, [] { platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0); });
    w.FullRecalculation();
    ASSERT_TRUE(window);
    EXPECT_EQ(w.CalculationCount, before + 1);
    // The interrupted calculation still ran to its end and left a valid term.
    EXPECT_TRUE(w.Calc.TermValid);
    for (int k = 0; k < 5 && window; ++k)
        platform::ProcessPendingEvents();
    EXPECT_FALSE(window);
}

TEST_F(CompositeWindow1, TheMouseSetsTheLevelMarkAndZoomsOnlyAcrossMoreThanTwoBars)
{
    SettingGuard<TLevelMark> keep(LevelMark);
    TSS_S22_New& w = Open();
    // A fixed width makes the pixel distances below meaningful: 400 pixels for 400 bars is roughly
    // one bar a pixel.
    w.PaintBox2->resize(400, 200);
    w.SpeedButton5->setChecked(true);
    // It must exist before the first drag, because broadcasts reach the windows present at that
    // moment.
    auto listener = std::make_unique<Listener>();
    // Three pixels are too short for a range, so the release marks a single bar and value.
    Drag(100, 103); // a click
    EXPECT_NE(LevelMark.Index, -1);
    EXPECT_NE(LevelMark.Value, EmptyValue);
    EXPECT_EQ(listener->Count(platform::WM_LEVEL_MARK_CHANGED), 1);
    EXPECT_EQ(listener->Count(platform::WM_CURSOR_MOMENT), 1); // one move
    // A hundred pixels make a range: First and Last are set, and the single mark's Index and Value
    // are cleared to -1 and EmptyValue. The two forms of the mark exclude each other.
    Drag(100, 200);                                            // a range
    EXPECT_EQ(LevelMark.Index, -1);
    EXPECT_EQ(LevelMark.Value, EmptyValue);
    EXPECT_LT(LevelMark.First, LevelMark.Last);
    // One change per drag, two in all; the mark is announced on release and not on every move.
    EXPECT_EQ(listener->Count(platform::WM_LEVEL_MARK_CHANGED), 2);
    EXPECT_EQ(listener->Count(platform::WM_REPAINT_CHARTS), 1);
    EXPECT_NE(ChartCursorMoment, EmptyValue);
    // From here the same gestures zoom the view instead of setting the mark.
    w.SpeedButton6->setChecked(true);
    Drag(100, 101); // two bars: nothing
    EXPECT_EQ(w.ViewFirstBar, 1);
    EXPECT_EQ(w.ViewLastBar, N);
    Drag(100, 200);
    EXPECT_GT(w.ViewFirstBar, 1);
    EXPECT_LT(w.ViewLastBar, N);
}

TEST_F(CompositeWindow1, TheTermDiagramIsTheEnginePaintersPictureBelowTheTitle)
{
    TSS_S22_New& w = Open();
    ChooseBody(w.ComboBox1, Moon);
    ChooseBody(w.ComboBox2, Moon);
    w.PaintBox1->resize(500, 300);
    const QImage shown = w.PaintBox1->RenderPicture();
    // Read after rendering, because painting the term diagram is what records the height of its
    // title.
    const int title = w.LastTermDiagram.TitleHeight;
    ASSERT_GT(title, 0);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(255, 255, 0)); // the yellow title band
    QImage other(500, 300, QImage::Format_RGB32);
    other.fill(Qt::white);
    {
        platform::Canvas canvas(&other);
        const composite1::TermSettings s = w.ReadSettings();
        // Paints the same state straight through the painter into the area below the title, to
        // compare with what the window showed.
        composite1::PaintTermDiagram(w.DiagramState(s), canvas, TRect{0, title, 500, 300}, true, true, true);
    }
    // Rows above the title height are left out, as the window draws that band itself. Below it not
    // a single pixel may differ.
    int differing = 0;
    for (int y = title; y < 300; ++y)
        for (int x = 0; x < 500; ++x)
            differing += shown.pixel(x, y) != other.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(CompositeWindow1, AddingOneTermMakesTheBoxAndHeadersNameTheCoordinateAndHarmonic)
{
    TSS_S22_New& w = Open();
    // The same body in both lists means its own position rather than an angle between two bodies,
    // so the header names it once.
    ChooseBody(w.ComboBox1, Mars);
    ChooseBody(w.ComboBox2, Mars);
    Choose(w.ComboBox5, 2); // "Helio"
    Choose(w.ComboBox6, 1); // "2H"
    // The header keeps the body's glyph code, which the lists draw in the symbol font.
    EXPECT_EQ(w.TermHeaderText(), BodyGlyphs[Mars] + "  HELIO  2H");
    Choose(w.ComboBox6, 0);
    Choose(w.ComboBox5, 0);
    ChooseBody(w.ComboBox1, Sun);
    const std::string pair = w.TermHeaderText();
    ASSERT_GE(pair.size(), 2u);
    // With the first coordinate and the first harmonic nothing is named after the pair, and just
    // the two separating blanks remain.
    EXPECT_EQ(pair.substr(pair.size() - 2), "  ");
    EXPECT_NE(pair.find(" - "), std::string::npos);

    // A term that cannot be computed (the Moon is not heliocentric) makes no box.
    ChooseBody(w.ComboBox1, Moon);
    ChooseBody(w.ComboBox2, Moon);
    Choose(w.ComboBox5, 2);
    // The term has no values, so the request must end without creating a Box; the same call
    // succeeds below once the coordinate is back at item 0.
    w.SpeedButton4Click(true);
    EXPECT_FALSE(w.Box);
    Choose(w.ComboBox5, 0);
    w.SpeedButton4Click(true);
    ASSERT_TRUE(w.Box);
    EXPECT_TRUE(w.Box->isVisible());
    EXPECT_EQ(w.Box->Box.Box.Terms.size(), 1u);
    EXPECT_EQ(w.Box->Panel1->text(), "1 Terms");
}

// The body lists, the Box's terms, the angle read-out and the report's body button show the symbol
// font's glyphs as the main chart draws them, never the glyph codes' letters.
TEST_F(CompositeWindow1, BodiesSignsAndTermsShowTheirGlyphsNotTheCodesLetters)
{
    TSS_S22_New& w = Open();
    // Slot 30 is the ascending node, which shows that the glyphs hold beyond the planets' slots.
    const struct
    {
        int Slot;
        char32_t Glyph;
    } bodies[] = {{Sun, U'\u2609'}, {Moon, U'\u263D'}, {Mars, U'\u2642'}, {30, U'\u260A'}};
    for (const auto& b : bodies)
        for (QComboBox* c : {w.ComboBox1, w.ComboBox2}) {
            SCOPED_TRACE(b.Slot);
            EXPECT_EQ(c->itemText(c->findData(b.Slot)), QString::fromUcs4(&b.Glyph, 1));
        }
    // Looks for characters that would appear if a glyph code were shown as plain text. The codes
    // are read as Latin-1, so the byte C9 is matched as one character.
    const auto noCodeLetters = [](const QString& Text) {
        for (const char* code : {"[", "_", "\xC9", "g", "z"})
            if (Text.contains(QString::fromLatin1(code))) return false;
        return true;
    };
    // A position of the Sun: the sign's glyph between the degrees and the minutes.
    ChooseBody(w.ComboBox1, Sun);
    ChooseBody(w.ComboBox2, Sun);
    const TRect plot = w.Calc.MainDistribution.PlotRect;
    // The middle of the plot lies inside the drawn distribution, so the mouse is over a valid
    // position and the panel gets a read-out.
    w.PaintBox1MouseMove((plot.Left + plot.Right) / 2);
    const QString readout = w.Panel6->text();
    // U+2648 to U+2653 are the twelve zodiac signs, Aries to Pisces. Any of them will do, as the
    // test does not fix the degree under the mouse.
    EXPECT_TRUE(std::any_of(readout.begin(), readout.end(), [](QChar c) {
        return c.unicode() >= 0x2648 && c.unicode() <= 0x2653;
    })) << readout.toStdString();
    // A pair in the Composite Box: its line starts with the glyph of body B.
    ChooseBody(w.ComboBox1, Mars);
    w.SpeedButton4Click(false);
    ASSERT_TRUE(w.Box);
    ASSERT_EQ(w.Box->CheckListBox1->count(), 1);
    const QString line = w.Box->CheckListBox1->item(0)->text();
    // Mars is body A and the Sun body B, so the line has to begin with the Sun's glyph and contain
    // that of Mars.
    EXPECT_TRUE(line.startsWith(QChar(0x2609))) << line.toStdString();
    EXPECT_TRUE(line.contains(QChar(0x2642)));
    EXPECT_TRUE(noCodeLetters(line)) << line.toStdString();
    // The report's bodies: the planets and the asteroids' glyphs (Ceres among them).
    w.ReportOptions->ShowBodies();
    const QString set = w.ReportOptions->BitBtn3->text();
    EXPECT_TRUE(set.contains(QChar(0x26B3))) << set.toStdString();
    EXPECT_TRUE(noCodeLetters(set)) << set.toStdString();
}

// An OK button acts only on the numbers its boxes accept: a typed number outside its range is
// refused with the number boxes' message and nothing is computed; an accepted one is taken.
TEST_F(CompositeWindow1, OkButtonsActOnlyOnAcceptedNumbers)
{
    TSS_S22_New& w = Open();
    const int runs = w.CalculationCount;
    w.NumInp8->setText("0"); // "Cycles (stock market memory)" takes 1 .. 10000
    // The answer has to be queued before the click, because the message box is modal and the click
    // does not return until it is closed.
    script.AnswerMessage(platform::mrOk, "Value must be between 1 and 10000");
    w.BitBtn15->click();
    // Nothing left in the script proves that the message was shown; without this a silent refusal
    // would pass too.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.CalculationCount, runs);
    // The refused text is replaced by the last accepted value.
    EXPECT_EQ(w.NumInp8->Value(), 12);
    w.NumInp8->setText("24");
    w.BitBtn15->click();
    EXPECT_EQ(w.CalculationCount, runs + 1);
    EXPECT_EQ(w.NumInp8->Value(), 24);
    // The Box's "Min Spread" and its OK.
    w.BitBtn1Click(true);
    ASSERT_TRUE(w.Box);
    w.Box->NumInp1->setText("150");
    script.AnswerMessage(platform::mrOk, "Value must be between 0 and 100");
    w.Box->BitBtn6->click();
    EXPECT_EQ(script.Remaining(), 0u);
    // The refused 150 leaves the Box's limit at its former value of 2.
    EXPECT_EQ(w.Box->Box.MinSpread, 2);
}

TEST_F(CompositeWindow1, TheWaveOptimisationTriesThirtyMultipliersAndKeepsTheBest)
{
    SettingGuard<double> keep(Alpha);
    TSS_S22_New& w = Open();
    ChooseBody(w.ComboBox1, Moon);
    ChooseBody(w.ComboBox2, Moon);
    // A choice other than the default, so that the check after the run shows the optimisation
    // leaves the interval alone.
    Choose(w.ComboBox10, 4); // "B+C"
    w.SpeedButton1OptimizeWave->click();
    EXPECT_EQ(w.ComboBox10->currentIndex(), 4);
    ASSERT_GT(w.ListBox2->count(), 0);
    // The start value lies below any correlation, so the first line is taken at once. The strict
    // comparison keeps the earlier multiplier when two are equal.
    double best = -1e9, bestM = -1;
    for (int i = 0; i < w.ListBox2->count(); ++i) {
        double m = 0, r = 0;
        // Each line must yield both numbers, the multiplier and its r; a changed text format stops
        // the test here.
        ASSERT_EQ(std::sscanf(w.ListBox2->item(i)->text().toLatin1().constData(), "%lf  -  r=%lf", &m, &r),
                  2);
        if (r > best) {
            best = r;
            bestM = m;
        }
    }
    EXPECT_EQ(w.ListBox2->item(0)->text().left(6), "0.0100");
    // The winner must end up in the input box and in the global Alpha alike. The tolerance is 1e-4
    // because the list gives the multiplier with four decimals.
    EXPECT_NEAR(static_cast<double>(w.NumInp3->Value()), bestM, 1e-4);
    EXPECT_NEAR(Alpha, bestM, 1e-4);
}

TEST_F(CompositeWindow1, ExportsOfAnEmptyCurveThePictureSizeAndTheComponentFile)
{
    TSS_S22_New& w = Open();
    // Blanks the values but keeps the curve's length, so the exports meet a curve that exists and
    // holds nothing.
    for (int i = 1; i <= w.Calc.TermCurve.Hi; ++i)
        w.Calc.TermCurve.SetValue(i, EmptyValue);
    // The strategy receives a curve of empty values, one per bar.
    FreeAllStrategyElements();
    // Casting to a reference throws if some other dialog appears, so the script also checks which
    // dialog was opened.
    script.AnswerModal([](QWidget& d) {
        auto& s = dynamic_cast<TSS_S31&>(d);
        s.BitBtn1->click();
        return s.ModalResult();
    });
    w.SpeedButton15Click();
    // The table was emptied before the export, so the first occupied slot holds the element just
    // handed over.
    TStrategyElement* handed = nullptr;
    for (int slot = 1; slot <= 1000 && !handed; ++slot)
        handed = ProgramStrategyTable().Element(slot);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->Name, "Composite");
    EXPECT_TRUE(StrategyExportPairs(*handed, *grid).empty());
    FreeAllStrategyElements();

    // Starts at -1 so that a 0 can come from nothing but the dialog having been opened with no
    // points.
    int points = -1;
    script.AnswerModal([&points](QWidget& form) {
        points = dynamic_cast<TDD_SaveTimeSeries&>(form).Points.Count();
        return platform::mrCancel;
    });
    w.ExcelClick();
    EXPECT_EQ(points, 0);

    EXPECT_EQ(w.TermPicture(600, 300, 20, "").size(), QSize(600, 300));
    // An empty header costs no space, while a header adds 23 pixels to the height and leaves the
    // width alone.
    EXPECT_EQ(w.TermPicture(600, 300, 20, "Header").size(), QSize(600, 323));

    // Into "Solutions" as ".in1", whatever the dialog returned.
    script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "elsewhere" / "My Part.txt").string());
    w.SaveComponentClick();
    // Of the path chosen in the dialog just the base name "My Part" survives; folder and extension
    // are replaced.
    const std::filesystem::path file = home.Folder() / "Solutions" / "My Part.in1";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::vector<std::string> keys;
    std::vector<std::string> sections;
    // Collects every section heading but keys from the first section alone, cutting each at its
    // equals sign.
    for (const std::string& line : testsupport::ReadLines(file)) {
        if (!line.empty() && line[0] == '[')
            sections.push_back(line);
        else if (sections.size() == 1 && line.find('=') != std::string::npos)
            keys.push_back(line.substr(0, line.find('=')));
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"[OPTIONS]", "[INDEX]"}));
    // Compared as a list, so the order of the keys counts as well as their names.
    const std::vector<std::string> expected = {
        "CheckBox7",  "CheckBox6",  "SpinEdit1",  "ComboBox7", "CheckBox10", "CheckBox11", "SpinEdit2",
        "CheckBox9",  "CheckBox8",  "ComboBox11", "NumInp8",   "HEditMask1", "HEditMask2", "HEditMask3",
        "HEditMask4", "HEditMask5", "HEditMask6", "ComboBox4", "NumInp3",    "CheckBox17", "CheckBox13",
        "ComboBox9",  "CheckBox3",  "SpinEdit3",  "NumInp2",   "SpinEdit4",  "CheckBox12"};
    EXPECT_EQ(keys, expected);
    w.SaveDefaultClick();
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / "QV_Composite_1a_old.ini"));
}

// "Print/Copy/Save" puts the term diagram (the tool bar's button) or the composite diagram (the time
// line's button) into a picture of the proposed size; a cancelled dialog writes nothing.
TEST_F(CompositeWindow1, ThePrintCopySaveButtonsOutputTheTermAndTheCompositeDiagrams)
{
    TSS_S22_New& w = Open();
    // The layout settles when the events are processed; the picture sizes below are compared with
    // the paint box's final size.
    w.resize(1000, 700);
    platform::ProcessPendingEvents();
    const std::filesystem::path folder = home.Folder() / "pictures";
    std::filesystem::create_directories(folder);
    const testsupport::SettingGuard<std::string> name(Pictures().PictureFileName);
    // Sets the target file and queues the answer for one dialog, so it has to be called before
    // each button press. The dialog works on the shared picture settings, which is why the file
    // name is guarded above.
    const auto saveAs = [&](const char* File) {
        Pictures().PictureFileName = (folder / File).string();
        script.AnswerModal([](QWidget& d) {
            auto& p = dynamic_cast<TDD_Picture&>(d);
            EXPECT_TRUE(p.HeaderGroup->isHidden());
            p.RadioButton1->setChecked(true);
            return int(platform::mrOk);
        });
    };
    saveAs("Term.bmp");
    w.SpeedButton33->click();
    const QImage term((folder / "Term.bmp").string().c_str());
    ASSERT_FALSE(term.isNull());
    EXPECT_NEAR(term.width(), w.PaintBox1->width(), 2);
    EXPECT_NEAR(term.height(), w.PaintBox1->height(), 2);
    // The term's title band, yellow or (fewer than two cycles) grey.
    EXPECT_TRUE(term.pixel(2, 2) == qRgb(255, 255, 0) || term.pixel(2, 2) == qRgb(215, 212, 212));
    saveAs("Line.bmp");
    w.SpeedButton12->click();
    const QImage line((folder / "Line.bmp").string().c_str());
    ASSERT_FALSE(line.isNull());
    // The time line's picture has a proposed size of its own, 700 by 600, and does not follow the
    // paint box.
    EXPECT_NEAR(line.width(), 700, 2);
    EXPECT_NEAR(line.height(), 600, 2);
    int dark = 0; // the term curve and the target
    for (int x = 0; x < line.width(); ++x)
        for (int y = 0; y < line.height(); ++y)
            dark += qGray(line.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);

    // Clears away the two pictures just written, so that an empty folder at the end proves the
    // cancelled dialogs wrote nothing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    w.SpeedButton33->click();
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    w.SpeedButton12->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(CompositeWindow1, TheCompositeCommandOpensOneWindowAndANewOneAfterANewHistory)
{
    SettingGuard<std::int32_t> keep(CompositeModelVersion);
    InstallCompositeVersion1Window();
    CompositeModelVersion = 0; // "Version 1"
    ModelWindowLinks links;
    links.Series = &*grid;
    links.Profile = profile.get();
    // The command returns a pointer to the other version's window class, so it gives null here;
    // this version's window is fetched through its own accessor.
    EXPECT_EQ(OpenCompositeWindow(links), nullptr);
    QPointer<TSS_S22_New> first = CompositeVersion1Window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // Hiding keeps the window alive. The next command must show the same object again instead of
    // creating a second one.
    first->hide();
    OpenCompositeWindow(links);
    EXPECT_EQ(CompositeVersion1Window(), first.data());
    EXPECT_TRUE(first->isVisible());
    // The window is idle this time, so it closes as soon as pending events run, and the accessor
    // must forget it.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    for (int k = 0; k < 3 && first; ++k)
        platform::ProcessPendingEvents();
    EXPECT_FALSE(first);
    EXPECT_EQ(CompositeVersion1Window(), nullptr);
    OpenCompositeWindow(links);
    ASSERT_NE(CompositeVersion1Window(), nullptr);
    // Handed to the fixture so that TearDown deletes it; this window was not created by Open.
    window = CompositeVersion1Window();
    // "Version 2": the composite model's own window.
    InstallCompositeWindow();
    CompositeModelVersion = 1;
    TSS_S22_NewNew* second = OpenCompositeWindow(links);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CompositeVersion1Window(), window.data());
    // The fixture tracks one window, so the other version's window is deleted here by hand, before
    // the grid it uses goes away.
    delete second;
}

} // namespace

namespace {

// The options of a short run: Geo Longitude, "1H", "Angle Difference", the filter given.
int ShortRun(QWidget& Form, int Action, int Filter)
{
    // Runs inside the modal options dialog as its scripted user. Every option the run depends on
    // is set explicitly, so that defaults do not decide its length.
    auto& d = dynamic_cast<TSS_S22_AddSum1A&>(Form);
    for (QCheckBox* c : {d.CheckBox8, d.CheckBox9, d.CheckBox10, d.CheckBox18, d.CheckBox6, d.CheckBox16})
        c->setChecked(false);
    d.CheckBox1->setChecked(true);
    d.CheckBox15->setChecked(true);
    // Ticks the first harmonic and clears the rest, which leaves one term for each position and
    // one for each pair.
    for (int i = 0; i < d.CheckListBox1->Count(); ++i)
        d.CheckListBox1->SetChecked(i, i == 0);
    // 0 creates no document, 1 writes the temporary one and 2 asks for a file name.
    d.ComboBox2->setCurrentIndex(Action);
    d.ComboBox1->setCurrentIndex(Filter);
    d.CheckBox12->setChecked(true);
    d.NumInp2->SetValue(0); // the fixture's bodies turn slowly: any number of cycles
    return platform::mrOk;
}

TEST_F(CompositeWindow1, CreateWritesTheTempDocumentWithItsPicturesAndFillsTheResults)
{
    TSS_S22_New& w = Open();
    EXPECT_TRUE(w.Panel13->isHidden()); // the gauge shows only while the report runs
    script.AnswerModal([](QWidget& f) { return ShortRun(f, 1, 0); });
    // The gauge seen after every term: the share of the terms done, up to 100 at the last.
    std::vector<int> gauge;
    // With an interval of 0 the timer fires each time the report lets events through, so it
    // samples the gauge while BitBtn3Click is still running.
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&w, &gauge] {
        // Samples count just while the report is busy and the gauge is visible; values from before
        // or after the run would spoil the order check.
        if (platform::BusyGuard::IsBusy(&w) && !w.Panel13->isHidden())
            gauge.push_back(w.ProgressBar1->value());
    });
    look.start();
    w.BitBtn3Click();
    look.stop();
    ASSERT_FALSE(gauge.empty());
    // The gauge may stand still between samples but not go back. The check further down for values
    // between 0 and 100 rules out a single jump to the end.
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_EQ(gauge.back(), 100);
    EXPECT_GT(std::count_if(gauge.begin(), gauge.end(), [](int v) { return v > 0 && v < 100; }), 0);
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    EXPECT_TRUE(w.Panel13->isHidden());
    EXPECT_EQ(script.Remaining(), 0u);
    const std::filesystem::path temp = home.Folder() / "Temp";
    ASSERT_TRUE(std::filesystem::exists(temp / "CompositeTemp.htm"));
    const QImage first(QString::fromStdString((temp / "temp_geo_pos_0_0.jpg").string()));
    EXPECT_EQ(first.size(), QSize(499, 349));
    EXPECT_TRUE(std::filesystem::exists(temp / "temp_geo_angle_0_1_angl_0.jpg"));
    const std::string page = testsupport::ReadBytes(temp / "CompositeTemp.htm");
    EXPECT_NE(page.find("<html><body>\r\n"), std::string::npos);
    EXPECT_NE(page.find("src=\"temp_geo_pos_0_0.jpg\""), std::string::npos);
    // The closing tags come in this order and with the line end make 16 characters, so nothing may
    // follow them in the page.
    EXPECT_EQ(page.substr(page.size() - 16), "</html></body>\r\n");
    EXPECT_EQ(w.ReportTermsDone, w.ReportTermsToDo);
    // 40 bodies give 40 positions and 40 * 39 / 2 = 780 pairs, 820 terms in all with a single
    // harmonic.
    EXPECT_EQ(w.ReportTermsToDo, 40 + 40 * 39 / 2);
    EXPECT_GT(w.ListBox1->count(), 0);
    // Lines and terms run in parallel, one term for each line of the results.
    EXPECT_EQ(static_cast<int>(w.ResultTerms.size()), w.ListBox1->count());
    ASSERT_TRUE(w.Box);
    // Every term that got a picture also goes into the Box.
    EXPECT_EQ(static_cast<int>(w.Box->Box.Box.Terms.size()), w.ReportPictures);
    EXPECT_TRUE(w.Panel3->isEnabled());
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(platform::BusyGuard::IsBusy(&w));
}

TEST_F(CompositeWindow1, SaveIntoFileNamesTheDocumentAndItsPicturesAndReportsThem)
{
    TSS_S22_New& w = Open();
    const std::filesystem::path folder = home.Folder() / "reports";
    std::filesystem::create_directories(folder);
    // The three answers are used up in this order: the options, the file name, then the closing
    // message.
    script.AnswerModal([](QWidget& f) { return ShortRun(f, 2, 0); })
        .AnswerFile(platform::DialogKind::SaveFile, (folder / "My Report.HTML").string())
        .AnswerMessage(platform::mrOk, "has been created!\r\nIt contains ");
    w.BitBtn3Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "My Report.htm"));
    // The pictures' prefix is the chosen name in lower case without blank and dot, so "My
    // Report.HTML" gives "myreporthtml", although the document itself ends in ".htm".
    EXPECT_TRUE(std::filesystem::exists(folder / "myreporthtml_geo_pos_0_0.jpg"));
}

TEST_F(CompositeWindow1, AReportFolderThatCannotBeWrittenLeavesTheWindowIdleAndClosable)
{
    TSS_S22_New& w = Open();
    const std::filesystem::path blocked = home.Folder() / "blocked";
    // A plain file stands where the folder should be, so nothing can be created below it and the
    // report fails when it writes.
    testsupport::WriteBytes(blocked, "a file, not a folder");
    script.AnswerModal([](QWidget& f) { return ShortRun(f, 2, 0); })
        .AnswerFile(platform::DialogKind::SaveFile, (blocked / "r.htm").string())
        .AnswerMessage(platform::mrOk, "blocked");
    w.BitBtn3Click();
    EXPECT_EQ(script.Remaining(), 0u);
    // The failure must undo everything the run had switched off or hidden, and release the busy
    // guard; otherwise the close below would be refused.
    EXPECT_TRUE(w.Panel3->isEnabled());
    EXPECT_TRUE(w.ListBox1->isEnabled());
    EXPECT_TRUE(w.PaintBox2->isVisibleTo(&w));
    EXPECT_FALSE(platform::BusyGuard::IsBusy(&w));
    w.close();
    for (int k = 0; k < 3 && window; ++k)
        platform::ProcessPendingEvents();
    EXPECT_FALSE(window);
}

TEST_F(CompositeWindow1, DoNotCreateStillFillsTheResultsTheEventsAndTheBoxAndBreakStopsTheRun)
{
    TSS_S22_New& w = Open();
    // The events clipboard is shared by the whole program, so it is emptied first to make sure
    // that the events counted below come from this run.
    EventsClipboardClear();
    script.AnswerModal([](QWidget& f) { return ShortRun(f, 0, 0); });
    w.BitBtn3Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_FALSE(std::filesystem::exists(home.Folder() / "Temp" / "CompositeTemp.htm"));
    ASSERT_GT(w.ListBox1->count(), 0);
    EXPECT_TRUE(w.ListBox1->item(0)->text().startsWith(QChar(0x2609))) // the Sun's position
        << w.ListBox1->item(0)->text().toStdString();
    EXPECT_GT(EventsClipboard().Count(), 0);
    ASSERT_TRUE(w.Box);
    EXPECT_GT(w.Box->Box.Box.Terms.size(), 0u);

    // "Break" pressed while the first term runs: the run stops there and its document is still written.
    script.AnswerModal([](QWidget& f) { return ShortRun(f, 1, 0); });
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&w] {
        // The count left by the first run is far above 1, so the press waits until the second run
        // has finished its own first term.
        if (platform::BusyGuard::IsBusy(&w) && w.ReportTermsDone == 1) w.BitBtn8->click();
    });
    press.start();
    w.BitBtn3Click();
    press.stop();
    EXPECT_TRUE(w.ReportBroken);
    // The count stays at 1: no further term is started after the break.
    EXPECT_EQ(w.ReportTermsDone, 1);
    // The first run left no such file, as checked above, so this document was written by the
    // stopped run.
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Temp" / "CompositeTemp.htm"));
    EXPECT_FALSE(platform::BusyGuard::IsBusy(&w));
}

} // namespace
