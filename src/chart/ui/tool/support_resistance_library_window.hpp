#pragma once
// "Add Support/Resistance Lines": the lines of the support/resistance library as a check list, its
// headings red and bold on silver and not checkable; OK gives the level expressions of the checked
// lines in list order.
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace qv {

class TWW_Primitive_Add_SR : public TOrvuFontForm
{
public:
    // Reads the library file (none: an empty list).
    explicit TWW_Primitive_Add_SR(platform::Form* owner = nullptr);

    // The level expressions of the checked lines, in list order.
    std::vector<std::string> CheckedLevels() const;

    std::vector<std::string> LibraryLines;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

// The dialog modally: on OK the caller's list becomes the checked levels; on Cancel it stays.
void ChooseSupportResistanceLevels(std::vector<std::string>& Levels);

} // namespace qv
