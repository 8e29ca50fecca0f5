#pragma once
// The settings that turn a projection line into buy and sell signals: the smallest swing that makes
// a turning point and the optional confirmation by a price oscillator. Every network output keeps
// one; its text form is the value of the output's key "OutBSS":
// MinWing;ConfirmKind;ConfirmPeriod;ConfirmMin;ConfirmMax.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct TBSSAlgorithmRec
{
    double MinWing = 10.0; // percent (2 .. 90 in the editor); the search takes MinWing x 0.01
    std::int32_t ConfirmKind =
        0; // 0 "Turning Points", 1 "Turning Points + %D Slow", 2 "Turning Points + RSI"
    std::int32_t ConfirmPeriod = 7; // 1 .. 300
    double ConfirmMin = 40.0;       // a buy is confirmed at or below
    double ConfirmMax = 60.0;       // a sell is confirmed at or above
};
using TBSSAlgorithm = TBSSAlgorithmRec;

// The texts of the confirmation kinds, in item order.
inline constexpr const char* BSSConfirmKindTexts[] = {"Turning Points", "Turning Points + %D Slow",
                                                      "Turning Points + RSI"};

// The program's default settings; a new output takes a copy.
inline TBSSAlgorithmRec DefaultBSSAlgorithm;

std::string BSSAlgorithmToText(const TBSSAlgorithmRec& Rec);
// A missing or unreadable word takes its default; the others are still read.
void BSSAlgorithmFromText(std::string_view Text, TBSSAlgorithmRec& Rec);
// Words 2 to 5 alone.
std::string BSSConfirmToText(const TBSSAlgorithmRec& Rec);
void BSSConfirmFromText(std::string_view Text, TBSSAlgorithmRec& Rec);

} // namespace qv
