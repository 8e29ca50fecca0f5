// A small atlas for tests: the three atlas files written into a folder with the program's own
// scrambling, a header line first. The lines are given unscrambled.
#pragma once

#include "core/scrambling/scrambling.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct AtlasLines
{
    std::vector<std::string> Regions;  // "atlas_1.dat"
    std::vector<std::string> Counties; // "atlas_2.dat"
    std::vector<std::string> Zones;    // "atlas_3.dat"
};

// Towns (latitude and longitude in seconds of arc, west positive) and tables of the tests:
//   Moscow 55.75 N 37.62 E, table 1; Kosmos 37.5 E without a table; "MOSKVA-2" and "mostovoy" for
//   the letter case of the search; New York (table 2: standard from 1883, daylight 2000-04-02 to
//   2000-10-29); Mostar 18 E (table 3: +1 from 1900, local mean time from 1950-07-01); Kolkata
//   (table 4: 330 minutes east); a damaged country.
inline AtlasLines SampleAtlas()
{
    AtlasLines a;
    a.Regions = {"[Europe]",       "Russia", "Bosnia", "Atlantis", "[ North America ]",
                 "USA - New York", "russia", "[Asia]", "India@IN", "[Empty]"};
    a.Counties = {"Orphan@1@2@3",
                  "@BA:Bosnia:",
                  "Mostar@155160@-64800@3",
                  "@IN:India:",
                  "Kolkata@81000@-318600@4",
                  "@RU:Russia:",
                  "Moscow@200700@-135432@1",
                  "Kosmos@200000@-135000@99",
                  "MOSKVA-2@201000@-135000@1",
                  "mostovoy@160000@-140000@1",
                  "Tver@204120@-129600@1",
                  "",
                  "@US:USA - New York:",
                  "New York@146700@266328@2",
                  "Buffalo@154368@283968@2",
                  "@XX:Damaged:",
                  "Broken@abc@12x@",
                  "NoFields"};
    a.Zones = {"1@1.1.1930 -180 0@3.27.1981 -180 1@9.27.1981 -180 0",
               "2@11.18.1883 300 0@4.2.2000 300 1@10.29.2000 300 0",
               "3@1.1.1900 -60 0@7.1.1950 0 4",
               "4@1.1.1950 -330 0",
               "junk@1.1.2000 300 0",
               "5@13.1.2000 300 0@1.1.2000 abc 0@1.1.2000 300 9@2.1.2000 300@3.1.2000 -60 2@4.1.2000 0 3"};
    return a;
}

inline std::string ScrambledFile(const std::string& header, const std::vector<std::string>& lines)
{
    std::string text = header + "\r\n";
    for (const std::string& line : lines)
        text += qv::ScrambleText(line) + "\r\n";
    return text;
}

// Writes "atlas_1.dat", "atlas_2.dat" and "atlas_3.dat" into the folder.
inline void WriteAtlas(const std::filesystem::path& folder, const AtlasLines& atlas)
{
    WriteBytes(folder / "atlas_1.dat", ScrambledFile("test regions", atlas.Regions));
    WriteBytes(folder / "atlas_2.dat", ScrambledFile("test towns", atlas.Counties));
    WriteBytes(folder / "atlas_3.dat", ScrambledFile("test zones", atlas.Zones));
}

} // namespace testsupport
