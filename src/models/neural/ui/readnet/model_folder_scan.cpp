/*
 * Lists a folder once into a map keyed by lower-case file name, then matches the files of a model
 * by looking up a shared stem with different extensions. ScanNeuralNetFolder uses this to build
 * the model list and FindModelFiles to get one model's real paths. Two small text helpers serve
 * the table and the price-event list.
 */
#include "models/neural/ui/readnet/model_folder_scan.hpp"

#include <algorithm>
#include <map>
#include <system_error>

namespace qv {

namespace {

// Changes only A to Z, so all other bytes of a name stay as they are and must match exactly.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The folder's regular files by their lower-case names.
std::map<std::string, std::filesystem::path> FolderFiles(const std::filesystem::path& Folder)
{
    std::map<std::string, std::filesystem::path> files;
    std::error_code ec;
    // A folder that can't be opened gives an empty map, and an error on the way ends the loop with
    // the files found so far; neither throws.
    for (std::filesystem::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        // emplace keeps the first entry, so of two names differing only in case just one is
        // listed.
        files.emplace(Lower(it->path().filename().string()), it->path());
    }
    return files;
}

} // namespace

TNNModelFiles FindModelFiles(const std::filesystem::path& Folder, const std::string& Nn1Name)
{
    const auto files = FolderFiles(Folder);
    const std::string lower = Lower(Nn1Name);
    TNNModelFiles found;
    if (lower.size() < 4 || lower.substr(lower.size() - 4) != ".nn1") return found;
    const std::string stem = lower.substr(0, lower.size() - 4);
    auto pick = [&](const char* ext) {
        const auto it = files.find(stem + ext);
        return it == files.end() ? std::filesystem::path() : it->second;
    };
    found.Nn1 = pick(".nn1");
    found.Nn2 = pick(".nn2");
    found.Nn3 = pick(".nn3");
    return found;
}

std::vector<TNNInfo> ScanNeuralNetFolder(const std::filesystem::path& Folder)
{
    const auto files = FolderFiles(Folder);
    std::vector<std::pair<std::string, std::string>> nn1; // name as found, stem in lower case
    for (const auto& [lower, path] : files)
        if (lower.size() > 4 && lower.substr(lower.size() - 4) == ".nn1")
            nn1.emplace_back(path.filename().string(), lower.substr(0, lower.size() - 4));
    // The map is ordered by lower-case names; this sort goes by the names as found, so "B.nn1"
    // comes before "a.nn1".
    std::sort(nn1.begin(), nn1.end());
    std::vector<TNNInfo> models;
    for (const auto& [name, stem] : nn1) {
        const auto nn2 = files.find(stem + ".nn2");
        const auto nn3 = files.find(stem + ".nn3");
        if (nn2 == files.end() || nn3 == files.end()) continue;
        TNNInfo info;
        // Only the ".nn3" is read here; the ".nn2" merely has to exist.
        if (!info.Read(nn3->second.string())) continue;
        info.FileName = name;
        models.push_back(std::move(info));
    }
    return models;
}

std::vector<std::string> PriceEventWords(const std::string& Text)
{
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from <= Text.size()) {
        // The min turns "not found" into the text's end. For "a@@b", from runs 0, 2, 3, 5 and
        // gives "a", nothing, "b"; 5 is past the size 4 and ends the loop.
        const std::size_t at = std::min(Text.find('@', from), Text.size());
        if (at > from) words.push_back(Text.substr(from, at - from));
        from = at + 1;
    }
    return words;
}

std::string EnoughDataMark(const TNNDescription& Block, double AvailableDays)
{
    // StringGrid1DrawCell compares with this exact "Y" to colour the light, so the two must change
    // together.
    return TrainingSpanTooShort(Block, AvailableDays) ? "N" : "Y";
}

} // namespace qv
