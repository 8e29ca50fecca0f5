// The Composite Box window with its composite window: "Sum" creates and links it in compact mode,
// "Add ONE Term" puts the window's term into it, its list and buttons change the sum, "Inverse
// Diagram" mirrors its line, its curves stand on the main chart, and a saved template reaches the
// window's template list.
#include "composite_window_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

namespace {

using namespace qv;

using CompositeBoxWindow = CompositeWindowTest;

// Chooses the first body and the second body of the window by slot.
void ChooseBodies(TSS_S22_NewNew& w, int First, int Second)
{
    // The bodies are looked up by the slot kept as item data, because an item's place in the list
    // need not equal its slot.
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findData(First));
    w.ComboBox2->setCurrentIndex(w.ComboBox2->findData(Second));
    // Called directly so that the term is up to date before a test reads it or adds it to the Box.
    w.Recalculate(false);
}

TEST_F(CompositeBoxWindow, SumCreatesTheBoxLinkedAndCompact)
{
    TSS_S22_NewNew& w = Open();
    // The Box does not exist until it is first asked for.
    EXPECT_EQ(w.Box, nullptr);
    w.BitBtn1->click();
    ASSERT_NE(w.Box, nullptr);
    TSS_S22NNN_SumNew3& box = *w.Box;
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "Composite Box");
    // The Box holds the composite window's own button, so "Inverse Diagram" pressed there acts on
    // the Box too.
    EXPECT_EQ(box.FlipButton, w.SpeedButtonFlip);
    // The grid and the profile are shared by pointer with the window, not copied.
    EXPECT_EQ(box.Box.FindDynamic, &*grid);
    EXPECT_EQ(box.Box.Profile, profile.get());
    EXPECT_FALSE(box.SpeedButton14->isChecked());
    EXPECT_FALSE(box.DiagramsPart->isVisible());
    EXPECT_EQ(box.width(), box.TermsPart->width() + 12);
    EXPECT_EQ(box.height(), 380);
    EXPECT_EQ(box.ComboBox1->currentText(), "C");
    // A second "Sum" shows the same Box.
    box.hide();
    w.BitBtn1->click();
    // Hiding did not destroy the Box: the second press finds the same object and shows it again.
    EXPECT_EQ(w.Box, &box);
    EXPECT_TRUE(box.isVisible());
    box.SpeedButton14->click();
    EXPECT_TRUE(box.DiagramsPart->isVisible());
    EXPECT_EQ(box.width(), 707);
}

TEST_F(CompositeBoxWindow, AddingTermsBuildsTheListAndTheSum)
{
    TSS_S22_NewNew& w = Open();
    ChooseBodies(w, 4, 6);
    // The additions below need a valid term, so the test stops here if the chosen bodies do not
    // give one.
    ASSERT_TRUE(w.Calc.TermValid);
    w.SpeedButton4->click();
    ASSERT_NE(w.Box, nullptr);
    TSS_S22NNN_SumNew3& box = *w.Box;
    ASSERT_EQ(box.Box.Terms.size(), 1u);
    // A reference into the list, good until the first term is deleted. It is last read just before
    // "Delete unchecked terms" removes that term.
    const composite::TCompTerm& term = *box.Box.Terms[0];
    EXPECT_EQ(term.Header, w.TermCaption());
    EXPECT_EQ(term.Obj1, 4);
    EXPECT_EQ(term.Obj2, 6);
    EXPECT_EQ(term.VComboBox7ItemIndex, 1);
    EXPECT_EQ(box.Panel6->text(), "1 Terms");
    // rfind with position 0 matches at the start alone, so this asks whether the line begins with
    // the header, the weight and the orb.
    EXPECT_EQ(box.CheckListBox1->ItemText(0).rfind(term.Header + " W:1.0 ORB:", 0), 0u);
    // The same term twice: the sum doubles.
    w.SpeedButton4->click();
    ASSERT_EQ(box.Box.Terms.size(), 2u);
    // Counts the bars really compared, because bars without a value are skipped.
    int compared = 0;
    for (int i = 1; i <= N; ++i) {
        const double v = term.Curve.GetValue(i);
        if (IsEmptyValue(v)) continue;
        EXPECT_NEAR(box.Box.CompositeCurve.GetValue(i), 2 * v, 1e-9) << i;
        ++compared;
    }
    // A curve of nothing but empty values would pass the loop without a single comparison; more
    // than half the bars must have taken part.
    EXPECT_GT(compared, N / 2);
    // Unticking the first term leaves the second alone.
    box.CheckListBox1->SetChecked(0, false);
    EXPECT_FALSE(box.Box.Terms[0]->Selected);
    // The two terms are equal, so with one unticked the sum at bar 50 falls from twice the value
    // to the value itself.
    EXPECT_NEAR(box.Box.CompositeCurve.GetValue(50), term.Curve.GetValue(50), 1e-9);
    // "Delete unchecked terms", then "Clear All Terms".
    box.BitBtn12->click();
    EXPECT_EQ(box.Box.Terms.size(), 1u);
    EXPECT_EQ(box.Panel6->text(), "1 Terms");
    box.BitBtn2->click();
    EXPECT_TRUE(box.Box.Terms.empty());
    // With no terms left the sum is empty, not zero.
    EXPECT_TRUE(IsEmptyValue(box.Box.CompositeCurve.GetValue(50)));
    EXPECT_EQ(box.Panel8->text(), "not enough information");
}

TEST_F(CompositeBoxWindow, TheWindowsTermCaption)
{
    TSS_S22_NewNew& w = Open();
    ChooseBodies(w, 4, 6);
    w.ComboBox5->setCurrentIndex(2); // "Helio"
    w.ComboBox6->setCurrentIndex(1); // "2H"
    // The second body is written first, which fits a difference taken as second minus first. The
    // item follows in capitals, then the harmonic.
    EXPECT_EQ(w.TermCaption(), w.ComboBox2->currentText().toStdString() + " -  " +
                                   w.ComboBox1->currentText().toStdString() + "  HELIO  2H");
    // With this button checked the bodies are joined by a slash in place of the dash.
    w.SpeedButton16->setChecked(true);
    EXPECT_NE(w.TermCaption().find(" /  "), std::string::npos);
    ChooseBodies(w, 4, 4);
    w.ComboBox5->setCurrentIndex(8);
    w.ComboBox6->setCurrentIndex(0);
    // When both bodies are the same the name appears once, and 1H, the harmonic at index 0, is
    // left out of the caption.
    EXPECT_EQ(w.TermCaption(), w.ComboBox2->currentText().toStdString() + "  SEDEREAL");
}

TEST_F(CompositeBoxWindow, InverseDiagramMirrorsTheBoxsLine)
{
    TSS_S22_NewNew& w = Open();
    ChooseBodies(w, 4, 6);
    w.SpeedButton4->click();
    TSS_S22NNN_SumNew3& box = *w.Box;
    const double before = box.Box.CompositeCurve.GetValue(60);
    // Changing the sign of an empty marker would say nothing about the mirroring, so a real value
    // is required at this bar.
    ASSERT_FALSE(IsEmptyValue(before));
    w.SpeedButtonFlip->click();
    // The line is mirrored about zero, so a value v becomes -v; the second press brings v back.
    EXPECT_NEAR(box.Box.CompositeCurve.GetValue(60), -before, 1e-9);
    w.SpeedButtonFlip->click();
    EXPECT_NEAR(box.Box.CompositeCurve.GetValue(60), before, 1e-9);
}

TEST_F(CompositeBoxWindow, TheBoxsCurvesStandOnTheMainChart)
{
    TSS_S22_NewNew& w = Open();
    ChooseBodies(w, 4, 6);
    // Paints on a new white image at each call and counts the pixels that are no longer white, so
    // zero means nothing at all was drawn.
    const auto paint = [&] {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        w.DrawOnChart(canvas, TRect{0, 0, 400, 200}, TRect{0, 0, 400, 200}, false, false, N);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return ink;
    };
    // This line of the list is unticked first to get an empty chart. What appears after the term
    // is added then comes from the Box.
    w.CheckListBox1->SetChecked(2, false);
    EXPECT_EQ(paint(), 0);
    w.SpeedButton4->click();
    EXPECT_GT(paint(), 100) << "\"Composite Box\" is ticked";
    w.CheckListBox1->SetChecked(0, false);
    EXPECT_EQ(paint(), 0);
}

TEST_F(CompositeBoxWindow, ASavedTemplateReachesTheTemplateList)
{
    TSS_S22_NewNew& w = Open();
    ChooseBodies(w, 4, 6);
    w.SpeedButton4->click();
    const std::filesystem::path dyn = ProgramPath(ProgramFolder("DYN"));
    std::filesystem::create_directories(dyn);
    const std::string file = (dyn / "BoxTemplateTest.cmss_templ").string();
    ASSERT_TRUE(w.Box->SaveToFile(file, ""));
    // The window learns of a new template file from this broadcast; the name can be looked for in
    // its list only afterwards.
    platform::BroadcastToForms(WM_COMPOSITE_TEMPLATES_CHANGED, 0, 0);
    // The list shows the file's name without its extension. findText gives -1 when there is no
    // such name, hence the check below.
    const int item = w.ComboBox12->findText("BoxTemplateTest");
    ASSERT_GE(item, 0);
    w.ComboBox12->setCurrentIndex(item);
    // The handler is called by hand so that the chosen template is read in before the checks.
    w.ComboBox12Change();
    ASSERT_EQ(w.TemplateTerms.size(), 1u);
    EXPECT_EQ(w.ListBox3->item(0)->text().toStdString(), w.Box->Box.Terms[0]->Header);
    // A term read from a file takes the window's own context, so it is worked out on the same data
    // as the window's term.
    EXPECT_EQ(w.TemplateTerms[0]->Context._T, w.Context._T);
    std::filesystem::remove(file);

    // A template whose count of terms is far beyond its sections lists nothing and says why.
    const std::string damaged = (dyn / "BoxTemplateDamaged.cmss_templ").string();
    // The count is the largest signed 32-bit number while the file has one section, so a reader
    // that believed the count would try to make over two billion terms.
    testsupport::WriteBytes(damaged, "[Options]\r\nCount=2147483647\r\n[Term0]\r\n");
    platform::BroadcastToForms(WM_COMPOSITE_TEMPLATES_CHANGED, 0, 0);
    w.ComboBox12->setCurrentIndex(w.ComboBox12->findText("BoxTemplateDamaged"));
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "2147483647");
        w.ComboBox12Change();
        // Nothing left in the script proves that the message was really shown.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The term listed from the good template has gone too, so a failed load does not leave the old
    // list standing.
    EXPECT_TRUE(w.TemplateTerms.empty());
    EXPECT_EQ(w.ListBox3->count(), 0);
    std::filesystem::remove(damaged);
}

TEST(CompositeBoxReportButton, ShownForTheWordAsFirstOrSecondArgument)
{
    struct Case
    {
        // As in a program's own arguments, element 0 is the program name, so the first real
        // argument is element 1.
        QStringList Arguments;
        bool Shown;
    };
    // The word counts at positions 1 and 2 in capital or small letters; at position 3 it is
    // ignored, and a list with the program name alone gives false.
    for (const Case& c : {Case{{"qv", "QOPLAX_WED"}, true}, Case{{"qv", "-x", "qoplax_wed"}, true},
                          Case{{"qv", "-x", "-y", "QOPLAX_WED"}, false}, Case{{"qv"}, false}})
        EXPECT_EQ(TSS_S22NNN_SumNew3::ReportWordGiven(c.Arguments), c.Shown)
            << c.Arguments.join(' ').toStdString();
}

} // namespace
