#pragma once
// Which bars before the learning border a network learns from and how its error is minimised; kept
// in the network model file as one block of 33 bytes (21 in "NN v5.0" files, 29 in "NN v6.0").
#include "core/lists/double_list.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

inline constexpr int TrainingRegimeBlockSize = 33;

class TTrainingRegime
{
public:
    std::uint8_t Kind =
        1; // 0 all bars, 1 last bars, 2 last bars linearly distributed, 3 multiframe, 4 manual
    std::int32_t LastBars = 1000;
    double Reserved1 = 5.0;
    double Reserved2 = 2.2;
    std::vector<std::int32_t> Importance; // per moment of the time axis: 0, 1 or 2 (kind 4)
    double MarketMemory = 6.0;            // "Stock Market Memory"
    std::int32_t MinimizeScheme = 0;      // 0 "Minimize absolute Error", 1 "Inversions Scheme"

    // Importance := one code 1 ("Regular") per moment of the time axis.
    void ResetImportance(const TOrvuDoubleList& TimeAxis) { ResetImportance(TimeAxis.Count()); }
    void ResetImportance(int Moments)
    {
        Importance.assign(static_cast<std::size_t>(std::max(Moments, 0)), 1);
    }
    // LastBars for kind 1, else 1,000,000 (kind 2 too).
    std::int32_t IntervalBars() const { return Kind == 1 ? LastBars : 1000000; }
    // MarketMemory; the period takes no part.
    double MultiframeFactor(double /*Period*/) const { return MarketMemory; }

    // All six fields, little-endian (33 bytes).
    void WriteToStream(std::string& Out) const;
    // Reads the fields the file's version tag has ("NN v5.0" 21 bytes, "NN v6.0" 29, else 33) from
    // Data; MarketMemory becomes 6.0 when absent, MinimizeScheme keeps its value when absent. The
    // number of bytes read, or -1 when Size is too short (nothing changed then).
    int ReadFromStream(const std::uint8_t* Data, std::size_t Size, const std::string& Version);
    // The block size of a version tag.
    static int BlockSize(const std::string& Version);

    // The icon of the kind in the 49 x 24 area at the canvas's origin.
    void DrawIcon(platform::Canvas& Canvas) const;
};

} // namespace qv
