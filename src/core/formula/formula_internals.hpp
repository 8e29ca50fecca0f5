#pragma once
// The parts of the formula evaluator that its compiled form reuses, so that both read numbers,
// write group values and call functions in one way. Not for other callers.
#include "core/formula/formula_evaluator.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::formula_detail {

// Blanks removed and the sign pairs folded, as every evaluation starts.
std::string PreparedText(const std::string& Text);
// The parts of a group's text between the commas outside inner parentheses (empty parts skipped).
std::vector<std::string> GroupParts(const std::string& s);
// A decimal real in the usual notation (optional sign and exponent; "." the separator); false for
// anything else and for values beyond the range of doubles.
bool ReadNumber(const std::string& s, double& value);
// A group's value as the evaluator writes it back into the text: 10 decimals in fixed notation,
// no blanks, "~" for a leading minus.
std::string GroupValueText(double v);
// True when the name (any case) is one of the evaluator's functions.
bool IsFunctionName(const std::string& name);
// The value of a function call; false for an unknown name.
bool CallFunction(const std::string& name, double x, double y, double z, double& result);
// The ")" that closes the "(" at open; npos when none does.
std::size_t MatchingClose(const std::string& text, std::size_t open);
// The deepest nesting of parentheses in the text.
int NestingDepth(const std::string& text);
// The depth beyond which the evaluator refuses a formula.
int MaxNesting();
// The most groups one level of a formula replaces.
int MaxGroups();

} // namespace qv::formula_detail
