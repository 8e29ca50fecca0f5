// The network's dialogs in a whole program run, offscreen: "Neural Net Options" turns a 25-8-1 model
// into one of two hidden layers and sets the advanced values, "Save Neural Net" describes it before
// its ".nn3" is written in "QV_Neural_Net", and "Read Neural Net" lists it with its light, topology
// and creation text and gives its path back; the net read from there is the one saved, and the
// advanced values are in their file once the program has ended.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_advanced_options.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/ui/options/nn_options_dialog.hpp"
#include "models/neural/ui/readnet/read_net_dialog.hpp"
#include "models/neural/ui/savenet/save_net_dialog.hpp"
#include "platform/program_folder.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qv;

TEST(NeuralNetDialogsSession, OptionsSaveAndReadAModel)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::SettingGuard<double> avsum(NeuralSettings().OrbOptAvSum),
        ratio(NeuralSettings().ShiftOrbRatio), rate(NeuralSettings().LearningRate);
    testsupport::SettingGuard<std::int32_t> halving(NeuralSettings().OrbOptHalvingStep);
    testsupport::OwnProgramFolder folder; // the models it saves are its own
    std::string chosen;
    testsupport::RunProgramWith([&](TForm1&) {
        TEvList inputs;
        TEventDef def;
        for (int i = 0; i < 25; ++i)
            inputs.AddEvent(def, "input", 1, 1, 0, 1);
        TNeuroNet net;
        net.Description.HiddenUnits2 = 8;
        net.CreateRandom(25, 8, 1);
        TTrainingRegime regime;

        // The options: two hidden layers of 20 and 10, and the advanced values.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TTQV_NN_Opt&>(window);
            w.RadioTwoHidden->setChecked(true);
            w.SpinHidden2->setValue(20);
            w.SpinHidden3->setValue(10);
            w.EditOrbOptAvSum->setValue(0.5);
            w.EditShiftOrbRatio->setValue(0.25);
            w.SpinHalvingStep->setValue(4321);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        TNNOptionsRequest request;
        request.ModelInputs = &inputs;
        request.OutputsCount = 1;
        request.Net = &net;
        request.MinimizeScheme = &regime.MinimizeScheme;
        const TNNOptionsResult options = ExecuteNeuralNetOptions(request);
        ASSERT_TRUE(options.TopologyChanged);
        // The caller rebuilds the net from the edited block.
        const TNNDescription block = net.Description;
        ASSERT_EQ(block.LayerCount, 4);
        net.CreateRandom4(25, block.HiddenUnits2, block.HiddenUnits3, 1);
        net.Description = block;

        // "Save Neural Net" for a model trained 300 days before its LBC, then its files.
        const double lbc = 1.24, first = lbc - 300 / DaysPerJulianCentury;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_NN_Write&>(window);
            w.EditAuthor->setText(QStringLiteral("Tester"));
            w.CheckListStrategy->item(0)->setCheckState(Qt::Checked);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        ASSERT_TRUE(ExecuteSaveNeuralNetDialog(net.Description, "C:\\Data\\SP500.csv", first, lbc));
        const std::string folder = ProgramFolder("QV_Neural_Net");
        net.SaveToFile(ProgramPath(folder + "mymodel.nn3").string(), regime);
        // The window's and the events' files belong to the neural-net window: placeholders here.
        testsupport::WriteBytes(ProgramPath(folder + "mymodel.nn1"), "[window]\r\n");
        testsupport::WriteBytes(ProgramPath(folder + "mymodel.nn2"), "[events]\r\n");

        // "Read Neural Net" lists it and gives its path.
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_NN_Read&>(window);
            EXPECT_EQ(w.StringGrid1->rowCount(), 2);
            EXPECT_EQ(w.StringGrid1->item(1, 0)->text(), "Y");
            EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), "mymodel.nn1");
            EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), "Short");
            EXPECT_EQ(w.StringGrid1->item(1, 4)->text(), "25->20->10->1");
            EXPECT_FALSE(w.StringGrid1->item(1, 5)->text().isEmpty());
            w.StringGrid1->setCurrentCell(1, 1);
            EXPECT_EQ(w.ListBoxInformation->item(0)->text(), "Author: Tester");
            w.Timer1Timer(); // OK is enabled by the timer once a row is chosen
            w.BitBtn2->click();
            return w.ModalResult();
        });
        bool asTemplate = true;
        ASSERT_TRUE(ExecuteReadNeuralNetDialog(nullptr, asTemplate, chosen, 300));
        EXPECT_FALSE(asTemplate);
        EXPECT_EQ(script.Remaining(), 0u);

        // The net read back from the chosen name is the one saved.
        std::string nn3 = chosen;
        nn3.replace(nn3.size() - 4, 4, ".nn3");
        TTrainingRegime back;
        std::string error;
        const auto loaded = TNeuroNet::LoadFromFile(nn3, back, error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->LayerCount(), 4);
        EXPECT_EQ(loaded->LayerSize(3), 10);
        EXPECT_EQ(loaded->Link(4, 0, 3).Weight, net.Link(4, 0, 3).Weight);
        EXPECT_EQ(loaded->Description.Author.Str(), "Tester");
        EXPECT_EQ(loaded->Description.TrainingLast, lbc);
        EXPECT_NEAR(loaded->Description.TrainingOptimalDays, 300, 1e-6);
    });
    EXPECT_EQ(std::filesystem::path(chosen).filename(), "mymodel.nn1");

    const TSpecIniFile ini(platform::ProgramFolder() / NNAdvancedOptionsFileName);
    EXPECT_EQ(ini.ReadString("OTIONS", "OrbOpt_AvSum", ""), "0.5000000000");
    EXPECT_EQ(ini.ReadString("OTIONS", "shift_orb_ratio", ""), "0.2500000000");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step", 0), 4321);
}
