#pragma once
// "Computer Location": the place where the program is used (name, latitude, longitude and zone,
// kept with the system options), changed only by OK.
#include "core/ui/forms/orvu_font_form.hpp"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class THEditMask;

class TD_Computer_Location : public TOrvuFontForm
{
public:
    explicit TD_Computer_Location(platform::Form* owner = nullptr);

    THEditMask* LatEdit = nullptr;
    QRadioButton* RadioN = nullptr;
    QRadioButton* RadioS = nullptr;
    THEditMask* LongEdit = nullptr;
    QRadioButton* RadioE = nullptr;
    QRadioButton* RadioW = nullptr;
    QLineEdit* PlaceEdit = nullptr;
    THEditMask* GreenEdit = nullptr;
    QRadioButton* RadioZoneE = nullptr;
    QRadioButton* RadioZoneW = nullptr;
    QPushButton* BitBtn3 = nullptr; // the atlas
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    double Moment = 0; // the date the dialog was opened for, Julian centuries

    void BitBtn3Click();
    void BitBtn1Click();
};

// Shows the dialog for the date; true when OK stored the location.
bool ShowComputerLocation(double T);

} // namespace qv
