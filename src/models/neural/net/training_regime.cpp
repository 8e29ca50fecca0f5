/*
 * Packs a training regime into a byte block and reads it back from blocks of three lengths. Newer
 * versions only append fields, so the block size chosen from the version tag also decides which
 * trailing fields exist. Importance is not part of the block and has to be stored and restored
 * elsewhere.
 */
#include "models/neural/net/training_regime.hpp"

#include "core/binary/little_endian.hpp"

namespace qv {

int TTrainingRegime::BlockSize(const std::string& Version)
{
    if (Version == "NN v5.0") return 21;
    if (Version == "NN v6.0") return 29;
    return TrainingRegimeBlockSize;
}

void TTrainingRegime::WriteToStream(std::string& Out) const
{
    std::uint8_t b[TrainingRegimeBlockSize];
    // The fields are packed without gaps: 1 + 4 + 8 + 8 + 8 + 4 = 33 bytes.
    b[0] = Kind;
    PutInt32LE(LastBars, b + 1);
    PutDoubleLE(Reserved1, b + 5);
    PutDoubleLE(Reserved2, b + 13);
    PutDoubleLE(MarketMemory, b + 21);
    PutInt32LE(MinimizeScheme, b + 29);
    Out.append(reinterpret_cast<const char*>(b), sizeof b);
}

int TTrainingRegime::ReadFromStream(const std::uint8_t* Data, std::size_t Size, const std::string& Version)
{
    const int size = BlockSize(Version);
    if (Size < static_cast<std::size_t>(size)) return -1;
    Kind = Data[0];
    LastBars = GetInt32LE(Data + 1);
    Reserved1 = GetDoubleLE(Data + 5);
    Reserved2 = GetDoubleLE(Data + 13);
    // Set before the size test so that a 21-byte block does not leave an earlier model's value in
    // a reused object.
    MarketMemory = 6.0;
    if (size >= 29) MarketMemory = GetDoubleLE(Data + 21);
    if (size >= 33) MinimizeScheme = GetInt32LE(Data + 29);
    return size;
}

} // namespace qv
