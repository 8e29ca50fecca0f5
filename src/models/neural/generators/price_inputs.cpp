/*
 * Builds network inputs from price bars by running nested loops over lags, grades and separators,
 * or over divisors, and adding one event definition per combination. The autoregression and
 * price-bar generators share the lag mask, read through NormalizedLagMask and LagUsed, and the
 * fuzzy conditions made by Grade. Whatever is generated enters the list through AddGeneratedEvent,
 * which the cycle generators use as well. The remaining functions give the counts, panel texts and
 * signatures that belong to the same settings.
 */
#include "models/neural/generators/price_inputs.hpp"

#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "prices/eventdef/price_event_def.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr std::size_t MaskLimit = 255;
constexpr std::size_t MaskFill = 250;

// Both ends of a range belong to it.
bool InRanges(int Kind, std::initializer_list<std::pair<int, int>> Ranges)
{
    for (const auto& [lo, hi] : Ranges)
        if (Kind >= lo && Kind <= hi) return true;
    return false;
}

// Lags count from 1. The bounds are tested before the character is read, so lag 0 or a lag past
// the mask is simply unused.
bool LagUsed(const std::string& Mask, int Lag)
{
    return Lag >= 1 && static_cast<std::size_t>(Lag) <= Mask.size() &&
           Mask[static_cast<std::size_t>(Lag) - 1] == '1';
}

TChangeCondition Grade(int Value, int Count)
{
    TChangeCondition c;
    c.Mode = ChangeFuzzyGrade;
    c.Grade = Value;
    c.MaxGrade = Count;
    return c;
}

// Grade and MaxGrade get fixed values, so a left-out component looks the same in every word.
TChangeCondition NotUsed()
{
    TChangeCondition c;
    c.Mode = ChangeNotUsed;
    c.Grade = 0;
    c.MaxGrade = 1;
    return c;
}

} // namespace

bool IsPriceLevelKind(int Kind)
{
    return InRanges(Kind, {{0, 5}, {10, 13}});
}

bool IsSignedValueKind(int Kind)
{
    const std::vector<int> kinds = SignedValueKindList();
    // The binary search needs SignedValueKindList in ascending order; an unsorted list would make
    // some signed kinds pass for unsigned.
    return std::binary_search(kinds.begin(), kinds.end(), Kind);
}

std::string NormalizedLagMask(const std::string& Mask)
{
    std::string m = Mask.substr(0, MaskLimit);
    // The default mask of 38 ones grows to 250, so lags beyond the typed text are used. A mask of
    // 253 characters keeps its length and one of 300 is cut to 255, so no lag above 255 is ever
    // used, however large the order.
    if (m.size() < MaskFill) m.append(MaskFill - m.size(), '1');
    return m;
}

void AddGeneratedEvent(TEvList& List, const TEventDef& Event)
{
    // Price, cycle and wavelet inputs all pass through this call, so a change to these values
    // reaches every generator.
    List.AddEvent(Event, "", 1.0, 1e10, 1e10, 2.7);
}

// A null List makes this a dry run that only counts. The loops are the same in both cases, so the
// count agrees with what a real run appends.
int GenerateAutoregressionInputs(const TAutoregressionSettings& s, TEvList* List)
{
    int count = 0;
    if (s.Order < 1) return 0;
    const std::string mask = NormalizedLagMask(s.Mask);
    const int G = s.FuzzyGrade;
    for (int k = 1; k <= s.Order; ++k) {
        if (!LagUsed(mask, k)) continue;
        for (const int v : s.Kinds) {
            const bool level = IsPriceLevelKind(v);
            // A price level gives one round of events for each momentum lag 1..MomentumLag; any
            // other kind gives a single round with lag 0.
            const int mFirst = level ? 1 : 0, mLast = level ? s.MomentumLag : 0;
            // Kinds with values on both sides of zero need negative grades too. With G = 4 they
            // get nine grades, -4..4, and the others five, 0..4. A price level with two momentum
            // lags thus makes 18 events per used lag.
            const int gFirst = level || IsSignedValueKind(v) ? -G : 0;
            for (int m = mFirst; m <= mLast; ++m) {
                TEventDef d;
                d._T = EventKind::PriceMove;
                d.PriceMove.PRICE0 = k;
                d.PriceMove.PRICE2 = static_cast<std::uint8_t>(m);
                d.PriceMove.PRICE5 = v;
                // Without fuzzy neurons the value itself is the input, so one event replaces the
                // whole run of grades.
                if (!s.FuzzyNeurons) {
                    d.PriceMove.PRICE3.Mode = ChangeValueItself;
                    d.PriceMove.PRICE3.Grade = 0;
                    d.PriceMove.PRICE3.MaxGrade = 0;
                    ++count;
                    if (List) AddGeneratedEvent(*List, d);
                    continue;
                }
                for (int g = gFirst; g <= G; ++g) {
                    d.PriceMove.PRICE3 = Grade(g, G);
                    ++count;
                    if (List) AddGeneratedEvent(*List, d);
                }
            }
        }
    }
    return count;
}

// CO can be negative, so it has 2 * GradeCO + 1 grades, where HL and OL have one more than their
// setting. The default grades 4, 3, 3 give 5, 7 and 4: 140 words for AllThree, 39, 33 and 27 for
// the two-word forms, 16 for Singles. Masked-out lags and unseparated components are not
// considered here and make the appended number smaller.
int PriceBarWordsPerLag(const TPriceBarSettings& s)
{
    const int nHL = s.GradeHL + 1, nCO = 2 * s.GradeCO + 1, nOL = s.GradeOL + 1;
    switch (s.Algorithm) {
    case TPriceBarAlgorithm::AllThree:
        return nHL * nCO * nOL;
    case TPriceBarAlgorithm::HlCoThenOl:
        return nHL * nCO + nOL;
    case TPriceBarAlgorithm::HlThenCoOl:
        return nHL + nCO * nOL;
    case TPriceBarAlgorithm::HlOlThenCo:
        return nHL * nOL + nCO;
    case TPriceBarAlgorithm::Singles:
        break;
    }
    return nHL + nCO + nOL;
}

int AppendPriceBarInputs(const TPriceBarSettings& s, TEvList& List)
{
    if (s.Order < 1) return 0;
    const std::string mask = NormalizedLagMask(s.Mask);
    // Any separation other than 7 or 24 counts as none.
    const int S = s.Separation == 7 || s.Separation == 24 ? s.Separation : 1;
    // The three Separate flags matter only for Singles with a separation; in every other case all
    // components follow the separation.
    const bool perComponent = S > 1 && s.Algorithm == TPriceBarAlgorithm::Singles;
    int count = 0;
    // A word: each component its value (used) or none (not used).
    const auto add = [&](int Lag, int Sep, bool Separated, const int* hl, const int* co, const int* ol) {
        TEventDef d;
        d._T = EventKind::PriceBarShape;
        d._CM = 1;
        d.PriceBarShape.PRICE1 = Lag;
        d.PriceBarShape.PRICE3 = hl ? Grade(*hl, s.GradeHL) : NotUsed();
        d.PriceBarShape.PRICE5 = co ? Grade(*co, s.GradeCO) : NotUsed();
        d.PriceBarShape.PRICE7 = ol ? Grade(*ol, s.GradeOL) : NotUsed();
        // At most one of these two fields receives the separator; an unseparated word has -1 in
        // both.
        d.PriceBarShape.PRICE8 = Separated && S == 7 ? Sep : -1;
        d.PriceBarShape.PRICE9 = Separated && S == 24 ? Sep : -1;
        d.PriceBarShape.PRICE10 = 0;
        AddGeneratedEvent(List, d);
        ++count;
    };
    // The separator is the outermost loop, so all lags of the first separator precede those of the
    // second.
    for (int sep = 1; sep <= S; ++sep)
        for (int k = 1; k <= s.Order; ++k) {
            if (!LagUsed(mask, k)) continue;
            // With the default grades, separation 7 and SeparateCO off, one lag gives 7 * 5 + 7 +
            // 7 * 4 = 70 words, where full separation gives 112.
            const bool sepHL = !perComponent || s.SeparateHL, sepCO = !perComponent || s.SeparateCO,
                       sepOL = !perComponent || s.SeparateOL;
            // An unseparated component's words come only with the first separator, unseparated.
            const auto hlOnly = [&] {
                if (sepHL || sep == 1)
                    for (int h = 0; h <= s.GradeHL; ++h)
                        add(k, sep, sepHL && S > 1, &h, nullptr, nullptr);
            };
            const auto coOnly = [&] {
                if (sepCO || sep == 1)
                    for (int c = -s.GradeCO; c <= s.GradeCO; ++c)
                        add(k, sep, sepCO && S > 1, nullptr, &c, nullptr);
            };
            const auto olOnly = [&] {
                if (sepOL || sep == 1)
                    for (int o = 0; o <= s.GradeOL; ++o)
                        add(k, sep, sepOL && S > 1, nullptr, nullptr, &o);
            };
            switch (s.Algorithm) {
            case TPriceBarAlgorithm::AllThree:
                for (int h = 0; h <= s.GradeHL; ++h)
                    for (int c = -s.GradeCO; c <= s.GradeCO; ++c)
                        for (int o = 0; o <= s.GradeOL; ++o)
                            add(k, sep, S > 1, &h, &c, &o);
                break;
            case TPriceBarAlgorithm::HlCoThenOl:
                for (int h = 0; h <= s.GradeHL; ++h)
                    for (int c = -s.GradeCO; c <= s.GradeCO; ++c)
                        add(k, sep, S > 1, &h, &c, nullptr);
                // The flags are not consulted for this algorithm, so the OL words come again for
                // every separator.
                olOnly();
                break;
            case TPriceBarAlgorithm::HlThenCoOl:
                hlOnly();
                for (int c = -s.GradeCO; c <= s.GradeCO; ++c)
                    for (int o = 0; o <= s.GradeOL; ++o)
                        add(k, sep, S > 1, nullptr, &c, &o);
                break;
            case TPriceBarAlgorithm::HlOlThenCo:
                for (int h = 0; h <= s.GradeHL; ++h)
                    for (int o = 0; o <= s.GradeOL; ++o)
                        add(k, sep, S > 1, &h, nullptr, &o);
                coOnly();
                break;
            case TPriceBarAlgorithm::Singles:
                hlOnly();
                coOnly();
                olOnly();
                break;
            }
        }
    return count;
}

int PredictionHorizon(int Order)
{
    // The division drops the half of an odd order, so the choice lies between half and half + 1;
    // whichever is even is taken. An order of 1 gives 0.
    const int half = Order / 2;
    if (Order % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1; // .5 to the even neighbour
}

std::string PredictionHorizonText(int Order)
{
    const int h = PredictionHorizon(Order);
    return "Prediction Horizon = " + std::to_string(h == 0 ? 1 : h) + " price bars";
}

std::string PriceBarAlgorithmText(TPriceBarAlgorithm Algorithm)
{
    // The order of the texts must follow the numbers of TPriceBarAlgorithm, since the enum value
    // is the index. A value outside 0..4 is clamped to an end.
    static const char* const texts[] = {"Bar= 1 Word: (HL,CO,OL)", "Bar= 2 Words: (HL,CO) + (OL)",
                                        "Bar= 2 Words: (HL) + (CO,OL)", "Bar= 2 Words: (HL,OL) + (CO)",
                                        "Bar= 3 Words: (HL) + (CO) + (OL)"};
    return texts[std::clamp(static_cast<int>(Algorithm), 0, 4)];
}

std::string PriceBarAlgorithmWords(TPriceBarAlgorithm Algorithm)
{
    const std::string text = PriceBarAlgorithmText(Algorithm);
    // Relies on ": " being present in every text.
    return text.substr(text.find(": ") + 2);
}

// Puts a colour byte before each word and a zero byte after it when another word follows. "(HL,CO)
// + (OL)" becomes 2, "(HL,CO)", 0, " + ", 1, "(OL)".
std::string PriceBarAlgorithmCodedText(TPriceBarAlgorithm Algorithm)
{
    static constexpr char codes[] = {2, 1, 4}; // red, blue, green
    const std::string text = PriceBarAlgorithmText(Algorithm);
    const std::size_t start = text.find(": ") + 2;
    std::string coded = text.substr(0, start);
    std::size_t from = start;
    for (int word = 0; from <= text.size(); ++word) {
        const std::size_t plus = text.find(" + ", from);
        const std::size_t end = plus == std::string::npos ? text.size() : plus;
        coded += codes[std::min(word, 2)];
        coded += text.substr(from, end - from);
        if (plus == std::string::npos) break;
        // The result holds zero bytes inside, so it must be handed on with its length; read as a C
        // string it would end here.
        coded += '\0';
        coded += " + ";
        from = plus + 3;
    }
    return coded;
}

// The horizon written here is the plain integer half of the order, 7 for 15, while the panel text
// rounds and shows 8.
std::string PriceBarSignature(const TPriceBarSettings& s)
{
    return "Price Bar:: Horizon=" + std::to_string(s.Order / 2) +
           ";  Model: " + PriceBarAlgorithmWords(s.Algorithm) + "  [Order=" + std::to_string(s.Order) +
           " Grades: HL=" + std::to_string(s.GradeHL) + " CO=" + std::to_string(s.GradeCO) +
           " OL=" + std::to_string(s.GradeOL) + "]";
}

std::string AutoregressionSignature(const TAutoregressionSettings& s,
                                    const std::vector<std::string>& KindNames)
{
    std::string names;
    for (const std::string& n : KindNames)
        names += n + ",";
    // Drops the last comma. The test is needed because pop_back on an empty string is undefined.
    if (!names.empty()) names.pop_back();
    return "AutoRegression:: Horizon=" + std::to_string(s.Order / 2) + "; Indicators:" + names +
           "  [Order=" + std::to_string(s.Order) + " M Lag=" + std::to_string(s.MomentumLag) +
           " Grade=" + std::to_string(s.FuzzyGrade) + "]";
}

int LargestProperDivisor(int P)
{
    // No proper divisor exceeds P / 2, so the first hit from there down is the largest: 12 gives
    // 6, and 9 passes over 4 and gives 3.
    for (int d = P / 2; d > 1; --d)
        if (P % d == 0) return d;
    return 1;
}

// Simple makes one event for each position in a cycle of p bars; Compact makes one for each block
// of neighbouring positions.
int AppendDivisorInputs(const TDivisorSettings& s, TEvList& List)
{
    int count = 0;
    const auto add = [&](int P, int From, int To) {
        TEventDef d;
        d._T = EventKind::PriceBarPattern;
        d.PriceBarPattern.PR_M0 = s.Counting;
        d.PriceBarPattern.PR_M1 = P;
        d.PriceBarPattern.PR_M2 = TByteSet{};
        for (int j = From; j <= To && j < 256; ++j)
            d.PriceBarPattern.PR_M2.set(static_cast<std::size_t>(j));
        AddGeneratedEvent(List, d);
        ++count;
    };
    // The cap of 200 holds whatever MaxDivisor says, so positions never go beyond 199.
    for (int p = 2; p <= std::min(s.MaxDivisor, 200); ++p) {
        const auto at = static_cast<std::size_t>(p - 2);
        if (at < s.Ticked.size() && !s.Ticked[at]) continue;
        if (s.Algorithm == TDivisorAlgorithm::Simple) {
            for (int j = 0; j < p; ++j)
                add(p, j, j);
        } else {
            // For p = 12 the divisor is 6 and there are two blocks, 0..5 and 6..11; p = 9 gives
            // three blocks of 3. A prime has divisor 1, so its events equal those of Simple.
            const int d = LargestProperDivisor(p), q = p / d;
            for (int i = 1; i <= q; ++i)
                add(p, (i - 1) * d, i * d - 1);
        }
    }
    return count;
}

} // namespace qv
