#pragma once
// The asteroid list of the "Asteroid List" dialog: the file "AsteroidFile.lst" in the program folder,
// one line per asteroid the Swiss Ephemeris names, "name@number@motion@period" (the mean daily motion
// in degrees a day and the period in years, each width 7 with 5 decimals), in number order. The scans
// that build it take their names and motions from sources the caller passes (the program's are the
// Swiss Ephemeris with the chart options and the asteroid-motion estimate of the user objects), and
// report each processed name to a progress function that can break them off.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* AsteroidListFileName = "AsteroidFile.lst";
inline constexpr int AsteroidScanLast = 500'000;
// The limit the Events Model Editor's asteroid page passes.
inline constexpr int EditorAsteroidLimit = 70;

// The program's list file.
std::filesystem::path AsteroidListPath();

struct AsteroidMotionValues
{
    double DailyMotion = 1e10;
    double Period = 1e10;
};

struct AsteroidScanSources
{
    // The ephemeris's name of asteroid Number (body 10000 + Number).
    std::function<std::string(int Number)> Name;
    std::function<AsteroidMotionValues(int Number)> Motion;
    // Told the count of non-empty names after each one; false breaks the scan off.
    std::function<bool(int Processed)> Progress;
    int Last = AsteroidScanLast;
};

// The program's sources: the Swiss Ephemeris with the chart options and the motion estimate; no
// name source while the library is switched off.
AsteroidScanSources ProgramAsteroidSources();

// "name@number@motion@period".
std::string AsteroidListLine(const std::string& Name, int Number, const AsteroidMotionValues& Motion);
// The "@" fields of a line (at least one).
std::vector<std::string> AsteroidFields(const std::string& Line);

// Every asteroid 1..Last the name source names (an empty name is skipped, one holding "not found" is
// counted but not listed), in number order; what was found when the progress breaks the scan off.
std::vector<std::string> ScanAsteroidLines(const AsteroidScanSources& Sources);
// The lines of Current whose number field is a whole number, and the asteroids 1..Last not among
// them, all in number order.
std::vector<std::string> RefreshAsteroidLines(const std::vector<std::string>& Current,
                                              const AsteroidScanSources& Sources);

// The file's lines (none for a missing file, lines cut at 255 characters); written atomically.
std::vector<std::string> ReadAsteroidList(const std::filesystem::path& File);
void WriteAsteroidList(const std::filesystem::path& File, const std::vector<std::string>& Lines);

// Sorting: by name (alphabetically, the direction not read), number, speed or period (fields 2..4
// by value; a line whose field is not a number goes last). Stable.
enum class AsteroidSortKey { Name = 0, Number = 1, Speed = 2, Period = 3 };
void SortAsteroidLines(std::vector<std::string>& Lines, AsteroidSortKey Key, bool Descending);

// The line Find selects: upper-cased Text matched from the line after Current to the end, then from
// the first one (from the first when nothing, or the last line, is current); BeginsWith or anywhere.
// -1 when none matches.
int FindAsteroidLine(const std::vector<std::string>& Lines, const std::string& Text, bool BeginsWith,
                     int Current);

// A cell of the available list: number fields written width 5 with 3 decimals and the unit, blank for
// a field that is not a number or is empty (1e10).
std::string AsteroidValueCell(const std::string& Field, const char* Unit);

} // namespace qv
