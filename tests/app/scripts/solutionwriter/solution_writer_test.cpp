/*
 * Turns model descriptions into script lines and compares them with whole expected lists, so a
 * change in wording or order shows up at once. SpectrumModel and NetModel build the two kinds of
 * model, SolutionScriptLines makes the lines, and NetTail holds the ending that each neural net
 * model shares. The description tests cover the text that goes into the HTML_Info line. The last
 * test lets WriteScript put such a script on disk.
 */
#include "app/scripts/solutionwriter/solution_writer.hpp"
#include "core/programpaths/program_paths.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// The header is left at its default, which comes out as the caption "Model".
TModel SpectrumModel()
{
    TModel model;
    model.Kind = 0;
    model.Color = 255;
    return model;
}

// The hidden units, training bars, header, color and steps each return in one line of the script:
// 40 in RUN_NN, the others in NetTail. Changing a value here means changing the expected line too.
TModel NetModel(Lines LibraryLines)
{
    TModel model;
    model.Kind = 1;
    model.Lines = std::move(LibraryLines);
    model.HiddenUnits = 40;
    model.TrainingBars = 700;
    model.Header = "Net";
    model.Color = 16711680;
    model.Steps = 20000;
    return model;
}

const Lines NetTail = {"RunMacro@NN_GET_OUTPUTS@Target.out@",
                       "RunMacro@NN_SET_VISIBLE_TARGETS@",
                       "RunMacro@NN_SET_VISIBLE_COLORS@16711680",
                       "RunMacro@NN_SET_CAPTION@Net",
                       "RunMacro@NN_SET_DRAWBUTTOM",
                       "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@700",
                       "RunMacro@NN_TRAIN@20000@Training Neural Net. Please wait ...",
                       "RunMacro@NN_HIDE_INFO_PANEL",
                       "RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line",
                       "RunMacro@NN_MINIMIZE",
                       "RunMacro@UNLOCK_ALL"};

TEST(SolutionScript, SpectrumModelWritesItsStyleAndMacroLines)
{
    TModel model = SpectrumModel();
    model.Style.Name = "Mine";
    // The two opening lines are written once for the whole script; the lines from USE_QV_STYLE on
    // belong to the model.
    const Lines lines = SolutionScriptLines({model}, "about ", false);
    const Lines expected = {"VARY_TARGET",
                            "HTML_Info@about ",
                            "USE_QV_STYLE:" + AnalysisStyleToText(model.Style),
                            "RunMacro@MACRO_SPECTRUM_NN_MODEL",
                            "RunMacro@NN_SET_VISIBLE_COLORS@255",
                            "RunMacro@NN_SET_CAPTION@Model",
                            "RunMacro@NN_SET_DRAWBUTTOM",
                            "RunMacro@NN_DISABLE_BSS",
                            "RunMacro@UNLOCK_ALL"};
    EXPECT_EQ(lines, expected);
}

TEST(SolutionScript, NeuralNetModelWithoutLibraryLinesStillWritesEveryLaterLine)
{
    // Without library lines nothing stands between RUN_NN and the common ending.
    Lines expected = {"VARY_TARGET", "HTML_Info@", "RunMacro@RUN_NN@40"};
    expected.insert(expected.end(), NetTail.begin(), NetTail.end());
    EXPECT_EQ(SolutionScriptLines({NetModel({})}, "", true), expected);
}

TEST(SolutionScript, LibraryLinesByKindAndEmbedding)
{
    // Only the first two lines give output. The prefixes count in capitals only, so "library:" and
    // "fam:" are passed over like the plain note.
    const TModel model =
        NetModel({"FAM:Sun-Moon 30", "LIBRARY:lunar.mdl", "library:other.mdl", "fam:x", "Note"});
    // The marks around the name show where the text from this function ends up. Only the embedded
    // form uses it; the other writes the file name for loading at run time.
    const auto text = [](const std::string& Name) { return "<" + Name + ">"; };

    Lines loaded = SolutionScriptLines({model}, "", false, text);
    Lines embedded = SolutionScriptLines({model}, "", true, text);
    // Two opening lines and RUN_NN, two library lines and the 11 of NetTail: 16.
    ASSERT_EQ(loaded.size(), 3 + 2 + NetTail.size());
    ASSERT_EQ(embedded.size(), loaded.size());
    EXPECT_EQ(loaded[3], "RunMacro@NN_SET_FAM_INPUTS[Sun-Moon 30]@Loading the Model");
    EXPECT_EQ(loaded[4], "RunMacro@NN_ADD_MODEL_FROM_FILE@lunar.mdl@Loading the Model");
    // Embedding changes library files only; the FAM line is the same in both forms.
    EXPECT_EQ(embedded[3], loaded[3]);
    EXPECT_EQ(embedded[4], "RunMacro@NN_MODEL_FROM_STRING@<lunar.mdl>");
    EXPECT_EQ(Lines(loaded.begin() + 5, loaded.end()), NetTail);
}

TEST(SolutionScript, ModelsFollowEachOtherInListOrder)
{
    const Lines lines = SolutionScriptLines({NetModel({}), SpectrumModel()}, "", false);
    // Two opening lines, 12 for the net and 7 for the spectrum model make 21, so the second model
    // starts at index 3 + 11 = 14.
    ASSERT_EQ(lines.size(), 2 + 1 + NetTail.size() + 7);
    EXPECT_EQ(lines[2], "RunMacro@RUN_NN@40");
    EXPECT_EQ(lines[3 + NetTail.size()].rfind("USE_QV_STYLE:", 0), 0u);
}

TEST(SolutionScript, ModelsListLines)
{
    TModel net = NetModel({"FAM:a", "LIBRARY:b"});
    EXPECT_EQ(SolutionModelListLine(net), "Model FAM:a;LIBRARY:b;");
    net.Lines = {std::string(300, 'x')};
    // The cut applies to the whole line, including the word "Model" in front.
    EXPECT_EQ(SolutionModelListLine(net).size(), 255u);
    const TModel spectrum = SpectrumModel();
    EXPECT_EQ(SolutionModelListLine(spectrum),
              "Spectrum Model  " + SpectrumCalcOptionsCaption(spectrum.Style.FixedCycles));
}

TEST(SolutionDescription, MemoLinesEachTakeOneBlank)
{
    // The blank follows the last line too.
    EXPECT_EQ(SolutionDescriptionFromMemo({"line1", "line2"}), "line1 line2 ");
    EXPECT_EQ(SolutionDescriptionFromMemo({}), "");
}

TEST(SolutionDescription, HtmFileLinesJoinedWithTheAtReplaced)
{
    testsupport::ScratchFolder folder;
    // Line breaks are dropped without a blank in their place. The @ has to go because it divides
    // the parts of a script line, and the description is written behind HTML_Info@.
    testsupport::WriteBytes(folder / "d.htm", "<b>mail: a@b</b>\r\n<i>two</i>\n");
    EXPECT_EQ(SolutionDescriptionFromHtmFile((folder / "d.htm").string()),
              "<b>mail: aEMAIL_ADD_REPLACEMENTb</b><i>two</i>");
    EXPECT_EQ(SolutionDescriptionFromHtmFile((folder / "missing.htm").string()), "");
    EXPECT_EQ(SolutionDescriptionFromHtmFile(""), "");
}

TEST(SolutionScriptFile, WrittenIntoSolutionsWithTheQvExtension)
{
    testsupport::OwnProgramFolder home;
    testsupport::ScratchFolder elsewhere;
    const std::string chosen = (elsewhere / "My Plan.txt").string();
    const std::string written = WriteScript(chosen, {SpectrumModel()}, "d ", false);
    // Only the base name of the chosen path is used: folder and extension are replaced.
    // ProgramFolder's result already ends with a separator.
    EXPECT_EQ(written, ProgramFolder("Solutions") + "My Plan.qv");
    const std::string text = testsupport::ReadBytes(home.Folder() / "Solutions" / "My Plan.qv");
    // Lines end with a carriage return and a line feed, and the blank at the end of the
    // description is kept.
    EXPECT_EQ(text.rfind("VARY_TARGET\r\nHTML_Info@d \r\nUSE_QV_STYLE:", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "My Plan.txt"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "My Plan.qv"));
}

} // namespace
} // namespace qv
