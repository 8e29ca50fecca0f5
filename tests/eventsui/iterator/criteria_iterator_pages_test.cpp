// The position, pattern, coordinate, calendar and motion pages of 'Choices of Criteria': what
// "Add to List" makes of their controls, their start states and the retrograde picker's bodies.
#include "core/binary/real48.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr int Sun = 0, Moon = 1, Mercury = 2, Mars = 4, Jupiter = 5;

// Each test puts its picked bodies, signs and the like into the global iterator sets, opens the
// window through Run and presses the add button page by page. The counts that Add gives are
// checked against the combinations these sets allow; At then looks at single definitions left in
// list_.
class IteratorPages : public testing::Test
{
protected:
    IteratorPages()
    {
        // A fresh start for each test, since the sets and orb steps are global and the tests
        // change the sets.
        IteratorSets() = InitialIteratorSets();
        IterOrbSteps().fill(3.0);
    }
    // Runs the iterator over every page, the caller's answer given to its window.
    void Run(std::function<void(TWWEv_Iter&)> Answer, TFindDynamic* Series = nullptr)
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            Answer(dynamic_cast<TWWEv_Iter&>(w));
            // The window always ends with a cancel; what was added is still in list_ afterwards,
            // as the definitions go in at each press.
            return platform::mrCancel;
        });
        RunCriteriaIterator(QFont(), list_, Series, false, false, nullptr, TByteSet{});
    }
    // Presses "Add to List" on the page with this caption; the count of definitions it added.
    static int Add(TWWEv_Iter& w, const char* Caption)
    {
        for (int i = 0; i < w.PageControl1->count(); ++i)
            if (w.PageControl1->tabText(i) == Caption) w.PageControl1->setCurrentIndex(i);
        // A caption that matches no tab would leave another page open and its definitions counted,
        // so the page is checked before the press.
        EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), Caption);
        const int before = w.ResultList->Count();
        w.AddButton->click();
        EXPECT_EQ(w.ListBox1->count(), w.ResultList->Count());
        return w.ResultList->Count() - before;
    }
    const TEventDef& At(int i) const { return list_.Item(i).Event; }

    testsupport::OwnProgramFolder home_;
    TEvList list_;
};

TEST_F(IteratorPages, PositionPatternsAndCoordinates)
{
    auto& sets = IteratorSets();
    sets.Pos_BitBtn3 = MakeByteSet({Sun, Moon});
    sets.Pos_BitBtn4 = MakeByteSet({1, 2});
    sets.Pos_BitBtn5 = MakeByteSet({1});
    sets.Figure_Planet1_BitBtn = MakeByteSet({Sun});
    sets.Figure_Planet2_BitBtn = MakeByteSet({Moon, Mars, Jupiter});
    sets.Coord_Button = MakeByteSet({Mars});
    Run([](TWWEv_Iter& w) {
        EXPECT_TRUE(w.SpeedButton6->isChecked());
        EXPECT_TRUE(w.SpeedButton7->isChecked());
        // Two bodies with three places each, two from Pos_BitBtn4 and one from Pos_BitBtn5: 2 * (2
        // + 1) = 6.
        EXPECT_EQ(Add(w, "Position"), 6);
        // The same six again: this page leaves out definitions that are already listed.
        EXPECT_EQ(Add(w, "Position"), 0);
        w.Pos_ComboBox_Coord->setCurrentIndex(1); // "Helio": the Sun in two signs
        EXPECT_EQ(Add(w, "Position"), 2);
        w.ExtendedRegion->setValue(50);
        EXPECT_EQ(w.Figure_ComboBox_Rasw1->currentText(), "Transit");
        EXPECT_EQ(Add(w, "Patterns"), 3);
        w.Coord_ComboBox_Step->setCurrentIndex(7); // "10 deg"
        // One body in 360 / 10 = 36 slices.
        EXPECT_EQ(Add(w, "Coordinates"), 36);
        EXPECT_TRUE(w.Gauge1->isHidden());
    });
    ASSERT_EQ(list_.Count(), 6 + 2 + 3 + 36);
    // Index 2 is the Sun's last place, and index 3 starts the Moon's.
    EXPECT_EQ(At(2).ZodiacPosition.P2, MakeByteSet({1}));
    EXPECT_EQ(At(3).ZodiacPosition.P1, MakeByteSet({Moon}));
    EXPECT_EQ(At(6).ZodiacPosition.P4, 2);
    EXPECT_EQ(At(8).PlanetaryPattern.F6, 2.0);
    EXPECT_EQ(At(8)._COF, 150);
    // The patterns end at index 10, so the slices begin at 11. The fourth starts at 30 degrees,
    // which lies in sign 2.
    EXPECT_EQ(At(11 + 3).PositionRange.C2, MakeByteSet({2}));
}

TEST_F(IteratorPages, CoordinatesPresenceAsksTheSeries)
{
    gridtest::Grid g;
    g->TMin = gridtest::T0;
    g->TMax = gridtest::T0 + 9 * gridtest::Day;
    // Nine days lie between the first and the last bar, hence ten daily bars, counted from 1.
    ASSERT_TRUE(g->Allocate(10, 0));
    for (int b = 1; b <= 10; ++b) // Mars only between 0.5 and 9.5 degrees
        g->Bar(b).Lon[Mars] = DoubleToReal48(b - 0.5);
    IteratorSets().Coord_Button = MakeByteSet({Mars});
    Run(
        [](TWWEv_Iter& w) {
            w.UpdateControlStates();
            EXPECT_TRUE(w.Coord_Presence->isEnabled());
            w.Coord_Presence->setChecked(true);
            w.Coord_ComboBox_Step->setCurrentIndex(7);
            // Presence keeps only the slices the series reaches: 0.5 to 9.5 degrees lies in 0 to
            // 10 alone, so 1 of the 36 remains.
            EXPECT_EQ(Add(w, "Coordinates"), 1);
            w.Coord_ComboBox_Coord->setCurrentIndex(2); // "Phase" keeps every slice
            EXPECT_EQ(Add(w, "Coordinates"), 36);
        },
        &*g);
}

TEST_F(IteratorPages, DaysHoursAndGravitation)
{
    IteratorSets().BitBtn26 = MakeByteSet({Sun, Moon});
    Run([](TWWEv_Iter& w) {
        EXPECT_EQ(Add(w, "Days of Week"), 7);
        w.Days_Month->setChecked(true);
        // The 7 weekdays, still checked, and 31 days of the month. The weekdays are already listed
        // and are added once more, so this page does not leave out repeats.
        EXPECT_EQ(Add(w, "Days of Week"), 38);
        w.Days_Week->setChecked(false);
        w.Days_Month->setChecked(false);
        EXPECT_EQ(Add(w, "Days of Week"), 0);
        EXPECT_EQ(w.Hours_ComboBox_Mode->currentText(), "Position");
        EXPECT_EQ(Add(w, "Planetary Hours"), 7);
        EXPECT_EQ(Add(w, "Planetary Hours"), 7);
        for (int i = 0; i < w.Grav_Items->Count(); ++i)
            w.Grav_Items->SetChecked(i, true);
        EXPECT_EQ(Add(w, "Gravitation"), 18);
    });
}

TEST_F(IteratorPages, MotionPagesAndTheirStartStates)
{
    auto& sets = IteratorSets();
    sets.BitBtn8 = MakeByteSet({Mercury, Mars});
    // The same two bodies on both sides leave one definition for "Back/Front": a body is not
    // paired with itself, and Sun/Moon is not repeated as Moon/Sun.
    sets.LeftRight_BitBtn_Planet1 = sets.LeftRight_BitBtn_Planet2 = MakeByteSet({Sun, Moon});
    sets.ComeTo_BitBtn_Planet1 = MakeByteSet({Sun});
    sets.ComeTo_BitBtn_Planet2 = MakeByteSet({Mars});
    sets.BitBtn10 = MakeByteSet({Sun, Moon, Mars});
    sets.BitBtn12 = sets.BitBtn14 = MakeByteSet({Sun});
    sets.BitBtn31 = MakeByteSet({Sun});
    sets.BitBtn32 = MakeByteSet({Moon, Mars});
    sets.BitBtn40 = MakeByteSet({Sun});
    sets.BitBtn41 = MakeByteSet({Moon});
    sets.BitBtn39 = MakeByteSet({Sun});
    sets.BitBtn38 = MakeByteSet({Moon});
    Run([](TWWEv_Iter& w) {
        EXPECT_EQ(w.LeftRight_ComboBox_Mode->currentText(), "Back To");
        EXPECT_EQ(w.ComeTo_ComboBox_Mode->currentText(), "towards");
        EXPECT_EQ(w.Stel_ComboBox_Position->currentText(), "Center of Gravity located ...");
        EXPECT_EQ(w.Stel_ComboBox_Step->currentText(), "3 deg");
        EXPECT_EQ(w.Zod_ComboBox_Mode->currentText(), "Zodiacal aspect");
        EXPECT_EQ(w.Zod_ComboBox_Houses->currentText(), "Natal Houses");
        EXPECT_TRUE(w.Zod_Distances->Checked(0));
        EXPECT_TRUE(w.Wax_Coords->Checked(0));
        EXPECT_EQ(w.Wax_ComboBox_Step->currentText(), "15 degrees");
        EXPECT_EQ(w.Retro_ComboBox_Chart->currentText(), "Transit");
        EXPECT_EQ(w.BitBtn11->text(), "H : 1");
        EXPECT_FALSE(w.BitBtn8->text().isEmpty());

        // A second press shows whether a page leaves out what is already listed: some add nothing,
        // others, like this one, add the same count again.
        EXPECT_EQ(Add(w, "Retrogrates"), 4);
        EXPECT_EQ(Add(w, "Retrogrates"), 4);
        EXPECT_EQ(Add(w, "Back/Front"), 1);
        EXPECT_EQ(Add(w, "Back/Front"), 0);
        w.ComeTo_ComboBox_Step->setCurrentIndex(7); // "30 degrees"
        // 0 to 180 degrees in steps of 30 makes 7. One of these definitions comes up again on
        // "Waxing/Waning", so this page must be worked before that one for its count to be 71 and
        // not 72.
        EXPECT_EQ(Add(w, "Move Towards/From"), 7);
        EXPECT_EQ(Add(w, "Move Towards/From"), 0);
        EXPECT_FALSE(w.Stel_ComboBox_Step->isHidden());
        w.Stel_ComboBox_Position->setCurrentIndex(1); // "Anywhere on Zodiac" has no centre step
        w.UpdateControlStates();
        EXPECT_TRUE(w.Stel_ComboBox_Step->isHidden());
        EXPECT_EQ(Add(w, "Stellium"), 10);
        EXPECT_EQ(Add(w, "Stellium"), 0);
        EXPECT_EQ(Add(w, "Zodiacal Aspects"), 0); // one body with itself in one chart
        w.Between_ApplySep->setChecked(true);
        EXPECT_EQ(Add(w, "Between"), 5);
        EXPECT_EQ(Add(w, "Between"), 5);
        EXPECT_EQ(Add(w, "Rises Before"), 1);
        EXPECT_EQ(Add(w, "Rises Before"), 1);
        // Each of the two places runs through the 12 signs: 12 * 12 = 144.
        EXPECT_EQ(Add(w, "Double Position"), 144);
        EXPECT_EQ(Add(w, "Double Position"), 144);
        EXPECT_EQ(Add(w, "Planetary Phases"), 9 * 8);
        EXPECT_EQ(Add(w, "Planetary Phases"), 0);
        // The 36 pairs of 0, 2..9 waning and waxing, but for the Sun/Mars approach listed above.
        EXPECT_EQ(Add(w, "Waxing/Waning"), 36 * 2 - 1);
    });
}

TEST_F(IteratorPages, TheRetrogradePickerOffersOnlyBodiesThatTurn)
{
    // The bodies are asked of a window that is never shown, so no script or list is needed.
    TWWEv_Iter window;
    const TByteSet bodies = window.RetrogradeReferenceBodies(1);
    // Seen from the Earth the Sun and the Moon never turn retrograde.
    EXPECT_FALSE(bodies.test(Sun));
    EXPECT_FALSE(bodies.test(Moon));
    EXPECT_TRUE(bodies.test(Mercury));
    EXPECT_TRUE(bodies.test(9));
}

TEST_F(IteratorPages, NothingChangesTheListWhileAGeneratorLetsEventsThrough)
{
    IteratorSets().Coord_Button = MakeByteSet({Mars});
    Run([](TWWEv_Iter& w) {
        w.Coord_ComboBox_Step->setCurrentIndex(0); // "10 min": the gauge moves 2160 times
        // The first events run as the press begins, the later ones while the slices are made: a
        // second press and, once some slices are listed, "Clear List" are both ignored.
        std::function<void()> clearLater = [&w, &clearLater] {
            // Waits for ten listed definitions, which puts the clear in the middle of the work.
            // The function refers to itself by reference; it outlives its timers because they fire
            // inside the Add below.
            if (w.ResultList->Count() < 10)
                QTimer::singleShot(0, &w, clearLater);
            else
                w.ClearButton->click();
        };
        // Queued before the press, the timer fires only when the generator lets events through, so
        // this click lands while the first press is still at work. With w as its context the call
        // is dropped if the window is gone.
        QTimer::singleShot(0, &w, [&w, &clearLater] {
            w.AddButton->click();
            clearLater();
        });
        // 360 degrees of 60 minutes in steps of 10 make 2160. Had the clear been obeyed, at least
        // ten of them would be missing.
        EXPECT_EQ(Add(w, "Coordinates"), 2160);
        w.ClearButton->click(); // once it is done the list can be cleared
        EXPECT_EQ(w.ResultList->Count(), 0);
    });
}

} // namespace
