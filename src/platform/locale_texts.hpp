// The texts of the user's locale that the engine reads in data: the month names and the AM/PM marks,
// as single-byte (Windows-1252) texts. They come from QLocale::system(); tests put another locale in
// its place.
#pragma once

#include <QLocale>
#include <array>
#include <cstdint>
#include <string>

namespace platform {

struct LocaleDateTexts
{
    std::array<std::string, 12> LongMonthNames;  // "January" ... as the locale writes them
    std::array<std::string, 12> ShortMonthNames; // "Jan" ...
    std::string AmDesignator;                    // "AM"
    std::string PmDesignator;                    // "PM"
    std::uint32_t Revision = 0;                  // changes whenever the texts are replaced
};

// The texts of the current locale (QLocale::system() until SetLocaleDateTexts replaces it); read once.
const LocaleDateTexts& CurrentLocaleDateTexts();

// The Revision of the texts CurrentLocaleDateTexts gives, without waiting for its lock (for readers
// of many lines that keep tables made from the texts); 0 before the texts are first read.
std::uint32_t CurrentLocaleDateTextsRevision();

// Takes the texts of `locale` instead (tests); ResetLocaleDateTexts goes back to the system's.
void SetLocaleDateTexts(const QLocale& locale);
void ResetLocaleDateTexts();

} // namespace platform
