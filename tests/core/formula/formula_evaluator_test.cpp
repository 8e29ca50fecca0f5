#include "core/formula/formula_evaluator.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using qv::FormulaErrorState;

struct Result
{
    double value;
    bool ok;
};

Result Eval(const std::string& text)
{
    double value = -1.0;
    bool ok = false;
    qv::FormulaEvaluate(text, value, ok);
    return {value, ok};
}

class FormulaTest : public ::testing::Test
{
protected:
    void SetUp() override { qv::FormulaClearVariables(); }
    void TearDown() override { qv::FormulaClearVariables(); }
};

struct Good
{
    const char* text;
    double value;
    double tolerance;
};

TEST_F(FormulaTest, EvaluatesFormulas)
{
    const double pi = 3.141592653589793;
    const std::vector<Good> cases = {
        {"3+--2", 5, 0},  // folds to 3+2
        {"1+-+-2", 3, 0}, // a fold can make a new pair with the sign before it
        {"1-+-+2", 3, 0},
        {"5------2", 7, 0},
        {"1 + 2 * 3", 7, 0}, // blanks removed, products first
        {"8/2/2", 2, 0},     // equal ranks from left to right
        {"2*3/4*5", 7.5, 0},
        {"-3*2+10", 4, 0}, // a sign at the start
        {"+5", 5, 0},
        {"1e5", 1e5, 0},      // an exponent is fine in a formula that is one number
        {"1e5+1", 100001, 0}, // and inside one when it has no sign
        {"-2.5E-3", -2.5e-3, 0},
        {".5", 0.5, 0},
        {"2*(-3)", -6, 0},
        {"2*(1-4)", -6, 0},
        {"(1-4)", -3, 0},
        {"((1+2))*2", 6, 0},
        {"2*(1/3)", 2 * 0.3333333333, 0},       // the group is rounded to 10 decimals
        {"(0.00048828125)*1", 0.0004882813, 0}, // halves away from zero, as the fixed-point text does
        {"(1e20)*2", 2e20, 0},
        {"SIN(30)", 0.5, 1e-15},
        {"SIN(30)+2", 2.5, 1e-15},
        {"sin(30)", 0.5, 1e-15}, // function names in any case
        {"COS(60)", 0.5, 1e-15},
        {"ATAN(1)", 45, 1e-12},
        {"SI(0)", 0, 0},
        {"CO(0)", 1, 0},
        {"SQRT(-4)", 0, 0},
        {"SQRT(16)", 4, 0},
        {"EXP(0)", 1, 0},
        {"EXP(-1)", 1 / std::exp(1.0), 1e-15},
        {"ABS(0-7)", 7, 0},
        {"PI(1)", pi, 0},
        {"PI(0)*2", 2 * pi, 0},
        {"NOT(0)", 1, 0},
        {"NOT(3)", 0, 0},
        {"RRR(0)", 1, 0},
        {"RRR(5)", 0.1, 0},
        {"POSITIVE(0-2)", 0, 0},
        {"POSITIVE(2)", 2, 0},
        {"RANGE(5,10,1)", 1, 0}, // bounds in either order
        {"RANGE(11,1,10)", 0, 0},
        {"RANGE(10,1,10)", 1, 0},
        {"FILTER(5,10,1)", 0, 0}, // bounds not reordered
        {"FILTER(5,1,10)", 5, 0},
        {"FILTER(5,1)", 0, 0}, // a missing third argument counts as 0
        {"SUNDECL(90)", 23.452294, 1e-12},
        {"SUNDECL(270)", -23.452294, 1e-12},
        {"SUNDECL(0)", 0, 1e-15},
        {"SUNDECL(10000000000)", 1e10, 0},
        {"SIN(COS(0)*30)", 0.5, 1e-12},      // nested calls
        {"FILTER(RANGE(5,1,10),0,1)", 1, 0}, // a call with several arguments as an argument
        {"1;2;3", 3, 0},                     // the last expression part is the result
    };
    for (const Good& c : cases) {
        const Result r = Eval(c.text);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(qv::FormulaLastError(), FormulaErrorState::None) << c.text;
        if (c.tolerance == 0)
            EXPECT_EQ(r.value, c.value) << c.text;
        else
            EXPECT_NEAR(r.value, c.value, c.tolerance) << c.text;
    }
}

struct Bad
{
    const char* text;
    FormulaErrorState state;
};

TEST_F(FormulaTest, FailuresGiveTheEmptyValue)
{
    const std::vector<Bad> cases = {
        {"3---2", FormulaErrorState::BadTerm},  // folds to 3+-2: an operator without an operand
        {"2*-3", FormulaErrorState::BadTerm},   // a sign only at the start
        {"1e-5+1", FormulaErrorState::BadTerm}, // the exponent's sign splits the term
        {"q", FormulaErrorState::BadTerm},
        {"-", FormulaErrorState::BadTerm},
        {"2+", FormulaErrorState::BadTerm},
        {"*2", FormulaErrorState::BadTerm},
        {"2**3", FormulaErrorState::BadTerm},
        {"", FormulaErrorState::BadTerm}, // no expression part
        {"   ", FormulaErrorState::BadTerm},
        {"a=5", FormulaErrorState::BadTerm},     // one part is never an assignment
        {"a=1;b=2", FormulaErrorState::BadTerm}, // no expression part
        {"PI()", FormulaErrorState::BadTerm},    // no first argument
        {"()", FormulaErrorState::BadTerm},
        {"FOO(1)", FormulaErrorState::BadTerm}, // unknown function
        {"SIN(1", FormulaErrorState::UnbalancedParentheses},
        {"((1+2)", FormulaErrorState::UnbalancedParentheses},
        {"1+2)", FormulaErrorState::BadTerm},
        {"SIN[1][2]", FormulaErrorState::BadTerm}, // more than one "[" in a term
        {"SIN[30]2", FormulaErrorState::BadTerm},  // text after the arguments
        {"SIN[30", FormulaErrorState::BadTerm},
        {"1.2.3", FormulaErrorState::BadTerm},
        {"1e999", FormulaErrorState::BadTerm}, // beyond the range of doubles: no number
        {"1/0", FormulaErrorState::ArithmeticFault},
        {"1/(1-1)", FormulaErrorState::ArithmeticFault},
        {"EXP(1000)", FormulaErrorState::ArithmeticFault},
        {"1e300*1e300+1", FormulaErrorState::ArithmeticFault},
        {"(1e300)*(1e300)", FormulaErrorState::ArithmeticFault},
        {"q+SIN(1/0)", FormulaErrorState::ArithmeticFault}, // groups come first; the first failure wins
    };
    for (const Bad& c : cases) {
        const Result r = Eval(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.value, 1e10) << c.text;
        EXPECT_EQ(qv::FormulaLastError(), c.state) << c.text;
    }
    // The error state is reset by the next evaluation.
    EXPECT_TRUE(Eval("1+1").ok);
    EXPECT_EQ(qv::FormulaLastError(), FormulaErrorState::None);
}

TEST_F(FormulaTest, BadTermKeepsTheFailingTerm)
{
    const std::string longName(60, 'z');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"q", "q"},
        {"2*L9+1", "L9"},
        {"FOO(1)", "FOO[1.0000000000]"}, // group values are written back before the term is read
        {"*2", ""},                      // a missing operand has no name
        {"2+", "2+"},                    // the last character always joins the term before it
        {"", ""},
        {longName, longName.substr(0, 50)},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_FALSE(Eval(text).ok) << text;
        EXPECT_EQ(qv::FormulaLastErrorName(), name) << text;
    }
    EXPECT_FALSE(Eval("SIN(q").ok); // other states keep no name
    EXPECT_EQ(qv::FormulaLastErrorName(), "");
    EXPECT_FALSE(Eval("q").ok);
    EXPECT_TRUE(Eval("1").ok); // the next evaluation resets it
    EXPECT_EQ(qv::FormulaLastErrorName(), "");
}

TEST_F(FormulaTest, EntriesWrittenByIndex)
{
    qv::FormulaSetVariable("a", false, 1);
    qv::FormulaSetVariableEntry(3, "L3", 2.5);
    EXPECT_EQ(qv::FormulaFindVariable("l3"), 3);
    EXPECT_EQ(qv::FormulaFindVariable("a"), 1);
    qv::FormulaSetVariable("b", false, 4); // the first free entry is still entry 2
    EXPECT_EQ(qv::FormulaFindVariable("b"), 2);
    qv::FormulaSetVariableEntry(1, "L1", 7); // an entry in use is overwritten
    EXPECT_EQ(qv::FormulaFindVariable("a"), 0);
    EXPECT_EQ(Eval("L1+L3").value, 9.5);
    qv::FormulaSetVariableEntry(3, "", 5); // an empty name frees the entry
    EXPECT_EQ(qv::FormulaFindVariable("L3"), 0);
    EXPECT_EQ(qv::FormulaVariableValue(3), 0);
    qv::FormulaSetVariableEntry(0, "x", 1); // outside the table: nothing
    qv::FormulaSetVariableEntry(qv::FormulaVariableCapacity + 1, "x", 1);
    EXPECT_EQ(qv::FormulaFindVariable("x"), 0);
    qv::FormulaSetVariableEntry(qv::FormulaVariableCapacity, "last", 1);
    EXPECT_EQ(qv::FormulaFindVariable("last"), qv::FormulaVariableCapacity);
}

TEST_F(FormulaTest, AssignmentsStayInTheTable)
{
    Result r = Eval("a=5;b=a*2;b+1");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 11);
    ASSERT_EQ(qv::FormulaFindVariable("a"), 1);
    ASSERT_EQ(qv::FormulaFindVariable("B"), 2);
    EXPECT_EQ(qv::FormulaVariableValue(1), 5);
    EXPECT_EQ(qv::FormulaVariableValue(2), 10);
    EXPECT_TRUE(Eval("a=7;a").ok); // an existing entry of the same name gets the new value
    EXPECT_EQ(qv::FormulaVariableValue(1), 7);

    qv::FormulaClearVariables();
    r = Eval("x=1;X=2;x");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 1); // assignment compares with case, lookup without
    EXPECT_EQ(qv::FormulaVariableName(2), "X");
    EXPECT_EQ(qv::FormulaVariableValue(2), 2);

    qv::FormulaClearVariables();
    r = Eval("a==4=9;a"); // several "=" in a row count as one; the expression ends at the next "="
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 4);

    qv::FormulaClearVariables();
    r = Eval("e=SUNDECL(10000000000);1"); // the empty value is not stored
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(qv::FormulaFindVariable("e"), 0);
    r = Eval("e=q;1"); // a failing assignment fails the formula
    EXPECT_FALSE(r.ok);

    qv::FormulaClearVariables();
    EXPECT_FALSE(Eval("a=1;b=2").ok);
    EXPECT_EQ(qv::FormulaFindVariable("b"), 2); // the assignments were made all the same
}

TEST_F(FormulaTest, VariableTable)
{
    qv::FormulaSetVariable("Close", false, 101.5);
    qv::FormulaSetVariable("close", false, 99); // no search for an existing name: found second
    EXPECT_EQ(qv::FormulaFindVariable("CLOSE"), 1);
    EXPECT_EQ(Eval("close*2").value, 203);
    EXPECT_EQ(qv::FormulaFindVariable(""), 0);

    qv::FormulaSetVariable("Empty", true, 1e10); // skipped
    EXPECT_EQ(qv::FormulaFindVariable("Empty"), 0);
    qv::FormulaSetVariable("Empty", false, 1e10);
    EXPECT_EQ(qv::FormulaFindVariable("Empty"), 3);

    const std::string longName = "abcdefghijklmnopqrstu"; // 21 characters: stored cut, never found
    qv::FormulaSetVariable(longName, false, 1);
    EXPECT_EQ(qv::FormulaVariableName(4), longName.substr(0, 20));
    EXPECT_EQ(qv::FormulaFindVariable(longName), 0);
    EXPECT_FALSE(Eval(longName).ok);
    EXPECT_EQ(qv::FormulaFindVariable(longName.substr(0, 20)), 4);

    for (int i = 5; i <= qv::FormulaVariableCapacity; ++i)
        qv::FormulaSetVariable("v" + std::to_string(i), false, i);
    qv::FormulaSetVariable("overflow", false, 1); // a full table ignores the call
    qv::FormulaAssignVariable("overflow2", false, 1);
    EXPECT_EQ(qv::FormulaFindVariable("overflow"), 0);
    EXPECT_EQ(qv::FormulaFindVariable("overflow2"), 0);
    EXPECT_EQ(qv::FormulaFindVariable("v500"), 500);
    EXPECT_EQ(qv::FormulaVariableName(501), "");

    qv::FormulaClearVariables();
    EXPECT_EQ(qv::FormulaFindVariable("Close"), 0);
}

TEST_F(FormulaTest, DeepNestingAndLongFormulasNeitherCrashNorHang)
{
    auto nested = [](const std::string& open, int depth, const std::string& inner) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += open;
        s += inner;
        s += std::string(std::size_t(depth), ')');
        return s;
    };
    Result r = Eval(nested("(", 150, "1+1"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 2);
    r = Eval(nested("ABS(", 150, "~2"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 2);

    for (const std::string& open :
         {std::string("("), std::string("SIN("), std::string("-("), std::string("ABS(1+")}) {
        r = Eval(nested(open, 100000, "1"));
        EXPECT_FALSE(r.ok) << open;
        EXPECT_EQ(qv::FormulaLastError(), FormulaErrorState::NestingTooDeep) << open;
        EXPECT_EQ(r.value, 1e10);
    }
    r = Eval(std::string(100000, '('));
    EXPECT_FALSE(r.ok);
    r = Eval(std::string(100000, ')'));
    EXPECT_FALSE(r.ok);

    std::string sum = "1";
    for (int i = 0; i < 20000; ++i)
        sum += "+1";
    EXPECT_EQ(Eval(sum).value, 20001);
    // 900 KB of sign pairs to fold (3.4 s when every fold shifted the rest of the text).
    std::string signs = "1";
    for (int i = 0; i < 150000; ++i)
        signs += "+-1--1";
    r = Eval(signs);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 1);
    std::string groups = "(1)";
    for (int i = 0; i < 3000; ++i)
        groups += "+(1)";
    EXPECT_EQ(Eval(groups).value, 3001);
}

TEST_F(FormulaTest, RandomTextNeverCrashes)
{
    const std::string alphabet = "0123456789+-*/().,;=~[] abxXSINCOPQRTEe\t";
    std::mt19937 rng(1121);
    int succeeded = 0;
    for (int round = 0; round < 5000; ++round) {
        const std::size_t length = rng() % 40;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            if (round % 5 == 0)
                text.push_back(char(rng() & 0xFF)); // any byte
            else
                text.push_back(alphabet[rng() % alphabet.size()]);
        }
        const Result r = Eval(text);
        if (r.ok) {
            ++succeeded;
            EXPECT_TRUE(std::isfinite(r.value)) << text;
            EXPECT_EQ(qv::FormulaLastError(), FormulaErrorState::None) << text;
        } else {
            EXPECT_EQ(r.value, 1e10) << text;
            EXPECT_NE(qv::FormulaLastError(), FormulaErrorState::None) << text;
        }
    }
    EXPECT_GT(succeeded, 0); // the strings reach the arithmetic, not only the first check
}

} // namespace
