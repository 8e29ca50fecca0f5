#pragma once
// The notice shown while the events clipboard is written for a new barometer window: a small yellow
// window that stays on top, at the top right of the screen, whose panel reads "Save into clipboard"
// in bold red.
#include "platform/ui/form.hpp"

class QLabel;

namespace qv {

class TWWW_Clipboard_Info : public platform::Form
{
public:
    TWWW_Clipboard_Info();

    QLabel* Panel1 = nullptr;

    // Top 3, the right edge 5 pixels from the screen's right edge.
    void PlaceOnScreen();
};

} // namespace qv
