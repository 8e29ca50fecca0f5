// The openings of model windows over fake kinds: the colour, the tag, the font, the links, the
// showing and the broadcasts in order, the worksheet part at the kind's moment, the bar minimum.
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/test_model.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QShowEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// Shared by the fake kinds and the fake windows, which both append to it. One list gives the order
// of steps across them, so it must be emptied before each opening that is compared.
std::vector<std::string> Log;

// Stands in for a real model window and logs the two things it can see itself: its first showing
// and the model window broadcasts. The tag is logged with the showing to prove that it was set
// earlier.
class TFakeModel : public predictortest::TTestModel
{
public:
    // Stays 0 unless the kind's SetOwnColour is called, so the tests can tell where the colour
    // went.
    platform::TColor OwnColour = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        TTestModel::showEvent(event);
        // Spontaneous show events come from the window system, for example on restoring, and would
        // add entries that no opening caused.
        if (!event->spontaneous()) Log.push_back("show, tag " + std::to_string(Tag));
    }
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == platform::WM_MODEL_WINDOWS) Log.push_back("1374/" + std::to_string(wParam));
    }
};

// A kind registered under a class name for the test's time.
class FakeKind
{
public:
    // Linked is optional. When given, it receives the address of the links passed to Connect, so a
    // test can check that it is the caller's own object.
    explicit FakeKind(const char* ClassName, const ModelWindowLinks** Linked = nullptr) : name_(ClassName)
    {
        ModelKind k;
        k.ClassName = ClassName;
        k.Create = [] {
            Log.push_back("create");
            return new TFakeModel;
        };
        // The pointer Linked is captured by value, so the variable it points to must live as long
        // as the kind is registered. The static cast holds because Create makes only fake models.
        k.Connect = [Linked](platform::Form& f, const ModelWindowLinks& L) {
            if (Linked) *Linked = &L;
            Log.push_back("links, tag " + std::to_string(static_cast<TFakeModel&>(f).Tag));
        };
        k.SetOwnColour = [](platform::Form& f, std::uint32_t c) {
            static_cast<TFakeModel&>(f).OwnColour = c;
        };
        k.SetLoaded = [](platform::Form&, bool on) { Log.push_back(on ? "loaded" : "not loaded"); };
        k.ReadPart = [](platform::Form&, const std::string& file, int last) {
            Log.push_back("read " + file + " " + std::to_string(last));
        };
        k.Calculate = [](platform::Form&) { Log.push_back("calculate"); };
        RegisterModelKind(std::move(k));
    }
    // The windows are destroyed along with the kind. Each following case therefore starts without
    // open windows, and its first one gets tag 1 and the first colour again.
    ~FakeKind()
    {
        UnregisterModelKind(name_);
        platform::DestroyApplicationForms();
    }

private:
    std::string name_;
};

class ModelOpenersTest : public ::testing::Test
{
protected:
    ModelOpenersTest()
    {
        testsupport::Application();
        Log.clear();
    }
};

TEST_F(ModelOpenersTest, OpeningColoursLinksShowsAndThenBroadcasts)
{
    const ModelWindowLinks* linked = nullptr;
    FakeKind kind("TMM_FakeModel", &linked);
    auto* main = new platform::Form;
    QFont font = main->font();
    // A size set only here, so finding 17 in the model window proves that the font came from the
    // main window.
    font.setPointSize(17);
    main->setFont(font);
    ModelWindowLinks links;
    links.MainWindow = main;

    TPredictorForm* first = OpenModelWindow("TMM_FakeModel", links);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->Tag, 1);
    EXPECT_EQ(first->font().pointSize(), 17);
    // The addresses are compared, not the contents.
    EXPECT_EQ(linked, &links);
    EXPECT_EQ(first->LineColor, 255u);
    EXPECT_EQ(first->GetServePanel()->Color, 255u);
    // Links and tag are in place before the window shows, and the broadcasts with 1 and then 2
    // follow the showing, so receivers find a finished window.
    EXPECT_EQ(Log, (std::vector<std::string>{"create", "links, tag 1", "show, tag 1", "1374/1", "1374/2"}));

    TPredictorForm* second = OpenModelWindow("TMM_FakeModel", links);
    ASSERT_NE(second, nullptr);
    // The second open window gets another line colour than the first, 16711680 and not 255.
    EXPECT_EQ(second->LineColor, 16711680u);
}

TEST_F(ModelOpenersTest, EachWindowsDifferencesAndItsWorksheetPart)
{
    struct Case
    {
        const char* ClassName;
        // Handed on unchanged to the reading of the part: 300 must come back as "read part.$$$
        // 300".
        int LastBars;
        std::vector<std::string> Want;
        // The three places a colour can go: the line, the panel and the window's own field. A 0 in
        // the line or own column means that it was not set.
        platform::TColor Line, Panel, Own;
    };
    // These two steps open every case, so each row lists only what follows them.
    const std::vector<std::string> open = {"create", "links, tag 1"};
    auto with = [&open](std::vector<std::string> rest) {
        std::vector<std::string> all = open;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const Case cases[] = {
        // Only the panel coloured; loaded before showing; read and calculated after the broadcasts.
        {PhenomenaClass, -1,
         with({"loaded", "show, tag 1", "1374/1", "1374/2", "read part.$$$ -1", "calculate"}), 0, 255, 0},
        {EasyCycleClass, -1, with({"show, tag 1", "read part.$$$ -1", "1374/1", "1374/2"}), 255, 255, 0},
        {TurboAstroClass, -1, with({"loaded", "show, tag 1", "read part.$$$ -1", "1374/1", "1374/2"}), 255,
         255, 0},
        {IntermarketClass, 300, with({"show, tag 1", "read part.$$$ 300", "1374/1", "1374/2"}), 255, 255, 0},
        // The colour goes to a field of the window's own.
        {SpreadClass, -1, with({"show, tag 1", "read part.$$$ -1", "1374/1", "1374/2"}), 0, platform::clRed,
         255},
        // No colour is chosen.
        {PlanetaryLinesOptimizerClass, -1, with({"show, tag 1", "read part.$$$ -1", "1374/1", "1374/2"}), 0,
         platform::clRed, 0},
    };
    for (const Case& c : cases) {
        // Created anew in each pass; its destructor removes the windows, so w must not be used
        // after the pass ends.
        FakeKind kind(c.ClassName);
        Log.clear();
        auto* w = static_cast<TFakeModel*>(OpenModelWindow(c.ClassName, {}, "part.$$$", c.LastBars));
        ASSERT_NE(w, nullptr) << c.ClassName;
        EXPECT_EQ(Log, c.Want) << c.ClassName;
        EXPECT_EQ(w->LineColor, c.Line) << c.ClassName;
        EXPECT_EQ(w->GetServePanel()->Color, c.Panel) << c.ClassName;
        EXPECT_EQ(w->OwnColour, c.Own) << c.ClassName;
    }
}

TEST_F(ModelOpenersTest, TheSimilarityWindowNeedsFiftyBarsAndAnUnregisteredKindOpensNothing)
{
    EXPECT_FALSE(ModelKindCanOpen(SimilarityClass));
    EXPECT_EQ(OpenModelWindow(SimilarityClass, {}), nullptr);
    FakeKind kind(SimilarityClass);
    EXPECT_TRUE(ModelKindCanOpen(SimilarityClass));
    TTime_Set history(-1, 1.0 / 36525);
    // Days 0 to 48 make 49 bars, one below the minimum.
    for (int k = 0; k < 49; ++k)
        history.NewBar()->Time = k / 36525.0;
    ModelWindowLinks links;
    links.History = &history;
    EXPECT_EQ(OpenModelWindow(SimilarityClass, links), nullptr);
    // The empty log shows that the refusal came before Create, so no window was made and then
    // thrown away.
    EXPECT_TRUE(Log.empty());
    // The 50th bar, at day 49. The same links now succeed because they point to this history.
    history.NewBar()->Time = 49 / 36525.0;
    ASSERT_NE(OpenModelWindow(SimilarityClass, links), nullptr);
    // Without a part its "loaded" flag is cleared and nothing is read.
    EXPECT_EQ(Log, (std::vector<std::string>{"create", "links, tag 1", "not loaded", "show, tag 1", "1374/1",
                                             "1374/2"}));
}

} // namespace
