#pragma once
// A small evaluator for formulas that users type: numbers, named variables, a fixed set of
// functions, the four operations and parentheses, giving a double and a success flag.
//
// Variables live in one program-wide table of 500 entries (name of at most 20 characters, value)
// that callers fill before they evaluate; assignments inside formulas ("a=5;b=a*2;b+1") stay in it.
// The table and the error state are program-wide, so evaluations must not overlap (window thread).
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
#include <cstddef>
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

// Marks all 500 entries free.
void FormulaClearVariables();
// Stores Name (cut to 20 characters) and Value in the first free entry, without looking for an
// entry of the same name. With SkipEmpty, the empty value 1e10 is not stored. A full table ignores
// the call.
void FormulaSetVariable(const std::string& Name, bool SkipEmpty, double Value);
// As FormulaSetVariable, but an entry whose stored name equals Name exactly (case counts) gets the
// new value instead.
void FormulaAssignVariable(const std::string& Name, bool SkipEmpty, double Value);
// Number (from 1) of the first used entry whose name equals Name without regard to case; 0 when
// there is none or Name is empty. Lookups compare the full name, so a name stored cut to 20
// characters is never found.
int FormulaFindVariable(const std::string& Name);
// Writes entry I (from 1) directly: Name (cut to 20 characters) and Value, whatever the entry held.
// An empty Name frees the entry. Outside the table nothing happens.
void FormulaSetVariableEntry(int I, const std::string& Name, double Value);
// The value of entry I (from 1) when it holds a name; its name stays. Outside the table, or for a
// free entry, nothing happens. Callers that bind the same names at every step use it.
void FormulaSetVariableValue(int I, double Value);
// Name and value of entry I (from 1); an empty name and the empty value outside the table.
std::string FormulaVariableName(int I);
double FormulaVariableValue(int I);

// Evaluates the formula. On success Ok is true and Value holds the result; on failure Ok is false
// and Value is the empty value 1e10.
void FormulaEvaluate(const std::string& Text, double& Value, bool& Ok);
// The error state left by the last FormulaEvaluate.
FormulaErrorState FormulaLastError();
// With BadTerm: the term that could not be evaluated (a name that is neither a number nor a variable,
// group values written back in it), at most 50 characters; empty where an operand is missing before
// an operator. Empty for the other states.
std::string FormulaLastErrorName();

// The last evaluation's error as a code, the numbering of the logical-formula messages.
inline constexpr int FormulaErrorNone = 0;
inline constexpr int FormulaErrorUnknownIdentifier = 1; // a term that is no number and no variable
inline constexpr int FormulaErrorUnknownFunction = 2;   // a call NAME(...) of a name that is no function
inline constexpr int FormulaErrorBracket = 3;           // a "(" without its ")"
inline constexpr int FormulaErrorDivision = 4;          // division by zero, or a result beyond doubles
inline constexpr int FormulaErrorTooDeep = 5;           // nesting beyond what the evaluator follows
int FormulaLastErrorCode();
// The offending name of codes 1 (the term) and 2 (the function's name); empty for the others.
std::string FormulaLastErrorCodeName();

} // namespace qv
