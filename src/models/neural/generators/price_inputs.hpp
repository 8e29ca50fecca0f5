#pragma once
// Network inputs built from the price bars themselves, in batches: autoregression levels of bar value
// kinds (kind 34), the shape of a bar in fuzzy words (kind 35) and a bar's place in cycles of p bars
// (kind 37). Each generator takes a plain record of its dialog's settings and appends event
// definitions to an events list with the standard item values (weight 1, no orb or shift, sharpness
// 2.7, no name).
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TEvList;
struct TEventDef;

// The classes of the bar value kinds 0..110: price levels (0..5, 10..13), whose momentum lags count,
// and oscillators, signed (values on both sides of zero) or not.
bool IsPriceLevelKind(int Kind);
bool IsSignedValueKind(int Kind);

// The lag mask as the generators read it: cut to 255 characters and filled with "1" up to 250.
// Character k - 1 belongs to lag k; lags past its end are not used.
std::string NormalizedLagMask(const std::string& Mask);

struct TAutoregressionSettings
{
    int FuzzyGrade = 4;  // G, 2..10
    int MomentumLag = 2; // M, 1..10
    int Order = 15;      // N, 1..1000
    std::string Mask = std::string(38, '1');
    std::vector<int> Kinds;   // the ticked value kinds, in list order
    bool FuzzyNeurons = true; // "Create Fuzzy Neurons"; false: "Use Indicators as itself"
};

// Appends the events to List (when given) and gives their number either way.
int GenerateAutoregressionInputs(const TAutoregressionSettings& Settings, TEvList* List);

enum class TPriceBarAlgorithm : int {
    AllThree = 0,   // (HL,CO,OL)
    HlCoThenOl = 1, // (HL,CO) + (OL)
    HlThenCoOl = 2, // (HL) + (CO,OL)
    HlOlThenCo = 3, // (HL,OL) + (CO)
    Singles = 4,    // (HL) + (CO) + (OL)
};

struct TPriceBarSettings
{
    int GradeHL = 4, GradeCO = 3, GradeOL = 3; // 1..20
    int Order = 15;                            // 1..500
    std::string Mask = std::string(38, '1');
    TPriceBarAlgorithm Algorithm = TPriceBarAlgorithm::Singles;
    int Separation = 1; // 1 none, 7 by day of week, 24 by hour
    // With a separation and the three-word algorithm: which components are separated (HL, CO, OL).
    bool SeparateHL = true, SeparateCO = true, SeparateOL = true;
};

// The words one lag and separator give (the dialog's count is this x separation x order).
int PriceBarWordsPerLag(const TPriceBarSettings& Settings);
// Appends the words and gives their number.
int AppendPriceBarInputs(const TPriceBarSettings& Settings, TEvList& List);

enum class TDivisorAlgorithm : int { Simple = 0, Compact = 1 };

struct TDivisorSettings
{
    int MaxDivisor = 57; // 2..200
    TDivisorAlgorithm Algorithm = TDivisorAlgorithm::Simple;
    int Counting = 0;         // 0 "Straight Counting", 1 "Intraday Counting"
    std::vector<bool> Ticked; // per divisor p = 2..MaxDivisor at p - 2; missing: ticked
};

// The largest divisor of p below p (1 for a prime).
int LargestProperDivisor(int P);
// Appends the divisor events and gives their number.
int AppendDivisorInputs(const TDivisorSettings& Settings, TEvList& List);

// The dialogs' horizon: order / 2 rounded to the nearest whole number, halves to even (15 gives 8,
// 13 gives 6), and its panel text ("Prediction Horizon = " h " price bars", 1 for 0).
int PredictionHorizon(int Order);
std::string PredictionHorizonText(int Order);
// The price-bar algorithms' item texts and their words (the part after ": ").
std::string PriceBarAlgorithmText(TPriceBarAlgorithm Algorithm);
std::string PriceBarAlgorithmWords(TPriceBarAlgorithm Algorithm);
// The algorithm's text for TextOutWithCodes: the words in red, blue and green, the rest in the
// font's colour.
std::string PriceBarAlgorithmCodedText(TPriceBarAlgorithm Algorithm);
// The dialogs' hidden signatures.
std::string PriceBarSignature(const TPriceBarSettings& Settings);
// KindNames: the names of the ticked kinds in list order.
std::string AutoregressionSignature(const TAutoregressionSettings& Settings,
                                    const std::vector<std::string>& KindNames);

// The standard values of a generated item.
void AddGeneratedEvent(TEvList& List, const TEventDef& Event);

} // namespace qv
