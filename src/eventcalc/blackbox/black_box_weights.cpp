/*
 * Holds the program-wide weight and status tables behind two owning pointers and turns typed text
 * into a weight. CreateProgramBlackBox replaces both objects with zeroed ones and
 * FreeProgramBlackBox drops them, so a pointer got from the accessors dangles after either call.
 */
#include "eventcalc/blackbox/black_box_weights.hpp"

#include "core/aspects/aspects.hpp"

#include <algorithm>
#include <charconv>

namespace qv {

namespace {

std::unique_ptr<TBlackBoxVeights> programWeights;
std::unique_ptr<TBlackBoxVeightsStatus> programStatus;

std::unique_ptr<BlackBoxTable> ZeroTable()
{
    auto t = std::make_unique<BlackBoxTable>();
    t->fill(0);
    return t;
}

} // namespace

TBlackBoxVeights::TBlackBoxVeights() : Low(ZeroTable()), High(ZeroTable()) {}

void TBlackBoxVeights::SetPair(int D, int A, int X, int Y, int V)
{
    // Out-of-range indexes are ignored, as they would address bytes outside the table. The limit
    // is applied before narrowing because a V of 200 would wrap in eight bits. Aspect 2 with
    // bodies 3 and 5 writes bytes 1725 and 1803.
    if (A < 1 || A > BlackBoxAspects || X < 0 || X >= BlackBoxBodies || Y < 0 || Y >= BlackBoxBodies) return;
    const auto v = static_cast<std::int8_t>(std::clamp(V, -100, 100));
    BlackBoxTable& t = Direction(D);
    t[static_cast<std::size_t>(BlackBoxIndex(A, X, Y))] = v;
    t[static_cast<std::size_t>(BlackBoxIndex(A, Y, X))] = v;
}

TBlackBoxVeightsStatus::TBlackBoxVeightsStatus() : Low(ZeroTable()), High(ZeroTable()) {}

int ReadBlackBoxWeight(const std::string& Text)
{
    std::size_t a = Text.find_first_not_of(' ');
    std::size_t b = Text.find_last_not_of(' ');
    if (a == std::string::npos) return 0;
    const char* first = Text.data() + a;
    const char* last = Text.data() + b + 1;
    // from_chars accepts a minus but no plus, so the plus is stepped over here. Text left over
    // after the number, as in "12a", makes the weight 0.
    if (*first == '+') ++first;
    long long v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    if (error != std::errc() || end != last) {
        // An integer too large to read is still a weight at the limit.
        if (error == std::errc::result_out_of_range) return *first == '-' ? -100 : 100;
        return 0;
    }
    return static_cast<int>(std::clamp<long long>(v, -100, 100));
}

TBlackBoxVeights* ProgramBlackBoxWeights()
{
    return programWeights.get();
}

TBlackBoxVeightsStatus* ProgramBlackBoxStatus()
{
    return programStatus.get();
}

void CreateProgramBlackBox()
{
    programWeights = std::make_unique<TBlackBoxVeights>();
    // The aspects of the program's list in use (nothing else fills the set).
    for (int a = 1; a <= std::min(BlackBoxAspects, AspectKindsInUse()); ++a)
        programWeights->AspectsInUse.set(static_cast<std::size_t>(a));
    programStatus = std::make_unique<TBlackBoxVeightsStatus>();
}

void FreeProgramBlackBox()
{
    programWeights.reset();
    programStatus.reset();
}

} // namespace qv
