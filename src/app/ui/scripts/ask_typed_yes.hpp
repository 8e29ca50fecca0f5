#pragma once
// The typed confirmation before a destructive step: TWWAsk_Yes ("Confirmation", red) asks the user to
// type YES; its edit field upper-cases what is typed.
#include "platform/ui/form.hpp"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class TWWAsk_Yes : public platform::Form
{
public:
    explicit TWWAsk_Yes(platform::Form* owner = nullptr);

    QLabel* Panel1 = nullptr;       // "Please type YES to confirm your decision"
    QLineEdit* Edit1 = nullptr;     // upper case
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

// True only when the user pressed OK with exactly "YES" in the field.
bool AskTypedYes();

} // namespace qv
