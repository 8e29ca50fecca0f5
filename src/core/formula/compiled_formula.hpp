#pragma once
// A formula read once and evaluated many times (a logical formula over the events at every bar):
// every evaluation gives the value, the success flag and the error state that the evaluation of the
// same text in the same formula context gives with its variable table as it stands, without reading
// the text again. A compiled formula keeps the table entries of its variables as it last found them,
// so one compiled formula is evaluated by one thread at a time (a part of a computation compiles its
// own); it may move from one context to another.
//
// The compiled form holds the text's structure: numbers, variables (their table entries looked up
// again only when a name in the table changes), function calls, groups with their values rounded
// to 10 decimals as the evaluator writes them back, and the sums and products of its left-to-right
// scan. What it does not follow (assignments and statements, calls written out with "[", a group
// glued to a following term, an empty group) is left to the evaluator, and so is every evaluation
// that fails, so that the error state and the offending name are the evaluator's own.
#include "core/formula/formula_evaluator.hpp"

#include <memory>
#include <string>

namespace qv {

class TCompiledFormula
{
public:
    TCompiledFormula();
    explicit TCompiledFormula(const std::string& Text);
    ~TCompiledFormula();
    TCompiledFormula(TCompiledFormula&&) noexcept;
    TCompiledFormula& operator=(TCompiledFormula&&) noexcept;
    TCompiledFormula(const TCompiledFormula&) = delete;
    TCompiledFormula& operator=(const TCompiledFormula&) = delete;

    void Compile(const std::string& Text);
    // As Context.Evaluate(Text(), Value, Ok), also in the error state it leaves.
    void Evaluate(FormulaContext& Context, double& Value, bool& Ok) const;
    // The same in the program-wide context.
    void Evaluate(double& Value, bool& Ok) const;

    const std::string& Text() const { return text_; }
    // False when every evaluation is left to the evaluator.
    bool Compiled() const;

private:
    struct Program;
    std::unique_ptr<Program> program_;
    std::string text_;
};

} // namespace qv
