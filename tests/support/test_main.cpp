// The main of every test binary. CTest runs each test case as a process of its own, several at once,
// all with the test binary's program folder ($QUORVANE_HOME). So that cases running side by side never
// share settings files, a process that runs one case (--gtest_filter=Suite.Name, as CTest starts it)
// takes a fresh folder of that case's own inside it as its program folder. A binary started without
// CTest's environment still gets the tests' own font set and runtime folder.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

std::string SingleCaseFilter(int argc, char** argv)
{
    const std::string prefix = "--gtest_filter=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(prefix, 0) != 0) continue;
        const std::string filter = arg.substr(prefix.size());
        if (filter.empty() || filter.find_first_of("*?:-") != std::string::npos) return {};
        return filter;
    }
    return {};
}

void UseOwnProgramFolder(const std::string& testCase)
{
    const char* home = std::getenv("QUORVANE_HOME");
    if (home == nullptr || *home == '\0') return;
    std::string name;
    for (char c : testCase)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
    const std::filesystem::path folder = std::filesystem::path(home) / "cases" / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (!ec) setenv("QUORVANE_HOME", folder.c_str(), 1);
}

// The tests' fontconfig configuration and runtime folder (made by CMake in the build folder) when the
// environment names none.
void UseTestFontsAndRuntimeFolder()
{
#ifdef QUORVANE_TEST_FONTCONFIG_FILE
    setenv("FONTCONFIG_FILE", QUORVANE_TEST_FONTCONFIG_FILE, 0);
#endif
#ifdef QUORVANE_TEST_RUNTIME_DIR
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime == nullptr || *runtime == '\0') {
        std::error_code ec;
        std::filesystem::create_directories(QUORVANE_TEST_RUNTIME_DIR, ec);
        ::chmod(QUORVANE_TEST_RUNTIME_DIR, 0700);
        setenv("XDG_RUNTIME_DIR", QUORVANE_TEST_RUNTIME_DIR, 1);
    }
#endif
}

// The user's own folders are never written: the configuration, data and cache folders of the
// desktop ($XDG_CONFIG_HOME and its kin) lie inside the test binary's program folder (else a folder
// of the temporary folder), whatever the environment says.
void KeepOutOfTheUsersFolders()
{
    const char* home = std::getenv("QUORVANE_HOME");
    const std::filesystem::path base =
        home != nullptr && *home != '\0'
            ? std::filesystem::path(home) / "desktop"
            : std::filesystem::temp_directory_path() / ("quorvane-tests-" + std::to_string(::getuid()));
    for (const auto& [variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
          std::pair{"XDG_CACHE_HOME", "cache"}}) {
        const std::filesystem::path path = base / folder;
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        setenv(variable, path.c_str(), 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    UseTestFontsAndRuntimeFolder();
    if (const std::string testCase = SingleCaseFilter(argc, argv); !testCase.empty())
        UseOwnProgramFolder(testCase);
    KeepOutOfTheUsersFolders();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
