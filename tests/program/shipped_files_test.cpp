// The data files the program opens by a fixed name, at start or from a window, are in a program
// folder that started empty, once the program has started on it: each opens and holds something.
#include "astro/atlas/atlas.hpp"
#include "chart/tool/tool_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "platform/path_resolver.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* SessionVariable = "QUORVANE_SHIPPED_FILES_SESSION";

struct FixedName
{
    std::string Name; // as the program names it
    const char* OpenedBy;
};

// Every data file without a default of its own that the program reads by a fixed name. (Settings
// files the program writes itself, and the files a Part lets be absent, are not in the table.)
std::vector<FixedName> FixedNames()
{
    std::vector<FixedName> names = {
        {"TZ.tz_def", "the start: the program's time-zone history"},
        {"NY.tz", "the exchange location's zone histories"},
        {qv::AtlasRegionsFileName, "the atlas"},
        {"atlas_2.dat", "the atlas"},
        {"atlas_3.dat", "the atlas"},
        {qv::TownIndexFileName, "the atlas"},
        {qv::TownDataIndexFileName, "the atlas"},
        {"World.map", "the eclipse finder's map"},
        {"AtlasT.twn", "the eclipse finder's map"},
        {std::string("Lib\\") + qv::SupportResistanceLibraryFileName,
         "the Charting Tool's Standard Criteria"},
        {"Lib\\stand_graded_speed.hyp", "the Bradley model editor, the TP astro indicator, the NN library"},
        {"Lib\\stand_graded_speed_no_moon.hyp", "the Bradley model editor, the TP astro indicator"},
        {qv::ChartKindsFileName, "the main window's chart kinds, the ephemeris"},
    };
    return names;
}

// The folders that file dialogs open in by a fixed name from the first start on.
const std::vector<FixedName> FixedFolders = {
    {"TIME_SET", "Download Price History"},
};

void OpenEveryFixedName(qv::TForm1&)
{
    for (const FixedName& f : FixedFolders) {
        const platform::ResolvedPath p = platform::ResolveInProgramFolder(f.Name);
        EXPECT_TRUE(p.exists && fs::is_directory(p.path)) << f.Name << " (" << f.OpenedBy << ") is missing";
    }
    for (const FixedName& f : FixedNames()) {
        const platform::ResolvedPath p = platform::ResolveInProgramFolder(f.Name);
        EXPECT_TRUE(p.exists) << f.Name << " (" << f.OpenedBy << ") is missing";
        std::ifstream in(p.path, std::ios::binary);
        EXPECT_TRUE(in.good()) << f.Name << " does not open";
        EXPECT_NE(in.peek(), std::ifstream::traits_type::eof()) << f.Name << " is empty";
    }
}

TEST(ShippedFilesSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") testsupport::RunProgramWith(OpenEveryFixedName);
}

TEST(ShippedFiles, EveryFileOpenedByAFixedNameIsThereAfterTheFirstStart)
{
    const fs::path home = testsupport::FreshFolder("shipped_home");
    ASSERT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "1", "ShippedFilesSession.DISABLED_Run*", home));
}

} // namespace
