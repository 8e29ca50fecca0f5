/*
 * These tests check the criteria frame as a two-way converter between a settings record and its
 * controls, and its links to the rest of the program. SetSettings fills the controls from a record
 * and GetSettings reads them into another. The objects button and the style editor reach the frame
 * through global hooks, so each test that installs a hook clears it again at its end. The objects
 * hook has to be set before a frame is built, because the frame enables its button by it.
 */
#include "app/ui/style/style_editor_window.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The numbers all differ, so two fields swapped on the way through the controls would show up.
CompositeCriteriaRec SampleRecord()
{
    CompositeCriteriaRec r;
    r.Algorithm = 0;
    r.ProjectionCycles = 7.25;
    r.Overtones = 9;
    r.MinOvertone = 4;
    r.VerificationCycles = 2.5;
    r.CriticalCorrelation = 0.35;
    r.VerificationIntervals = 3;
    r.Restriction = 10'000'000;
    r.Objects = MakeByteSet({0, 4, 5});
    r.FamAccuracy = 12.5;
    r.AccuracySunMercuryVenus = 7.75;
    // 20 degrees 1 minute 30 seconds, which is 20.025 degrees, so minutes and seconds are both
    // exercised.
    r.AccuracyMoon = 20.0 + 1.0 / 60 + 30.0 / 3600;
    return r;
}

TEST(CriteriaFrame, TheRecordRoundTripsThroughTheControls)
{
    TTFrame_Composite_Criteria frame;
    const CompositeCriteriaRec in = SampleRecord();
    frame.SetSettings(in, nullptr);
    // 12.5 degrees show as 12 degrees 30 minutes in the degree mask.
    const std::string text = frame.HEditMask1->Text();
    EXPECT_NE(text.find("12"), std::string::npos) << text;
    EXPECT_NE(text.find("30"), std::string::npos) << text;
    // 0xB0 is the degree sign in the program's single-byte text.
    EXPECT_NE(text.find("\xB0"), std::string::npos) << text;
    // The objects as glyphs through the symbol table, never as their code letters.
    const QFontMetrics metrics(frame.BitBtn5->font());
    EXPECT_EQ(frame.BitBtn5->text(), platform::SymbolText(BodySetToText(in.Objects, 0), &metrics));
    EXPECT_NE(frame.BitBtn5->text(), QString::fromLatin1(BodySetToText(in.Objects, 0).c_str()));
    CompositeCriteriaRec out;
    frame.GetSettings(out);
    EXPECT_EQ(out.Algorithm, 0);
    EXPECT_DOUBLE_EQ(out.ProjectionCycles, 7.25);
    EXPECT_EQ(out.Overtones, 9);
    EXPECT_EQ(out.MinOvertone, 4);
    EXPECT_DOUBLE_EQ(out.VerificationCycles, 2.5);
    EXPECT_DOUBLE_EQ(out.CriticalCorrelation, 0.35);
    EXPECT_EQ(out.VerificationIntervals, 3);
    EXPECT_EQ(out.Restriction, 10'000'000);
    EXPECT_EQ(out.Objects, in.Objects);
    // Angles pass through degrees, minutes and seconds, so they are compared with a tolerance; the
    // plain numbers have to come back exactly.
    EXPECT_NEAR(out.FamAccuracy, 12.5, 1e-9);
    EXPECT_NEAR(out.AccuracySunMercuryVenus, 7.75, 1e-9);
    EXPECT_NEAR(out.AccuracyMoon, in.AccuracyMoon, 1e-9);
}

TEST(CriteriaFrame, TheCyclesBoxFollowsTheAlgorithmOnlyWhenTheHandlerRuns)
{
    TTFrame_Composite_Criteria frame;
    frame.ComboBox1->setCurrentIndex(1);
    frame.ComboBox1Change();
    CompositeCriteriaRec r = SampleRecord();
    r.Algorithm = 0;
    frame.SetSettings(r, nullptr);
    // SetSettings selects algorithm 0 but does not run the handler, so the box keeps the state
    // left by algorithm 1 until ComboBox1Change is called.
    EXPECT_TRUE(frame.NumInp1->isEnabled());
    frame.ComboBox1Change();
    EXPECT_FALSE(frame.NumInp1->isEnabled());
    EXPECT_FALSE(frame.Label1->isEnabled());
    EXPECT_FALSE(frame.Label3->isEnabled());
    r.Algorithm = 1;
    frame.SetSettings(r, nullptr);
    frame.ComboBox1Change();
    EXPECT_TRUE(frame.NumInp1->isEnabled());
    EXPECT_TRUE(frame.Label3->isEnabled());
}

TEST(CriteriaFrame, ObjectsGoThroughTheProgramsObjectsDialog)
{
    // Cleared first, so that a hook left behind elsewhere cannot enable the button.
    SelectObjectSetHook() = nullptr;
    {
        TTFrame_Composite_Criteria frame;
        EXPECT_FALSE(frame.BitBtn5->isEnabled());
    }
    std::string caption;
    int maxMembers = 0;
    SelectObjectSetHook() = [&](TByteSet& Set, const TByteSet&, std::string_view Caption, int,
                                int MaxMembers) {
        caption = std::string(Caption);
        maxMembers = MaxMembers;
        Set = MakeByteSet({1, 2});
        return true;
    };
    TTFrame_Composite_Criteria frame;
    ASSERT_TRUE(frame.BitBtn5->isEnabled());
    frame.BitBtn5->click();
    EXPECT_EQ(caption, "Involved Objects");
    EXPECT_EQ(maxMembers, -6);
    CompositeCriteriaRec out;
    frame.GetSettings(out);
    EXPECT_EQ(out.Objects, MakeByteSet({1, 2}));
    // The hook refers to local variables of this test and must not outlive them.
    SelectObjectSetHook() = nullptr;
}

TEST(CriteriaFrame, FillsTheStyleEditorsCriteriaHooks)
{
    StyleEditorServices() = {};
    InstallCriteriaFrameInStyleEditor();
    const StyleEditorHooks& hooks = StyleEditorServices();
    ASSERT_TRUE(hooks.CreateCriteriaFrame && hooks.SetCriteria && hooks.GetCriteria);
    QWidget parent;
    QWidget* frame = hooks.CreateCriteriaFrame(&parent, nullptr);
    ASSERT_NE(frame, nullptr);
    // The hooks take the frame as a plain QWidget, so the style editor can fill and read it
    // without knowing its type.
    hooks.SetCriteria(*frame, SampleRecord());
    EXPECT_EQ(hooks.GetCriteria(*frame).Overtones, 9);
    // The variable hooks refers to this same global record, so it is empty from here on as well.
    StyleEditorServices() = {};
}

} // namespace
