// "Save Neural Net": the intervals offered from the training span, what OK writes into the description
// block (strategy set, memo field, "Use" switches, texts cut to their capacity), Cancel, and the
// interval buttons through the time-interval dialog.
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "models/neural/net/nn_description.hpp"
#include "models/neural/ui/savenet/save_net_dialog.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

constexpr double Lbc = 1.24; // Julian centuries
// The dialog takes moments in Julian centuries of 36525 days, so 300 days are about 0.0082 and the
// span starts near 1.2318.
constexpr double First = Lbc - 300.0 / DaysPerJulianCentury;

// The save dialog of a model trained 300 days before the LBC, handed to Edit, which ends it.
bool RunSave(TNNDescription& Block, const std::function<void(TWWQV_NN_Write&)>& Edit)
{
    platform::DialogScript script;
    // The answer is registered before the modal call below. Edit has to close the window itself,
    // with BitBtn1 for OK or BitBtn2 for Cancel.
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TWWQV_NN_Write&>(window);
        Edit(w);
        return w.ModalResult();
    });
    const bool ok = ExecuteSaveNeuralNetDialog(Block, "C:\\Data\\SP500.csv", First, Lbc);
    EXPECT_EQ(script.Remaining(), 0u);
    return ok;
}

std::array<std::uint8_t, NNDescriptionSize> Encoded(const TNNDescription& Block)
{
    std::array<std::uint8_t, NNDescriptionSize> bytes{};
    Block.Encode(bytes.data());
    return bytes;
}

// Ticks one strategy. The item's index is also its bit number in the stored set.
void Tick(TWWQV_NN_Write& w, int Item)
{
    w.CheckListStrategy->item(Item)->setCheckState(Qt::Checked);
}

} // namespace

TEST(SaveNeuralNet, TheTrainingSpanGivesTheThreeIntervals)
{
    TNNDescription block;
    RunSave(block, [](TWWQV_NN_Write& w) {
        EXPECT_EQ(w.windowTitle(), "Save Neural Net");
        // The span itself is the optimum; 198 is 0.66 times and 450 is 1.5 times the 300 days.
        EXPECT_NEAR(w.OptimalInterval(), 300, 1e-9);
        EXPECT_NEAR(w.MinInterval(), 198, 1e-9);
        EXPECT_NEAR(w.MaxInterval(), 450, 1e-9);
        EXPECT_TRUE(w.CheckUseMin->isChecked());
        EXPECT_TRUE(w.CheckUseMax->isChecked());
        EXPECT_FALSE(w.EditCreated->text().isEmpty());
        EXPECT_EQ(w.SpinRetrainSteps->value(), 5000);
        EXPECT_EQ(w.SpinRetrainSteps->maximum(), 100000);
        EXPECT_EQ(w.CheckListStrategy->count(), 4);
        EXPECT_EQ(w.CheckListStrategy->item(2)->text(), "Long Term");
        // The captions are the durations' texts.
        EXPECT_EQ(w.SpeedButtonOptimal->text().toStdString(), DurationToText(0, w.OptimalDays));
        EXPECT_EQ(w.SpeedButtonMin->text().toStdString(), DurationToText(0, w.MinDays));
        EXPECT_EQ(w.SpeedButtonMax->text().toStdString(), DurationToText(0, w.MaxDays));
        w.BitBtn2->click();
    });
}

TEST(SaveNeuralNet, OkWritesTheFieldsIntoTheBlock)
{
    TNNDescription block;
    // All bits are set beforehand, so the test fails if OK adds the ticked strategies to the old
    // set and does not replace it.
    block.Strategy[0] = 0xFF;
    // 130 characters are more than the author field's capacity of 100, so the end must be cut.
    const std::string longAuthor(130, 'a');
    ASSERT_TRUE(RunSave(block, [&](TWWQV_NN_Write& w) {
        w.EditAuthor->setText(QString::fromStdString(longAuthor));
        w.EditCreated->setText(QStringLiteral("today"));
        Tick(w, 1);
        Tick(w, 3);
        w.SpinRetrainSteps->setValue(777);
        w.Memo1->setPlainText(QStringLiteral("first line\nsecond line\n"));
        w.BitBtn1->click();
    }));
    EXPECT_EQ(block.Author.Str(), longAuthor.substr(0, 100));
    EXPECT_EQ(block.Created.Str(), "today");
    // Bit 1 is worth 2 and bit 3 is worth 8, together 10 or 0x0A.
    EXPECT_EQ(block.Strategy[0], 0x0A) << "the set {1, 3}";
    EXPECT_EQ(StrategyText(block.Strategy), "Medium;All");
    EXPECT_EQ(block.RetrainSteps, 777);
    // Line ends are stored as "\r", and the line end that closes the text is kept.
    EXPECT_EQ(block.Memo, "first line\rsecond line\r");
    EXPECT_NEAR(block.TrainingOptimalDays, 300, 1e-9);
    EXPECT_NEAR(block.TrainingMinDays, 198, 1e-9);
    EXPECT_NEAR(block.TrainingMaxDays, 450, 1e-9);
    EXPECT_EQ(block.Security.Str(), "C:\\Data\\SP500.csv");
    // The two moments are passed on unchanged and compared exactly, while the intervals above are
    // calculated and need a tolerance.
    EXPECT_EQ(block.TrainingFirst, First);
    EXPECT_EQ(block.TrainingLast, Lbc);
    // The first and last training moments stand at offsets 2327 and 2335 in Julian centuries.
    TNNDescription back;
    const auto bytes = Encoded(block);
    back.Decode(bytes.data());
    EXPECT_EQ(back.TrainingLast, Lbc);
}

TEST(SaveNeuralNet, TheMemoFieldIsZeroedAndCutAt1500)
{
    struct Case
    {
        QString memo;
        std::size_t kept;
    };
    // An empty memo stores nothing, and 1600 characters are cut to 1500. "ab\ncd" is stored as 6
    // characters because the last line gets its "\r" too: 2 + 1 + 2 + 1.
    for (const Case& c : {Case{QString(), 0}, Case{QString(1600, QLatin1Char('m')), 1500},
                          Case{QStringLiteral("ab\ncd"), 6}}) {
        TNNDescription block;
        // A full old memo makes any remainder visible that a shorter new text fails to remove.
        block.Memo = std::string(1500, 'x');
        RunSave(block, [&](TWWQV_NN_Write& w) {
            w.Memo1->setPlainText(c.memo);
            w.BitBtn1->click();
        });
        SCOPED_TRACE(c.memo.size());
        EXPECT_EQ(block.Memo.size(), c.kept);
        const auto bytes = Encoded(block);
        std::size_t nonZero = 0;
        // The field covers bytes 516 to 2016. As exactly the kept characters may differ from zero,
        // even the longest memo leaves one zero byte.
        for (int k = 516; k < 516 + 1501; ++k)
            if (bytes[static_cast<std::size_t>(k)] != 0) ++nonZero;
        EXPECT_EQ(nonZero, c.kept) << "the rest of the 1501-byte field is zero";
    }
}

TEST(SaveNeuralNet, UseOffStoresTheEmptyValue)
{
    TNNDescription block;
    RunSave(block, [](TWWQV_NN_Write& w) {
        // Both switches are on at first, so a single click turns each of them off.
        w.CheckUseMin->click();
        w.CheckUseMax->click();
        EXPECT_FALSE(w.SpeedButtonMin->isEnabled());
        EXPECT_FALSE(w.SpeedButtonMax->isEnabled());
        EXPECT_TRUE(w.SpeedButtonOptimal->isEnabled());
        // 1e10 is the empty value. The read dialog shows no "Min=" line for a model that holds it.
        EXPECT_EQ(w.MinInterval(), 1e10);
        w.BitBtn1->click();
    });
    EXPECT_EQ(block.TrainingMinDays, 1e10);
    EXPECT_EQ(block.TrainingMaxDays, 1e10);
    // The optimum has no switch and is stored as calculated.
    EXPECT_NEAR(block.TrainingOptimalDays, 300, 1e-9);
}

TEST(SaveNeuralNet, CancelWritesNothing)
{
    TNNDescription block;
    block.Author.Assign("kept");
    EXPECT_FALSE(RunSave(block, [](TWWQV_NN_Write& w) {
        w.EditAuthor->setText(QStringLiteral("other"));
        Tick(w, 0);
        w.BitBtn2->click();
    }));
    EXPECT_EQ(block.Author.Str(), "kept");
    EXPECT_EQ(block.Strategy[0], 0);
    // A fresh description holds 1e10 here, so the 300 days that the dialog had worked out did not
    // reach the block.
    EXPECT_EQ(block.TrainingOptimalDays, 1e10);
}

// An interval button opens the time-interval dialog with its caption and shows the new duration.
TEST(SaveNeuralNet, AnIntervalButtonEditsItsDuration)
{
    TWWQV_NN_Write w;
    // Sets the maximum to 450 days, from which the answer below has to move it to 500.
    w.SetTrainingSpan(300);
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& d = dynamic_cast<TTimeIntervalDialog&>(window);
        EXPECT_EQ(d.windowTitle(), "Training Max Interval");
        // With days as the unit, the 500 is taken without conversion.
        d.ComboBox1->setCurrentIndex(0); // days
        d.Edit1->setValue(500);
        return int(platform::mrOk);
    });
    w.SpeedButtonMax->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_NEAR(w.MaxInterval(), 500, 1e-9);
    EXPECT_EQ(w.SpeedButtonMax->text().toStdString(), DurationToText(0, 500));
}
