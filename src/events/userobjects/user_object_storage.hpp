#pragma once
// The program's user objects and their storage. The list holds at most one object a body slot.
// Saving writes one section per object, "USER_OBJECT_1", "USER_OBJECT_2", ..., with its slot, its
// class, its name and code and the description fields its class uses; loading reads those sections
// back. A section of an unknown class, or with a value that does not read or lies outside its range,
// or for a slot already held, is skipped; the skipped sections are named in one message and the
// others load. The Customize Objects window passes its ".cust" file; the system options pass their
// font file, so the objects are kept between runs.
#include "core/objectbases/user_object_base.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qv {

class TSpecIniFile;

inline constexpr const char* UserObjectSectionPrefix = "USER_OBJECT_";

class TUserObjectList
{
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TNewObject& Item(int I) { return *items_.at(static_cast<std::size_t>(I)); }
    const TNewObject& Item(int I) const { return *items_.at(static_cast<std::size_t>(I)); }
    // The object of the slot, or nullptr.
    TNewObject* ObjectInSlot(int Slot) const;
    // Takes the object; false (and the object dropped) when its slot is outside 0..39 or held, or
    // for a star whose name a file cannot keep (StarNameCanBeKept).
    bool Add(std::unique_ptr<TNewObject> Object);
    void Delete(int I);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TNewObject>> items_;
};

// The program's list.
TUserObjectList& UserObjects();

// The class name of an object of the eight user-object classes ("TFixPoint", ...), empty for another.
std::string UserObjectClassName(const TNewObject& Object);

// Writes every object of the list (erasing the file's earlier user-object sections first).
void SaveUserObjects(const TUserObjectList& List, TSpecIniFile& Ini);
// Adds the readable objects of the file to the list; returns the names of the skipped sections,
// which it also shows to the user in one message.
std::vector<std::string> LoadUserObjects(TUserObjectList& List, TSpecIniFile& Ini);

// Connects the program's list to the load and save operations the options and the Customize
// Objects window call (SetNewObjectsStorage), and to the registry operations (count, the object at
// a position, delete: SetNewObjectsRegistry).
void InstallUserObjectsStorage();

} // namespace qv
