/*
 * Keeps the program's user objects in one owning list and moves them to and from sections of an
 * ini file. Saving asks UserObjectClassName for a class name and lets SaveOne write the keys of
 * that class; loading reads the name back, and LoadOne rebuilds the description record and
 * constructs the matching object. SectionReader gathers any damage on the way, so a section either
 * yields a complete object or nothing. TUserObjectList::Add then has the last word on slots and
 * star names. InstallUserObjectsStorage must run before the rest of the program can reach the list
 * through the storage and registry hooks.
 */
#include "events/userobjects/user_object_storage.hpp"

#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/notify/user_messages.hpp"
#include "core/settings/settings_file.hpp"
#include "events/userobjects/user_object_fields.hpp"
#include "events/userobjects/user_objects.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace qv {

namespace {

// Valid slots are 0..39; both LoadOne and TUserObjectList::Add hold to this limit.
constexpr int SlotCount = 40;

// Returns a view into the caller's text, which must outlive it. A carriage return is dropped at
// the end only, where a file with Windows line ends would leave one.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Accepts a whole decimal integer with blanks around it. Text left over after the digits ("12a")
// and values too large for long long give nullopt, not a partial number.
std::optional<long long> IntegerText(std::string_view s)
{
    s = Trimmed(s);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Works as IntegerText does, for doubles. std::from_chars does not depend on the locale, so the
// decimal sign is a point everywhere.
std::optional<double> NumberText(std::string_view s)
{
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan"; the finite test keeps them out of the objects.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reads the keys of one section; any value that does not read, or lies outside its range, marks it
// damaged.
class SectionReader
{
public:
    // Keeps a reference to the ini file, which must therefore outlive the reader.
    SectionReader(const TSpecIniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    bool Damaged() const { return damaged_; }
    std::string Text(const char* key) const { return ini_.ReadString(section_, key, ""); }
    // Damage yields 0 and a flag that is never reset, so a caller can read all its keys in a row
    // and test Damaged() once at the end. The bounds are long long so that limits at the edge of
    // 32 bits compare without overflow; they must themselves fit 32 bits, because the result is
    // cast to that size.
    std::int32_t Integer(const char* key, long long lo, long long hi)
    {
        const auto v = IntegerText(ini_.ReadString(section_, key, ""));
        if (!v || *v < lo || *v > hi) {
            damaged_ = true;
            return 0;
        }
        return static_cast<std::int32_t>(*v);
    }
    double Number(const char* key)
    {
        const auto v = NumberText(ini_.ReadString(section_, key, ""));
        if (!v) {
            damaged_ = true;
            return 0;
        }
        return *v;
    }
    // For checks the reader cannot make itself, such as a blank star name or an unreadable body
    // set.
    void Fail() { damaged_ = true; }

private:
    const TSpecIniFile& ini_;
    std::string section_;
    bool damaged_ = false;
};

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// so saving and loading do not shift a value.
std::string NumberToText(double v)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Bodies 1 and 4 give "1,4,"; the trailing comma is harmless because BodySetOfText stops when no
// text is left. With none of 0..9 set the text is "*", which marks an intentionally empty set.
// Members above 9 are not written.
std::string BodySetText(const TByteSet& set)
{
    std::string text;
    for (int b = 0; b <= 9; ++b)
        if (set[static_cast<std::size_t>(b)]) text += std::to_string(b) + ",";
    return text.empty() ? "*" : text;
}

// Reverses BodySetText: "1,4," yields word "1" with "4," left, then word "4" with nothing left. A
// word that is no integer in 0..9 rejects the whole set, while empty words between commas are
// passed over and a repeated body has no further effect.
std::optional<TByteSet> BodySetOfText(std::string_view text)
{
    TByteSet set;
    text = Trimmed(text);
    if (text == "*") return set;
    if (text.empty()) return std::nullopt;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view word = Trimmed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (word.empty()) continue;
        const auto v = IntegerText(word);
        if (!v || *v < 0 || *v > 9) return std::nullopt;
        set[static_cast<std::size_t>(*v)] = true;
    }
    return set;
}

// The glyph as the decimal codes of its characters ("101,32,84"), so that any byte survives the file.
std::string GlyphCodesText(const std::string& Glyph)
{
    std::string text;
    for (const char c : Glyph) {
        if (!text.empty()) text += ",";
        text += std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}

// Stricter than BodySetOfText: an empty entry before a comma rejects the whole text, as does a
// code outside 1..255, so a glyph never contains a zero byte. The result must also hold between 1
// and GlyphCapacity characters.
std::optional<std::string> GlyphOfCodes(std::string_view text)
{
    std::string glyph;
    text = Trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto v = IntegerText(text.substr(0, comma));
        if (!v || *v < 1 || *v > 255) return std::nullopt;
        glyph += static_cast<char>(*v);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    if (glyph.empty() || glyph.size() > GlyphCapacity) return std::nullopt;
    return glyph;
}

void SaveGlyph(TSpecIniFile& ini, const std::string& section, const GlyphRecord& g)
{
    ini.WriteString(section, "Glyph", GlyphCodesText(g.Glyph));
    ini.WriteInteger(section, "GlyphSize", g.Size);
    ini.WriteInteger(section, "GlyphStyle", g.Style);
    // Written as decimal text, since a colour may use all 32 bits and reach 4294967295, beyond a
    // signed 32-bit integer. LoadGlyph accepts the same range.
    ini.WriteString(section, "GlyphColor", std::to_string(g.Color));
}

// The glyph of a section: the new-object template where the file has no glyph keys (files written
// before objects had glyphs) and for each key that does not read, so no object is lost for its glyph.
GlyphRecord LoadGlyph(const TSpecIniFile& ini, const std::string& section)
{
    // Each key below replaces its part of the template only when it passes its own check, so a bad
    // size still leaves a good colour in force.
    GlyphRecord g = NewObjectGlyphTemplate();
    if (const auto glyph = GlyphOfCodes(ini.ReadString(section, "Glyph", ""))) g.Glyph = *glyph;
    const auto size = IntegerText(ini.ReadString(section, "GlyphSize", ""));
    if (size && *size > 0 && *size <= 0xFFFF) g.Size = static_cast<std::uint16_t>(*size);
    const auto style = IntegerText(ini.ReadString(section, "GlyphStyle", ""));
    if (style && *style >= 0 && *style <= (GlyphBold | GlyphItalic))
        g.Style = static_cast<std::uint8_t>(*style);
    const auto colour = IntegerText(ini.ReadString(section, "GlyphColor", ""));
    if (colour && *colour >= 0 && *colour <= 0xFFFFFFFFLL) g.Color = static_cast<std::uint32_t>(*colour);
    return g;
}

// cls must be what UserObjectClassName gave for this same object: the static casts below rely on
// it. The keys and class names are the file format, so a change here needs the same change in
// LoadOne.
void SaveOne(TSpecIniFile& ini, const std::string& section, const TNewObject& o, const std::string& cls)
{
    const TNewObjectRecord& d = o.Description();
    ini.WriteInteger(section, "Slot", o.Slot);
    ini.WriteString(section, "Class", cls);
    ini.WriteUserText(section, "Name", d.Text1);
    ini.WriteUserText(section, "Code", d.Text2);
    SaveGlyph(ini, section, d.Glyph);
    if (cls == "TNewObjectAsteroid") {
        ini.WriteInteger(section, "Asteroid", AsteroidNumber(d));
    } else if (cls == "TNewUranianPlanet") {
        ini.WriteInteger(section, "Uranian", UranianIndex(d));
    } else if (cls == "TNewStar") {
        // Saves the name the star settled on in its constructor, which may have come from the
        // description and may have been cut.
        ini.WriteUserText(section, "Star", static_cast<const TNewStar&>(o).StarName());
    } else if (cls == "TNewTurningPoints") {
        const TStationBlock b = StationBlock(d);
        ini.WriteInteger(section, "Body", b.Body);
        ini.WriteInteger(section, "Change", b.Change);
        ini.WriteInteger(section, "Direction", b.Direction);
    } else if (cls == "TNewPlNode") {
        ini.WriteInteger(section, "Body", NodeBody(d));
        ini.WriteInteger(section, "Node", NodeKind(d));
    } else if (cls == "TNewMidpoints") {
        ini.WriteInteger(section, "BodyA", MidpointBodyA(d));
        ini.WriteInteger(section, "BodyB", MidpointBodyB(d));
    } else if (cls == "TFixPoint") {
        ini.WriteString(section, "Value", NumberToText(static_cast<const TFixPoint&>(o).Value()));
    } else if (cls == "TRDPoint") {
        ini.WriteString(section, "Bodies", BodySetText(d.Bodies));
        ini.WriteInteger(section, "Force", d.Choice);
    }
}

// The object of one section, or nullptr when the class is unknown or a value is damaged.
std::unique_ptr<TNewObject> LoadOne(const TSpecIniFile& ini, const std::string& section)
{
    SectionReader r(ini, section);
    // Damage here does not stop the reading; the object is still built below, and the check at the
    // end discards it.
    const int slot = r.Integer("Slot", 0, SlotCount - 1);
    const std::string cls = std::string(Trimmed(r.Text("Class")));
    TNewObjectRecord d;
    d.Text1 = r.Text("Name");
    d.Text2 = r.Text("Code");
    d.Glyph = LoadGlyph(ini, section);
    std::unique_ptr<TNewObject> o;
    if (cls == "TNewObjectAsteroid") {
        SetObjectKind(d, UserObjectAsteroid);
        SetObjectValue(d, 1.0);
        // The limits keep number plus AsteroidBodyOffset within 0..0x7FFFFFFF, the range of body
        // numbers that TNewObjectAsteroid::ComputePositions accepts.
        SetAsteroidNumber(d, r.Integer("Asteroid", -AsteroidBodyOffset, 0x7FFFFFFF - AsteroidBodyOffset));
        o = std::make_unique<TNewObjectAsteroid>(d);
    } else if (cls == "TNewUranianPlanet") {
        SetObjectKind(d, UserObjectUranian);
        SetObjectValue(d, 1.0);
        SetUranianIndex(d, r.Integer("Uranian", 0, 7));
        o = std::make_unique<TNewUranianPlanet>(d);
    } else if (cls == "TNewStar") {
        SetObjectKind(d, UserObjectStar);
        const std::string star(Trimmed(r.Text("Star")));
        // A blank name must fail here, because the TNewStar constructor would otherwise fall back
        // on the texts of the description.
        if (star.empty()) r.Fail();
        d.Text3 = star;
        o = std::make_unique<TNewStar>(d, star);
    } else if (cls == "TNewTurningPoints") {
        SetObjectKind(d, UserObjectTurningPoints);
        TStationBlock b;
        b.Body = static_cast<std::uint8_t>(r.Integer("Body", 0, 9));
        b.Change = static_cast<std::uint8_t>(r.Integer("Change", 0, 2));
        b.Direction = static_cast<std::uint8_t>(r.Integer("Direction", 0, 1));
        SetStationBlock(d, b);
        o = std::make_unique<TNewTurningPoints>(d);
    } else if (cls == "TNewPlNode") {
        SetObjectKind(d, UserObjectNode);
        SetNodeBody(d, r.Integer("Body", 0, 9));
        SetNodeKind(d, r.Integer("Node", 0, 3));
        o = std::make_unique<TNewPlNode>(d);
    } else if (cls == "TNewMidpoints") {
        SetObjectKind(d, UserObjectMidpoint);
        const int a = r.Integer("BodyA", 0, 9);
        const int b = r.Integer("BodyB", 0, 9);
        SetMidpointBodies(d, a, b);
        o = std::make_unique<TNewMidpoints>(d);
    } else if (cls == "TFixPoint") {
        SetObjectKind(d, UserObjectFixedPoint);
        // Reduced before it is stored, so the record's longitude and the object's own value agree:
        // 370 becomes 10 in both.
        const double value = FixedPointValue(r.Number("Value"));
        SetFixedPointLongitude(d, value);
        o = std::make_unique<TFixPoint>(d, value);
    } else if (cls == "TRDPoint") {
        SetObjectKind(d, UserObjectResultant);
        const auto set = BodySetOfText(r.Text("Bodies"));
        if (set)
            d.Bodies = *set;
        else
            r.Fail();
        // Admits every 32-bit value; only text that is no integer or lies beyond 32 bits counts as
        // damage.
        d.Choice = r.Integer("Force", -0x7FFFFFFFLL - 1, 0x7FFFFFFF);
        o = std::make_unique<TRDPoint>(d);
    } else {
        return nullptr;
    }
    // The one place where damage decides. Objects built from the 0 that stands in for a bad value
    // are destroyed here and never reach the list.
    if (r.Damaged()) return nullptr;
    o->Slot = slot;
    return o;
}

// Ignores case, so "user_object_3" is found as well. The casts to unsigned char are needed because
// std::toupper is undefined for negative values, which plain char can hold.
bool StartsWith(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

// The list keeps ownership. The pointer stays good while other objects come and go, since the
// vector holds pointers, but not after this object is deleted or the list cleared.
TNewObject* TUserObjectList::ObjectInSlot(int Slot) const
{
    for (const auto& o : items_)
        if (o->Slot == Slot) return o.get();
    return nullptr;
}

bool TUserObjectList::Add(std::unique_ptr<TNewObject> Object)
{
    // The null test comes first because the others use the object. On refusal the parameter still
    // owns the object and destroys it, so a caller cannot retry with another slot.
    if (!Object || Object->Slot < 0 || Object->Slot >= SlotCount || ObjectInSlot(Object->Slot)) return false;
    if (const auto* star = dynamic_cast<const TNewStar*>(Object.get());
        star && !StarNameCanBeKept(star->StarName()))
        return false;
    items_.push_back(std::move(Object));
    return true;
}

void TUserObjectList::Delete(int I)
{
    // A position outside the list is ignored. Later objects move down by one position, though
    // their slots stay as they were.
    if (I >= 0 && I < Count()) items_.erase(items_.begin() + I);
}

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
TUserObjectList& UserObjects()
{
    static TUserObjectList list;
    return list;
}

// The names returned go into files and are compared again in SaveOne and LoadOne; changing one
// makes existing sections of that class unreadable.
std::string UserObjectClassName(const TNewObject& Object)
{
    const TNewObject* o = &Object;
    if (dynamic_cast<const TNewObjectAsteroid*>(o)) return "TNewObjectAsteroid";
    if (dynamic_cast<const TNewUranianPlanet*>(o)) return "TNewUranianPlanet";
    if (dynamic_cast<const TNewStar*>(o)) return "TNewStar";
    if (dynamic_cast<const TNewTurningPoints*>(o)) return "TNewTurningPoints";
    if (dynamic_cast<const TNewPlNode*>(o)) return "TNewPlNode";
    if (dynamic_cast<const TNewMidpoints*>(o)) return "TNewMidpoints";
    if (dynamic_cast<const TFixPoint*>(o)) return "TFixPoint";
    if (dynamic_cast<const TRDPoint*>(o)) return "TRDPoint";
    return {};
}

void SaveUserObjects(const TUserObjectList& List, TSpecIniFile& Ini)
{
    // Erasing comes first: if five objects were saved before and three now, sections 4 and 5 would
    // otherwise return at the next load.
    Ini.EraseSectionsWithPrefix(UserObjectSectionPrefix);
    int n = 0;
    for (int i = 0; i < List.Count(); ++i) {
        const std::string cls = UserObjectClassName(List.Item(i));
        if (cls.empty()) continue;
        // The counter rises only for objects written, so the section numbers run without gaps and
        // need not match list positions.
        SaveOne(Ini, UserObjectSectionPrefix + std::to_string(++n), List.Item(i), cls);
    }
}

// Adds to what the list already holds and does not clear it, so an object present beforehand keeps
// its slot against one from the file. Between two sections with the same slot, the one
// ReadSections gives first wins.
std::vector<std::string> LoadUserObjects(TUserObjectList& List, TSpecIniFile& Ini)
{
    std::vector<std::string> skipped;
    for (const std::string& section : Ini.ReadSections()) {
        if (!StartsWith(section, UserObjectSectionPrefix)) continue;
        std::unique_ptr<TNewObject> o = LoadOne(Ini, section);
        if (!o || !List.Add(std::move(o))) skipped.push_back(section);
    }
    if (!skipped.empty()) {
        std::string text = "These user objects could not be read and were skipped:";
        for (const std::string& s : skipped)
            text += " " + s;
        ShowUserMessage(text);
    }
    return skipped;
}

void InstallUserObjectsStorage()
{
    // The objects file read at the start gives the program's objects: what an earlier run of the same
    // process held does not stay beside them.
    SetNewObjectsStorage(
        [](TSpecIniFile& Ini) {
            UserObjects().Clear();
            LoadUserObjects(UserObjects(), Ini);
        },
        [](TSpecIniFile& Ini) { SaveUserObjects(UserObjects(), Ini); });
    // The callbacks fetch the list anew at each call. At throws std::out_of_range for a bad
    // position, whereas Delete ignores one.
    NewObjectsRegistry registry;
    registry.Count = [] { return UserObjects().Count(); };
    registry.At = [](int Index) { return &UserObjects().Item(Index); };
    registry.Delete = [](int Index) { UserObjects().Delete(Index); };
    SetNewObjectsRegistry(std::move(registry));
}

} // namespace qv
