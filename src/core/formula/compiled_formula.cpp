#include "core/formula/compiled_formula.hpp"

#include "core/formula/formula_evaluator.hpp"
#include "core/formula/formula_internals.hpp"
#include "core/text/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

using namespace formula_detail;

namespace {

struct Expression;

// One term of the scan.
struct Term
{
    enum class Kind {
        Number,     // a number written in the text
        Variable,   // a name looked up in the table
        GroupValue, // "(expression)" standing alone: its value rounded as the evaluator writes it
        Call,       // NAME(arguments) of a function
        Fail        // a form that does not evaluate here: the evaluator decides
    };
    Kind What = Kind::Fail;
    double Number = 0.0;
    std::string Name;              // variable or function
    std::vector<Expression> Parts; // the group's parts (GroupValue: one; Call: the arguments)
    // The table entry of a variable (0: none) as found while the names were those of Generation.
    mutable std::uint64_t Generation = 0;
    mutable int Entry = -1;
};

struct Factor
{
    bool Divide = false;
    Term Value;
};

struct Summand
{
    double Sign = 1.0;
    std::vector<Factor> Factors;
};

// A text without "+", "-", "*", "/" outside its groups is one term, valued without the scan's
// range checks; otherwise the scan's sum of signed products.
struct Expression
{
    bool Single = true;
    Term Only;
    std::vector<Summand> Sums;
};

// The text of an expression after its groups: characters and groups in order.
struct Token
{
    bool IsGroup = false;
    char Char = 0;
    bool Call = false;
    std::vector<Expression> Parts;
};

bool IsOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// Thrown (inside Compile only) when the text takes a form the compiled evaluation does not follow.
struct NotCompiled
{
};

Expression CompileExpression(const std::string& text);

std::string Characters(const std::vector<Token>& tokens, std::size_t from, std::size_t to)
{
    std::string s;
    for (std::size_t k = from; k < to; ++k)
        s.push_back(tokens[k].Char);
    return s;
}

// The term of tokens [from, to), as the evaluator's term evaluation reads its text.
Term CompileTerm(std::vector<Token>& tokens, std::size_t from, std::size_t to)
{
    Term t;
    std::size_t groups = 0;
    for (std::size_t k = from; k < to; ++k)
        groups += tokens[k].IsGroup ? 1 : 0;
    if (groups == 0) {
        const std::string s = Characters(tokens, from, to);
        if (s.empty()) return t; // an operand missing
        if (ReadNumber(s, t.Number)) {
            t.What = Term::Kind::Number;
        } else {
            t.What = Term::Kind::Variable;
            t.Name = s;
        }
        return t;
    }
    if (groups != 1 || !tokens[to - 1].IsGroup) return t;
    Token& group = tokens[to - 1];
    if (to - from == 1) {
        // A group at the start of a term is never a call.
        if (group.Parts.size() != 1) return t;
        t.What = Term::Kind::GroupValue;
        t.Parts = std::move(group.Parts);
        return t;
    }
    const std::string name = Characters(tokens, from, to - 1);
    if (!group.Call || group.Parts.empty() || !IsFunctionName(name)) return t;
    t.What = Term::Kind::Call;
    t.Name = name;
    t.Parts = std::move(group.Parts);
    return t;
}

// The evaluator's left-to-right scan over the tokens (a group counts as characters that are no
// operators), turned into signed products.
Expression ScanExpression(std::vector<Token>& tokens)
{
    Expression e;
    e.Single = false;
    Summand current;
    bool divide = false;
    std::size_t termStart = 0;
    auto endFactor = [&](std::size_t end) {
        current.Factors.push_back(Factor{divide, CompileTerm(tokens, termStart, end)});
    };
    auto endSummand = [&] {
        e.Sums.push_back(std::move(current));
        current = Summand{};
        divide = false;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const bool last = k + 1 == tokens.size();
        const Token& p = tokens[k];
        if (last) {
            endFactor(k + 1);
            endSummand();
        } else if (p.IsGroup) {
            continue;
        } else if (k == 0 && (p.Char == '+' || p.Char == '-')) {
            current.Sign = p.Char == '+' ? 1.0 : -1.0;
            termStart = k + 1;
        } else if (p.Char == '*' || p.Char == '/') {
            endFactor(k);
            divide = p.Char == '/';
            termStart = k + 1;
        } else if (p.Char == '+' || p.Char == '-') {
            endFactor(k);
            const double sign = p.Char == '+' ? 1.0 : -1.0;
            endSummand();
            current.Sign = sign;
            termStart = k + 1;
        }
    }
    return e;
}

Expression CompileExpression(const std::string& text)
{
    if (text.empty()) throw NotCompiled{}; // valued without an error: left to the evaluator
    std::vector<Token> tokens;
    std::size_t pos = 0;
    for (int round = 0;; ++round) {
        const std::size_t open = text.find('(', pos);
        if (open == std::string::npos) break;
        if (round >= MaxGroups()) throw NotCompiled{};
        const std::size_t close = MatchingClose(text, open);
        if (close == std::string::npos) throw NotCompiled{};
        for (std::size_t i = pos; i < open; ++i)
            tokens.push_back(Token{false, text[i], false, {}});
        Token group;
        group.IsGroup = true;
        // A group after anything but an operator is a call (a group's value text never ends in one).
        group.Call = !tokens.empty() && (tokens.back().IsGroup || !IsOperator(tokens.back().Char));
        for (const std::string& part : GroupParts(text.substr(open + 1, close - open - 1)))
            group.Parts.push_back(CompileExpression(part));
        // An empty group disappears from the text, which moves the scan's first and last characters.
        if (group.Parts.empty() && !group.Call) throw NotCompiled{};
        tokens.push_back(std::move(group));
        pos = close + 1;
    }
    for (std::size_t i = pos; i < text.size(); ++i)
        tokens.push_back(Token{false, text[i], false, {}});

    bool anyOperator = false;
    for (const Token& p : tokens)
        anyOperator = anyOperator || (!p.IsGroup && IsOperator(p.Char));
    if (anyOperator) return ScanExpression(tokens);
    Expression e;
    e.Only = CompileTerm(tokens, 0, tokens.size());
    return e;
}

// --- evaluation ---

bool EvaluateExpression(FormulaContext& Context, const Expression& e, double& value);

// The value text of a group without its "~", as the term that holds it reads it.
std::string GroupText(double v)
{
    std::string text = GroupValueText(v);
    if (!text.empty() && text[0] == '~') text[0] = '-';
    return text;
}

// The value a group's text reads back as, without the text: the text holds |v| rounded half away
// from zero at the 10th decimal, and reading "I.FFFFFFFFFF" back gives the double nearest to
// D / 10^10 (D the 10-decimal integer), which is what dividing the exact double D by 10^10 gives.
// The rounding is decided here only where the 18 digits the text is written from cannot tip it (the
// fraction beyond the 10th decimal well away from one half) and for values below 10^5, whose D stays
// below 2^53; otherwise, and for a value written as 0 (whose sign the text drops), false.
bool FastGroupValue(double v, double& rounded)
{
    const double a = std::fabs(v);
    if (!(a < 1e5)) return false;
    const long double x = static_cast<long double>(a) * 1e10L;
    const long double whole = std::floor(x);
    const long double fraction = x - whole;
    if (std::fabs(fraction - 0.5L) <= 0.01L) return false;
    const long double d = fraction > 0.5L ? whole + 1 : whole;
    if (d == 0) return false;
    const double r = static_cast<double>(d) / 1e10;
    rounded = v < 0 ? -r : r;
    return true;
}

// A group's value after it went through its text; false when the text does not read back as one
// term (a value too large for fixed notation is written with an exponent whose sign splits it).
bool RoundedGroupValue(double v, double& rounded)
{
    if (!std::isfinite(v)) return false;
    // A whole number of fewer than 16 digits reads back as itself.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        rounded = v;
        return true;
    }
    if (FastGroupValue(v, rounded)) return true;
    const std::string text = GroupText(v);
    if (text.find_first_of("eE") != std::string::npos) return false;
    return ReadNumber(text, rounded);
}

bool EvaluateTerm(FormulaContext& Context, const Term& t, double& value)
{
    switch (t.What) {
    case Term::Kind::Number:
        value = t.Number;
        return true;
    case Term::Kind::Variable: {
        const std::uint64_t generation = Context.NamesGeneration();
        if (t.Entry < 0 || t.Generation != generation) {
            t.Entry = Context.FindVariable(t.Name);
            t.Generation = generation;
        }
        if (t.Entry == 0) return false;
        value = Context.ValueAt(t.Entry);
        return true;
    }
    case Term::Kind::GroupValue: {
        double v = 0.0;
        return EvaluateExpression(Context, t.Parts.front(), v) && RoundedGroupValue(v, value);
    }
    case Term::Kind::Call: {
        double args[3] = {0.0, 0.0, 0.0};
        for (std::size_t k = 0; k < t.Parts.size(); ++k) {
            double v = 0.0;
            if (!EvaluateExpression(Context, t.Parts[k], v) || !std::isfinite(v)) return false;
            if (v == std::trunc(v) && std::fabs(v) < 1e15) { // reads back as itself
                if (k < 3) args[k] = v;
                continue;
            }
            double fast = 0.0;
            if (FastGroupValue(v, fast)) {
                if (k < 3) args[k] = fast;
                continue;
            }
            // Every argument's text stands in the call's term, where an exponent's sign splits it.
            const std::string text = GroupText(v);
            if (text.find_first_of("eE") != std::string::npos) return false;
            if (k == 0) {
                if (!ReadNumber(text, args[0])) return false;
            } else if (k < 3) {
                TextToFloatTry(text, args[k], 0.0);
            }
        }
        double result = 0.0;
        if (!CallFunction(t.Name, args[0], args[1], args[2], result) || !std::isfinite(result)) return false;
        value = result;
        return true;
    }
    case Term::Kind::Fail:
        break;
    }
    return false;
}

bool EvaluateExpression(FormulaContext& Context, const Expression& e, double& value)
{
    if (e.Single) return EvaluateTerm(Context, e.Only, value);
    double sum = 0.0;
    for (const Summand& s : e.Sums) {
        double product = 1.0;
        for (const Factor& f : s.Factors) {
            double v = 0.0;
            if (!EvaluateTerm(Context, f.Value, v)) return false;
            if (f.Divide) {
                if (v == 0.0) return false;
                product /= v;
            } else {
                product *= v;
            }
            if (!std::isfinite(product)) return false;
        }
        sum += s.Sign * product;
        if (!std::isfinite(sum)) return false;
    }
    value = sum;
    return true;
}

} // namespace

struct TCompiledFormula::Program
{
    bool Constant = false;
    double Value = 0.0;
    Expression Root;
};

TCompiledFormula::TCompiledFormula() = default;
TCompiledFormula::TCompiledFormula(const std::string& Text)
{
    Compile(Text);
}
TCompiledFormula::~TCompiledFormula() = default;
TCompiledFormula::TCompiledFormula(TCompiledFormula&&) noexcept = default;
TCompiledFormula& TCompiledFormula::operator=(TCompiledFormula&&) noexcept = default;

void TCompiledFormula::Compile(const std::string& Text)
{
    text_ = Text;
    program_.reset();
    const std::string text = PreparedText(Text);
    auto program = std::make_unique<Program>();
    if (ReadNumber(text, program->Value)) {
        program->Constant = true;
        program_ = std::move(program);
        return;
    }
    if (text.empty() || NestingDepth(text) > MaxNesting() || text.find_first_of(";=[]~") != std::string::npos)
        return;
    try {
        program->Root = CompileExpression(text);
    } catch (const NotCompiled&) {
        return;
    }
    program_ = std::move(program);
}

bool TCompiledFormula::Compiled() const
{
    return program_ != nullptr;
}

void TCompiledFormula::Evaluate(FormulaContext& Context, double& Value, bool& Ok) const
{
    double v = 0.0;
    if (program_ &&
        (program_->Constant ? (v = program_->Value, true) : EvaluateExpression(Context, program_->Root, v))) {
        Context.ClearErrorState();
        Value = v;
        Ok = true;
        return;
    }
    Context.Evaluate(text_, Value, Ok);
}

void TCompiledFormula::Evaluate(double& Value, bool& Ok) const
{
    Evaluate(ProgramFormulaContext(), Value, Ok);
}

} // namespace qv
