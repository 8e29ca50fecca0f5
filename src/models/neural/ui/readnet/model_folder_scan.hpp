#pragma once
// The listing of a folder of saved network models: every ".nn1" file (any letter case) whose ".nn2"
// and ".nn3" lie beside it, with the header and description block of its ".nn3". Trios with a missing
// file, and ".nn3" files shorter than the header or of another version, are left out silently.
#include "models/neural/net/neuro_net.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// The complete trios of Folder in the order of their ".nn1" names; each TNNInfo's FileName is the
// ".nn1" file's name as found (no folder).
std::vector<TNNInfo> ScanNeuralNetFolder(const std::filesystem::path& Folder);

// The names of the trio's three files as they are on the disk (empty where one is missing).
struct TNNModelFiles
{
    std::filesystem::path Nn1, Nn2, Nn3;
};
TNNModelFiles FindModelFiles(const std::filesystem::path& Folder, const std::string& Nn1Name);

// The words of a price-events text ("@" between them; empty words left out).
std::vector<std::string> PriceEventWords(const std::string& Text);

// "Y" when the available days are enough for the model, else "N".
std::string EnoughDataMark(const TNNDescription& Block, double AvailableDays);

} // namespace qv
