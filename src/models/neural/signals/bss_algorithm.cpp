/*
 * Writes the signal settings as words joined by semicolons and reads them back. Each word is read
 * separately, so a bad one costs only its own default; writing and reading must keep the same word
 * order.
 */
#include "models/neural/signals/bss_algorithm.hpp"

#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

namespace qv {

namespace {

const CharSet& Delimiters()
{
    static const CharSet delims = MakeCharSet(";");
    return delims;
}

std::int32_t WordInt(std::string_view Text, int N, std::int32_t Default)
{
    std::int32_t v = 0;
    return TextToIntOk(ExtractWord(N, Text, Delimiters()), v) ? v : Default;
}

double WordFloat(std::string_view Text, int N, double Default)
{
    double v = Default;
    TextToFloatTry(ExtractWord(N, Text, Delimiters()), v, Default);
    return v;
}

} // namespace

std::string BSSConfirmToText(const TBSSAlgorithmRec& Rec)
{
    return std::to_string(Rec.ConfirmKind) + ";" + std::to_string(Rec.ConfirmPeriod) + ";" +
           FloatToCompactText(false, Rec.ConfirmMin) + ";" + FloatToCompactText(false, Rec.ConfirmMax);
}

std::string BSSAlgorithmToText(const TBSSAlgorithmRec& Rec)
{
    return FloatToCompactText(false, Rec.MinWing) + ";" + BSSConfirmToText(Rec);
}

void BSSConfirmFromText(std::string_view Text, TBSSAlgorithmRec& Rec)
{
    // Word 1 is MinWing, so the text has to be the full form: "10;2;14;30;70" gives kind 2, period
    // 14 and limits 30 and 70. Ranges are not checked.
    Rec.ConfirmKind = WordInt(Text, 2, 0);
    Rec.ConfirmPeriod = WordInt(Text, 3, 7);
    Rec.ConfirmMin = WordFloat(Text, 4, 40.0);
    Rec.ConfirmMax = WordFloat(Text, 5, 60.0);
}

void BSSAlgorithmFromText(std::string_view Text, TBSSAlgorithmRec& Rec)
{
    Rec.MinWing = WordFloat(Text, 1, 10.0);
    BSSConfirmFromText(Text, Rec);
}

} // namespace qv
