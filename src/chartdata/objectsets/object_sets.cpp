/*
 * Supplies the sets, screen places and stored records behind a box-per-member chooser for bodies,
 * aspects, signs and houses. A kind number selects the member range, which is narrowed by a
 * reference set to the offered members; the same kind selects the group sets and their captions.
 * ObjectSetChoice holds the offered set, the checked set and a limit, and its changes after
 * construction pass through SetBox, which lets Rule restore the limit. The layout functions turn
 * an index into pixel positions, filling columns from top to bottom. Named sets are kept in a file
 * of fixed-size binary records without a header.
 */
#include "chartdata/objectsets/object_sets.hpp"

#include "core/aspects/aspects.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qv {

namespace {

// Numbers outside 0..255 count as non-members, so SetBox and Click can be given an unchecked
// number.
bool Has(const TByteSet& Set, int Member)
{
    return Member >= 0 && Member < 256 && Set.test(static_cast<std::size_t>(Member));
}

} // namespace

ObjectKindRange RangeOfObjectKind(int Kind)
{
    switch (Kind) {
    case ObjectKindBodies:
        return {0, 39};
    case ObjectKindAspects:
        return {1, AspectKindsInUse()};
    case ObjectKindSigns:
    case ObjectKindHouses:
        return {1, 12};
    default:
        return {};
    }
}

TByteSet OfferedObjectMembers(int Kind, const TByteSet& Reference)
{
    const ObjectKindRange range = RangeOfObjectKind(Kind);
    return Reference & ByteSetRange(range.First, range.Last);
}

// Groups are fixed numbers and may hold members that are not offered; PressGroup skips those. For
// bodies, group 1 is every third member of group 2's range 18..29. Signs and houses fill seven
// groups, but ObjectGroupCaptions names just the first three.
std::array<TByteSet, ObjectGroupCount> ObjectGroupSets(int Kind)
{
    std::array<TByteSet, ObjectGroupCount> groups{};
    switch (Kind) {
    case ObjectKindBodies:
        groups[0] = ByteSetRange(0, 9);
        groups[1] = MakeByteSet({18, 21, 24, 27});
        groups[2] = ByteSetRange(18, 29);
        break;
    case ObjectKindAspects:
        groups[0] = ByteSetRange(1, 5);
        groups[1] = ByteSetRange(6, 9);
        break;
    case ObjectKindSigns:
    case ObjectKindHouses:
        groups[0] = MakeByteSet({1, 4, 7, 10});
        groups[1] = MakeByteSet({2, 5, 8, 11});
        groups[2] = MakeByteSet({3, 6, 9, 12});
        groups[3] = MakeByteSet({1, 5, 9});
        groups[4] = MakeByteSet({2, 6, 10});
        groups[5] = MakeByteSet({3, 7, 11});
        groups[6] = MakeByteSet({4, 8, 12});
        break;
    default:
        break;
    }
    return groups;
}

std::array<std::string, 3> ObjectGroupCaptions(int Kind)
{
    switch (Kind) {
    case ObjectKindBodies:
        return {"Planets", "Card Cusp", "All Cusp"};
    case ObjectKindAspects:
        return {"Major", "Minor", ""};
    case ObjectKindSigns:
    case ObjectKindHouses:
        return {"Cardinal", "Succeed", "Cadent"};
    default:
        return {"", "", ""};
    }
}

TByteSet HemisphereSet(int Index)
{
    switch (Index) {
    case 0:
        return ByteSetRange(1, 6);
    case 1:
        return ByteSetRange(7, 12);
    case 2:
        // This half wraps past 12 to 1, so a single range cannot express it; it is the complement
        // of 4..9.
        return MakeByteSet({10, 11, 12, 1, 2, 3});
    case 3:
        return ByteSetRange(4, 9);
    default:
        return {};
    }
}

ObjectSetChoice::ObjectSetChoice(const TByteSet& Offered, const TByteSet& Checked, int Greatest)
    : offered_(Offered), greatest_(ObjectSetGreatest(Greatest))
{
    // A surplus is cut here by keeping the members visited first, whereas Rule drops the lowest
    // ones.
    int kept = 0;
    ForEachSetMember(Checked & Offered, 0, 255, [&](int m) {
        if (kept++ < greatest_) checked_.set(static_cast<std::size_t>(m));
    });
}

// Drops the lowest checked members until the limit holds, passing over Changed so that the box
// just set survives. With a limit of 2 and 3 and 5 checked, checking 1 drops 3 and leaves 1 and 5.
void ObjectSetChoice::Rule(int Changed)
{
    int count = CheckedCount();
    for (int m = 0; m < 256 && count > greatest_; ++m) {
        if (m == Changed || !Has(checked_, m)) continue;
        checked_.reset(static_cast<std::size_t>(m));
        --count;
    }
    // A limit of one behaves like radio buttons: unchecking the last box checks the first offered
    // member, which may be the very box just cleared.
    if (count == 0 && greatest_ == 1) {
        const int first = FirstSetMember(offered_);
        if (first >= 0) checked_.set(static_cast<std::size_t>(first));
    }
}

void ObjectSetChoice::SetBox(int Member, bool Value)
{
    // Leaving early when nothing changes keeps Rule from running on a box that already has the
    // wanted value.
    if (!Has(offered_, Member) || Has(checked_, Member) == Value) return;
    checked_.set(static_cast<std::size_t>(Member), Value);
    Rule(Member);
}

void ObjectSetChoice::Click(int Member)
{
    SetBox(Member, !Has(checked_, Member));
}

void ObjectSetChoice::PressGroup(const TByteSet& Group, bool Down)
{
    int count = 0;
    for (int m = 0; m < 256; ++m) {
        if (!Has(Group, m) || !Has(offered_, m) || count >= greatest_) continue;
        if (Has(checked_, m)) ++count;
        SetBox(m, Down);
    }
}

void ObjectSetChoice::All()
{
    PressGroup(offered_, true);
}

// Under a limit of one this ends with the first offered member checked, because Rule refills an
// empty set.
void ObjectSetChoice::Clear()
{
    ForEachSetMember(offered_, 0, 255, [this](int m) { SetBox(m, false); });
}

void ObjectSetChoice::Assign(const TByteSet& Set)
{
    ForEachSetMember(offered_, 0, 255, [&](int m) { SetBox(m, Has(Set, m)); });
}

// Only buttons 1 and 2 of the bodies can be disabled, when the reference set holds none of their
// group.
bool ObjectGroupEnabled(int Kind, int Button, const TByteSet& Group, const TByteSet& Reference)
{
    if (Kind != ObjectKindBodies || (Button != 1 && Button != 2)) return true;
    return (Group & Reference).any();
}

// The 2 extra pixels are the one before the panel and the one after the box in PlaceOfObjectCell.
int ObjectColumnWidth(int GreatestPanelWidth, int BoxWidth)
{
    return GreatestPanelWidth + BoxWidth + 2;
}

int ObjectRowHeight(int GreatestHeight)
{
    return GreatestHeight + 3;
}

int ObjectRowsPerColumn(int AreaHeight, int RowHeight)
{
    if (RowHeight <= 0) return 1;
    return std::max(1, (AreaHeight - 2) / RowHeight);
}

// Index counts from 0. With 9 rows, columns 60 wide and rows 20 high, index 11 falls in column 1,
// row 2: its panel starts at 61, 41, and a box 17 high gets top 42.
ObjectCellPlace PlaceOfObjectCell(int Index, int RowsPerColumn, int ColumnWidth, int RowHeight, int BoxHeight)
{
    const int rows = std::max(1, RowsPerColumn);
    const int c = Index / rows;
    const int r = Index % rows;
    ObjectCellPlace place;
    place.PanelLeft = c * ColumnWidth + 1;
    place.PanelTop = r * RowHeight + 1;
    // The box follows the column's glyph panels (20 pixels wide unless a glyph needs more).
    place.BoxLeft = c * ColumnWidth + ColumnWidth - ObjectBoxWidth - 1;
    place.BoxTop = r * RowHeight + 1 + (RowHeight - BoxHeight) / 2;
    return place;
}

// Layout: a length byte, the name padded with zeros to its capacity, then 32 bytes of member bits,
// lowest bit first. Member 10 is bit 2 of the second of these bytes. Longer names are cut.
// DecodeStandart must change together with this.
std::string EncodeStandart(const TStandarts& Record)
{
    std::string bytes(StandartRecordSize, '\0');
    const std::size_t length = std::min(Record.Name.size(), StandartNameCapacity);
    bytes[0] = static_cast<char>(length);
    std::copy_n(Record.Name.begin(), length, bytes.begin() + 1);
    for (int m = 0; m < 256; ++m)
        if (Has(Record.Members, m))
            bytes[1 + StandartNameCapacity + m / 8] |= static_cast<char>(1 << (m % 8));
    return bytes;
}

TStandarts DecodeStandart(std::string_view Bytes)
{
    TStandarts record;
    if (Bytes.size() < StandartRecordSize) return record;
    // The stored length is capped, so a damaged length byte cannot carry the name into the member
    // bits.
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(Bytes[0]), StandartNameCapacity);
    record.Name.assign(Bytes.substr(1, length));
    for (int m = 0; m < 256; ++m)
        if (static_cast<unsigned char>(Bytes[1 + StandartNameCapacity + m / 8]) & (1u << (m % 8)))
            record.Members.set(static_cast<std::size_t>(m));
    return record;
}

std::string StandardSetFileName(int Kind)
{
    return "Standard_Set_" + std::to_string(Kind) + "_0.ini";
}

// A file that cannot be opened gives an empty list, just as an empty file does. Bytes after the
// last whole record are ignored.
std::vector<TStandarts> LoadStandardSets(const std::filesystem::path& File)
{
    std::vector<TStandarts> records;
    std::ifstream in(File, std::ios::binary);
    if (!in) return records;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = 0; at + StandartRecordSize <= bytes.size(); at += StandartRecordSize)
        records.push_back(DecodeStandart(std::string_view(bytes).substr(at, StandartRecordSize)));
    return records;
}

// Replaces the whole file with the given records, so the caller must pass the ones to be kept as
// well. Failures reach the caller as false, not as an exception from the save.
bool SaveStandardSets(const std::filesystem::path& File, const std::vector<TStandarts>& Records)
{
    std::string bytes;
    bytes.reserve(Records.size() * StandartRecordSize);
    for (const TStandarts& record : Records)
        bytes += EncodeStandart(record);
    try {
        platform::SaveFileAtomically(File, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv
