// The main of every test binary. CTest runs each test case as a process of its own, several at once,
// all with the test binary's program folder ($QUORVANE_HOME). So that cases running side by side never
// share settings files, a process that runs one case (--gtest_filter=Suite.Name, as CTest starts it)
// takes a fresh folder of that case's own inside it as its program folder.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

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

} // namespace

int main(int argc, char** argv)
{
    if (const std::string testCase = SingleCaseFilter(argc, argv); !testCase.empty())
        UseOwnProgramFolder(testCase);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
