// "Format": six column positions shown, given back on OK, kept on Cancel.
#include "pricefiles/ui/entry/format_positions_window.hpp"
#include "support/window_test_support.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The tests open the "Format" dialog through EditFormatPositions and check how a column map
// travels through it: its first six entries fill the spin boxes, and OK writes them back while
// Cancel leaves the map alone. The dialog's work is scripted beforehand, because the call blocks
// until the window closes. This helper gives the script's plain widget its real type and throws if
// another window was opened.
qv::TFF_Open3_Format& FormatWindow(QWidget& w)
{
    return dynamic_cast<qv::TFF_Open3_Format&>(w);
}

TEST(FormatWindow, ShowsThePositionsAndGivesThemBackOnOk)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = FormatWindow(w);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Format"));
        EXPECT_EQ(window.Panel1->text(), QStringLiteral("Position after Data "));
        const char* captions[] = {"Open", "High", "Low", "Close", "Volume", "Open Int"};
        const std::array<QSpinBox*, 6> spins = window.SpinEdits();
        for (int i = 0; i < 6; ++i) {
            // The object names count from 1 and the array from 0, so SpinEdit1 must be element 0
            // and belong to "Open".
            const QString name = QStringLiteral("SpinEdit%1").arg(i + 1);
            EXPECT_EQ(window.findChild<QSpinBox*>(name), spins[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(spins[static_cast<std::size_t>(i)]->minimum(), 1);
            EXPECT_EQ(spins[static_cast<std::size_t>(i)]->maximum(), 50);
            EXPECT_EQ(window.GroupBoxes[static_cast<std::size_t>(i)]->title(),
                      QString::fromLatin1(captions[i]));
        }
        // The map runs downwards from 6 to 1, so boxes filled in the wrong order would show
        // different values.
        EXPECT_EQ(window.SpinEdit1->value(), 6);
        EXPECT_EQ(window.SpinEdit6->value(), 1);
        EXPECT_FALSE(window.Memo1->isHidden());
        // The sample lines are for reading only, one line of the memo for each string.
        EXPECT_FALSE(window.Memo1->isEnabled());
        EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("01/02/2024,1,2,3,4,5\n01/03/2024,2,3,4,5,6"));
        // Position 2 is then used twice, for the first and the fifth column, and the dialog
        // accepts it.
        window.SpinEdit1->setValue(2);
        window.SpinEdit6->setValue(44);
        window.BitBtn1->click();
        // Passes on the result set by the clicked button, so the real button decides between OK
        // and Cancel.
        return window.ModalResult();
    });
    // The seventh entry has no spin box. The odd value 9 shows whether it survives the round trip.
    qv::TColumnMap positions{6, 5, 4, 3, 2, 1, 9};
    const std::vector<std::string> samples{"01/02/2024,1,2,3,4,5", "01/03/2024,2,3,4,5,6"};
    EXPECT_TRUE(qv::EditFormatPositions(positions, &samples));
    EXPECT_EQ(positions, (qv::TColumnMap{2, 5, 4, 3, 2, 44, 9})) << "the seventh entry is never touched";
}

TEST(FormatWindow, CancelKeepsThePositionsAndNoSamplesHideTheMemo)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = FormatWindow(w);
        EXPECT_TRUE(window.Memo1->isHidden());
        // A changed value makes the check meaningful: 30 must not reach the map when the dialog is
        // cancelled.
        window.SpinEdit2->setValue(30);
        window.BitBtn2->click();
        return window.ModalResult();
    });
    qv::TColumnMap positions{1, 2, 3, 4, 5, 6, 0};
    // With a null pointer for the samples there is nothing to show, so the memo is hidden.
    EXPECT_FALSE(qv::EditFormatPositions(positions, nullptr));
    EXPECT_EQ(positions, (qv::TColumnMap{1, 2, 3, 4, 5, 6, 0}));
}

} // namespace
