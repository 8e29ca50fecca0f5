#pragma once
// The bytes of a continuous fundamental series file (".fnd"): one record of two little-endian doubles,
// the moment and the value, per point, and `Tail` bytes of an incomplete record after them.
#include "core/binary/little_endian.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline std::string FndBytes(const std::vector<std::pair<double, double>>& Points, int Tail = 0)
{
    std::string bytes;
    for (const auto& [x, y] : Points) {
        std::array<std::uint8_t, 16> record{};
        qv::PutDoubleLE(x, record.data());
        qv::PutDoubleLE(y, record.data() + 8);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    bytes.append(static_cast<std::size_t>(Tail), '\x7F');
    return bytes;
}

} // namespace testsupport
