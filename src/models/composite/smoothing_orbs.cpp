/*
 * Holds the program's one table of special orbs in memory, answers and edits single pairs, and
 * moves the whole table to and from a file. Single access goes through a range test and a flat
 * offset that matches the file's order. Loading replaces the table, so edits must be saved before
 * it.
 */
#include "models/composite/smoothing_orbs.hpp"

#include "core/binary/little_endian.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"

#include <cmath>
#include <fstream>
#include <system_error>
#include <vector>

namespace qv {

namespace {

bool InTable(int Plane, int Body1, int Body2)
{
    return Plane >= 0 && Plane < SmoothingOrbPlanes && Body1 >= 0 && Body1 < SmoothingOrbBodies &&
           Body2 >= 0 && Body2 < SmoothingOrbBodies;
}

// Does no range test itself. Plane 1 with bodies 2 and 3 gives (1 * 40 + 2) * 40 + 3 = 1683, which
// is byte 6732 in the file.
std::size_t Offset(int Plane, int Body1, int Body2)
{
    return static_cast<std::size_t>((Plane * SmoothingOrbBodies + Body1) * SmoothingOrbBodies + Body2);
}

} // namespace

TSmoothingOrbTable& SmoothingOrbTable()
{
    static TSmoothingOrbTable table{};
    return table;
}

float SmoothingOrbAt(int Plane, int Body1, int Body2)
{
    return InTable(Plane, Body1, Body2) ? SmoothingOrbTable()[Offset(Plane, Body1, Body2)] : 0.0f;
}

// Writing both orders makes the result independent of which body comes first. Storing 0 removes
// the special case.
void SetSmoothingOrb(int Plane, int Body1, int Body2, double Value)
{
    if (!InTable(Plane, Body1, Body2)) return;
    const float v = static_cast<float>(std::fabs(Value));
    SmoothingOrbTable()[Offset(Plane, Body1, Body2)] = v;
    SmoothingOrbTable()[Offset(Plane, Body2, Body1)] = v;
}

void ClearSmoothingOrbPlane(int Plane)
{
    if (Plane < 0 || Plane >= SmoothingOrbPlanes) return;
    for (int i = 0; i < SmoothingOrbBodies; ++i)
        for (int j = 0; j < SmoothingOrbBodies; ++j)
            SmoothingOrbTable()[Offset(Plane, i, j)] = 0.0f;
}

bool LookupSmoothingOrb(int Body1, int Body2, int Coordinate, double& Orb, double Default)
{
    Orb = Default;
    const float v = SmoothingOrbAt(Coordinate, Body1, Body2);
    if (v == 0.0f) return false;
    // Values read from a file bypass SetSmoothingOrb and can be negative, so the sign is dropped
    // here as well.
    Orb = std::fabs(static_cast<double>(v));
    return true;
}

bool ReadSmoothingOrbs(const std::filesystem::path& File)
{
    TSmoothingOrbTable& table = SmoothingOrbTable();
    // Cleared before the file is opened, so a failed opening also loses the earlier values.
    table.fill(0.0f);
    std::ifstream in(File, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> bytes(SmoothingOrbFileBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // Only whole values are taken: 10 bytes give 2 values, and the last 2 bytes are ignored.
    for (std::size_t k = 0; k + 4 <= got; k += 4)
        table[k / 4] = GetSingleLE(bytes.data() + k);
    return true;
}

bool WriteSmoothingOrbs(const std::filesystem::path& File)
{
    std::string data(SmoothingOrbFileBytes, '\0');
    const TSmoothingOrbTable& table = SmoothingOrbTable();
    for (std::size_t k = 0; k < table.size(); ++k)
        PutSingleLE(table[k], reinterpret_cast<std::uint8_t*>(data.data()) + 4 * k);
    try {
        platform::SaveFileAtomically(File, data);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LoadSmoothingOrbs()
{
    SmoothingOrbTable().fill(0.0f);
    try {
        const std::filesystem::path own = ProgramPath(ProgramFolder() + SmoothingOrbFileName);
        std::error_code ec;
        // An error while checking counts as absent and leads to the start file. If the own file
        // exists but cannot be opened, the start file is not tried and the table stays zero.
        if (std::filesystem::exists(own, ec))
            ReadSmoothingOrbs(own);
        else
            ReadSmoothingOrbs(ProgramPath(ProgramFolder() + SmoothingOrbStartFileName));
    } catch (const std::exception&) {
    }
}

void SaveSmoothingOrbs()
{
    try {
        WriteSmoothingOrbs(ProgramPath(ProgramFolder() + SmoothingOrbFileName));
    } catch (const std::exception&) {
    }
}

} // namespace qv
