#pragma once
// Options files as tables. Each row of a table names a section, a key and a value type, and reaches the
// setting it stores; the order of the rows is the order of reading and writing. A row reads with the
// setting's present value as its default (so a missing key or file keeps the setting), unless it has
// a literal default, which a missing key restores.
//
// Value forms (those of TSpecIniFile): integers in decimal ("0x" hexadecimal is read too), byte
// integers stored modulo 256, booleans as 0 and 1, doubles with ten decimals, texts as they stand
// (typed texts with their control characters written as blanks, and cut at their capacity when
// read), body sets as member lists ("*" for none), flag arrays as 40 numbers.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "core/settings/settings_file.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

enum class OptionType { Integer, Byte, Boolean, Double, Text, ByteSet, Flags };

// A value as a row reads and writes it: integers of every width (bytes and colours too) as int64,
// booleans, doubles, texts, body sets, flag arrays.
using OptionValue = std::variant<std::int64_t, bool, double, std::string, TByteSet, ChartFlagWords>;

struct OptionRow
{
    std::string Section;
    std::string Key;
    OptionType Type = OptionType::Integer;
    std::function<OptionValue()> Get;            // the setting's present value
    std::function<void(const OptionValue&)> Set; // stores a value read
    std::optional<OptionValue> Literal;          // a fixed default: a missing key restores it
    std::string OldKey;                          // read when Key is absent (a key of older files)
    bool TypedText = true;                       // Text rows: control characters are written as blanks
};
using OptionTable = std::vector<OptionRow>;

// Rows over plain variables. A byte row reads an integer and keeps its low 8 bits (300 reads 44); a
// text row with a capacity keeps at most that many characters of the value read.
OptionRow IntegerOption(std::string Section, std::string Key, std::int32_t& Setting);
OptionRow ByteOption(std::string Section, std::string Key, std::uint8_t& Setting);
OptionRow ColorOption(std::string Section, std::string Key, std::uint32_t& Setting);
OptionRow BoolOption(std::string Section, std::string Key, bool& Setting);
OptionRow BoolOption(std::string Section, std::string Key, std::uint8_t& Setting); // a 0/1 byte flag
OptionRow DoubleOption(std::string Section, std::string Key, double& Setting);
OptionRow TextOption(std::string Section, std::string Key, std::string& Setting,
                     std::size_t Capacity = std::string::npos);
OptionRow ByteSetOption(std::string Section, std::string Key, TByteSet& Setting);
OptionRow FlagsOption(std::string Section, std::string Key, ChartFlagWords& Setting);

// A row over a plain variable whose key is the variable's own name, so that a table names the setting
// once: QUORVANE_OPTION(Bool, "OPTIONS", Use_Active_Cursor) is
// BoolOption("OPTIONS", "Use_Active_Cursor", Use_Active_Cursor). Further arguments (a text's capacity)
// follow the variable.
#define QUORVANE_OPTION(Kind, Section, Setting, ...)                                                         \
    ::qv::Kind##Option(Section, #Setting, Setting __VA_OPT__(, ) __VA_ARGS__)
// The same for a field of a settings record, keyed by the field's name:
// QUORVANE_FIELD_OPTION(Bool, "CALCULATION", ChartOptions, Use_V_Light).
#define QUORVANE_FIELD_OPTION(Kind, Section, Record, Field, ...)                                             \
    ::qv::Kind##Option(Section, #Field, Record.Field __VA_OPT__(, ) __VA_ARGS__)

// A row whose setting is reached through the two functions (a conversion, a setting held in a record).
OptionRow CustomOption(std::string Section, std::string Key, OptionType Type,
                       std::function<OptionValue()> Get, std::function<void(const OptionValue&)> Set);
// The program's house system (a byte; a number outside 0..12 is refused and the system kept).
OptionRow HouseSystemOption(std::string Section, std::string Key);

// The row with a literal default.
OptionRow WithLiteral(OptionRow Row, OptionValue Literal);

// Reads one row (its default: the literal, else the present value) and stores the value.
void ReadOption(const TSpecIniFile& Ini, const OptionRow& Row);
// Writes the setting's present value under the row's key.
void WriteOption(TSpecIniFile& Ini, const OptionRow& Row);
void ReadOptions(const TSpecIniFile& Ini, const OptionTable& Table);
void WriteOptions(TSpecIniFile& Ini, const OptionTable& Table);

// Saves an options file's changes atomically. A failure is shown to the user (ShowUserMessage) and
// the file on the disk stays as it was; the result says whether the file is saved.
bool SaveOptionsFile(TSpecIniFile& Ini);
// Shows that an existing file could not be read (it is then neither read nor overwritten); true
// when it was readable.
bool ReportUnreadableOptionsFile(const TSpecIniFile& Ini);

} // namespace qv
