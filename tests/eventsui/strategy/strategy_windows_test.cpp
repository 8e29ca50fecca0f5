// The strategy windows offscreen: 'Strategy' and its colour sequence and symbol-font names, 'BMP
// Format' and its recent sizes, the "Trader's Strategy" list (delete, clear, ticks, 'Fnd', the sum's
// message) and 'Sum' handing its curve over.
#include "app/strategy/strategy_table.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/controls/orvu_check_list_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/ui/indicator_dialog_base.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Grid;

// The strategy table belongs to the whole program, so it is emptied before and after each test.
// The tests rely on this when they expect the first curve in slot 1 and the following ones in
// order.
class StrategyWindows : public ::testing::Test
{
protected:
    void SetUp() override { FreeAllStrategyElements(); }
    void TearDown() override { FreeAllStrategyElements(); }

    // A curve of constant value V stored in the next slot.
    void AddCurve(Grid& G, float V, const std::string& Name)
    {
        // The curve gets one value for each of GlobalBarCount bars, so a test sets up its history
        // before it calls this.
        const int slot = FindFreeStrategySlot();
        ProgramStrategyTable().SetElement(
            slot, TCurveElement::CreateFromCurve(
                      &*G, std::vector<float>(static_cast<std::size_t>(GlobalBarCount), V), Name, -1));
        ProgramStrategyTable().Element(slot)->Color = platform::clBlack;
        ProgramStrategyTable().Element(slot)->Width = 1;
    }
};

// OK in the 'Strategy' dialog with the name typed in.
std::function<int(QWidget&)> StrategyOk(const std::string& Name = {})
{
    // Name is captured by value because the handler runs later, when the dialog opens and the
    // caller's string may be gone. An empty name leaves the text the dialog suggests.
    return [Name](QWidget& W) {
        auto& d = dynamic_cast<TSS_S31&>(W);
        if (!Name.empty()) d.Edit1->setText(QString::fromStdString(Name));
        d.BitBtn1->click();
        return d.ModalResult();
    };
}

// The colour index moves on with each dialog even when nothing is stored. Sixteen dialogs
// preselect 0 to 14 and then 0 again, so the cycle is fifteen long.
TEST_F(StrategyWindows, StrategyDialogGivesSuccessiveColoursAndKeepsTheSymbolFontMarker)
{
    NextColorIndex = 0;
    std::vector<int> preselected;
    for (int i = 0; i < 16; ++i) {
        // A new script for each pass holds exactly one answer, which matches the one dialog that
        // each call opens.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            preselected.push_back(d.ColorGrid1->currentRow());
            d.BitBtn2->click();
            return d.ModalResult();
        });
        EXPECT_EQ(HandCurveToStrategy("x", [] { return std::unique_ptr<TStrategyElement>(); }), -1);
    }
    std::vector<int> expected;
    for (int i = 0; i < 15; ++i)
        expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(preselected, expected);

    TSS_S31 d;
    // The marker at the front of a name selects the symbol font. Showing the dialog strips it from
    // the text and switches the edit's font, and OK puts it back in front of the edited word, so
    // the text has to be set before show().
    d.Edit1->setText(QStringLiteral("SetOrvundelFont@Word"));
    d.show();
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("Word"));
    EXPECT_EQ(d.Edit1->font().family(), QStringLiteral("OrvuFont"));
    d.Edit1->setText(QStringLiteral("Word2"));
    d.BitBtn1->click();
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("SetOrvundelFont@Word2"));
}

TEST_F(StrategyWindows, HandOverStoresTheElementWithTheDialogsChoice)
{
    Grid g;
    g.DailyHistory(std::vector<double>(10, 100.0), 10);
    NextColorIndex = 9; // red
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& d = dynamic_cast<TSS_S31&>(W);
        d.SpinEdit1->setValue(4);
        // Ten characters more than a name may hold, so the stored name must be cut to 120.
        d.Edit1->setText(QString(130, QLatin1Char('n')));
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // The element is made by the callback under the name "Composite", and the dialog's name,
    // colour and width then replace its own.
    const int slot = HandCurveToStrategy("Composite", [&]() -> std::unique_ptr<TStrategyElement> {
        return TCurveElement::CreateFromCurve(&*g, std::vector<float>(10, 1.f), "Composite", -1);
    });
    ASSERT_EQ(slot, 1);
    const TStrategyElement* e = ProgramStrategyTable().Element(1);
    EXPECT_EQ(e->Color, platform::clRed);
    EXPECT_EQ(e->Width, 4);
    EXPECT_EQ(e->Name, std::string(120, 'n'));

    // A full table: no dialog, nothing stored.
    TStrategyTable& t = ProgramStrategyTable();
    // Slot 1 already holds the curve from above, so filling starts at 2 and runs through the last
    // slot.
    for (int s = 2; s <= StrategySlotCount; ++s)
        t.SetElement(s, std::make_unique<TUlvaricProportionElement>("f", &*g));
    EXPECT_EQ(HandCurveToStrategy("x", [] { return std::unique_ptr<TStrategyElement>(); }), -1);
}

TEST_F(StrategyWindows, PictureSizesAreRememberedNewestFirst)
{
    // The list of sizes is shared by the program, so it is emptied to make the counts below exact.
    RecentPictureSizes.clear();
    auto ok = [](int W, int H) {
        platform::DialogScript script;
        script.AnswerModal([=](QWidget& Window) {
            auto& d = dynamic_cast<TDD_BMP2&>(Window);
            d.Edit1->setValue(W);
            d.Edit2->setValue(H);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(AskPictureSize());
    };
    ok(640, 480);
    ok(800, 600);
    // Repeating the newest size must not add a second entry, so three confirmed dialogs leave two
    // sizes.
    ok(800, 600);
    ASSERT_EQ(RecentPictureSizes.size(), 2u);
    EXPECT_EQ(RecentPictureSizes.front(), std::make_pair(800, 600));
    EXPECT_EQ(PictureWidth, 800);
    TDD_BMP2 d;
    d.show();
    EXPECT_EQ(d.ComboBox1->itemText(0), QStringLiteral("W=800  H=600"));
    EXPECT_EQ(d.Edit1->value(), 800);
    // With the two sizes above this makes 27 different ones, and the list keeps 25. The oldest
    // survivor is the first of this loop, 100 x 100, and it stands last.
    for (int i = 0; i < 25; ++i)
        AddRecentPictureSize(100 + i, 100);
    EXPECT_EQ(RecentPictureSizes.size(), 25u);
    EXPECT_EQ(RecentPictureSizes.back(), std::make_pair(100, 100)); // 640 x 480 and 800 x 600 dropped
}

TEST_F(StrategyWindows, TradersStrategyListsDeletesClearsAndDrawsTheTicked)
{
    Grid g;
    g.DailyHistory(std::vector<double>(20, 100.0), 20);
    TSS_StratNew w;
    w.FindDynamic = &*g;
    AddCurve(g, 1, "one");
    AddCurve(g, 2, "two");
    AddCurve(g, 3, "three");
    // AddCurve writes only to the table, and this message makes the window read it again. The list
    // then has one line for the stock chart followed by one for each curve, so row n belongs to
    // slot n.
    w.Perform(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    ASSERT_EQ(w.LineCount(), 4);
    EXPECT_EQ(w.CheckListBox1->Items().Get(0), StockChartLine);

    w.CheckListBox1->SetItemIndex(2);
    // Deleting closes the gap: "three" moves from slot 3 to slot 2 and from row 3 to row 2, which
    // keeps rows and slots in step.
    w.DeleteClick();
    EXPECT_EQ(w.LineCount(), 3);
    EXPECT_EQ(ProgramStrategyTable().Element(2)->Name, "three");
    EXPECT_EQ(w.CheckListBox1->Items().Get(2), "three");
    w.CheckListBox1->SetItemIndex(0);
    w.DeleteClick(); // "Stock Chart": nothing
    EXPECT_EQ(w.LineCount(), 3);

    // Ticked lines draw; an unticked one does not.
    auto drawn = [&] {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block destroys the canvas before the pixels are counted.
            platform::Canvas c(&image);
            ProgramStrategyTable().Element(1)->Color = platform::clRed;
            ProgramStrategyTable().Element(2)->Color = platform::clBlue;
            // Own scales: each constant curve is drawn nowhere (no range), so give them a fixed one.
            static_cast<TCurveElement*>(ProgramStrategyTable().Element(1))->SetDrawRange(0, 4, 0);
            // Slot 2 holds "three" by now. On a scale of 0 to 4 the values 1 and 3 lie at
            // different heights, so neither line covers the other.
            static_cast<TCurveElement*>(ProgramStrategyTable().Element(2))->SetDrawRange(0, 4, 0);
            w.DrawCurvesWhole(c, TRect{0, 0, 100, 100}, 0);
        }
        return std::make_pair(testsupport::PixelsUnlike(image, image.rect(), qRgb(0, 0, 255), 60) < 100 * 100,
                              testsupport::PixelsUnlike(image, image.rect(), qRgb(255, 0, 0), 60) <
                                  100 * 100);
    };
    EXPECT_EQ(drawn(), std::make_pair(true, true));
    w.CheckListBox1->ToggleState(1); // the user unticks "one"
    EXPECT_FALSE(ProgramStrategyTable().Element(1)->Selected);
    // Row 1 is the red curve, so unticking it removes the second half of the pair and leaves blue
    // in place.
    EXPECT_EQ(drawn(), std::make_pair(true, false));

    w.ClearClick();
    EXPECT_EQ(w.LineCount(), 1);
    // Clearing empties the table as well as the list, and only the stock chart line stays.
    EXPECT_EQ(ProgramStrategyTable().Element(1), nullptr);
}

TEST_F(StrategyWindows, ShowingMakesTheThreeListIcons)
{
    TSS_StratNew w;
    // The icons are made when the window is shown, not in the constructor, so the button has none
    // before show().
    EXPECT_TRUE(w.SpeedButton1->icon().isNull());
    w.show();
    const auto image = [](QToolButton* b) { return b->icon().pixmap(16, 16).toImage(); };
    // Counts the pixels that satisfy the given test, which lets the disc be checked by colour and
    // the glyphs by opacity.
    const auto count = [](const QImage& i, const std::function<bool(const QColor&)>& f) {
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                n += f(i.pixelColor(x, y));
        return n;
    };
    // Delete: a yellow disc with a red rim.
    const QImage disc = image(w.SpeedButton1);
    EXPECT_EQ(disc.pixelColor(8, 8), QColor(255, 255, 0));
    EXPECT_GT(count(disc, [](const QColor& c) { return c == QColor(255, 0, 0); }), 10);
    // Clear and Style: two different glyphs of the symbol font, codes the glyph table draws as symbols.
    for (auto [button, code] :
         {std::pair{w.SpeedButton2, StrategyClearGlyph}, std::pair{w.SpeedButton3, StrategyStyleGlyph}}) {
        const QImage drawn = image(button);
        EXPECT_GT(count(drawn, [](const QColor& c) { return c.alpha() > 0; }), 5) << int(code);
        EXPECT_NE(platform::SymbolGlyphOf(code).text, nullptr) << int(code);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    // Equal pictures would mean that both codes ended in the same fallback shape, which the checks
    // inside the loop would not notice.
    EXPECT_NE(image(w.SpeedButton2), image(w.SpeedButton3));
}

TEST_F(StrategyWindows, FndWritesTheSelectedCurveIntoFundamentals)
{
    Grid g;
    g.DailyHistory(std::vector<double>(5, 100.0), 5);
    TSS_StratNew w;
    w.FindDynamic = &*g;
    AddCurve(g, 2, "two");
    w.RebuildLists();
    // Row 0 is the stock chart, so row 1 is the first stored curve.
    w.CheckListBox1->SetItemIndex(1);
    // Called by hand instead of waiting for the timer. This is the step that updates whether the
    // 'Fnd' button is enabled for the selected row.
    w.Timer1Timer();
    EXPECT_TRUE(w.SpeedButton6->isEnabled());
    const std::string base = ProgramFolder("Fundamentals");
    {
        platform::DialogScript script;
        // The name is given with .txt on purpose: the file must be written with .fnd in place of
        // that extension.
        script.AnswerFile(platform::DialogKind::SaveFile, (std::filesystem::path(base) / "two.txt").string());
        w.FndClick();
    }
    const auto bytes = std::filesystem::file_size(std::filesystem::path(base) / "two.fnd");
    // Each bar takes 16 bytes and nothing is written besides the bars, so five bars make 80.
    EXPECT_EQ(bytes, 5u * 16u);
}

TEST_F(StrategyWindows, ClipboardPictureHasTheAskedSizeAndTheTickedCurves)
{
    Grid g;
    g.DailyHistory(std::vector<double>(20, 100.0), 20);
    TSS_StratNew w;
    w.FindDynamic = &*g;
    // A rising curve has a value range of its own, from 0 to 19, and so it is drawn without the
    // fixed scale that constant curves need.
    std::vector<float> ramp(20);
    for (int i = 0; i < 20; ++i)
        ramp[static_cast<std::size_t>(i)] = static_cast<float>(i);
    ProgramStrategyTable().SetElement(1, TCurveElement::CreateFromCurve(&*g, ramp, "ramp", -1));
    ProgramStrategyTable().Element(1)->Color = platform::clRed;
    ProgramStrategyTable().Element(1)->Width = 2;
    w.RebuildLists();
    w.FormShow();
    const QImage picture = w.Picture(300, 200);
    EXPECT_EQ(picture.size(), QSize(300, 200));
    EXPECT_GT(testsupport::PixelsUnlike(picture, picture.rect(), qRgb(255, 255, 255)), 100);

    // Stands in for the system clipboard and counts the images sent to it.
    platform::ShellScript shell;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& d = dynamic_cast<TDD_BMP2&>(W);
        // Accepts the size the dialog offers. The click itself is tested only for delivering one
        // picture.
        d.BitBtn1->click();
        return d.ModalResult();
    });
    w.ClipboardClick();
    EXPECT_EQ(shell.clipboardImages, 1);
}

TEST_F(StrategyWindows, SumNeedsTwoCurvesAndHandsItsCurveOver)
{
    Grid g;
    g.DailyHistory(std::vector<double>(20, 100.0), 20);
    TSS_StratNew w;
    w.FindDynamic = &*g;
    AddCurve(g, 1, "one");
    // A figure fills a slot but is not a curve, so the sum finds just one curve here and refuses
    // with the message.
    ProgramStrategyTable().SetElement(2, std::make_unique<TUlvaricProportionElement>("figure", &*g));
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, TooFewCurvesMessage);
        w.SumClick();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Frees slot 2 again, so "three" goes there and the finished sum later lands in slot 3.
    ProgramStrategyTable().Delete(2);
    AddCurve(g, 3, "three");
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& sum = dynamic_cast<TSS_StratS&>(W);
        EXPECT_EQ(sum.Rows.size(), 2u);
        EXPECT_NEAR(sum.SumCurve.GetValue(5), 2.0, 1e-6); // (1 + 3) / 2
        sum.RowChecks[0]->setChecked(false);              // "three" (the last slot first) weighs 0
        // An unticked row weighs 0 but still counts in the divisor: (1 + 0) / 2 gives 0.5 and not
        // 1.
        EXPECT_NEAR(sum.SumCurve.GetValue(5), 0.5, 1e-6);
        sum.Step(TBarViewStep::Narrow);
        // One narrowing step takes a bar off each end, so the view of bars 1 to 20 becomes 2 to
        // 19.
        EXPECT_EQ(sum.View.First, 2);
        EXPECT_EQ(sum.View.Last, 19);
        testsupport::RenderWindow(sum, "strategy_sum");
        sum.BitBtn1->click();
        return sum.ModalResult();
    });
    // Answers are used in the order they were queued: the sum window first, then the 'Strategy'
    // dialog that receives its curve. No name is typed there, so the element keeps SumCurveName.
    script.AnswerModal(StrategyOk());
    w.SumClick();
    EXPECT_EQ(script.Remaining(), 0u);
    const auto* e = dynamic_cast<const TCurveElement*>(ProgramStrategyTable().Element(3));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, SumCurveName);
    EXPECT_EQ(e->ScaleSlot, -1);
    // The stored curve holds 0.5, the value after unticking, so the hand-over takes the sum as it
    // stands when OK is clicked.
    EXPECT_NEAR(e->AstroCurve.GetValue(5), 0.5, 1e-6);
}

} // namespace
