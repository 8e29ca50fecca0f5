/*
 * Gives tests folders on disk, whole-file reading and writing, and temporary environment changes.
 * TestHome reads QUORVANE_HOME anew at each call, so FreshFolder follows whatever a ScopedEnv has
 * set at that moment. OwnProgramFolder builds on both: it makes a folder under the current home,
 * then points the variable at it until destruction.
 */
#include "support/program_folders.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

fs::path CurrentTestFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshFolder(info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test");
}

} // namespace

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "qv-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path_ = name.data();
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

fs::path TestHome()
{
    const char* home = std::getenv("QUORVANE_HOME");
    return home && *home ? fs::path(home) : fs::temp_directory_path();
}

fs::path FreshFolder(const std::string& name)
{
    const fs::path dir = TestHome() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteBytes(const fs::path& file, std::string_view data)
{
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Binary mode keeps the CR, so "a\r\n" arrives as "a\r" and is cut to "a".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    // The old value is copied before setenv, which may invalidate getenv's pointer; had_ tells an
    // unset variable from an empty one.
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

// folder_ is declared before env_, so its path is worked out while the previous QUORVANE_HOME
// still holds.
OwnProgramFolder::OwnProgramFolder() : folder_(CurrentTestFolder()), env_("QUORVANE_HOME", folder_.c_str()) {}

} // namespace testsupport
