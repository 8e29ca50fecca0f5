/*
 * Keeps the descriptions of user objects with their texts cut to capacity, and forwards list and
 * storage requests to callbacks installed at run time. The callbacks and the selected position
 * live in function-local statics that the routines below share. Until callbacks are installed, the
 * count is 0, lookups give nullptr, and deleting, loading and saving do nothing.
 */
#include "core/objectbases/user_object_base.hpp"

#include "core/base/short_string.hpp"

#include <utility>

namespace qv {

namespace {

TNewObjectRecord CutTexts(TNewObjectRecord r)
{
    r.Text1 = CutToCapacity(r.Text1, NewObjectLongTextCapacity);
    r.Text2 = CutToCapacity(r.Text2, NewObjectLongTextCapacity);
    r.Text3 = CutToCapacity(r.Text3, NewObjectShortTextCapacity);
    r.Text4 = CutToCapacity(r.Text4, NewObjectShortTextCapacity);
    r.Glyph.Glyph = CutToCapacity(r.Glyph.Glyph, GlyphCapacity);
    return r;
}

} // namespace

GlyphRecord NewObjectGlyphTemplate()
{
    GlyphRecord g;
    g.Glyph = "A";
    g.FontName = GlyphFontName;
    g.Size = 20;
    g.Style = 0;
    g.Color = 0;
    return g;
}

TNewObject::TNewObject(const TNewObjectRecord& Description) : description_(CutTexts(Description)) {}

void TNewObject::SetGlyph(const GlyphRecord& Glyph)
{
    description_.Glyph = Glyph;
    // The assignment above copies the glyph text uncut, so it is cut again here to keep the limit
    // the constructor set.
    description_.Glyph.Glyph = CutToCapacity(Glyph.Glyph, GlyphCapacity);
}

void NewObjectToRecord(const TNewObject& Object, TNewObjectRecord& Record)
{
    const TNewObjectRecord& d = Object.Description();
    Record.Values3 = d.Values3;
    Record.Text1 = d.Text1;
    Record.Text2 = d.Text2;
    Record.Glyph = d.Glyph;
    Record.Settings = d.Settings;
    Record.Text3 = d.Text3;
    Record.Text4 = d.Text4;
    Record.Block1 = d.Block1;
    Record.Small1 = d.Small1;
    Record.Block2 = d.Block2;
    Record.Values4 = d.Values4;
    Record.Small2 = d.Small2;
    Record.Values2 = d.Values2;
    // Bodies and Choice stay as they were.
}

namespace {

struct RegistryState
{
    NewObjectsRegistry Registry;
    int Selected = -1;
};

RegistryState& Registry()
{
    // Built on the first call, so it is ready even when another file's static initialiser installs
    // the callbacks.
    static RegistryState state;
    return state;
}

} // namespace

void SetNewObjectsRegistry(NewObjectsRegistry Ops)
{
    Registry().Registry = std::move(Ops);
    // A position in the former list means nothing in the new one.
    Registry().Selected = -1;
}

int CustomObjectsCount()
{
    const auto& count = Registry().Registry.Count;
    return count ? count() : 0;
}

TNewObject* NewObjectAt(int Index)
{
    const auto& at = Registry().Registry.At;
    // Without a Count callback the count is 0, so every index is refused even when At is set.
    if (!at || Index < 0 || Index >= CustomObjectsCount()) return nullptr;
    return at(Index);
}

void SelectNewObject(int Index)
{
    // Only negatives are folded to -1; a position past the end is stored and checked against the
    // count at each lookup.
    Registry().Selected = Index < 0 ? -1 : Index;
}

TNewObject* SelectedNewObject()
{
    return NewObjectAt(Registry().Selected);
}

void DeleteNewObject(int Index)
{
    RegistryState& r = Registry();
    if (!r.Registry.Delete || Index < 0 || Index >= CustomObjectsCount()) return;
    r.Registry.Delete(Index);
    // With 5 selected, deleting 3 makes it 4, deleting 5 makes it -1, and deleting 7 leaves it at
    // 5.
    if (r.Selected == Index)
        r.Selected = -1;
    else if (r.Selected > Index)
        --r.Selected;
}

void AfterNewObjectAdded() {}
void AfterNewObjectsCleared() {}
void AfterNewObjectsLoaded() {}
void AfterNewObjectsReadFromFile() {}
void BeforeNewObjectsReplaced() {}
void BeforeNewObjectsListed() {}

namespace {

struct StorageHooks
{
    NewObjectsStorage Load;
    NewObjectsStorage Save;
};

StorageHooks& Storage()
{
    static StorageHooks hooks;
    return hooks;
}

} // namespace

void SetNewObjectsStorage(NewObjectsStorage Load, NewObjectsStorage Save)
{
    // Both are replaced together; passing an empty function turns that operation off.
    Storage() = {std::move(Load), std::move(Save)};
}

void LoadNewObjects(TSpecIniFile& Ini)
{
    if (Storage().Load) Storage().Load(Ini);
}

void SaveNewObjects(TSpecIniFile& Ini)
{
    if (Storage().Save) Storage().Save(Ini);
}

} // namespace qv
