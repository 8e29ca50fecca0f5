/*
 * Turns typed text into a double or an int and tells the user when that cannot be done. The
 * readers that take a string do the work: they trim, convert, test the range and only then store
 * the result. The overloads for an edit and the list readers pass their text on to them, and
 * Refuse shows their messages and moves the focus. CheckNumberInputs applies the same rules to the
 * boxes of a whole window, and InstallNumberInputCheck hands it to the platform layer as the check
 * for modal forms.
 */
#include "core/ui/controls/number_input.hpp"

#include "core/text/float_format.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form.hpp"

#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace qv {

namespace {

// Strips the space character only, so a tab stays in the text. Text made of nothing but spaces
// comes back empty, which the readers test for.
std::string Trimmed(const std::string& Text)
{
    const std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For " 12 " the first non-space is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters are
    // taken.
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

std::string LimitText(double v)
{
    return FloatToStrF(v, ntGeneral, 15, 0);
}

// Returns false in every case, so that a caller can show the message and fail in one return
// statement. A control that is not a QLineEdit gets the focus but no selection.
bool Refuse(const std::string& Message, QWidget* Control)
{
    ControlErrorBox(Message);
    if (Control) {
        Control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(Control)) edit->selectAll();
    }
    return false;
}

// Both limits are allowed values. The integer reader shares this test because a double holds any
// 32-bit integer exactly.
bool InRange(double v, double Min, double Max, QWidget* Control)
{
    if (v >= Min && v <= Max) return true;
    return Refuse("Value must be between " + LimitText(Min) + " and " + LimitText(Max), Control);
}

} // namespace

bool ReadNumberInput(const std::string& Text, double& Value, QWidget* Control, double Min, double Max)
{
    const std::string t = Trimmed(Text);
    double v = 0;
    // The finite test cannot be left to InRange: with the default limits an infinite value would
    // satisfy v <= Max.
    if (t.empty() || !TextToFloatOk(t, v) || !std::isfinite(v))
        return Refuse("'" + Text + "' is no valid numeric input.", Control);
    if (!InRange(v, Min, Max, Control)) return false;
    Value = v;
    return true;
}

bool ReadIntegerInput(const std::string& Text, int& Value, QWidget* Control, int Min, int Max)
{
    const std::string t = Trimmed(Text);
    std::int32_t v = 0;
    if (t.empty() || !TextToIntOk(t, v)) return Refuse("'" + Text + "' is no valid numeric input.", Control);
    if (!InRange(v, Min, Max, Control)) return false;
    Value = v;
    return true;
}

std::vector<std::string> NumberListWords(const std::string& Text, std::string_view Separators)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < Text.size()) {
        const std::size_t from = Text.find_first_not_of(Separators, i);
        if (from == std::string::npos) break;
        // The last word has no separator after it, so find_first_of gives npos and the minimum
        // turns that into the end of the text. "1,,2" gives "1" from 0 to 1 and "2" from 3 to 4.
        const std::size_t to = std::min(Text.find_first_of(Separators, from), Text.size());
        words.push_back(Text.substr(from, to - from));
        i = to;
    }
    return words;
}

namespace {

// Read converts one word and shows its own message, so a failure is passed on without a second
// one. The words are collected in a local list that replaces Values at the end.
template <typename T, typename ReadWord>
bool ReadListInput(const std::string& Text, std::vector<T>& Values, QWidget* Control,
                   std::string_view Separators, bool AllowEmpty, ReadWord Read)
{
    const std::vector<std::string> words = NumberListWords(Text, Separators);
    if (words.empty() && !AllowEmpty) return Refuse("'" + Text + "' is no valid numeric input.", Control);
    std::vector<T> read;
    for (const std::string& word : words) {
        T v{};
        if (!Read(word, v)) return false;
        read.push_back(v);
    }
    Values = std::move(read);
    return true;
}

} // namespace

bool ReadNumberListInput(const std::string& Text, std::vector<double>& Values, QWidget* Control,
                         std::string_view Separators, double Min, double Max, bool AllowEmpty)
{
    // The reader trims the word again, which matters when Separators has no space: "1 ; 2" split
    // at ";" gives "1 " and " 2".
    return ReadListInput(Text, Values, Control, Separators, AllowEmpty, [&](const std::string& w, double& v) {
        return ReadNumberInput(w, v, Control, Min, Max);
    });
}

bool ReadIntegerListInput(const std::string& Text, std::vector<int>& Values, QWidget* Control,
                          std::string_view Separators, int Min, int Max, bool AllowEmpty)
{
    return ReadListInput(Text, Values, Control, Separators, AllowEmpty, [&](const std::string& w, int& v) {
        return ReadIntegerInput(w, v, Control, Min, Max);
    });
}

// Edit must not be null, as its text is read at once.
bool ReadNumberInput(QLineEdit* Edit, double& Value, double Min, double Max)
{
    return ReadNumberInput(platform::FromUnicode(Edit->text()), Value, Edit, Min, Max);
}

bool ReadIntegerInput(QLineEdit* Edit, int& Value, int Min, int Max)
{
    return ReadIntegerInput(platform::FromUnicode(Edit->text()), Value, Edit, Min, Max);
}

bool CheckNumberInputs(QWidget* Window)
{
    if (!Window) return true;
    QList<QLineEdit*> edits = Window->findChildren<QLineEdit*>();
    // findChildren looks below Window only, so a Window that is itself an edit is added by hand,
    // at the front.
    if (auto* self = qobject_cast<QLineEdit*>(Window)) edits.prepend(self);
    for (QLineEdit* edit : edits) {
        if (auto* whole = dynamic_cast<TLongEditMask*>(edit)) {
            if (!whole->isEnabled() || !whole->Typed() || whole->IsValid()) continue;
            int refused = 0;
            // IsValid has already decided; this read is made for its message, focus and selection,
            // and the variable only gives it a place to write.
            ReadIntegerInput(whole->TypedWord(), refused, whole, whole->MinValue(), whole->MaxValue());
            return false;
        }
        auto* box = dynamic_cast<TCustomNumInp*>(edit);
        if (!box || !box->isEnabled() || !box->Typed()) continue;
        const bool inBox = box->UseMsgBox();
        // The message box is switched on just for this DoExit. The box's own setting is put back
        // before the result is looked at, so that the early return below cannot leave it changed.
        box->SetUseMsgBox(true);
        const bool accepted = box->DoExit();
        box->SetUseMsgBox(inBox);
        if (!accepted) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return false;
        }
    }
    return true;
}

void InstallNumberInputCheck()
{
    platform::SetModalAcceptCheck([](QWidget& form) { return CheckNumberInputs(&form); });
}

} // namespace qv
