#pragma once
// The "Choose Figure" window: when a click in the chart lies within the pick distance of several
// figures, it lists them by their kinds' names and the user takes one.
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace qv {

class TWWA_T_Set_Primitive : public TOrvuFontForm
{
public:
    explicit TWWA_T_Set_Primitive(platform::Form* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

// Shows the names modally with the first one selected: the selected line's index on OK, else -1.
int ChooseFigureInWindow(const std::vector<std::string>& Names);

// Makes the price series' figure choice (ChooseFigure) use the window, for the rest of the run.
void InstallFigureChoiceWindow();

} // namespace qv
