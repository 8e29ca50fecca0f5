#pragma once
// Little-endian fields of binary files: integers and IEEE single- and double-precision numbers read
// from and written to byte buffers one byte at a time, so that the layout never depends on the host.
#include <bit>
#include <cstdint>

namespace qv {

inline std::uint16_t GetUInt16LE(const std::uint8_t* In)
{
    return static_cast<std::uint16_t>(In[0] | (In[1] << 8));
}

inline std::uint32_t GetUInt32LE(const std::uint8_t* In)
{
    return static_cast<std::uint32_t>(In[0]) | (static_cast<std::uint32_t>(In[1]) << 8) |
           (static_cast<std::uint32_t>(In[2]) << 16) | (static_cast<std::uint32_t>(In[3]) << 24);
}

inline void PutUInt32LE(std::uint32_t Value, std::uint8_t* Out)
{
    for (int i = 0; i < 4; ++i)
        Out[i] = static_cast<std::uint8_t>(Value >> (8 * i));
}

inline float GetSingleLE(const std::uint8_t* In)
{
    return std::bit_cast<float>(GetUInt32LE(In));
}

inline void PutSingleLE(float Value, std::uint8_t* Out)
{
    PutUInt32LE(std::bit_cast<std::uint32_t>(Value), Out);
}

inline std::int32_t GetInt32LE(const std::uint8_t* In)
{
    return static_cast<std::int32_t>(GetUInt32LE(In));
}

inline void PutInt32LE(std::int32_t Value, std::uint8_t* Out)
{
    PutUInt32LE(static_cast<std::uint32_t>(Value), Out);
}

inline std::uint64_t GetUInt64LE(const std::uint8_t* In)
{
    return static_cast<std::uint64_t>(GetUInt32LE(In)) |
           (static_cast<std::uint64_t>(GetUInt32LE(In + 4)) << 32);
}

inline void PutUInt64LE(std::uint64_t Value, std::uint8_t* Out)
{
    PutUInt32LE(static_cast<std::uint32_t>(Value), Out);
    PutUInt32LE(static_cast<std::uint32_t>(Value >> 32), Out + 4);
}

inline double GetDoubleLE(const std::uint8_t* In)
{
    return std::bit_cast<double>(GetUInt64LE(In));
}

inline void PutDoubleLE(double Value, std::uint8_t* Out)
{
    PutUInt64LE(std::bit_cast<std::uint64_t>(Value), Out);
}

} // namespace qv
