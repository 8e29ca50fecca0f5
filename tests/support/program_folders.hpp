#pragma once
// Folders and files of tests: a fresh folder removed afterwards, a program folder of the running
// test's own, an environment variable set for one test, and reading and writing whole files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder for one test (under the system's temporary folder), removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }

private:
    std::filesystem::path path_;
};

// The folder the tests' files go to: the program folder $QUORVANE_HOME (CTest gives each test binary
// its own), else the system's temporary folder.
std::filesystem::path TestHome();
// The folder `name` inside TestHome(), emptied (and made) first; it stays afterwards.
std::filesystem::path FreshFolder(const std::string& name);

// Writes the bytes as the whole file (its folders made first); reads a whole file (empty when it
// cannot be read).
void WriteBytes(const std::filesystem::path& file, std::string_view data);
std::string ReadBytes(const std::filesystem::path& file);
// A whole file's lines without their line ends (CR LF or LF).
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// The names in a folder, sorted (to show that no temporary file is left behind).
std::vector<std::string> Listing(const std::filesystem::path& folder);

// Sets (or, with nullptr, removes) an environment variable for one test and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// While it lives, the program folder ($QUORVANE_HOME) is a fresh folder of the running test's own
// (inside the test binary's program folder, else the temporary folder), so test cases that CTest
// runs side by side never share settings files.
class OwnProgramFolder
{
public:
    OwnProgramFolder();
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    ScopedEnv env_;
};

} // namespace testsupport
