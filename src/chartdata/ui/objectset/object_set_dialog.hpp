#pragma once
// The Objects dialog (TDD_ObjSet): the standing window behind SelectObjectSet. It offers one check box
// and one glyph panel per member of the reference set within the kind's range (bodies, aspects, signs
// or houses), quick-choice buttons for the usual groups, "All", "Clear", the hemispheres of signs and
// houses and, for bodies, the user's named sets (the Customized Sets). At most the greatest number of
// members stay checked (chartdata/objectsets has the rules).
#include "chartdata/objectsets/object_sets.hpp"
#include "core/lists/byte_set.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace qv {

// The name a member of the kind is shown with: the body name, the aspect row's number and name, the
// sign name or the name of the house's cusp slot.
std::string ObjectSetMemberName(int Member, int Kind);

// Its size is kept in "FormSize.ini" (W_TDD_ObjSet, H_TDD_ObjSet): read when it is made, written after
// every showing and when it is destroyed.
class TDD_ObjSet : public TAjustXYForm
{
public:
    // Loads the Customized Sets of the program folder.
    TDD_ObjSet();

    // Fills the dialog for one call: the current and reference sets, the caption, kind and greatest
    // number; makes the boxes and panels of the offered members.
    void Open(const TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind,
              int Greatest);
    // Destroys the boxes and panels (on closing).
    void CloseBoxes();

    // The checked offered members.
    TByteSet Choice() const;
    // The box and glyph panel of a member; nullptr when it is not offered.
    QCheckBox* Box(int Member) const;
    QLabel* Panel(int Member) const;
    // How many members are offered.
    int OfferedCount() const { return static_cast<int>(cells_.size()); }
    // The button of a group (0..2 the group buttons, 3..6 "Fire" to "Water").
    QToolButton* GroupButton(int Index) const { return Groups[static_cast<std::size_t>(Index)]; }

    TByteSet CurrentSet;
    TByteSet ReferenceSet;
    int Kind = 0;
    int Greatest = 100;
    std::vector<TStandarts> Standarts;

    QWidget* PanelLeft = nullptr;
    std::array<QToolButton*, ObjectGroupCount> Groups{};
    QPushButton* BitBtnAll = nullptr;
    QPushButton* BitBtnClear = nullptr;
    QComboBox* ComboBoxHemisph = nullptr;
    QToolButton* SpeedButtonCustomize = nullptr;
    QGroupBox* GroupBoxCustom = nullptr;
    QListWidget* ListBoxSets = nullptr;
    QPushButton* ButtonChoose = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QLabel* LabelCount = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // The Customized Sets file of the program folder.
    static std::filesystem::path StandardSetsFile();
    void LoadStandarts();

    void ChooseClick();
    void AddToSetClick();
    void DeleteClick();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct Cell
    {
        int Member;
        QCheckBox* Box;
        QLabel* Panel;
    };

    void Relayout();
    // Boxes from the choice, then the panels' colours and the count.
    void Mark();
    void GroupPressed(int Index);
    void SaveAndReload();

    std::vector<Cell> cells_;
    std::optional<ObjectSetChoice> choice_;
    int columnWidth_ = 142;
    int rowHeight_ = 20;
    int boxHeight_ = 16;
};

// The shared dialog: the standing window, made when the start-up has not made it.
TDD_ObjSet& ObjectSetDialog();

// The user picks members of Reference starting from Set; true with Set replaced by the checked members
// after OK, false with Set unchanged after Cancel. Greatest is a byte (-6 is 250).
bool ShowObjectSetDialog(TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind,
                         int Greatest);

// Registers the dialog's class (the start-up makes it) and installs the dialog behind SelectObjectSet,
// which the other layers call.
void InstallObjectSetDialog();

} // namespace qv
