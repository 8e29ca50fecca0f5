#pragma once
// The turning points of a zigzag line (tops and bottoms) with the Moon-phase class of their moments,
// the proportions between swings (price, time, square root of the price move, price level), the
// sample of one proportion over the history, and the active zone the turning-points analyzer marks
// on its forecast. Plain data and arithmetic; nothing here is stored in files.
#include "core/lists/distributed_list.hpp"
#include "core/lists/integer_list.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TPredictorProfile;
class TTempArray;
class TTime_Set;

// The colours of tops and bottoms in every turning-point picture (0x00BBGGRR).
inline constexpr std::uint32_t TopColor = 0x0000FF;    // red
inline constexpr std::uint32_t BottomColor = 0xFF0000; // blue
// How many turning points before the last one the analyzer's Last Swings box shows.
inline int LastSwingsShown = 3;

// One proportion: Kind 0 price retracement, 1 turning-point price level, 2 time retracement, 3 square
// root of the price swing; the reference swing runs from turning point i + Term1 to i + Term2, the
// level of kind 1 is turning point i + LevelTerm; only turning points whose sequence numbers agree
// with the last one's modulo 2 Waves enter a sample.
struct TProportion_Def
{
    std::int32_t Kind = 0;
    std::int32_t Term1 = 0;
    std::int32_t Term2 = 0;
    std::int32_t LevelTerm = 0;
    std::int32_t Waves = 0;
};

// The analyzer's "Order" list (Kind and Waves 0; the analyzer sets both before use).
extern const std::array<TProportion_Def, 12> StandardProportions;

// The root of |X| with the sign of X, and X squared with the sign of X. Their own namespace keeps
// them apart from the event terms' SignedSquare, which keeps the empty value empty, in one program.
inline namespace turnpoints {
double SignedSqrt(double X);
double SignedSquare(double X);
} // namespace turnpoints

class TTurnPoint_Info
{
public:
    std::int32_t BarIndex = 0;  // 1-based bar of the price history
    std::int32_t TopBottom = 0; // 1 top, -1 bottom
    double Price = 0;           // the zigzag value at the bar
    double Time = 0;            // the bar's moment
    std::int32_t AstroMode = -1;
    std::int32_t Phase = -1;
    std::int32_t SeqNo = 0;

    // AstroMode := Mode; Phase := the class of the Moon's elongation from the Sun at Time: 45-degree
    // steps in mode 0 (0..7), 90 in mode 1 (0..3), 180 in mode 2 (0 waxing, 1 waning), else -1.
    void CalcMoonPhase(int Mode);
};

class TProportion_2Terms
{
public:
    TProportion_2Terms() { Clear(); }
    // Def.Term1 := -1000 (no definition), both lists emptied.
    void Clear();

    TProportion_Def Def;
    std::int32_t LastTopBottom = 0;
    TOrvuIntegerList BarIndices;
    TOrvuDoubleDistributedList Ratios;
};

// The bar moments, Highs, Lows and Closes a zigzag of the history is drawn from, read once so that
// several zigzags of one history (of different swing heights) share them.
class TZigzagInputs
{
public:
    // Parts other than 1: the four arrays are read at once (core/parallel).
    explicit TZigzagInputs(const TTime_Set& History, int Parts = 1);
    ~TZigzagInputs();
    TZigzagInputs(const TZigzagInputs&) = delete;
    TZigzagInputs& operator=(const TZigzagInputs&) = delete;

    int Size = 0; // the arrays' length: the history's bars or the program's bar count, the larger
    std::unique_ptr<TTempArray> Times, High, Low, Close;
};

class TTurnPoint_Info_List
{
public:
    // The turning points of the zigzag of the history's High, Low and Close (swing height in percent,
    // confirmation 0 close to close or 1 high to low, the last swing's height in percent of it, the
    // forced last swing), up to the profile's LBC bar when one is given. Rebuilds the list.
    void BuildFromZigzag(const TTime_Set& History, int AstroMode, const TPredictorProfile* Profile,
                         bool Force, std::uint8_t LastSwingPercent, int Confirmation, double SwingHeight);
    // The same from inputs read before; the inputs are only read, so several lists may be built
    // from them at once.
    void BuildFromZigzag(const TZigzagInputs& Inputs, int AstroMode, const TPredictorProfile* Profile,
                         bool Force, std::uint8_t LastSwingPercent, int Confirmation, double SwingHeight);
    // The turning points of a computed line Z (Times the bar moments), none after bar Limit; one pass.
    void BuildFromLine(const TTempArray& Z, const TTempArray& Times, int AstroMode, int Limit);

    // Frees every turning point; the other fields stay.
    void Clear() { Items.clear(); }
    int Count() const { return static_cast<int>(Items.size()); }
    // std::out_of_range outside 0..Count - 1.
    TTurnPoint_Info& GetItem(int Index);
    const TTurnPoint_Info& GetItem(int Index) const;

    void CollectRatios(const TProportion_Def& Def, TProportion_2Terms& Sample) const;
    double RatioAt(const TProportion_Def& Def, int I) const;
    double ForecastValue(const TProportion_Def& Def, int I, double R) const;
    double RatioOfValue(const TProportion_Def& Def, int I, double X) const;
    // TopColor while the next turning point is a top, BottomColor while it is a bottom, else Default.
    std::uint32_t ForecastColor(std::uint32_t Default) const;
    // The colour of the last turning point's kind, else Default.
    std::uint32_t LastTPColor(std::uint32_t Default) const;

    std::vector<std::unique_ptr<TTurnPoint_Info>> Items;
    std::int32_t LastTopBottom = 0;
    double LastValue = 1e10;
    std::int32_t AstroMode = -1;
    std::int32_t LastIndex = 0;
    std::int32_t LastPhase = -1;
};

// The caption of a proportion ("Height: Swing/Swing(1 back)", "Nx. Turning Pt./TP(-5)", ...).
std::string ProportionDefText(const TProportion_Def& Def);

// One active zone of the analyzer's distribution.
class TLine_Type
{
public:
    TProportion_Def Def;
    double Ratio1 = 0, Ratio2 = 0;
    double Value1 = 0, Value2 = 0;
    double Time1 = 0, Time2 = 0;
    std::int32_t LastTopBottom = 0;
    std::int32_t Count = 0;
    double Percent = 0;

    // "12  35.29%  Top TP  1.2345 : 1.2410"; a time zone shows the dates of Time1 and Time2.
    std::string GetText(const TTime_Set& History) const;
};

} // namespace qv
