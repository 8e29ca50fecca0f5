// "Price-Events Master (Neural Net Outputs) ": the three previews and their names and codes, the OK
// rule and the results, the colours by output count, the defaults file, the zigzag descriptor's flag
// byte, the preview chart by pixel; and "NN Outputs Colors".
#include "astro/darray/d_array.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/ui/outputsmaster/output_colours_window.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// 40 daily bars: flat at 100 but for a 5 % rise after bar 9 and a 3 % fall after bar 24, then a
// slow climb.
struct History
{
    // Each bar is added before the price changes, so a jump lies between bar i and the next one.
    // Bars 0 to 9 close at 100, bars 10 to 24 at 105 and bars 25 to 31 at 101.85; from bar 32 on
    // each close is 0.1 % higher. That leaves one rise and one fall large enough for the
    // thresholds used below.
    History()
    {
        double c = 100;
        for (int i = 0; i < 40; ++i) {
            const double t = seriestest::At(2020, 1, 1) + i * seriestest::Day;
            seriestest::AddBar(series.TimeSet, t, c, c + 0.5, c - 0.5, c);
            // The axis gets the same time as the bar, so index i means the same day in both.
            axis.Add(t);
            if (i == 9)
                c *= 1.05;
            else if (i == 24)
                c *= 0.97;
            else if (i > 30)
                c *= 1.001;
        }
    }
    TFindDynamic series;
    TOrvuDoubleList axis;
};

// Hands over the data before the window is shown. The window keeps plain pointers to h, so a test
// declares its History first and it is destroyed last.
void Show(TDSS_50Add_New& w, History& h)
{
    w.AstroSeries = &h.series;
    w.TimeAxis = &h.axis;
    w.show();
}

// Renders the preview off screen at a chosen size. The black fill makes sure that a white or
// coloured pixel was really painted by PaintPreview.
QImage Picture(const TDSS_50Add_New& w, int Width = 400, int Height = 200)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::Canvas canvas(&image);
    w.PaintPreview(canvas, TRect{0, 0, Width, Height});
    return image;
}

// Accepts shades near pure red, so a line pixel slightly blended with its background still counts.
bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// A zigzag editor that confirms with Percent and remembers the flag byte it was given.
struct ZigzagScript
{
    // Installs itself as the program-wide zigzag editor, so no dialog opens. The function keeps a
    // pointer to this object, which therefore must stay alive and in place while it is installed.
    explicit ZigzagScript(double Percent, bool Ok = true)
    {
        SetZigzagEditor(
            [this, Percent, Ok](const QFont&, TIndicatorDescriptor& rec, const IndicatorSlots*, int) {
                // Taken at the moment of the call, since the flag in the settings may be put back
                // by the time a test can look. It stays at -1 if the editor is never called.
                seenFlag = rec.ZzFlag;
                // A cancelled editor leaves the record untouched.
                if (!Ok) return false;
                rec.Kind = 5;
                rec.ZzPercent = Percent;
                rec.ZzHighLow = 0;
                return true;
            });
    }
    // Clears whatever editor is installed, not just its own, so the lifetimes of two scripts must
    // not overlap.
    ~ZigzagScript() { SetZigzagEditor(nullptr); }
    int seenFlag = -1;
};

} // namespace

TEST(OutputsMaster, PercentPreviewsGiveTheirCodesNamesAndBars)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    TDSS_50Add_New w;
    EXPECT_EQ(w.windowTitle(), "Price-Events Master (Neural Net Outputs) ");
    Show(w, h);
    w.Pages->setCurrentIndex(PercentPage);
    EXPECT_FALSE(w.SeriesMode());
    // OK stays disabled until a try has found something.
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    ASSERT_TRUE(w.TryClick());
    // The field is in per cent and the definition holds a fraction: 3 becomes 0.03.
    EXPECT_DOUBLE_EQ(w.Definition.CriticalChange, 0.03);
    EXPECT_EQ(w.Definition.OutKind, 0);
    EXPECT_EQ(w.Definition.Kind, 1);
    EXPECT_EQ(w.Definition.FullName, "Price goes up 3.00 %");
    EXPECT_EQ(w.Definition.ShortName, "Up 3.00 %");
    ASSERT_EQ(w.Bars->Count(), 1);
    // The rise from 100 to 105 is 5 %, above the 3 % asked for, and is reported at bar 9, the bar
    // before the jump. The later climb of 0.1 % a bar is too small to count.
    EXPECT_EQ(w.Bars->GetItem(0), 9);
    EXPECT_EQ(w.StaticText1->text(), "1 points");
    EXPECT_TRUE(w.BitBtn2->isEnabled());

    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox3->setCurrentIndex(1);
    // The fall from 105 to 101.85 is 3 %, so a threshold of 2.5 % still finds it.
    w.NumInp1->SetValue(2.5);
    ASSERT_TRUE(w.TryClick());
    EXPECT_EQ(w.Definition.Kind, 0);
    EXPECT_DOUBLE_EQ(w.Definition.CriticalChange, 0.025);
    EXPECT_EQ(w.Definition.ComboBox3ItemIndex, 1);
    EXPECT_EQ(w.Definition.FullName, "Price goes down 2.50 %");
    EXPECT_EQ(w.Definition.ShortName, "Down 2.50 %");

    // No move of this history comes near 50 %. The failed try also takes back the OK that the
    // earlier one had enabled.
    w.NumInp1->SetValue(50);
    EXPECT_FALSE(w.TryClick());
    EXPECT_EQ(w.StaticText1->text(), "0 points");
    EXPECT_FALSE(w.BitBtn2->isEnabled());

    // No bars at all: nothing usable.
    TFindDynamic none;
    TOrvuDoubleList axis;
    TDSS_50Add_New empty;
    empty.AstroSeries = &none;
    empty.TimeAxis = &axis;
    empty.show();
    empty.Pages->setCurrentIndex(PercentPage);
    EXPECT_FALSE(empty.TryClick());
}

TEST(OutputsMaster, TurningPointsNameByTheFirstButtonAndPutTheFlagByteBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    // The zigzag settings are shared by the whole program and are changed below, so they are
    // restored when the test ends.
    testsupport::SettingGuard zigzag(ZigzagSettings);
    History h;
    TDSS_50Add_New w;
    Show(w, h);
    w.Pages->setCurrentIndex(TurningPointsPage);
    // 7 is neither of the flag values the window uses, 0 and 1, so a flag that was not put back
    // cannot go unnoticed.
    ZigzagSettings.ZzFlag = 7;
    {
        ZigzagScript cancel(4.0, false);
        EXPECT_FALSE(w.TryClick());
        // The editor was given 1 although the settings held 7; the next check shows the 7 back,
        // even after a cancel.
        EXPECT_EQ(cancel.seenFlag, 1);
        EXPECT_EQ(ZigzagSettings.ZzFlag, 7);
        EXPECT_EQ(w.Definition.OutKind, 0); // nothing changed
    }
    // Created only after the cancelling script's block has ended, because that one's destructor
    // would otherwise remove this editor.
    ZigzagScript script(4.0);
    struct Case
    {
        // What each button must give: its output code, the two names, and whether the result is a
        // value series instead of a list of event bars.
        QToolButton* button;
        int code;
        const char* full;
        const char* shortName;
        bool series;
    };
    const Case cases[] = {
        {w.SpeedButton1, 2, "TOP point (4.00%)", "Trend->TOP 4.00%", false},
        {w.SpeedButton2, 3, "BOTTOM point (4.00%)", "Trend->BOTTOM 4.00%", false},
        {w.SpeedButton3, 10, "Abs Trend changes (4.00%)", "Abs Trend Changes 4.00%", false},
        {w.SpeedButton4, 11, "Trend changes (4.00%)", "Trend Changes 4.00%", true},
        {w.SpeedButton5, 12, "Detr Zigzag (4.00%)", "Detr Zigzag 4.00%", true},
    };
    for (const Case& c : cases) {
        c.button->setChecked(true);
        // The outcome of the try is not checked, because the checks that follow concern the
        // definition it fills in.
        w.TryClick();
        EXPECT_EQ(w.Definition.OutKind, 1);
        EXPECT_EQ(w.Definition.Kind, c.code);
        EXPECT_EQ(w.Definition.FullName, c.full);
        EXPECT_EQ(w.Definition.ShortName, c.shortName);
        EXPECT_EQ(w.SeriesMode(), c.series);
        // Only the fifth button, code 12, keeps the flag in the stored descriptor. The settings go
        // back to 7 in each case.
        EXPECT_EQ(w.Definition.Indicator.ZzFlag, c.code == 12 ? 1 : 0);
        EXPECT_EQ(w.Definition.Indicator.ZzPercent, 4.0);
        EXPECT_EQ(ZigzagSettings.ZzFlag, 7);
        // A series holds 0 where the zigzag gives nothing, never the empty value.
        for (int j = 0; j < w.Series->Count(); ++j)
            EXPECT_NE(w.Series->GetValue(j), 1e10) << c.code << " " << j;
    }
    // The buttons exclude one another: after the loop only the last one checked is still down.
    EXPECT_EQ(w.Definition.SpeedButtonDown, (std::array<bool, 5>{false, false, false, false, true}));
}

TEST(OutputsMaster, PriceSeriesTakesTheIndicatorsCaptions)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    TDSS_50Add_New w;
    Show(w, h);
    // The test's own folder holds no defaults file, so the window opens on its built-in first
    // choice.
    ASSERT_EQ(w.Pages->currentIndex(), PriceIndicesPage);
    EXPECT_TRUE(w.SeriesMode());
    w.TryClick();
    EXPECT_EQ(w.Definition.Kind, 4);
    EXPECT_EQ(w.Definition.OutKind, 2);
    EXPECT_EQ(w.Definition.Indicator, DefaultRpoDescriptor);
    // The expected names come from the same caption functions the rest of the program uses, so the
    // test does not depend on their wording.
    std::string full, brief;
    IndicatorCaption(DefaultRpoDescriptor, full);
    IndicatorShortCaption(DefaultRpoDescriptor, brief);
    EXPECT_EQ(w.Definition.FullName, full);
    EXPECT_EQ(w.Definition.ShortName, brief);
    // A series has one value for each bar of the history, unlike the event outputs, which list
    // only the bars found.
    EXPECT_EQ(w.Series->Count(), 40);
    // The kinds of mask 1399 and the default record's.
    EXPECT_EQ(w.Frame->KindOfEntry, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 8, 10}));
    // The break key while the window has focus.
    platform::ClearBreakFlag();
    // The key is sent straight to the window, so the test does not depend on which window has the
    // focus.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&w, &key);
    EXPECT_TRUE(platform::BreakRequested());
    // The flag is program-wide; left set, it could stop long work in a later test.
    platform::ClearBreakFlag();
}

TEST(OutputsMaster, ExecuteGivesTheResultAndTheColoursOfTheOutputCount)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    struct Case
    {
        int count;
        // Colours are integers with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
        std::int32_t net, linear, target;
    };
    for (const Case c : {Case{3, 0x0000FF, 0xFF0000, 0x000000}, Case{4, 0xEB00FF, 0x9B8A00, 0x6A0070}}) {
        TDSS_50Add_New w;
        // The count has to be set before the window is executed, as it selects the three line
        // colours. Counts 3 and 4 must give different sets.
        w.OutputCount = c.count;
        TOutputsMasterResult result;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& m = dynamic_cast<TDSS_50Add_New&>(window);
            m.Pages->setCurrentIndex(PercentPage);
            // The try has to come before OK: the button is disabled until bars are found, and
            // clicking a disabled button does nothing.
            m.TryClick();
            m.BitBtn2->click();
            return m.ModalResult();
        });
        ASSERT_TRUE(ExecuteOutputsMaster(w, h.axis, true, QFont(), &h.series, result));
        EXPECT_EQ(w.Definition.NN_Line_Color, c.net);
        EXPECT_EQ(w.Definition.BB_Line_Color, c.linear);
        EXPECT_EQ(w.Definition.Target_Line_Color, c.target);
        // The result carries either bars or a series, never both, according to the kind of output.
        ASSERT_TRUE(result.Bars);
        EXPECT_FALSE(result.Series);
        EXPECT_EQ(result.Bars->Count(), 1);
        EXPECT_EQ(result.Code, 1);
        EXPECT_EQ(result.LongName, "Price goes up 3.00 %");
        EXPECT_EQ(result.ShortName, "Up 3.00 %");
        // The percentage is handed out as entered, 3.0, while the definition keeps 0.03.
        EXPECT_EQ(result.Percent, 3.0);
        EXPECT_EQ(result.Direction, 0);
    }
    // An event output with no bars is refused even after OK; Cancel gives nothing.
    for (const bool ok : {true, false}) {
        TDSS_50Add_New w;
        TOutputsMasterResult result;
        platform::DialogScript script;
        script.AnswerModal([ok](QWidget& window) {
            auto& m = dynamic_cast<TDSS_50Add_New&>(window);
            m.Pages->setCurrentIndex(PercentPage);
            m.NumInp1->SetValue(50);
            m.TryClick();
            // The failed try has left the OK button disabled, so its handler is called directly to
            // reach the check that refuses an empty output.
            if (ok)
                m.OkClick();
            else
                m.BitBtn3->click();
            return m.ModalResult();
        });
        EXPECT_FALSE(ExecuteOutputsMaster(w, h.axis, true, QFont(), &h.series, result));
        EXPECT_FALSE(result.Bars);
        // The window gives up its own bars as well when the output is refused or cancelled.
        EXPECT_FALSE(w.Bars);
    }
    // A series output keeps its series.
    TDSS_50Add_New w;
    TOutputsMasterResult result;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& m = dynamic_cast<TDSS_50Add_New&>(window);
        // No page is chosen here, so the try works on the price series page the window opens with.
        m.TryClick();
        EXPECT_TRUE(m.BitBtn2->isEnabled());
        m.BitBtn2->click();
        return m.ModalResult();
    });
    ASSERT_TRUE(ExecuteOutputsMaster(w, h.axis, true, QFont(), &h.series, result));
    EXPECT_TRUE(result.Series);
    EXPECT_FALSE(result.Bars);
    EXPECT_EQ(result.Code, 4);
}

TEST(OutputsMaster, DefaultWritesTheThreeSectionsAndShowingReadsThem)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    {
        TDSS_50Add_New w;
        Show(w, h);
        // Without a defaults file the built-in values apply. All of them differ from those set
        // next, so a value read back later must come from the file.
        EXPECT_EQ(w.Pages->currentIndex(), PriceIndicesPage);
        EXPECT_EQ(w.ComboBox1->currentText(), "Up");
        EXPECT_EQ(w.ComboBox3->currentText(), "Prior Close to Current Close");
        EXPECT_EQ(w.NumInp1->AsDouble(), 3.0);
        w.Pages->setCurrentIndex(PercentPage);
        w.ComboBox1->setCurrentIndex(1);
        w.ComboBox3->setCurrentIndex(1);
        w.NumInp1->SetValue(1.25);
        TIndicatorDescriptor rsi;
        rsi.Kind = 8;
        rsi.RsiPeriod = 21;
        w.Frame->SetStockIndex(rsi);
        // Saves the state of the controls on all pages, not just the current one. No try is needed
        // before it.
        w.DefaultClick();
    }
    const std::filesystem::path file = ProgramPath(OutputsDefaultsFile);
    ASSERT_TRUE(std::filesystem::exists(file));
    const TSpecIniFile ini(file);
    // The default of -1 is no page, so a missing key would fail here.
    EXPECT_EQ(ini.ReadInteger(OutputsPageSection, "PageIndex", -1), PercentPage);
    // A new window, created after the first is gone, so the file is the only way the values can
    // reach it.
    TDSS_50Add_New w;
    Show(w, h);
    EXPECT_EQ(w.Pages->currentIndex(), PercentPage);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(w.ComboBox3->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(w.NumInp1->AsDouble(), 1.25);
    TIndicatorDescriptor back;
    w.Frame->GetStockIndex(back);
    EXPECT_EQ(back.Kind, 8);
    EXPECT_EQ(back.RsiPeriod, 21);
}

TEST(OutputsMaster, PreviewChartShowsEventLinesAndTheSeriesBand)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    TDSS_50Add_New w;
    Show(w, h);
    w.Pages->setCurrentIndex(PercentPage);
    ASSERT_TRUE(w.TryClick());
    // 40 bars have 39 gaps, so a width of 390 puts neighbouring bars ten pixels apart and bar 9 at
    // x = 90.
    const int width = 390, height = 200;
    const QImage events = Picture(w, width, height);
    const int x = static_cast<int>(std::lround(9.0 / 39.0 * width));
    int red = 0;
    for (int y = 0; y < height; ++y)
        if (IsRed(events.pixel(x, y))) ++red;
    // An event is drawn as a vertical line, so most of its column is red. The check after it takes
    // a point far from the line, which must be white.
    EXPECT_GT(red, height / 2);
    EXPECT_EQ(events.pixel(width / 2 + 3, 2), qRgb(255, 255, 255));

    w.Pages->setCurrentIndex(PriceIndicesPage);
    // The try creates the series that is then overwritten; without it there would be nothing to
    // fill.
    w.TryClick();
    // Fill the series by hand: +1 in the first half, empty after.
    for (int j = 0; j < 40; ++j)
        w.Series->SetValue(j, j < 20 ? 1.0 : 1e10);
    const QImage series = Picture(w, width, height);
    // The scale runs from +1.1 at the top to -1.1 at the bottom, 2.2 in all. The value +1 is 0.1
    // below the top: 0.1 / 2.2 * 200 = 9.09, so row 9, with zero at row 100.
    const int yOne = static_cast<int>(std::lround(0.1 / 2.2 * height));
    const int yZero = height / 2;
    const int band = 0xE9F3FF;
    const QRgb bandRgb = qRgb(band & 0xFF, (band >> 8) & 0xFF, (band >> 16) & 0xFF);
    int bandPixels = 0;
    // Three rows are left out at either edge of the band, so rounding there does not matter. The
    // count may lose further rows to lines drawn across the band.
    for (int y = yOne + 3; y < height - yOne - 3; ++y)
        if (series.pixel(2, y) == bandRgb) ++bandPixels;
    EXPECT_GT(bandPixels, height / 3);
    EXPECT_EQ(series.pixel(2, 1), qRgb(255, 255, 255));
    // The row after yOne is accepted too, to allow for rounding in the chart.
    EXPECT_TRUE(IsRed(series.pixel(width / 4, yOne)) || IsRed(series.pixel(width / 4, yOne + 1)));
    // An empty end next to a value is drawn at 0; further on both ends empty: nothing.
    const int xStep = static_cast<int>(std::lround(19.5 / 39.0 * width));
    // xStep is 195, halfway between bar 19 at 190, the last with a value, and bar 20 at 200, the
    // first empty one.
    bool redNearZero = false;
    for (int y = yZero - 40; y <= yZero + 2; ++y)
        redNearZero = redNearZero || IsRed(series.pixel(xStep, y));
    EXPECT_TRUE(redNearZero);
    // At x = 292 the bars on both sides are empty, so not even a line at zero may appear.
    EXPECT_FALSE(IsRed(series.pixel(width * 3 / 4, yZero)));
}

TEST(OutputColours, ChangedColoursShowAtOnceAndCancelPutsThemBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    History h;
    TOutputDefinition d;
    d.OutKind = 0;
    d.CriticalChange = 0.03;
    TStockEventStruct output(h.series.TimeSet, d, 40);
    output.ShortName = "Up 3.00 %";
    output.NNLineColor = 0x0000FF;
    output.BBLineColor = 0xFF0000;
    output.TargetLineColor = 0;
    // Cancel comes first: it must restore the colour, so that the second round starts from the
    // same three colours.
    for (const bool ok : {false, true}) {
        platform::DialogScript script;
        script.AnswerModal([ok](QWidget& window) {
            auto& c = dynamic_cast<TWWQV_NN_Out_Col&>(window);
            EXPECT_EQ(c.windowTitle(), "NN Outputs Colors: Up 3.00 %");
            // The click opens a colour dialog inside the modal one; it is answered by the colour
            // queued below.
            c.Buttons[1]->click();
            // The output itself has changed already, before OK or Cancel, so Cancel has to write
            // the old colour back.
            EXPECT_EQ(c.Output->BBLineColor, 0x00FF00);
            EXPECT_EQ(c.Swatches[1]->palette().color(QPalette::Window), QColor(0, 255, 0));
            (ok ? c.BitBtn1 : c.BitBtn2)->click();
            return c.ModalResult();
        });
        // Queued before the window is executed, because the colour is asked for while
        // ExecuteOutputColours is still running.
        script.AnswerColor(0x00FF00u);
        EXPECT_EQ(ExecuteOutputColours(output), ok);
        // Only the second colour was edited; the other two must come through both endings
        // unchanged.
        EXPECT_EQ(output.NNLineColor, 0x0000FF);
        EXPECT_EQ(output.BBLineColor, ok ? 0x00FF00 : 0xFF0000);
        EXPECT_EQ(output.TargetLineColor, 0);
    }
}
