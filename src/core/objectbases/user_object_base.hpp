#pragma once
// The user-defined astrological objects (asteroids, Uranian planets, stars, turning points, nodes,
// midpoints, fixed and resultant points) as the low layers hold them: a body slot, the description
// the object was made from, and two operations that each object kind defines. Beside them, the
// notification routines of the user-object list, which in this program do nothing.
#include "core/chart/chart_values.hpp"
#include "core/glyphs/glyph_tables.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class TSpecIniFile;

// The glyph a new user object starts from: "A" in the symbol font, 20 points, plain, black.
GlyphRecord NewObjectGlyphTemplate();

// The description of a user object, fields in order. The object kinds give the fields their meaning.
struct TNewObjectRecord
{
    std::array<std::int32_t, 3> Values3{};
    std::string Text1;                            // at most 100 characters
    std::string Text2;                            // at most 100 characters
    GlyphRecord Glyph = NewObjectGlyphTemplate(); // how lists and charts draw the object
    std::array<std::uint8_t, 60> Settings{};
    std::string Text3; // at most 50 characters
    std::string Text4; // at most 50 characters
    std::array<std::uint8_t, 16> Block1{};
    std::int16_t Small1 = 0;
    std::array<std::uint8_t, 16> Block2{};
    std::array<std::int32_t, 4> Values4{};
    std::int16_t Small2 = 0;
    std::array<std::int32_t, 2> Values2{};
    std::bitset<256> Bodies; // the bodies a resultant point combines
    std::int32_t Choice = 0; // a choice of the add-objects window
};

inline constexpr std::size_t NewObjectLongTextCapacity = 100;
inline constexpr std::size_t NewObjectShortTextCapacity = 50;

class TNewObject
{
public:
    // Copies the whole description; its texts are cut at their capacities.
    explicit TNewObject(const TNewObjectRecord& Description);
    virtual ~TNewObject() = default;

    // Empties Positions (ClearPositions) and writes the object's own quantities at moment T into its
    // arrays at Slot. Context is the caller's object, passed through to the kind.
    virtual void ComputePositions(void* Context, PositionsRecord& Positions, double T) = 0;
    // A yes/no question to the object; only the resultant-point kind answers it with true.
    virtual bool ObjectQuery(std::int32_t N, bool F) = 0;

    std::int32_t Slot = 0; // the body slot 0..39 the object writes to
    const TNewObjectRecord& Description() const { return description_; }
    // The object's glyph (the one field of the description that changes after the object is made).
    void SetGlyph(const GlyphRecord& Glyph);

private:
    TNewObjectRecord description_;
};

// Copies the description out of the object field by field, all but the body set and the choice,
// which stay as they were in Record.
void NewObjectToRecord(const TNewObject& Object, TNewObjectRecord& Record);

// The registry of the program's user objects. The user-object list installs its operations
// (SetNewObjectsRegistry); until it does, there are no objects.
struct NewObjectsRegistry
{
    std::function<int()> Count;
    std::function<TNewObject*(int Index)> At; // the object at a list position
    std::function<void(int Index)> Delete;
};
void SetNewObjectsRegistry(NewObjectsRegistry Registry);

// The number of customised user objects.
int CustomObjectsCount();
// The object at a list position, nullptr outside the list.
TNewObject* NewObjectAt(int Index);
// The selected object is the one the Customize Objects window has selected (-1: none); the fonts
// dialog applies its colour, style and glyph changes to it.
void SelectNewObject(int Index);
TNewObject* SelectedNewObject();
// Deletes the object at a list position (nothing outside the list); a selection of it is cleared, a
// selection behind it moves with its object.
void DeleteNewObject(int Index);

// Notifications of the user-object list; they do nothing.
void AfterNewObjectAdded();
void AfterNewObjectsCleared();
void AfterNewObjectsLoaded();
void AfterNewObjectsReadFromFile();
void BeforeNewObjectsReplaced();
void BeforeNewObjectsListed();

// Loading and saving the user objects. The system options call them with their font file when they
// are read at start and written at exit. The user-object list connects its own storage (a small file
// of its own in the program folder, which may ignore the file passed) through SetNewObjectsStorage;
// until it does, they read and write nothing.
using NewObjectsStorage = std::function<void(TSpecIniFile& Ini)>;
void SetNewObjectsStorage(NewObjectsStorage Load, NewObjectsStorage Save);
void LoadNewObjects(TSpecIniFile& Ini);
void SaveNewObjects(TSpecIniFile& Ini);

} // namespace qv
