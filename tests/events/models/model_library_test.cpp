// The model library: categories, models by prefix, templates and their copies, the window's choices.
#include "events/models/model_library.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// The tests build small libraries in scratch folders and follow a model from the index to its
// copy. The index file gives the category codes, a code selects model files by the part of their
// name before the caret, and the keys read from a template are what MakeTemplateCopy replaces.
// Descriptions, documents and the stored window choices are checked on their own.
TEST(ModelLibrary, CategoriesOfTheIndex)
{
    testsupport::ScratchFolder dir;
    // Entries are separated by @ and their fields by a caret. The third field of "X2^Cycles^more"
    // is ignored, and "bare" without a caret is a code with an empty caption.
    testsupport::WriteBytes(dir / "db.ini", "[OPTIONS]\nITEMS=abc^Trend models@X2^Cycles^more@bare\n");
    const std::vector<TModelCategory> categories = ReadModelCategories(dir / "db.ini");
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].Code, "abc");
    EXPECT_EQ(categories[0].Caption, "Trend models");
    EXPECT_EQ(categories[1].Caption, "Cycles");
    EXPECT_EQ(categories[2].Code, "bare");
    EXPECT_EQ(categories[2].Caption, "");

    testsupport::WriteBytes(dir / "empty.ini", "[OPTIONS]\nITEMS=\n");
    EXPECT_TRUE(ReadModelCategories(dir / "empty.ini").empty());
    EXPECT_TRUE(ReadModelCategories(dir / "missing.ini").empty());
}

TEST(ModelLibrary, ModelsOfACategoryByPrefixWithoutRegardToCase)
{
    testsupport::ScratchFolder dir;
    // The part before the caret must match as a whole: "ABCD^Other" only begins with the code and
    // "XY^abc" has it in the wrong place. "ABC^Doc.doc" fails the file mask.
    for (const char* name :
         {"ABC^Model.lmd", "abc^second.v2.LMD", "ABCD^Other.lmd", "XY^abc.lmd", "ABC^Doc.doc"})
        testsupport::WriteBytes(dir / name, "");
    const std::vector<TLibraryModel> models = ListLibraryModels(dir.path(), "abc", "*.lmd");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].Name, "Model");
    EXPECT_EQ(models[0].File, dir / "ABC^Model.lmd");
    // The name ends at the first dot, so "second.v2.LMD" becomes "second".
    EXPECT_EQ(models[1].Name, "second");
    EXPECT_TRUE(ListLibraryModels(dir / "missing", "abc", "*.lmd").empty());
}

TEST(ModelLibrary, TemplateCopyLandsInIniWithTheChosenBody)
{
    testsupport::OwnProgramFolder home;
    testsupport::ScratchFolder lib;
    const std::string model =
        "[OPTIONS]\r\nHEADER=Mars @OBJECT1\r\n[Event0]\r\nP0=@OBJECT1\r\nP1=@OBJECT1@OBJECT1\r\n"
        "[REPLACE]\r\n@HEADER_OBJECT1=Planet\r\n@OBJECT1=\r\n";
    testsupport::WriteBytes(lib / "ABC^Tpl.lmd", model);

    const TModelTemplate tpl = ReadModelTemplate(lib / "ABC^Tpl.lmd");
    EXPECT_EQ(tpl.Replacements, (std::vector<std::string>{"@HEADER_OBJECT1", "@OBJECT1"}));
    EXPECT_EQ(tpl.ObjectCaption, "Planet");

    const fs::path copy = MakeTemplateCopy(lib / "ABC^Tpl.lmd", tpl.Replacements, 4);
    EXPECT_EQ(copy.parent_path(), home.Folder() / "Ini");
    EXPECT_EQ(copy.filename(), "ABC^Tpl.lmd");
    // Both keys were passed, yet the @HEADER_OBJECT1 line stays as it was. Each @OBJECT1 becomes
    // 4, so the doubled one in P1 gives 44, and the key inside [REPLACE] is replaced too.
    EXPECT_EQ(testsupport::ReadBytes(copy),
              "[OPTIONS]\r\nHEADER=Mars "
              "4\r\n[Event0]\r\nP0=4\r\nP1=44\r\n[REPLACE]\r\n@HEADER_OBJECT1=Planet\r\n4=\r\n");
    EXPECT_EQ(testsupport::ReadBytes(lib / "ABC^Tpl.lmd"), model);

    // Other keys only: the copy is the model unchanged (and replaces the earlier copy).
    const fs::path plain = MakeTemplateCopy(lib / "ABC^Tpl.lmd", {"@OTHER"}, 4);
    EXPECT_EQ(plain, copy);
    EXPECT_EQ(testsupport::ReadBytes(plain), model);
    EXPECT_THROW(MakeTemplateCopy(lib / "missing.lmd", {"@OBJECT1"}, 1), std::exception);
}

TEST(ModelLibrary, DescriptionAndDocumentOfAModel)
{
    testsupport::ScratchFolder dir;
    testsupport::WriteBytes(dir / "list.lmd", "[OPTIONS]\nUSERNAME=My list\nHEADER=Ignored\n");
    testsupport::WriteBytes(dir / "model.hyp", "[OPTIONS]\nHEADER=The header\n");
    testsupport::WriteBytes(dir / "model.DOC", "");
    // The list has a HEADER as well, but its USERNAME is the description.
    EXPECT_EQ(ModelDescription(dir / "list.lmd"), "My list");
    EXPECT_EQ(ModelDescription(dir / "model.hyp"), "The header");
    // The document is found although its extension is in capitals, and the path keeps the spelling
    // on disk.
    EXPECT_EQ(ModelDocument(dir / "model.hyp"), dir / "model.DOC");
    EXPECT_FALSE(ModelDocument(dir / "list.lmd"));
}

TEST(ModelLibrary, WindowChoicesRoundTripAndDefaults)
{
    testsupport::OwnProgramFolder home;
    // Nothing is stored yet, so the defaults passed in come back.
    const auto none = LoadReadModelChoices({-1, -1, 1});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Body, 1);
    SaveReadModelChoices({2, 5, -1});
    // The defaults differ from the stored values, so a value that was not read would show. The
    // stored -1 comes back as -1 and is not taken for a missing one.
    const auto stored = LoadReadModelChoices({0, 0, 1});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Category, 2);
    EXPECT_EQ(stored->Model, 5);
    EXPECT_EQ(stored->Body, -1);
}

} // namespace
