/*
 * Evaluates a formula by rewriting its text until only a flat row of terms is left. Evaluate
 * strips blanks and folds signs; EvaluateExpression then carries out assignments, replaces
 * parenthesised groups by their values written as text, and scans what remains, handing each
 * operand to EvaluateTerm. The steps share the context's error state: the first failure is kept,
 * and later steps test Failed() and stop. Variables live in a table of fixed positions counted
 * from 1, where an empty name marks a free entry. The free functions at the end pass their work to
 * one program-wide context.
 */
#include "core/formula/formula_evaluator.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/formula/formula_internals.hpp"
#include "core/text/number_text.hpp"
#include "platform/ansi_case.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <utility>
#include <vector>

namespace qv {

namespace {

// The source of the names generations of every context: a generation is never handed out twice.
std::atomic<std::uint64_t> LastNamesGeneration{0};

// In degrees; SUNDECL converts it to radians before use.
constexpr double SunDeclObliquity = 23.452294;
// Counts the groups replaced in one expression text; the parts inside a group are evaluated by
// their own call with a fresh count.
constexpr int MaxGroupsPerLevel = 10000;
// Each nested group or statement is one level of recursion; far beyond any typed formula, and well
// within the stack.
constexpr int MaxNestingDepth = 200;

// Every occurrence of the two-character pattern (a, b) replaced by the character c, the leftmost
// first, repeated until none is left (a replacement can make a new pair with the character before
// it). Built in one pass: the text done so far never holds the pair, so only its end can.
void FoldPairs(std::string& s, char a, char b, char c)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        out.push_back(ch);
        // A loop, since the new character may complete another pair: folding "+-" into "-" turns
        // "++-" into "+-" and then into "-".
        while (out.size() >= 2 && out[out.size() - 2] == a && out.back() == b) {
            out.pop_back();
            out.back() = c;
        }
    }
    s = std::move(out);
}

// The words of a text: maximal runs of characters other than the delimiter (empty parts skipped).
std::vector<std::string> Words(const std::string& s, char delimiter)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == delimiter)
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != delimiter)
            ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

} // namespace

namespace formula_detail {

// The parts of a group's text between commas that stand outside inner parentheses (empty parts
// skipped), so that a call with several arguments can itself be an argument.
std::vector<std::string> GroupParts(const std::string& s)
{
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        // "1,RANGE(2,1,3)" gives the two parts "1" and "RANGE(2,1,3)", because the inner commas
        // are met at depth 1.
        if (c == ',' && depth == 0) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// A decimal real in the usual notation: optional sign, digits with an optional point and fraction,
// optional exponent; the point is the decimal separator. Values beyond the range of doubles are no
// numbers.
bool ReadNumber(const std::string& s, double& value)
{
    // The syntax is checked by hand because strtod_l alone would also accept "inf", "nan",
    // hexadecimal and leading blanks, and would stop quietly before trailing characters. value is
    // written only on success.
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    // "5." and ".5" are numbers, while a lone sign or point is not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    // The "C" locale keeps "." as the decimal point whatever locale the program runs in. It is
    // created once, at the first number that gets this far, and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const double v = strtod_l(s.c_str(), nullptr, cLocale);
    // "1e999" is well formed but overflows to infinity, so it is refused here.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

// The value of a group written back into the text: FloatToFixedText with width 20 and 10 decimals,
// blanks removed, "~" in place of a leading minus.
std::string GroupValueText(double v)
{
    std::string out;
    for (char c : FloatToFixedText(20, 10, v))
        if (c != ' ') out.push_back(c);
    // The scan would take a minus for an operator. "2*(-3)" becomes "2*~3.0000000000", in which
    // the negative value stays one term; EvaluateTerm turns the "~" back into "-".
    if (!out.empty() && out[0] == '-') out[0] = '~';
    return out;
}

double ToRadians(double degrees)
{
    return degrees * Pi / 180.0;
}

// The value of a function call, false for an unknown name.
bool CallFunction(const std::string& name, double x, double y, double z, double& result)
{
    // Letter case does not matter. SI and CO take radians, SIN and COS degrees, and ATAN answers
    // in degrees. Only FILTER and RANGE use y and z, bounds included: RANGE accepts them in either
    // order, FILTER needs y <= z, so for 5, 9, 1 RANGE gives 1 and FILTER 0.
    const std::string n = platform::UpperCaseAnsi(name);
    if (n == "SI")
        result = std::sin(x);
    else if (n == "CO")
        result = std::cos(x);
    else if (n == "SIN")
        result = std::sin(ToRadians(x));
    else if (n == "COS")
        result = std::cos(ToRadians(x));
    else if (n == "ATAN")
        result = std::atan(x) * 180.0 / Pi;
    else if (n == "SQRT")
        result = x < 0 ? 0.0 : std::sqrt(x);
    else if (n == "EXP")
        result = x <= 0 ? 1.0 / std::exp(-x) : std::exp(x);
    else if (n == "ABS")
        result = std::fabs(x);
    else if (n == "PI")
        result = Pi;
    else if (n == "NOT")
        result = x == 0 ? 1.0 : 0.0;
    else if (n == "RRR")
        result = x == 0 ? 1.0 : 0.1;
    else if (n == "POSITIVE")
        result = x > 0 ? x : 0.0;
    else if (n == "FILTER")
        result = (y <= x && x <= z) ? x : 0.0;
    else if (n == "RANGE")
        result = ((y <= x && x <= z) || (z <= x && x <= y)) ? 1.0 : 0.0;
    else if (n == "SUNDECL") {
        // The empty value is handed on as empty instead of being taken for an angle.
        if (IsEmptyValue(x)) {
            result = EmptyValue;
        } else {
            // An x of 0 gives 0, 90 gives the full 23.452294 and 270 its negative.
            const double s = std::sin(ToRadians(SunDeclObliquity)) * std::sin(ToRadians(x));
            result = (std::isfinite(s) && s >= -1.0 && s <= 1.0) ? std::asin(s) * 180.0 / Pi : EmptyValue;
        }
    } else {
        return false;
    }
    return true;
}

bool IsFunctionName(const std::string& name)
{
    // Makes a trial call with zeros and keeps only the return value, so a name added to
    // CallFunction is recognised here without a second list.
    double unused = 0.0;
    return CallFunction(name, 0.0, 0.0, 0.0, unused);
}

std::string PreparedText(const std::string& Text)
{
    std::string text;
    for (char c : Text)
        if (c != ' ') text.push_back(c);
    // Mixed signs are folded before equal ones: "2-+-3" becomes "2--3" in the first pass and "2+3"
    // in the third. The last pass clears what the third may leave, as in "2----3", which becomes
    // "2++3" and then "2+3".
    FoldPairs(text, '+', '-', '-');
    FoldPairs(text, '-', '+', '-');
    FoldPairs(text, '-', '-', '+');
    FoldPairs(text, '+', '+', '+');
    return text;
}

std::size_t MatchingClose(const std::string& text, std::size_t open)
{
    // open must be the position of a "(". In "(a(b)c)d" the match for position 0 is 6; when the
    // text ends first, the result is npos.
    int nesting = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++nesting;
        else if (text[i] == ')' && --nesting == 0)
            return i;
    }
    return std::string::npos;
}

int NestingDepth(const std::string& text)
{
    // A surplus ")" is ignored, so it cannot lower the count for the groups after it. "((a)(b))"
    // has depth 2.
    int nesting = 0, deepest = 0;
    for (char c : text) {
        if (c == '(')
            deepest = std::max(deepest, ++nesting);
        else if (c == ')' && nesting > 0)
            --nesting;
    }
    return deepest;
}

int MaxNesting()
{
    return MaxNestingDepth;
}

int MaxGroups()
{
    return MaxGroupsPerLevel;
}

} // namespace formula_detail

using namespace formula_detail;

void FormulaContext::NamesChanged()
{
    // A table position found earlier may be reused only while this number is unchanged, so every
    // change of a name has to pass through here. fetch_add returns the old count, hence the + 1.
    // Relaxed order is enough because only the uniqueness of the number matters.
    namesGeneration_ = LastNamesGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
}

void FormulaContext::ClearErrorState()
{
    errorState_ = FormulaErrorState::None;
    errorName_.clear();
}

void FormulaContext::Fail(FormulaErrorState State)
{
    if (errorState_ == FormulaErrorState::None) errorState_ = State; // the first failure wins
}

void FormulaContext::FailTerm(const std::string& Term)
{
    // Keeps the name and the state of the first failure together; a later term must not replace
    // the name.
    if (errorState_ != FormulaErrorState::None) return;
    errorState_ = FormulaErrorState::BadTerm;
    errorName_ = CutToCapacity(Term, FormulaErrorNameCapacity);
}

// One term: a number, a function call NAME[x,y,z] or a variable.
double FormulaContext::EvaluateTerm(std::string term)
{
    if (Failed()) return EmptyValue;
    const std::size_t open = term.find('[');
    // Covers the arguments of a call too: "ABS[~3.0000000000]" passes -3.
    for (char& c : term)
        if (c == '~') c = '-';
    // Inner calls are already numbers at this point, so two "[" mean calls side by side, such as
    // "SIN(30)COS(60)", which form no term.
    if (open != std::string::npos && term.find('[', open + 1) != std::string::npos) {
        FailTerm(term);
        return EmptyValue;
    }
    double value = 0.0;
    // Numbers come first, so a variable whose name reads as a number, such as "1e5", is never
    // looked up.
    if (ReadNumber(term, value)) return value;

    if (open != std::string::npos) {
        // The arguments run to the closing "]", which must end the term.
        const std::size_t close = term.find(']', open + 1);
        if (close != std::string::npos && close + 1 == term.size()) {
            const std::vector<std::string> args = Words(term.substr(open + 1, close - open - 1), ',');
            double x = 0.0;
            // The first argument is required and must read as a number, even for PI, which ignores
            // it. A missing second or third counts as 0, and further ones are not used.
            if (!args.empty() && ReadNumber(args[0], x)) {
                double y = 0.0, z = 0.0;
                if (args.size() > 1) TextToFloatTry(args[1], y, 0.0);
                if (args.size() > 2) TextToFloatTry(args[2], z, 0.0);
                double result = 0.0;
                if (CallFunction(term.substr(0, open), x, y, z, result)) {
                    // EXP(1000), for instance, overflows to infinity.
                    if (!std::isfinite(result)) {
                        Fail(FormulaErrorState::ArithmeticFault);
                        return EmptyValue;
                    }
                    return result;
                }
            }
        }
    }
    // A call that could not be carried out also arrives here with its brackets. When no variable
    // matches, FailTerm keeps the text "NAME[...]", from which UnknownFunctionName later takes the
    // name.
    const int found = FindVariable(term);
    if (found > 0) return variables_[std::size_t(found - 1)].Value;
    FailTerm(term);
    return EmptyValue;
}

// Multiplies or divides the running product by the term's value.
void FormulaContext::ApplyFactor(double& product, bool divide, const std::string& term)
{
    // A product starts at 1 and its first operand is multiplied in: 6/4 is 1 * 6, then / 4, giving
    // 1.5.
    const double v = EvaluateTerm(term);
    if (Failed()) return;
    if (divide) {
        if (v == 0.0) {
            Fail(FormulaErrorState::ArithmeticFault);
            return;
        }
        product /= v;
    } else {
        product *= v;
    }
    if (!std::isfinite(product)) Fail(FormulaErrorState::ArithmeticFault);
}

// Returns EmptyValue after a failure, but also without one for an empty text or a variable holding
// that value, so callers must test Failed() and not the result.
double FormulaContext::EvaluateExpression(std::string text, int depth)
{
    double result = EmptyValue;
    if (text.empty() || Failed()) return result;
    // Evaluate has counted parentheses only, while the right side of an assignment adds a level as
    // well.
    if (depth > MaxNestingDepth) {
        Fail(FormulaErrorState::NestingTooDeep);
        return result;
    }

    // Statements separated by ";": assignments are carried out, the last expression part is the result.
    const std::vector<std::string> parts = Words(text, ';');
    if (parts.size() >= 2) {
        // Only remembered here and evaluated after all assignments, wherever it stands: "a*3;a=2"
        // gives 6. Expression parts before the last one are never evaluated.
        const std::string* lastExpression = nullptr;
        for (const std::string& part : parts) {
            const std::size_t eq = part.find('=');
            if (eq == std::string::npos) {
                lastExpression = &part;
                continue;
            }
            const std::string name = part.substr(0, eq);
            std::size_t from = eq + 1;
            while (from < part.size() && part[from] == '=')
                ++from; // "==" counts as one "="
            // The right side ends at a further "=": "a=2=3" assigns 2.
            const std::size_t to = part.find('=', from);
            const std::string expression =
                part.substr(from, to == std::string::npos ? std::string::npos : to - from);
            const double v = EvaluateExpression(expression, depth + 1);
            if (Failed()) break;
            // With nothing after the "=", as in "a=", v is EmptyValue and the variable keeps what
            // it had. Assignments made before a later failure stay in the table.
            AssignVariable(name, true, v);
        }
        if (Failed()) return result;
        if (lastExpression) text = *lastExpression;
    }

    // Parenthesised groups become their values; a group after a name becomes a call NAME[args]. The
    // text before a group holds no "(" any more, so the new text is built from left to right.
    if (text.find('(') != std::string::npos) {
        std::string done;
        std::size_t pos = 0;
        for (int round = 0; round < MaxGroupsPerLevel; ++round) {
            const std::size_t open = text.find('(', pos);
            if (open == std::string::npos) break;
            const std::size_t close = MatchingClose(text, open);
            if (close == std::string::npos) {
                Fail(FormulaErrorState::UnbalancedParentheses);
                return result;
            }
            std::string joined;
            for (const std::string& part : GroupParts(text.substr(open + 1, close - open - 1))) {
                // Each value goes on as text with 10 decimals, so "(1/3)*3" continues as
                // "0.3333333333*3" and gives 0.9999999999, not 1.
                const double v = EvaluateExpression(part, depth + 1);
                if (Failed()) return result;
                if (!joined.empty()) joined.push_back(',');
                joined += GroupValueText(v);
            }
            done.append(text, pos, open - pos);
            // Anything but an operator before the group makes it a call: "SIN(30)" becomes
            // "SIN[30.0000000000]". There is no implied multiplication, so "2(3)" is a call of "2"
            // and fails.
            const char before = done.empty() ? '\0' : done.back();
            const bool call =
                !done.empty() && before != '*' && before != '+' && before != '-' && before != '/';
            if (call) joined = "[" + joined + "]";
            done += joined;
            pos = close + 1;
        }
        done.append(text, pos, std::string::npos);
        text = std::move(done);
    }

    if (text.find_first_of("+-*/") == std::string::npos) return EvaluateTerm(text);

    // The scan: "*" and "/" build a product, "+" and "-" add the signed product to the sum.
    double sum = 0.0;
    // The sum only receives finished products, which gives "*" and "/" their precedence. In
    // "2+3*4-5" the "+" adds 2, the "-" adds 12 for a sum of 14, and the last term brings it to 9.
    double product = 1.0;
    bool divide = false;
    double sign = 1.0;
    std::string term;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        if (last) {
            // The last character joins the term even when it is an operator, so "2+" fails as the
            // term "2+".
            term.push_back(c);
            ApplyFactor(product, divide, term);
            if (Failed()) return result;
            sum += sign * product;
        } else if (i == 0 && (c == '+' || c == '-')) {
            sign = c == '+' ? 1.0 : -1.0;
        } else if (c == '*' || c == '/') {
            ApplyFactor(product, divide, term);
            if (Failed()) return result;
            divide = c == '/';
            term.clear();
        } else if (c == '+' || c == '-') {
            ApplyFactor(product, divide, term);
            if (Failed()) return result;
            sum += sign * product;
            product = 1.0;
            divide = false;
            sign = c == '+' ? 1.0 : -1.0;
            term.clear();
        } else {
            term.push_back(c);
        }
        if (!std::isfinite(sum)) {
            Fail(FormulaErrorState::ArithmeticFault);
            return result;
        }
    }
    return sum;
}

void FormulaContext::ClearVariables()
{
    NamesChanged();
    for (Variable& v : variables_) {
        v.Name.clear();
        v.Value = 0.0;
    }
}

void FormulaContext::SetVariable(const std::string& Name, bool SkipEmpty, double Value)
{
    // Takes the first free entry without looking for the same name; AssignVariable is the way to
    // overwrite. When the table is full the value is dropped without an error.
    if (SkipEmpty && IsEmptyValue(Value)) return;
    for (Variable& v : variables_) {
        if (v.Name.empty()) {
            NamesChanged();
            v.Name = CutToCapacity(Name, FormulaVariableNameCapacity);
            v.Value = Value;
            return;
        }
    }
}

void FormulaContext::AssignVariable(const std::string& Name, bool SkipEmpty, double Value)
{
    if (SkipEmpty && IsEmptyValue(Value)) return;
    for (Variable& v : variables_) {
        if (!v.Name.empty() && v.Name == Name) {
            // The names generation stays as it is, because positions already found remain right
            // when only a value changes.
            v.Value = Value;
            return;
        }
    }
    // SkipEmpty has been dealt with above; false lets an empty value that is wanted be stored.
    SetVariable(Name, false, Value);
}

int FormulaContext::FindVariable(const std::string& Name) const
{
    if (Name.empty()) return 0;
    // The lowest position wins when a name occurs twice. Positions are returned from 1, leaving 0
    // for a name not found.
    for (std::size_t i = 0; i < variables_.size(); ++i)
        if (!variables_[i].Name.empty() && platform::SameTextAnsi(variables_[i].Name, Name))
            return int(i) + 1;
    return 0;
}

void FormulaContext::SetVariableEntry(int I, const std::string& Name, double Value)
{
    if (I < 1 || I > FormulaVariableCapacity) return;
    Variable& v = variables_[std::size_t(I - 1)];
    std::string name = CutToCapacity(Name, FormulaVariableNameCapacity);
    // Writing the same name again keeps the generation, so a caller can refresh values this way
    // without forcing new lookups. The name is cut first, to be compared in the form in which it
    // is stored.
    if (name != v.Name) {
        NamesChanged();
        v.Name = std::move(name);
    }
    // An empty name frees the entry, and its value goes back to 0 as in ClearVariables.
    v.Value = v.Name.empty() ? 0.0 : Value;
}

void FormulaContext::SetVariableValue(int I, double Value)
{
    if (I < 1 || I > FormulaVariableCapacity) return;
    Variable& v = variables_[std::size_t(I - 1)];
    if (!v.Name.empty()) v.Value = Value;
}

std::string FormulaContext::VariableName(int I) const
{
    if (I < 1 || I > FormulaVariableCapacity) return {};
    return variables_[std::size_t(I - 1)].Name;
}

double FormulaContext::VariableValue(int I) const
{
    if (I < 1 || I > FormulaVariableCapacity) return EmptyValue;
    return variables_[std::size_t(I - 1)].Value;
}

void FormulaContext::Evaluate(const std::string& Text, double& Value, bool& Ok)
{
    // A failure left by the previous formula would make Failed() true and stop this one at its
    // first step.
    ClearErrorState();
    const std::string text = PreparedText(Text);
    double number = 0.0;
    // The whole text is tried as a number first; the scan would split "1e-5" at its minus.
    if (ReadNumber(text, number)) {
        Value = number;
        Ok = true;
        return;
    }
    // Nesting beyond what the evaluator follows is refused before any work is done.
    double v = EmptyValue;
    if (text.empty())
        FailTerm(""); // a formula with nothing in it has no expression part
    else if (NestingDepth(text) > MaxNestingDepth)
        Fail(FormulaErrorState::NestingTooDeep);
    else
        v = EvaluateExpression(text, 0);
    // Success is read from the error state, since EmptyValue can be a proper result.
    Ok = !Failed();
    Value = Ok ? v : EmptyValue;
}

std::string FormulaContext::LastErrorName() const
{
    return errorState_ == FormulaErrorState::BadTerm ? errorName_ : std::string();
}

// With BadTerm: the name of a call NAME[...] whose name is no function, else empty.
std::string FormulaContext::UnknownFunctionName() const
{
    if (errorState_ != FormulaErrorState::BadTerm) return {};
    // "FOO(1)" has left the term "FOO[1.0000000000]", which yields "FOO". A known function that
    // failed over its arguments yields an empty name.
    const std::size_t open = errorName_.find('[');
    if (open == std::string::npos || open == 0 || errorName_.back() != ']') return {};
    std::string name = errorName_.substr(0, open);
    return IsFunctionName(name) ? std::string() : name;
}

int FormulaContext::LastErrorCode() const
{
    switch (errorState_) {
    case FormulaErrorState::None:
        return FormulaErrorNone;
    case FormulaErrorState::BadTerm:
        // An unknown name alone, "FOO", and an unknown call, "FOO(1)", share the state BadTerm and
        // are told apart only here.
        return UnknownFunctionName().empty() ? FormulaErrorUnknownIdentifier : FormulaErrorUnknownFunction;
    case FormulaErrorState::UnbalancedParentheses:
        return FormulaErrorBracket;
    case FormulaErrorState::ArithmeticFault:
        return FormulaErrorDivision;
    case FormulaErrorState::NestingTooDeep:
        break;
    }
    return FormulaErrorTooDeep;
}

std::string FormulaContext::LastErrorCodeName() const
{
    switch (LastErrorCode()) {
    case FormulaErrorUnknownIdentifier:
        return errorName_;
    case FormulaErrorUnknownFunction:
        return UnknownFunctionName();
    default:
        return {};
    }
}

FormulaContext& ProgramFormulaContext()
{
    // Built at the first call and shared by all the functions below, with no lock taken here:
    // variables set and errors left by one caller are seen by the next.
    static FormulaContext context;
    return context;
}

void FormulaClearVariables()
{
    ProgramFormulaContext().ClearVariables();
}

void FormulaSetVariable(const std::string& Name, bool SkipEmpty, double Value)
{
    ProgramFormulaContext().SetVariable(Name, SkipEmpty, Value);
}

void FormulaAssignVariable(const std::string& Name, bool SkipEmpty, double Value)
{
    ProgramFormulaContext().AssignVariable(Name, SkipEmpty, Value);
}

int FormulaFindVariable(const std::string& Name)
{
    return ProgramFormulaContext().FindVariable(Name);
}

void FormulaSetVariableEntry(int I, const std::string& Name, double Value)
{
    ProgramFormulaContext().SetVariableEntry(I, Name, Value);
}

void FormulaSetVariableValue(int I, double Value)
{
    ProgramFormulaContext().SetVariableValue(I, Value);
}

std::string FormulaVariableName(int I)
{
    return ProgramFormulaContext().VariableName(I);
}

double FormulaVariableValue(int I)
{
    return ProgramFormulaContext().VariableValue(I);
}

void FormulaEvaluate(const std::string& Text, double& Value, bool& Ok)
{
    ProgramFormulaContext().Evaluate(Text, Value, Ok);
}

FormulaErrorState FormulaLastError()
{
    // Describes the latest evaluation in the shared context, so it has to be asked before another
    // formula is evaluated there; the same holds for the error queries below.
    return ProgramFormulaContext().LastError();
}

std::string FormulaLastErrorName()
{
    return ProgramFormulaContext().LastErrorName();
}

int FormulaLastErrorCode()
{
    return ProgramFormulaContext().LastErrorCode();
}

std::string FormulaLastErrorCodeName()
{
    return ProgramFormulaContext().LastErrorCodeName();
}

} // namespace qv
