/*
 * Stores an indicator descriptor in a settings section and loads it again. The kind is handled
 * first because it decides which keys follow. Writer and reader share ForKindFields, passing it
 * lambdas that write or read one field, so their keys cannot drift apart; the zigzag (kind 5) has
 * a separate block in each, and those two must be kept in step by hand.
 */
#include "prices/descriptor/descriptor_settings.hpp"

#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"

#include <algorithm>

namespace qv {

namespace {

// The key names are the stored format: a changed name no longer finds values already saved under
// the old one.
constexpr const char* KindKey = "IIINNDEX_Kind";

std::string Key(int n)
{
    return "IIINNDEX_K" + std::to_string(n);
}

// The fields of a kind as (key, field) rows; both directions walk the same rows.
// The zigzag (kind 5) has its own order and text field and is handled apart.
template <class Int, class Dbl, class Byte>
void ForKindFields(TIndicatorDescriptor& d, Int integer, Dbl dbl, Byte byteInt)
{
    // Key numbers count within a kind, so the same key has different meanings: K1 is MaPeriod for
    // kind 1 and SmField for kind 12. A new field should take a free number of its kind.
    switch (d.Kind) {
    case 0:
        integer(Key(1), d.ValueKind);
        break;
    case 1:
        integer(Key(1), d.MaPeriod);
        integer(Key(2), d.MaMethod);
        integer(Key(3), d.MaField);
        break;
    case 2:
        integer(Key(1), d.OscPeriod);
        integer(Key(2), d.OscMethod);
        integer(Key(3), d.OscField);
        break;
    case 3:
        integer(Key(1), d.RpoWin1);
        integer(Key(2), d.RpoWin2);
        integer(Key(3), d.RpoWin3);
        integer(Key(4), d.RpoMethod);
        integer(Key(5), d.RpoField);
        break;
    case 7:
        integer(Key(1), d.VxSource);
        integer(Key(2), d.VxMethod);
        dbl(Key(3), d.VxAlpha);
        dbl(Key(4), d.VxFloor);
        break;
    case 8:
        integer(Key(1), d.RsiPeriod);
        break;
    case 9:
        byteInt(Key(1), d.BigUnit);
        dbl(Key(2), d.BigThreshold);
        break;
    case 10:
        integer(Key(1), d.AdxPeriod);
        break;
    case 11:
        integer(Key(1), d.HurstWindow);
        // This field has a named key instead of K2; stored settings depend on it.
        integer("Kind_11_Hurst_Kind", d.HurstKind);
        break;
    case 12:
        integer(Key(1), d.SmField);
        integer(Key(2), d.SmPeriod);
        integer(Key(3), d.SmMethod);
        integer(Key(4), d.SmLag);
        break;
    default:
        break;
    }
}

} // namespace

void WriteIndicatorDescriptor(TSpecIniFile& Ini, std::string_view Section,
                              const TIndicatorDescriptor& Descriptor)
{
    Ini.WriteInteger(Section, KindKey, Descriptor.Kind);
    TIndicatorDescriptor d = Descriptor; // ForKindFields hands out references
    if (d.Kind == 5) {
        Ini.WriteBool(Section, Key(1), d.ZzHighLow != 0);
        Ini.WriteInteger(Section, Key(2), d.ZzField);
        Ini.WriteInteger(Section, Key(3), d.ZzPasses);
        Ini.WriteDouble(Section, Key(4), d.ZzPercent);
        Ini.WriteInteger(Section, Key(5), d.ZzMode);
        // K7 comes before K6 here and in the reader; since values are found by key, the order of
        // these lines does not matter.
        Ini.WriteDouble(Section, Key(7), d.ZzCurvature);
        Ini.WriteBool(Section, Key(6), d.ZzFlag != 0);
        Ini.WriteInteger(Section, Key(17), d.ZzThresholdMode);
        // Two bytes share one key as text: ZzExtendTail 1 and ZzTailPercent 80 become "1;80".
        Ini.WriteString(Section, Key(18), BytePairToText({d.ZzExtendTail, d.ZzTailPercent}));
        return;
    }
    ForKindFields(
        d, [&](const std::string& key, std::int32_t& v) { Ini.WriteInteger(Section, key, v); },
        [&](const std::string& key, double& v) { Ini.WriteDouble(Section, key, v); },
        [&](const std::string& key, std::uint8_t& v) { Ini.WriteInteger(Section, key, v); });
}

void ReadIndicatorDescriptor(const TSpecIniFile& Ini, std::string_view Section,
                             TIndicatorDescriptor& Descriptor)
{
    TIndicatorDescriptor& d = Descriptor;
    // Must come first: the kind just read, not the one the record held before, selects the fields
    // below. Fields of other kinds keep their values.
    d.Kind = Ini.ReadInteger(Section, KindKey, d.Kind);
    switch (d.Kind) {
    case 5: {
        d.ZzHighLow = Ini.ReadBool(Section, Key(1), d.ZzHighLow != 0) ? 1 : 0;
        d.ZzField = Ini.ReadInteger(Section, Key(2), d.ZzField);
        d.ZzPasses = Ini.ReadInteger(Section, Key(3), d.ZzPasses);
        d.ZzPercent = Ini.ReadDouble(Section, Key(4), d.ZzPercent);
        d.ZzMode = Ini.ReadInteger(Section, Key(5), d.ZzMode);
        // A fixed default, so a section without this key does not inherit the curvature already in
        // the record.
        d.ZzCurvature = Ini.ReadDouble(Section, Key(7), 1.0);
        d.ZzFlag = Ini.ReadBool(Section, Key(6), d.ZzFlag != 0) ? 1 : 0;
        // Limited before the cast to a byte: a stored 256 becomes 1, whereas casting first would
        // turn it into 0.
        d.ZzThresholdMode = static_cast<std::uint8_t>(std::clamp(Ini.ReadInteger(Section, Key(17), 0), 0, 1));
        TBytePair pair{};
        TextToBytePair(Ini.ReadString(Section, Key(18), ""), pair);
        d.ZzExtendTail = pair[0];
        d.ZzTailPercent = pair[1];
        return;
    }
    case 8:
        // Set before the shared walk, which passes the field's current value as the default. A
        // section without K1 thus gives 14 whatever the record held, and a stored value still
        // replaces it.
        d.RsiPeriod = 14;
        break;
    case 10:
        d.AdxPeriod = 14;
        break;
    case 11:
        d.HurstWindow = 14;
        d.HurstKind = 0;
        break;
    case 12:
        d.SmField = 3;
        d.SmPeriod = 2;
        d.SmMethod = 0;
        d.SmLag = 5;
        break;
    default:
        break;
    }
    // The defaults above stand in for the record's values; every other field defaults to its own.
    ForKindFields(
        d, [&](const std::string& key, std::int32_t& v) { v = Ini.ReadInteger(Section, key, v); },
        [&](const std::string& key, double& v) { v = Ini.ReadDouble(Section, key, v); },
        [&](const std::string& key, std::uint8_t& v) {
            // Read as a full integer and narrowed to its low byte.
            v = static_cast<std::uint8_t>(Ini.ReadInteger(Section, key, v));
        });
}

// std::to_string takes the bytes as integers, so the text holds digits and not characters.
std::string BytePairToText(const TBytePair& Pair)
{
    return std::to_string(Pair[0]) + ";" + std::to_string(Pair[1]);
}

void TextToBytePair(std::string_view Text, TBytePair& Pair)
{
    // Without a ";" p is npos: first is then the whole text and second is empty. "1" therefore
    // gives 1 and 70, and "x;80" gives 0 and 80.
    const auto p = Text.find(';');
    const std::string_view first = Text.substr(0, p);
    const std::string_view second = p == std::string_view::npos ? std::string_view() : Text.substr(p + 1);
    auto read = [](std::string_view word, int fallback) {
        // Drops anything after a further ";": for "1;80;5" the second part "80;5" is cut to "80".
        word = word.substr(0, word.find(';'));
        std::int32_t v = 0;
        return !word.empty() && TextToIntOk(word, v) ? v : fallback;
    };
    Pair[0] = static_cast<std::uint8_t>(read(first, 0));
    Pair[1] = static_cast<std::uint8_t>(read(second, 70));
}

} // namespace qv
