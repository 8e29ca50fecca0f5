#pragma once
// The intermarket lag correlation: another instrument's series, aligned item by item to the nearest
// bar of the loaded history, is correlated with that history at every lag from -Lmax to +Lmax over the
// last W bars (or the W bars up to the LBC); the best lags of four kinds (leading or lagging, upright or
// inverted) are scored by the chosen criterion, and the chosen lag's curve is projected onto the main
// chart, its newest items carried past the last bar as a forecast.
//
// Nothing here touches a window. The lag scan splits the lags over core/parallel's RunParts; each lag's
// pairs and correlation are computed alone and joined in lag order, so the results are those of the
// plain loop whatever the number of parts.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/similarity/ticks/small_tick_array.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;
class TTime_Set;

inline constexpr const char* IntermarketExtension = ".intermarket";
inline constexpr const char* IntermarketOptionsSection = "OPTIONS";
inline constexpr const char* IntermarketControlsSection = "CONTROLS";

inline constexpr std::uint32_t DefaultInstrumentColour = 0x808000;

class TSmallTickArray1 : public TSmallTickArray
{
public:
    TSmallTickArray1();

    TOrvuIntegerList BarIndex;
    TOrvuDoubleList Oscillator;
    TTickSource Source;
    std::int32_t LineWidth = 1;
    TOrvuDoubleAndIntList LagResults;
    TOrvuDoubleAndIntList BestLags;
    std::vector<std::string> LagInfo;
    TRect Band{};
    bool Computed = false;
    // Scratch of the lag being scanned.
    double MinTime = 1e8, MaxTime = -1e8;
    std::int32_t MinBar = 1000000000, MaxBar = -1000000000;

    void ResetScratch();
    // The source text, code 4, the line width, code 4, the colour.
    std::string InstrumentToText(std::uint32_t Colour) const;
    // Sets Source and LineWidth (1 when not an integer); gives the colour ($808000 when not an integer).
    std::uint32_t InstrumentFromText(std::string_view Text);
    // Each item's relative deviation from its exponential average of period P (1e10 where undefined).
    void MakeOscillator(int Period);
    // BarIndex: for each item the nearest entry of the history's bar-time list, -1 outside its range.
    void AlignToMainHistory(const TTime_Set& History);
    // The lag table: "LAG  CORRELATION", then one line per accepted lag.
    std::vector<std::string> LagTableLines() const;
};

enum class TIntermarketCriterion { Leading = 0, Coincide = 1, MostCorrelated = 2 };

struct TIntermarketSettings
{
    int W = 250;
    int MaxLag = 300;
    int Period = 100;
    bool Oscillator = false; // "Compare oscillator"
    bool UseLbc = false;     // "LBC" as the anchor, else "Last bar"
    int LbcBar = -1;
    TIntermarketCriterion Criterion = TIntermarketCriterion::Leading;
    int Parts = 0; // 0: as many as the worker pool offers
};

// The window of main bars [s, e] and Lmax = min(W, max lag).
struct TIntermarketRange
{
    int S = 1, E = 1, Lmax = 0;
};
TIntermarketRange IntermarketRangeOf(const TTime_Set& History, const TIntermarketSettings& Settings);

// Entry 0 empty, entry b the relative deviation of bar b's Close from its exponential average.
TOrvuDoubleList MainOscillator(const TTime_Set& History, int Period);

// The lag scan of one instrument (its oscillator made first): LagResults and LagInfo. Step (when
// given) hears each lag done, on the calling thread, in lag order.
void ScanLags(TSmallTickArray1& Instrument, const TTime_Set& History, const TOrvuDoubleList& MainOsc,
              const TIntermarketSettings& Settings, const TIntermarketRange& Range,
              const std::function<void()>& Step = {});
// BestLags from LagResults by the four passes and the criterion; Computed set.
void ChooseBestLags(TSmallTickArray1& Instrument, TIntermarketCriterion Criterion);
// The result lines, one per BestLags entry ("leading (lag=12) [inverted]  r=0.731").
std::vector<std::string> ResultLines(const TSmallTickArray1& Instrument);
// Preparation, scan and choice for every instrument; Step hears each lag of each instrument.
void CalculateIntermarket(const std::vector<TSmallTickArray1*>& Instruments, const TTime_Set& History,
                          const TIntermarketSettings& Settings, const std::function<void()>& Step = {});

// Why a calculated instrument has no best lag, as a sentence after its name; empty when it has one.
// Its items aligned to bars of [S, E] are counted: none (its history does not reach the compared
// bars), too few for any lag's more than W div 2 pairs, or enough but no lag with |r| above 0.1.
std::string IntermarketNoLagReason(const TSmallTickArray1& Instrument, const TTime_Set& History,
                                   const TIntermarketSettings& Settings, const TIntermarketRange& Range);

// The lag and score of BestLags entry Selected; false when there is none.
bool GetSelectedLag(const TSmallTickArray1& Instrument, int Selected, int& Lag, double& Score);

struct TProjectedPoint
{
    double X = 0, Y = 0;
    double Own = 0; // the item's own place on the axis: its time (mode 0) or its bar (mode 1)
};
// The points of lag L inside bars [First, Last]: X the target bar's time (Mode 0) or number (Mode 1),
// Y the item's value or (OscillatorView) its oscillator entry. An item whose own bar is unknown is never
// projected.
std::vector<TProjectedPoint> ProjectInstrument(const TSmallTickArray1& Instrument, const TTime_Set& History,
                                               int Lag, int Mode, int First, int Last, bool OscillatorView);

// The model file's instruments: every section of the file erased, then in "OPTIONS" the "COUNT", one
// "C" i per instrument line and an empty "MODELS" list. The window adds its "CONTROLS" and saves.
void WriteIntermarketInstruments(TSpecIniFile& Ini, const std::vector<std::string>& InstrumentLines);
// The lines "C" 0 .. "C" COUNT - 1 (a missing one empty: it loads no instrument). A COUNT above the
// keys of the section throws std::runtime_error with the damage message.
std::vector<std::string> ReadIntermarketInstruments(const TSpecIniFile& Ini);

} // namespace qv
