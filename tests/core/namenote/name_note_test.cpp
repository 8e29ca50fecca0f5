/*
 * Fills one record through StringsToNote and reads it back through NoteToStrings, covering an
 * empty middle line, the name limit passed by the caller and a note with no closing zero.
 */
#include "core/namenote/name_note.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

TEST(NameNoteTest, LinesRoundTripAndTheLimitsHold)
{
    NameNoteRecord rec;
    StringsToNote({"first line", "", "third"}, "Berlin chart", rec);
    // The old entry must be gone afterwards: reading replaces the list and does not append.
    std::vector<std::string> lines{"old"};
    std::string name;
    NoteToStrings(rec, lines, name, 70);
    EXPECT_EQ(lines, (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_EQ(name, "Berlin chart");
    NoteToStrings(rec, lines, name, 6);
    EXPECT_EQ(name, "Berlin");

    // The note keeps 69 of the 100 characters, because index 69 has to hold the closing zero.
    StringsToNote({std::string(100, 'n')}, std::string(90, 'a'), rec);
    EXPECT_EQ(rec.Name.size(), 70u);
    EXPECT_EQ(std::string(rec.Note.data()).size(), 69u);
    EXPECT_EQ(rec.Note[69], '\0');

    // A damaged record without its zero ends at its 70 bytes.
    rec.Note.fill('z');
    NoteToStrings(rec, lines, name, 70);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(70, 'z')}));
}

} // namespace
