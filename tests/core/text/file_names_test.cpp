/*
 * Runs one table of names through three functions, covering both slash styles, several dots, no
 * dot and the empty name.
 */
#include "core/text/file_names.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, PartsOfNames)
{
    struct Case
    {
        const char* name;
        const char* file;
        const char* base;
        const char* knw;
    };
    // The base name ends at the first dot, but the extension starts at the last: "gdp.2010.fnd_d"
    // gives "gdp", yet becomes "gdp.2010.KNW".
    const Case cases[] = {
        {"C:\\Data\\cpi.fnd", "cpi.fnd", "cpi", "C:\\Data\\cpi.KNW"},
        {"/home/u/gdp.2010.fnd_d", "gdp.2010.fnd_d", "gdp", "/home/u/gdp.2010.KNW"},
        {"x.txt", "x.txt", "x", "x.KNW"},
        {"plain", "plain", "plain", "plain.KNW"},
        // A dot in a folder is not an extension.
        {"DYN.old\\base", "base", "base", "DYN.old\\base.KNW"},
        {"", "", "", ".KNW"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(qv::FileBaseName(c.name), c.base) << c.name;
        EXPECT_EQ(qv::ChangeFileExt(c.name, ".KNW"), c.knw) << c.name;
    }
}

} // namespace
