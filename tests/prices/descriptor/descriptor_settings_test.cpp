// Indicator descriptors in settings sections.
#include "core/settings/settings_file.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TIndicatorDescriptor;
using qv::TSpecIniFile;

// A descriptor with every field set, so that a read shows which fields it changed.
TIndicatorDescriptor Filled(int kind, int base)
{
    // The fields not set below keep the record's own defaults; Kind is the only one taken straight
    // from the caller.
    TIndicatorDescriptor d;
    d.Kind = kind;
    // One counter runs through the integer fields and on into the doubles, so no two of these
    // fields hold the same value and a key stored in the wrong field shows. With base 10,
    // ValueKind is 10, RsiPeriod 27, HurstKind 30 and SmLag 34.
    int v = base;
    for (std::int32_t* f :
         {&d.ValueKind, &d.MaPeriod, &d.MaMethod, &d.MaField,   &d.OscPeriod, &d.OscMethod,   &d.OscField,
          &d.RpoWin1,   &d.RpoWin2,  &d.RpoWin3,  &d.RpoMethod, &d.RpoField,  &d.ZzField,     &d.ZzPasses,
          &d.ZzMode,    &d.VxSource, &d.VxMethod, &d.RsiPeriod, &d.AdxPeriod, &d.HurstWindow, &d.HurstKind,
          &d.SmField,   &d.SmPeriod, &d.SmMethod, &d.SmLag})
        *f = v++;
    // The counter goes on where the integers stopped: 35.25 for ZzPercent with base 10. A quarter
    // is exact in binary and short in decimal, so the value survives the trip through text and can
    // be compared with ==.
    for (double* f : {&d.ZzPercent, &d.ZzCurvature, &d.VxAlpha, &d.VxFloor, &d.BigThreshold})
        *f = v++ + 0.25;
    d.ZzHighLow = 1;
    d.ZzFlag = 1;
    d.ZzThresholdMode = 1;
    // These stay small enough for a byte: base 10 gives 3 here and 13 for the tail percent, base
    // 100 gives 2 and 103.
    d.ZzExtendTail = static_cast<std::uint8_t>(base % 7);
    d.ZzTailPercent = static_cast<std::uint8_t>(base + 3);
    d.BigUnit = static_cast<std::uint8_t>(base % 2);
    return d;
}

TEST(DescriptorSettings, EachKindRoundTripsItsOwnFields)
{
    testsupport::ScratchFolder dir;
    TSpecIniFile ini(dir / "d.ini");
    // Kinds 4 and 6 are left out because they store no fields of their own; the next test takes
    // them.
    for (int kind : {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 12}) {
        const std::string section = "K" + std::to_string(kind);
        const TIndicatorDescriptor written = Filled(kind, 10);
        qv::WriteIndicatorDescriptor(ini, section, written);
        // The record read into starts with another kind (8 when the section holds 5, otherwise 5)
        // and with values from base 100, so a match in Kind can only come from the file.
        TIndicatorDescriptor read = Filled(kind == 5 ? 8 : 5, 100);
        qv::ReadIndicatorDescriptor(ini, section, read);
        // Starts as what the reader already held, with the kind from the file; the switch then
        // copies over just the fields that this kind stores. A field written or read for the wrong
        // kind makes the comparison fail.
        TIndicatorDescriptor expected = Filled(kind, 100); // the other kinds' fields stay the reader's
        switch (kind) {
        case 0:
            expected.ValueKind = written.ValueKind;
            break;
        case 1:
            expected.MaPeriod = written.MaPeriod, expected.MaMethod = written.MaMethod,
            expected.MaField = written.MaField;
            break;
        case 2:
            expected.OscPeriod = written.OscPeriod, expected.OscMethod = written.OscMethod;
            expected.OscField = written.OscField;
            break;
        case 3:
            expected.RpoWin1 = written.RpoWin1, expected.RpoWin2 = written.RpoWin2,
            expected.RpoWin3 = written.RpoWin3;
            expected.RpoMethod = written.RpoMethod, expected.RpoField = written.RpoField;
            break;
        case 5:
            expected.ZzHighLow = 1, expected.ZzField = written.ZzField, expected.ZzPasses = written.ZzPasses;
            expected.ZzPercent = written.ZzPercent, expected.ZzMode = written.ZzMode;
            expected.ZzCurvature = written.ZzCurvature, expected.ZzFlag = 1, expected.ZzThresholdMode = 1;
            expected.ZzExtendTail = written.ZzExtendTail, expected.ZzTailPercent = written.ZzTailPercent;
            break;
        case 7:
            expected.VxSource = written.VxSource, expected.VxMethod = written.VxMethod;
            expected.VxAlpha = written.VxAlpha, expected.VxFloor = written.VxFloor;
            break;
        case 8:
            expected.RsiPeriod = written.RsiPeriod;
            break;
        case 9:
            expected.BigUnit = written.BigUnit, expected.BigThreshold = written.BigThreshold;
            break;
        case 10:
            expected.AdxPeriod = written.AdxPeriod;
            break;
        case 11:
            expected.HurstWindow = written.HurstWindow, expected.HurstKind = written.HurstKind;
            break;
        case 12:
            expected.SmField = written.SmField, expected.SmPeriod = written.SmPeriod;
            expected.SmMethod = written.SmMethod, expected.SmLag = written.SmLag;
            break;
        }
        EXPECT_EQ(read, expected) << kind;
    }
    // The zigzag's keys as the settings files keep them.
    EXPECT_EQ(ini.ReadString("K5", "IIINNDEX_K4", ""), "35.2500000000");
    // Two byte fields share one key: 10 % 7 = 3 for ZzExtendTail and 10 + 3 = 13 for
    // ZzTailPercent.
    EXPECT_EQ(ini.ReadString("K5", "IIINNDEX_K18", ""), "3;13");
    // HurstKind is the 21st integer counted from 10, hence 30.
    EXPECT_EQ(ini.ReadString("K11", "Kind_11_Hurst_Kind", ""), "30");
}

TEST(DescriptorSettings, MacdAndIntradayChangeKeepOnlyTheirKind)
{
    testsupport::ScratchFolder dir;
    TSpecIniFile ini(dir / "d.ini");
    for (int kind : {4, 6, 100}) {
        const std::string section = "K" + std::to_string(kind);
        qv::WriteIndicatorDescriptor(ini, section, Filled(kind, 10));
        // The section just written stands last in the file, so a further key would push the kind
        // off the last line.
        EXPECT_EQ(ini.ReadAll().back(), "IIINNDEX_Kind=" + std::to_string(kind)); // nothing more written
        TIndicatorDescriptor read = Filled(1, 100);
        qv::ReadIndicatorDescriptor(ini, section, read);
        // Only Kind may change: the record started as kind 1 with the same base.
        TIndicatorDescriptor expected = Filled(kind, 100);
        EXPECT_EQ(read, expected) << kind;
    }
}

TEST(DescriptorSettings, MissingKeysTakeTheirDefaults)
{
    testsupport::ScratchFolder dir;
    // Written by hand, because the writer would store all the keys of a kind and leave nothing to
    // default.
    testsupport::WriteBytes(dir / "d.ini", "[RSI]\nIIINNDEX_Kind=8\n"
                                           "[ZZ]\nIIINNDEX_Kind=5\nIIINNDEX_K18=3\nIIINNDEX_K17=5\n"
                                           "[SM]\nIIINNDEX_Kind=12\nIIINNDEX_K2=abc\n"
                                           "[HU]\nIIINNDEX_Kind=11\n[ADX]\nIIINNDEX_Kind=10\n");
    TSpecIniFile ini(dir / "d.ini");
    // Base 50 puts 67 in RsiPeriod, so the 14 found below can't be a leftover.
    TIndicatorDescriptor d = Filled(3, 50);
    qv::ReadIndicatorDescriptor(ini, "RSI", d);
    EXPECT_EQ(d.Kind, 8);
    EXPECT_EQ(d.RsiPeriod, 14); // whatever the record held
    d = Filled(3, 50);
    qv::ReadIndicatorDescriptor(ini, "ZZ", d);
    // K18 holds only "3": the first half is read, and the missing second half becomes 70 instead
    // of the record's 53.
    EXPECT_EQ(d.ZzExtendTail, 3);
    EXPECT_EQ(d.ZzTailPercent, 70);
    EXPECT_EQ(d.ZzThresholdMode, 1);
    EXPECT_EQ(d.ZzCurvature, 1.0);
    // Unlike its neighbours, this field has no fixed default: with its key missing it keeps what
    // the record held, 62 here.
    EXPECT_EQ(d.ZzField, Filled(3, 50).ZzField); // the record's own value
    d = Filled(3, 50);
    qv::ReadIndicatorDescriptor(ini, "SM", d);
    EXPECT_EQ(d.SmField, 3);
    EXPECT_EQ(d.SmPeriod, 2); // not a number: the default
    EXPECT_EQ(d.SmMethod, 0);
    EXPECT_EQ(d.SmLag, 5);
    // The record isn't refilled: it still carries HurstWindow 69 and HurstKind 70 from base 50, so
    // 14 and 0 are defaults.
    qv::ReadIndicatorDescriptor(ini, "HU", d);
    EXPECT_EQ(d.HurstWindow, 14);
    EXPECT_EQ(d.HurstKind, 0);
    qv::ReadIndicatorDescriptor(ini, "ADX", d);
    EXPECT_EQ(d.AdxPeriod, 14);
    // A missing section keeps the record's kind and reads that kind's defaults.
    d = Filled(8, 50);
    // With no kind in the file, the kind already in the record decides which fields are read, so
    // RsiPeriod still drops from 67 to 14.
    qv::ReadIndicatorDescriptor(ini, "NONE", d);
    EXPECT_EQ(d.Kind, 8);
    EXPECT_EQ(d.RsiPeriod, 14);
}

TEST(DescriptorSettings, BytePairText)
{
    EXPECT_EQ(qv::BytePairToText({0, 70}), "0;70");
    EXPECT_EQ(qv::BytePairToText({255, 1}), "255;1");
    struct Case
    {
        const char* text;
        int first, second;
    };
    // Each half falls back by itself, to 0 for the first and 70 for the second, and a third part
    // is ignored. Numbers outside a byte wrap modulo 256: 300 becomes 300 - 256 = 44 and -1
    // becomes 255.
    for (const Case c : {Case{"0;70", 0, 70}, Case{"3", 3, 70}, Case{"", 0, 70}, Case{"x;12", 0, 12},
                         Case{"5;y", 5, 70}, Case{"1;2;3", 1, 2}, Case{"300;-1", 44, 255}}) {
        // 9 is no expected result, so a half that the call left alone would show.
        qv::TBytePair pair{9, 9};
        qv::TextToBytePair(c.text, pair);
        EXPECT_EQ(pair[0], c.first) << c.text;
        EXPECT_EQ(pair[1], c.second) << c.text;
    }
}

} // namespace
