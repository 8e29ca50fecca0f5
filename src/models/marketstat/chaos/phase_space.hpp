#pragma once
// The phase space of two lagged series of the price history: points (x of bar i - X lag, y of bar
// i - Y lag), coloured by where the price went next (the next bar, or the side on which it later
// leaves a band of plus or minus Delta per cent), with the statistics of a zone drawn over them and
// the up/down counts of the points along x.
#include "core/lists/pair_lists.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TTempArray;

// The modes by list position.
enum PhaseSpaceMode : int {
    PhaseOnly = 0,         // "Phase"
    PhaseNextBar = 1,      // "Next Bar Direction"
    PhaseChannel = 2,      // "Quantum Channel Direction"
    PhaseChannelChain = 3, // "Quantum Channel Dir. v.2"
    PhaseChannelHalf = 4,  // "Quantum Channel Dir. v.3"
};

inline constexpr std::int32_t PhaseUpColour = 255;        // red
inline constexpr std::int32_t PhaseDownColour = 16711680; // blue

// What the "Phase Space" page's controls say, read once per calculation.
struct PhaseSpaceSettings
{
    int XLag = 1;
    int YLag = 0;
    double XMin = -100, XMax = 100;
    int Mode = PhaseOnly;
    double Delta = 1; // per cent
};

struct PhaseSpaceResult
{
    TOrvuDoubleAndDoubleList Points; // in bar order, the tag the point's colour (0 none)
    double MinX = 1e26, MaxX = -1e26, MinY = 1e26, MaxY = -1e26;
    // The listing of the coloured points (the right "Info" box).
    std::vector<std::string> PointLines;
};

// The side on which the Close of a later bar first leaves the band of Percent per cent around the
// Close of a bar (strictly above or below), found over block extremes of the closes: the same bar,
// direction and count as walking the bars one by one (a missing Close leaves nowhere; the search
// ends with the history or after 10,000 bars).
class ChannelExits
{
public:
    // Closes[1 .. BarCount] by bar.
    ChannelExits(const TTempArray& Closes, int BarCount);
    // +1 or -1 with Steps the bars it took; 0 with Steps -1 when the band is never left.
    int Exit(int Bar, double Percent, int& Steps) const;

private:
    static constexpr int kBlock = 64;
    std::vector<double> close_; // by bar, empty closes as NaN
    std::vector<double> blockMax_, blockMin_;
    int count_ = 0;
};

// The chain of non-overlapping moves of the modes 3 and 4 (BarCount + 1 marks, 0 or the direction);
// all zero for the other modes.
std::vector<int> ChannelMarks(const ChannelExits& Exits, int BarCount, int Mode, double Delta);

// The points of bars 1 .. BarCount. Progress (0..100) every 100 bars.
void CalcPhaseSpace(const TTempArray& X, const TTempArray& Y, const TTempArray& Closes, int BarCount,
                    const PhaseSpaceSettings& Settings, PhaseSpaceResult& Result,
                    const std::function<void(int Percent)>& Progress = {});

// The zone drawn with the mouse: two corners in data units, in any order; none while X1 is 1e10.
struct PhaseZone
{
    double X1 = 1e10, Y1 = 0, X2 = 0, Y2 = 0;
    bool Exists() const { return X1 != 1e10; }
};

// The zone's statistics as the left "Info" box shows them, with the box's font colour.
struct PhaseZoneInfo
{
    std::vector<std::string> Lines;
    std::uint32_t Colour = 0; // black, red (255) or blue (16711680)
};
PhaseZoneInfo ZoneInfo(const PhaseSpaceResult& Result, const PhaseZone& Zone, const std::string& XCaption,
                       int XLag, const std::string& YCaption, int YLag);

// The up and down points counted in Bins bins of x over [MinX, MaxX], with the table's lines.
struct PhaseDistribution
{
    std::vector<int> Plus, Minus;
    int MaxCount = 0;
    std::vector<std::string> Lines;
};
PhaseDistribution DistributionByX(const PhaseSpaceResult& Result, int Bins);

} // namespace qv
