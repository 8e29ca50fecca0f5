/*
 * Keeps a whole number behind a masked text box and takes typed text over only when it lies within
 * the limits. IsValid is what moves typed text into the value, and leaving the box calls it; until
 * then Typed can tell that the text and the value differ.
 */
#include "core/ui/controls/long_edit_mask.hpp"

#include "core/text/number_text.hpp"
#include "core/ui/controls/control_feedback.hpp"

#include <QFocusEvent>
#include <QTimer>
#include <cstdlib>

namespace qv {

TLongEditMask::TLongEditMask(QWidget* parent) : TMaskEdit(parent)
{
    SetText("0");
}

void TLongEditMask::SetValue(std::int32_t Value)
{
    // The limits are not checked here; a value set by code is stored as it is.
    value_ = Value;
    savedValue_ = Value;
    SetText(std::to_string(Value));
}

std::string TLongEditMask::WiderLimitText() const
{
    // Widened first, because the magnitude of the lowest 32-bit integer does not fit in 32 bits.
    const long long lo = std::llabs(static_cast<long long>(minValue_));
    const long long hi = std::llabs(static_cast<long long>(maxValue_));
    return std::to_string(lo > hi ? minValue_ : maxValue_);
}

void TLongEditMask::SetLongType(TLongType Kind)
{
    maxMinValue_ = Kind;
    if (Kind == TLongType::L_1_12) {
        minValue_ = 1;
        maxValue_ = 12;
    } else if (Kind == TLongType::L_1_31) {
        minValue_ = 1;
        maxValue_ = 31;
    }
    // Limits of 1 and 31 give a length of 2. L_User keeps the present limits, so set them before
    // this call.
    SetMaxLength(static_cast<int>(WiderLimitText().size()));
}

namespace {

std::string FirstNumberWord(const std::string& Text)
{
    std::string word;
    for (char c : Text) {
        // Skips anything before the first digit or minus and stops after the run: "ab12x3" gives
        // "12".
        if ((c >= '0' && c <= '9') || c == '-')
            word += c;
        else if (!word.empty())
            break;
    }
    return word;
}

} // namespace

bool TLongEditMask::IsValid()
{
    // A wider limit of 12 gives "##" plus one "#", three positions in all.
    std::string mask = "##" + std::string(WiderLimitText().size() - 1, '#') + ";1;";
    if (mask != EditMask()) SetEditMask(mask);
    const std::string word = FirstNumberWord(Text());
    std::int32_t n = 0;
    // A refusal returns before the assignment, so the last accepted value stays.
    if (!TextToIntOk(word, n) || n < minValue_ || n > maxValue_) return false;
    value_ = n;
    return true;
}

std::string TLongEditMask::TypedWord() const
{
    const std::string text = Text();
    std::string word = FirstNumberWord(text);
    if (!word.empty()) return word;
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool TLongEditMask::Typed() const
{
    // Compared as text, so "07" counts as typed while the value is 7.
    return TypedWord() != std::to_string(value_);
}

void TLongEditMask::focusOutEvent(QFocusEvent* event)
{
    TMaskEdit::focusOutEvent(event);
    // Only a move of the focus inside the window is vetoed, never the window losing activation.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!IsValid()) {
        ControlBeep();
        // The zero timer lets the current focus change finish before the focus is taken back. With
        // this box as context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
}

} // namespace qv
