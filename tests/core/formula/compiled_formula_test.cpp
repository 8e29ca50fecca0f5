#include "core/formula/compiled_formula.hpp"
#include "core/formula/formula_evaluator.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Outcome
{
    double value = 0;
    bool ok = false;
    qv::FormulaErrorState state = qv::FormulaErrorState::None;
    std::string name;
};

Outcome Direct(const std::string& text)
{
    Outcome o;
    qv::FormulaEvaluate(text, o.value, o.ok);
    o.state = qv::FormulaLastError();
    o.name = qv::FormulaLastErrorName();
    return o;
}

Outcome Compiled(const qv::TCompiledFormula& f)
{
    Outcome o;
    f.Evaluate(o.value, o.ok);
    o.state = qv::FormulaLastError();
    o.name = qv::FormulaLastErrorName();
    return o;
}

// The same bits: a compiled evaluation must give the evaluator's value exactly, not nearly.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSame(const std::string& text, const qv::TCompiledFormula& f)
{
    const Outcome c = Compiled(f);
    const Outcome d = Direct(text);
    EXPECT_EQ(c.ok, d.ok) << text;
    EXPECT_TRUE(SameBits(c.value, d.value)) << text << ": " << c.value << " against " << d.value;
    EXPECT_EQ(c.state, d.state) << text;
    EXPECT_EQ(c.name, d.name) << text;
}

class CompiledFormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qv::FormulaClearVariables();
        qv::FormulaSetVariable("x", false, 2.5);
        qv::FormulaSetVariable("y", false, -4.0);
        qv::FormulaSetVariable("z", false, 0.0);
        qv::FormulaSetVariable("Third", false, 1.0 / 3.0);
        qv::FormulaSetVariable("Big", false, 1e20);
        qv::FormulaSetVariable("L1", false, 1.0);
        qv::FormulaSetVariable("L2", false, 0.0);
    }
    void TearDown() override { qv::FormulaClearVariables(); }
};

TEST_F(CompiledFormulaTest, GivesTheEvaluatorsValueErrorAndName)
{
    const std::vector<std::string> cases = {
        // numbers, signs and the scan's precedence
        "3+--2", "3---2", "8/2/2", "2*3/4*5", "-3*2+10", "+5", "1e5+1", "1e-5+1", "-2.5E-3", "2*-3",
        // variables (any case), unknown names, missing operands
        "x*y-z", "X+Y", "L1*NOT(L2)", "q", "x+", "*x", "x/z", "x/(z)", "1/(x-2.5)",
        // groups: rounded to 10 decimals as written back, negative values, nesting, several parts
        "(1/3)*3", "Third*3", "(Third)*3", "2-(0-3)", "-(x)", "((x+1)*(y-1))/(2)", "(1,2)", "(1)x", "()",
        "()+1", "((1+2)", "1+2)", "(((((x)))))",
        // calls: first argument required, later ones by text, unknown functions, calls in calls
        "SIN(30)", "sin(x*12)", "FILTER(x,1,3)", "RANGE(x,3,1)", "SQRT(y)", "PI()", "PI(1)", "NOT(0)",
        "RRR(L2)", "ABS(SIN(0-90))", "SUNDECL(90)", "FOO(1)", "2(3)", "EXP(1000)", "ATAN(1)+CO(0)",
        // values the evaluator's text cannot carry: an exponent's sign splits the written term
        "(Big)", "(Big)*2", "ABS(Big)", "FILTER(1,0,Big)", "Big*2",
        // statements and the evaluator's own forms stay the evaluator's
        "a=5;a*2", "SIN[30]", "~3", "", "   ", "1;2"};
    for (const std::string& text : cases) {
        const qv::TCompiledFormula f(text);
        ExpectSame(text, f);
    }
}

TEST_F(CompiledFormulaTest, CompilesTheCommonFormsOfLogicalFormulas)
{
    for (const char* text : {"L1", "L1*L2", "L1+NOT(L2)*(x-1)/2", "FILTER(x,1,3)*ABS(y)", "(x+1)*(y-1)"})
        EXPECT_TRUE(qv::TCompiledFormula(text).Compiled()) << text;
    for (const char* text : {"a=5;a*2", "()", "SIN[30]"})
        EXPECT_FALSE(qv::TCompiledFormula(text).Compiled()) << text;
}

// Formulas put together at random from the evaluator's pieces, well and badly formed.
TEST_F(CompiledFormulaTest, AgreesOnGeneratedFormulas)
{
    const std::vector<std::string> atoms = {"x", "y",   "z",   "Third", "L1",  "L2", "q", "0",
                                            "1", "2.5", "0.1", "1e3",   "Big", "-",  "",  "7"};
    const std::vector<std::string> calls = {"SIN", "COS", "NOT", "ABS", "SQRT", "FILTER", "RANGE", "FOO", ""};
    const std::vector<std::string> ops = {"+", "-", "*", "/", "--", "*-", ","};
    std::mt19937 rng(20240412);
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    std::function<std::string(int)> make = [&](int depth) -> std::string {
        std::string s;
        const int terms = 1 + int(rng() % 4);
        for (int k = 0; k < terms; ++k) {
            if (k > 0) s += pick(ops);
            if (depth < 3 && rng() % 3 == 0) {
                s += pick(calls) + "(" + make(depth + 1);
                if (rng() % 4 == 0) s += "," + make(depth + 1);
                if (rng() % 20 != 0) s += ")";
            } else {
                s += pick(atoms);
            }
        }
        return s;
    };
    int compiled = 0;
    for (int n = 0; n < 4000; ++n) {
        const std::string text = make(0);
        const qv::TCompiledFormula f(text);
        compiled += f.Compiled() ? 1 : 0;
        ExpectSame(text, f);
    }
    EXPECT_GT(compiled, 1000); // the comparison is not only of the evaluator with itself
}

// A group's value goes through its 10-decimal text in the evaluator; the compiled form must land on
// the same double, also next to a rounding half, for negative values and at every magnitude.
TEST_F(CompiledFormulaTest, GroupValuesRoundAsTheirTextReadsBack)
{
    const std::vector<std::string> texts = {"(x)*1", "ABS(x)", "FILTER(2,x,3)", "SIN(x)+(x/3)"};
    std::vector<qv::TCompiledFormula> formulas;
    for (const std::string& t : texts)
        formulas.emplace_back(t);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int entry = qv::FormulaFindVariable("x");
    for (int n = 0; n < 20000; ++n) {
        const double scale = std::pow(10.0, static_cast<int>(rng() % 22) - 12);
        double v = unit(rng) * scale;
        if (n % 4 == 1) v = (std::round(v * 1e10) + 0.5) / 1e10; // a half at the 11th decimal
        if (n % 4 == 2) v = std::nextafter((std::round(v * 1e10) + 0.5) / 1e10, 0.0);
        qv::FormulaSetVariableValue(entry, v);
        for (std::size_t k = 0; k < texts.size(); ++k)
            ExpectSame(texts[k], formulas[k]);
        if (HasFailure()) break;
    }
}

TEST_F(CompiledFormulaTest, FollowsTheVariableTableAfterCompiling)
{
    const std::string text = "L1*10+L2";
    const qv::TCompiledFormula f(text);
    const int entry = qv::FormulaFindVariable("L1");
    // New values in place, the entry renamed, freed and taken again, the table cleared.
    qv::FormulaSetVariableValue(entry, 3.0);
    ExpectSame(text, f);
    qv::FormulaSetVariableEntry(entry, "L7", 5.0);
    ExpectSame(text, f);
    qv::FormulaSetVariableEntry(entry, "l1", 6.0);
    ExpectSame(text, f);
    qv::FormulaSetVariableEntry(entry, "", 0.0);
    ExpectSame(text, f);
    qv::FormulaSetVariable("L1", false, 8.0);
    ExpectSame(text, f);
    qv::FormulaClearVariables();
    ExpectSame(text, f);
    double value = 0;
    bool ok = true;
    f.Evaluate(value, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(qv::FormulaLastErrorName(), "L1");
}

TEST_F(CompiledFormulaTest, SetVariableValueKeepsTheNameAndSkipsFreeEntries)
{
    const int entry = qv::FormulaFindVariable("x");
    qv::FormulaSetVariableValue(entry, 9.0);
    EXPECT_EQ(qv::FormulaVariableName(entry), "x");
    EXPECT_EQ(qv::FormulaVariableValue(entry), 9.0);
    qv::FormulaSetVariableValue(400, 9.0); // a free entry stays free
    EXPECT_EQ(qv::FormulaVariableName(400), "");
    EXPECT_EQ(qv::FormulaVariableValue(400), 0.0);
}

TEST_F(CompiledFormulaTest, ErrorCodesOfTheLogicalFormulaMessages)
{
    struct Case
    {
        std::string text;
        int code;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"L1+2", qv::FormulaErrorNone, ""},
        {"L1+Q7", qv::FormulaErrorUnknownIdentifier, "Q7"},
        {"FOO(1)+L1", qv::FormulaErrorUnknownFunction, "FOO"},
        {"PI()", qv::FormulaErrorUnknownIdentifier, "PI[]"}, // a known function without its argument
        {"((L1)", qv::FormulaErrorBracket, ""},
        {"L1/0", qv::FormulaErrorDivision, ""},
        {std::string(300, '(') + "1" + std::string(300, ')'), qv::FormulaErrorTooDeep, ""},
    };
    for (const Case& c : cases) {
        double value = 0;
        bool ok = false;
        qv::FormulaEvaluate(c.text, value, ok);
        EXPECT_EQ(qv::FormulaLastErrorCode(), c.code) << c.text;
        EXPECT_EQ(qv::FormulaLastErrorCodeName(), c.name) << c.text;
    }
}

// A context of one's own: its table and error state are apart from the program's and from other
// contexts'; a compiled formula moved between contexts finds its variables again in each, also when
// their names stand in other entries.
TEST_F(CompiledFormulaTest, ContextsKeepTablesAndErrorsApart)
{
    const qv::TCompiledFormula f("L1*10+L2");
    qv::FormulaContext a, b;
    a.SetVariable("L1", false, 1.0);
    a.SetVariable("L2", false, 2.0);
    b.SetVariable("L2", false, 3.0); // L2 first: the entries differ from a's
    b.SetVariable("L1", false, 4.0);
    double value = 0;
    bool ok = false;
    for (int round = 0; round < 2; ++round) {
        f.Evaluate(a, value, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(value, 12.0);
        f.Evaluate(b, value, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(value, 43.0);
    }
    // The program's table (L1 = 1, L2 = 0) is untouched by either.
    f.Evaluate(value, ok);
    EXPECT_EQ(value, 10.0);

    b.Evaluate("L3+1", value, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(b.LastErrorCode(), qv::FormulaErrorUnknownIdentifier);
    EXPECT_EQ(b.LastErrorCodeName(), "L3");
    EXPECT_EQ(a.LastError(), qv::FormulaErrorState::None);
    EXPECT_EQ(qv::FormulaLastError(), qv::FormulaErrorState::None);
    // Assignments stay in the context that made them.
    a.Evaluate("q=5;q*2", value, ok);
    EXPECT_EQ(value, 10.0);
    EXPECT_GT(a.FindVariable("q"), 0);
    EXPECT_EQ(b.FindVariable("q"), 0);
    EXPECT_EQ(qv::FormulaFindVariable("q"), 0);
}

// Eight threads, each with its own context and compiled formula, bind and evaluate at once and get
// the values of one thread.
TEST_F(CompiledFormulaTest, ContextsOnThreadsGiveTheOneThreadValues)
{
    const std::string text = "(L1+L2)*SIN(L3)/(1+ABS(L2))";
    auto run = [&](int seed, std::vector<double>& out) {
        qv::FormulaContext context;
        const qv::TCompiledFormula f(text);
        for (int k = 1; k <= 3; ++k)
            context.SetVariableEntry(k, "L" + std::to_string(k), 0.0);
        for (int i = 0; i < 2000; ++i) {
            for (int k = 1; k <= 3; ++k)
                context.SetVariableValue(k, std::fmod(seed * 7.3 + i * 0.37 * k, 97.0) - 40);
            double v = 0;
            bool ok = false;
            f.Evaluate(context, v, ok);
            out.push_back(ok ? v : -1e300);
        }
    };
    constexpr int kThreads = 8;
    std::vector<std::vector<double>> expected(kThreads), results(kThreads);
    for (int w = 0; w < kThreads; ++w)
        run(w, expected[static_cast<std::size_t>(w)]);
    std::vector<std::thread> pool;
    for (int w = 0; w < kThreads; ++w)
        pool.emplace_back([&, w] { run(w, results[static_cast<std::size_t>(w)]); });
    for (std::thread& t : pool)
        t.join();
    for (int w = 0; w < kThreads; ++w)
        EXPECT_EQ(results[static_cast<std::size_t>(w)], expected[static_cast<std::size_t>(w)]) << w;
}

} // namespace
