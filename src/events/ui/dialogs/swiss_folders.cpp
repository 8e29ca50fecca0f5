/*
 * Probes Swiss Ephemeris data folders by asking the library for a position and reading only
 * whether the calculation succeeded. The single-folder test and the asteroid count build their
 * settings with the same helper. The search itself knows nothing of the library: its two callbacks
 * decide which folders are kept and when to stop.
 */
#include "events/ui/dialogs/swiss_folders.hpp"

#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <system_error>

namespace qv {

namespace {

SwissEphemSettings TestSettings(const std::string& Folder, bool Loaded)
{
    SwissEphemSettings s;
    s.Loaded = Loaded;
    s.MainFolder = Folder;
    // Emptied so that data in a second folder cannot make Folder pass.
    s.SecondFolder.clear();
    return s;
}

bool LeftOut(const std::filesystem::path& Folder)
{
    const std::string p = Folder.lexically_normal().generic_string();
    for (const char* skipped : {"/proc", "/sys", "/dev"}) {
        const std::string s = skipped;
        // The added slash keeps the match to whole names: /dev/shm is left out, /devices is not.
        if (p == s || p.rfind(s + "/", 0) == 0) return true;
    }
    return false;
}

} // namespace

bool SwissFolderWorks(const std::string& Folder, bool Loaded)
{
    if (!Loaded || Folder.empty()) return false;
    SwissResults results{};
    return SwissEphemCalc(15, JulianCenturies1900(1950, 1, 1, 0), results, TestSettings(Folder, Loaded));
}

int CountSwissAsteroids(const std::string& Folder, bool Loaded, int Last,
                        const std::function<bool(int Number, int Count)>& Progress)
{
    const SwissEphemSettings settings = TestSettings(Folder, Loaded);
    const double t = JulianCenturies1900(1990, 1, 1, 0);
    int count = 0;
    for (int n = 1; n <= Last; ++n) {
        SwissResults results{};
        // With the library off or no folder, the loop still runs and reports a count of 0.
        if (Loaded && !Folder.empty() && SwissEphemCalc(AsteroidBodyOffset + n, t, results, settings))
            ++count;
        if (Progress && !Progress(n, count)) break;
    }
    return count;
}

std::string SwissAsteroidCountText(int Count, int Number)
{
    return std::to_string(Count) + " asteroids available (from " + std::to_string(Number) + ")";
}

std::vector<std::string> FindSwissFolders(const std::filesystem::path& Start,
                                          const std::function<bool(const std::string&)>& Works,
                                          const std::function<bool(const std::string&)>& Visit)
{
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::vector<fs::path> pending{Start};
    while (!pending.empty()) {
        const fs::path folder = std::move(pending.back());
        pending.pop_back();
        if (LeftOut(folder)) continue;
        const std::string text = folder.string();
        // Stopping here keeps what was found so far; this folder is not tested.
        if (Visit && !Visit(text)) break;
        if (Works && Works(text)) found.push_back(text);
        std::error_code ec;
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        if (ec) continue;
        std::vector<fs::path> children;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::error_code sec;
            // symlink_status reports a link as a link, so a loop of links cannot trap the search.
            const fs::file_status st = it->symlink_status(sec);
            if (!sec && fs::is_directory(st)) children.push_back(it->path());
        }
        // Depth first, in name order.
        std::sort(children.begin(), children.end());
        // Pushed in reverse because the stack pops its last entry first: children a, b, c go in as
        // c, b, a, so a and its subtree come before b.
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            pending.push_back(*c);
    }
    return found;
}

} // namespace qv
