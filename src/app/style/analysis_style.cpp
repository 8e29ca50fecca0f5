/*
 * Turns an analysis style into one text and back, and builds short captions of its calculation
 * options. The text has two levels: top-level fields split by one separator, and words inside the
 * option fields split by another. AnalysisStyleToText writes six fields, and AnalysisStyleFromText
 * first resets the record to the default style and then overwrites what the text supplies. Fields
 * and words are found by their position alone, so each writer and its reader must keep the same
 * order.
 */
#include "app/style/analysis_style.hpp"

#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"

#include <algorithm>
#include <functional>

namespace qv {

// The functions below work on the record passed to them and do not touch this one on their own.
T_QV_All_Options CurrentAnalysisStyle;

namespace {

const CharSet TopLevelSeparators = MakeCharSet(std::string(1, StyleFieldSeparator));
const CharSet SubFieldSeparators = MakeCharSet(std::string(1, StyleSubFieldSeparator));
// Both characters split an object list on reading, while ObjectSetToText writes only the asterisk.
const CharSet ObjectSeparators = MakeCharSet("*;");

std::string Int(std::int64_t Value)
{
    return IntToShortText(Value);
}

std::string Real(double Value)
{
    return FloatToCompactText(false, Value);
}

// The fields joined by the character of code 1.
std::string JoinSubFields(const std::vector<std::string>& Fields)
{
    std::string text;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (i > 0) text += StyleSubFieldSeparator;
        text += Fields[i];
    }
    return text;
}

// Reads the words of a field into their places; a field that is absent leaves its place alone.
class FieldReader
{
public:
    // The words are split once, so that reading them all takes one pass over the text.
    FieldReader(std::string_view Text, const CharSet& Separators) : words_(TextWords(Text, Separators)) {}
    // Word numbers start at 1; Word() returns an empty view for a number outside the list.
    bool Has(int N) const { return N >= 1 && N <= static_cast<int>(words_.size()); }
    std::string_view Word(int N) const
    {
        return Has(N) ? words_[static_cast<std::size_t>(N - 1)] : std::string_view();
    }

    // The integer of word N; Fallback when the word is there but is no number.
    void Integer(int N, std::int32_t& Value, std::int32_t Fallback) const
    {
        if (!Has(N)) return;
        std::int32_t v = 0;
        // Absent and unreadable words differ: without word 12 a Restriction keeps its earlier
        // value, but a word 12 of "abc" sets it to the fallback 1'000'000.
        Value = TextToIntOk(Word(N), v) ? v : Fallback;
    }
    // Value is passed by copy as its own fallback, so an unreadable word leaves it unchanged.
    void Integer(int N, std::int32_t& Value) const { Integer(N, Value, Value); }
    void Real(int N, double& Value) const
    {
        if (Has(N)) Value = TextToFloatDef(Word(N), Value);
    }

private:
    // Views, not copies: the text given to the constructor must outlive the reader.
    std::vector<std::string_view> words_;
};

// Words that are no number or lie outside 0..255 are skipped, so "3*7*300*" gives the set 3, 7.
// When nothing usable remains the result is Default, which means an empty set cannot be expressed
// in the text.
TByteSet ObjectSetFromText(std::string_view Text, const TByteSet& Default)
{
    TByteSet set;
    ForEachTextWord(Text, ObjectSeparators, [&](std::string_view word) {
        std::int32_t member = 0;
        if (TextToIntOk(word, member) && member >= 0 && member <= 255)
            set.set(static_cast<std::size_t>(member));
    });
    return set.none() ? Default : set;
}

void CriteriaFromText(CompositeCriteriaRec& C, std::string_view Text)
{
    // Start from the defaults, so that words missing from a shorter text do not keep values of the
    // record's previous style.
    C = CompositeCriteriaRec{};
    const FieldReader f(Text, SubFieldSeparators);
    // Algorithm is narrower than the 32-bit integer the reader fills, hence the detour through a
    // local.
    std::int32_t algorithm = C.Algorithm;
    f.Integer(1, algorithm);
    C.Algorithm = static_cast<std::uint8_t>(algorithm);
    f.Real(2, C.ProjectionCycles);
    f.Integer(3, C.Overtones);
    f.Integer(4, C.MinOvertone);
    f.Real(5, C.VerificationCycles);
    f.Real(6, C.CriticalCorrelation);
    f.Integer(7, C.VerificationIntervals);
    if (f.Has(8)) C.Objects = ObjectSetFromText(f.Word(8), CompositeCriteriaRec{}.Objects);
    f.Real(9, C.FamAccuracy);
    f.Real(10, C.AccuracySunMercuryVenus);
    f.Real(11, C.AccuracyMoon);
    f.Integer(12, C.Restriction, 1'000'000);
}

// Unlike the two other option readers this one does not reset R: absent words keep what the caller
// put there, in AnalysisStyleFromText the default style's regime.
void RegimeFromText(TrainingRegimeRec& R, std::string_view Text)
{
    const FieldReader f(Text, SubFieldSeparators);
    f.Integer(1, R.Kind);
    f.Integer(2, R.Bars);
    f.Real(3, R.MarketMemory);
    f.Integer(4, R.HiddenUnits);
}

void FixedCyclesFromText(FixedCycleOptionsRec& O, std::string_view Text)
{
    O = FixedCycleOptionsRec{};
    const FieldReader f(Text, SubFieldSeparators);
    f.Integer(1, O.BasicIntervalKind);
    f.Integer(2, O.IntervalBars);
    f.Real(3, O.IntervalCycles);
    f.Integer(4, O.Overtones);
    f.Integer(5, O.MinOvertone);
    f.Integer(6, O.MinCycle);
    f.Integer(7, O.MetricKind);
    // An unreadable word gives 0 here, the value for which the caption omits the wavelet cycles.
    f.Integer(8, O.WaveletCycles, 0);
    f.Integer(9, O.CriticalPeriod);
    if (f.Has(10)) O.Metric = MetricFromText(std::string(f.Word(10)));
    f.Integer(11, O.Restriction, 1'000'000);
    f.Integer(12, O.WaveForm, 0);
    f.Integer(13, O.WaveFormBorders, 0);
    f.Integer(14, O.StrongestCycles, 5);
}

// A "%f" of the captions: two decimals, as the program's "%f" is everywhere.
std::string FixedF(double Value)
{
    return FloatToFixedText(0, 2, Value);
}

} // namespace

const T_QV_All_Options& DefaultAnalysisStyle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const T_QV_All_Options style;
    return style;
}

void ResetStyle(T_QV_All_Options& Style)
{
    Style = DefaultAnalysisStyle();
}

// Every line end closes a line, even an empty one; text after the last line end still counts as a
// line, but a closing line end adds no empty line.
std::vector<std::string> DescriptionLines(const std::string& Description)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : Description) {
        if (c == StyleLineEnd) {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string DescriptionFromLines(const std::vector<std::string>& Lines)
{
    // Separators or line ends typed into a line would split the stored text in the wrong place, so
    // they go before the line's own end is added.
    const CharSet removed = MakeCharSet("\x01\x02\x03");
    std::string description;
    for (const std::string& line : Lines) {
        description += RemoveCharsAnsi(line, removed);
        description += StyleLineEnd;
    }
    return description;
}

std::string ObjectSetToText(const TByteSet& Objects)
{
    std::string text;
    // Each member is followed by an asterisk, the last one too: 0 and 4 give "0*4*".
    ForEachSetMember(Objects, 0, 255, [&](int m) { text += Int(m) + "*"; });
    return NonEmptyText(text);
}

// The order is the word numbering 1..12 of CriteriaFromText. A new value belongs at the end, where
// older texts simply lack it and the default holds.
std::string AstroCycleCriteriaToText(const CompositeCriteriaRec& C)
{
    return JoinSubFields({Int(C.Algorithm), Real(C.ProjectionCycles), Int(C.Overtones), Int(C.MinOvertone),
                          Real(C.VerificationCycles), Real(C.CriticalCorrelation),
                          Int(C.VerificationIntervals), ObjectSetToText(C.Objects), Real(C.FamAccuracy),
                          Real(C.AccuracySunMercuryVenus), Real(C.AccuracyMoon), Int(C.Restriction)});
}

std::string TrainingRegimeToText(const TrainingRegimeRec& R)
{
    return JoinSubFields({Int(R.Kind), Int(R.Bars), Real(R.MarketMemory), Int(R.HiddenUnits)});
}

// Words 1..14 as FixedCyclesFromText numbers them. The metric's text is word 10 and must contain
// neither separator, or the words after it would shift.
std::string FixedCycleOptionsToText(const FixedCycleOptionsRec& O)
{
    return JoinSubFields({Int(O.BasicIntervalKind), Int(O.IntervalBars), Real(O.IntervalCycles),
                          Int(O.Overtones), Int(O.MinOvertone), Int(O.MinCycle), Int(O.MetricKind),
                          Int(O.WaveletCycles), Int(O.CriticalPeriod), MetricToText(O.Metric),
                          Int(O.Restriction), Int(O.WaveForm), Int(O.WaveFormBorders),
                          Int(O.StrongestCycles)});
}

void AstroCycleCriteriaFromText(CompositeCriteriaRec& Criteria, std::string_view Text)
{
    CriteriaFromText(Criteria, Text);
}

void FixedCycleOptionsFromText(FixedCycleOptionsRec& Options, std::string_view Text)
{
    FixedCyclesFromText(Options, Text);
}

// Returns the message to show, or an empty string when the name can be used.
std::string StyleNameProblem(std::string_view Name)
{
    const bool control = std::any_of(Name.begin(), Name.end(), [](char c) {
        // Where char is signed, bytes from 128 up are negative and would count as below 32,
        // rejecting names with accented letters.
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127;
    });
    if (control)
        return "A style name cannot hold control characters: the style was not saved. Type the name again.";
    if (Name.find_first_not_of(' ') == std::string_view::npos)
        return "A style needs a name that is not empty or blank (it would read back as \"Default Style\"): "
               "the style was not saved.";
    return {};
}

std::string AnalysisStyleToText(const T_QV_All_Options& S)
{
    std::string text = NonEmptyText(RemoveCharsAnsi(S.Name, MakeCharSet("\x01\x02\x03")));
    // The description keeps character code 3, which the name loses; codes 1 and 2 are removed from
    // both.
    for (const std::string& field :
         {NonEmptyText(RemoveCharsAnsi(S.Description, MakeCharSet("\x01\x02"))),
          AstroCycleCriteriaToText(S.AstroCriteria), TrainingRegimeToText(S.AstroRegime),
          FixedCycleOptionsToText(S.FixedCycles), TrainingRegimeToText(S.SpectrumRegime)}) {
        text += StyleFieldSeparator;
        text += field;
    }
    return text;
}

void AnalysisStyleFromText(T_QV_All_Options& S, const std::string& Text)
{
    // The reset comes before Text is split, so Text must not be a string held inside S.
    ResetStyle(S);
    const FieldReader f(Text, TopLevelSeparators);
    // A single space stands for an empty field and leaves the default; longer names are cut to the
    // capacity.
    if (f.Has(1) && f.Word(1) != " ") S.Name = std::string(f.Word(1).substr(0, StyleNameCapacity));
    if (f.Has(2) && f.Word(2) != " ") S.Description = std::string(f.Word(2));
    if (f.Has(3)) CriteriaFromText(S.AstroCriteria, f.Word(3));
    if (f.Has(4)) RegimeFromText(S.AstroRegime, f.Word(4));
    if (f.Has(5)) FixedCyclesFromText(S.FixedCycles, f.Word(5));
    if (f.Has(6)) RegimeFromText(S.SpectrumRegime, f.Word(6));
}

std::string AstroCycleCriteriaCaption(const CompositeCriteriaRec& C)
{
    std::string text;
    // The projection cycles appear only for algorithm 1; 2.5 cycles give "sm=2.50;".
    if (C.Algorithm == 1) text = "sm=" + FixedF(C.ProjectionCycles) + ";";
    text += " verify=" + Int(C.VerificationIntervals) + " int " + FixedF(C.VerificationCycles) +
            " cycl.;r=" + FixedF(C.CriticalCorrelation) + "; ov=" + Int(C.Overtones) +
            " ;min=" + Int(C.MinOvertone);
    return text;
}

std::string SpectrumCalcOptionsCaption(const FixedCycleOptionsRec& O)
{
    std::string text;
    switch (O.BasicIntervalKind) {
    case 0:
        text = "Use=All bars";
        break;
    case 1:
        text = "Sm=" + TrimShort(FloatToFixedText(5, 0, O.IntervalCycles));
        break;
    default:
        text = "Use=" + Int(O.IntervalBars) + " bars";
        break;
    }
    text += ";ov=" + Int(O.Overtones) + ";min=" + Int(O.MinOvertone);
    if (O.MetricKind == 1) text += ";m=bar";
    if (O.MetricKind == 2) text += ";m=" + MetricCaption(O.Metric);
    text += ";strong=" + Int(O.StrongestCycles);
    if (O.Restriction != 10'000'000) text += ";r=" + Int(O.Restriction);
    if (O.WaveletCycles != 0) text += ";w cycles=" + Int(O.WaveletCycles);
    // Form 0 without borders is left out, but form 0 with borders 1 gives ";w form:Sin
    // restrict:back".
    if (O.WaveForm + O.WaveFormBorders != 0) {
        static const char* const forms[] = {";w form:Sin", ";w form:Step", ";w form:Triangle", ";w form:Saw"};
        // The readers do not limit the form's number, so the range is checked before it indexes
        // the array.
        if (O.WaveForm >= 0 && O.WaveForm <= 3) text += forms[O.WaveForm];
        if (O.WaveFormBorders == 1) text += " restrict:back";
        if (O.WaveFormBorders == 2) text += " restrict:back/front";
    }
    return LeftChars(text, 255);
}

} // namespace qv
