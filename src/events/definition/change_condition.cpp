/*
 * Compares, describes and stores price-change conditions, and grades how far a value belongs to a
 * range. The mode decides which fields count for the sign, equality and description. A grade's
 * description joins the sign, which picks the up or down word, with a grade text that ignores the
 * sign. The INI form writes all four fields whatever the mode.
 */
#include "events/definition/change_condition.hpp"

#include "core/base/delphi_math.hpp"
#include "core/settings/event_options.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

// Rows 0 and 1 and the tail of each shorter row hold null pointers, so scale and grade must be
// checked before an entry is made into a string.
const std::array<std::array<const char*, 9>, 10> FuzzyGradeWords = {{
    {},
    {},
    {"Low", "High"},
    {"Low", "Meddium", "High"},
    {"Lowest", "Low", "Medium", "High"},
    {"Lowest", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High Medium", "High", "Higher", "Highest"},
}};

int ChangeConditionSign(const TChangeCondition& c)
{
    switch (c.Mode) {
    case ChangeInPoints:
    case ChangeInPercent:
        if (c.Value > 0) return 1;
        return c.Value == 0 ? 0 : -1;
    case ChangeFuzzyGrade:
        return c.Grade > 0 ? 1 : (c.Grade < 0 ? -1 : 0);
    default:
        return 0;
    }
}

bool ChangeConditionsEqual(const TChangeCondition& a, const TChangeCondition& b)
{
    if (a.Mode != b.Mode) return false;
    switch (a.Mode) {
    case ChangeInPoints:
    case ChangeInPercent:
        return a.Value == b.Value;
    case ChangeFuzzyGrade:
        return a.Grade == b.Grade && a.MaxGrade == b.MaxGrade;
    default:
        return false;
    }
}

std::string ChangeGradeText(std::int32_t maxGrade, std::int32_t grade)
{
    // Widened first because the lowest 32-bit integer has no positive counterpart in 32 bits.
    std::int64_t g = std::llabs(static_cast<std::int64_t>(grade));
    if (g == 0) return "No Changes";
    if (maxGrade > 9) return IntToShortText(Round(static_cast<double>(g) * 100.0 / maxGrade)) + "%";
    // Keeps the lookup below off the null entries. Grade -2 on a scale of 4 passes with g = 2 and
    // reads row 4, index 1: "Low".
    if (maxGrade < 2 || g > maxGrade) return "";
    return FuzzyGradeWords[static_cast<std::size_t>(maxGrade)][static_cast<std::size_t>(g - 1)];
}

std::string ChangeConditionText(const TChangeCondition& c, std::string_view upWord, std::string_view downWord,
                                std::uint8_t style)
{
    switch (c.Mode) {
    case ChangeInPoints:
        return FloatToCompactText(false, c.Value) + " pt.";
    case ChangeInPercent:
        return FloatToCompactText(false, c.Value) + " %";
    case ChangeValueItself:
        return "Value Itself";
    case ChangeFuzzyGrade:
        break;
    default:
        return "";
    }
    std::string text;
    if (style == 0) text = " GRADE(" + ChangeGradeText(c.MaxGrade, c.Grade) + ")";
    if (style == 1) text = " (" + ChangeGradeText(c.MaxGrade, c.Grade) + ")";
    int sign = ChangeConditionSign(c);
    if (sign == 0) return "No Changes";
    // For styles 0 and 1 the text brings its own leading blank, so two blanks follow the word; for
    // other styles the result ends in one blank.
    return std::string(sign < 0 ? downWord : upWord) + " " + text;
}

std::string ChangeConditionToStr(const TChangeCondition& c)
{
    return IntToShortText(c.Mode) + ";" + FloatToCompactText(false, c.Value) + ";" + IntToShortText(c.Grade) +
           ";" + IntToShortText(c.MaxGrade);
}

TChangeCondition ChangeConditionFromStr(std::string_view text)
{
    const CharSet delims = MakeCharSet(";");
    auto intWord = [&](int n, std::int32_t fallback) {
        std::int32_t v = 0;
        return TextToIntOk(ExtractWord(n, text, delims), v) ? v : fallback;
    };
    TChangeCondition c;
    // The mask brings any number into a byte: 258 becomes mode 2, and -1 becomes 255, which the
    // switches above send to their default.
    c.Mode = static_cast<std::uint8_t>(intWord(1, 0) & 0xFF);
    TextToFloatTry(ExtractWord(2, text, delims), c.Value, 1.0);
    c.Grade = intWord(3, 1);
    c.MaxGrade = intWord(4, 2);
    return c;
}

double FuzzyMembership(double Low, double High, double X, double Shift, double Sharpness)
{
    double mid = (Low + High) * 0.5;
    double half = (High - Low) * 0.5;
    if (half == 0) return 1;
    bool inside = Low <= X && X <= High;
    switch (QV_Fuzzy_Membership_Function) {
    case 0: {
        // The peak lies at mid - Shift * half, so a positive Shift moves it towards Low. For the
        // range 0..10 with Shift 0 and Sharpness 1, X = 10 gives t = 1 and a degree of about 0.37.
        double t = ((X - mid) + Shift * half) * Sharpness / half;
        double t2 = t * t;
        return std::isfinite(t2) ? std::exp(-t2) : 1.0;
    }
    case 1: {
        if (!inside) return 0;
        double v = 1 - std::fabs(X - mid) / half;
        return std::isfinite(v) ? v : 1.0;
    }
    default:
        return inside ? 1 : 0;
    }
}

} // namespace qv
