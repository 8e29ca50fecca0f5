/*
 * Keeps PictureFormula in a file between runs, treating it as raw bytes rather than text. Loading
 * strips one line end and saving adds one, so the two must change together.
 */
#include "app/startup/planetary_picture_file.hpp"

#include "core/positionformulas/position_formulas.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"

#include <exception>

namespace qv {

std::string PlanetaryPictureFromFileText(const std::string& Text)
{
    std::string formula = Text;
    // Only one line end is removed. Bytes 5, 13, 10, 13, 10 give the formula 5, 13, 10, whose last
    // two bytes are slots.
    if (formula.size() >= 2 && formula.compare(formula.size() - 2, 2, "\r\n") == 0)
        formula.resize(formula.size() - 2);
    else if (!formula.empty() && formula.back() == '\n')
        formula.pop_back();
    // Cutting after the line end is gone lets a full formula of 50 bytes, 52 in the file, survive
    // whole.
    if (formula.size() > PlanetaryPictureCapacity) formula.resize(PlanetaryPictureCapacity);
    return formula;
}

bool LoadPlanetaryPictureFile()
{
    try {
        const auto bytes = platform::ReadFileBytes(ProgramPath(ProgramFolder() + PlanetaryPictureFileName));
        if (!bytes) return false;
        // Assigned only after a successful read, so a failure leaves the old formula.
        PictureFormula = PlanetaryPictureFromFileText(std::string(bytes->begin(), bytes->end()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SavePlanetaryPictureFile()
{
    try {
        std::string formula = PictureFormula;
        if (formula.size() > PlanetaryPictureCapacity) formula.resize(PlanetaryPictureCapacity);
        platform::SaveFileAtomically(ProgramPath(ProgramFolder() + PlanetaryPictureFileName),
                                     formula + "\r\n");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv
