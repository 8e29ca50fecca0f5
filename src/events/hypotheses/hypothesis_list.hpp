#pragma once
// Hypotheses: event definitions with the figures of the test that tells whether an event falls into
// the bars selected on the astro series object more often than chance (the test itself is in
// eventcalc/hypotheses). A list holds up to 12,000 of them and is read and written as hypothesis files
// (".HYP", INI files in the program folder's "DYN\" sub-folder): OPTIONS/HEADER holds a description,
// section "Event" + i (i = 0 .. count - 1, decimal) hypothesis i's event, written with the weight
// +1 or -1 (HypothesisRatioSign) and without orb proportion and shift. The figures are not stored.
//
// The list grows with use (no buffers are made in advance); deleting keeps the order of the others
// and their figures.
#include "events/definition/event_def.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TFindDynamic;

inline constexpr int HypothesisCapacity = 12'000;
// Bits of THypothesisItem::Flags.
inline constexpr std::uint32_t HypothesisSignificant = 1u << 0; // "Stat"
inline constexpr std::uint32_t HypothesisSpecial = 1u << 1;     // concentrated in the intervals
inline constexpr const char* HypothesisFolder = "DYN";
inline constexpr const char* DefaultHypothesisHeader = "Nonname";

struct THypothesisItem
{
    TEventDef Event;           // `_CM` 0: tested as an interval event, 1 as an instant event
    std::int32_t Total = 0;    // occurrences counted by the last test
    std::int32_t Inside = 0;   // of those, the ones inside the selected intervals
    double Ratio = 1.0;        // observed share inside / expected share; 1 = no effect
    double Band = 0;           // half-width of the chance band around 1
    std::uint32_t Flags = 0;   // HypothesisSignificant, HypothesisSpecial
    std::int32_t Expected = 0; // occurrences expected inside by chance
    std::uint8_t SortSelected = 0;
    std::uint8_t Marked = 0; // the user's mark (0 or 1)
};

// The weight written for the item: -1 when Ratio is below 1 and not 0, else +1.
int HypothesisRatioSign(const THypothesisItem& Item);

// The deviation of a ratio from 1: r (or 1 / r for r < 1, 1 when that fails) as (r - 1) x 100 in
// "%6.2f" followed by "%": 0.8 and 1.25 give " 25.00%".
std::string RatioPercentText(double Ratio);

class THypothesisList
{
public:
    // The astro series object the hypotheses are tested on (not owned; may be null).
    explicit THypothesisList(TFindDynamic* Series = nullptr) : Series_(Series) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Full() const { return Count() >= HypothesisCapacity; }
    THypothesisItem& Item(int I) { return items_[static_cast<std::size_t>(I)]; }
    const THypothesisItem& Item(int I) const { return items_[static_cast<std::size_t>(I)]; }
    TFindDynamic* Series() const { return Series_; }

    // Appends (or inserts before Index, 0 .. count) a copy; false when the list is full.
    bool Add(const THypothesisItem& Item);
    bool Insert(int Index, const THypothesisItem& Item);
    void Clear() { items_.clear(); }
    // Removes item Index (nothing for an index outside the list).
    void Delete(int Index);

    // Reads the file's sections "Event0", "Event1", ... in order until one cannot be read (the
    // list cleared first unless Append). Every item read starts unmarked with empty figures. Once the
    // list holds 12,000 hypotheses the further readable sections are left out: the result is how
    // many (0 when all fitted). A missing file reads as no section; a file that cannot be read
    // leaves the list as it was.
    int LoadFromFile(const std::string& FileName, bool Append);
    // Keeps the file's other sections and keys, empties "Event0" .. "Event12000", writes the header
    // (control characters as blanks) and the hypotheses, and replaces the file atomically. False when
    // it cannot be written.
    bool SaveToFile(const std::string& FileName, std::string_view Header) const;

    // The header of a hypothesis or prediction file (Default when absent or when the file cannot be
    // read), at most 255 characters.
    static std::string ReadHeader(const std::string& FileName,
                                  std::string_view Default = DefaultHypothesisHeader);
    // The events of the file's sections "Event" + i for i = 0 .. Last that can be read, in order.
    static std::vector<TEventDef> ReadEvents(const std::string& FileName, int Last);

private:
    TFindDynamic* Series_ = nullptr;
    std::vector<THypothesisItem> items_;
};

// The bare names of the files of "DYN\" whose extension is Extension (given with its ".", any letter
// case), in byte order; none when the folder cannot be read.
std::vector<std::string> HypothesisFolderFiles(std::string_view Extension);

// The section of hypothesis I.
std::string HypothesisSection(int I);

// Prediction files (".PRD", beside the hypothesis files) keep the hypotheses the sort window selected:
// the sections of a hypothesis file, but each event written with its Ratio itself as the weight.
// The notes file (".INF", same base name) is plain text.
inline constexpr const char* PredictionExtension = ".PRD";
inline constexpr const char* PredictionNotesExtension = ".INF";
// "<program folder>\DYN\" + Name with its extension replaced by Extension.
std::string PredictionFolderName(std::string_view Name, std::string_view Extension);

// Keeps the file's other sections and keys, empties "Event0" .. "Event12000", writes the description
// (control characters as blanks) and, as "Event" + k for k = 0, 1, ..., the hypotheses whose
// SortSelected is set, in list order, with WEIGHT = Ratio; replaces the file atomically. False when
// it cannot be written.
bool WritePredictionFile(const THypothesisList& List, const std::string& FileName,
                         std::string_view Description);

} // namespace qv
