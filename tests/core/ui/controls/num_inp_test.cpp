// The number edit: typed-key rules, property setters, display styles, leaving the control.
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Both feedback channels of the number edit are caught here, so a test can count beeps and read
// error texts without sound or an open box. The handlers sit outside the fixture object and hold
// its address, which is why SetUp and TearDown must stay a pair.
class Feedback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so it may be called only while the fixture lives.
        qv::SetControlBeepHandler([this] { ++beeps; });
        qv::SetControlErrorBoxHandler([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override
    {
        // GoogleTest destroys the fixture after TearDown. A handler left installed would then
        // write into a dead object at the next beep of another test.
        qv::SetControlBeepHandler({});
        qv::SetControlErrorBoxHandler({});
    }
    // GoogleTest builds a new fixture for each test, so the count starts at 0. Within one test it
    // adds up over the steps, and a test that wants a count per step has to reset it.
    int beeps = 0;
    // Range and input errors land here only once UseMsgBox is on. With the flag off they are
    // counted in beeps instead.
    std::vector<std::string> messages;
};

using NumInpTest = Feedback;

// One key pressed in a prepared text. The length cases follow from 12 characters with 2 decimals:
// 12 - 2 - 1 for the separator leaves 9 whole digits. A digit typed at the end of "123456789"
// therefore gives "123456789.", and the digit itself is dropped without a beep.
struct KeyCase
{
    const char* name;
    qv::TDataType type;
    qv::TNumericType style;
    const char* text;
    // Counts the characters in front of the caret: '5' typed at 1 in "12.34" gives "152.34".
    int caret;
    // Caret 1 with length 1 in "123.45" covers the "2", so '9' gives "193.45". When the selection
    // covers the separator, the replacement reaches to the end of the text: caret 2 with length 2
    // covers "3.", yet the "45" goes too and "129" is left.
    int selLength; // the selection runs from the caret to the right
    char key;      // '\b' is backspace
    // The whole text after the key. It can differ from the starting text even for a refused key:
    // "1,234.50" loses its comma first, then the '6' is refused and "1234.50" stays.
    const char* expected;
    // True asks for exactly one beep and false for none, so a key reported twice fails as well.
    bool beep;
};

// Digits 12 (the maximum length) and 2 decimals throughout.
const KeyCase kKeyCases[] = {
    {"digit at the end", qv::dtDouble, qv::ntFixed, "123", 3, 0, '4', "1234", false},
    {"second separator", qv::dtDouble, qv::ntFixed, "12.5", 4, 0, '.', "12.5", true},
    {"minus after the start", qv::dtDouble, qv::ntFixed, "12", 2, 0, '-', "12", true},
    {"minus at the start", qv::dtDouble, qv::ntFixed, "", 0, 0, '-', "-", false},
    {"decimals full", qv::dtDouble, qv::ntFixed, "12.34", 5, 0, '5', "12.34", true},
    {"digit in the whole part", qv::dtDouble, qv::ntFixed, "12.34", 1, 0, '5', "152.34", false},
    {"digit at 9 types the separator", qv::dtDouble, qv::ntFixed, "123456789", 9, 0, '1', "123456789.",
     false},
    {"digit elsewhere in a long whole part", qv::dtDouble, qv::ntFixed, "1234567890", 5, 0, '1', "1234567890",
     true},
    {"whole part full", qv::dtDouble, qv::ntFixed, "1234567890.5", 3, 0, '1', "1234567890.5", true},
    {"separator with too many digits after the caret", qv::dtDouble, qv::ntFixed, "12345", 1, 0, '.', "12345",
     true},
    {"separator at the end", qv::dtDouble, qv::ntFixed, "12", 2, 0, '.', "12.", false},
    {"thousands separators are removed first", qv::dtDouble, qv::ntNumber, "1,234.50", 1, 0, '9', "19234.50",
     false},
    {"removal is kept even when the key is refused", qv::dtDouble, qv::ntNumber, "1,234.50", 8, 0, '6',
     "1234.50", true},
    {"a letter is refused", qv::dtDouble, qv::ntFixed, "12", 2, 0, 'x', "12", true},
    {"a letter over the selected text keeps it", qv::dtDouble, qv::ntFixed, "1.25", 0, 4, 'a', "1.25", true},
    {"a letter changes no thousands separator", qv::dtDouble, qv::ntNumber, "1,234.50", 1, 0, 'a', "1,234.50",
     true},
    {"a letter beeps when the decimals are full", qv::dtDouble, qv::ntFixed, "1.25", 4, 0, 'x', "1.25", true},
    {"integers take no separator", qv::dtInteger, qv::ntGeneral, "12", 2, 0, '.', "12", true},
    {"integers take no exponent", qv::dtLongint, qv::ntGeneral, "12", 2, 0, 'e', "12", true},
    {"backspace after the separator of a full text", qv::dtDouble, qv::ntFixed, "123456789.12", 10, 0, '\b',
     "123456789.12", true},
    {"backspace after the separator", qv::dtDouble, qv::ntFixed, "12.5", 3, 0, '\b', "125", false},
    {"selection before the separator", qv::dtDouble, qv::ntFixed, "123.45", 1, 1, '9', "193.45", false},
    {"selection over the separator runs to the end", qv::dtDouble, qv::ntFixed, "123.45", 2, 2, '9', "129",
     false},
    {"fixed: an e after a digit stays", qv::dtDouble, qv::ntFixed, "1", 1, 0, 'e', "1e", false},
    {"fixed: the exponent's digits and sign stay", qv::dtDouble, qv::ntFixed, "1e", 2, 0, '-', "1e-", false},
    {"fixed: a second e", qv::dtDouble, qv::ntFixed, "1e3", 3, 0, 'e', "1e3", true},
    {"fixed: an e at the start", qv::dtDouble, qv::ntFixed, "12", 0, 0, 'E', "12", true},
    {"fixed: no separator in the exponent", qv::dtDouble, qv::ntFixed, "1e3", 3, 0, '.', "1e3", true},
    {"exponent: plus right after E", qv::dtDouble, qv::ntExponent, "1.5E", 4, 0, '+', "1.5E+", false},
    {"exponent: plus elsewhere", qv::dtDouble, qv::ntExponent, "1.5E3", 5, 0, '+', "1.5E3", true},
    {"exponent: plus without E", qv::dtDouble, qv::ntExponent, "1.5", 3, 0, '+', "1.5", true},
    {"exponent: e becomes E", qv::dtDouble, qv::ntExponent, "1.5", 3, 0, 'e', "1.5E", false},
    {"exponent: second E", qv::dtDouble, qv::ntExponent, "1.5E", 4, 0, 'E', "1.5E", true},
    {"exponent: E after a non-digit", qv::dtDouble, qv::ntExponent, "1.", 2, 0, 'E', "1.", true},
    {"exponent: digit in front of a sign", qv::dtDouble, qv::ntExponent, "1.5E+3", 4, 0, '7', "1.5E+3", true},
    {"exponent: backspace over E in front of a sign", qv::dtDouble, qv::ntExponent, "1.5E+3", 4, 0, '\b',
     "1.5E+3", true},
    {"exponent: minus at the start", qv::dtDouble, qv::ntExponent, "1.5E3", 0, 0, '-', "-1.5E3", false},
};

TEST_F(NumInpTest, TypedKeys)
{
    // A new control per case keeps text, type and selection from reaching the next case.
    for (const KeyCase& c : kKeyCases) {
        qv::TNumInp edit;
        // The type comes before the style because the type decides which styles are possible:
        // integer types stay at ntGeneral whatever style is asked for.
        edit.SetDatatype(c.type);
        edit.SetNumericType(c.style);
        // This style adds five characters to Digits. With the default of 12 a value shows as
        // "1.23450000000E+03", which is 17 characters; 7 digits bring the limit back to 12, as in
        // the other cases.
        if (c.style == qv::ntExponent) edit.SetDigits(12 - 5); // a maximum length of 12 again
        // The text is set directly and not typed, so a case can start from a state that the key
        // rules would not let a user reach in one go, such as "1234567890.5".
        edit.setText(QString::fromLatin1(c.text));
        edit.setSelection(c.caret, c.selLength);
        // Only for a plain caret: setCursorPosition drops a selection, so calling it in the
        // selection cases would undo the line above.
        if (c.selLength == 0) edit.setCursorPosition(c.caret);
        // Reset after the setup and right before the key, so that nothing the setters reported is
        // counted for the key.
        beeps = 0;
        if (c.key == '\b')
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClick(&edit, c.key);
        // EXPECT and not ASSERT, so one failing case doesn't hide those after it; the name tells
        // which row of the table failed.
        EXPECT_EQ(edit.text().toStdString(), c.expected) << c.name;
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.name;
    }
}

// OnKeyPress runs after the filter for characters that can't belong to a number and before the key
// enters the text. The 'x' never reaches it, while '1' and '7' do.
TEST_F(NumInpTest, TheKeyEventSeesOnlyNumberKeys)
{
    qv::TNumInp edit;
    edit.setText("");
    std::string seen;
    edit.OnKeyPress = [&](char& key) {
        // Recorded before the change below, so seen ends in '7' although the text ends in '8'.
        seen += key;
        // The key is passed by reference, and what the handler leaves in it is what gets typed.
        if (key == '7') key = '8';
    };
    QTest::keyClicks(&edit, "1x7");
    EXPECT_EQ(seen, "17");
    EXPECT_EQ(edit.text(), QStringLiteral("18"));
}

TEST_F(NumInpTest, TypingStopsAtTheMaximumLength)
{
    qv::TNumInp edit;
    edit.SetDatatype(qv::dtLongint);
    // Puts 1234 and 123456 inside the limits, so the length is the only ground for a refusal.
    edit.SetMax(1e9);
    edit.SetDigits(4);
    edit.setText("");
    QTest::keyClicks(&edit, "123456");
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    // Six keys against four places: '5' and '6' are refused, with one beep each.
    EXPECT_EQ(beeps, 2);
}

TEST_F(NumInpTest, EscapeSelectsAllAndEnterMovesOnWhenAsked)
{
    // The window owns both edits and deletes them when it goes out of scope. Their order of
    // creation is also their tab order.
    QWidget window;
    auto* edit = new qv::TNumInp(&window);
    auto* next = new qv::TNumInp(&window);
    // A widget has to be visible to take the keyboard focus.
    window.show();
    edit->setFocus();
    QApplication::processEvents();
    edit->setText("12");
    // Escape leaves text and focus alone and only selects.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));

    // With this flag on, Return moves on as Tab does. The move also leaves the control, so the
    // text must pass the exit check; 12 does, as it lies within the default 0 to 100.
    edit->SetTabOnEnterKey(true);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
}

// Three pastes on one control, each starting from what the last one left: one is taken, one is
// unreadable and one is too long. A refused paste must bring back both text and value, so 42.5 is
// expected to the end.
TEST_F(NumInpTest, Paste)
{
    qv::TNumInp edit;
    QApplication::clipboard()->setText("42.5");
    // With the whole text selected, the paste replaces it; otherwise the clipboard would be added
    // to what is there.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // A paste updates the value at once, without waiting for the control to be left.
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), 42.5);
    EXPECT_EQ(edit.text(), QStringLiteral("42.5"));
    EXPECT_EQ(beeps, 0);

    QApplication::clipboard()->setText("abc");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("42.5")) << "the paste is undone";
    EXPECT_EQ(beeps, 1);

    // A number whose text does not fit: the text and the value go back.
    edit.SetDigits(4);
    // With Max at 1e9 the number 123456 is in range, so only its six characters against a length
    // of 4 can refuse it. The old "42.5" has exactly four characters and still fits.
    edit.SetMax(1e9);
    QApplication::clipboard()->setText("123456");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("42.5"));
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), 42.5);
    // The count runs on from the paste of "abc".
    EXPECT_EQ(beeps, 2);
}

// The starting values that other tests build on: a length of 12 for the key table, and a range
// check that reports by beep until UseMsgBox is set.
TEST_F(NumInpTest, ANewControl)
{
    qv::TNumInp edit;
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    EXPECT_EQ(edit.width(), 85);
    EXPECT_EQ(edit.MaxLength(), 12);
    EXPECT_EQ(edit.Datatype(), qv::dtExtended);
    EXPECT_EQ(edit.NumericType(), qv::ntGeneral);
    EXPECT_TRUE(edit.Validate());
    EXPECT_FALSE(edit.UseMsgBox());
}

TEST_F(NumInpTest, LimitsAndDataTypes)
{
    qv::TNumInp edit;
    // Raised before the value is set, because 280 is above the default maximum of 100 and would be
    // refused.
    edit.SetMax(300);
    edit.SetValue(280);
    edit.SetMin(-5);
    // The new type pulls the limits into its own range, -5 to 0 and 300 to 255. The value 280 then
    // lies outside and goes to Min, so it becomes 0 and not 255.
    edit.SetDatatype(qv::dtByte);
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_EQ(edit.Max(), 255);
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    EXPECT_EQ(edit.Decimals(), 0);
    edit.SetNumericType(qv::ntFixed);
    EXPECT_EQ(edit.NumericType(), qv::ntGeneral) << "integer types keep the general style";
    // Integer types ignore the call and stay at 0 decimals.
    edit.SetDecimals(3);
    EXPECT_EQ(edit.Decimals(), 0);

    qv::TNumInp other;
    other.SetMin(5);
    // A maximum below the minimum is raised to it. With both limits at 5 the value can only be 5.
    other.SetMax(3);
    EXPECT_EQ(other.Max(), 5);
    EXPECT_EQ(other.Value(), 5);

    qv::TNumInp rounded;
    rounded.SetValue(2.5);
    rounded.SetDatatype(qv::dtInteger);
    EXPECT_EQ(rounded.Value(), 2) << "halves go to even";
    EXPECT_EQ(rounded.text(), QStringLiteral("2"));
}

TEST_F(NumInpTest, RangeCheckReportsByBeepOrBox)
{
    qv::TNumInp edit;
    edit.SetValue(50);
    // A refused SetValue changes neither value nor text; 50 stays in both.
    edit.SetValue(150);
    EXPECT_EQ(edit.Value(), 50);
    EXPECT_EQ(edit.text(), QStringLiteral("50"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(messages.empty());
    edit.SetUseMsgBox(true);
    // The same refusal now goes to the error box, with the limits in its text.
    edit.SetValue(150);
    // ASSERT, because the next line reads messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Value must be between 0 and 100");

    edit.SetValidate(false);
    // With the check off, 150 is stored although it is above Max.
    edit.SetValue(150);
    EXPECT_EQ(edit.Value(), 150);
    edit.SetValidate(true);
    EXPECT_EQ(edit.Value(), 0) << "switching the check on puts the value to Min, not Max";
}

// Without a handler of its own the error box is a message box of the dialogs service, so that no
// message is lost (a test answers it from its script).
TEST_F(NumInpTest, TheErrorBoxGoesThroughTheDialogsServiceByDefault)
{
    // Takes out the fixture's own handler, so the default route is used. TearDown makes the same
    // call again, which does no harm.
    qv::SetControlErrorBoxHandler({});
    platform::DialogScript script;
    // The answer has to be waiting before SetValue(150), since the box opens within that call.
    script.AnswerMessage(platform::mrOk, "Value must be between 0 and 100");
    qv::TNumInp edit;
    edit.SetUseMsgBox(true);
    edit.SetValue(150);
    EXPECT_EQ(edit.Value(), 0);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].caption, "Error");
    // No failures and nothing remaining together mean that the one scripted answer met a box with
    // just this text.
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(script.Remaining(), 0u);
}

// Shows how a value becomes text in each style with the default digits and decimals. A number that
// rounds to zero loses its sign: -0.004 with two decimals reads "0.00" and not "-0.00".
TEST_F(NumInpTest, DisplayStyles)
{
    struct Case
    {
        qv::TNumericType style;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {qv::ntGeneral, 1234.5, "1234.5"},
        {qv::ntGeneral, 0.000001, "1E-06"}, // Decimals 2: at least two exponent digits
        {qv::ntFixed, 1234.5, "1234.50"},
        {qv::ntFixed, -0.004, "0.00"},
        {qv::ntNumber, -1234567.5, "-1,234,567.50"},
        {qv::ntCurrency, 1234.5, "$1,234.50"},
        {qv::ntExponent, 1234.5, "1.23450000000E+03"},
    };
    for (const Case& c : cases) {
        qv::TNumInp edit;
        // Most of these values lie outside 0 to 100, and the range check would refuse them.
        edit.SetValidate(false);
        edit.SetNumericType(c.style);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.text().toStdString(), c.expected) << c.value;
    }
}

TEST_F(NumInpTest, NegativeValuesTakeTheNegativeColour)
{
    qv::TNumInp edit;
    // Lets -1 pass the range check; with the default minimum of 0 it would be refused and the
    // colour would not change.
    edit.SetMin(-10);
    // Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: 0x0000FF has to come out as
    // QColor(255, 0, 0).
    edit.SetNegativeColor(0x0000FF); // red
    // Read from the control and not written as a constant, because the normal text colour depends
    // on the style and palette in use.
    const QColor positive = edit.palette().color(QPalette::Text);
    edit.SetValue(-1);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(255, 0, 0));
    edit.SetValue(1);
    EXPECT_EQ(edit.palette().color(QPalette::Text), positive);
}

TEST_F(NumInpTest, RightJustifiedNumbersPaintAtTheRightEdge)
{
    // Draws the control into an image and returns the leftmost and rightmost dark column. If
    // nothing dark is found it returns {width, -1}.
    auto inkSpan = [](qv::TNumInp& edit) {
        QImage image(edit.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        edit.render(&image);
        int left = image.width(), right = -1;
        // Three pixels are left out at each side so that the frame doesn't count as ink.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    qv::TNumInp edit;
    // A single narrow digit, so its ink fits into one half of the control.
    edit.SetValue(7);
    const auto [leftL, rightL] = inkSpan(edit);
    edit.SetAlignment(qv::taRightJustify);
    const auto [leftR, rightR] = inkSpan(edit);
    // Needed for the comparisons below: without any ink right would be -1 and left the full width,
    // and both half-width checks would pass on an empty picture.
    ASSERT_GE(rightL, 0);
    ASSERT_GE(rightR, 0);
    EXPECT_LT(rightL, edit.width() / 2);
    EXPECT_GT(leftR, edit.width() / 2);
    // Columns count from 0. At the default width of 85 and a margin of 1, the last column the
    // digit may touch is 83.
    EXPECT_LE(rightR, edit.width() - 1 - edit.TextMargin());
    EXPECT_GE(edit.TextMargin(), 1);
}

// A value that doesn't fit the asked type reads as 0. It is neither clamped nor wrapped: 300 as a
// byte gives 0, not 255 and not 44.
TEST_F(NumInpTest, TypedReadOuts)
{
    qv::TNumInp edit;
    edit.SetValidate(false);
    edit.SetValue(300.5);
    EXPECT_EQ(edit.AsByte(), 0);
    EXPECT_EQ(edit.AsShortint(), 0);
    EXPECT_EQ(edit.AsWord(), 300);
    EXPECT_EQ(edit.AsInteger(), 300);
    EXPECT_EQ(edit.AsLongint(), 300);
    EXPECT_DOUBLE_EQ(edit.AsDouble(), 300.5);
    edit.SetValue(-40000.4);
    // AsInteger has a 16-bit range, so -40000 is below its minimum of -32768. AsLongint still
    // holds the number, and AsWord refuses it for its sign.
    EXPECT_EQ(edit.AsInteger(), 0);
    EXPECT_EQ(edit.AsLongint(), -40000);
    EXPECT_EQ(edit.AsWord(), 0);
}

// DoExit reads the text into the value and returns whether the control may be left. On a refusal
// the value stays as it was, so the expected values carry over from one step to the next.
TEST_F(NumInpTest, Leaving)
{
    qv::TNumInp edit;
    edit.setText("42");
    EXPECT_TRUE(edit.DoExit());
    EXPECT_EQ(edit.Value(), 42);
    EXPECT_FALSE(edit.Editing());

    edit.setText("");
    EXPECT_TRUE(edit.DoExit()) << "an empty text is 0";
    EXPECT_EQ(edit.Value(), 0);

    edit.setText("1-2");
    EXPECT_FALSE(edit.DoExit());
    EXPECT_EQ(beeps, 1);
    // The refused text stays and is selected, so the next key replaces it.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("1-2"));
    edit.SetUseMsgBox(true);
    EXPECT_FALSE(edit.DoExit());
    // One message after two refusals: the first came while UseMsgBox was off and only beeped.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'1-2' is no valid numeric input.");

    edit.setText("150");
    EXPECT_FALSE(edit.DoExit());
    EXPECT_EQ(messages.back(), "Value must be between 0 and 100");
    // Still the 0 from the empty text; 150 is readable but never becomes the value.
    EXPECT_EQ(edit.Value(), 0);

    // Pasted letters or a comma are refused with the whole text named, never read as what is left.
    edit.SetValue(7);
    for (const char* typed : {"abc", "1,5", "4x2"}) {
        edit.setText(QString::fromLatin1(typed));
        EXPECT_FALSE(edit.DoExit()) << typed;
        EXPECT_EQ(messages.back(), std::string("'") + typed + "' is no valid numeric input.");
        EXPECT_EQ(edit.Value(), 7) << typed;
    }
    edit.setText(" 42 ");
    EXPECT_TRUE(edit.DoExit()) << "blanks drop out";
    EXPECT_EQ(edit.Value(), 42);
}

TEST_F(NumInpTest, AFailedExitKeepsTheFocus)
{
    QWidget window;
    auto* edit = new qv::TNumInp(&window);
    auto* next = new qv::TNumInp(&window);
    window.show();
    // Only a widget in the active window can have the focus.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QApplication::processEvents();
    // Stops the test here if the focus never arrived, since the control could then not lose it
    // either.
    ASSERT_TRUE(edit->hasFocus());
    edit->setText("500");
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A second round gives events queued during the first one a chance to run before the focus is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    // Going out and coming back must report the error once, not once for each focus change.
    EXPECT_EQ(beeps, 1);

    edit->setText("50");
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->Value(), 50);
}

} // namespace
