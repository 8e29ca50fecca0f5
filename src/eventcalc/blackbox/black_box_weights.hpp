#pragma once
// The black-box weights: for every aspect 1..50 and every ordered pair of the 40 body slots a signed
// weight -100..100, one table for each direction of the aspect (the angle from the first body to the
// second within 0-180 or within 180-360 degrees), and beside them the status marks (1: the weight is
// set). Weight (a, x, y) is byte (a - 1) x 1600 + x x 40 + y of its table. The tables start at 0.
// One program-wide pair of tables lives from the main window's creation to its end.
#include "core/lists/byte_set.hpp"
#include "core/settings/aspect_settings.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

inline constexpr int BlackBoxAspects = 50;
inline constexpr int BlackBoxBodies = 40;
inline constexpr int BlackBoxTableBytes = BlackBoxAspects * BlackBoxBodies * BlackBoxBodies; // 80,000

using BlackBoxTable = std::array<std::int8_t, BlackBoxTableBytes>;

// The byte of aspect a (1..50), bodies x and y (0..39).
constexpr int BlackBoxIndex(int A, int X, int Y)
{
    return (A - 1) * BlackBoxBodies * BlackBoxBodies + X * BlackBoxBodies + Y;
}

class TBlackBoxVeights
{
public:
    TBlackBoxVeights();

    TByteSet AspectsInUse;               // the aspects in use
    std::unique_ptr<BlackBoxTable> Low;  // 0-180
    std::unique_ptr<BlackBoxTable> High; // 180-360
    std::string Text;

    BlackBoxTable& Direction(int D) { return D == 0 ? *Low : *High; }
    // Stores V (limited to -100..100) for (A, X, Y) and (A, Y, X) in direction D.
    void SetPair(int D, int A, int X, int Y, int V);
};

class TBlackBoxVeightsStatus
{
public:
    TBlackBoxVeightsStatus();

    std::unique_ptr<BlackBoxTable> Low;
    std::unique_ptr<BlackBoxTable> High;

    BlackBoxTable& Direction(int D) { return D == 0 ? *Low : *High; }
};

// When set, a reader of the weights takes aspect 1's weights for every aspect.
inline std::uint8_t BlackBoxConjunctionWeights = 0;

// A typed weight: its integer value limited to -100..100, 0 when it does not read.
int ReadBlackBoxWeight(const std::string& Text);

// The program's tables (made with the main window; none before); they start with the aspects of the
// program's list in use.
TBlackBoxVeights* ProgramBlackBoxWeights();
TBlackBoxVeightsStatus* ProgramBlackBoxStatus();
void CreateProgramBlackBox();
void FreeProgramBlackBox();

} // namespace qv
