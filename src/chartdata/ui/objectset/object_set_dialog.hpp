#pragma once
// The Objects dialog (TDD_ObjSet): one check box per member of the offered set, named by the kind of
// objects (bodies, aspects, signs, houses), with at most a given number ticked. It stands behind
// ObjectSetSelector() until a fuller selector is installed.
#include "core/lists/byte_set.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QPushButton;

namespace qv {

// The modes of the dialog: 0 bodies, 1 aspects, 2 signs, 3 houses.
std::string ObjectSetMemberName(int Member, int Mode);

class TDD_ObjSet : public platform::Form
{
public:
    // The boxes of Reference's members, ticked for the members of Set; more than Limit ticked keeps
    // the lowest ones.
    TDD_ObjSet(const TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Limit, int Mode);

    // The ticked members.
    TByteSet Choice() const;
    // The box of a member; nullptr when it is not offered.
    QCheckBox* Box(int Member) const;

    std::vector<std::pair<int, QCheckBox*>> Boxes;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    int Limit = 100;

private:
    // A box ticked beyond the limit unticks the lowest other ticked box.
    void BoxClicked(QCheckBox* Box);
};

// SelectObjectSet through the dialog: true with Set replaced by the choice on OK, false with Set
// unchanged on Cancel.
bool SelectObjectSetDialog(TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int MaxMembers,
                           int Mode);

// Installs the dialog behind ObjectSetSelector() unless a selector stands there already.
void InstallObjectSetDialog();

} // namespace qv
