#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/chartmouse/fake_figure.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace qv;
using chartmousetest::FakeFigure;
using gridtest::Day;
using gridtest::T0;

// The window side as a record of what the tools asked for.
struct RecordingHost : TChartMouseHost
{
    bool Pointer = true, Magnifier = false, LbcTool = false, Edit = true;
    bool PointerDown() const override { return Pointer; }
    bool MagnifierDown() const override { return Magnifier; }
    bool LbcToolDown() const override { return LbcTool; }
    bool EditDown() const override { return Edit; }
    void SetBand(bool Shown, const TRect& R) override
    {
        BandShown = Shown;
        if (Shown) Band = R;
    }
    void ShowCursorReadouts(int, int, double, const std::string&, bool Held) override { ReadoutsHeld = Held; }
    void SetStatusText(int Panel, const std::string& Text) override { Status[Panel] = Text; }
    std::string StatusText(int Panel) const override
    {
        const auto it = Status.find(Panel);
        return it == Status.end() ? std::string() : it->second;
    }
    void SetStatusColor(platform::TColor Color) override { StatusColor = Color; }
    void ShowLbcStatus() override { ++LbcStatus; }
    void Broadcast(int Message, platform::WParam W, platform::LParam) override
    {
        Sent.push_back({Message, W});
    }
    void ShowPopupMenu(int, int, const std::string& Caption) override { Popup = Caption; }
    void RaiseFigureButtons() override { ++Raised; }
    bool EditFigureProperties(TPrimitiveAbstract&, const std::string& Extra) override
    {
        Dialogs.push_back(Extra);
        return ExtraPressed;
    }
    int Count(int Message, int W = -1) const
    {
        int n = 0;
        for (const auto& [m, w] : Sent)
            if (m == Message && (W < 0 || w == W)) ++n;
        return n;
    }

    bool BandShown = false;
    TRect Band{};
    std::optional<bool> ReadoutsHeld;
    std::map<int, std::string> Status;
    platform::TColor StatusColor = 0;
    int LbcStatus = 0, Raised = 0;
    std::vector<std::pair<int, int>> Sent;
    std::optional<std::string> Popup;
    std::vector<std::string> Dialogs;
    bool ExtraPressed = false;
};

// 500 daily bars on a grid of 1001 days; the chart's price area is 1000 pixels wide (one grid
// index a pixel on the whole view) and shows prices 90..110 over 500 pixels.
class ChartMouseTest : public ::testing::Test
{
protected:
    ChartMouseTest()
        : weekends_(Exclude_Weekends_In_NN), price_(MousePrice), moment_(MouseMoment), bar_(HighlightedBar),
          mark_(LevelMark), mode_(ChartingLineMode), active_(ActiveCursorSwitch)
    {
        Exclude_Weekends_In_NN = 0;
        LevelMark = {};
        MousePrice = MouseMoment = EmptyValue;
        grid_.DailyHistory(std::vector<double>(500, 100.0), 1001);
        grid_->TimeSet.Loaded = 1;
        grid_->TimeSet.BuildTimeList(grid_->TMax);
        MaximiseView(view_, *grid_, history_);
        history_.Clear();
        profile_.SetLBC(T0 + 300 * Day);
        auto& c = mouse_.Ctx;
        c.FindDynamic = &*grid_;
        c.View = &view_;
        c.ViewHistory = &history_;
        c.Profile = &profile_;
        c.ChartRect = TRect{100, 20, 1100, 520};
        c.ViewPriceLo = c.PriceAxisLo = 90;
        c.ViewPriceHi = c.PriceAxisHi = 110;
        c.ChartHeight = 600;
        c.DeleteSquare = TRect{0, 584, 16, 600};
    }
    // X of a moment on the whole view, and Y of a price.
    static int XOf(double Days) { return 100 + static_cast<int>(Days); }
    static int YOf(double Price) { return 520 - static_cast<int>((Price - 90) * 25); }

    void Move(int X, int Y, int Shift = 0) { mouse_.MouseMove(Shift, X, Y); }
    // A press, a move with the button held and the release there.
    void Drag(int Button, int X1, int X2, int Y = 200)
    {
        const int held = Button == mbRight ? ssRight : ssLeft;
        Move(X1, Y);
        mouse_.MouseDown(Button, held, X1, Y);
        Move(X2, Y, held);
        mouse_.MouseUp(Button, 0, X2, Y);
    }
    void BarAxis(int First, int Last)
    {
        view_.AxisMode = 1;
        SetBarAxisView(view_, *grid_, First, Last);
    }
    TTime_Set& Series() { return grid_->TimeSet; }

    testsupport::SettingGuard<std::uint8_t> weekends_;
    testsupport::SettingGuard<double> price_, moment_;
    testsupport::SettingGuard<std::int32_t> bar_;
    testsupport::SettingGuard<TLevelMark> mark_;
    testsupport::SettingGuard<FigureLineMode> mode_;
    testsupport::SettingGuard<bool> active_;
    gridtest::Grid grid_;
    TViewedInterval view_;
    TIntervalsStack history_;
    TPredictorProfile profile_{&*grid_};
    RecordingHost host_;
    TChartMouse mouse_{host_};
};

TEST_F(ChartMouseTest, PixelsMapOntoTheAxisItShows)
{
    // Time axis: a grid index a pixel.
    EXPECT_DOUBLE_EQ(mouse_.MomentAt(600), T0 + 500 * Day);
    EXPECT_EQ(mouse_.GridIndexAt(600), 501);
    EXPECT_DOUBLE_EQ(mouse_.ReadoutPriceAt(YOf(100)), 100);
    // Bar axis over bars 1..501: X 600 is bar 251, its moment, and the grid index of that moment.
    BarAxis(1, 501);
    EXPECT_DOUBLE_EQ(mouse_.FractionalBarAt(600), 251);
    EXPECT_DOUBLE_EQ(mouse_.MomentAt(600), T0 + 250 * Day);
    EXPECT_EQ(mouse_.GridIndexAt(600), grid_->IndexOfTClamped(T0 + 250 * Day));
    EXPECT_EQ(mouse_.BarEntryAt(5000), LastViewBar(Series()));
    // The second page follows time whatever the axis box says.
    mouse_.Ctx.TimeAxisPage = true;
    EXPECT_TRUE(mouse_.TimeAxis());
}

TEST_F(ChartMouseTest, ARightClickOpensThePopUpAndARightDragZooms)
{
    // Under 5 pixels: the pop-up with the moment limited to the history (the cursor is past the
    // last bar), no zoom.
    Drag(mbRight, XOf(600), XOf(604));
    ASSERT_TRUE(host_.Popup);
    EXPECT_DOUBLE_EQ(mouse_.PopupMoment, Series().LastTime);
    EXPECT_EQ(*host_.Popup,
              "Set LBC at " + Series().DateTimeText(1, true, Series().LastTime, false, true, 0));
    EXPECT_EQ(view_.ViewFirstIdx, 1);
    EXPECT_EQ(mouse_.DownX, NoPress);
    // 5 pixels or more: a band while the button is held, then the zoom onto it.
    host_.Popup.reset();
    Move(XOf(200), 200);
    mouse_.MouseDown(mbRight, ssRight, XOf(200), 200);
    Move(XOf(210), 260, ssRight);
    EXPECT_TRUE(host_.BandShown);
    EXPECT_EQ(host_.Band.Left, XOf(200));
    EXPECT_EQ(host_.Band.Top, 200);
    EXPECT_EQ(host_.Band.Right, XOf(210));
    EXPECT_EQ(host_.Band.Bottom, 260);
    mouse_.MouseUp(mbRight, 0, XOf(210), 260);
    EXPECT_FALSE(host_.Popup);
    EXPECT_FALSE(host_.BandShown);
    EXPECT_EQ(view_.ViewFirstIdx, 201);
    EXPECT_EQ(view_.ViewLastIdx, 211);
    EXPECT_EQ(history_.Count(), 1);
}

TEST_F(ChartMouseTest, AZoomBandNeedsTwoIndicesAndOnlyATimeZoomIsRemembered)
{
    struct Case
    {
        bool Bars;
        int X1, X2;
        std::pair<int, int> Want; // first and last grid index (time) or bar (bar axis); {0, 0}: unchanged
        int Pushed;
    };
    const Case cases[] = {
        {false, XOf(200), XOf(201), {0, 0}, 0},
        {false, XOf(200), XOf(210), {201, 211}, 1},
        {false, XOf(210), XOf(200), {201, 211}, 1},
        // Bars 1..501 over 1000 pixels: X 300 is bar 101, X 310 bar 106 (rounded halves to even).
        {true, 300, 310, {101, 106}, 0},
        {true, 300, 301, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        MaximiseView(view_, *grid_, history_);
        view_.AxisMode = 0;
        history_.Clear();
        if (c.Bars) BarAxis(1, 501);
        const TViewedInterval before = view_;
        host_.Pointer = false;
        host_.Magnifier = true;
        Drag(mbLeft, c.X1, c.X2);
        const auto ends = [&c](const TViewedInterval& v) {
            return c.Bars ? std::pair{v.ViewFirstBar, v.ViewLastBar}
                          : std::pair{v.ViewFirstIdx, v.ViewLastIdx};
        };
        const std::pair<int, int> want = c.Want.first == 0 ? ends(before) : c.Want;
        EXPECT_EQ(ends(view_), want) << c.X1 << ".." << c.X2;
        EXPECT_EQ(history_.Count(), c.Pushed) << c.X1 << ".." << c.X2;
    }
}

TEST_F(ChartMouseTest, DragScrollKeepsTheGrabbedMomentUnderTheCursorAndStopsAtTheGridsEnds)
{
    // View 101..201: a tenth of a day a pixel.
    SetTimeAxisView(view_, *grid_, 101, 201);
    Move(600, 200);
    mouse_.MouseDown(mbLeft, ssLeft, 600, 200);
    const double grabbed = mouse_.DragAnchor;
    EXPECT_DOUBLE_EQ(grabbed, T0 + 150 * Day);
    Move(700, 200, ssLeft);
    EXPECT_EQ(view_.ViewFirstIdx, 91);
    EXPECT_EQ(view_.ViewLastIdx, 191);
    EXPECT_NEAR(mouse_.MomentAt(700), grabbed, 1e-9);
    // Further right the first moment would fall before the grid's: the last allowed view stays.
    Move(1090, 200, ssLeft);
    EXPECT_EQ(view_.ViewFirstIdx, 52);
    Move(1100, 200, ssLeft); // first = 150 - 100 = 50 days: still allowed
    EXPECT_EQ(view_.ViewFirstIdx, 51);
    for (int x : {1200, 1300, 2000}) {
        Move(x, 200, ssLeft);
        EXPECT_GE(view_.ViewFirstIdx, 1);
    }
    SetTimeAxisView(view_, *grid_, 11, 111);
    Move(600, 200);
    mouse_.MouseDown(mbLeft, ssLeft, 600, 200); // 60 days
    Move(650, 200, ssLeft);                     // first 5 days: allowed
    EXPECT_EQ(view_.ViewFirstIdx, 6);
    Move(800, 200, ssLeft); // first -10 days: refused
    EXPECT_EQ(view_.ViewFirstIdx, 6);
    EXPECT_EQ(view_.ViewLastIdx, 106);
    // With no button held the drag is dropped.
    Move(900, 200);
    EXPECT_TRUE(IsEmptyValue(mouse_.DragAnchor));
}

TEST_F(ChartMouseTest, TheLbcToolSetsTheLbcAtThePressPointWithinTheHistory)
{
    host_.Pointer = false;
    host_.LbcTool = true;
    // The session moves the LBC and tells its listeners (the windows hear 1374 from its messenger);
    // the tool sends nothing itself.
    TAnalysisSession session;
    session.LbcProfile = std::make_unique<TPredictorProfile>(&*grid_);
    session.LbcProfile->SetLBC(T0 + 300 * Day);
    std::vector<TLbcNotice> moves;
    session.AddListener([&](TAnalysisSession&, const TSessionNotice& n) {
        if (n.Change == TSessionChange::LbcMoved) moves.push_back(n.Lbc);
    });
    mouse_.Ctx.Session = &session;
    mouse_.Ctx.Profile = session.LbcProfile.get();
    struct Case
    {
        int X1, X2;
        double Want;
    };
    const Case cases[] = {
        {XOf(200), XOf(400), T0 + 200 * Day}, // the press point, not the release point
        {50, XOf(10), T0},                    // left of the first bar: the first moment
        {XOf(900), XOf(900), T0 + 499 * Day}, // after the last bar: the last moment
    };
    std::size_t told = 0;
    for (const Case& c : cases) {
        Drag(mbLeft, c.X1, c.X2);
        EXPECT_DOUBLE_EQ(session.LbcProfile->GetLBC(), c.Want) << c.X1;
        ASSERT_EQ(moves.size(), ++told);
        EXPECT_EQ(moves.back(), TLbcNotice::ModelWindows);
    }
    EXPECT_EQ(host_.Count(platform::WM_MODEL_WINDOWS), 0);
    EXPECT_EQ(host_.LbcStatus, 3);
    EXPECT_EQ(host_.Count(platform::WM_LEVEL_MARK_CHANGED), 0);
}

TEST_F(ChartMouseTest, APointerClickMarksTheMomentOnceTheAstroSeriesIsComputed)
{
    Drag(mbLeft, XOf(250), XOf(251));
    EXPECT_EQ(host_.Count(platform::WM_LEVEL_MARK_CHANGED), 0);
    EXPECT_TRUE(IsEmptyValue(LevelMark.Value));
    grid_->TableComputed = true;
    Drag(mbLeft, XOf(250), XOf(251));
    EXPECT_EQ(host_.Count(platform::WM_LEVEL_MARK_CHANGED), 1);
    EXPECT_DOUBLE_EQ(LevelMark.Value, T0 + 251 * Day);
    EXPECT_EQ(LevelMark.Index, grid_->ScaleIndexOfT(T0 + 251 * Day));
    EXPECT_EQ(LevelMark.Kind, 0);
}

TEST_F(ChartMouseTest, APointerDragSelectsOrderedIndicesWithinTheGrid)
{
    grid_->TableComputed = true;
    SetLevelMark(LevelMark, 7, 0, T0);
    Drag(mbLeft, XOf(300), XOf(200));
    EXPECT_EQ(LevelMark.First, 201);
    EXPECT_EQ(LevelMark.Last, 301);
    EXPECT_EQ(LevelMark.Index, 7); // a time-axis selection keeps the mark
    Drag(mbLeft, 20, 1500);
    EXPECT_EQ(LevelMark.First, 1);
    EXPECT_EQ(LevelMark.Last, 1001);
    // On a bar axis the mark is reset first and the bars' grid indices selected.
    BarAxis(1, 501);
    Drag(mbLeft, 300, 310);
    EXPECT_EQ(LevelMark.Index, -1);
    EXPECT_TRUE(IsEmptyValue(LevelMark.Value));
    EXPECT_EQ(LevelMark.First, grid_->IndexOfTClamped(T0 + 100 * Day));
    EXPECT_EQ(LevelMark.Last, grid_->IndexOfTClamped(T0 + 105 * Day));
    EXPECT_EQ(host_.Count(platform::WM_LEVEL_MARK_CHANGED), 3);
}

TEST_F(ChartMouseTest, StatusPanelZeroTellsTrainingTestingOrForecasting)
{
    struct Case
    {
        double Days;
        const char* Suffix;
        platform::TColor Color;
    };
    const Case cases[] = {
        {200, "  Training", 0xFF0000},
        {300, "  Training", 0xFF0000}, // the LBC at or after the moment
        {400, "  Testing", 0x0000FF},
        {700, " Forecasting", 0xFF00FF}, // after the last bar (499)
    };
    for (const Case& c : cases) {
        Move(XOf(c.Days), 200);
        const std::string moment = Series().DateTimeTextFull(1, true, false, false, false, T0 + c.Days * Day);
        EXPECT_EQ(host_.Status[0], moment + c.Suffix) << c.Days;
        EXPECT_EQ(host_.StatusColor, c.Color) << c.Days;
    }
    EXPECT_EQ(host_.Status[1],
              "LBC: " + Series().DateTimeTextFull(1, true, false, false, false, T0 + 300 * Day));
    EXPECT_EQ(host_.Status[2],
              "Last: " + Series().DateTimeTextFull(1, true, false, false, false, T0 + 499 * Day));
    EXPECT_EQ(host_.Count(1351), 4);
}

TEST_F(ChartMouseTest, BeforeAnyHistoryTheStatusPanelsShowNoMomentAndNoTrainingZone)
{
    grid_->TimeSet.ClearBars();
    profile_.SetLBC(EmptyValue);
    Move(XOf(200), 200);
    for (int panel : {0, 1, 2})
        EXPECT_EQ(host_.Status[panel], "") << panel;
}

TEST_F(ChartMouseTest, TheReadOutsShowWhileTheLbcIsSetAndTheSeriesComputedAndTellAHeldButton)
{
    Move(400, 200);
    EXPECT_FALSE(host_.ReadoutsHeld); // not computed yet
    grid_->TableComputed = true;
    Move(400, 200);
    EXPECT_EQ(host_.ReadoutsHeld, false);
    Move(401, 200, ssLeft);
    EXPECT_EQ(host_.ReadoutsHeld, true);
    // Outside the price rows no price is read.
    Move(401, 600);
    EXPECT_TRUE(IsEmptyValue(MousePrice));
}

TEST_F(ChartMouseTest, ATwoPointFigurePressedAndReleasedOnOnePointIsDiscarded)
{
    mouse_.DrawnFigure = std::make_unique<FakeFigure>();
    Drag(mbLeft, XOf(300), XOf(300));
    EXPECT_FALSE(mouse_.DrawnFigure);
    EXPECT_TRUE(Series().Figures.empty());
    EXPECT_EQ(host_.Raised, 1);
    EXPECT_TRUE(host_.Dialogs.empty());
}

TEST_F(ChartMouseTest, ACompletedFigureIsStoredUnlessItsDialogIsCancelled)
{
    struct Case
    {
        bool Fast, Cancel;
        std::size_t Stored;
        std::vector<std::string> Dialogs;
    };
    const Case cases[] = {
        {false, false, 1, {"Cancel"}},
        {false, true, 0, {"Cancel"}},
        {true, true, 1, {}}, // "Fast Charting": no dialog
    };
    for (const Case& c : cases) {
        Series().Figures.clear();
        host_ = RecordingHost{};
        host_.ExtraPressed = c.Cancel;
        auto figure = std::make_unique<FakeFigure>();
        figure->Edit_On_Complete = !c.Fast;
        auto* raw = figure.get();
        mouse_.DrawnFigure = std::move(figure);
        Drag(mbLeft, XOf(300), XOf(340), YOf(100));
        EXPECT_FALSE(mouse_.DrawnFigure);
        ASSERT_EQ(Series().Figures.size(), c.Stored);
        if (c.Stored) {
            EXPECT_EQ(Series().Figures.front().get(), raw);
            EXPECT_EQ(raw->Clicks.back(), (std::pair{T0 + 340 * Day, 100.0}));
        }
        EXPECT_EQ(host_.Dialogs, c.Dialogs);
        EXPECT_EQ(host_.Count(1420), static_cast<int>(c.Stored));
        EXPECT_EQ(host_.Raised, 1);
        // Drawing a figure never selects or zooms.
        EXPECT_EQ(host_.Count(platform::WM_LEVEL_MARK_CHANGED), 0);
    }
}

TEST_F(ChartMouseTest, AGrabbedFigureIsDeletedFromItsDialogOrInTheCornerSquare)
{
    const auto add = [this] {
        auto figure = std::make_unique<FakeFigure>();
        figure->Clicks = {{T0 + 200 * Day, 100.0}};
        figure->ClickProceessed = 1;
        auto* raw = figure.get();
        Series().Figures.push_back(std::move(figure));
        return raw;
    };
    // A right press on a figure: its dialog with "Delete"; not chosen, it stays and is let go.
    FakeFigure* f = add();
    Move(XOf(201), YOf(100));
    mouse_.MouseDown(mbRight, ssRight, XOf(201), YOf(100));
    EXPECT_EQ(host_.Dialogs, std::vector<std::string>{"Delete"});
    EXPECT_EQ(Series().Figures.size(), 1u);
    EXPECT_EQ(f->Ends, 1);
    EXPECT_EQ(mouse_.GrabbedFigure, nullptr);
    mouse_.MouseUp(mbRight, 0, XOf(201), YOf(100));
    // Chosen: it is removed.
    host_.ExtraPressed = true;
    mouse_.MouseDown(mbRight, ssRight, XOf(201), YOf(100));
    EXPECT_TRUE(Series().Figures.empty());
    mouse_.MouseUp(mbRight, 0, XOf(201), YOf(100));
    // A left press grabs it; its point follows the mouse until it reaches the corner square.
    f = add();
    mouse_.MouseDown(mbLeft, ssLeft, XOf(201), YOf(100));
    ASSERT_EQ(mouse_.GrabbedFigure, f);
    Move(XOf(250), YOf(104), ssLeft);
    ASSERT_EQ(f->Dragged.size(), 1u);
    EXPECT_DOUBLE_EQ(f->Dragged.back().first, T0 + 250 * Day);
    EXPECT_DOUBLE_EQ(f->Dragged.back().second, 104);
    Move(5, 595, ssLeft);
    EXPECT_TRUE(Series().Figures.empty());
    EXPECT_EQ(mouse_.GrabbedFigure, nullptr);
    mouse_.MouseUp(mbLeft, 0, 5, 595);
    // "Enable/Disable Edit" up: nothing is grabbed.
    host_.Edit = false;
    add();
    mouse_.MouseDown(mbLeft, ssLeft, XOf(201), YOf(100));
    EXPECT_EQ(mouse_.GrabbedFigure, nullptr);
}

TEST_F(ChartMouseTest, APickMapsPricesAsTheFiguresAreDrawn)
{
    // The read-out's range differs from the figures' (the whole grid in view): a figure drawn at 105
    // in the figures' range is picked where it is drawn.
    mouse_.Ctx.PriceAxisLo = 80;
    mouse_.Ctx.PriceAxisHi = 120;
    auto figure = std::make_unique<FakeFigure>();
    figure->Clicks = {{T0 + 200 * Day, 105.0}};
    figure->ClickProceessed = 1;
    auto* raw = figure.get();
    Series().Figures.push_back(std::move(figure));
    Move(XOf(201), YOf(105));
    mouse_.MouseDown(mbLeft, ssLeft, XOf(201), YOf(105));
    EXPECT_EQ(mouse_.GrabbedFigure, raw);
    mouse_.MouseUp(mbLeft, 0, XOf(201), YOf(105));
    // A hidden figure is not picked.
    raw->Use = false;
    mouse_.MouseDown(mbLeft, ssLeft, XOf(201), YOf(105));
    EXPECT_EQ(mouse_.GrabbedFigure, nullptr);
    mouse_.MouseUp(mbLeft, 0, XOf(201), YOf(105));
}

TEST_F(ChartMouseTest, AGrabbedPointFollowsOnlyWhileTheButtonIsHeld)
{
    auto figure = std::make_unique<FakeFigure>();
    figure->Clicks = {{T0 + 200 * Day, 105.0}};
    figure->ClickProceessed = 1;
    auto* raw = figure.get();
    Series().Figures.push_back(std::move(figure));
    // Held: the point follows.
    mouse_.MouseDown(mbLeft, ssLeft, XOf(201), YOf(105));
    ASSERT_EQ(mouse_.GrabbedFigure, raw);
    Move(XOf(210), YOf(104), ssLeft);
    EXPECT_EQ(raw->Dragged.size(), 1u);
    // The release went elsewhere (a window the press opened): a move without the button drags
    // nothing and lets the figure go.
    Move(XOf(220), YOf(103));
    EXPECT_EQ(raw->Dragged.size(), 1u);
    EXPECT_EQ(mouse_.GrabbedFigure, nullptr);
    EXPECT_EQ(raw->Ends, 1);
    Move(XOf(230), YOf(102), ssLeft);
    EXPECT_EQ(raw->Dragged.size(), 1u);
}

TEST_F(ChartMouseTest, TheFortyFiveDegreeGuideSetsTheTrackedPrice)
{
    struct Case
    {
        FigureLineMode Mode;
        double Want; // the price at the guided Y for dx = 40 pixels from the first point
    };
    const Case cases[] = {
        {FigureLineMode::Deg45, 100 + 40 / 25.0},
        {FigureLineMode::DegMinus45, 100 - 40 / 25.0},
        {FigureLineMode::Free, 90 + (520 - 400) / 25.0},
    };
    for (const Case& c : cases) {
        ChartingLineMode = c.Mode;
        auto figure = std::make_unique<FakeFigure>();
        figure->Clicks = {{T0 + 200 * Day, 100.0}};
        figure->ClickProceessed = 1;
        auto* raw = figure.get();
        mouse_.DrawnFigure = std::move(figure);
        Move(XOf(240), 400);
        Move(XOf(240), 400);
        ASSERT_FALSE(raw->Tracked.empty());
        EXPECT_NEAR(raw->Tracked.back().second, c.Want, 1e-9);
        EXPECT_DOUBLE_EQ(raw->Tracked.back().first, T0 + 240 * Day);
    }
}

TEST_F(ChartMouseTest, TheBarUnderADrawnFigureIsHighlightedWithTheActiveCursor)
{
    mouse_.DrawnFigure = std::make_unique<FakeFigure>();
    Move(XOf(120), 200);
    EXPECT_EQ(MouseBarIndex, -1);
    ActiveCursorSwitch = true;
    Move(XOf(120), 200);
    EXPECT_EQ(MouseBarIndex, 121);
    mouse_.CancelFigureDrawing();
    Move(XOf(120), 200);
    EXPECT_EQ(MouseBarIndex, -1);
}

TEST_F(ChartMouseTest, ForwardedHandlersHearEveryEventAndStopTheDragScroll)
{
    std::vector<int> heard;
    mouse_.ForwardedMouseDown = [&](const ChartMouseEvent& e) { heard.push_back(10 + e.Button); };
    mouse_.ForwardedMouseMove = [&](const ChartMouseEvent&) { heard.push_back(20); };
    mouse_.ForwardedMouseUp = [&](const ChartMouseEvent& e) { heard.push_back(30 + e.Button); };
    SetTimeAxisView(view_, *grid_, 101, 201);
    Drag(mbLeft, 600, 700);
    EXPECT_EQ(heard, (std::vector<int>{20, 11, 20, 31}));
    EXPECT_EQ(view_.ViewFirstIdx, 101);
}

} // namespace
