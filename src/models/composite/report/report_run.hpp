#pragma once
// The variation run of the composite window: the sections (coordinates) in their order, each with a
// position part over the bodies and pair parts over the body pairs for the chosen pair modes, each
// combination at every harmonic of its sweep; every combination recalculated by the window (a host
// callback) and kept when it passes. The kept terms give their bodies activity points and, when a
// page is wanted, a picture and the page lines; at the end the page is built in memory in its order,
// its inserted texts escaped. The zone events of a kept first-harmonic term are angle events over
// its value range.
#include "core/lists/byte_set.hpp"
#include "models/composite/report/report_options.hpp"

#include <array>
#include <string>
#include <vector>

namespace qv {
class TEvList;
} // namespace qv

namespace qv::composite {

class TCompTerm;

struct ReportSectionInfo
{
    int CoordinateItem; // the item of the window's coordinate list
    bool AllHarmonics;  // else the first harmonic only
    bool Pairs;         // pair parts
    const char* PositionPrefix;
    const char* PairPrefix;
    int PositionNumber;
    const char* PositionHeading;
    const char* PositionEntry;
    int PairNumber;
    const char* PairLead;
    const char* PairHeading;
};
// Geo Longitude, Helio Longitude, Declination, Planetary Phase, Geo Latitude, In Mundo.
extern const std::array<ReportSectionInfo, 6> ReportSections;
// Whether the options run section S.
bool ReportSectionChosen(const ReportOptions& Options, int Section);

// One combination: the section, 0 for the position part or the pair mode 1 / 2, the body items I and
// J (I = J for a position), the ordinal K of the harmonic in the sweep and its line of the list.
struct ReportCombination
{
    int Section = 0, Mode = 0, I = 0, J = 0, K = 0, HarmonicItem = 0;
};

// What the window tells of the term it recalculated.
struct ReportTermState
{
    bool Valid = false;
    int Body1 = 0, Body2 = 0;
    bool HasBody1 = true, HasBody2 = true;
    double Cycles = 0;
    double Correlation = 1e10;
    bool ZonesStable = false, AZPresent = false;
    bool UsesPredictableZones = false; // the window's "Use"
    std::string PZText, AZText;
};

// The window's side of the run.
class ReportHost
{
public:
    virtual ~ReportHost() = default;
    virtual int BodyItemCount() = 0;
    virtual int BodySlotOfItem(int Item) = 0;
    // Shows the step counter and lets pending events run; true when "Break" was pressed.
    virtual bool Step(int StepCounter) = 0;
    // The term controls set as the combination says (the section's coordinate, the pair mode, the
    // harmonic, the bodies) and the term recalculated.
    virtual ReportTermState Recalculate(const ReportCombination& Combination) = 0;
    // The diagram of the current term into the file (std::exception naming the file on failure).
    virtual void SavePicture(const std::string& File) = 0;
    // A kept term: the results list, its zone events and, when asked, the Box.
    virtual void Keep(const ReportCombination& Combination) = 0;
};

struct ReportPageInfo
{
    std::string PriceFileName; // without folder
    std::string FirstMoment, LBCMoment;
    std::string FilterText;
    std::string Footer;
    bool UsesPredictableZones = false; // the window's "Use"
};

struct ReportRunResult
{
    int DiagramCount = 0;
    int Steps = 0;
    bool Broken = false;
    std::array<int, 256> ActivityPoints{};
    std::vector<std::string> Pictures; // file names, in the order kept
    std::vector<std::string> Page;     // the page's lines (empty without a page)
};

// How a sweep runs besides its options: the table of its sections, and whether every combination is
// computed and counted (its bodies judged with the criterion, "Break" noticed after the term's
// calculation: the first version's run) or combinations of bodies outside the set are passed over
// uncounted and "Break" is asked before each term (the composite window's).
struct ReportSweepRules
{
    const std::array<ReportSectionInfo, 6>* Sections = &ReportSections;
    bool EveryTermComputed = false;
};

// "temp" + ... : the blanks and full stops taken out of the name, lower case; "temp" when empty.
std::string PictureBaseName(const std::string& DialogFileName);
std::string PictureName(const std::string& Base, const ReportCombination& Combination,
                        const ReportSweepRules& Rules = {});

// The run over every chosen section; pictures go to PictureFolder (ending in a separator).
ReportRunResult RunReportSweep(const ReportOptions& Options, const TByteSet& BodySet, const std::string& Base,
                               const std::string& PictureFolder, const ReportPageInfo& Info, ReportHost& Host,
                               const ReportSweepRules& Rules = {});

// The zone events of a kept term: angle events from ValueMin by the step while not past ValueMax
// (ValueMin alone when the step is not positive), inside the predictable zones when PZOnly and the
// mask holds any; only for first-harmonic terms of bodies valid for the coordinate.
struct ZoneEventSettings
{
    double XF = 0.5;
    bool PZOnly = false;
    int PriceBars = 0;
    bool Midpoint = false;
    const std::vector<double>* ZoneMask = nullptr; // 1e10 outside the zones
};
void AddZoneEvents(TEvList& Events, const TCompTerm& Term, const ZoneEventSettings& Settings);

} // namespace qv::composite
