/*
 * Turns one tried offset pair into a line of text and duplicates such a record, the sign of
 * Balance alone choosing between the Long and Short wording.
 */
#include "eventcalc/efficiency/strategy_records.hpp"

#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"

namespace qv {

std::string TSimpleStrategyInfo::Text() const
{
    // A balance of 0 takes the Short branch: 2 wins and 2 losses give a share of 50 and "(2/2)".
    const bool isLong = Balance > 0;
    const int cases = Wins + Losses;
    const int side = isLong ? Wins : Losses;
    const double share = cases > 0 ? 100.0 * side / cases : 0.0;
    std::string text = isLong ? "Long  " : "Short  ";
    text += BarOffsetText(BuyOffset, 1) + " -> " + BarOffsetText(SellOffset, 1) + " ";
    text += TrimShort(FormatFloatText("%5.2f", share));
    if (isLong)
        text += "% Up (" + std::to_string(Wins) + "/" + std::to_string(Losses) + ")";
    else
        text += "% Down (" + std::to_string(Losses) + "/" + std::to_string(Wins) + ")";
    return text;
}

std::unique_ptr<TSimpleStrategyInfo> TSimpleStrategyInfo::CreateCopy() const
{
    return std::make_unique<TSimpleStrategyInfo>(*this);
}

} // namespace qv
