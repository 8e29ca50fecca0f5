#pragma once
// The outputs of a network model: the definition of one output (what it forecasts, from which
// indicator, its signal settings, names and colours) and the target it gives bar by bar over the
// price history, either as a list of event bars (1.0 there, 0.0 elsewhere) or as a series.
#include "core/stockindex/indicator_descriptor.hpp"
#include "models/neural/signals/bss_algorithm.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TDArray;
class TTime_Set;

struct TOutputDefinition
{
    std::uint8_t OutKind = 0;            // 0 "Up/Down Percent", 1 "Turning Points", 2 "Price Indices"
    double CriticalChange = 0.02;        // a relative change (0.02 = 2 percent)
    std::int32_t ComboBox1ItemIndex = 0; // 0 "Up", 1 "Down"
    std::int32_t ComboBox3ItemIndex = 0; // 0 "Prior Close to Current Close", 1 "Open and Close"
    // The turning-point shape, exactly one set: tops, bottoms, absolute trend changes, trend changes
    // (+1/-1 marks), detrended zigzag (a wave; the default).
    std::array<bool, 5> SpeedButtonDown = {false, false, false, false, true};
    std::int32_t Kind = 0; // the outputs master's code, carried unchanged
    TIndicatorDescriptor Indicator;
    TBSSAlgorithmRec OutBSS;
    std::string FullName;  // at most 100 characters
    std::string ShortName; // at most 100 characters
    std::int32_t NN_Line_Color = 0;
    std::int32_t BB_Line_Color = 0;
    std::int32_t Target_Line_Color = 0;
    // Computed by the target: the normalised image of 0 of a "Price Indices" range that crosses zero
    // (empty otherwise) and the range.
    double NullLevel = 1e10;
    double RangeLow = 0;
    double RangeHigh = 0;

    // The selected turning-point shape 1..5, the first set; 0 when none is (a section without the
    // buttons' keys: an event target without events).
    int Shape() const;
};

// An event target: "Up/Down Percent", and "Turning Points" of shapes 1 to 3.
bool OutputIsEventList(const TOutputDefinition& Definition);
// 0 event marks, 1 a line ("Price Indices", the detrended zigzag), 2 up/down marks (trend changes).
int OutputDrawKind(const TOutputDefinition& Definition);

class TStockEventStruct
{
public:
    // Builds the target over the history, a series over TimeAxisCount entries.
    TStockEventStruct(TTime_Set& History, const TOutputDefinition& Definition, int TimeAxisCount);
    ~TStockEventStruct();
    TStockEventStruct(const TStockEventStruct&) = delete;
    TStockEventStruct& operator=(const TStockEventStruct&) = delete;

    // Builds the target again from a new definition and time axis.
    void Recalculate(const TOutputDefinition& Definition, TTime_Set& History, int TimeAxisCount);
    bool HasEventList() const { return !series_; }
    // Event target: exactly 1.0 at an event bar, else 0.0; series target: its value (maybe empty).
    double ValueAt(int Bar) const;
    // The entries of a series target (0 for an event target).
    int SeriesCount() const;
    // The values of a series target, SeriesCount() of them as ValueAt reads them (none for an event
    // target): for a pass over all of them.
    const std::vector<double>& SeriesValues() const { return values_; }

    const TOutputDefinition& Definition() const { return definition_; }
    // The buy/sell algorithm of the output (the target stays as it is).
    void SetBuySellAlgorithm(const TBSSAlgorithmRec& Rec) { definition_.OutBSS = Rec; }
    const std::vector<std::int32_t>& EventBars() const { return events_; }
    std::int32_t Kind = 0;
    std::string FullName, ShortName;
    std::int32_t NNLineColor = 0, BBLineColor = 0, TargetLineColor = 0;

private:
    void Build(TTime_Set& History, int TimeAxisCount);

    TOutputDefinition definition_;
    std::vector<std::int32_t> events_; // sorted 0-based bars
    std::unique_ptr<TDArray> series_;
    std::vector<double> values_; // series_ read out once it is built
};

} // namespace qv
