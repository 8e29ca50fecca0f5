#pragma once
// The tests of the "Swiss Ephemeris" options: whether a data folder works, how many asteroids the data
// files of a folder provide, and a search for folders that work. Each computes with a settings record
// of its own, so the program's options never change while they run.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Whether Folder alone (no second folder) computes body 15 of the library for 1 January 1950, 0 h.
// Always false when Loaded is false (the library switched off).
bool SwissFolderWorks(const std::string& Folder, bool Loaded);

// Counts the asteroids 1..Last the folder computes for 1 January 1990. Progress is told (number,
// count) after each number; false breaks the count off. Returns the count.
int CountSwissAsteroids(const std::string& Folder, bool Loaded, int Last,
                        const std::function<bool(int Number, int Count)>& Progress);
// The result panel's text after number N: "<count> asteroids available (from <n>)".
std::string SwissAsteroidCountText(int Count, int Number);

// Depth-first search from Start for folders that Works accepts. Symbolic links are not followed,
// /proc, /sys and /dev are left out and folders that cannot be read are skipped; the process's current
// folder is never changed. Visit is told each folder before its test and may break the search off.
std::vector<std::string> FindSwissFolders(const std::filesystem::path& Start,
                                          const std::function<bool(const std::string&)>& Works,
                                          const std::function<bool(const std::string&)>& Visit);

} // namespace qv
