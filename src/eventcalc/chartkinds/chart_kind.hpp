#pragma once
// A chart kind (TScan): a way of turning the natal chart into a chart of its own for any moment. A
// progressed chart (the natal chart moved on by a conversion of time, Kind 0), a directed chart (every
// natal body moved by the same arc a year, Kind 1, or by the arc a body travels in converted time,
// Kind 2), a single moving point (Kind 3); each may be built on the natal chart or on a return chart
// before the moment (SupportChart). Its definition is one section of the chart-kinds file
// ("Orvundel.scn"); the list of them is TScanList (eventcalc/chartkinds/chart_kind_list.hpp).
//
// Moments are T (Julian centuries from 1900.0, universal time); one day is OneDayT and the tropical
// year TropicalYearDays. The computations read the program-wide chart options, house system and
// sidereal system (ProgramChartComputeOptions) once per computation; the search for a return computes
// its one-body queries into a chart record of its own.
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_values.hpp"
#include "core/lists/byte_set.hpp"
#include "core/objectbases/scan_base.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/date_time_place.hpp"
#include "eventcalc/chartkinds/return_search.hpp"
#include "eventcalc/chartkinds/time_conversion.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t ChartKindIdentifierCapacity = 49;
inline constexpr std::size_t ChartKindNameCapacity = 59;
inline constexpr std::size_t ChartKindBreakNameCapacity = 20;
inline constexpr std::size_t ChartKindZurNameCapacity = 20;
// A CuspFromObj that directs the cusps by one degree a year.
inline constexpr std::int32_t CuspsOneDegreePerYear = 1000000;

using ScanOrbTable = std::array<std::array<double, 11>, 2>;

class TScan : public TScanAbstract
{
public:
    // A kind with an empty definition, numbered Number.
    explicit TScan(std::int32_t Number);

    // Reads the section into the kind, in this order, and answers false (the section rejected) at the
    // first step that fails: the names and support chart (an empty Name rejects); Kind (absent
    // rejects) and the keys of that kind, each required unless it has a default (TimeConv must name
    // one of the three conversions; CuspFromObj -1000 rejects; MPBeginHouse is required only when
    // MPKind is 1); then Use, the orbs, Scan_Aspects, Scan_Situation and Scan_Maska with its computed
    // default (Kind 3 always takes slot 0 alone). A number key whose text is no number counts as
    // absent. Names are cut to 59, 20 and 20 characters.
    bool LoadFromIni(const TSpecIniFile& Ini, const std::string& Section);

    // The positions of the mask's bodies at T for the natal chart and the local place (the place of
    // the price data). HouseMode 0 computes the in-mundo positions of a Kind 0 at the natal moment and
    // place, 1 at the converted moment and the local place; other values leave those of the converted
    // chart. Empties the next positions and the speeds. A body that cannot be computed stays empty.
    void ComputePositions(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T,
                          int HouseMode);
    // The positions at T and StepDays later (the next positions) and, for a Kind 0 and a Kind 1 of 0
    // degrees a year on a support chart, the speeds of slots 0..14 in degrees a day.
    void ComputePositionsWithMotion(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T,
                                    double StepDays, int HouseMode);

    // The body mask: which of the 40 slots the kind computes (the flag words of the positions, next
    // positions included).
    const ChartFlagWords& Mask() const { return Positions.BodyOn; }
    void SetMask(const ChartFlagWords& Mask);

    // The short name of the event texts: ZUR_Name cut to 14 characters.
    std::string ShortName() const;

    // Name, Break_Name, the number, and whether a Kind 0 runs time backwards (AdditionalR < 0).
    void ScanName(std::string& Text) override;
    void ScanText(std::string& Text) override;
    std::int32_t ScanNumber() override;
    bool ScanTest() override;

    // The section name.
    std::string Identifier;
    bool Use = true;

    // The definition.
    std::string Name;       // at most 59 characters
    std::string Break_Name; // at most 20
    std::string ZUR_Name;   // at most 20
    std::int32_t SupportChart = 0;
    std::int32_t SupportChartUsesLocalChart = 0;
    std::int32_t Kind = -1;
    TimeConversion TimeConv = nullptr; // Kinds 0 and 2
    double AdditionalR = 0;
    std::int32_t AdditionalI = 0;
    std::int32_t TransitCoordFrom = 0; // Kind 0
    std::int32_t CuspFromObj = -1;     // Kind 0: a body slot, -1 none, CuspsOneDegreePerYear
    double DegrPerYear = 0;            // Kind 1
    std::int32_t RefProection = 0;     // Kind 1: 0 ecliptic, 1 right ascension
    std::int32_t PlanetsArc = 0;       // Kind 2: a body slot
    std::int32_t MPKind = 0;           // Kind 3: 0 from a longitude, 1 from a house
    double MPBeginPoint = 0;
    std::int32_t MPBeginHouse = 0;
    double MPDegrPerYear = 0;

    // Results of the last computation.
    PositionsRecord Positions;
    PositionsRecord NextPositions;
    ChartDoubles15 Speeds = EmptyDoubles15();

    ScanOrbTable Scan_Orbs{};
    TByteSet Scan_Aspects;
    TByteSet Scan_Situation;

    // Work charts of the last computation: the natal chart (with the bodies the kind needed added),
    // the chart the kind is built on, the chart at the converted moment and the support chart six
    // minutes later.
    TChartRecord NatalCopy;
    TChartRecord Support;
    TChartRecord Converted;
    TChartRecord MovedSupport;

    std::int32_t Number = 0;

    // The return quantities the support search reads; empty: the bodies' values (ReturnQuantityAt).
    // Tests put a quantity of their own here.
    ReturnQuantity ReturnQuantityOverride;
};

} // namespace qv
