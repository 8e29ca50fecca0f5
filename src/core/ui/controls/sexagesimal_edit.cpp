/*
 * Converts between the masked text, the packed D.MMSS number in value_ and decimal hours or
 * degrees. SetValue builds a text from a number, and ReadText parses a text under the limits of
 * the current kind. IsValid puts the parsed number into value_, so checking also changes state. A
 * change of kind and a loss of focus both run that check and can put fallbackText_ into the edit.
 */
#include "core/ui/controls/sexagesimal_edit.hpp"

#include "core/base/short_string.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/control_feedback.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Indexed by the numeric value of THEditMaskType, so the rows must stay in the order of the enum.
const THEditMaskKind kKinds[] = {
    {"!99  h 99 m  99 s;1;", 23, 2, 24, "12  h 00 m  00 s"},
    {"!99  h 99 m  99 s ;1;", 11, 2, 12, "00  h 00 m  00 s"},
    {"!99  \xB0 99 '  99 \" ;1;", 90, 2, 90, "00  \xB0 00 '  00 \""},
    {"!999  \xB0 99 '  99 \" ;1;", 180, 3, 180, "000  \xB0 00 '  00 \""},
    {"!999  \xB0 99 '  99 \" ;1;", 360, 3, 360, "000  \xB0 00 '  00 \""},
    {"!####  \xB0 99 '  99 \" ;1;", 360, 3, 360, "000  \xB0 00 '  00 \""},
    {"!99999  \xB0 99 '  99 \" ;1;", 10000, 5, 10000, "00000  \xB0 00 '  00 \""},
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string Padded(int n, std::size_t digits)
{
    // The sign is added after the padding and is not counted in the digits: -5 with 3 digits gives
    // "-005".
    std::string s = std::to_string(std::abs(n));
    while (s.size() < digits)
        s.insert(s.begin(), '0');
    return n < 0 ? "-" + s : s;
}

// The runs of the text: the first of digits and "-", then runs of digits only.
std::vector<std::string> DmsRuns(const std::string& text)
{
    std::vector<std::string> runs;
    std::string run;
    for (char c : text) {
        // A "-" counts only until the first run is finished; after that it merely separates. "12
        // h 30 m  45 s" gives "12", "30" and "45".
        const bool part = IsDigit(c) || (runs.empty() && c == '-');
        if (part) {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            // A moved-from string has no guaranteed content, so it is emptied before the next run
            // is collected.
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

} // namespace

const THEditMaskKind& EditMaskKind(THEditMaskType Kind)
{
    return kKinds[static_cast<int>(Kind)];
}

THEditMask::THEditMask(QWidget* parent) : TMaskEdit(parent)
{
    ApplyKind(THEditMaskType::H24);
}

void THEditMask::SetEditMaskType(THEditMaskType Kind)
{
    ApplyKind(Kind);
}

void THEditMask::ApplyKind(THEditMaskType Kind)
{
    const THEditMaskKind& kind = EditMaskKind(Kind);
    // Set before the check below, because ReadText takes its limits from editMaskType_.
    editMaskType_ = Kind;
    SetEditMask(kind.Mask);
    // The check reads the current text under the new kind (and, as always, stores what it reads).
    if (!IsValid()) fallbackText_ = CutToCapacity(kind.ZeroText, 19);
    maxValue_ = kind.MaxValue;
    SetText(fallbackText_);
}

void THEditMask::SetValue(double Value)
{
    value_ = Value;
    int d = 0, m = 0, s = 0;
    SplitDms(d, m, s, Value);
    const THEditMaskKind& kind = EditMaskKind(editMaskType_);
    std::string text = Padded(d, static_cast<std::size_t>(kind.WholeDigits));
    if (editMaskType_ == THEditMaskType::H24 || editMaskType_ == THEditMaskType::H12)
        text += "  h " + Padded(m, 2) + " m  " + Padded(s, 2) + " s";
    else
        text += "  \xB0 " + Padded(m, 2) + " '  " + Padded(s, 2) + " \"";
    // The text built is checked before the mask takes it, so a whole part wider than the mask
    // (123 degrees in a 90-degree edit) is not shown cut to fit.
    double read = 0;
    const bool valid = ReadText(text, read) && read <= maxValue_;
    SetText(valid ? text : std::string(kind.ZeroText));
}

double THEditMask::RealValue() const
{
    // For example, 12.3045 gives 12 + 30/60 + 45/3600 = 12.5125.
    return DmsToDecimal(value_);
}

void THEditMask::SetMaxValue(double Value)
{
    if (Value != 0) maxValue_ = Value;
}

bool THEditMask::ReadText(const std::string& Text, double& Value) const
{
    const std::vector<std::string> runs = DmsRuns(Text);
    if (runs.size() < 3) return false;
    std::int32_t whole = 0, minutes = 0, seconds = 0;
    if (!TextToIntOk(runs[0], whole) || !TextToIntOk(runs[1], minutes) || !TextToIntOk(runs[2], seconds))
        return false;
    if (minutes >= 61 || seconds >= 61) return false;
    const THEditMaskKind& kind = EditMaskKind(editMaskType_);
    // This kind is limited on both sides, from -360 to 360; the others are compared with
    // LargestWhole only.
    if (editMaskType_ == THEditMaskType::LPlusMinus360) {
        if (std::abs(whole) >= 361) return false;
    } else if (whole > kind.LargestWhole) {
        return false;
    }
    Value = DmsFromParts(whole, minutes, seconds);
    return true;
}

bool THEditMask::IsValid()
{
    // A text that does not parse leaves value_ alone, but one above the limit is stored all the
    // same: 90 degrees 30 minutes with a MaxValue of 90 sets value_ to 90.30 and returns false.
    if (!ReadText(Text(), value_)) return false;
    return value_ <= maxValue_;
}

void THEditMask::focusOutEvent(QFocusEvent* event)
{
    if (!IsValid()) {
        // Replaced before the base class handles the event, so that it works on the fallback text
        // and not on the rejected one.
        SetText(fallbackText_);
        ControlBeep();
    }
    TMaskEdit::focusOutEvent(event);
}

} // namespace qv
