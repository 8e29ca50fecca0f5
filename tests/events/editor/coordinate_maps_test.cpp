// The coordinate maps between a definition's code and a list's item, both ways.
#include "events/editor/coordinate_maps.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(CoordinateMaps, MapCodesToItemsAndBack)
{
    struct Case
    {
        const char* Map;
        int (*ToIndex)(std::uint8_t);
        std::uint8_t (*ToCode)(int);
        std::vector<int> Codes; // the code of item i
    } maps[] = {
        {"A", CoordCodeToIndexA, CoordIndexToCodeA, {0, 1, 2, 10, 8}},
        {"B", CoordCodeToIndexB, CoordIndexToCodeB, {0, 1, 2, 5}},
        {"C", CoordCodeToIndexC, CoordIndexToCodeC, {0, 1, 2, 4, 5}},
        {"angle difference", AngleDiffCodeToIndex, AngleDiffIndexToCode, {0, 2, 5, 7, 8, 4, 6, 11, 12, 1}},
        {"terms", TermsCodeToIndex, TermsIndexToCode, {0, 2, 8}},
    };
    for (const Case& m : maps) {
        SCOPED_TRACE(m.Map);
        for (std::size_t i = 0; i < m.Codes.size(); ++i) {
            EXPECT_EQ(m.ToIndex(static_cast<std::uint8_t>(m.Codes[i])), static_cast<int>(i));
            EXPECT_EQ(m.ToCode(static_cast<int>(i)), m.Codes[i]);
        }
        // A code without an item keeps the list's selection; an item without a code gives 0.
        EXPECT_EQ(m.ToIndex(3), -1);
        EXPECT_EQ(m.ToCode(-1), 0);
        EXPECT_EQ(m.ToCode(40), 0);
    }
    // A and C use the code's low seven bits.
    EXPECT_EQ(CoordCodeToIndexA(128 + 10), 3);
    EXPECT_EQ(CoordCodeToIndexC(128 + 4), 3);
    EXPECT_EQ(CoordCodeToIndexB(128 + 5), -1);
}

TEST(CoordinateMaps, AspectsListPutsDecLongAndSiderealLast)
{
    EXPECT_EQ(AspectCoordCodeToIndex(13, 11), 9);
    EXPECT_EQ(AspectCoordCodeToIndex(10, 11), 10);
    EXPECT_EQ(AspectCoordCodeToIndex(5, 11), 5);
    EXPECT_EQ(AspectCoordIndexToCode(9, 11), 13);
    EXPECT_EQ(AspectCoordIndexToCode(10, 11), 10);
    EXPECT_EQ(AspectCoordIndexToCode(4, 11), 4);
}

} // namespace
