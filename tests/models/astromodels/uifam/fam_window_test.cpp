// The FAM window over a caller's events model: the add-to-list flag, the two versions' grids, the
// selected cell's cycle text and periodogram marker, export and Cancel, the style by e-mail, the
// library's questions and the composite page.
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/ui/fam/fam_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "program/ui/bridges/fam_composite.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Prices that swing by 10 around 100 with a period of 29.5 bars, close to a lunation. The 300 bars
// used by the fixture hold about ten such swings.
std::vector<double> Closes(int N)
{
    std::vector<double> c;
    for (int i = 0; i < N; ++i)
        c.push_back(100 + 10 * std::sin(2 * M_PI * i / 29.5));
    return c;
}

// The geo cell of two bodies (column, row) in the window's lists.
int At(const TWWEv_FAM& W, int Grid, int Body)
{
    const std::vector<int>& l = W.Lists[Grid];
    return static_cast<int>(std::find(l.begin(), l.end(), Body) - l.begin()) + 1;
}

// Shares one priced table of 300 bars and one caller's events list among the windows a test opens.
// The model version is a global that the window depends on, so each test sets it before opening
// one.
class FamWindow : public testing::Test
{
protected:
    testsupport::OwnProgramFolder folder_;
    testsupport::SettingGuard<std::int32_t> version_{FloatingAngleModelVersion};
    gridtest::PricedMarkedTable table_{Closes(300), 0, 10};
    TEvList list_;
    FamWindow() { table_->InitOptions(false, false); }
};

TEST_F(FamWindow, TheAddToListFlagAndTheSunMoonCycle)
{
    FloatingAngleModelVersion = 0;
    // The flag goes in and comes out: -1 means there is no list to add to, so the check box is
    // hidden and the value stays; 0 shows the box, and ticking it returns 1.
    for (const std::int32_t flag : {-1, 0}) {
        std::int32_t add = flag;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_FAM&>(W);
            EXPECT_EQ(w.windowTitle().toStdString(), "Astronomical Cycles (Floating Angle Model - FAM)");
            EXPECT_EQ(w.CheckBox1->isVisible(), flag != -1);
            EXPECT_FALSE(w.GridGroups[FamMundo]->isVisible()) << "daily data";
            EXPECT_FALSE(w.GroupBox6->isVisible()) << "Version 1";
            EXPECT_TRUE(w.NumInp1->isVisible());
            EXPECT_FALSE(w.CheckBox2->isEnabled()) << "no composite diagram here";
            EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.CompositePage)));
            EXPECT_EQ(w.PageControl1->currentWidget(), w.SpectrumPage);
            EXPECT_EQ(w.Periodogram.size(), 400u);
            const int sun = At(w, FamGeo, 0), moon = At(w, FamGeo, 1);
            // The second window opens with the first one's cells, kept in the profile.
            EXPECT_EQ(w.StyleText(), flag == -1 ? "" : "0;0;1;10.00@");
            // Empties the cells carried over from the first pass, so both passes go on from the
            // same state.
            w.BitBtn8->click();
            EXPECT_EQ(w.StyleText(), "");
            // The Sun-Moon cell: its cycle, the lunation, and the marker there.
            w.SelectCell(FamGeo, sun, moon);
            const std::string text = w.Panel2->text().toStdString();
            EXPECT_EQ(text.rfind("Sun - Moon   Geo cycle (Period=", 0), 0u) << text;
            EXPECT_EQ(text.back(), ')');
            // The period shown is the cell's astronomical cycle of 29.53 days, not the 29.5 bars
            // of the prices; the tolerance of 0.05 covers both.
            EXPECT_NEAR(w.SelectedPeriod, 29.53, 0.05);
            // The diagonal cell of one body: its name and two blanks, on light red.
            w.SelectCell(FamGeo, sun, sun);
            EXPECT_EQ(w.Panel2->text().toStdString().rfind("Sun  ", 0), 0u);
            EXPECT_EQ(w.Panel2->palette().color(QPalette::Window), QColor(255, 128, 128));
            w.DoubleClickCell(FamGeo, sun, moon);
            // The grids' Cell takes column then row, while QTableWidget::item takes row then
            // column, hence the swapped arguments on the next line.
            EXPECT_EQ(w.Grids.Cell(FamGeo, sun, moon), "10.00");
            EXPECT_EQ(w.GridTables[FamGeo]->item(moon, sun)->text().toStdString(), "10.00");
            if (flag == 0) w.CheckBox1->setChecked(true);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        std::vector<std::string> description;
        ASSERT_TRUE(ExecuteFAMDialog(&*table_, nullptr, list_, add, &description));
        EXPECT_EQ(add, flag == -1 ? -1 : 1);
        // An orb of 10 gives one event for each 10 degrees of the circle, 360 / 10 = 36. The list
        // isn't cleared between the passes, so a second 36 shows that OK replaces its contents;
        // adding is left to the caller, who gets the flag.
        EXPECT_EQ(list_.Count(), 36);
        EXPECT_EQ(description, (std::vector<std::string>{"FAM:SUN,MOON,GEO,10.00"}));
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

TEST_F(FamWindow, VersionTwoHidesTheOrbLocksTheGridsAndShowsUse)
{
    FloatingAngleModelVersion = 1;
    std::int32_t add = 0;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_FAM&>(W);
        EXPECT_FALSE(w.NumInp1->isVisible());
        EXPECT_FALSE(w.Label1->isVisible());
        EXPECT_TRUE(w.GroupBox6->isVisible());
        // Typing into the cells is blocked, yet a double click still sets a cell, as the next
        // steps show.
        EXPECT_EQ(w.GridTables[FamGeo]->editTriggers(), QAbstractItemView::NoEditTriggers);
        const int sun = At(w, FamGeo, 0), moon = At(w, FamGeo, 1);
        w.DoubleClickCell(FamGeo, sun, moon);
        // In this version a geo cell has no orb and shows "use" instead; the dynamic grid below
        // still shows a number.
        EXPECT_EQ(w.GridTables[FamGeo]->item(moon, sun)->text().toStdString(), "use");
        // The index is looked up in the dynamic grid's own list, since the same body can stand at
        // another place there than in the geo grid.
        w.DoubleClickCell(FamDynamic, At(w, FamDynamic, 4), At(w, FamDynamic, 0));
        EXPECT_EQ(
            w.GridTables[FamDynamic]->item(At(w, FamDynamic, 0), At(w, FamDynamic, 4))->text().toStdString(),
            "10.00");
        w.BitBtn1->click();
        return w.ModalResult();
    });
    ASSERT_TRUE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
    // The check box was shown but not ticked, so the flag comes back as it went in.
    EXPECT_EQ(add, 0);
    EXPECT_TRUE(list_.Protected) << "dynamic terms protect the model";
    EXPECT_GT(list_.Count(), 10);
}

TEST_F(FamWindow, ExportThenCancelLeavesTheExportedModelCancelAloneLeavesTheList)
{
    FloatingAngleModelVersion = 0;
    // One pair at every 90 degrees gives 4 events. The model built in the window has 360 / 30 =
    // 12, so the count alone tells which of the two the list holds.
    list_.AddPairDegreeEvents(4, 5, 0, 90);
    ASSERT_EQ(list_.Count(), 4);
    std::int32_t add = -1;
    {
        // The inner scope ends this script before the next one is created.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_FAM&>(W);
            w.Grids.ClearAll();
            w.Grids.SetCell(FamGeo, At(w, FamGeo, 0), At(w, FamGeo, 1), "30");
            w.BitBtn2->click();
            return w.ModalResult();
        });
        EXPECT_FALSE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
        EXPECT_EQ(list_.Count(), 4) << "Cancel alone";
    }
    const std::filesystem::path file = folder_.Folder() / "Lib" / "fam";
    std::filesystem::create_directories(file.parent_path());
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_FAM&>(W);
        w.Grids.ClearAll();
        w.Grids.SetCell(FamGeo, At(w, FamGeo, 0), At(w, FamGeo, 1), "30");
        // Export writes the file and also puts the model into the caller's list at once. Cancel
        // afterwards returns false but doesn't undo it, so false alone doesn't mean an unchanged
        // list.
        w.SpeedButton1->click();
        w.BitBtn2->click();
        return w.ModalResult();
    });
    // The name has no extension; export adds ".hyp", which the checks below append themselves.
    script.AnswerFile(platform::DialogKind::SaveFile, file.string());
    EXPECT_FALSE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
    EXPECT_EQ(list_.Count(), 12) << "the exported model stays with the caller";
    ASSERT_TRUE(std::filesystem::exists(file.string() + ".hyp"));
    TEvList back;
    back.LoadFromFile(file.string() + ".hyp", "", 0);
    EXPECT_EQ(back.Count(), 12);
}

TEST_F(FamWindow, AMailedStyleComesBackIntoTheGrids)
{
    FloatingAngleModelVersion = 0;
    // Each group ends with "@" and holds a grid, two bodies and a value: "0;0;1;10@" is grid 0,
    // Sun, Moon, 10.
    const std::string style = "0;0;1;10@3;4;0;30@";
    // The mailed body, decoded as a mail program would show it.
    const std::string address = StyleMailAddress(style, FamMailBlockName);
    const std::size_t bodyAt = address.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    // In a mail address a raw "&" or "#" would cut the body short, so these characters must be
    // percent-encoded. The search starts at bodyAt + 1 to pass over the "&" of "&body=" itself.
    for (const char c : {' ', '#', '&', '"', '*'})
        EXPECT_EQ(address.find(c, bodyAt + 1), std::string::npos) << c;
    // The 6 is the length of "&body=", so what is decoded starts with the first character of the
    // body.
    const std::string body =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(address.substr(address.find("&body=") + 6)))
            .toStdString();
    std::int32_t add = -1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_FAM&>(W);
        w.BitBtnFromEMail->click();
        // Runs after the nested mail dialog has closed: the click on the line before opens it, and
        // the second queued answer fills it in while this lambda waits. The values come back as
        // written, "10" and not "10.00".
        EXPECT_EQ(w.StyleText(), style);
        w.BitBtn2->click();
        return w.ModalResult();
    });
    script.AnswerModal([&](QWidget& W) {
        auto& mail = dynamic_cast<TWWQV_Q_Solutions_Options_EMail&>(W);
        EXPECT_EQ(mail.windowTitle().toStdString(), "Information from e-Mail");
        mail.Memo1->setPlainText(QString::fromStdString(body));
        mail.BitBtn1->click();
        return mail.ModalResult();
    });
    EXPECT_FALSE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FamWindow, TheLibraryAsksBeforeAChangeIsLostAndDeletesOnlyOnYes)
{
    FloatingAngleModelVersion = 0;
    const std::filesystem::path file = folder_.Folder() / "mine.fam_library";
    std::int32_t add = -1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_FAM&>(W);
        w.SpeedButton2->setChecked(true);
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled()) << "OK waits while the library is shown";
        w.Grids.SetCell(FamGeo, At(w, FamGeo, 0), At(w, FamGeo, 1), "10");
        w.BitBtn12->click(); // "Lunar"
        // Points the library at a file in the test's folder, so the save on closing goes there and
        // the file can be read back.
        w.Library.FileName = file.string();
        EXPECT_EQ(w.StringGrid1->rowCount(), 1);
        // The delete button works on the current row, so the new entry has to be selected first.
        w.StringGrid1->setCurrentCell(0, 0);
        w.Timer1Timer();
        // The confirmation wants the typed word: "no" keeps the line although the dialog was
        // closed with its OK button, and "YES" removes it.
        w.BitBtn14->click(); // "no": kept
        EXPECT_EQ(w.Library.Lines.size(), 1u);
        w.BitBtn14->click(); // "YES": gone
        EXPECT_TRUE(w.Library.Lines.empty());
        w.BitBtn12->click(); // "Mars"
        w.BitBtn2->click();
        return w.ModalResult();
    });
    // Answers are queued in the order in which the window asks: the first name, the two delete
    // questions, the second name and the question on closing.
    script.AnswerInput(std::string("Lunar"));
    script.AnswerModal([](QWidget& W) {
        auto& ask = dynamic_cast<TWWAsk_Yes&>(W);
        ask.Edit1->setText("no");
        ask.BitBtn1->click();
        return ask.ModalResult();
    });
    script.AnswerModal([](QWidget& W) {
        auto& ask = dynamic_cast<TWWAsk_Yes&>(W);
        ask.Edit1->setText("YES");
        ask.BitBtn1->click();
        return ask.ModalResult();
    });
    script.AnswerInput(std::string("Mars"));
    // Closing with a changed library: saved on Yes.
    script.AnswerYesNo(true, "has been changed! Would you like to save it?");
    // Cancel refuses the events model, but the library is saved on its own by the Yes to the
    // question, so the file exists although the result is false.
    EXPECT_FALSE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
    EXPECT_EQ(script.Remaining(), 0u);
    TFamLibrary back;
    ASSERT_TRUE(back.Load(file.string()));
    ASSERT_EQ(back.Lines.size(), 1u);
    // A line is the name, a byte of value 1 and the style text. The literal is split because a hex
    // escape takes in all hex digits that follow, so the "0" would otherwise become part of
    // "\x01".
    EXPECT_EQ(back.Lines[0], "Mars\x01"
                             "0;0;1;10@");
}

} // namespace

namespace {

TEST_F(FamWindow, WithTheCompositeDiagramTheCompositePageFollowsUseComposite)
{
    FloatingAngleModelVersion = 0;
    // The painter is a global that decides whether the composite page is available, so the old one
    // is kept here and put back at the end; with EXPECTs alone in between, that line is reached.
    const FamCompositePainter saved = FamCompositeDiagram();
    InstallFamCompositeDiagram();
    std::int32_t add = -1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_FAM&>(W);
        const int page = w.PageControl1->indexOf(w.CompositePage);
        EXPECT_TRUE(w.CheckBox2->isEnabled()) << "a computed series of 300 bars";
        EXPECT_TRUE(w.CheckBox2->isChecked());
        EXPECT_TRUE(w.PageControl1->isTabVisible(page));
        EXPECT_EQ(w.PageControl1->currentIndex(), page);
        w.SelectCell(FamGeo, At(w, FamGeo, 0), At(w, FamGeo, 1));
        w.PaintBox2->resize(300, 200);
        // The picture is rendered at the box's current size, hence the resize just before.
        const QImage picture = w.PaintBox2->RenderPicture();
        EXPECT_EQ(picture.width(), 300);
        // Unticking hides the page that is being shown, so the window has to move to the spectrum
        // page.
        w.CheckBox2->setChecked(false);
        EXPECT_FALSE(w.PageControl1->isTabVisible(page));
        EXPECT_EQ(w.PageControl1->currentWidget(), w.SpectrumPage);
        w.BitBtn2->click();
        return w.ModalResult();
    });
    EXPECT_FALSE(ExecuteFAMDialog(&*table_, nullptr, list_, add, nullptr));
    FamCompositeDiagram() = saved;
}

} // namespace
