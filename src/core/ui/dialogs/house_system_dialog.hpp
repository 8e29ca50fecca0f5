#pragma once
// The House System dialog: asks for a house system that works at high latitudes.
#include "core/ui/forms/orvu_font_form.hpp"

class QLabel;
class QListWidget;
class QPushButton;

namespace qv {

class TDD_AfterPolar : public TOrvuFontForm
{
public:
    explicit TDD_AfterPolar(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void FormShow() {}
};

// Offers the systems 5 to 10 ("EQUAL HOUSES ASC" .. "MORINUS") with "1 DAY - 12 EP" selected. On OK
// with an entry selected the program's house system becomes that system and message 2193 is
// broadcast; the result is then true. Cancel changes nothing.
bool AskPolarHouseSystem();

} // namespace qv
