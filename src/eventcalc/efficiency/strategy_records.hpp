#pragma once
// The records of the 'Events Information' evaluation: one occurrence with the prices of its last
// trade (TPointInfo), one line of the winning or losing trades lists (TInfoBreak) and one pair of
// buy and sell offsets tried by an optimiser (TSimpleStrategyInfo), which the efficiency-test
// windows read back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct TPointInfo
{
    double Moment = 0;
    double BuyPrice = 1e10; // 1e10: none
    double SellPrice = 1e10;
    // 0 evaluated; 1 a price is missing; 2 the occurrence, its buy or its sell moment lies outside
    // the period.
    std::uint8_t Status = 0;
};

struct TInfoBreak
{
    double Moment = 0;
    double Change = 0; // |SellPrice - BuyPrice| / BuyPrice
};

struct TSimpleStrategyInfo
{
    std::int32_t BuyOffset = 0;
    std::int32_t SellOffset = 0;
    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    double Balance = 0;                    // Wins - Losses
    std::vector<std::string> Transactions; // filled only where the lines are kept

    // "Long  2 bef. -> 4 aft. 75.00% Up (3/1)" for a positive balance, else "Short  ..." with the
    // share of losses, "% Down (", Losses, "/", Wins, ")"; a pair without trades reads 0.00%.
    std::string Text() const;
    std::unique_ptr<TSimpleStrategyInfo> CreateCopy() const;
};

} // namespace qv
