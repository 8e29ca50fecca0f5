// The main window's view commands, "Calculate" and "Refresh", the warning box and the small routines
// that the mouse tools, the LBC and the options call.
#include "app/calculation/astro_calculation.hpp"
#include "app/options/objects_in_use.hpp"
#include "app/startup/current_chart.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/strategy_window_hooks.hpp"
#include "app/ui/useobjects/use_objects_window.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

// Builds the calculation and chart controls of the main window and turns commands into changes of
// the shared Session, which holds the viewed interval, its history and the price series. The
// controls are built first, and the same step enters the handlers in ownCommands_ under the names
// that the buttons pass to RunCommand. View commands hand Session.ChangeView a callback that
// receives the interval together with its stack. A calculation closes models and strategies,
// gathers its settings, computes the series and then repaints, and it can be broken off on the
// way. Feature flags decide which astronomy and back testing controls are visible.
constexpr int BackTestingFeature = 2; // the "Back Testing" menu
constexpr int AstronomyFeature = 4;   // the astronomy commands and the bar table

// Keeps the 'Click "Calculate" Button' box centred over the chart, a quarter of the free height down;
// showing, its first button takes the keyboard, so that Enter calculates.
class CentreOverChart : public QObject
{
public:
    // The box is the QObject parent, so Qt deletes this filter together with it and the caller
    // need not keep a pointer.
    CentreOverChart(QWidget* Chart, QWidget* Box, QWidget* First)
        : QObject(Box), chart_(Chart), box_(Box), first_(First)
    {
        Chart->installEventFilter(this);
        Box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both watched widgets report here, so the sender decides the reaction: the box showing
        // moves the focus, the chart showing or changing size moves the box. Returning false
        // leaves the event to the widget's normal handling. A disabled first button is passed
        // over, because it could not take the keyboard.
        if (watched == box_) {
            if (event->type() == QEvent::Show && first_->isEnabled()) first_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
        return false;
    }
    void Place()
    {
        // The size has to be settled first, since the centring below is worked out from it.
        box_->adjustSize();
        // The chart and the box may have different parents, so the chart's corner is converted to
        // the coordinates of the box's parent. Qt requires that parent to be an ancestor of the
        // chart.
        const QPoint origin = chart_->mapTo(box_->parentWidget(), QPoint(0, 0));
        // With the chart at (0, 0) and 1000 by 600 pixels, a box of 200 by 80 goes to x = 800 / 2
        // = 400 and y = 520 / 4 = 130.
        box_->move(origin.x() + (chart_->width() - box_->width()) / 2,
                   origin.y() + (chart_->height() - box_->height()) / 4);
        box_->raise();
    }

private:
    QWidget* chart_;
    QWidget* box_;
    QWidget* first_;
};

// Every action of the menu bar, its sub-menus included, with that caption (as the user reads it).
void ActionsWithCaption(const QList<QAction*>& Actions, const QString& Caption, std::vector<QAction*>& Found)
{
    // Matches are appended and Found is never cleared here, so a caller can gather several
    // captions in one vector. An action that can be reached through two menus is added twice.
    for (QAction* a : Actions) {
        if (QString::fromStdString(CaptionAsRead(a->text().toStdString())) == Caption) Found.push_back(a);
        // The descent does not depend on the match above: an action that opens a sub-menu can
        // itself be found and still have its entries searched.
        if (QMenu* sub = a->menu()) ActionsWithCaption(sub->actions(), Caption, Found);
    }
}

} // namespace

// Creates the child widgets and stores them in the form's members, so it has to run before the
// handlers below that use those members without a null check. Inside, the order matters for
// ListBox1, which must exist before BuildPortfolioControls moves it.
void TForm1::BuildViewControls()
{
    // The charting panel's column (its buttons come from the command map).
    auto* charting = new QVBoxLayout(Panel11);
    charting->setContentsMargins(1, 1, 1, 1);
    // The count buttons and "Clear Charting Tools", shown by the chart's painting when they have
    // something to count, at the foot of the column in a place of their own that they keep while
    // hidden: coming and going they move none of the figure tools above them.
    auto* counts = new QWidget(Panel11);
    counts->setObjectName(QStringLiteral("PanelCounts"));
    auto* countsColumn = new QVBoxLayout(counts);
    countsColumn->setContentsMargins(0, 0, 0, 0);
    countsColumn->setSpacing(0);
    // Pairs the address of each button member with its row name in the command map; the order here
    // is the order in the column. FindCommandRow's result is dereferenced unchecked, so a name in
    // this table must have a row there.
    const std::pair<QToolButton**, const char*> counted[] = {
        {&SpeedButton60, "SpeedButton60"}, {&SpeedButton57, "SpeedButton57"},
        {&SpeedButton58, "SpeedButton58"}, {&SpeedButton61, "SpeedButton61"},
        {&SpeedButton59, "SpeedButton59"}, {&SpeedButton62, "SpeedButton62"}};
    for (const auto& [button, name] : counted) {
        *button = static_cast<QToolButton*>(CommandButton(*FindCommandRow(name), counts));
        // sizePolicy() returns a copy, so the changed policy has to be set back on the button to
        // take effect.
        QSizePolicy policy = (*button)->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        (*button)->setSizePolicy(policy);
        (*button)->setVisible(false);
        countsColumn->addWidget(*button);
    }
    // The stretch takes the spare height between what is put above it and the counts, which is
    // what holds them at the foot of the column.
    charting->addStretch();
    charting->addWidget(counts);

    // 'Click "Calculate" Button' over the chart.
    GroupBox1 = new QGroupBox(QStringLiteral("Click \"Calculate\" Button"), Panel5);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* calculate = new QHBoxLayout(GroupBox1);
    BitBtn1 = new QPushButton(QStringLiteral("Calculate"), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn8 = new QPushButton(QStringLiteral("Options"), GroupBox1);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    calculate->addWidget(BitBtn1);
    calculate->addWidget(BitBtn8);
    // The click travels by command name. The entry for BitBtn1Click is made at the end of this
    // method, those for BitBtn8Click and BitBtn17Click in AddViewCommands.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand("BitBtn1Click"); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { RunCommand("BitBtn8Click"); });
    new CentreOverChart(PaintBoxM, GroupBox1, BitBtn1);

    // The warning box of the price-history check: red bold text, hidden until a check leaves messages.
    GroupBox7 = new QGroupBox(Panel5);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    GroupBox7->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; font-weight: bold; }"));
    auto* warnings = new QVBoxLayout(GroupBox7);
    Memo1 = new QPlainTextEdit(GroupBox7);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    BitBtn17 = new QPushButton(QStringLiteral("Hide"), GroupBox7);
    BitBtn17->setObjectName(QStringLiteral("BitBtn17"));
    warnings->addWidget(Memo1);
    warnings->addWidget(BitBtn17, 0, Qt::AlignRight);
    // The index count - 1 puts the box just before the last item of the panel's layout: with three
    // items it becomes the third and the old third moves to fourth place. The cast relies on
    // Panel5 already having a vertical box layout.
    static_cast<QVBoxLayout*>(Panel5->layout())->insertWidget(Panel5->layout()->count() - 1, GroupBox7);
    GroupBox7->hide();
    connect(BitBtn17, &QPushButton::clicked, this, [this] { RunCommand("BitBtn17Click"); });

    // The portfolio data list.
    auto* portfolio = new QVBoxLayout(TabSheet3);
    ListBox1 = new QListWidget(TabSheet3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    portfolio->addWidget(ListBox1);
    // Qt also sends this signal with row -1 when the list is emptied, so the handler has to cope
    // with no selection.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // Takes ListBox1 out of this layout again and puts it in a group of its own, so the list must
    // be created and added before this call.
    BuildPortfolioControls(portfolio);

    ownCommands_.insert({
        {"SpeedButton8Click", [this] { SpeedButton8Click(); }},
        {"SpeedButton9Click", [this] { SpeedButton9Click(); }},
        {"SpeedButton11Click", [this] { SpeedButton11Click(); }},
        {"SpeedButtonUnDoClick", [this] { SpeedButtonUnDoClick(); }},
        {"NextULEinterval1Click", [this] { NextULEinterval1Click(); }},
        {"PreviousULEinterval1Click", [this] { PreviousULEinterval1Click(); }},
        {"BitBtn1Click", [this] { BitBtn1Click(); }},
        {"SpeedButton37Click", [this] { SpeedButton37Click(); }},
        {"SpeedButton60Click", [this] { SpeedButton60Click(); }},
    });
}

// --- the viewed interval ---

bool TForm1::ViewAxisIsBar() const
{
    // The events page always works on the time axis.
    return Session.View.AxisMode == 1 && PageControl1->currentIndex() != 1;
}

// The qv:: prefix is needed, because inside the class the plain name finds this member and not the
// free function.
void TForm1::EnsureMinimumBarSpan()
{
    qv::EnsureMinimumBarSpan(Session.View, Session.FindDynamic->TimeSet);
}

// The callback returns true in every case, unlike the narrow and shift commands, which hand back
// the result of their view function. The results panel is not asked first.
void TForm1::SpeedButton8Click()
{
    Session.ChangeView([this](TViewedInterval& v, TIntervalsStack& h) {
        MaximiseView(v, *Session.FindDynamic, h);
        return true;
    });
}

// The results panel gets the command first; if it takes it, the main chart's interval stays as it
// is. Otherwise the axis is read once, before the change, and decides whether the step is made in
// bars or in time.
void TForm1::SpeedButton9Click()
{
    if (PassViewCommandToResultsPanel(MainViewCommand::Narrow)) return;
    const bool bars = ViewAxisIsBar();
    Session.ChangeView(
        [&](TViewedInterval& v, TIntervalsStack& h) { return NarrowView(v, *Session.FindDynamic, h, bars); });
}

void TForm1::SpeedButton11Click()
{
    if (PassViewCommandToResultsPanel(MainViewCommand::ShiftLeft)) return;
    const bool bars = ViewAxisIsBar();
    Session.ChangeView([&](TViewedInterval& v, TIntervalsStack& h) {
        return ShiftViewLeft(v, *Session.FindDynamic, h, bars);
    });
}

// Undo works on the main chart's own interval without asking the results panel, so a step that the
// panel took is not looked for here.
void TForm1::SpeedButtonUnDoClick()
{
    Session.ChangeView(
        [this](TViewedInterval& v, TIntervalsStack& h) { return UndoView(v, *Session.FindDynamic, h); });
}

int TForm1::EventsItemIndex() const
{
    // The events panel's item box, once the events page has one.
    const auto* items = findChild<QComboBox*>(QStringLiteral("ComboBox4"));
    // Returns -1 while no such box exists, the same value that an empty combo box gives, so
    // callers have one case for "no item".
    return items ? items->currentIndex() : -1;
}

void TForm1::NextULEinterval1Click()
{
    // Active intervals are stepped through on the time axis alone; with entry 1, the bars, or no
    // entry chosen the command does nothing.
    if (ComboBoxViewTime->currentIndex() != 0) return;
    const int curve = CurveOfEventsItem(EventsItemIndex());
    Session.ChangeView([&](TViewedInterval& v, TIntervalsStack& h) {
        return NextActiveInterval(v, *Session.FindDynamic, h, curve);
    });
}

void TForm1::PreviousULEinterval1Click()
{
    // The same condition as in NextULEinterval1Click, so that both directions work or neither
    // does.
    if (ComboBoxViewTime->currentIndex() != 0) return;
    const int curve = CurveOfEventsItem(EventsItemIndex());
    Session.ChangeView([&](TViewedInterval& v, TIntervalsStack& h) {
        return PreviousActiveInterval(v, *Session.FindDynamic, h, curve);
    });
}

void TForm1::ClearViewHistory()
{
    Session.ViewHistory.Clear();
}

// Shared by calculating, refreshing, closing all solutions and the end of a portfolio run. It asks
// no question, so a caller that wants the user's consent has to get it first, as
// CloseAllSolutions1Click does. The mouse handlers are reset before the strategy elements are
// freed, so that no chart tool is still at work on them.
void TForm1::CloseModelsAndStrategies()
{
    ResetChartMouseHandlers();
    FreeAllStrategyElements();
    ClearViewHistory();
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL, 0);
}

// --- "Calculate" and "Refresh" ---

WorkMonitor TForm1::CalculationMonitor()
{
    return ProgressWorkMonitor();
}

// Brings the events state back to "nothing calculated". The captions are emptied in place, so
// their number does not change.
void TForm1::ClearEventsModelState()
{
    Session.EventsCalculated = 0;
    Session.EventsViewMode = 0;
    for (std::string& caption : Session.EventItemCaptions)
        caption.clear();
    // The box is usable only with a computed table over at least one bar, so this has to run after
    // TableComputed has received its new value.
    if (CheckBox2)
        CheckBox2->setEnabled(Session.FindDynamic->TableComputed && Session.FindDynamic->TimeSet.Count() > 0);
}

// The full calculation. Steps 1 to 4 clear away what depended on the old series and prepare the
// charts, the middle steps collect settings and compute, and the last ones reset the events state
// and repaint. A broken-off run leaves before step 10. It also runs without a click, from
// ShowPriceHistoryWarnings.
void TForm1::BitBtn1Click()
{
    const StrategyWindowHooks& hooks = ProgramStrategyWindowHooks();
    TTime_Set& history = Session.FindDynamic->TimeSet;
    // 1. An X typed before the click (in a dialog that takes it as the break key) breaks no new run.
    Session.CalculationCancelled = false;
    // The session flag and the platform's break flag are separate, so both are cleared before the
    // new run can look at them.
    platform::ClearBreakFlag();
    if (hooks.ClearInformationWindow) hooks.ClearInformationWindow(Session);
    // 2.
    CloseModelsAndStrategies();
    if (hooks.ResetStrategyChartList) hooks.ResetStrategyChartList(Session);
    // 3. The history stands at the place and in the zone of chart 2.
    const TChartRecord& chart2 = ChartRecords[EventChartIndex];
    // The place and zone are copied before RecomputeCurrentChart and the series calculation, so
    // both run with the history already set. The zone is converted from the record's degree and
    // minute form to a decimal number.
    history.Latitude = chart2.Latitude;
    history.Longitude = chart2.Longitude;
    history.DefaultOffset = DmsToDecimal(chart2.Zone);
    // 4.
    RecomputeCurrentChart();
    // 5.-9.
    AstroCalculationSettings settings;
    // Without the astronomy feature the calculation still runs, with its astronomical part
    // switched off and no progress window.
    settings.UseAstro = HasProgramFeature(AstronomyFeature);
    // The two switches are read from the options window if one exists. If none is found the cast
    // gives null and the defaults of the settings stay in force.
    if (const auto* objects = dynamic_cast<const TUUQV_UseObj*>(platform::FindFormOfClass("TUUQV_UseObj"))) {
        settings.UseAsteroids = objects->UseAsteroids();
        settings.UseEclipsePoints = objects->UseEclipsePoints();
    }
    settings.PlanetaryHours = PlanetaryHoursOption;
    settings.LunarDays = LunarDaysOption;
    settings.BarTable.UseFastEphemeris = QV_Use_Fast_Ephemeris;
    settings.BarTable.Options = ProgramChartComputeOptions();
    settings.BarTable.FastEphemeris = &GlobalCompactEphem();
    settings.BarTable.RiseSet = ProgramRiseSetSettings();
    bool done = false;
    {
        // The flag is kept in a variable so that ProgressStart and ProgressDone are called as a
        // pair, even if ProgressDisplayEnabled changes during the run.
        const bool window = settings.UseAstro && ProgressDisplayEnabled;
        if (window) ProgressStart("Calculate", "", true);
        const WorkMonitor monitor = CalculationMonitor();
        // The monitor is a local object passed by address; it lives until the block ends, after
        // the calculation has returned. The result is false when the run was broken off.
        done = CalculateAstroSeries(*Session.FindDynamic, settings, ChartRecords[4], &monitor);
        if (window) ProgressDone();
    }
    if (!done) {
        Session.CalculationCancelled = true;
        platform::ShowMessage(CalculationBrokenOffMessage);
        return;
    }
    // 10.
    ClearEventsModelState();
    Session.EventsCalculated = 0;
    // 11.
    CheckBox2Click();
    history.Calculating = 0;
    // 12.
    Session.ReleaseData(2);
}

// Marks the table as not computed but starts no calculation; the table comes back with the next
// "Calculate". BitBtn8Click runs this command after new options are accepted.
void TForm1::SpeedButton37Click()
{
    CloseModelsAndStrategies();
    Session.FindDynamic->TableComputed = false;
}

// update() merely schedules a repaint in Qt. Handling the pending events in between lets the main
// chart paint before the second box is asked to. Other waiting events can be handled there too, so
// callers should have their state in order first.
void TForm1::CheckBox2Click()
{
    PaintBoxM->update();
    platform::ProcessPendingEvents();
    FlickerFreePaintBox1->update();
}

// --- the warning box, the scales and the astronomy controls ---

bool TForm1::NeuralNetTrainingRunning()
{
    // A true result means that the user has already been told, so the caller just returns, as
    // CloseAllSolutions1Click does.
    if (!AnyModelWindowTraining()) return false;
    platform::ShowMessage(NeuralNetTrainingMessage);
    return true;
}

void TForm1::ShowPriceHistoryWarnings()
{
    const std::vector<std::string>& messages = Session.FindDynamic->TimeSet.Messages;
    // The box follows the latest check: an empty list hides a warning left from an earlier
    // history. The old text then stays in the memo, unseen, until new messages replace it.
    GroupBox7->setVisible(!messages.empty());
    if (!messages.empty()) {
        QStringList lines;
        for (const std::string& m : messages)
            lines << QString::fromLatin1(m.c_str());
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Without the astronomy feature ApplyAstroVisibility hides the "Calculate" box, so the
    // calculation is started from here.
    if (!HasProgramFeature(AstronomyFeature)) BitBtn1Click();
}

void TForm1::BitBtn17Click()
{
    GroupBox7->hide();
}

// Converts a vertical mouse distance to price. With the axis from 100 to 110 and a chart part 400
// pixels high, one pixel is 10 / 400 = 0.025. A height of zero or a result that is not finite
// gives 0, so callers must not divide by the result unchecked.
double TForm1::PricePerPixel() const
{
    const TRect area = ChartMainPart(TRect{0, 0, PaintBoxM->width(), PaintBoxM->height()});
    const int height = area.Bottom - area.Top;
    if (height == 0) return 0;
    const double v = std::fabs(Session.PriceAxisHi - Session.PriceAxisLo) / height;
    return std::isfinite(v) ? v : 0;
}

// The unit depends on the chosen axis: time for entry 0, bars for entry 1, and 0 for anything
// else. The cast comes before the division, so 200 bars over 800 pixels give 0.25 and not a
// whole-number 0.
double TForm1::HorizontalUnitsPerPixel() const
{
    const TRect area = ChartMainPart(TRect{0, 0, PaintBoxM->width(), PaintBoxM->height()});
    const int width = area.Right - area.Left;
    if (width == 0) return 0;
    double v = 0;
    switch (ComboBoxViewTime->currentIndex()) {
    case 0:
        v = std::fabs(Session.View.ViewTMin - Session.View.ViewTMax) / width;
        break;
    case 1:
        v = static_cast<double>(Session.View.ViewLastBar - Session.View.ViewFirstBar) / width;
        break;
    default:
        return 0;
    }
    return std::isfinite(v) ? v : 0;
}

void TForm1::ApplyAstroVisibility()
{
    const bool astro = HasProgramFeature(AstronomyFeature);
    // The widgets are looked up by object name, and a name that finds none is skipped.
    for (const char* name : {"SpeedButton4", "SpeedButton37", "Panel13", "BitBtn8", "GroupBox1"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(astro);
    // Collects the matches from the menu bar and the figure menus for the four captions, so that
    // one loop below can treat them alike.
    std::vector<QAction*> items;
    for (const char* caption : {"Planetary Equidistant Lines", "Planetary Returns (same cycle)",
                                "All Planetary Returns", "Planetary Adjusted Price Chart Slice"}) {
        ActionsWithCaption(MainMenu1->actions(), QString::fromLatin1(caption), items);
        // The planetary figure items of the chart's "Astro based charting tools" menu.
        for (const auto& [name, menu] : FigureMenus)
            ActionsWithCaption(menu->actions(), QString::fromLatin1(caption), items);
    }
    for (QAction* a : items) {
        a->setVisible(astro);
        // The separator after "Planetary Equidistant Lines".
        if (QString::fromStdString(CaptionAsRead(a->text().toStdString())) ==
            QStringLiteral("Planetary Equidistant Lines"))
            if (const auto* menu = qobject_cast<QMenu*>(a->parent())) {
                // The separator is hidden with its item, or two would stand next to each other or
                // one would lead the menu. The test on k + 1 covers an item that is last in its
                // menu, and k is -1 if the menu does not hold it.
                const QList<QAction*> all = menu->actions();
                const auto k = all.indexOf(a);
                if (k >= 0 && k + 1 < all.size() && all[k + 1]->isSeparator()) all[k + 1]->setVisible(astro);
            }
    }
    // This menu hangs on a feature of its own, so it can be visible while the astronomy items are
    // hidden, and the other way round.
    std::vector<QAction*> backTesting;
    ActionsWithCaption(MainMenu1->actions(), QStringLiteral("Back Testing"), backTesting);
    for (QAction* a : backTesting)
        a->setVisible(HasProgramFeature(BackTestingFeature));
}

// --- the charting panel and the portfolio list ---

void TForm1::SpeedButton60Click()
{
    Session.FindDynamic->TimeSet.ClearPrimitives();
    RefreshPortfolioDataList();
    PaintBoxM->update();
}

void TForm1::BitBtnMoreToolsClick()
{
    // The figure tools are released and the pointer taken, as the figure commands do.
    ReleaseFigureButtons();
    SpeedButton5->setChecked(true);
    // In Qt setChecked() sends no clicked signal, so the pointer's handler is called by hand.
    SpeedButton5Click();
    RefreshCommandStates();
    // popup() returns at once; the chosen entry is handled later, from the event loop.
    PopupMenu9->popup(QCursor::pos());
}

void TForm1::ListBox1Click()
{
    const int k = ListBox1->currentRow();
    // Row k of the list stands for entry k of the portfolio, an order that
    // RefreshPortfolioDataList sets up. The test covers an emptied list, where the row is -1, and
    // a portfolio that has become shorter than the list.
    if (k < 0 || k >= static_cast<int>(ProgramPortfolio.Items.size())) return;
    const std::string& item = ProgramPortfolio.Items[static_cast<std::size_t>(k)];
    // The tip is the part of the entry before the first '*': "a.txt*5" gives "a.txt". Without a
    // '*' find returns npos and the whole entry is shown.
    ListBox1->setToolTip(QString::fromLatin1(item.substr(0, item.find('*')).c_str()));
}

} // namespace qv
