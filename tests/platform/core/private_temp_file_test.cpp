/*
 * Checks that a private temporary file is created empty, under a unique name, readable and
 * writable by its owner alone, and removed with its object. The runtime folder is preferred, and
 * the temporary folder serves when that one is missing.
 */
#include "platform/private_temp_file.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::Listing;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& file)
{
    struct stat st
    {
    };
    // Gives 0 if stat fails, which cannot pass for the expected 0600.
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(PrivateTempFile, OnlyTheUserReadsItAndItGoesAway)
{
    ScratchFolder runtime, temp;
    const ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
    const ScopedEnv tmpdir("TMPDIR", temp.path().c_str());
    fs::path made;
    {
        // Two objects with the same name at once must still get different files.
        const platform::PrivateTempFile a("Temp10$.$$$"), b("Temp10$.$$$");
        made = a.Path();
        EXPECT_EQ(made.parent_path(), runtime.path());
        // rfind with position 0 tests for a prefix. The five characters "$.$$$" become five
        // underscores.
        EXPECT_EQ(made.filename().string().rfind("quorvane-Temp10_____-", 0), 0u); // no path characters
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_EQ(ModeOf(made), 0600u);
        EXPECT_EQ(fs::file_size(made), 0u);
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(Listing(runtime.path()).empty());

    // Without a runtime folder: the temporary folder.
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", (runtime.path() / "missing").c_str());
    const platform::PrivateTempFile c("x");
    EXPECT_EQ(c.Path().parent_path(), temp.path());
}

} // namespace
