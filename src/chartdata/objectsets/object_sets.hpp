#pragma once
// The rules of the Objects dialog, apart from its widgets: which members a kind offers, the group and
// hemisphere sets behind its quick-choice buttons, what a box click, a group button, "All", "Clear"
// and a named set do to the checked boxes, where each member's glyph panel and box stand, and the
// Customized Sets file of named body sets.
//
// A kind is 0 bodies (slots 0..39), 1 aspects (rows 1..aspects in use), 2 signs or 3 houses (1..12).
// The greatest number of checked members is a byte (a caller's -6 is 250).
#include "core/lists/byte_set.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int ObjectKindBodies = 0;
inline constexpr int ObjectKindAspects = 1;
inline constexpr int ObjectKindSigns = 2;
inline constexpr int ObjectKindHouses = 3;

// The greatest number as the dialog keeps it: the low byte of the caller's number.
inline std::uint8_t ObjectSetGreatest(int Greatest)
{
    return static_cast<std::uint8_t>(Greatest & 0xFF);
}

struct ObjectKindRange
{
    int First = 0;
    int Last = -1;
};

// 0..39 for bodies, 1..the aspects in use for aspects, 1..12 for signs and houses.
ObjectKindRange RangeOfObjectKind(int Kind);
// The members of Reference within the kind's range.
TByteSet OfferedObjectMembers(int Kind, const TByteSet& Reference);

// The seven group sets: the first, second and third group buttons, then "Fire", "Earth", "Air" and
// "Water" (empty where the kind has no such button).
inline constexpr int ObjectGroupCount = 7;
inline constexpr int ObjectGroupFire = 3;
std::array<TByteSet, ObjectGroupCount> ObjectGroupSets(int Kind);
// The captions of the first three group buttons for the kind ("" where there is none).
std::array<std::string, 3> ObjectGroupCaptions(int Kind);

// The hemisphere list's items and their houses (or signs): "Lower hemisph" 1..6, "Upper hemisph"
// 7..12, "Eastern  hemisph" 10..3, "Western hemisph" 4..9. Outside 0..3 the set is empty.
inline constexpr std::array<const char*, 4> HemisphereNames = {"Lower hemisph", "Upper hemisph",
                                                               "Eastern  hemisph", "Western hemisph"};
TByteSet HemisphereSet(int Index);

// The checked boxes of the dialog. Every change of a box, by a click or by another handler, runs the
// box-click rule: while more than Greatest are checked, checked boxes other than the changed one go
// in ascending order; when none is left and Greatest is 1, the first offered member is checked.
class ObjectSetChoice
{
public:
    // The caller's set is cut to the offered members and, beyond the greatest number, to its lowest.
    ObjectSetChoice(const TByteSet& Offered, const TByteSet& Checked, int Greatest);

    const TByteSet& Offered() const { return offered_; }
    const TByteSet& Checked() const { return checked_; }
    int Greatest() const { return greatest_; }
    int CheckedCount() const { return static_cast<int>(checked_.count()); }

    // A box takes Value; the rule runs when it changed. Members not offered are left alone.
    void SetBox(int Member, bool Value);
    // The user's click: the box turns over.
    void Click(int Member);
    // A group button pressed into state Down: its offered members in ascending order, with a count
    // from 0; while the count is below the greatest number, a checked box adds one and the box takes
    // the button's state.
    void PressGroup(const TByteSet& Group, bool Down);
    // "All": as a group button down over every offered member.
    void All();
    // "Clear": every offered box unchecked.
    void Clear();
    // Hemispheres and named sets: every offered box checked exactly when its member is in Set.
    void Assign(const TByteSet& Set);

private:
    void Rule(int Changed);

    TByteSet offered_;
    TByteSet checked_;
    int greatest_;
};

// "All" and "Clear" are enabled unless the greatest number is 1.
inline bool ObjectSetAllClearEnabled(int Greatest)
{
    return ObjectSetGreatest(Greatest) != 1;
}
// Whether a group button is enabled: for bodies the second and third need a member of their group in
// the reference set; every other button is enabled.
bool ObjectGroupEnabled(int Kind, int Button, const TByteSet& Group, const TByteSet& Reference);

// The layout of the left area.
inline constexpr int ObjectBoxWidth = 120;
inline constexpr int ObjectPanelWidth = 20;
struct ObjectCellPlace
{
    int PanelLeft = 0;
    int PanelTop = 0;
    int BoxLeft = 0;
    int BoxTop = 0;
};
// The greatest panel width + the box width + 2.
int ObjectColumnWidth(int GreatestPanelWidth, int BoxWidth);
// The greatest height of any box or panel + 3.
int ObjectRowHeight(int GreatestHeight);
// (AreaHeight - 2) div RowHeight, at least 1.
int ObjectRowsPerColumn(int AreaHeight, int RowHeight);
// The places of the Index-th offered member (from 0), going down the columns; the box right of the
// column's greatest panel (21 pixels in from the column for panels of 20).
ObjectCellPlace PlaceOfObjectCell(int Index, int RowsPerColumn, int ColumnWidth, int RowHeight,
                                  int BoxHeight);

// A named set of the Customized Sets: a name of at most 100 characters and its members.
inline constexpr std::size_t StandartNameCapacity = 100;
inline constexpr std::size_t StandartRecordSize = 133;
struct TStandarts
{
    std::string Name;
    TByteSet Members;
    bool operator==(const TStandarts&) const = default;
};

// The 133-byte record: the name's length byte, 100 name bytes (zero-filled), 32 bytes of members
// (member n is bit n mod 8 of byte n div 8). A name longer than 100 is cut.
std::string EncodeStandart(const TStandarts& Record);
// The record from 133 bytes; a length byte above 100 counts as 100.
TStandarts DecodeStandart(std::string_view Bytes);

// "Standard_Set_" + kind + "_0.ini".
std::string StandardSetFileName(int Kind);
// The records of a Customized Sets file, in order; a missing or unreadable file gives none and a
// partial last record is ignored.
std::vector<TStandarts> LoadStandardSets(const std::filesystem::path& File);
// Replaces the file with the records, atomically; false (the old file kept) when it cannot be written.
bool SaveStandardSets(const std::filesystem::path& File, const std::vector<TStandarts>& Records);

} // namespace qv
