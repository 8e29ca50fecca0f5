#pragma once
// A small evaluator for formulas that users type: numbers, named variables, a fixed set of
// functions, the four operations and parentheses, giving a double and a success flag.
//
// Variables live in the table of 500 entries (name of at most 20 characters, value) of a formula
// context, which callers fill before they evaluate; assignments inside formulas ("a=5;b=a*2;b+1")
// stay in it. A context also keeps the error state of its last evaluation. The program-wide context
// (ProgramFormulaContext) is the windows' and the one the free functions below work on; a
// computation that evaluates away from the windows' thread owns a context of its own, and contexts of
// their own may be used side by side.
//
// How a formula is read: blanks are removed and sign pairs folded ("+-", "-+" to "-", "--", "++" to
// "+"); a formula that is one number is that number. Otherwise ";"-separated statements are handled
// (assignments name=expression, the last expression part is the result), every parenthesised group
// is evaluated and written back as its value with 10 decimals ("~" for a leading minus; a group
// after a name is a function call and becomes NAME[args]), and the remaining text is scanned left to
// right: "*" and "/" bind tighter than "+" and "-", equal ranks apply from left to right, and a sign
// is accepted only at the start (2*-3 fails, 2*(-3) gives -6).
//
// Functions (names in any case; x, y, z the first three arguments): SI, CO (radians), SIN, COS
// (degrees), ATAN (degrees), SQRT (0 for x < 0), EXP, ABS, PI (argument required but unused: PI(0)),
// NOT, RRR, POSITIVE, FILTER, RANGE, SUNDECL (declination of the ecliptic point at longitude x for
// the obliquity 23.452294 degrees; 1e10 for x = 1e10).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int FormulaVariableCapacity = 500;
inline constexpr std::size_t FormulaVariableNameCapacity = 20;
// The failing term kept with the error state is cut to this many characters.
inline constexpr std::size_t FormulaErrorNameCapacity = 50;

// The error state of the last evaluation.
enum class FormulaErrorState {
    None,
    BadTerm,               // a term that cannot be evaluated (unknown name, bad number, missing operand)
    UnbalancedParentheses, // a "(" without its ")"
    ArithmeticFault,       // division by zero or a result beyond the range of doubles
    NestingTooDeep,        // more nested groups and statements than the evaluator follows
};

// The last evaluation's error as a code, the numbering of the logical-formula messages.
inline constexpr int FormulaErrorNone = 0;
inline constexpr int FormulaErrorUnknownIdentifier = 1; // a term that is no number and no variable
inline constexpr int FormulaErrorUnknownFunction = 2;   // a call NAME(...) of a name that is no function
inline constexpr int FormulaErrorBracket = 3;           // a "(" without its ")"
inline constexpr int FormulaErrorDivision = 4;          // division by zero, or a result beyond doubles
inline constexpr int FormulaErrorTooDeep = 5;           // nesting beyond what the evaluator follows

// A variable table and an error state.
class FormulaContext
{
public:
    // Marks all 500 entries free.
    void ClearVariables();
    // Stores Name (cut to 20 characters) and Value in the first free entry, without looking for an
    // entry of the same name. With SkipEmpty, the empty value 1e10 is not stored. A full table ignores
    // the call.
    void SetVariable(const std::string& Name, bool SkipEmpty, double Value);
    // As SetVariable, but an entry whose stored name equals Name exactly (case counts) gets the new
    // value instead.
    void AssignVariable(const std::string& Name, bool SkipEmpty, double Value);
    // Number (from 1) of the first used entry whose name equals Name without regard to case; 0 when
    // there is none or Name is empty. Lookups compare the full name, so a name stored cut to 20
    // characters is never found.
    int FindVariable(const std::string& Name) const;
    // Writes entry I (from 1) directly: Name (cut to 20 characters) and Value, whatever the entry held.
    // An empty Name frees the entry. Outside the table nothing happens.
    void SetVariableEntry(int I, const std::string& Name, double Value);
    // The value of entry I (from 1) when it holds a name; its name stays. Outside the table, or for a
    // free entry, nothing happens. Callers that bind the same names at every step use it.
    void SetVariableValue(int I, double Value);
    // Name and value of entry I (from 1); an empty name and the empty value outside the table.
    std::string VariableName(int I) const;
    double VariableValue(int I) const;

    // Evaluates the formula. On success Ok is true and Value holds the result; on failure Ok is false
    // and Value is the empty value 1e10.
    void Evaluate(const std::string& Text, double& Value, bool& Ok);
    // The error state left by the last Evaluate.
    FormulaErrorState LastError() const { return errorState_; }
    // With BadTerm: the term that could not be evaluated (a name that is neither a number nor a
    // variable, group values written back in it), at most 50 characters; empty where an operand is
    // missing before an operator. Empty for the other states.
    std::string LastErrorName() const;
    int LastErrorCode() const;
    // The offending name of codes 1 (the term) and 2 (the function's name); empty for the others.
    std::string LastErrorCodeName() const;

    // For the compiled form: a number that changes whenever a name in the table changes (an entry
    // taken, freed or renamed), never the same for two different tables of names of any contexts, so
    // that a variable's entry found once stays valid while it holds; the value of entry I (from 1),
    // which must be in the table; the error state put back to "no error", as a successful evaluation
    // leaves it.
    std::uint64_t NamesGeneration() const { return namesGeneration_; }
    double ValueAt(int I) const { return variables_[static_cast<std::size_t>(I - 1)].Value; }
    void ClearErrorState();

private:
    struct Variable
    {
        std::string Name; // empty: a free entry
        double Value = 0.0;
    };

    void NamesChanged();
    void Fail(FormulaErrorState State);
    void FailTerm(const std::string& Term);
    bool Failed() const { return errorState_ != FormulaErrorState::None; }
    double EvaluateTerm(std::string Term);
    void ApplyFactor(double& Product, bool Divide, const std::string& Term);
    double EvaluateExpression(std::string Text, int Depth);
    std::string UnknownFunctionName() const;

    std::array<Variable, FormulaVariableCapacity> variables_{};
    std::uint64_t namesGeneration_ = 0;
    FormulaErrorState errorState_ = FormulaErrorState::None;
    std::string errorName_; // the failing term of a BadTerm
};

// The program-wide context: the windows' thread only.
FormulaContext& ProgramFormulaContext();

// The program-wide context's operations, as FormulaContext gives them.
void FormulaClearVariables();
void FormulaSetVariable(const std::string& Name, bool SkipEmpty, double Value);
void FormulaAssignVariable(const std::string& Name, bool SkipEmpty, double Value);
int FormulaFindVariable(const std::string& Name);
void FormulaSetVariableEntry(int I, const std::string& Name, double Value);
void FormulaSetVariableValue(int I, double Value);
std::string FormulaVariableName(int I);
double FormulaVariableValue(int I);
void FormulaEvaluate(const std::string& Text, double& Value, bool& Ok);
FormulaErrorState FormulaLastError();
std::string FormulaLastErrorName();
int FormulaLastErrorCode();
std::string FormulaLastErrorCodeName();

} // namespace qv
