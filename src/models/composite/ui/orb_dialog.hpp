#pragma once
// "Smoothing Orb" (TSS_S22_Orb): the editor of the smoothing orb table. A plane (coordinate) is
// chosen in ComboBox5; StringGrid1 shows its 40 x 40 values (column j + 1, row i + 1: bodies j and
// i; "*" for no special case) under the body names; typing, a double click or "Set Selected" store
// a value at both symmetric places at once, "Clear" zeroes the plane. There is no OK or Cancel.
#include "core/ui/forms/orvu_font_form.hpp"

class QComboBox;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace qv {

class THEditMask;

inline constexpr const char* SmoothingOrbClass = "TSS_S22_Orb";

class TSS_S22_Orb : public TOrvuFontForm
{
public:
    explicit TSS_S22_Orb(platform::Form* owner = nullptr);

    QComboBox* ComboBox5 = nullptr;      // "Zodiac": planes 0..6
    QTableWidget* StringGrid1 = nullptr; // 41 x 41
    THEditMask* HEditMask1 = nullptr;    // "Double Click Value", 15 degrees
    QPushButton* BitBtn1 = nullptr;      // "Set Selected"
    QToolButton* SpeedButton1 = nullptr; // "Clear"

    void ComboBox5Change();
    // The edited text of cell (Column, Row): its first comma read as a point; a number is stored.
    void StringGrid1SetEditText(int Column, int Row, const std::string& Text);
    void StringGrid1DblClick();
    void SpeedButton2Click();
    void SpeedButton1Click();
    // The text a cell shows for a value: "*" for 0, else degrees and minutes.
    static std::string CellText(float Value);

private:
    bool filling_ = false;
};

// Shows the dialog modally with the given font and saves the table when it closes.
void ShowSmoothingOrbDialog(const QFont& Font);

} // namespace qv
