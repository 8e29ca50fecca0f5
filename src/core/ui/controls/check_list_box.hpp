#pragma once
// TCheckListBox: the standard list box whose items carry a tick box, as the settings windows use it
// (the grid-based check list with three states is TOrvuCheckListBox).
#include <QListWidget>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TCheckListBox : public QListWidget
{
public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    // Adds an unticked item; the text is in the program's code page.
    void AddItem(std::string_view Text);
    int Count() const { return count(); }
    std::string ItemText(int Index) const;
    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);
};

} // namespace qv
