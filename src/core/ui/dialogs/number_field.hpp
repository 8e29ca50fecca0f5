#pragma once
// The number inputs of the dialogs: a TNumInp of doubles in the fixed style with a range, read as
// typed. value() is the number in the edit when it is one within the range (the control's value
// otherwise, and exactly that value while its text is unchanged); setValue() shows a value. Every
// change of the text is reported by QLineEdit::textChanged.
#include "core/ui/controls/num_inp.hpp"

namespace qv {

class NumberField : public TNumInp
{
public:
    NumberField(QWidget* parent, int decimals, double min, double max);

    double value() const;
    void setValue(double v);
};

} // namespace qv
