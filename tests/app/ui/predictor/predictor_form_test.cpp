// The base of the model windows: the colour of a new window, the close-all request that no model
// window can miss, the opening pattern, the service panels' look and buttons.
#include "app/session/analysis_session.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/test_model.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using platform::TColor;

using predictortest::TTestModel;

// A model window that follows the LBC itself: it handles 1374 on its own.
class TOwnHandlingModel : public TTestModel
{
public:
    // Counts the requests that reached the handler. They stop there, so whatever the base class
    // does on 1374 in OnModelMessage never happens for this window.
    int Seen1374 = 0;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        if (message == platform::WM_MODEL_WINDOWS) {
            ++Seen1374;
            return; // never passed on
        }
        TTestModel::OnModelMessage(message, wParam, lParam);
    }
};

// The least a mouse-taking model needs to exist in a test: it draws nothing, reports itself as
// shown and not in a separate panel, and hands out the one panel it made.
class TMouseModel : public qv::TPredictorFormActiveMouse
{
public:
    TMouseModel()
    {
        // The panel is created inside the program's panel column, so the fixture must have set
        // ServePanelColumn before a model is built.
        Panel = new qv::TEEServePanel(qv::ServePanelColumn);
        AttachServePanel(Panel, false);
    }
    void DrawOnChart(platform::Canvas&, const qv::TRect&, const qv::TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return true; }
    qv::TServePanel* GetServePanel() override { return Panel; }
    bool IsInSeparatePanel() const override { return false; }
    qv::TEEServePanel* Panel;
};

// Records the 1374 requests (WParam, LParam) that reach it.
class TRequests : public platform::Form
{
public:
    std::vector<std::pair<int, platform::LParam>> Seen;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        // Other messages are dropped here, so Seen holds nothing but the model window requests, in
        // the order in which they arrived.
        if (message == platform::WM_MODEL_WINDOWS) Seen.emplace_back(wParam, lParam);
    }
};

// Qt carries out deleteLater only when deferred delete events are delivered. The tests run no
// event loop of their own, so they deliver these events by hand before checking that a closed
// window is gone.
void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test an empty panel column and clears away the windows it left open, which is why the
// tests create models with a bare new and often never delete them.
class PredictorFormTest : public ::testing::Test
{
protected:
    PredictorFormTest()
    {
        // Must come first: Qt allows no widget before the application object exists.
        testsupport::Application();
        column_ = new QWidget;
        column_->resize(140, 400);
        qv::ServePanelColumn = column_;
    }
    ~PredictorFormTest() override
    {
        // The column goes last. The models' panels are its children, so deleting it earlier would
        // delete panels that their windows still point to.
        platform::DestroyApplicationForms();
        DeleteClosedWindows();
        delete column_;
    }
    QWidget* column_;
};

TEST(LeastUsedColor, TheFirstColourOfTheTableThatIsUsedLeast)
{
    const TColor red = 255, blue = 16711680, green = 41728;
    // The whole table in its own order, each colour once. With all counts equal at 1, the answer
    // is the first entry, red.
    const std::vector<TColor> all{255, 16711680, 41728, 16711935, 8388608, 32896, 8421376};
    // The answer is the lowest count, and the earliest table entry among equals. In the last row
    // red counts 2 and the other six 1 each, so blue, the first of those six, wins.
    const struct
    {
        std::vector<TColor> inUse;
        TColor expected;
    } cases[] = {
        {{}, red},
        {{red}, blue},
        {all, red},
        {{0x123456}, red}, // outside the table: not counted
        {{red, 0x123456, 0x123456}, blue},
        {{blue}, red}, // equal counts keep the table's order
        {{red, blue, blue}, green},
        {{red, red, blue, green, 16711935, 8388608, 32896, 8421376}, blue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::LeastUsedColorOf(c.inUse), c.expected) << c.inUse.size();
}

TEST_F(PredictorFormTest, LeastUsedPredictorColorCountsTheOpenWindows)
{
    EXPECT_EQ(qv::LeastUsedPredictorColor(), 255u);
    // Creating the window is enough for it to be counted; it is never shown here.
    auto* first = new TTestModel;
    first->LineColor = 255;
    EXPECT_EQ(qv::LeastUsedPredictorColor(), 16711680u);
    // A colour outside the table uses up none of its entries, so red is free again although a
    // window is open.
    first->LineColor = 0x010203;
    EXPECT_EQ(qv::LeastUsedPredictorColor(), 255u);
}

// The frame's colour helpers: ApplyLineColor and showing paint the optional InfoShape; "NNColor" is
// written, read back and applied, and a missing key keeps the colour.
TEST_F(PredictorFormTest, TheLineColourReachesTheInfoShapeAndTheNNColorKey)
{
    auto* w = new TTestModel;
    w->ApplyLineColor(0x00FF00); // without a shape: the panel only
    EXPECT_EQ(w->Panel->Color, 0x00FF00u);
    w->InfoShape = new qv::TServeShape(w, qv::TServeShape::Kind::RoundSquare, 0, platform::clBlack);
    w->ApplyLineColor(0x123456);
    EXPECT_EQ(w->InfoShape->BrushColor, 0x123456u);
    EXPECT_EQ(w->Panel->Color, 0x123456u);
    // A plain assignment to the field paints nothing, so the shape still has the old colour until
    // show brings it up to date.
    w->LineColor = 0x654321; // set directly: showing the window paints the shape
    w->show();
    EXPECT_EQ(w->InfoShape->BrushColor, 0x654321u);

    qv::TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    w->WriteLineColorKey(ini, "OPTIONS");
    // The default of -1 would come back if the key were missing, so this also proves that it was
    // written.
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "NNColor", -1), 0x654321);
    auto* other = new TTestModel("Other");
    other->InfoShape = new qv::TServeShape(other, qv::TServeShape::Kind::RoundSquare, 0, platform::clBlack);
    other->ReadLineColorKey(ini, "OPTIONS");
    EXPECT_EQ(other->LineColor, 0x654321u);
    EXPECT_EQ(other->InfoShape->BrushColor, 0x654321u);
    EXPECT_EQ(other->Panel->Color, 0x654321u);
    other->ApplyLineColor(0x0000FF);
    // The value was stored under OPTIONS only. A section without the key must not reset the colour
    // to some default.
    other->ReadLineColorKey(ini, "Controls"); // no such key: the colour stays
    EXPECT_EQ(other->LineColor, 0x0000FFu);
}

TEST_F(PredictorFormTest, OpeningTakesTheColourFirstThenShowsAndAsksForRestackAndRepaint)
{
    // Created before the window opens, because it can record only requests sent while it exists.
    auto* requests = new TRequests;
    QFont font = platform::WidgetFont("DejaVu Sans", 11);
    int linked = 0;
    qv::TPredictorForm* first = qv::OpenPredictorWindow([] { return new TTestModel; }, font,
                                                        [&linked](qv::TPredictorForm&) { ++linked; });
    ASSERT_NE(first, nullptr);
    // Tag is 1 for an open window and becomes 1000 once it is closed, as the closing tests below
    // check.
    EXPECT_EQ(first->Tag, 1);
    EXPECT_EQ(first->LineColor, 255u);
    EXPECT_EQ(first->font().pointSize(), 11);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(linked, 1);
    qv::TServePanel* panel = first->GetServePanel();
    // The window's colour has to reach three places on the panel: its own field, the swatch and
    // the header text. The value 255 is red because a TColor keeps red in its lowest byte.
    EXPECT_EQ(panel->Color, 255u);
    EXPECT_EQ(panel->Swatch->BrushColor, 255u);
    EXPECT_EQ(panel->Header->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(panel->Header->text(), QStringLiteral("Test Model"));
    EXPECT_EQ(panel->Owner, first);
    // Exactly one restack request, 1, followed by one repaint request, 2.
    EXPECT_EQ(requests->Seen, (std::vector<std::pair<int, platform::LParam>>{{1, 0}, {2, 0}}));

    // The new window is not counted before it exists: the second gets blue.
    qv::TPredictorForm* second = qv::OpenPredictorWindow([] { return new TTestModel; }, font);
    EXPECT_EQ(second->LineColor, 16711680u);
    // A factory that yields no window is allowed; the caller gets null back and has to check for
    // it.
    EXPECT_EQ(qv::OpenPredictorWindow([] { return nullptr; }, font), nullptr);
}

// Opened over a session, a model window is its listener: an LBC move and a data release reach its
// handlers once each, in the messages' order, and it goes before or after its session quietly.
TEST_F(PredictorFormTest, AWindowOpenedOverASessionHearsItsChangesOnceThroughItsHandlers)
{
    class THearing : public TTestModel
    {
    public:
        std::vector<std::pair<int, int>> Heard;

    protected:
        void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override
        {
            // Opening and closing windows also send WM_MODEL_WINDOWS requests, such as 1 and 2.
            // Only the view change is recorded from that message, so they cannot blur the list.
            // Everything is still passed on to the base.
            if (message != platform::WM_MODEL_WINDOWS || wParam == platform::MODEL_WINDOWS_VIEW_CHANGED)
                Heard.emplace_back(message, wParam);
            TTestModel::OnModelMessage(message, wParam, lParam);
        }
    };
    auto session = std::make_unique<qv::TAnalysisSession>();
    auto messenger = std::make_unique<qv::TSessionMessenger>(*session);
    qv::PredictorOpening opening;
    opening.Session = session.get();
    // A QPointer turns null when the window is destroyed, so the test can tell whether it is still
    // alive.
    QPointer<THearing> window =
        static_cast<THearing*>(qv::OpenPredictorWindow([] { return new THearing; }, QFont(), {}, opening));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->ListenedSession(), session.get());
    // Whatever the window heard while it was being opened is not part of this check.
    window->Heard.clear();

    qv::TSessionNotice lbc{qv::TSessionChange::LbcMoved};
    // This one notice produces two messages: first the view change for the model windows, then the
    // repaint of the charts.
    lbc.Lbc = qv::TLbcNotice::ModelWindowsThenRepaint;
    session->Announce(lbc);
    session->Announce(qv::TSessionNotice{qv::TSessionChange::DataReleased});
    using platform::MODEL_WINDOWS_VIEW_CHANGED;
    EXPECT_EQ(window->Heard,
              (std::vector<std::pair<int, int>>{{platform::WM_MODEL_WINDOWS, MODEL_WINDOWS_VIEW_CHANGED},
                                                {platform::WM_REPAINT_CHARTS, MODEL_WINDOWS_VIEW_CHANGED},
                                                {platform::WM_DATA_RELEASED, 1}}));
    // The session gone first, the window lets go of nothing; a window gone first is told nothing.
    messenger.reset();
    // The messenger was built on a reference to the session, so it has to go before the session
    // does.
    session.reset();
    EXPECT_EQ(window->ListenedSession(), nullptr);
    delete window.data();

    session = std::make_unique<qv::TAnalysisSession>();
    messenger = std::make_unique<qv::TSessionMessenger>(*session);
    opening.Session = session.get();
    // The window is deleted at once, while the session lives on. The announcement after it must
    // find no listener left, or it would call into a destroyed object.
    delete qv::OpenPredictorWindow([] { return new THearing; }, QFont(), {}, opening);
    session->Announce(lbc);
}

TEST_F(PredictorFormTest, CloseAllClosesEveryWindowNotKeptOpenAlsoThoseHandling1374Themselves)
{
    // These pointers turn null on destruction, which is how the test later tells a window that is
    // only hidden from one that is gone.
    QPointer<TTestModel> plain = new TTestModel;
    QPointer<TOwnHandlingModel> own = new TOwnHandlingModel;
    QPointer<TTestModel> simple = new TTestModel("Simple Models");
    simple->KeepOpen = 1;
    QPointer<TMouseModel> mouse = new TMouseModel;
    qv::ActiveMouseModel = mouse.data();
    // The list holds all four models as soon as they are constructed. Tag and visibility are set
    // by hand here because the windows were not opened through OpenPredictorWindow.
    for (qv::TPredictorForm* f : qv::PredictorForms()) {
        f->Tag = 1;
        f->show();
    }
    auto* requests = new TRequests;

    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL, 0);
    // Since this window keeps 1374 from its base, its closing below cannot depend on its own
    // message handler.
    EXPECT_EQ(own->Seen1374 > 0, true); // it still hears the other requests
    for (qv::TPredictorForm* f :
         {static_cast<qv::TPredictorForm*>(plain.data()), static_cast<qv::TPredictorForm*>(own.data()),
          static_cast<qv::TPredictorForm*>(mouse.data())}) {
        // Closing only hides and marks the windows; the objects live until the deferred deletes
        // are delivered. These fields must therefore be read before DeleteClosedWindows.
        EXPECT_EQ(f->Tag, 1000);
        EXPECT_EQ(f->Closing, 1);
        EXPECT_FALSE(f->isVisible());
    }
    // The active mouse model is let go at closing, before the window object itself is destroyed.
    EXPECT_TRUE(qv::ActiveMouseModel.isNull());
    // The mouse-taking window asked the main window to reset its mouse tool.
    EXPECT_NE(std::find(requests->Seen.begin(), requests->Seen.end(), std::make_pair(5, platform::LParam{0})),
              requests->Seen.end());
    DeleteClosedWindows();
    EXPECT_TRUE(plain.isNull());
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(mouse.isNull());
    ASSERT_FALSE(simple.isNull());
    EXPECT_TRUE(simple->isVisible());
    // The kept window is left wholly as it was: visible and still tagged as open.
    EXPECT_EQ(simple->Tag, 1);

    // Once its mark is released, the next close-all closes it too.
    qv::ReleaseKeepOpen();
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL, 0);
    DeleteClosedWindows();
    EXPECT_TRUE(simple.isNull());
}

TEST_F(PredictorFormTest, ClosingByTheUserFreesThePanelAndAsksForRestackAndRepaintOnce)
{
    auto* model = new TTestModel;
    model->Tag = 1;
    model->show();
    QPointer<qv::TEEServePanel> panel = model->Panel;
    auto* requests = new TRequests;
    model->close();
    EXPECT_EQ(model->Tag, 1000);
    // Both requests are sent by the closing itself, before the window object is deleted.
    EXPECT_EQ(requests->Seen, (std::vector<std::pair<int, platform::LParam>>{{1, 0}, {2, 0}}));
    DeleteClosedWindows();
    EXPECT_TRUE(panel.isNull());
    // Its destruction sends nothing more.
    EXPECT_EQ(requests->Seen.size(), 2u);
}

TEST_F(PredictorFormTest, AWindowDeletedWithoutClosingTakesItsPanelAlong)
{
    auto* model = new TTestModel;
    model->Tag = 1;
    QPointer<qv::TEEServePanel> panel = model->Panel;
    auto* requests = new TRequests;
    // Without a close before it, the destructor has to free the panel and send the same two
    // requests. After a close it must stay silent, so each window asks exactly once either way.
    delete model;
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(requests->Seen, (std::vector<std::pair<int, platform::LParam>>{{1, 0}, {2, 0}}));
}

TEST_F(PredictorFormTest, PanelButtonsShowTheWindowAndAskForRepaints)
{
    auto* model = new TMouseModel;
    auto* requests = new TRequests;
    model->Panel->ShowButton->click();
    EXPECT_TRUE(model->isVisible());
    // For a mouse-taking model the button sends two requests in this order; the second carries the
    // form itself in its LParam, so the receiver can tell which window it came from.
    const std::vector<std::pair<int, platform::LParam>> takeOver{{100, 2},
                                                                 {3, platform::LParamOfForm(model)}};
    EXPECT_EQ(requests->Seen, takeOver);
    requests->Seen.clear();
    model->Panel->SeparateButton->click();
    model->Panel->ShowBox->click();
    // One repaint request for each of the two clicks, and no restack.
    EXPECT_EQ(requests->Seen, (std::vector<std::pair<int, platform::LParam>>{{2, 0}, {2, 0}}));
    // While closing the buttons ask for nothing.
    requests->Seen.clear();
    // Set by hand to put the window into the closing state without really closing it.
    model->Closing = 1;
    model->Panel->ShowBox->click();
    model->Panel->ShowButton->click();
    EXPECT_TRUE(requests->Seen.empty());
    model->Closing = 0;
}

TEST_F(PredictorFormTest, TheSeparateButtonIsAToggleThatMayStartDown)
{
    // The second argument starts the button in the down position, so the first click releases it
    // and the second presses it again.
    auto* model = new TTestModel("Spread", true);
    EXPECT_TRUE(model->IsInSeparatePanel());
    model->Panel->SeparateButton->click();
    EXPECT_FALSE(model->IsInSeparatePanel());
    model->Panel->SeparateButton->click();
    EXPECT_TRUE(model->IsInSeparatePanel());
    EXPECT_EQ(model->GetSeparatePanelPercent(), 100);
    model->LineColor = 0x112233;
    EXPECT_EQ(model->GetLineColor(), 0x112233u);
}

TEST_F(PredictorFormTest, EEServePanelPicture)
{
    qv::TEEServePanel panel(nullptr);
    EXPECT_EQ(panel.size(), QSize(133, 40));
    EXPECT_EQ(panel.Header->text(), QStringLiteral("YES"));
    EXPECT_TRUE(panel.ShowBox->isChecked());
    EXPECT_EQ(panel.ShowBox->text(), QStringLiteral("<"));
    EXPECT_EQ(panel.ShowButton->toolTip(), QStringLiteral("Show Window"));
    EXPECT_EQ(panel.SeparateButton->toolTip(), QStringLiteral("Separate Panel"));
    // The box runs from 82 to 182, past the panel's width of 133. Qt clips a child to its parent,
    // so only the left 51 pixels can be seen.
    EXPECT_EQ(panel.ShowBox->geometry(), QRect(82, 17, 100, 22));
    // The widget is rendered straight into an image, so it need not be shown on a screen.
    const QImage image = panel.grab().toImage();
    // The header: white with dark text in it.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    // Counts everything that is not pure white in the 16 header rows. A lower bound is used
    // because the exact number depends on how the font is drawn.
    int inked = 0;
    for (int x = 0; x < 133; ++x)
        for (int y = 0; y < 16; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++inked;
    EXPECT_GT(inked, 10);
    // The red swatch at 1, 21 and the white marker with its yellow outline at 17, 23.
    EXPECT_EQ(image.pixelColor(1 + 7, 21 + 7), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(17 + 4, 23 + 4), QColor(Qt::white));
    // The search covers the 10 by 10 square whose corner is the marker's position, and counts only
    // pure yellow, not blended edge pixels.
    int yellow = 0;
    for (int x = 17; x < 27; ++x)
        for (int y = 23; y < 33; ++y)
            if (image.pixelColor(x, y) == QColor(255, 255, 0)) ++yellow;
    EXPECT_GT(yellow, 8);
}

TEST_F(PredictorFormTest, NNServePanelRow)
{
    qv::TNNServePanel panel(nullptr);
    const struct
    {
        QWidget* control;
        QRect geometry;
        // Serves both as the expected tooltip and as the label of a failed row; an empty string
        // demands that the control has no tooltip.
        const char* hint;
    } row[] = {
        {panel.Swatch, {1, 21, 12, 12}, ""},
        {panel.Marker, {14, 23, 7, 7}, ""},
        {panel.ShowButton, {21, 17, 22, 22}, "Show Window"},
        {panel.SeparateButton, {43, 17, 22, 22}, "Separate Panel"},
        {panel.TargetButton, {65, 17, 18, 22}, "Show Target (Price Events)"},
        {panel.InverseButton, {83, 17, 18, 22}, "Inverse Projection Line"},
        {panel.ShowBox, {102, 17, 50, 22}, ""},
    };
    for (const auto& c : row) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.hint;
        EXPECT_EQ(c.control->toolTip().toStdString(), c.hint);
    }
    EXPECT_TRUE(panel.TargetButton->isCheckable() && panel.InverseButton->isCheckable());
    EXPECT_TRUE(panel.ShowBox->isChecked());
    EXPECT_FALSE(panel.Header->font().bold());
    EXPECT_EQ(panel.Color, 255u);
}

TEST(GridRect, OnlyWhenTheTimeGridIsShown)
{
    // DrawTimeGrid is a setting of the whole program, so the guard is set up before the test
    // changes it.
    testsupport::SettingGuard<bool> grid(qv::DrawTimeGrid);
    const qv::TRect r{1, 2, 30, 40};
    qv::DrawTimeGrid = false;
    EXPECT_FALSE(qv::GridRectIfShown(r).has_value());
    qv::DrawTimeGrid = true;
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(qv::GridRectIfShown(r).has_value());
    // The sides are given as left, top, right and bottom, so 30 is the right side of r, passed
    // through unchanged.
    EXPECT_EQ(qv::GridRectIfShown(r)->Right, 30);
}

} // namespace
