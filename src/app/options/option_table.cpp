/*
 * Moves values between settings variables and an ini file, one row at a time. Each row carries a
 * type tag and a pair of functions: reading works out a default, asks the file for the key and
 * hands the result to Set, while writing takes the value from Get and picks the file call by the
 * tag. The tag and the variant alternative must agree, because the code unpacks values with
 * std::get, which throws on a mismatch. The row factories all go through CustomOption and capture
 * their setting by reference, so the variable must live longer than the row.
 */
#include "app/options/option_table.hpp"

#include "core/base/short_string.hpp"
#include "core/notify/user_messages.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/house_system.hpp"
#include "platform/file_error.hpp"

#include <utility>

namespace qv {

namespace {

// Keeps the low 32 bits, so 4294967295 becomes -1. The variant must hold the int64 alternative.
std::int32_t AsInt32(const OptionValue& v)
{
    return static_cast<std::int32_t>(std::get<std::int64_t>(v));
}

// The value of one key, with Default when it is absent or does not read.
OptionValue ReadValue(const TSpecIniFile& Ini, const OptionRow& Row, const std::string& Key,
                      const OptionValue& Default)
{
    switch (Row.Type) {
    // Bytes are read as full integers here; the reduction to 8 bits is left to the row's Set.
    case OptionType::Integer:
    case OptionType::Byte:
        return static_cast<std::int64_t>(Ini.ReadInteger(Row.Section, Key, AsInt32(Default)));
    case OptionType::Boolean:
        return Ini.ReadBool(Row.Section, Key, std::get<bool>(Default));
    case OptionType::Double:
        return Ini.ReadDouble(Row.Section, Key, std::get<double>(Default));
    case OptionType::Text:
        return Ini.ReadString(Row.Section, Key, std::get<std::string>(Default));
    case OptionType::ByteSet: {
        TByteSet set;
        Ini.ReadByteSet(Row.Section, Key, set, std::get<TByteSet>(Default));
        return set;
    }
    case OptionType::Flags: {
        const ChartFlagWords& d = std::get<ChartFlagWords>(Default);
        const std::vector<std::uint16_t> defaults(d.begin(), d.end());
        std::vector<std::uint16_t> words;
        Ini.ReadWordArray(Row.Section, Key, words, defaults);
        // Starts from the default and overwrites only as many words as were read. If 10 words come
        // back for 40 flags, flags 0 to 9 are taken from the file and 10 to 39 keep their
        // defaults; surplus words are ignored.
        ChartFlagWords flags = d;
        for (std::size_t i = 0; i < flags.size() && i < words.size(); ++i)
            flags[i] = words[i];
        return flags;
    }
    }
    // Reached only when Type holds none of the listed values, since each case above returns.
    return Default;
}

} // namespace

OptionRow CustomOption(std::string Section, std::string Key, OptionType Type,
                       std::function<OptionValue()> Get, std::function<void(const OptionValue&)> Set)
{
    // Literal, OldKey and TypedText stay at their initial values; a caller that needs them sets
    // them on the returned row.
    OptionRow row;
    row.Section = std::move(Section);
    row.Key = std::move(Key);
    row.Type = Type;
    row.Get = std::move(Get);
    row.Set = std::move(Set);
    return row;
}

OptionRow HouseSystemOption(std::string Section, std::string Key)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Byte,
        [] { return OptionValue(std::int64_t{HouseSystemSetting}); },
        [](const OptionValue& v) {
            // The mask comes before the range check of the setter: 258 becomes 2 and is accepted,
            // while -1 becomes 255 and is refused, which keeps the present system.
            SetHouseSystemSetting(static_cast<int>(std::get<std::int64_t>(v) & 0xFF));
        });
}

OptionRow IntegerOption(std::string Section, std::string Key, std::int32_t& Setting)
{
    // Setting is itself a reference, so the lambdas refer to the caller's variable and stay valid
    // after this function returns.
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Integer,
        [&Setting] { return OptionValue(std::int64_t{Setting}); },
        [&Setting](const OptionValue& v) { Setting = AsInt32(v); });
}

OptionRow ByteOption(std::string Section, std::string Key, std::uint8_t& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Byte,
        [&Setting] { return OptionValue(std::int64_t{Setting}); },
        [&Setting](const OptionValue& v) {
            // Negative numbers wrap as well: -1 is stored as 255.
            Setting = static_cast<std::uint8_t>(std::get<std::int64_t>(v) & 0xFF);
        });
}

// Passing through a signed 32-bit number keeps every bit: 0xFFFFFFFF is written as -1, and -1 read
// back gives 0xFFFFFFFF again.
OptionRow ColorOption(std::string Section, std::string Key, std::uint32_t& Setting)
{
    // A colour is stored as the 32-bit integer of its bytes.
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Integer,
        [&Setting] { return OptionValue(std::int64_t{static_cast<std::int32_t>(Setting)}); },
        [&Setting](const OptionValue& v) { Setting = static_cast<std::uint32_t>(AsInt32(v)); });
}

OptionRow BoolOption(std::string Section, std::string Key, bool& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Boolean, [&Setting] { return OptionValue(Setting); },
        [&Setting](const OptionValue& v) { Setting = std::get<bool>(v); });
}

// Chosen by the type of the variable. Any nonzero byte counts as true and comes back as 1, so a
// setting of 5 turns into 1 on a read, even when the key is missing.
OptionRow BoolOption(std::string Section, std::string Key, std::uint8_t& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Boolean,
        [&Setting] { return OptionValue(Setting != 0); },
        [&Setting](const OptionValue& v) { Setting = std::get<bool>(v) ? 1 : 0; });
}

OptionRow DoubleOption(std::string Section, std::string Key, double& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Double, [&Setting] { return OptionValue(Setting); },
        [&Setting](const OptionValue& v) { Setting = std::get<double>(v); });
}

OptionRow TextOption(std::string Section, std::string Key, std::string& Setting, std::size_t Capacity)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Text, [&Setting] { return OptionValue(Setting); },
        [&Setting, Capacity](const OptionValue& v) {
            // The cut happens in Set only. Writing passes on the whole text, and a read with the
            // key missing still cuts a present value that is too long.
            Setting = CutToCapacity(std::get<std::string>(v), Capacity);
        });
}

OptionRow ByteSetOption(std::string Section, std::string Key, TByteSet& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::ByteSet, [&Setting] { return OptionValue(Setting); },
        [&Setting](const OptionValue& v) { Setting = std::get<TByteSet>(v); });
}

OptionRow FlagsOption(std::string Section, std::string Key, ChartFlagWords& Setting)
{
    return CustomOption(
        std::move(Section), std::move(Key), OptionType::Flags, [&Setting] { return OptionValue(Setting); },
        [&Setting](const OptionValue& v) { Setting = std::get<ChartFlagWords>(v); });
}

// The literal must hold the alternative that belongs to the row's type, such as int64 for integer,
// byte and colour rows, or the read throws.
OptionRow WithLiteral(OptionRow Row, OptionValue Literal)
{
    Row.Literal = std::move(Literal);
    return Row;
}

void ReadOption(const TSpecIniFile& Ini, const OptionRow& Row)
{
    // Each step supplies the default for the next: literal or present value, then the old key,
    // then the key itself. With a present value of 3, an old key of 7 and no new key, 7 is stored;
    // a new key of 9 would win over both. Set runs in every case, so its masking or cutting
    // applies to defaults too.
    OptionValue value = Row.Literal ? *Row.Literal : Row.Get();
    if (!Row.OldKey.empty()) value = ReadValue(Ini, Row, Row.OldKey, value);
    Row.Set(ReadValue(Ini, Row, Row.Key, value));
}

// Literal and OldKey play no part in writing. An entry under the old key is left alone, and the
// new key takes precedence on the next read.
void WriteOption(TSpecIniFile& Ini, const OptionRow& Row)
{
    const OptionValue value = Row.Get();
    switch (Row.Type) {
    case OptionType::Integer:
    case OptionType::Byte:
        Ini.WriteInteger(Row.Section, Row.Key, AsInt32(value));
        break;
    case OptionType::Boolean:
        Ini.WriteBool(Row.Section, Row.Key, std::get<bool>(value));
        break;
    case OptionType::Double:
        Ini.WriteDouble(Row.Section, Row.Key, std::get<double>(value));
        break;
    case OptionType::Text:
        if (Row.TypedText)
            Ini.WriteUserText(Row.Section, Row.Key, std::get<std::string>(value));
        else
            Ini.WriteString(Row.Section, Row.Key, std::get<std::string>(value));
        break;
    case OptionType::ByteSet:
        Ini.WriteByteSet(Row.Section, Row.Key, std::get<TByteSet>(value));
        break;
    case OptionType::Flags: {
        const ChartFlagWords& flags = std::get<ChartFlagWords>(value);
        Ini.WriteWordArray(Row.Section, Row.Key, std::vector<std::uint16_t>(flags.begin(), flags.end()));
        break;
    }
    }
}

void ReadOptions(const TSpecIniFile& Ini, const OptionTable& Table)
{
    // If two rows share a setting, the later one sees the value stored by the earlier one as its
    // default.
    for (const OptionRow& row : Table)
        ReadOption(Ini, row);
}

void WriteOptions(TSpecIniFile& Ini, const OptionTable& Table)
{
    for (const OptionRow& row : Table)
        WriteOption(Ini, row);
}

bool SaveOptionsFile(TSpecIniFile& Ini)
{
    try {
        // Until this call the changes exist only in the ini object. Exceptions other than
        // FileError pass through to the caller.
        Ini.UpdateFile();
        return true;
    } catch (const platform::FileError& e) {
        ShowUserMessage("The settings could not be saved: " + std::string(e.what()));
        return false;
    }
}

// Only reports; whether to go on after false is the caller's decision.
bool ReportUnreadableOptionsFile(const TSpecIniFile& Ini)
{
    if (Ini.LoadError().empty()) return true;
    ShowUserMessage("The settings file " + Ini.FileName().string() +
                    " could not be read: " + Ini.LoadError());
    return false;
}

} // namespace qv
