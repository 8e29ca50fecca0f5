// The check of an event list's logical formula.
#include "core/formula/formula_evaluator.hpp"
#include "core/random/random.hpp"
#include "core/text/short_text.hpp"
#include "events/lists/events_list.hpp"

#include <cctype>

namespace qv {

namespace {

// "L" followed by one or more digits, in either case: a name the check binds for some list.
bool IsEventVariableName(const std::string& name)
{
    if (name.size() < 2 || (name[0] != 'L' && name[0] != 'l')) return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Every "NOT" becomes "RRR", wherever it stands (also inside a longer word): a negated term then
// never evaluates to 0. "RRR" holds none of the letters, so one pass from the left is enough.
std::string NegationsReplaced(std::string text)
{
    for (std::size_t at = text.find("NOT"); at != std::string::npos; at = text.find("NOT", at + 3))
        text.replace(at, 3, "RRR");
    return text;
}

} // namespace

std::uint8_t TEventsList::CheckFormula(const std::string& Formula, std::string& Message) const
{
    Message.clear();
    const std::string text = NegationsReplaced(UpperCaseAscii(Formula));
    if (Count() == 0) return 2;

    // Names that a longer list bound earlier would otherwise stand for stale events.
    for (int entry = Count() + 1; entry <= FormulaVariableCapacity; ++entry)
        if (IsEventVariableName(FormulaVariableName(entry))) FormulaSetVariableEntry(entry, "", 0.0);
    // Interval events are true (never 0), instantaneous events false.
    for (int i = 0; i < Count(); ++i) {
        const double trial = Event(i)._CM != 0 ? 0.0 : Random() + 0.123456789;
        FormulaSetVariableEntry(i + 1, "L" + std::to_string(i + 1), trial);
    }

    double value = 0.0;
    bool ok = false;
    FormulaEvaluate(text, value, ok);
    if (!ok) {
        switch (FormulaLastError()) {
        case FormulaErrorState::BadTerm:
            Message = "Error in logical equation !   unknown identifier \"" + FormulaLastErrorName() + "\"";
            break;
        case FormulaErrorState::UnbalancedParentheses:
            Message = "Error in logical equation !  \"(\" or \")\" requiere";
            break;
        default:
            break;
        }
        return 2;
    }
    if (value != 0.0) return 1;
    if (text.find("FILTER(") != std::string::npos || text.find("RANGE(") != std::string::npos) return 1;
    return 0;
}

} // namespace qv
