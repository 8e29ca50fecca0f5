// "Revealing Astronomical Cycles" end to end, offscreen, in a program run of its own: a fresh program
// folder; "Open Price History File" with the daily fixture and "Calculate"; "Tools" "Revealing
// Astronomical Cycles" opens the term window on the main window's series, whose showing sets its own
// bodies and leaves the style's; "Calculate" finds terms and fills the list, the table and the status
// line; the selected terms become planetary waves on the events clipboard; a new price history closes
// the window.
#include "app/nntarget/nn_target.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/run_options.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_def.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/analyzer/cycle_activity.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/terms/term_outputs.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/terms/analyzer_terms_window.hpp"
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_PLANETARY_TERMS_SESSION";

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
}

TTQV_Pl_Terms* OpenTerms(TForm1& Form)
{
    const MainCommandRow* row = FindCommandRow("RevealingAstronomicalCycles1");
    EXPECT_NE(row, nullptr);
    if (!row) return nullptr;
    EXPECT_STREQ(row->Caption, "Revealing Astronomical Cycles");
    EXPECT_STREQ(row->Place, "Tools");
    EXPECT_TRUE(MainCommandEnabled(row->Handler));
    EXPECT_TRUE(Form.RunCommand(row->Handler));
    TTQV_Pl_Terms* found = nullptr;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TTQV_Pl_Terms*>(f); w && w->isVisible()) found = w;
    return found;
}

// The analyzer's caller: its criteria, minimum period, terms and events.
void AnalyzerTerms(TForm1& Form, const CompositeCriteriaRec& Criteria)
{
    AnalyzerTermsCall call;
    call.AstroSeries = Form.Session.FindDynamic.get();
    call.Profile = Form.Session.LbcProfile.get();
    call.Criteria = Criteria;
    call.Criteria.Objects = MakeByteSet({0, 4}); // replaced by Sun..Pluto
    std::vector<TTerm> terms;
    TEvList events;
    call.Terms = &terms;
    call.Events = &events;

    // A batch run hands back every term once, as copies, and the angle events of all of them.
    TTQV_Pl_Terms1::ExecuteBatch(call);
    ASSERT_GE(terms.size(), 1u);
    for (const TTerm& t : terms) {
        EXPECT_EQ(t.Overtones, 0) << "a copy carries no coefficients";
        EXPECT_EQ(t.SinCoef[1], 0);
    }
    const bool hasMoon =
        std::any_of(terms.begin(), terms.end(), [](const TTerm& t) { return t.Body1 == 1 || t.Body2 == 1; });
    EXPECT_TRUE(hasMoon) << "the Moon is among the window's bodies";
    const int handedEvents = events.Count();
    int sectors = 0;
    for (const TTerm& t : terms)
        sectors += static_cast<int>(TermSectorAngles(TermSectorOrb(t, Criteria)).size());
    EXPECT_EQ(handedEvents, sectors);
    // Again: nothing the caller has is handed back twice.
    const std::size_t handedTerms = terms.size();
    TTQV_Pl_Terms1::ExecuteBatch(call);
    EXPECT_EQ(terms.size(), handedTerms);
    EXPECT_EQ(events.Count(), handedEvents);

    // A minimum of 30 days never accepts a term below it (the Moon's 29.5 days among them).
    std::vector<TTerm> longTerms;
    call.Terms = &longTerms;
    call.Events = nullptr;
    call.MinTermPeriod = 30;
    TTQV_Pl_Terms1::ExecuteBatch(call);
    for (const TTerm& t : longTerms)
        EXPECT_GE(t.PeriodDays, 30);
    call.MinTermPeriod = 0;

    // The terms the caller has are known (drawn grey without "New").
    call.Terms = &terms;
    call.Events = &events;
    {
        TTQV_Pl_Terms1 w;
        w.KeepAfterClose = true;
        w.Call = call;
        w.AstroSeries = call.AstroSeries;
        w.Profile = call.Profile;
        w.show();
        w.BitBtn1Click();
        ASSERT_GE(w.ListBox1->count(), 1);
        for (const TTerm& t : w.Search->Terms)
            EXPECT_TRUE(w.IsKnownTerm(t));
        EXPECT_EQ(w.ListBox1->item(0)->text().toStdString().find('\t'), std::string::npos);
        w.ListBox1->grab(); // the owner-drawn items
        w.hide();
    }

    // Modal: "Delete All" then OK hands back nothing; "Break" at once ends with 0 terms; Cancel hands
    // back nothing.
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TTQV_Pl_Terms1&>(window);
        w.BitBtn1Click();
        EXPECT_GE(w.ListBox1->count(), 1);
        w.Timer1Timer1();
        EXPECT_TRUE(w.SpeedButton2->isEnabled());
        w.SpeedButton2->click();
        EXPECT_EQ(w.ListBox1->count(), 0);
        EXPECT_EQ(w.Panel2->text(), "0 terms");
        EXPECT_EQ(w.Events.Count(), 0);
        w.OkButton->click();
        return w.ModalResult();
    });
    std::vector<TTerm> none;
    TEvList noEvents;
    call.Terms = &none;
    call.Events = &noEvents;
    EXPECT_TRUE(TTQV_Pl_Terms1::Execute(call));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(noEvents.Count(), 0);
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TTQV_Pl_Terms1&>(window);
        // "Break" pressed as the run shows it.
        QTimer::singleShot(0, &w, [&w] { w.BitBtn4->click(); });
        w.BitBtn1Click();
        EXPECT_EQ(w.ListBox1->count(), 0);
        EXPECT_EQ(w.Panel2->text(), "0 terms");
        w.CancelButton->click();
        return w.ModalResult();
    });
    EXPECT_FALSE(TTQV_Pl_Terms1::Execute(call));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(script.Remaining(), 0u);
}

// The analyzer's activity of an extracted cycle, its spectrum and "W".
void Activity(TForm1& Form, const CompositeCriteriaRec& Criteria)
{
    ASSERT_TRUE(Form.RunCommand("SpeedButtonSpectrumClick"));
    auto* w = dynamic_cast<TSS_S29N1*>(platform::FindFormOfClass(SpectrumAnalyzerClass));
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->Analysis.Spectrum.Count(), 0);
    w->BitBtn1->click(); // "Extr"
    ASSERT_GE(w->ListBox1->count(), 1);
    w->CheckBox2->setChecked(true);
    EXPECT_FALSE(w->GroupBox8->isHidden());
    w->ListBox1->setCurrentRow(0);
    w->ListBox1Click();
    EXPECT_NEAR(w->Analysis.ActivityPeriod, w->Analysis.CyclePeriod(0), 1e-9);
    EXPECT_EQ(w->ActivityLayer.Count(), static_cast<int>(w->Analysis.TargetSeries.Count()));
    w->BitBtn13->click();
    EXPECT_EQ(w->ActivitySpectrum.Count(), ActivitySpectrumPoints);
    EXPECT_FALSE(w->GroupBox6->isHidden());
    {
        // The time scale of the target's span runs along the bottom of the activity diagram: its black
        // axis line and ticks on a white strip.
        const QImage diagram = w->PaintBox1->RenderPicture().convertToFormat(QImage::Format_RGB32);
        int white = 0, black = 0;
        for (int y = diagram.height() - 50; y < diagram.height(); ++y)
            for (int x = 0; x < diagram.width(); ++x) {
                white += diagram.pixel(x, y) == qRgb(255, 255, 255);
                black += diagram.pixel(x, y) == qRgb(0, 0, 0);
            }
        EXPECT_GT(white, 0);
        EXPECT_GT(black, diagram.width() / 2);
    }
    {
        // The pointed period is read off and the small box draws the pair figure in red on pale yellow.
        const int width = w->PaintBox4A->width();
        w->PaintBox4AMouseMove(width / 2);
        const double mid = (w->Analysis.PeriodMin + w->Analysis.PeriodMax) / 2 / OneDayJC;
        EXPECT_NEAR(w->PointedActivityPeriod, mid,
                    (w->Analysis.PeriodMax - w->Analysis.PeriodMin) / OneDayJC / width * 2);
        EXPECT_TRUE(w->Panel23->text().endsWith(" cycle activity"));
        EXPECT_TRUE(w->Panel23->text().contains("  of  "));
        const QImage pair = w->FlickerFreePaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(pair.pixel(0, 0), qRgb(255, 255, 128));
        int red = 0;
        for (int y = 0; y < pair.height(); ++y)
            for (int x = 0; x < pair.width(); ++x)
                red += pair.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_GT(red, 0);
    }
    // A click near a peak of the activity spectrum picks a W cycle: the Cycle Box gets its line and
    // twelve phases per overtone. (The fixture's short layer has no inner peak: one is laid in.)
    const int best = 200;
    for (int i = 0; i < ActivitySpectrumPoints; ++i)
        w->ActivitySpectrum.SetItem(i, 100.0 - std::abs(i - best));
    {
        const int events = CycleBoxEvents().Count();
        w->PaintBox4AMouseDown((best + 5) * w->PaintBox4A->width() / (ActivitySpectrumPoints - 1));
        ASSERT_EQ(w->ActivityCycles.Count(), 1);
        EXPECT_EQ(w->ListBox3->count(), 1);
        EXPECT_EQ(w->ListBox2->item(w->ListBox2->count() - 1)->text().left(8), "W Cycle ");
        EXPECT_GT(CycleBoxEvents().Count(), events);
        EXPECT_EQ((CycleBoxEvents().Count() - events) % 12, 0);
        EXPECT_TRUE(w->Panel7->text().contains(" + 1 w cycl."));
        EXPECT_NEAR(w->ActivityCycles.GetItem(0),
                    ActivityPeriodAt(w->Analysis.PeriodMin, w->Analysis.PeriodMax, best) / OneDayJC, 1e-6);
    }
    // "W" over the cycles: every term it takes is at least as long as the cycle it came from.
    w->TFrame_Composite_Criteria1->SetSettings(Criteria, Form.Session.FindDynamic.get());
    w->SpeedButton21->click();
    double shortest = 1e300;
    for (int i = 0; i < w->ListBox1->count(); ++i)
        shortest = std::min(shortest, w->Analysis.CyclePeriod(i));
    for (const TTerm& t : w->WCycleTerms)
        EXPECT_GE(t.PeriodDays, shortest);
    EXPECT_EQ(w->ListBox4->count(), static_cast<int>(w->WCycleTerms.size()));
    // Each term line begins with its bodies' glyphs, never their code letters.
    for (int i = 0; i < w->ListBox4->count(); ++i) {
        const QString line = w->ListBox4->item(i)->text();
        EXPECT_GE(line.at(0).unicode(), 0x2600) << line.toStdString();
    }
    // "Hide" puts the W-cycles group away; the activity spectrum shows it again.
    w->BitBtn18A->click();
    EXPECT_TRUE(w->GroupBox6->isHidden());
    w->BitBtn13->click();
    EXPECT_FALSE(w->GroupBox6->isHidden());
    w->close();
    QCoreApplication::processEvents();
}

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);

    // The style's bodies without the Moon: the window's own set has it, the style keeps its own.
    CurrentAnalysisStyle.AstroCriteria.Objects = MakeByteSet({0, 4, 5});
    const TByteSet styleBodies = CurrentAnalysisStyle.AstroCriteria.Objects;
    QPointer<TTQV_Pl_Terms> first = OpenTerms(Form);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->windowTitle(), "Revealing Astronomical Cycles");
    EXPECT_EQ(first->AstroSeries, Form.Session.FindDynamic.get());
    CompositeCriteriaRec criteria;
    first->TFrame_Composite_Criteria1->GetSettings(criteria);
    EXPECT_EQ(criteria.Objects, PlanetaryTermBodies(false));
    EXPECT_EQ(CurrentAnalysisStyle.AstroCriteria.Objects, styleBodies);
    QPointer<TTQV_Pl_Terms> second = OpenTerms(Form);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(CurrentAnalysisStyle.AstroCriteria.Objects, styleBodies) << "shown twice, the style stays";
    second->close();
    QCoreApplication::processEvents();

    // A lenient search so that the short history gives terms.
    TTQV_Pl_Terms& w = *first;
    criteria.CriticalCorrelation = 0.01;
    criteria.VerificationIntervals = 1;
    criteria.ProjectionCycles = 3;
    w.TFrame_Composite_Criteria1->SetSettings(criteria, Form.Session.FindDynamic.get());
    w.BitBtn1->click();
    ASSERT_TRUE(w.Search);
    const int terms = static_cast<int>(w.Search->Terms.size());
    ASSERT_GE(terms, 1) << "no term on the fixture";
    ASSERT_EQ(w.ListBox1->count(), terms);
    EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), TermText(w.Search->Terms[0]));
    w.TFrame_Composite_Criteria1->GetSettings(criteria);
    EXPECT_EQ(w.Panel2->text().toStdString(),
              std::to_string(terms) + " terms, " +
                  std::to_string(qv::CountNeuralNetInputs(w.Search->Terms, criteria)) + " inputs for NN");
    // The network inputs went to the events clipboard: the plain numeric event and the sectors.
    EXPECT_EQ(EventsClipboard().Count(), qv::CountNeuralNetInputs(w.Search->Terms, criteria));

    // The table: the bodies in both headers as glyphs, grey above the diagonal.
    EXPECT_FALSE(w.StringGrid1->isHidden());
    const int n = w.StringGrid1->rowCount();
    ASSERT_GE(n, 2);
    for (int k = 1; k < n; ++k) {
        EXPECT_GE(w.StringGrid1->item(0, k)->text().at(0).unicode(), 0x2600) << k;
        EXPECT_EQ(w.StringGrid1->item(k, 0)->text(), w.StringGrid1->item(0, k)->text()) << k;
    }
    if (n > 2) {
        EXPECT_EQ(w.StringGrid1->item(1, 2)->background().color().rgb() & 0xFFFFFF, 0x808080u);
    }

    // The curve and the spectrum plot draw; the mouse over the plot reads a period.
    w.PaintBox1->grab();
    w.PaintBox1MouseMove(w.PaintBox1->width() / 2, 10);
    EXPECT_FALSE(w.Panel7->text().isEmpty());

    // "Create Planetary Wave" with every term selected: one wave event each on the clipboard.
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    w.ListBox1->setCurrentRow(0);
    w.ListBox1->selectAll();
    w.Timer1Timer();
    ASSERT_TRUE(w.BitBtn2->isEnabled());
    w.BitBtn2->click();
    ASSERT_EQ(EventsClipboard().Count(), terms);
    EXPECT_EQ(EventsClipboard().Item(0).Event._T, EventKind::Wave);

    // "Manually": the selector frame is shown and its indicator is the target of every candidate.
    EXPECT_TRUE(w.Frame_Stock_Index1->isHidden());
    w.ComboBox1->setCurrentIndex(1);
    EXPECT_FALSE(w.Frame_Stock_Index1->isHidden());
    w.BitBtn1->click();
    ASSERT_EQ(w.Search->Manual.Count(), Form.Session.FindDynamic->TimeSet.Count());
    int filled = 0;
    for (int t = 1; t < w.Search->Manual.Count(); ++t)
        if (w.Search->Manual[t] != 0 && !IsEmptyValue(w.Search->Manual[t])) ++filled;
    EXPECT_GT(filled, 100) << "the manual target computed";
    w.ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(w.Frame_Stock_Index1->isHidden());

    // "Create NN Projection Line": the request "Astro Model" with input modes 1 and 0, sent once.
    int sent = 0;
    TNNRequest request;
    w.SendNNRequest = [&](platform::WParam WParam, platform::LParam LParam) {
        ++sent;
        request = UnpackNNRequest(WParam, LParam);
    };
    w.CheckBox1->setChecked(true);
    w.BitBtn1->click();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(request.ShowNN, 1);
    EXPECT_EQ(request.ShowBB, 0);
    EXPECT_EQ(NNRequestFields.Title, "Astro Model");
    w.CheckBox1->setChecked(false);
    w.SendNNRequest = nullptr;

    // The neural-net window's batch run: fewer terms than its minimum give only the plain numeric
    // event; the window is freed afterwards.
    const int formsBefore = static_cast<int>(platform::AllForms().size());
    CurrentAnalysisStyle.AstroCriteria = criteria;
    TTQV_Pl_Terms::Execute(Form.Session.FindDynamic.get(), Form.Session.LbcProfile.get(), 10000, true, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(EventsClipboard().Count(), 1);
    EXPECT_TRUE(IsPlainNumericEvent(EventsClipboard().Item(0).Event));
    EXPECT_EQ(static_cast<int>(platform::AllForms().size()), formsBefore);

    // "Extract Astronomical Cycles" of the neural-net window: one click searches and closes with OK;
    // the inputs also go to the network's list.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TTQV_Pl_Terms&>(window);
            EXPECT_TRUE(d.CheckBox1->isHidden());
            EXPECT_EQ(d.BitBtn1->text(), "OK");
            d.LoadStyleCriteria();
            d.BitBtn1->click();
            return d.ModalResult();
        });
        TEvList inputs;
        EXPECT_TRUE(TTQV_Pl_Terms::ExecuteForNeuralNet(Form.Session.FindDynamic.get(),
                                                       Form.Session.LbcProfile.get(), &inputs));
        EXPECT_GT(inputs.Count(), 1);
        EXPECT_TRUE(IsPlainNumericEvent(inputs.Item(0).Event));
        EXPECT_EQ(script.Remaining(), 0u);
    }

    AnalyzerTerms(Form, criteria);
    Activity(Form, criteria);

    // A new price history closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
}

TEST(PlanetaryTerms, IntradayBarsAddAscAndMc)
{
    const TByteSet daily = PlanetaryTermBodies(false), intraday = PlanetaryTermBodies(true);
    for (int b = 0; b <= 9; ++b) {
        EXPECT_TRUE(daily.test(static_cast<std::size_t>(b)));
        EXPECT_TRUE(intraday.test(static_cast<std::size_t>(b)));
    }
    EXPECT_EQ(daily.count(), 10u);
    EXPECT_EQ(intraday.count(), 12u);
    EXPECT_TRUE(intraday.test(18));
    EXPECT_TRUE(intraday.test(27));
}

TEST(PlanetaryTermsSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") testsupport::RunProgramWith(Session);
}

TEST(PlanetaryTermsEndToEnd, ToolsOpensTheTermWindowWhichFindsTermsAndMakesWaves)
{
    EXPECT_TRUE(testsupport::RunSessionProcess(SessionVariable, "1", "PlanetaryTermsSession.DISABLED_Run*",
                                               testsupport::TestHome()));
}

} // namespace
