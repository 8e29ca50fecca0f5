#pragma once
// Program-wide settings of the back-testing runs of the neural-net window: the names of the HTML
// report and of the backup of results, how often the backup is written, the pictures' size and
// quality and a few switches. They live for the whole run of the program; the "Back Testing Options"
// dialog edits them, and the trader options file keeps the five that have a key there
// ("BT_BackUp_After_N_Steps", "BT_Image_W", "BT_Image_H", "BT_Image_Q", "BT_Strictly_Style").
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t BTFileNameCapacity = 100;

// The report ("Reports" folder + name + ".htm") and the backup ("Reports" folder + name +
// ".bt_result"), at most 100 characters each; a new back-testing scenario gives both stamped
// defaults. The program's record is TheProgramSettings().BackTest (BackTestOptions()).
struct BackTestSettings
{
    std::string ReportName = "qv_bt_report";
    std::string BackupName = "qv_bt_backup";
    std::int32_t BackupAfterSteps = 0; // 0..100000: "Save after" ... "steps"
    std::int32_t ImageWidth = 400;     // 10..2000
    std::int32_t ImageHeight = 300;    // 10..2000
    std::int32_t ImageQuality = 85;    // 50..100
    bool StrictlyStyle = true;         // "Strictly Style (recalculate indicators)"
    bool FirstOutputAstro = true;      // astro cycles from the first network output
    bool FastCalculations = false;     // "Fast Calculations (for Astro NN Model)"
    double ValidateMinR = 0.15;        // -1..1: "Min R (0.0..1.0)"
    std::int32_t ValidateBars = 0;     // 0..100000: "Validate Interval (bars before LBC)"

    bool operator==(const BackTestSettings&) const = default;
};

} // namespace qv
