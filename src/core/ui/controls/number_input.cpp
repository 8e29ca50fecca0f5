#include "core/ui/controls/number_input.hpp"

#include "core/text/float_format.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form.hpp"

#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace qv {

namespace {

std::string Trimmed(const std::string& Text)
{
    const std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

std::string LimitText(double v)
{
    return FloatToStrF(v, ntGeneral, 15, 0);
}

bool Refuse(const std::string& Message, QWidget* Control)
{
    ControlErrorBox(Message);
    if (Control) {
        Control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(Control)) edit->selectAll();
    }
    return false;
}

bool InRange(double v, double Min, double Max, QWidget* Control)
{
    if (v >= Min && v <= Max) return true;
    return Refuse("Value must be between " + LimitText(Min) + " and " + LimitText(Max), Control);
}

} // namespace

bool ReadNumberInput(const std::string& Text, double& Value, QWidget* Control, double Min, double Max)
{
    const std::string t = Trimmed(Text);
    double v = 0;
    if (t.empty() || !TextToFloatOk(t, v) || !std::isfinite(v))
        return Refuse("'" + Text + "' is no valid numeric input.", Control);
    if (!InRange(v, Min, Max, Control)) return false;
    Value = v;
    return true;
}

bool ReadIntegerInput(const std::string& Text, int& Value, QWidget* Control, int Min, int Max)
{
    const std::string t = Trimmed(Text);
    std::int32_t v = 0;
    if (t.empty() || !TextToIntOk(t, v)) return Refuse("'" + Text + "' is no valid numeric input.", Control);
    if (!InRange(v, Min, Max, Control)) return false;
    Value = v;
    return true;
}

bool ReadNumberInput(QLineEdit* Edit, double& Value, double Min, double Max)
{
    return ReadNumberInput(platform::FromUnicode(Edit->text()), Value, Edit, Min, Max);
}

bool ReadIntegerInput(QLineEdit* Edit, int& Value, int Min, int Max)
{
    return ReadIntegerInput(platform::FromUnicode(Edit->text()), Value, Edit, Min, Max);
}

bool CheckNumberInputs(QWidget* Window)
{
    if (!Window) return true;
    QList<QLineEdit*> edits = Window->findChildren<QLineEdit*>();
    if (auto* self = qobject_cast<QLineEdit*>(Window)) edits.prepend(self);
    for (QLineEdit* edit : edits) {
        auto* box = dynamic_cast<TCustomNumInp*>(edit);
        if (!box || !box->isEnabled() || !box->Typed()) continue;
        const bool inBox = box->UseMsgBox();
        box->SetUseMsgBox(true);
        const bool accepted = box->DoExit();
        box->SetUseMsgBox(inBox);
        if (!accepted) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return false;
        }
    }
    return true;
}

void InstallNumberInputCheck()
{
    platform::SetModalAcceptCheck([](QWidget& form) { return CheckNumberInputs(&form); });
}

} // namespace qv
