// "Train all Neural Nets": the lines of the windows that can train, the steps, unticked lines, and a
// Cancel during the second of three runs.
#include "app/ui/predictor/test_model.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/trainall/train_all_window.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stand-ins of the two trainable kinds, named as their classes are.
class TWWQV_NN : public predictortest::TTestModel
{
public:
    explicit TWWQV_NN(const char* Caption) : TTestModel(Caption) { Panel->Header->setText(Caption); }
    // Read through the CanTrain hook of the fixture; a net with false here must not appear in the
    // list.
    bool CanTrain = true;
};
class TMM_ZUR1 : public TWWQV_NN
{
public:
    using TWWQV_NN::TWWQV_NN;
};

struct TrainingRun
{
    std::string Window;
    int Steps;
};

class TrainAllTest : public ::testing::Test
{
protected:
    // Registers both kinds with hooks that record instead of training. The hooks keep a pointer to
    // the fixture, so the destructor takes them out again before the records go.
    TrainAllTest()
    {
        testsupport::Application();
        for (const char* name : qv::TrainableKinds) {
            qv::ModelKind kind;
            kind.ClassName = name;
            // The cast holds because the forms of these kinds made here are TWWQV_NN or derived
            // from it.
            kind.CanTrain = [](const platform::Form& f) { return static_cast<const TWWQV_NN&>(f).CanTrain; };
            kind.Train = [this](platform::Form& f, int Steps) {
                // Recorded before DuringRun is called, so a run that is cancelled halfway still
                // counts as started.
                runs.push_back({f.windowTitle().toStdString(), Steps});
                if (DuringRun) DuringRun(f);
            };
            kind.StopTraining = [this](platform::Form& f) {
                stopped.push_back(f.windowTitle().toStdString());
            };
            qv::RegisterModelKind(std::move(kind));
        }
    }
    ~TrainAllTest() override
    {
        for (const char* name : qv::TrainableKinds)
            qv::UnregisterModelKind(name);
        // The tests create their nets with plain new and do not delete them; this removes them, so
        // the next test starts with an empty list.
        platform::DestroyApplicationForms();
    }
    static std::vector<std::string> Lines(const qv::TTQV_Train_All_NN& w)
    {
        std::vector<std::string> lines;
        // Writes a line as its text and tick, for example "Net 1+" or "Net 2-".
        for (int k = 0; k < w.CheckListBox1->Count(); ++k)
            lines.push_back(w.CheckListBox1->ItemText(k) + (w.CheckListBox1->Checked(k) ? "+" : "-"));
        return lines;
    }

    std::vector<TrainingRun> runs;
    std::vector<std::string> stopped;
    std::function<void(platform::Form&)> DuringRun;
};

TEST_F(TrainAllTest, ListsTheTrainableNetsFirstAndTrainsTheTickedOnes)
{
    // Created first, yet expected last: the list goes by kind, not by order of creation.
    new TMM_ZUR1("Simple");
    new TWWQV_NN("Net 1");
    (new TWWQV_NN("Busy"))->CanTrain = false; // its training button is disabled
    new TWWQV_NN("Net 2");
    qv::TTQV_Train_All_NN w;
    EXPECT_EQ(w.windowTitle(), "Train all Neural Nets");
    EXPECT_EQ(w.SpinEdit1->value(), 5);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"Net 1+", "Net 2+", "Simple+"}));
    w.CheckListBox1->SetChecked(1, false);
    w.BitBtn1Click();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Window, "Net 1");
    // The box counts in thousands, so 5 means 5000 steps.
    EXPECT_EQ(runs[0].Steps, 5000);
    EXPECT_EQ(runs[1].Window, "Simple");
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(w.ModalResult(), platform::mrOk);
}

TEST_F(TrainAllTest, CancelDuringTheSecondRunStopsItAndSkipsTheThird)
{
    for (const char* caption : {"Net 1", "Net 2", "Net 3"})
        new TWWQV_NN(caption);
    qv::TTQV_Train_All_NN w;
    DuringRun = [&w](platform::Form& f) {
        // The click happens inside the Train hook, while the window is still in its loop. It must
        // stop the net in training and then not start "Net 3".
        if (f.windowTitle() == "Net 2") w.BitBtn2Click(); // Cancel, noticed while the net trains
    };
    w.BitBtn1Click();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Window, "Net 2");
    // Net 1 had already finished, so it gets no stop call.
    EXPECT_EQ(stopped, (std::vector<std::string>{"Net 2"}));
    EXPECT_EQ(w.ModalResult(), platform::mrCancel);
}

} // namespace
