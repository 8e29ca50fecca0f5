/*
 * Checks the listing of a model library folder: files are written to a scratch folder, listed once
 * and compared for order, protection and description. A description is then split into its lines
 * at "^".
 */
#include "models/neural/generators/library_models.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LibraryModels, ProtectedFirstThenDescribedModels)
{
    testsupport::ScratchFolder folder;
    const auto lib = folder / "lib";
    std::filesystem::create_directories(lib);
    // The first HEADER line supplies the description, without its line end; the second is ignored.
    testsupport::WriteBytes(lib / "b.hyp",
                            "[MODEL]\r\nHEADER=Moon and Sun^Second phrase\r\nHEADER=later\r\n");
    testsupport::WriteBytes(lib / "A.HYP", "first line\nlast\nxxHEADER=the end");
    testsupport::WriteBytes(lib / "c.Hyp", "nothing here\n");
    testsupport::WriteBytes(lib / "z.hpp", "binary");
    testsupport::WriteBytes(lib / "Y.HPP", "binary");
    testsupport::WriteBytes(lib / "notes.txt", "HEADER=not a model");
    std::filesystem::create_directories(lib / "sub.hyp");
    const std::vector<qv::TLibraryModel> models = qv::ListLibraryModels(lib);
    ASSERT_EQ(models.size(), 5u);
    // The .hpp files come first, then the .hyp files, each group sorted without regard to case.
    // The text file and the folder named sub.hyp are left out, so 5 of the 7 entries remain.
    const char* names[] = {"Y.HPP", "z.hpp", "A.HYP", "b.hyp", "c.Hyp"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(models[i].Name, names[i]) << i;
    EXPECT_TRUE(models[0].Protected);
    EXPECT_EQ(models[0].Description, "Protected Model");
    EXPECT_FALSE(models[2].Protected);
    // The line less its first 7 characters, wherever "HEADER=" is in it; the last line counts too.
    EXPECT_EQ(models[2].Description, "R=the end");
    EXPECT_EQ(models[3].Description, "Moon and Sun^Second phrase");
    EXPECT_EQ(models[4].Description, "No Info");
    EXPECT_EQ(qv::LibraryDescriptionLines(models[3].Description),
              (std::vector<std::string>{"Moon and Sun", "Second phrase"}));
    EXPECT_EQ(qv::LibraryDescriptionLines("one"), (std::vector<std::string>{"one"}));
    // A missing folder gives an empty list, not an exception.
    EXPECT_TRUE(qv::ListLibraryModels(folder / "missing").empty());
}

} // namespace
