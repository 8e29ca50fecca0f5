/*
 * Writes and reads integers and doubles in a byte array, least significant byte first, at offsets
 * that need no alignment.
 */
#include "core/binary/little_endian.hpp"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(LittleEndian, FieldsAtAnyPlace)
{
    std::array<std::uint8_t, 13> b{};
    qv::PutInt32LE(-2, b.data() + 1);
    qv::PutDoubleLE(1.0, b.data() + 5);
    // -2 fills bytes 1 to 4; bytes 0 and 5 to 10 stay zero.
    const std::array<std::uint8_t, 13> expected = {0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(b, expected);
    EXPECT_EQ(qv::GetInt32LE(b.data() + 1), -2);
    EXPECT_EQ(qv::GetUInt32LE(b.data() + 1), 0xFFFFFFFEu);
    EXPECT_EQ(qv::GetDoubleLE(b.data() + 5), 1.0);
    qv::PutUInt64LE(0x0102030405060708u, b.data());
    EXPECT_EQ(b[0], 8);
    EXPECT_EQ(b[7], 1);
    EXPECT_EQ(qv::GetUInt64LE(b.data()), 0x0102030405060708u);
}

} // namespace
