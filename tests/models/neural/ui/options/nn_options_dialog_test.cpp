// "Neural Net Options": what OK writes into the program-wide values and the description block, when a
// topology change is reported, the lock, the third activation, Cancel, the controls' ranges and the
// topology diagram.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_advanced_options.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/ui/options/nn_options_dialog.hpp"
#include "models/neural/ui/options/topology_diagram.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using testsupport::SettingGuard;

namespace {

// The program-wide values back as they were after each test.
struct AllSettings
{
    // One guard for each value the dialog can write. A test must create this before its first
    // change to NeuralSettings, so that what is put back is the value from before the test.
    SettingGuard<double> rate{NeuralSettings().LearningRate}, momentum{NeuralSettings().Momentum},
        noise{NeuralSettings().Noise}, gain{NeuralSettings().SigmoidGain},
        avsum{NeuralSettings().OrbOptAvSum}, ratio{NeuralSettings().ShiftOrbRatio};
    SettingGuard<std::int32_t> halving{NeuralSettings().OrbOptHalvingStep};
};

// A model of 25 inputs, 8 hidden units and one output, with its regime's scheme.
struct Model
{
    // The 25 input events are identical, as only their number matters to the dialog. HiddenUnits3
    // is set although three layers have a single hidden one, so that a test can see the unused
    // count survive OK.
    Model()
    {
        Net.Description.LayerCount = 3;
        Net.Description.HiddenUnits2 = 8;
        Net.Description.HiddenUnits3 = 16;
        Net.Description.Activation = {0, 1, 2, 0};
        TEventDef def;
        for (int i = 0; i < 25; ++i)
            Inputs.AddEvent(def, "input", 1, 1, 0, 1);
    }
    // The request holds pointers into this model, so the model must outlive it. Through them the
    // dialog's OK reaches Net.Description and Scheme directly, and the tests read their results
    // there.
    TNNOptionsRequest Request(bool Editable)
    {
        TNNOptionsRequest r;
        r.OutputsCount = 1;
        r.ModelInputs = &Inputs;
        r.Net = &Net;
        r.MinimizeScheme = &Scheme;
        r.TopologyEditable = Editable;
        return r;
    }
    TNeuroNet Net;
    TEvList Inputs;
    std::int32_t Scheme = 0;
};

// Runs the options action with the dialog handed to Edit, which ends it with OK or Cancel.
TNNOptionsResult RunOptions(Model& M, bool Editable, const std::function<void(TTQV_NN_Opt&)>& Edit)
{
    // The script has to be in place before the action runs, because the action blocks in its modal
    // dialog until the answer returns. Edit must click one of the two closing buttons, or
    // ModalResult holds no decision to return.
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        // A cast to a reference throws if some other window comes up, so a wrong dialog cannot
        // pass unnoticed.
        auto& w = dynamic_cast<TTQV_NN_Opt&>(window);
        Edit(w);
        return w.ModalResult();
    });
    const TNNOptionsResult result = ExecuteNeuralNetOptions(M.Request(Editable));
    // An answer left over would mean that the dialog was never opened and that none of the checks
    // inside Edit ran.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
}

} // namespace

TEST(NeuralNetOptions, OnlyTheLearningRateKeepsTheNetwork)
{
    AllSettings keep;
    NeuralSettings().LearningRate = 0.05;
    Model m;
    const TNNOptionsResult r = RunOptions(m, true, [](TTQV_NN_Opt& w) {
        EXPECT_EQ(w.windowTitle(), "Neural Net Options");
        EXPECT_EQ(w.EditLearningRate->value(), 0.05);
        EXPECT_TRUE(w.RadioOneHidden->isChecked());
        EXPECT_EQ(w.SpinHidden2->value(), 8);
        // Four decimals are what this field holds, so 0.1234 comes back without rounding.
        w.EditLearningRate->setValue(0.1234);
        w.BitBtn1->click();
    });
    EXPECT_TRUE(r.Ok);
    // The rate is a training value. Only a change of the layers counts as a topology change, and
    // the description below keeps its three layers and both unit counts.
    EXPECT_FALSE(r.TopologyChanged);
    EXPECT_DOUBLE_EQ(NeuralSettings().LearningRate, 0.1234);
    EXPECT_EQ(m.Net.Description.LayerCount, 3);
    EXPECT_EQ(m.Net.Description.HiddenUnits2, 8);
    EXPECT_EQ(m.Net.Description.HiddenUnits3, 16);
}

TEST(NeuralNetOptions, TwoHiddenLayersOnAnUnlockedModelChangeTheTopology)
{
    AllSettings keep;
    Model m;
    const TNNOptionsResult r = RunOptions(m, true, [](TTQV_NN_Opt& w) {
        EXPECT_TRUE(w.GroupTopology->isEnabled());
        EXPECT_TRUE(w.ImageLock->isHidden());
        // The third activation only with four layers.
        w.Timer1Timer();
        EXPECT_FALSE(w.ComboBoxLayer4->isEnabled());
        EXPECT_FALSE(w.SpinHidden3->isEnabled());
        w.RadioTwoHidden->setChecked(true);
        w.SpinHidden2->setValue(20);
        w.SpinHidden3->setValue(10);
        // The enabled state follows the radio buttons in the timer's handler, not at the click.
        // Calling the handler directly saves the test from waiting for a tick.
        w.Timer1Timer();
        EXPECT_TRUE(w.ComboBoxLayer4->isEnabled());
        EXPECT_TRUE(w.SpinHidden3->isEnabled());
        // The sizes come from the controls as they stand, before OK: 25 model inputs, the two spin
        // boxes and the single output of the request.
        EXPECT_EQ(w.DiagramSizes(), (std::vector<int>{25, 20, 10, 1}));
        w.ComboBoxLayer4->setCurrentIndex(1);
        w.SchemeButtons->button(1)->setChecked(true);
        w.SubOptButtons->button(2)->setChecked(true);
        w.CheckTrainLinear->setChecked(false);
        w.BitBtn1->click();
    });
    EXPECT_TRUE(r.TopologyChanged);
    const TNNDescription& b = m.Net.Description;
    EXPECT_EQ(b.LayerCount, 4);
    EXPECT_EQ(b.HiddenUnits2, 20);
    EXPECT_EQ(b.HiddenUnits3, 10);
    // The model starts with 2 in this place, so the 1 can only come from the third activation's
    // combo box.
    EXPECT_EQ(b.Activation[2], 1);
    EXPECT_EQ(b.SubOptimization, 2);
    // Its check box was not touched, while the one for the linear model was cleared. The two flags
    // are written independently.
    EXPECT_TRUE(b.TrainNeuralNet);
    EXPECT_FALSE(b.TrainLinearModel);
    EXPECT_EQ(m.Scheme, 1);
}

TEST(NeuralNetOptions, ALockedTopologyIsNeverWritten)
{
    AllSettings keep;
    Model m;
    const TNNOptionsResult r = RunOptions(m, false, [](TTQV_NN_Opt& w) {
        EXPECT_FALSE(w.GroupTopology->isEnabled());
        EXPECT_FALSE(w.ImageLock->isHidden());
        EXPECT_FALSE(w.ImageLock->pixmap().isNull());
        // Even a change that reaches the controls is not taken.
        w.RadioTwoHidden->setChecked(true);
        w.SpinHidden2->setValue(40);
        // The controls now say four layers and 40 units against the model's three and 8, yet no
        // change is reported, because the lock decides before any comparison counts.
        EXPECT_FALSE(w.TopologyChanged());
        w.BitBtn1->click();
    });
    // The lock covers the topology alone; the dialog itself can still be confirmed.
    EXPECT_TRUE(r.Ok);
    EXPECT_FALSE(r.TopologyChanged);
    EXPECT_EQ(m.Net.Description.LayerCount, 3);
    EXPECT_EQ(m.Net.Description.HiddenUnits2, 8);
}

TEST(NeuralNetOptions, CancelChangesNothing)
{
    AllSettings keep;
    // These starting values differ from the ones typed in below, so a value written in spite of
    // Cancel would show.
    NeuralSettings().Momentum = 0.8;
    NeuralSettings().OrbOptAvSum = 0.01;
    Model m;
    m.Scheme = 0;
    const TNNOptionsResult r = RunOptions(m, true, [](TTQV_NN_Opt& w) {
        w.EditMomentum->setValue(0.3);
        w.EditOrbOptAvSum->setValue(5);
        w.RadioTwoHidden->setChecked(true);
        w.SchemeButtons->button(1)->setChecked(true);
        w.CheckTrainNet->setChecked(false);
        w.BitBtn2->click();
    });
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.TopologyChanged);
    // Exact comparison is right here: nothing may have been written, not even the same number
    // after a round trip through a field with fewer decimals.
    EXPECT_EQ(NeuralSettings().Momentum, 0.8);
    EXPECT_EQ(NeuralSettings().OrbOptAvSum, 0.01);
    EXPECT_EQ(m.Scheme, 0);
    EXPECT_EQ(m.Net.Description.LayerCount, 3);
    EXPECT_TRUE(m.Net.Description.TrainNeuralNet);
}

// The values of "NN Advanced Options" are the ones the shut-down writes to the advanced options file.
TEST(NeuralNetOptions, AdvancedValuesReachTheShutDownFile)
{
    AllSettings keep;
    // Gives the test a program folder of its own, so the save below does not touch a real options
    // file. It must exist before SaveNNAdvancedOptions is called.
    testsupport::OwnProgramFolder home;
    Model m;
    RunOptions(m, true, [](TTQV_NN_Opt& w) {
        EXPECT_EQ(w.PageControl1->tabText(2), "NN Advanced Options");
        EXPECT_EQ(w.LabelWarning->text(), "Do not change these options !");
        w.EditOrbOptAvSum->setValue(0.25);
        w.EditShiftOrbRatio->setValue(2.5);
        w.SpinHalvingStep->setValue(5000);
        w.EditSigmoidGain->setValue(1.5);
        w.EditNoise->setValue(0.00123);
        w.BitBtn1->click();
    });
    EXPECT_EQ(NeuralSettings().SigmoidGain, 1.5);
    EXPECT_DOUBLE_EQ(NeuralSettings().Noise, 0.00123);
    // OK changes only the values in memory. The file is written by this call, which the program
    // makes at shut-down.
    SaveNNAdvancedOptions();
    const TSpecIniFile ini(home.Folder() / NNAdvancedOptionsFileName);
    // Reals are stored as text with ten decimals, so 0.25 is read back as 0.2500000000.
    EXPECT_EQ(ini.ReadString("OTIONS", "OrbOpt_AvSum", ""), "0.2500000000");
    EXPECT_EQ(ini.ReadString("OTIONS", "shift_orb_ratio", ""), "2.5000000000");
    // The default of 0 lies below the control's minimum of 100, so a missing key cannot pass for
    // the value.
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step", 0), 5000);
}

TEST(NeuralNetOptions, TheControlsHaveTheRangesOfTheTable)
{
    TTQV_NN_Opt w;
    struct Range
    {
        NumberField* box;
        double lo, hi;
        int decimals;
    };
    for (const Range& r :
         {Range{w.EditLearningRate, 0.0001, 1, 4}, Range{w.EditMomentum, 0, 1, 2},
          Range{w.EditNoise, 0, 0.1, 5}, Range{w.EditSigmoidGain, 0.01, 100, 4},
          Range{w.EditOrbOptAvSum, 0.001, 10, 2}, Range{w.EditShiftOrbRatio, 0.001, 10, 2}}) {
        // Puts the field's name into a failure message; without it a failing check in this loop
        // would not tell which control is meant.
        SCOPED_TRACE(r.box->objectName().toStdString());
        EXPECT_EQ(r.box->Decimals(), r.decimals);
        // The cast brings the field's bounds to the type of the table before they are compared.
        EXPECT_DOUBLE_EQ(static_cast<double>(r.box->Min()), r.lo);
        EXPECT_DOUBLE_EQ(static_cast<double>(r.box->Max()), r.hi);
    }
    EXPECT_EQ(w.SpinHidden2->minimum(), 2);
    EXPECT_EQ(w.SpinHidden2->maximum(), 10000);
    EXPECT_EQ(w.SpinHidden3->minimum(), 2);
    EXPECT_EQ(w.SpinHidden3->maximum(), 10000);
    EXPECT_EQ(w.SpinHalvingStep->minimum(), 100);
    EXPECT_EQ(w.SpinHalvingStep->maximum(), 10000000);
    EXPECT_EQ(w.PageControl1->tabText(0), "NN Training");
    EXPECT_EQ(w.PageControl1->tabText(1), "NN Topology");
    EXPECT_EQ(w.ComboBoxLayer2->count(), 3);
    EXPECT_EQ(w.ComboBoxLayer2->itemText(2), "Sigmoid-Linear");
}

TEST(NeuralNetOptions, TheDiagramHasOneLabelledColumnPerLayer)
{
    const std::vector<int> sizes{25, 20, 10, 1};
    // The first entry is labelled as inputs, the last as outs and those between as neurons,
    // whatever the number of layers. The wording does not change for a count of one.
    EXPECT_EQ(TopologyLabels(sizes),
              (std::vector<std::string>{"25 inputs", "20 neurons", "10 neurons", "1 outs"}));
    EXPECT_EQ(TopologyLabels(std::vector<int>{25, 8, 1}),
              (std::vector<std::string>{"25 inputs", "8 neurons", "1 outs"}));

    QImage image(400, 200, QImage::Format_RGB32);
    // Black is used by neither the background nor the neurons checked below, so an area the
    // diagram leaves unpainted would be noticed.
    image.fill(Qt::black);
    {
        // The canvas lives in a block of its own so that painting has ended before the pixels are
        // read.
        platform::Canvas canvas(&image);
        PaintTopologyDiagram(canvas, {0, 0, 400, 200}, sizes);
    }
    // Four columns of neurons at the quarters' centres: each column's neurons are drawn in navy.
    for (int c = 0; c < 4; ++c) {
        // With four columns over 400 pixels the centres are at x = 50, 150, 250 and 350.
        const int x = 400 * (2 * c + 1) / 8;
        int navy = 0;
        for (int y = 0; y < 200; ++y)
            if (image.pixel(x, y) == qRgb(0, 0, 128)) ++navy;
        EXPECT_GT(navy, 0) << "column " << c;
    }
    // A point left of the first column, where the background must have been painted white.
    EXPECT_EQ(image.pixel(2, 100), qRgb(255, 255, 255));

    // The dialog's box shows nothing but white without inputs.
    Model m;
    TTQV_NN_Opt w;
    w.Net = &m.Net;
    w.OutputsCount = 1;
    w.resize(500, 400);
    // The controls are filled from Net, so it has to be set first. This dialog is never run
    // through the action, and the test supplies by hand what the request would carry.
    w.FillControls();
    w.PaintBoxTopology->resize(320, 160);
    const QImage empty = w.PaintBoxTopology->RenderPicture();
    EXPECT_EQ(testsupport::PixelsUnlike(empty, empty.rect(), qRgb(255, 255, 255), 0), 0);
    w.ModelInputs = &m.Inputs;
    // Setting the inputs is enough to change the picture: they are looked up when the box paints,
    // with no second FillControls.
    const QImage drawn = w.PaintBoxTopology->RenderPicture();
    EXPECT_GT(testsupport::PixelsUnlike(drawn, drawn.rect(), qRgb(255, 255, 255), 0), 100);
}
