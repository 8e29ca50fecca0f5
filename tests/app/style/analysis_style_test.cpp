/*
 * Writes analysis styles as text and reads them back, checking what survives, what is cut and what
 * replaces a field that does not read. The text is nested: \x02 parts the top-level fields, \x01
 * the values inside one of them and \x04 the parts of a metric. The later tests put the same text
 * into the default entry and into style files, in a program folder of their own, and compare
 * styles by their text.
 */
#include "app/style/analysis_style.hpp"
#include "app/style/style_files.hpp"
#include "core/notify/user_messages.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace qv {
namespace {

// The style text with every top-level field replaced where Replace names it (1-based).
std::string WithField(const std::string& Text, int N, const std::string& Value, char Separator)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : Text) {
        if (c == Separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added after the loop. An N beyond the number
    // of fields makes at() throw instead of changing nothing.
    fields.push_back(field);
    fields.at(static_cast<std::size_t>(N - 1)) = Value;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? std::string(1, Separator) : std::string()) + fields[i];
    return out;
}

T_QV_All_Options RoundTrip(const T_QV_All_Options& Style)
{
    T_QV_All_Options back;
    // A name unlike any expected one, so that a name which was not read cannot pass for a correct
    // result.
    back.Name = "something else";
    AnalysisStyleFromText(back, AnalysisStyleToText(Style));
    return back;
}

TEST(AnalysisStyleText, NameAndDescriptionRoundTrip)
{
    T_QV_All_Options s;
    s.Name.clear();
    s.Description.clear();
    const std::string text = AnalysisStyleToText(s);
    // An empty name and an empty description are each written as one blank, so neither field is
    // empty in the text. Reading turns the blank name into the default one and the blank
    // description into an empty one.
    EXPECT_EQ(text.substr(0, 4), std::string(" \x02 \x02"));
    T_QV_All_Options back = RoundTrip(s);
    EXPECT_EQ(back.Name, "Default Style");
    EXPECT_EQ(back.Description, "");

    s.Name = "Mine";
    // \x02 would end the field in the middle of the description, so it is dropped from the line.
    s.Description = DescriptionFromLines({"first line", "second\x02 line"});
    back = RoundTrip(s);
    EXPECT_EQ(back.Name, "Mine");
    EXPECT_EQ(DescriptionLines(back.Description), (std::vector<std::string>{"first line", "second line"}));

    // Names are cut to 50 characters on the way through the text.
    s.Name = std::string(60, 'n');
    EXPECT_EQ(RoundTrip(s).Name, std::string(50, 'n'));
}

TEST(AnalysisStyleText, EveryFieldRoundTrips)
{
    T_QV_All_Options s;
    s.AstroCriteria.Algorithm = 0;
    s.AstroCriteria.ProjectionCycles = 3.25;
    s.AstroCriteria.Objects = MakeByteSet({1, 7, 201, 255}); // members above 200 survive
    s.AstroCriteria.AccuracyMoon = 0.000125;
    s.AstroCriteria.Restriction = 4321;
    s.AstroRegime = {3, 250, 2.5, 16};
    s.FixedCycles.BasicIntervalKind = 2;
    s.FixedCycles.IntervalBars = 777;
    s.FixedCycles.MetricKind = 2;
    s.FixedCycles.Metric = {1, 3, 4, 1, 2};
    s.FixedCycles.WaveletCycles = 9;
    s.FixedCycles.Restriction = 555;
    s.FixedCycles.WaveForm = 3;
    s.FixedCycles.WaveFormBorders = 2;
    s.FixedCycles.StrongestCycles = 17;
    s.SpectrumRegime = {0, 99, 0.0, 5};
    const T_QV_All_Options b = RoundTrip(s);
    EXPECT_EQ(b.AstroCriteria.Algorithm, 0);
    EXPECT_EQ(b.AstroCriteria.ProjectionCycles, 3.25);
    EXPECT_EQ(b.AstroCriteria.Objects, s.AstroCriteria.Objects);
    EXPECT_DOUBLE_EQ(b.AstroCriteria.AccuracyMoon, 0.000125);
    EXPECT_EQ(b.AstroCriteria.Restriction, 4321);
    EXPECT_EQ(b.AstroRegime.Kind, 3);
    EXPECT_EQ(b.AstroRegime.MarketMemory, 2.5);
    EXPECT_EQ(b.FixedCycles.IntervalBars, 777);
    EXPECT_EQ(b.FixedCycles.Metric.Body2, 4);
    EXPECT_EQ(b.FixedCycles.Metric.Activity, 2);
    EXPECT_EQ(b.FixedCycles.WaveletCycles, 9);
    EXPECT_EQ(b.FixedCycles.Restriction, 555);
    EXPECT_EQ(b.FixedCycles.WaveFormBorders, 2);
    EXPECT_EQ(b.FixedCycles.StrongestCycles, 17);
    EXPECT_EQ(b.SpectrumRegime.Bars, 99);
    EXPECT_EQ(b.SpectrumRegime.MarketMemory, 0.0);
    EXPECT_EQ(b.SpectrumRegime.HiddenUnits, 5);
}

TEST(AnalysisStyleText, EmptyObjectSetKeepsTheLaterFieldsInPlace)
{
    T_QV_All_Options s;
    // The set has no members to write, yet its field must keep its place, or FamAccuracy and
    // Restriction would be read from the wrong fields. An empty set comes back as the default
    // objects.
    s.AstroCriteria.Objects.reset();
    s.AstroCriteria.FamAccuracy = 12.5;
    s.AstroCriteria.Restriction = 77;
    const T_QV_All_Options b = RoundTrip(s);
    EXPECT_EQ(b.AstroCriteria.Objects, CompositeCriteriaRec{}.Objects);
    EXPECT_EQ(b.AstroCriteria.FamAccuracy, 12.5);
    EXPECT_EQ(b.AstroCriteria.Restriction, 77);
}

TEST(AnalysisStyleText, FieldsThatDoNotRead)
{
    const std::string base = AnalysisStyleToText(T_QV_All_Options{});
    // Damages one value in two steps: value N is replaced inside the criteria text, which then
    // replaces field 3 of the whole style.
    const auto criteria = [&](int N, const std::string& Value) {
        std::string field = AstroCycleCriteriaToText(CompositeCriteriaRec{});
        T_QV_All_Options s;
        AnalysisStyleFromText(s, WithField(base, 3, WithField(field, N, Value, '\x01'), '\x02'));
        return s.AstroCriteria;
    };
    const auto fixed = [&](int N, const std::string& Value) {
        FixedCycleOptionsRec o;
        // These four values differ from the results expected below, so a fallback can be told from
        // the written value: an unreadable StrongestCycles gives 5, not 9, and an unreadable
        // WaveletCycles gives 0, not 3.
        o.WaveletCycles = 3;
        o.WaveForm = 2;
        o.StrongestCycles = 9;
        o.Overtones = 11;
        T_QV_All_Options s;
        AnalysisStyleFromText(
            s, WithField(base, 5, WithField(FixedCycleOptionsToText(o), N, Value, '\x01'), '\x02'));
        return s.FixedCycles;
    };

    // 300 is beyond a byte set's largest member, 255, and x is no number; both are skipped and the
    // rest of the list is kept.
    EXPECT_EQ(criteria(8, "0*2*300*x*").Objects, MakeByteSet({0, 2}));
    EXPECT_EQ(criteria(12, "many").Restriction, 1'000'000);
    EXPECT_EQ(criteria(3, "six").Overtones, 6); // keeps the value in place
    // A comma and a point are both read as the decimal sign, while text that is no number gives
    // 6.0.
    EXPECT_EQ(criteria(2, "2,5").ProjectionCycles, 2.5);
    EXPECT_EQ(criteria(2, "2.5").ProjectionCycles, 2.5);
    EXPECT_EQ(criteria(2, "abc").ProjectionCycles, 6.0);
    EXPECT_EQ(fixed(11, "lots").Restriction, 1'000'000);
    EXPECT_EQ(fixed(8, "?").WaveletCycles, 0);
    EXPECT_EQ(fixed(12, "?").WaveForm, 0);
    EXPECT_EQ(fixed(14, "?").StrongestCycles, 5);
    EXPECT_EQ(fixed(4, "?").Overtones, 6); // the defaults again, not the written 11
    // The literal is split because "\x042" would be read as a single hex escape. The metric's
    // parts are 1, x and 2: the unreadable one becomes 0 and the one after it is still read.
    EXPECT_EQ(fixed(10, "1\x04x\x04"
                        "2")
                  .Metric.Body1,
              0);
    EXPECT_EQ(fixed(10, "1\x04x\x04"
                        "2")
                  .Metric.Body2,
              2);
}

TEST(AnalysisStyleText, Captions)
{
    EXPECT_EQ(AstroCycleCriteriaCaption(CompositeCriteriaRec{}),
              "sm=6.00; verify=2 int 1.20 cycl.;r=0.15; ov=6 ;min=8");
    EXPECT_EQ(SpectrumCalcOptionsCaption(FixedCycleOptionsRec{}), "Sm=12;ov=6;min=8;strong=5;r=1000000");

    CompositeCriteriaRec c;
    c.Algorithm = 0;
    // Algorithm 0 leaves out the "sm" part, and the caption then starts with the blank that
    // followed it.
    EXPECT_EQ(AstroCycleCriteriaCaption(c), " verify=2 int 1.20 cycl.;r=0.15; ov=6 ;min=8");

    FixedCycleOptionsRec o;
    o.BasicIntervalKind = 2;
    o.MetricKind = 1;
    // At ten million the "r=" part disappears from the caption, while the default of one million
    // is shown.
    o.Restriction = 10'000'000;
    o.WaveletCycles = 4;
    o.WaveFormBorders = 2;
    EXPECT_EQ(SpectrumCalcOptionsCaption(o),
              "Use=1000 bars;ov=6;min=8;m=bar;strong=5;w cycles=4;w form:Sin restrict:back/front");
    o.BasicIntervalKind = 0;
    o.MetricKind = 0;
    // With 0 wavelet cycles the "w cycles" part is left out as well.
    o.WaveletCycles = 0;
    o.WaveForm = 2;
    o.WaveFormBorders = 1;
    EXPECT_EQ(SpectrumCalcOptionsCaption(o),
              "Use=All bars;ov=6;min=8;strong=5;w form:Triangle restrict:back");
}

TEST(StyleFiles, DefaultEntryAndStyleFilesRoundTrip)
{
    // Comes first, because the load and save calls below work in the program folder that it sets
    // up.
    testsupport::OwnProgramFolder home;
    T_QV_All_Options s;
    LoadDefaultStyle(s); // no file: the defaults
    EXPECT_EQ(AnalysisStyleToText(s), AnalysisStyleToText(DefaultAnalysisStyle()));

    s.Name = "Saved";
    s.Description = DescriptionFromLines({"a", "b"});
    s.FixedCycles.Overtones = 42;
    ASSERT_TRUE(SaveDefaultStyle(s));
    T_QV_All_Options back;
    LoadDefaultStyle(back);
    EXPECT_EQ(AnalysisStyleToText(back), AnalysisStyleToText(s));
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / "QV_V1B.ini"));

    std::filesystem::create_directories(home.Folder() / "Solutions");
    const std::string file = (home.Folder() / "Solutions" / "mine.qvo").string();
    ASSERT_TRUE(SaveStyleFile(s, file));
    LoadStyleFile(back, file);
    EXPECT_EQ(AnalysisStyleToText(back), AnalysisStyleToText(s));
    EXPECT_EQ(StyleFilesInSolutions(), std::vector<std::string>{file});

    // A missing file is not the same as an unreadable one: here the style goes back to the default
    // and does not keep "Saved".
    LoadStyleFile(back, file + ".missing");
    EXPECT_EQ(back.Name, "Default Style");
}

// A name the style text cannot carry back (empty, blank, a control character) is refused with a
// message and no file is written; a name with blanks inside, or of one visible character, is saved.
TEST(StyleFiles, NamesThatWouldNotReadBackAreRefused)
{
    testsupport::OwnProgramFolder home;
    std::vector<std::string> shown;
    // The sink collects messages in a local vector by reference, so the previous sink is kept and
    // put back at the end of the test.
    const UserMessageSink before =
        SetUserMessageSink([&](const std::string& Text) { shown.push_back(Text); });
    const struct
    {
        std::string Name;
        bool Saved;
    } cases[] = {{"", false},
                 {" ", false},
                 {"   ", false},
                 {"\x01", false},
                 {"a\tb", false},
                 {"x\ny", false},
                 {std::string(1, '\x7F'), false},
                 {"a b", true},
                 {".", true}};
    const auto file = home.Folder() / "style.qvo";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Name));
        shown.clear();
        // Removes the file of a case that was saved before, so that the existence check speaks for
        // the current name.
        std::filesystem::remove(file);
        T_QV_All_Options s;
        s.Name = c.Name;
        // The name check, the save result, the file on disk and the number of messages must agree:
        // a refusal shows exactly one message and leaves no file.
        EXPECT_EQ(StyleNameProblem(c.Name).empty(), c.Saved);
        EXPECT_EQ(SaveStyleFile(s, file.string()), c.Saved);
        EXPECT_EQ(std::filesystem::exists(file), c.Saved);
        EXPECT_EQ(shown.size(), c.Saved ? 0u : 1u);
        if (!c.Saved) continue;
        T_QV_All_Options back;
        LoadStyleFile(back, file.string());
        EXPECT_EQ(back.Name, c.Name);
    }
    SetUserMessageSink(before);
}

TEST(StyleFiles, AStyleFileThatCannotBeReadLeavesTheStyle)
{
    testsupport::OwnProgramFolder home;
    // A directory with a style file's name exists but cannot be opened as a file, which reaches
    // the failed read and not the missing-file case.
    const auto folder = home.Folder() / "Solutions" / "folder.qvo"; // there, but no file to read
    std::filesystem::create_directories(folder);
    T_QV_All_Options s;
    s.Name = "Mine";
    s.FixedCycles.Overtones = 42;
    const std::string before = AnalysisStyleToText(s);
    LoadStyleFile(s, folder.string());
    EXPECT_EQ(AnalysisStyleToText(s), before);
}

} // namespace
} // namespace qv
