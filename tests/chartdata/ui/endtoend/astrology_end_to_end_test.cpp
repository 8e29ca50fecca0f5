// The astrological side of the program end to end, offscreen, in two program runs on one fresh
// program folder: "First Trade Date" sets the natal chart through the chart data dialog and adds it
// to the favourites; the options window's "Orbis" changes an orb and "Astrological Font" a glyph
// colour; the Tools menu's "Ephemeris" calculates its table and contacts, the planetary lines analyzer
// adds a line, "Planetary Lines Predictor" searches through two points, "Planetary Picture Time" draws
// the Sun's ingresses on the main chart and keeps the picture in its library, "Eclipse Finder" lists
// the eclipses of 2017-2018 and shows the total one; "Daily Aspects" lists a day and its alarm warns
// with the clock set by the test; "Customize Objects" adds a Uranian planet. The program closes;
// started again, the orb, the glyph colour, the favourite, the picture library and the user object
// are back.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_window.hpp"
#include "chartdata/settings/orb_settings.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/chartdialog/favorite_charts_window.hpp"
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "chartdata/ui/dailyaspects/daily_aspects_window.hpp"
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"
#include "chartdata/ui/settings/fonts_dialog.hpp"
#include "chartdata/ui/settings/orbs_dialog.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "models/ephemeris/lines/planets_line.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
#include "models/ephemeris/ui/linespredictor/lines_predictor_window.hpp"
#include "models/ephemeris/ui/picture/picture_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/daily_price_file.hpp"
#include "support/metrics_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr const char* RunVariable = "QUORVANE_ASTROLOGY_RUN";
constexpr std::uint32_t GlyphColour = 0x00336699;

QAction* MenuRow(TForm1& Form, const char* Name)
{
    Form.Timer1Timer();
    auto* row = Form.findChild<QAction*>(QString::fromLatin1(Name));
    EXPECT_NE(row, nullptr) << Name;
    if (row) EXPECT_TRUE(row->isEnabled()) << Name;
    return row;
}

template <class W> W* OpenedWindow()
{
    W* found = nullptr;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<W*>(f)) found = w;
    return found;
}

void FirstRun(TForm1& Form)
{
    UserObjects().Clear();
    // The daily history the charts are drawn over, inside the span of the program folder's metrics
    // file, so that the planetary picture reads the program's own planetary-time positions.
    const std::filesystem::path prices = platform::ProgramFolder() / "astrology_prices.txt";
    testsupport::WriteDailyPriceFile(prices, testsupport::MetricsSpanFirstDate(), 200, [](int i) {
        return 100 + 0.05 * i + 4 * std::sin(i * 2 * 3.14159265358979 / 29.53);
    });
    testsupport::OpenPriceHistory(Form, prices.parent_path().string(), prices.filename().string());
    // "First Trade Date": the natal chart, kept among the favourites.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TDATA_DLG&>(window);
            d.NameEdit->setText(QStringLiteral("First trade"));
            d.YearEdit->SetValue(1990);
            d.MonthEdit->SetValue(3);
            d.DayEdit->setValue(15);
            platform::DialogScript favourites;
            favourites.AnswerModal([](QWidget& w) {
                auto& f = dynamic_cast<TDD_Favorite&>(w);
                f.SpeedButton1Click(); // "Add to ..."
                EXPECT_EQ(f.ListBox1->count(), 1);
                return static_cast<int>(platform::mrCancel);
            });
            d.SpeedButton34->click();
            EXPECT_EQ(favourites.Remaining(), 0u);
            d.OKBtn->click();
            return d.ModalResult();
        });
        MenuRow(Form, "FirstTradeData1")->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(ChartRecords[0].ChartName, "First trade");
        EXPECT_EQ(ChartRecords[0].Year, 1990);
    }

    // The options window: an orb and a glyph colour.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& options = dynamic_cast<TSS_MTOptions&>(window);
            platform::DialogScript orbs;
            orbs.AnswerModal([](QWidget& w) {
                auto& d = dynamic_cast<TDD_Orb&>(w);
                d.StringGrid1->item(0, 1)->setText(QStringLiteral("3,5"));
                d.OKBtn->click();
                return d.ModalResult();
            });
            options.BitBtnOrbis->click();
            EXPECT_EQ(orbs.Remaining(), 0u);
            platform::DialogScript fonts;
            fonts.AnswerModal([](QWidget& w) {
                auto& f = dynamic_cast<TDD_Font&>(w);
                f.ListBoxObjects->setCurrentRow(2);
                platform::DialogScript colour;
                colour.AnswerColor(GlyphColour);
                f.ColorBtn->click();
                f.OKBtn->click();
                return f.ModalResult();
            });
            options.BitBtnAstroFont->click();
            EXPECT_EQ(fonts.Remaining(), 0u);
            options.SetModalResult(platform::mrCancel);
            return options.ModalResult();
        });
        EXPECT_TRUE(Form.RunCommand("BitBtn4Click"));
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(OrbTable[0][1], 35);
        EXPECT_EQ(BodyGlyphRecords[2].Color, GlyphColour);
    }

    // "Ephemeris": a calculation fills the table; the horizontal diagram searches its contacts.
    {
        MenuRow(Form, "Ephemeris1")->trigger();
        auto* ephemeris = OpenedWindow<TWW_EphemN>();
        ASSERT_NE(ephemeris, nullptr);
        ephemeris->SpinLines->setValue(100);
        ephemeris->BitBtn3->click();
        ASSERT_TRUE(ephemeris->Computed());
        EXPECT_EQ(ephemeris->StringGrid1->model()->rowCount(), 101);
        ephemeris->PageControl->setCurrentIndex(2);
        EXPECT_EQ(ephemeris->PageControl->currentIndex(), 2);
        EXPECT_FALSE(ephemeris->Aspects().empty());
        ephemeris->close();
    }

    // The planetary lines analyzer: the Sun against the transit Mars, one line (over the positions of
    // "Calculate": without them it adds no line that draws nothing).
    {
        Form.BitBtn1->click(); // "Calculate": the bar table
        MenuRow(Form, "PlanetaryLines1")->trigger();
        auto* analyzer = OpenedWindow<TSS_S37_Tit>();
        ASSERT_NE(analyzer, nullptr);
        analyzer->ComboBox1->setCurrentIndex(0);
        analyzer->ComboBox2->setCurrentIndex(4);
        analyzer->BitBtn1->click();
        EXPECT_EQ(analyzer->LineList().Count(), 1);
        analyzer->close();
    }

    // "Planetary Lines Predictor": two points on a known line, and the search finds lines.
    {
        Form.BitBtn1->click(); // "Calculate": the bar table
        ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
        MenuRow(Form, "PlanetaryLinesOptmizer1")->trigger();
        auto* predictor = OpenedWindow<TMM_Lines_Tit>();
        ASSERT_NE(predictor, nullptr);
        const TLineSearchSettings s = predictor->ReadSettings();
        TPlanetsLine line(Form.Session.FindDynamic.get());
        line.Calculate(1, 0, s.PriceLow, s.PriceHigh, 1, 4, 0, 0, 1, 0, 1.0, 0, 1, 4, nullptr);
        const int bars = Form.Session.FindDynamic->BarCount();
        for (int bar : {bars / 4, bars * 3 / 4})
            predictor->ActivePoints.push_back({bar, 0, line.CopyValue(bar, line.FirstCopy + 1)});
        predictor->TransitSet = MakeByteSet({0, 4});
        predictor->Harmonics = MakeByteSet({1});
        predictor->SpinEdit2->setValue(2);
        predictor->Timer1Timer();
        platform::DialogScript found;
        found.AnswerMessage(platform::mrOk, "of them are important");
        predictor->BitBtn2->click();
        EXPECT_EQ(found.Remaining(), 0u);
        EXPECT_GT(predictor->ResultLines.Count(), 0);
        predictor->close();
    }

    // "Planetary Picture Time": the Sun with the sign ingress preset, its times on the main chart,
    // and the picture kept in the library.
    {
        MenuRow(Form, "PlanetaryPicture1")->trigger();
        auto* picture = OpenedWindow<TSS_Pl_Pict10A>();
        ASSERT_NE(picture, nullptr);
        const auto colourOnChart = [&](platform::TColor Colour) {
            QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
            {
                platform::Canvas canvas(&image);
                Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
            }
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    n += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
                }
            return n;
        };
        const int before = colourOnChart(picture->LineColor);
        picture->BodyButtons[0]->click();
        picture->Preset(1);
        picture->BitBtn1->click();
        EXPECT_FALSE(picture->Picture.Samples.empty());
        EXPECT_GT(colourOnChart(picture->LineColor), before) << "the ingress times on the main chart";
        picture->AddToLibrary();
        EXPECT_EQ(picture->Library.size(), 1u);
        picture->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Eclipse Finder": the solar eclipses of two years; the total one shown on the map.
    {
        MenuRow(Form, "EclipseFinder1")->trigger();
        auto* finder = OpenedWindow<TWEclipseFinder>();
        ASSERT_NE(finder, nullptr);
        finder->SpinEdit3->setValue(2017);
        finder->SpinEditDT->setValue(2);
        finder->SpeedButton1->click();
        int total = -1;
        for (int i = 0; i < finder->ListBox1->count(); ++i)
            if (finder->ListBox1->item(i)->text().contains(QStringLiteral("[Total]"))) total = i;
        ASSERT_GE(total, 0);
        finder->ListBox1->setCurrentRow(total);
        finder->ListBox1Click();
        ASSERT_NE(finder->Displayed, nullptr);
        finder->close();
    }

    // "Daily Aspects": one day, and the alarm of an armed event with the clock set here.
    {
        MenuRow(Form, "DailyAspects1")->trigger();
        auto* daily = OpenedWindow<TD_History>();
        ASSERT_NE(daily, nullptr);
        daily->Calendar1->setSelectedDate(QDate(2024, 4, 1));
        const double morning = JulianCenturies1900(2024, 4, 1, 14);
        DailyPresentClock() = [morning] { return morning; };
        daily->BitBtn1->click();
        ASSERT_FALSE(daily->Events.empty());
        int future = -1;
        for (std::size_t i = 0; i < daily->Events.size() && future < 0; ++i)
            if (daily->Flags.Future[i]) future = static_cast<int>(i);
        ASSERT_GE(future, 0);
        daily->ListBox1DblClick(future);
        const double moment = daily->Events[static_cast<std::size_t>(future)].Event.Value;
        daily->SpinEdit3->setValue(10);
        DailyPresentClock() = [moment] { return moment - 10 * OneDayT / 1440 + 1e-9; };
        platform::DialogScript alarm;
        alarm.AnswerMessage(platform::mrOk, "Event will be in 10 minutes !");
        daily->Timer1Timer();
        EXPECT_EQ(alarm.Remaining(), 0u);
        DailyPresentClock() = nullptr;
        daily->close();
    }

    // "Customize Objects": a Uranian planet.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TW_Add_NewObj&>(w);
            d.UranianList->setCurrentRow(0);
            d.AddPlanetBtn->click();
            EXPECT_EQ(d.ObjectList->count(), 1);
            d.CloseBtn->click();
            return d.ModalResult();
        });
        MenuRow(Form, "CustomizeObjects1")->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(UserObjects().Count(), 1);
    }
}

void SecondRun(TForm1& Form)
{
    // The picture library is back in a new picture window.
    MenuRow(Form, "PlanetaryPicture1")->trigger();
    auto* picture = OpenedWindow<TSS_Pl_Pict10A>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Library.size(), 1u);
    picture->close();
    EXPECT_EQ(OrbTable[0][1], 35);
    EXPECT_EQ(BodyGlyphRecords[2].Color, GlyphColour);
    TDD_Favorite favourites;
    favourites.LoadFavorites();
    ASSERT_EQ(favourites.Favorites.size(), 1u);
    EXPECT_EQ(favourites.Favorites[0].Name, "First trade");
    ASSERT_EQ(UserObjects().Count(), 1);
}

} // namespace

TEST(AstrologyRunSession, DISABLED_Run)
{
    const QByteArray run = qgetenv(RunVariable);
    if (run == "1") testsupport::RunProgramWith(FirstRun);
    if (run == "2") testsupport::RunProgramWith(SecondRun);
}

TEST(AstrologyEndToEnd, TheToolsAcrossARestart)
{
    const std::filesystem::path home = testsupport::FreshFolder("astrology_end_to_end");
    testsupport::WriteBytes(
        home / ChartKindsFileName,
        "[TRANSITS]\r\nName=Transits\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
        "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n");
    ASSERT_TRUE(testsupport::RunSessionProcess(RunVariable, "1", "AstrologyRunSession.DISABLED_Run*", home));
    ASSERT_TRUE(testsupport::RunSessionProcess(RunVariable, "2", "AstrologyRunSession.DISABLED_Run*", home));
}
