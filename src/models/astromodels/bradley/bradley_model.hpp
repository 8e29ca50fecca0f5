#pragma once
// The Bradley barometer model: a set of terms, each a group of events of the model's events list (an
// event belongs to term t when its group index GrInd is t), each term with a weight, a slider range,
// a use flag and a name. Calculate evaluates every event at every bar 1..N of the astro series object
// and keeps, per bar, the occurrences it found, so that a change of weights, orbs or use flags is
// recomputed from them without evaluating again (RecalcFromOccurrences, ValueAtBar, BuildLines).
//
// The lines (barometer, speed, turning zones, turning points, and the three lines resampled onto the
// price bars) are built by BuildLines, and only after a complete calculation.
//
// The model file is the events-model file with the "Zuvo_" keys of the terms (LoadFromFile,
// SaveToFile); a file without them reads as one term "" of weight 0.0 with the slider range 1..1.
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "events/models/ev_list.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
class TPrice_Ev_Abstract;
struct WorkMonitor;

class TBradleyTEvList
{
public:
    // Mode 2, no terms, every list empty; the three price-bar lines one empty value per bar moment of
    // the series' price history. The series is not owned and may be absent (no bars then).
    explicit TBradleyTEvList(TFindDynamic* Series);
    TBradleyTEvList(const TBradleyTEvList&) = delete;
    TBradleyTEvList& operator=(const TBradleyTEvList&) = delete;

    std::uint8_t Mode = 2; // 1..8, from the header's second word; nothing in the computation reads it
    TEvList Events;        // the model's events
    int TermCount = 0;
    TFindDynamic* Series = nullptr;
    std::vector<TOrvuDoubleList> TermSeries; // per term, bars 0..N: the term's summed strength
    std::vector<TOrvuDoubleList> TermSpeed;  // per term, bars 0..N: the forward difference
    TOrvuDoubleList Weights, WeightsMin, WeightsMax;
    TOrvuIntegerList UseWeights; // 1: the term enters the barometer
    TOrvuIntegerList Active;     // 1: the window shows the term's slider
    std::vector<std::string> Headers;
    TOrvuDoubleList Barometer, Speed, Zones;                        // bars 0..N
    std::vector<std::vector<TEvInfoElementAbout>> OccurrencesByBar; // bars 0..N
    std::vector<std::uint8_t> EventOccurs; // per event: 1 when it occurred in the last calculation
    bool Computed = false;
    TOrvuDoubleList BarometerOnPriceBars, SpeedOnPriceBars, ZonesOnPriceBars;
    TOrvuDoubleList TurningPoints; // fractional bar positions where the speed crosses zero

    // The program's bar count N (history plus forecast); 0 without a series.
    int BarCount() const;

    // Empties every per-term and per-bar list and the turning points; the term count stays.
    void Clear();
    // Clear, then per term weight 0, use 1, range -10..10, name "None", active 1, empty series; the
    // per-bar lists sized for bars 0..N.
    void ResetGroups();
    // A new term of weight 1, range -10..10, used and active.
    void AddGroup(const std::string& Name);
    // Removes term t and its events; the events of later terms move down one term. t outside the
    // terms does nothing.
    void DeleteGroup(int t);
    // Removes the listed events (indices into Events). The stored occurrences name events by index and
    // are dropped with the occurs flags; the model is no longer computed.
    void DeleteEvents(const std::vector<std::int32_t>& Items);
    // The events of term t (only those that occurred in the last calculation with ActiveOnly) into
    // List, and the term's fields. False when t is no term.
    struct GroupInfo
    {
        double Weight = 0, Minimum = 0, Maximum = 0;
        int UseWeights = 0;
        std::string Header;
        bool Active = false;
    };
    bool GetGroupInfo(int t, std::vector<int>& List, bool ActiveOnly, GroupInfo& Info) const;

    // Evaluates every event at every bar 1..N (the bars split over parts; Parts 0 takes as many as the
    // threads allow, the result is the same for any number), keeps the occurrences by bar and fills the
    // term series and speeds. The monitor hears the progress and may break the pass: the term series
    // then hold the bars computed before the break and Computed stays false.
    void Calculate(TPrice_Ev_Abstract* PriceEvents, const WorkMonitor* Monitor = nullptr, int Parts = 0);
    // The term series and speeds again from the stored occurrences, with the events' present weights
    // and orbs. Computed is not changed.
    void RecalcFromOccurrences(const WorkMonitor* Monitor = nullptr);
    // The term series at bar i again from its occurrences, and the barometer there, which it returns.
    double ValueAtBar(int i);
    // Barometer, speed, zones, their price-bar copies and the turning points from the term series,
    // for the bars from N - ViewLast (ViewLast -1: all); nothing while Computed is false.
    void BuildLines(int SmoothCount, bool Inverted, int ViewLast);

    // The model file (see above). A load leaves Computed false; a missing file leaves the model as it
    // was and answers false, and so does a file whose count of groups is more than it can describe
    // (5,000 groups, the reading arrays, or more when its longest group list or its sections say so),
    // with the message in Message.
    bool LoadFromFile(const std::string& FileName, std::string* Message = nullptr);
    bool SaveToFile(const std::string& FileName);

    // The model's display name: the header's second word, without its first character when that is a
    // digit 1..9.
    std::string ModelName() const;
    // The mode a header gives: the first character of its second word when that word has at least two
    // characters and it is a digit 1..8, else 2.
    static std::uint8_t ModeOfHeader(const std::string& Header);
    // The header "Save As" gives a model of mode 4: "Custom@5" + description + "@Custom model@" + when.
    static std::string CustomHeader(const std::string& Description, const std::string& When);

private:
    // The barometer sum at bar i over the terms (empty when no term gives a value).
    double BarometerSumAt(int i) const;
    void RebuildTermSpeed();
    void SumBar(int i, std::vector<double>& Sums);
    void ResetPriceBarLines();
};

// What the strategy hand-over of the barometer takes: the items of bars 1..N of a line scaled linearly
// from their own minimum..maximum onto 0..1 (item 0 and empty items stay empty; a line of one value
// gives 0.0), and the paler colour of its speed curve, each channel 70 % of the way from white to the
// colour's (255 + 0.7 x (channel - 255), rounded; colours $00BBGGRR).
std::vector<double> UnitScaledLine(const TOrvuDoubleList& Line);
std::uint32_t PalerStrategyColour(std::uint32_t Colour);

} // namespace qv
