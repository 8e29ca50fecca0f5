#pragma once
// "Mirror List" (TSS_Mirror): the program-wide list of named pictures, shown one at a time, with "Del"
// for the shown picture and "Clear" for all. A standing window, created hidden; the list is kept for
// the whole run and only this window reads or changes it.
#include "platform/ui/form.hpp"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QScrollArea;

namespace qv {

inline constexpr const char* MirrorClass = "TSS_Mirror";
inline constexpr const char* MirrorCaption = "Mirror List";

struct TMirrorItem
{
    QImage Picture;
    std::string Name; // at most 255 characters
};

// The program's list; it owns its items.
std::vector<std::unique_ptr<TMirrorItem>>& MirrorList();

class TSS_Mirror : public platform::Form
{
public:
    explicit TSS_Mirror(platform::Form* owner = nullptr);

    // The names of the list in order, the last one selected and shown; the drop-down list is shown
    // only while it holds an entry.
    void Refresh();
    // The picture of entry Index sized into the paint box and repainted; nothing without a selection.
    void ShowItem(int Index);
    // "Del": the selected item freed and removed; "Clear": every item.
    void DelClick();
    void ClearClick();
    // The item the paint box draws, or nullptr.
    const TMirrorItem* ShownItem() const;

    QComboBox* ComboBox1 = nullptr;
    QPushButton* ButtonDel = nullptr;
    QPushButton* ButtonClear = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* PaintBox1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qv
