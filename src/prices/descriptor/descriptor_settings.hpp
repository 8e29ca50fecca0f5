#pragma once
// An indicator descriptor in a settings section: the kind under "IIINNDEX_Kind", then only the
// fields of that kind under "IIINNDEX_K1".. (kind 11's second field under "Kind_11_Hurst_Kind"), and
// the text form of the zigzag's byte pair.
#include "core/stockindex/indicator_descriptor.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class TSpecIniFile;

// Writes the kind, then the kind's own fields; kinds 4 and 6 and kinds outside 0..12 write only the
// kind. The zigzag's tail extension and tail percent go together under "IIINNDEX_K18".
void WriteIndicatorDescriptor(TSpecIniFile& Ini, std::string_view Section,
                              const TIndicatorDescriptor& Descriptor);
// Reads the kind (the record's kind when absent), then the fields of the kind read, each with the
// record's value as default, except: the zigzag curvature 1.0, threshold mode 0 (limited to 0..1),
// the byte pair the empty text (tail extension 0, tail percent 70); RSI, ADX and Hurst windows 14,
// the Hurst kind 0; smooth momentum source 3, window 2, method 0, lag 5. Reading never fails.
void ReadIndicatorDescriptor(const TSpecIniFile& Ini, std::string_view Section,
                             TIndicatorDescriptor& Descriptor);

using TBytePair = std::array<std::uint8_t, 2>;

// "0;70" for the bytes 0 and 70.
std::string BytePairToText(const TBytePair& Pair);
// The first and second ";"-separated words as integers (their low bytes), 0 and 70 for a word that
// is missing or not a number.
void TextToBytePair(std::string_view Text, TBytePair& Pair);

} // namespace qv
