#pragma once
// Layout detection of text price files: before a text file (or a list of lines from the clipboard, a
// download or a data feed) is loaded, every pair of a date layout and a time layout of the price-line
// reader is tried on a sample of its lines; the pairs under which every sample line reads are marked,
// one is chosen and, for the Open File manager, the bar period nearest to the typical step between
// lines is proposed. Header lines "//DATA_FORMAT=..." and "//TIME_FORMAT=..." can force the choice.
// When no pair passes, the prefix formats 0..4 not yet tried are tried in turn (the sample is read
// once: it does not depend on the prefix format); when all fail the prefix format in force comes
// back.
//
// Two variants share the procedure. The Open File manager reads up to 5,000 lines, tests at most
// 1,001 sample lines without a time layout, judges a file descending when more steps fall than
// rise, and chooses the lowest passing date code with, within it, the highest passing time code.
// The Add Price Record window reads up to 2,500 lines, tests every sample line, judges a file
// descending at its first falling step, and moves its choice as it meets the passing pairs (see
// DetectTextLayout).
#include "core/base/empty_value.hpp"
#include "pricefiles/layout/layout_texts.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class T_TZ;

using TLayoutSample = std::vector<std::string>;

// One pair (date code, time code) as the detection judged it.
struct TLayoutCandidate
{
    bool Passed = false;
    bool Ambiguous = false;         // another date code passed with the same time code
    std::uint8_t PeriodIndex = 0;   // the row of StandardBarPeriods proposed (Open File manager)
    double SecondTime = EmptyValue; // the moment of the second sample line under this pair
    bool Descending = false;        // the source runs from the newest bar to the oldest
};

// Indexed [date code][time code].
using TLayoutCandidateTable = std::array<std::array<TLayoutCandidate, TimeLayoutCount>, DateLayoutCount>;
using TLayoutPreviewTexts = std::array<std::array<std::string, TimeLayoutCount>, DateLayoutCount>;

enum class TLayoutDetectionVariant { OpenFileManager, AddPriceRecord };

// The longest PreviewText.
inline constexpr std::size_t LayoutPreviewTextLength = 50;
// Prefix formats that the retry tries, in this order; format 5 is only ever chosen by the user.
inline constexpr int RetriedPrefixFormats = 5;

// How the lines are read: the inputs of the price-line reader other than the layouts.
struct TLayoutParseSettings
{
    std::uint8_t PrefixFormat = 0;
    bool CenturyFix = true;         // "0,1..y means 2000,2001..y"
    double DefaultTimeOfDay = 0;    // hours: the series' trading start, for lines without a time
    const T_TZ* TimeZone = nullptr; // the series' zone (none: the exchange's default offset)
    TLayoutDetectionVariant Variant = TLayoutDetectionVariant::OpenFileManager;
};

// Tests the pair on the sample: fewer than 3 lines fail (PreviewText empty); the lines (for the Open File
// manager without a time layout only the first 1,001) are read in order, and the first that does not read
// fails the pair with the reader's account of it, cut to 50 characters, in PreviewText. When all read:
// Descending as the variant judges it, Step the smallest nonzero distance between consecutive
// moments after trimming the smallest and largest tenth (at most count div 10 of each; 0 when there
// is none), and true. Step and Descending are left alone when the pair fails; PreviewText is emptied
// when it passes.
bool TestTextLayout(const TLayoutSample& Sample, int DateCode, int TimeCode,
                    const TLayoutParseSettings& Settings, double& Step, bool& Descending,
                    std::string& PreviewText, std::size_t* LinesParsed = nullptr);

// The row of StandardBarPeriods nearest to Step (Julian centuries): among the rows that may be chosen
// automatically (not "4 d"), the smallest D = max(|Step - P| / P, |Step - P| / Step), P the row's
// length; an earlier row wins a tie; D must stay below 1e14. Current when no row qualifies (a step of
// 0, or one beyond every bound).
int Nearest_DT(double Step, int Current);

// The lines the detection works on, read once. Lines numbered from 1 up to the variant's limit
// (5,000 or 2,500) are read; lines 1 to 12 are kept for the preview; a line beginning with
// "//DATA_FORMAT" or "//TIME_FORMAT" gives the header value (its second word, words split at "=").
// From line 4 on a line joins the sample unless it is empty or one blank, begins with "//" or "/*",
// holds exactly one word (split at tab, blank, comma and period) or is the last line of the source:
// in a file the line read at its end; in a list of Count lines line Count - 1, the last item not
// being read at all. A list of 2 lines or fewer gives nothing.
struct TLayoutSource
{
    std::string FileName; // read when Lines is null
    const TLayoutSample* Lines = nullptr;
};

struct TLayoutSampleRead
{
    bool Opened = false; // false: the file could not be opened (nothing else is filled)
    TLayoutSample Sample;
    TLayoutSample PreviewLines;
    std::string DataFormat, TimeFormat;
};

TLayoutSampleRead ReadLayoutSample(const TLayoutSource& Source, TLayoutDetectionVariant Variant);

// The choice in force when the detection starts, and what the window allows.
struct TLayoutDetectionSettings
{
    TLayoutParseSettings Parse; // Parse.PrefixFormat: the prefix format in force
    int DateLayout = 0;         // the chosen items of the date and time lists
    int TimeLayout = 0;
    int BarRow = 2;        // the "Bar=" row in force (Open File manager)
    bool CanDetect = true; // false: no pair is tried (the manager before it is shown)
};

inline constexpr int LayoutDetected = 0;         // the detection ran (whether or not a pair passed)
inline constexpr int LayoutSourceUnreadable = 1; // the file could not be opened: nothing changes

struct TLayoutDetection
{
    int Status = LayoutDetected;
    std::string Message; // for LayoutSourceUnreadable: "Error in reading file <name>"

    TLayoutCandidateTable Candidates; // of the last prefix format tried (all clear when none passed)
    TLayoutPreviewTexts PreviewTexts; // Open File manager: the account of each failing pair
    bool Found = false;               // a passing pair was chosen: "Preview", else "Unknown Format !"
    int PassedCount = 0;              // two or more: "Multiple Formats Choices" turns red

    // The choice: the settings' one where nothing changed it.
    int DateLayout = 0;
    int TimeLayout = 0;
    int BarRow = 2;
    std::uint8_t PrefixFormat = 0;
    std::vector<std::uint8_t> PrefixFormatsTried; // in the order tried, the one in force first

    std::string DataFormat, TimeFormat; // the header values
    TLayoutSample PreviewLines;         // lines 1 to 12 of the source
    std::size_t SampleLines = 0;
    std::size_t LinesParsed = 0; // lines read under a pair, all tries together (the measure of the work)

    const TLayoutCandidate& Cell(int DateCode, int TimeCode) const;
    bool ChosenPairPassed() const { return Cell(DateLayout, TimeLayout).Passed; }
};

// The detection. For each prefix format tried, every pair is tested; then the pairs are visited with
// date codes from 21 down to 0 (19 left out) and time codes from 0 to 7 within each, and each passing
// one is entered in the table (Passed, SecondTime, Descending and, for the manager, PeriodIndex :=
// Nearest_DT of its step, which also becomes the "Bar=" row). The manager chooses each pair it
// enters, so the last one stands; the Add Price Record window takes both codes of the first, then
// the time code of every later one and its date code only when its |SecondTime| is below that of
// the passing pair met just before it. Date code 19 with time code 0 is entered after the others and
// chosen only when no other pair passed. Header values then choose the first date item (with the
// suffix of the time layout in force) and the first time item whose text begins with them. Cells
// of one time code that passed with a SecondTime after the year 1400 are Ambiguous when there are
// two or more of them.
TLayoutDetection DetectTextLayout(const TLayoutSource& Source, const TLayoutDetectionSettings& Settings);

// The fewest sample lines a pair is tested on.
inline constexpr std::size_t LayoutMinimumSampleLines = 3;

// The texts the windows show for the detection.
inline constexpr std::string_view LayoutFoundCaption = "Preview";
inline constexpr std::string_view LayoutUnknownCaption = "Unknown Format !";
// No pair could pass because the sample is too short (a file of a bar or a few).
inline constexpr std::string_view LayoutTooFewLinesCaption = "Too few lines to tell the format !";
inline constexpr std::string_view LayoutDetectingNotice = "Specify Format ...";
inline constexpr std::string_view MultipleLayoutsCaption = "Multiple Formats Choices";

// The caption of the Open File manager's preview for a detection: "Preview" when a pair was chosen;
// otherwise the cause, the too short sample where it is one, else "Unknown Format !".
std::string_view LayoutPreviewCaption(const TLayoutDetection& Detection);

} // namespace qv
