#pragma once
// The small records the event efficiency tests share: the text of a bar offset around an occurrence,
// one trade around an occurrence (TInfo), the up/down counts of a selected offset range with their
// chi-square verdict (TChiSquareInfo), and the distribution chart of the selection's price moves
// (TSpecDistribution) with the routine that fills it from the occurrences' move arrays.
#include "astro/darray/d_array.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/distribution/distribution.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The window class of the 'Efficiency Test' of one event.
inline constexpr const char* EfficiencyTestClassName = "TSS_S8_QV";

// What a test of an event without an instantaneous form answers.
inline constexpr const char* InstantEventsOnlyMessage =
    "It\"s possible to create the efficiency test for instantanious events ONLY: like culmination (not "
    "aspect "
    "in orb), ingress (not position into) e.t.c.\r\n So please define the event accurately!";

// The offset of no selection.
inline constexpr int NoOffset = -1000;

// Style 0: "Culmination" for 0, else the number of bars followed by " before" (negative) or " after";
// style 1: "Culm.", " bef.", " aft." in the same places.
std::string BarOffsetText(int Offset, int Style);

// One trade taken around one occurrence. An empty price is 1e10.
struct TInfo
{
    TInfo(double EntryMoment, double EntryPrice, double ExitPrice, double EventMoment)
        : EntryMoment(EntryMoment), EntryPrice(EntryPrice), ExitPrice(ExitPrice), EventMoment(EventMoment)
    {
    }
    double EntryMoment;
    double EntryPrice;
    double ExitPrice;
    double EventMoment;
};

struct TChiSquareInfo
{
    std::int32_t FromOffset = 0;
    std::int32_t ToOffset = 0;
    std::int32_t UpCount = 0;
    std::int32_t UpExpected = 0;
    std::int32_t DownCount = 0;
    std::int32_t DownExpected = 0;
    double ChiSquare = 0;
    std::int8_t Direction = 1;
};

// ChiSquare := the larger of the up and the down term (not their sum); Direction := +1 when the up
// term is at least the down term, else -1, then turned to the side the larger deviation points to.
void ComputeChiSquareInfo(TChiSquareInfo& Info);

// Style 0: "Ch Sq=" value " (P=" significance "%)" " up"/" down" once the down count and its
// expectation reach 30 together, else "..."; style 1: "<from>-><to>  chsq=" value " up"/" down".
// Any other style leaves Text as it is.
void ChiSquareInfoText(const TChiSquareInfo& Info, int Style, std::string& Text);

// The distribution of the selection's price moves, drawn beside the main diagram.
class TSpecDistribution : public TDistribution
{
public:
    // A white area with, when the non-empty result bins differ, their gradient bars, the value scale
    // of the position range in "%" and a blue line at the position 0. A fault clears it white again.
    void DrawHistogram(platform::Canvas& Canvas, const TRect& Rect);
    // The plot area of the last drawing.
    TRect LastPlot;
};

// The difference of each occurrence's move from offset From to offset To, stepping the start back
// from From towards -N while the difference is 0 or the start empty; empty (1e10) when none is
// found or an end is empty. Changes[i] holds occurrence i's moves over -N..N.
std::vector<float> SelectionDifferences(const std::vector<TDArray>& Changes, int N, int From, int To);

// Fills Distribution with the non-empty differences over their range widened by a tenth on each
// side (1.0 when that is 0), re-binned at accuracy 36 for fewer than 10 occurrences (4 result bins),
// else 10 (15 result bins). The formula's test multiplies each difference by Scale 100 and always
// re-bins at Accuracy 10 (0: by the occurrences, as above).
void BuildSelectionDistribution(TSpecDistribution& Distribution, const std::vector<TDArray>& Changes, int N,
                                int From, int To, int OccurrenceCount, double Scale = 1.0, int Accuracy = 0);

} // namespace qv
