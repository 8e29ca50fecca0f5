#pragma once
// The events model: an ordered list of events, each an event definition with its name and the numbers
// that say how strongly it counts (weight, orb window, kernel sharpness), with the model's title, a
// logical formula over its items (L1, L2, ... in item order), the event groups of the barometer
// windows and a few settings that the owning window keeps with the model. Model windows build, read,
// write and pass their events as such a model; one program-wide instance is the events clipboard
// (events_clipboard.hpp).
//
// Model file: an INI file with the section OPTIONS (prefix + "OPTIONS") and one section per event
// (prefix + "Event" + index), so that one file can carry several models under different prefixes. A
// file named "*.hpp" holds the same text in protected form (protected_model.hpp); it is unscrambled
// into memory and read from there, and scrambled in memory when written: no plain copy reaches the
// disk. Every save replaces the file atomically.
//
// File operations let pending window events run (the model services, model_services.hpp). They read
// into a copy and change the model only at their end, and they refuse to start while another file
// operation of the same model runs, so a handler that runs in between cannot leave a half-read or
// half-written model.
#include "events/definition/event_def.hpp"
#include "events/models/model_occurrence.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;

// One event of a model.
struct TEvListItem
{
    TEventDef Event;         // its GrInd is the item's group (0 = first group)
    std::string Name;        // key `_H`; empty when none
    double Weight = 1;       // key WEIGHT (1 when the file gives none)
    double Orb = 1e10;       // width of the orb window (key Orb_Prop); 1e10 = none
    double Shift = 1e10;     // centre of the orb window (key Orb_Shift); 1e10 = none
    double Sharpness = 2.7;  // sharpness of the orb kernel (OrbInfluence); not stored
    std::int32_t Tag1 = 100; // two numbers kept for the owning window; 100 and 0 when added
    std::int32_t Tag2 = 0;
};

// The sharpness every item read from a file or made by a builder takes.
inline constexpr double DefaultItemSharpness = 2.7;

// Keys of the model file.
inline constexpr std::string_view ModelOptionsSection = "OPTIONS";
inline constexpr int ModelFileVersion = 2; // VERSION_ZUR_FILE written
// Reading more sections than this shows the progress picture.
inline constexpr int ModelProgressThreshold = 500;

class TEvList
{
public:
    bool Protected = false; // listings show "******" in place of each event
    std::string Header;     // the model's title
    std::string Formula;    // logical formula over the items (L1, L2, ...)
    std::string FileName;   // the file last read by LoadFromFile or LoadEventSections
    std::int32_t Style = 0; // settings of the owning window that travel with the model
    std::int32_t CycType = 1;
    double MinRange = 0;
    double MaxRange = 0;
    std::int32_t UserI1 = 0;
    std::int32_t UserI2 = 0;
    std::int32_t Zuvo_CountGroups = 1; // the event groups of the barometer windows
    std::string Zuvo_Headers;          // group titles, each followed by "@"
    std::string Zuvo_Weights;          // per group one number followed by ";"
    std::string Zuvo_UseWeights;
    std::string Zuvo_WeightsMin;
    std::string Zuvo_WeightsMax;

    using ItemRecords = std::vector<std::unique_ptr<TEvListItem>>;

    // The fields' defaults, then SetDefaultGroups.
    TEvList();
    TEvList(const TEvList&) = delete;
    TEvList& operator=(const TEvList&) = delete;

    // Removes every item, clears Header and the five group texts and Protected. Formula, FileName,
    // Style, CycType, the ranges, UserI1, UserI2 and Zuvo_CountGroups keep their values.
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }

    // Appends a copy of the definition with UVL1 set to 1, the name and the four numbers; the two
    // tags are 100 and 0. No duplicate test, no limit.
    void AddEvent(const TEventDef& Def, std::string_view Name, double Weight, double Orb, double Shift,
                  double Sharpness);
    // Appends the item's definition and four numbers with an empty name.
    void AddItem(const TEvListItem& Item);
    // Copies item I into Item and gives the stored item. std::out_of_range outside 0..Count-1.
    const TEvListItem* GetItem(int I, TEvListItem& Item) const;
    const TEvListItem& Item(int I) const;
    // The stored item, to change it in place. std::out_of_range outside 0..Count-1.
    TEvListItem* ItemPtr(int I);
    // Direct access to the records, in order.
    const ItemRecords& ItemList() const { return items_; }
    // True when EventsEqual holds between Def and some item's definition.
    bool ContainsEvent(const TEventDef& Def) const;
    // Removes item I; an index outside 0..Count-1 does nothing.
    void DeleteItem(int I);
    // Removes the items at all these indices (of the list as it was before the call); indices outside
    // the list and repeats are ignored.
    void DeleteItems(const std::vector<std::int32_t>& Indices);

    // Clear, then a copy of every item of Source (definition, name, four numbers), and Header, Formula,
    // Protected, the ranges, UserI1, UserI2 and the six group fields. FileName, Style and CycType are
    // not copied. Assigning a model to itself changes nothing.
    void Assign(const TEvList& Source);
    // Appends copies of Source's items; Protected becomes true when either model was protected.
    void AppendList(const TEvList& Source);
    // One group "All Events" of weight 1 (use 1, limits -10 and 10); every item in group 0.
    void SetDefaultGroups();

    // Reads a model file and appends its events; see the file layout above. Prefix: the sections'
    // prefix (may be empty); Limit: only the first Limit sections of the file are looked at (the
    // options section counts), 0 = all. Result: the number of sections in the file minus one; 0 when
    // the file does not exist or cannot be read (nothing changes then), and while another file
    // operation of this model runs. FileName takes the name; FORMULA, ProtectedModel (or-ed with the
    // protected form of "*.hpp"), HEADER (the file name without its folder when empty), STYLE, CycType,
    // the ranges, UserI1, UserI2 and the group fields are read with their defaults. A section that does
    // not read as an event is skipped; a weight of 1e10 becomes 1; every item takes sharpness 2.7.
    int LoadFromFile(const std::string& Name, std::string_view Prefix, std::uint8_t Limit);
    // Reads only the events of a model file as it stands (no protected form, no prefix): every
    // section but "OPTIONS", with OPTIONS' NObjMod. FileName takes the name when the file exists;
    // nothing else of the model changes. Always 0.
    int LoadEventSections(const std::string& Name);
    // Writes the model file. With an empty prefix every section of the file is replaced; with a prefix
    // only the sections whose names begin with it, so the rest of a shared file stays. A file that
    // exists and is read-only shows "The file " + name + " is read only!" and stays as it was. For the
    // events clipboard's hand-over file the notice "Save into clipboard" is shown while it is written.
    // False when nothing was written (read-only, a failure, which is shown as a message, or another
    // file operation of this model running).
    bool SaveToFile(const std::string& Name, std::string_view Prefix);
    // The bytes SaveToFile writes into Name as the file now stands (a protected name's scrambled), for
    // a caller that saves them with other files at once; More adds to the settings text before it is
    // made. The file is not touched. Throws when the file exists and cannot be read.
    std::string FileText(const std::string& Name, std::string_view Prefix,
                         const std::function<void(TSpecIniFile&)>& More = {}) const;

    // ----- Listings, orb windows, group sums, grouping and builders -----

    // One line per item: "******" per item for a protected model; else the event's description, with
    // Mode 'd' followed by its cycle period (" (PERIOD " + duration + ")" and/or " (PERIOD " + bars +
    // " BARS)"); each line cut at 255 characters. The list is emptied first.
    void FillStrings(std::vector<std::string>& Lines, char Mode) const;
    // "ORB " + orb and " SHIFT " + shift, each only when it is not 1e10, two decimals.
    static std::string ItemOrbText(const TEvListItem& Item);
    // One line per item on the system clipboard: its description, then "  W:" and the weight with two
    // decimals when the weight is not 1e10 ("******" in place of the description of a protected model).
    void CopyWeightedText() const;
    // The lines of the model file that SaveToFile writes with the prefix (through a private temporary
    // file, removed afterwards). Lines is emptied first; nothing is added when the file cannot be made.
    void ModelLines(std::vector<std::string>& Lines, std::string_view Prefix);
    // The lines of ModelLines, each followed by the character of code 1.
    void ModelToText(std::string_view Prefix, std::string& Text);

    // Mode 1: every item whose event has an orb gets Orb = its orb x 100 / `_COF` (a `_COF` of 0 or
    // less counts as 100), Shift 0 and the program's kernel sharpness; every fuzzy price item Orb,
    // Shift and Sharpness 0. Mode 0: Orb and Shift of both become 1e10. Other modes change nothing.
    void SetOrbFields(int Mode);
    // Sums[g] for every group g: the occurrences' strengths, weight x value when the item has no orb
    // window (Orb or Shift 1e10), else weight x OrbInfluence (program-wide kernel kind, the item's Orb,
    // Shift and Sharpness, the occurrence's distance); empty (1e10) values and strengths are skipped.
    // Every element is set to 0 first. An occurrence whose item does not exist, or whose group has no
    // element in Sums, adds nothing.
    void SumEventStrengths(const std::vector<TEvInfoElementAbout>& Occurrences, std::span<double> Sums) const;
    // The strength factor of one occurrence before its item's weight: the occurrence's value when the
    // item has no orb window, else OrbInfluence as above; 1e10 for an empty value or a missing item.
    double OccurrenceFactor(const TEvInfoElementAbout& Occurrence) const;
    // Groups the items by the pair of bodies they involve: one group per body pair in order of first
    // appearance ("Sun - Moon@"), weights "1;", limits "-10;" and "+10;", and a last group "OTHER@"
    // for items without a body. Replaces the whole group configuration.
    void BuildBodyPairGroups();
    // Appends the constant numeric series (kind 30, NEV1 0) unless an item is one; true when it did.
    bool EnsurePlainNumericEvent();
    // For each body 0..39 of the set: angle events (kind 8) of the body with itself at 0, Step,
    // 2 Step, ... below 360 (the next angle is taken while it stays below 360), orb Step, green.
    // A step that is not positive (or not a number) appends only the angle 0.
    void AddBodyDegreeEvents(const TByteSet& Bodies, std::uint8_t Mode, double Step);
    // The same for the one pair.
    void AddPairDegreeEvents(std::uint8_t First, std::uint8_t Second, std::uint8_t Mode, double Step);
    // Aspect events (kind 2) of every selected pair of A and B (BodyPairSelected, mode 0) and every
    // aspect 1..100 of the set, for each lag in order; the Moon's pairs take MoonOrb and are skipped
    // in heliocentric coordinates (2).
    void AddAspectEvents(const TByteSet& A, const TByteSet& B, const TByteSet& Aspects, double Orb,
                         double MoonOrb, std::uint8_t Coordinate, const std::vector<std::int32_t>& Lags);
    // The same, each event twice: front (A8 1), then back (A8 2).
    void AddAspectEventsFrontBack(const TByteSet& A, const TByteSet& B, const TByteSet& Aspects, double Orb,
                                  double MoonOrb, std::uint8_t Coordinate,
                                  const std::vector<std::int32_t>& Lags);
    // Seven weekday events (kind 14), Monday to Sunday.
    void AddCalendarDayEvents();
    // Towards/from events (kind 13) of the body against the target at 0, Step, 2 Step, ... below
    // 180; after 0 also Step / 2, and under "Version 2" of the dynamic model the same with CT5 1.
    // The model becomes protected.
    void AddTowardsAngleEvents(std::uint8_t Body, std::uint8_t Target, double Step, std::int32_t Harmonic);
    // For h = 1..N whose period (the pair's synodic period in days / h) is at least Minimum: the sine
    // and the cosine wave (kind 41) of harmonic h. Coordinates 0, 2, 7 and 8 only; a pair without a
    // synodic period in the coordinate adds nothing.
    void AddSynodicWaveEvents(std::uint8_t First, std::uint8_t Second, std::uint8_t Coordinate, int N,
                              double Minimum);
    // The value kinds PRICE5 (0..255) of the PriceMove items (kind 34).
    TByteSet PriceValueKinds() const;
    // True when a CycleTerm item (kind 44) has a memory mode W_6 other than 0.
    bool HasCycleTermMemory() const;

    // True while a file operation of this model runs (it lets window events run in between).
    bool FileOperationRunning() const { return fileOperation_; }

private:
    class FileGuard;
    // Appends a builder's event: empty name, weight 1, no orb window, sharpness 2.7.
    void AppendBuilt(const TEventDef& Def);

    ItemRecords items_;
    bool fileOperation_ = false;
};
} // namespace qv
