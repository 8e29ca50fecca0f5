/*
 * Sets the program-wide values at start and saves and empties them at exit, so the two functions
 * work as a pair around the program's run.
 */
#include "eventcalc/seriesunit/astro_series_unit.hpp"

#include "core/settings/trader_settings.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/portfolio/portfolio.hpp"

#include <cstdint>

namespace qv {

namespace {

std::uint32_t ColorOf(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue)
{
    // Red takes the lowest byte: 255, 128, 0 gives 0x0080FF.
    return static_cast<std::uint32_t>(Red) | static_cast<std::uint32_t>(Green) << 8 |
           static_cast<std::uint32_t>(Blue) << 16;
}

} // namespace

void AstroSeriesUnitStart()
{
    LevelMark.Value = EmptyValue;
    LevelMark.Index = -1;
    ProgramPortfolio.Items.clear();
    LoadProgramPortfolio();
    MousePrice = EmptyValue;
    QV_LearningColor = ColorOf(LearningColorRed, LearningColorGreen, LearningColor_Blue);
    QV_TestingColor = ColorOf(TestColor_Red, TestColorGreen, TestColorBlue);
}

void AstroSeriesUnitEnd()
{
    // The save comes before the clear; the other way round an empty list would be saved.
    SaveProgramPortfolio();
    ProgramPortfolio.Items.clear();
    STOCK_DIRECTORY.clear();
}

} // namespace qv
