#include "core/geometry/rect_text.hpp"

#include <gtest/gtest.h>

TEST(RectText, FourEdgesJoinedByCodeOne)
{
    const qv::TRect r{-5, 10, 300, 200};
    EXPECT_EQ(qv::RectToStr(r), "-5\x01"
                                "10\x01"
                                "300\x01"
                                "200");
    qv::TRect back{1, 1, 1, 1};
    qv::StrToRect(qv::RectToStr(r), back);
    EXPECT_TRUE(qv::RectsEqual(back, r));
    // Two words change Left and Top only; a word that is no number keeps its edge.
    qv::TRect two{1, 2, 3, 4};
    qv::StrToRect("7\x01"
                  "8",
                  two);
    EXPECT_TRUE(qv::RectsEqual(two, qv::TRect{7, 8, 3, 4}));
    qv::StrToRect("x\x01\x01"
                  "9",
                  two);
    EXPECT_TRUE(qv::RectsEqual(two, qv::TRect{7, 8, 9, 4}));
}
