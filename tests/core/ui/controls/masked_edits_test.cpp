// The masked edits: the time and angle edit and the whole-number edit.
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MaskedEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qv::SetControlBeepHandler([this] { ++beeps; });
    }
    void TearDown() override { qv::SetControlBeepHandler({}); }
    static void LoseFocus(QWidget& w)
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&w, &event);
    }
    int beeps = 0;
};

TEST_F(MaskedEditTest, H24ShowsItsValueOrItsZeroText)
{
    qv::THEditMask edit;
    EXPECT_EQ(edit.EditMaskType(), qv::THEditMaskType::H24);
    EXPECT_EQ(edit.EditMask(), "!99  h 99 m  99 s;1;");
    EXPECT_EQ(edit.Text(), "12  h 00 m  00 s");
    EXPECT_EQ(edit.MaxValue(), 24);

    edit.SetValue(13.3);
    EXPECT_EQ(edit.Text(), "13  h 30 m  00 s");
    EXPECT_DOUBLE_EQ(edit.RealValue(), 13.5);

    edit.SetValue(25);
    EXPECT_EQ(edit.Text(), "12  h 00 m  00 s");
}

TEST_F(MaskedEditTest, KindsLayTheirValues)
{
    struct Case
    {
        qv::THEditMaskType kind;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {qv::THEditMaskType::H12, 9.0507, "09  h 05 m  07 s "},
        {qv::THEditMaskType::L90, 45.3, "45  \xB0 30 '  00 \" "},
        {qv::THEditMaskType::L180, 7.5959, "007  \xB0 59 '  59 \" "},
        {qv::THEditMaskType::L360, 359.5959, "359  \xB0 59 '  59 \" "},
        {qv::THEditMaskType::LPlusMinus360, -12.3, "-012  \xB0 30 '  00 \" "},
        {qv::THEditMaskType::L10000, 9999.01, "09999  \xB0 01 '  00 \" "},
        {qv::THEditMaskType::L90, 91, "00  \xB0 00 '  00 \" "},     // beyond the kind: its zero text
        {qv::THEditMaskType::L90, 123.3, "00  \xB0 00 '  00 \" "},  // not cut to fit the mask
        {qv::THEditMaskType::L360, 12.6, "012  \xB0 60 '  00 \" "}, // 60 minutes are accepted
    };
    for (const Case& c : cases) {
        qv::THEditMask edit;
        edit.SetEditMaskType(c.kind);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.Text(), c.text) << c.value;
        EXPECT_DOUBLE_EQ(edit.Value(), c.value);
    }
}

TEST_F(MaskedEditTest, Validity)
{
    qv::THEditMask edit;
    struct Case
    {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"10  h 60 m  00 s", true, 10.60}, {"10  h 61 m  00 s", false, 0},
        {"10  h 00 m  61 s", false, 0},    {"23  h 59 m  59 s", true, 23.5959},
        {"24  h 00 m  00 s", false, 0},    {"1   h 2  m  3  s", true, 1.0203},
        {"    h    m     s", false, 0},
    };
    for (const Case& c : cases) {
        edit.SetText(c.text);
        EXPECT_EQ(edit.IsValid(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.text;
        }
    }

    edit.SetEditMaskType(qv::THEditMaskType::LPlusMinus360);
    edit.SetText("-360  \xB0 00 '  00 \"");
    EXPECT_TRUE(edit.IsValid());
    EXPECT_DOUBLE_EQ(edit.Value(), -360);
    edit.SetText("-361  \xB0 00 '  00 \"");
    EXPECT_FALSE(edit.IsValid());
    edit.SetText("-0  \xB0 30 '  00 \"");
    EXPECT_TRUE(edit.IsValid());
    EXPECT_DOUBLE_EQ(edit.Value(), 0.30) << "a negative zero whole part gives a positive value";

    // The value is stored even when it exceeds MaxValue.
    edit.SetMaxValue(100);
    edit.SetText("200  \xB0 00 '  00 \"");
    EXPECT_FALSE(edit.IsValid());
    EXPECT_DOUBLE_EQ(edit.Value(), 200);
}

TEST_F(MaskedEditTest, MaxValueZeroIsIgnored)
{
    qv::THEditMask edit;
    edit.SetMaxValue(20);
    edit.SetMaxValue(0);
    EXPECT_EQ(edit.MaxValue(), 20);
}

TEST_F(MaskedEditTest, TypingFollowsTheMask)
{
    qv::THEditMask edit;
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "1530");
    EXPECT_EQ(edit.Text(), "15  h 30 m  00 s");
    QTest::keyClick(&edit, 'x');
    EXPECT_EQ(beeps, 1) << "a letter in a digit position beeps";
    EXPECT_EQ(edit.Text(), "15  h 30 m  00 s");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "15  h 3  m  00 s");

    // A text cleared around the mask is laid into it again before typing.
    edit.clear();
    QTest::keyClicks(&edit, "07");
    EXPECT_EQ(edit.Text(), "07  h    m     s");
}

// Text that reaches the line other than by a printing key: a non-printing character passed on as
// text (the soft hyphen, 0xAD), input-method commits (a dead-key "\xE9"), a key with Alt that the line
// would insert, the context menu's paste. None may leave the layout; Backspace at the end then stays
// inside it.
TEST_F(MaskedEditTest, InputOutsideTheMaskIsRefusedOnEveryPath)
{
    qv::THEditMask edit;
    const std::string laid = "12  h 00 m  00 s";
    auto key = [&](const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   int code = Qt::Key_unknown) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(&edit, &press);
    };
    auto commit = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&edit, &event);
    };

    edit.setCursorPosition(0);
    key(QString(QChar(0x00AD)));
    commit(QString(QChar(0x00E9)));
    commit(QStringLiteral("4x"));  // one taken, one refused
    key(QStringLiteral("\u200D")); // zero-width joiner, another format character
    key(QStringLiteral("7"), Qt::AltModifier, Qt::Key_7);
    EXPECT_EQ(edit.Text(), "42  h 00 m  00 s");
    EXPECT_EQ(beeps, 5);

    QApplication::clipboard()->setText(QStringLiteral("abc"));
    edit.paste(); // what the context menu's Paste does
    EXPECT_EQ(edit.Text(), "42  h 00 m  00 s");
    EXPECT_EQ(beeps, 6);

    // Backspace from the end of the line (and beyond any input position) clears the last input.
    edit.setCursorPosition(static_cast<int>(laid.size()));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "42  h 00 m     s");
    EXPECT_EQ(edit.text().size(), static_cast<qsizetype>(laid.size()));

    // Enter still reaches the line and its dialog, not the layout.
    key(QStringLiteral("\r"), Qt::NoModifier, Qt::Key_Return);
    EXPECT_EQ(edit.Text(), "42  h 00 m     s");
    EXPECT_EQ(beeps, 6);
}

TEST_F(MaskedEditTest, LeavingAnInvalidTextFallsBack)
{
    qv::THEditMask edit;
    edit.SetValue(8.15);
    edit.SetText("99  h 00 m  00 s");
    LoseFocus(edit);
    EXPECT_EQ(edit.Text(), "12  h 00 m  00 s");
    EXPECT_EQ(beeps, 1);

    edit.SetValue(8.15);
    LoseFocus(edit);
    EXPECT_EQ(edit.Text(), "08  h 15 m  00 s");
    EXPECT_EQ(beeps, 1);
}

TEST_F(MaskedEditTest, AKindChangeShowsTheFallbackText)
{
    qv::THEditMask edit;
    edit.SetValue(13.3);
    // "13  h 30 m  00 s" laid into the angle mask is no angle: the fallback becomes its zero text.
    edit.SetEditMaskType(qv::THEditMaskType::L90);
    EXPECT_EQ(edit.FallbackText(), "00  \xB0 00 '  00 \"");
    EXPECT_EQ(edit.Text(), "00  \xB0 00 '  00 \" ");
    EXPECT_EQ(edit.MaxValue(), 90);

    // A text that stays valid keeps the old fallback, which the control then shows.
    edit.SetValue(45.3);
    edit.SetEditMaskType(qv::THEditMaskType::L360);
    EXPECT_EQ(edit.FallbackText(), "00  \xB0 00 '  00 \"");
    EXPECT_EQ(edit.Text(), "00   \xB0 00 '  00 \" ");
    EXPECT_EQ(edit.MaxValue(), 360);
}

TEST_F(MaskedEditTest, LongEditLimitsAndFallBack)
{
    qv::TLongEditMask edit;
    edit.SetMaxMinValue(qv::TLongType::L_1_31);
    EXPECT_EQ(edit.MinValue(), 1);
    EXPECT_EQ(edit.MaxValue(), 31);
    EXPECT_EQ(edit.MaxLength(), 2);
    edit.SetValue(12);
    EXPECT_TRUE(edit.IsValid());
    EXPECT_EQ(edit.EditMask(), "###;1;");

    // A refused number beeps and stays as typed, to be corrected; the value is the last one taken.
    edit.SetText("45");
    LoseFocus(edit);
    EXPECT_EQ(edit.Value(), 12);
    EXPECT_EQ(edit.Text(), "45 ");
    EXPECT_TRUE(edit.Typed());
    EXPECT_EQ(beeps, 1);

    edit.SetText("7");
    LoseFocus(edit);
    EXPECT_EQ(edit.Value(), 7);
    EXPECT_EQ(edit.SavedValue(), 12);
    EXPECT_EQ(beeps, 1);

    qv::TLongEditMask user;
    user.SetMinValue(-1000);
    user.SetMaxValue(50);
    user.SetLongType(qv::TLongType::L_User);
    EXPECT_EQ(user.MaxLength(), 5) << "the text of -1000";
    user.SetText("-999");
    EXPECT_TRUE(user.IsValid());
    EXPECT_EQ(user.Value(), -999);
    EXPECT_EQ(user.EditMask(), "######;1;");

    qv::TLongEditMask months;
    months.SetMaxMinValue(qv::TLongType::L_1_12);
    months.SetText("0");
    EXPECT_FALSE(months.IsValid());
}

} // namespace
