#pragma once
// The window "Saving Parameters ..." (TWWQV_Closing) that stands while the main window closes:
// always on top, without a border, centred on the screen, a yellow panel with red bold text.
#include "platform/ui/form.hpp"

class QLabel;

namespace qv {

inline constexpr const char* SavingParametersText = "Saving Parameters ...";

class TWWQV_Closing : public platform::Form
{
public:
    TWWQV_Closing();
    QLabel* Panel1;
};

} // namespace qv
