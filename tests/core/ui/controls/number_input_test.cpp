// The one check of typed numbers: what is refused, with which message, and what is left as it was.
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Collects the error box texts; beeps are swallowed, since these tests judge a refusal by its
// message alone.
class NumberInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qv::SetControlBeepHandler([] {});
        qv::SetControlErrorBoxHandler([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override
    {
        // The message handler points into this fixture and must be gone before the fixture is
        // destroyed.
        qv::SetControlBeepHandler({});
        qv::SetControlErrorBoxHandler({});
    }
    std::vector<std::string> messages;
};

// Compared with leaving a TNumInp, two rules differ here: a decimal comma is taken ("2,25" is
// 2.25), and an empty text is refused where DoExit reads it as 0.
TEST_F(NumberInputTest, TextsAreReadOrRefusedWithTheMessage)
{
    struct Case
    {
        const char* text;
        bool accepted;
        double value;
        const char* message;
    };
    const Case cases[] = {
        {"12.5", true, 12.5, ""},
        {" 3 ", true, 3, ""},
        {"2,25", true, 2.25, ""},
        {"abc", false, 7, "'abc' is no valid numeric input."},
        {"", false, 7, "'' is no valid numeric input."},
        {"1.5x", false, 7, "'1.5x' is no valid numeric input."},
        {"150", false, 7, "Value must be between 0 and 100"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // 7 is also the expected value of the refused cases, which shows that a refusal doesn't
        // write to the variable.
        double v = 7;
        EXPECT_EQ(qv::ReadNumberInput(c.text, v, nullptr, 0, 100), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        if (c.accepted)
            EXPECT_TRUE(messages.empty()) << c.text;
        else
            EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text;
    }
    int n = 4;
    // A fraction is refused and not rounded, so n keeps its 4.
    EXPECT_FALSE(qv::ReadIntegerInput("2.5", n));
    EXPECT_FALSE(qv::ReadIntegerInput("x", n));
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(qv::ReadIntegerInput("12", n, nullptr, 1, 20));
    EXPECT_EQ(n, 12);
}

// A list replaces the old one only when its last word has passed too. One bad word leaves the old
// {1, 2} in place and gives one message, for the first bad word only.
TEST_F(NumberInputTest, ListsAreTakenWholeOrRefusedAtTheirFirstBadWord)
{
    struct Case
    {
        const char* text;
        bool accepted;
        std::vector<int> values;
        const char* message;
    };
    // Neighbouring separators make no empty entry: "10 15,20;;30" gives four numbers. In "10 0 -5"
    // the 10 passes, 0 is below the limit of 3 and ends the reading, and -5 isn't reported. A text
    // of separators alone counts as empty and is named whole.
    const Case cases[] = {
        {"10 15,20;;30", true, {10, 15, 20, 30}, ""},
        {" 7 ", true, {7}, ""},
        {"abc 0 -5", false, {1, 2}, "'abc' is no valid numeric input."},
        {"10 0 -5", false, {1, 2}, "Value must be between 3 and 100"},
        {"10 2.5", false, {1, 2}, "'2.5' is no valid numeric input."},
        {"", false, {1, 2}, "'' is no valid numeric input."},
        {" ;, ", false, {1, 2}, "' ;, ' is no valid numeric input."},
    };
    for (const Case& c : cases) {
        messages.clear();
        std::vector<int> v{1, 2};
        EXPECT_EQ(qv::ReadIntegerListInput(c.text, v, nullptr, qv::NumberListSeparators, 3, 100), c.accepted)
            << c.text;
        EXPECT_EQ(v, c.values) << c.text;
        EXPECT_EQ(messages, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.text;
    }
    // Decimal commas read as points where only blanks and ";" separate; an empty list may be allowed.
    std::vector<double> d;
    // The separator set " ;" has no comma, so "38,2" stays one word and reads as 38.2. With the
    // default set in the cases above, the comma splits.
    EXPECT_TRUE(qv::ReadNumberListInput("38,2;50 61.8", d, nullptr, " ;"));
    EXPECT_EQ(d, (std::vector<double>{38.2, 50, 61.8}));
    // The last argument allows an empty list. It counts as accepted, so it clears the three
    // numbers read before.
    EXPECT_TRUE(qv::ReadNumberListInput("", d, nullptr, " ;", -qv::AnyNumber, qv::AnyNumber, true));
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(qv::ReadNumberListInput("50 1x2", d, nullptr, " ;"));
    EXPECT_EQ(messages.back(), "'1x2' is no valid numeric input.");
}

TEST_F(NumberInputTest, ARefusedEditGetsTheFocusWithItsTextSelected)
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("abc"), &window);
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus starts on the other edit, so finding it on the refused one proves that the call
    // moved it.
    other->setFocus();
    QApplication::processEvents();
    double v = 1;
    // Given the edit itself, the function reads its text and also knows which control to send the
    // user back to.
    EXPECT_FALSE(qv::ReadNumberInput(edit, v));
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(v, 1);
}

// CheckNumberInputs goes through the number boxes inside the window and returns false if one holds
// a refused text. A passed box takes its typed text over as its value.
TEST_F(NumberInputTest, TypedNumberBoxesAreCheckedBeforeAWindowActs)
{
    QWidget window;
    auto* first = new qv::TNumInp(&window);
    auto* second = new qv::TNumInp(&window);
    first->SetValue(5);
    second->SetValue(50.25);
    // Untouched boxes pass and keep their values exactly.
    EXPECT_TRUE(qv::CheckNumberInputs(&window));
    EXPECT_TRUE(messages.empty());

    // Changes only the text; the value stays 50.25 until a check accepts what was typed.
    second->setText(QStringLiteral("250"));
    EXPECT_FALSE(qv::CheckNumberInputs(&window));
    EXPECT_EQ(messages, std::vector<std::string>{"Value must be between 0 and 100"});
    EXPECT_EQ(second->Value(), 50.25);
    // The message came up although this box is set to beep, so the check reports by box whatever
    // the flag says, and leaves the flag as it found it.
    EXPECT_FALSE(second->UseMsgBox()) << "the box keeps its own way of reporting";

    second->setText(QStringLiteral("75"));
    EXPECT_TRUE(qv::CheckNumberInputs(&window));
    EXPECT_EQ(second->Value(), 75);
}

// The same check covers TLongEditMask. A year outside the limits isn't pulled to the nearer one:
// after 999999 the value is still 1990, not 4000.
TEST_F(NumberInputTest, AYearTypedBeyondItsLimitsIsNamedAndTheOldYearKept)
{
    QWidget window;
    auto* year = new qv::TLongEditMask(&window);
    year->SetMinValue(-4500);
    year->SetMaxValue(4000);
    year->SetValue(1990);
    EXPECT_TRUE(qv::CheckNumberInputs(&window)) << "an untouched year passes";
    for (const char* typed : {"999999", "-5000"}) {
        // Cleared for each text, because the whole list is compared with a single message.
        messages.clear();
        year->SetText(typed);
        EXPECT_FALSE(qv::CheckNumberInputs(&window)) << typed;
        EXPECT_EQ(messages, std::vector<std::string>{"Value must be between -4500 and 4000"}) << typed;
        EXPECT_EQ(year->Value(), 1990) << typed;
    }
    year->SetText("2024");
    EXPECT_TRUE(qv::CheckNumberInputs(&window));
    year->IsValid();
    EXPECT_EQ(year->Value(), 2024);
}

TEST_F(NumberInputTest, AnExponentTypedIntoAFixedBoxIsKeptAndChecked)
{
    // The typed "e" used to drop out at the next key, so "1e308" became 1308 and was taken.
    QWidget window;
    auto* box = new qv::TNumInp(&window);
    box->SetDatatype(qv::dtDouble);
    box->SetNumericType(qv::ntFixed);
    box->SetDecimals(7);
    box->SetDigits(15);
    // 1e308 still fits a double, so it is readable and has to fail on these limits and not as
    // invalid input.
    box->SetMin(-1e15);
    box->SetMax(1e15);
    box->SetValue(2.5);
    // The first typed key replaces the selected old number.
    box->selectAll();
    QTest::keyClicks(box, "1e308");
    EXPECT_EQ(box->text(), QStringLiteral("1e308"));
    EXPECT_FALSE(qv::CheckNumberInputs(&window));
    ASSERT_EQ(messages.size(), 1u);
    // Tests only how the message begins, so the way the large limits are written out doesn't
    // matter.
    EXPECT_EQ(messages[0].rfind("Value must be between", 0), 0u) << messages[0];
    EXPECT_EQ(box->Value(), 2.5);
    box->selectAll();
    QTest::keyClicks(box, "1.5e-3");
    EXPECT_EQ(box->text(), QStringLiteral("1.5e-3"));
    EXPECT_TRUE(qv::CheckNumberInputs(&window));
    // An accepted exponent is worked out before it is stored: 1.5e-3 becomes 0.0015, which fits
    // the seven decimals.
    EXPECT_DOUBLE_EQ(static_cast<double>(box->Value()), 0.0015);
}

// A refused letter must not delete the selection it was typed over. If it did, the text would be
// empty after "abc", and leaving reads an empty text as 0.
TEST_F(NumberInputTest, LettersTypedOverASelectedNumberNeverMakeItZero)
{
    QWidget window;
    auto* box = new qv::TNumInp(&window);
    box->SetDatatype(qv::dtDouble);
    box->SetNumericType(qv::ntFixed);
    box->SetDecimals(3);
    box->SetValue(1);
    box->selectAll();
    QTest::keyClicks(box, "abc");
    EXPECT_EQ(box->text(), QStringLiteral("1.000"));
    EXPECT_TRUE(qv::CheckNumberInputs(&window));
    EXPECT_EQ(box->Value(), 1);
}

TEST_F(NumberInputTest, AModalFormWithARefusedNumberStaysOpenOnOk)
{
    // Installs the check for modal forms in general, not just for the form below, so it has to be
    // taken out again at the end.
    qv::InstallNumberInputCheck();
    platform::Form form;
    auto* box = new qv::TNumInp(&form);
    box->SetValue(10);
    box->setText(QStringLiteral("500"));
    form.SetModalResult(platform::mrOk);
    // The refused OK leaves the result at 0, the state of a form that hasn't been closed.
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Value must be between 0 and 100"});
    // The box still holds the refused "500" here, so Cancel passes without the numbers being
    // checked.
    form.SetModalResult(platform::mrCancel);
    EXPECT_EQ(form.ModalResult(), platform::mrCancel) << "Cancel asks nothing";
    box->setText(QStringLiteral("50"));
    form.SetModalResult(platform::mrOk);
    EXPECT_EQ(form.ModalResult(), platform::mrOk);
    // The accepted OK has also carried the typed 50 into the value.
    EXPECT_EQ(box->Value(), 50);
    // Removes the installed check so that later tests with modal forms don't run it. The lines
    // above use EXPECT only, so a failure there doesn't skip this one.
    platform::SetModalAcceptCheck({});
}

} // namespace
