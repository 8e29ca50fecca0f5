// The worksheet's price part: the natal record, the close series, the options, the indicator profile,
// the figure list and whole worksheets written and read back, damaged ones refused.
#include "core/binary/little_endian.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "prices/descriptor/indicator_kinds.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/natal_record.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using qv::TTime_Set;
// Times are counted in Julian centuries, so a day is a small fraction and an hour is Day / 24.
constexpr double Day = qv::OneDayJC;
constexpr double E = qv::EmptyValue;

// A chart figure of the tests: a price and a label, stored in its section.
class TestFigure : public qv::TPrimitiveAbstract
{
public:
    double Price = 0;
    std::string Label;
    // Keeps the flag that the loader passed, so a test can see whether the ratio tables were asked
    // for.
    bool RatiosRead = false;
    // Writes its own two keys and nothing else; the caller chooses the section.
    void SaveToIni(qv::TSpecIniFile& Ini, const std::string& Section) const override
    {
        Ini.WriteDouble(Section, "Price", Price);
        Ini.WriteString(Section, "Label", Label);
    }
    // The fallbacks -1 and "?" differ from the members' initial 0 and empty text, so a figure read
    // from a section without its keys can be told from one that was not read.
    void LoadFromIni(const qv::TSpecIniFile& Ini, const std::string& Section, bool ReadRatios) override
    {
        RatiosRead = ReadRatios;
        Price = Ini.ReadDouble(Section, "Price", -1);
        Label = Ini.ReadString(Section, "Label", "?");
    }
};

// Collects the messages that the program would show. It registers itself when built and takes
// itself out when destroyed, so the global pointer does not outlive the object.
class Messages : public qv::PriceFileServices
{
public:
    Messages() { qv::SetPriceFileServices(this); }
    ~Messages() override { qv::SetPriceFileServices(nullptr); }
    void ShowMessage(std::string_view Text) override { shown.emplace_back(Text); }
    std::vector<std::string> shown;
};

// Builds a settings file from text without touching the disk.
qv::TSpecIniFile MemoryIni(std::string_view text = {})
{
    return qv::TSpecIniFile(platform::IniFile::InMemory{}, text);
}

class Worksheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The guard offset_ is built with the fixture, before SetUp runs, so it already holds the
        // earlier value when this line changes it.
        qv::DefaultExchangeOffset = 0;
        // The factory ignores the kind and the series, so each figure read from a worksheet
        // becomes a TestFigure, which the casts in the tests rely on.
        qv::SetPrimitiveFactory([](int, TTime_Set&) { return std::make_unique<TestFigure>(); });
    }
    void TearDown() override { qv::SetPrimitiveFactory(nullptr); }

    // Thirty daily bars in New York time with an indicator-worthy walk.
    std::unique_ptr<TTime_Set> History()
    {
        // The period is a day, and the capacity of 10000 is far above the thirty bars added.
        auto s = std::make_unique<TTime_Set>(10000, Day);
        s->OwnTimeZone.Name = "NY";
        s->OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 2)};
        s->DefaultOffset = -5;
        s->DefaultTimeOfDay = 10.25;
        for (int k = 0; k < 30; ++k) {
            auto* b = s->NewBar();
            // The zone offset is subtracted to get from local to universal time: taking away -5
            // hours adds 5. With k up to 29 the last day is 30 March, so the dates stay within the
            // month.
            b->Time = qv::JulianCenturies1900(1999, 3, 1 + k, 10.25) - (-5) * Day / 24.0;
            // Slots that are not set below must read as empty, not as zero, which would count as a
            // value.
            b->Values.fill(E);
            // A sine wave on a slow rise gives both gains and losses. For k = 0 the close is 100,
            // the open 99.5, the high 101.375 and the low 98.75.
            const double c = 100 + 10 * std::sin(k / 3.0) + 0.125 * k;
            b->Values[0] = c - 0.5;
            b->Values[1] = c + 1.375;
            b->Values[2] = c - 1.25;
            b->Values[3] = c;
            b->Values[4] = 1000 + k;
            // Just the bars with k = 0, 3, 6 and so on up to 27 get a value here, so a save and
            // load has to carry filled and empty fields side by side.
            if (k % 3 == 0) b->Values[5] = 50 + k;
        }
        // The history is checked before the series is marked as loaded; without that mark
        // SaveIndicatorProfile writes nothing, as a test below shows.
        s->CheckPriceHistory();
        s->Loaded = 1;
        return s;
    }

    // The tests write their files into this folder.
    testsupport::OwnProgramFolder home_;
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<double> offset_{qv::DefaultExchangeOffset};
    testsupport::SettingGuard<std::array<qv::TChartRecord, qv::ChartRecordCount>> charts_{qv::ChartRecords};
    testsupport::SettingGuard<bool> esignalOn_{qv::EsignalUseSpecificTime};
    testsupport::SettingGuard<std::int32_t> esignalMin_{qv::EsignalSpecificTimeMin};
    testsupport::SettingGuard<std::int32_t> esignalMax_{qv::EsignalSpecificTimeMax};
    // Declared last, so it is destroyed first: the message service is gone before the guards and
    // the folder are released.
    Messages messages_;
};

TEST(NatalRecord, LaysOutTheChartPlaceByteForByte)
{
    qv::DateTimePlaceRecord place;
    // A negative year shows that the field is a signed 32-bit number; it is read back through a
    // cast from unsigned.
    place.year = -44;
    place.month = 3;
    place.day = 15;
    place.time = 12.3045;
    place.zone = -5;
    place.place = "Rome";
    place.latitude = 41.54;
    place.longitude = 12.29;
    place.height = 21.5;
    // The fields follow each other without padding: three integers at 0, 4 and 8, doubles at 12
    // and 20, then the place as a length byte at 28 and its text from 29. The doubles at 107, 115
    // and 123 come next, then the name's length at 131 and its text from 132.
    const qv::TNatalRecordBytes bytes = qv::EncodeNatalRecord(place, "Caesar");
    const std::uint8_t* b = bytes.data();
    EXPECT_EQ(static_cast<std::int32_t>(qv::GetUInt32LE(b)), -44);
    EXPECT_EQ(qv::GetUInt32LE(b + 4), 3u);
    EXPECT_EQ(qv::GetUInt32LE(b + 8), 15u);
    EXPECT_EQ(qv::GetDoubleLE(b + 12), 12.3045);
    EXPECT_EQ(qv::GetDoubleLE(b + 20), -5.0);
    EXPECT_EQ(b[28], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 29), 4), "Rome");
    // The first byte after the four letters of "Rome" is zero, so the unused part of the field
    // does not carry stray memory into the file.
    EXPECT_EQ(b[33], 0);
    EXPECT_EQ(qv::GetDoubleLE(b + 107), 41.54);
    EXPECT_EQ(qv::GetDoubleLE(b + 115), 12.29);
    EXPECT_EQ(qv::GetDoubleLE(b + 123), 21.5);
    EXPECT_EQ(b[131], 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 132), 6), "Caesar");
    EXPECT_EQ(b[386], 0);
    // Little-endian: the byte with the sign and exponent of Time comes last.
    EXPECT_EQ(b[12 + 7], 0x40);

    // The size is given explicitly because the record contains zero bytes, at which a view made
    // from the pointer alone would end.
    const std::string_view view(reinterpret_cast<const char*>(b), bytes.size());
    qv::DateTimePlaceRecord back;
    std::string name;
    ASSERT_TRUE(qv::DecodeNatalRecord(view, back, name));
    // Encoding the decoded record again and comparing the bytes covers each stored field in one
    // step, numbers included.
    EXPECT_EQ(qv::EncodeNatalRecord(back, name), bytes);
    EXPECT_EQ(back.place, "Rome");
    EXPECT_EQ(name, "Caesar");

    // Damaged: a length beyond its field, or the wrong size.
    std::string damaged(view);
    // The place text has the bytes from 29 to 106, which is 107 - 29 = 78, so a length of 79 is
    // the smallest that does not fit.
    damaged[28] = 79;
    EXPECT_FALSE(qv::DecodeNatalRecord(damaged, back, name));
    EXPECT_FALSE(qv::DecodeNatalRecord(view.substr(0, 386), back, name));
    // A refused record leaves the name from the earlier successful decode in place.
    EXPECT_EQ(name, "Caesar");
}

TEST_F(Worksheet, CloseSeriesIsSixteenBytesABar)
{
    auto s = History();
    const auto file = home_.Folder() / "close.bin";
    qv::SaveCloseSeries(*s, file.string());
    const std::string bytes = testsupport::ReadBytes(file);
    // There is no header: each bar is its time and its close, 8 bytes each, so thirty bars make
    // 480 bytes and the last close starts at 29 * 16 + 8 = 472.
    ASSERT_EQ(bytes.size(), 30u * 16);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(qv::GetDoubleLE(b), s->Bar(1)->Time);
    EXPECT_EQ(qv::GetDoubleLE(b + 8), s->Bar(1)->Close());
    EXPECT_EQ(qv::GetDoubleLE(b + 29 * 16 + 8), s->Bar(30)->Close());
}

TEST_F(Worksheet, OptionsDefaultsAndThePlace)
{
    auto s = History();
    // These old values differ from what the load should leave, so each check below shows a real
    // change.
    s->RunScenario = "old scenario";
    qv::EsignalUseSpecificTime = true;
    qv::EsignalSpecificTimeMin = 1;
    qv::EsignalSpecificTimeMax = 2;
    qv::ChartRecords[qv::EventChartIndex].Latitude = 10;
    qv::ChartRecords[qv::EventChartIndex].Longitude = 20;
    s->Latitude = 30;
    s->Longitude = 40;
    qv::LoadTaskOptions(*s, MemoryIni("[OPTIONS]\r\nDLatitude=41.5\r\nTSK_Horizon=77\r\n"));
    EXPECT_FALSE(qv::EsignalUseSpecificTime);
    // Missing options are not treated alike: the Esignal settings return to their defaults and the
    // scenario is emptied, while the default time of day keeps the series' own value.
    EXPECT_EQ(qv::EsignalSpecificTimeMin, 570);
    EXPECT_EQ(qv::EsignalSpecificTimeMax, 960);
    EXPECT_EQ(s->RunScenario, "");
    EXPECT_EQ(s->Horizon, 77);
    EXPECT_EQ(s->DefaultTimeOfDay, 10.25); // absent: kept
    // "DLatitude" goes to the event chart, then the series; without "DLongitude" the series takes the
    // chart's longitude.
    EXPECT_EQ(qv::ChartRecords[qv::EventChartIndex].Latitude, 41.5);
    EXPECT_EQ(s->Latitude, 41.5);
    EXPECT_EQ(qv::ChartRecords[qv::EventChartIndex].Longitude, 20);
    EXPECT_EQ(s->Longitude, 20);
}

TEST_F(Worksheet, ProfileOfAnUnloadedSeriesIsEmptyAndFigureCountZeroClears)
{
    auto s = History();
    // An unloaded series clears the whole file, including the section that has nothing to do with
    // indicators.
    s->Loaded = 0;
    auto ini = MemoryIni("[INDEX3]\r\nIIINNDEX_Kind=0\r\n[Other]\r\na=1\r\n");
    qv::SaveIndicatorProfile(*s, ini);
    EXPECT_TRUE(ini.ReadSections().empty());

    s->Figures.push_back(std::make_unique<TestFigure>());
    // A count of 0 wins over the [Primitive0] section that is present, and the figure already in
    // the series is dropped too.
    qv::LoadFigureList(*s, MemoryIni("[Options]\r\nPrimitivesCount=0\r\n[Primitive0]\r\nPrice=3\r\n"), true);
    EXPECT_TRUE(s->Figures.empty());
    // A damaged count reads no more figures than there are figure sections: no phantom figure of
    // defaults for the options section, nor for a figure section without a figure's keys.
    qv::LoadFigureList(*s,
                       MemoryIni("[Options]\r\nPrimitivesCount=2000000000\r\n[Primitive0]\r\nPrice=3\r\n"
                                 "[Primitive1]\r\nNoSuchKey=1\r\n[Primitive2]\r\nPrice=4\r\n"),
                       true);
    // [Primitive2] has a price but is not loaded: the list ends at the gap left by [Primitive1],
    // whatever the count says.
    ASSERT_EQ(s->Figures.size(), 1u);
    EXPECT_EQ(dynamic_cast<TestFigure&>(*s->Figures[0]).Price, 3);
    EXPECT_TRUE(dynamic_cast<TestFigure&>(*s->Figures[0]).RatiosRead) << "the ratio tables are read too";
}

TEST_F(Worksheet, RestoresPricesSlotsFiguresOptionsAndTheNatalChart)
{
    auto s = History();
    s->TradeTime.Kind = 1;
    s->TradeTime.OpenHour = 9.25;
    // Seventeen minutes as a fraction of a century. The load must give back the identical double,
    // so rounding to a fixed number of decimals on the way would fail the comparison below.
    s->BarPeriod = Day / 1440 * 17; // no ten-decimal number
    s->Latitude = 40.5;
    s->Longitude = -73.5;
    s->TaskFile = "task.tsk";
    s->Horizon = 250;
    s->RunScenario = "scenario.scn";
    s->SourceFile = "/data/spx.txt";
    s->SourceName = "spx.txt";
    s->DataFeeding.Kind = 1;
    s->DataFeeding.FromFile.FileName = "spx.txt";
    s->DataFeeding.FromFile.ColumnOrder = {1, 2, 3, 4, 5, 6, 0};
    qv::EsignalUseSpecificTime = true;
    qv::EsignalSpecificTimeMin = 600;
    // Indicator slots 7 and 8 with their looks and panels.
    qv::TIndicatorDescriptor ma;
    // Kind 1 is a moving average, and the fields starting with Ma belong to it; kind 8 below is an
    // RSI, which uses RsiPeriod.
    ma.Kind = 1;
    ma.MaField = 3;
    ma.MaPeriod = 5;
    ma.MaMethod = 0;
    qv::TIndicatorDescriptor rsi7;
    rsi7.Kind = 8;
    rsi7.RsiPeriod = 7;
    s->Indicators[7] = ma;
    s->SlotNames[7] = "Moving Average(W=5,Close)";
    s->Indicators[8] = rsi7;
    s->SlotNames[8] = "RSI 7";
    s->SlotColor[7] = 0x123456;
    s->SlotColor2[8] = 0x654321;
    s->SlotWidth[8] = 3;
    s->SlotStyle[7] = 1;
    // One panel number per slot: slot 6 is in panel 2, slot 8 in panel 3, the others in panel 1.
    s->SlotPanel = {1, 1, 1, 1, 1, 1, 2, 1, 3, 1, 1, 1, 1, 1, 1, 1};
    // The chart draws Close, RSI(14) and the average, not "RSI 7".
    s->ShownSlots.reset();
    for (const int slot : {3, 6, 7})
        s->ShownSlots.set(static_cast<std::size_t>(slot));
    for (const double price : {101.5, 99.25}) {
        auto f = std::make_unique<TestFigure>();
        f->Price = price;
        f->Label = "line " + std::to_string(int(price));
        s->Figures.push_back(std::move(f));
    }
    qv::DateTimePlaceRecord natal;
    natal.year = 1929;
    natal.month = 10;
    natal.day = 29;
    natal.time = 9.3;
    natal.zone = -5;
    natal.place = "New York";
    natal.latitude = 40.43;
    natal.longitude = -74;
    natal.height = 10;
    qv::SetChartPlace(qv::ChartRecords[0], natal, "Crash");

    const auto file = home_.Folder() / "sheet.tsk";
    // The third and last arguments are also stored in the series, as ViewTime and LbcBorder, so
    // saving changes the object and not just the file.
    ASSERT_EQ(qv::SaveTaskFile(*s, file.string(), 1, true, 99.5), qv::TaskFileSaved);
    EXPECT_EQ(s->ViewTime, 1);
    EXPECT_EQ(s->LbcBorder, 99.5);

    // Everything else is changed before the worksheet is read back.
    const auto expectedRows = [&] {
        // Just the first six values are compared, the prices, volume and open interest; the slots
        // from 6 on are computed again after a load.
        std::vector<std::vector<double>> rows;
        for (int i = 1; i <= s->Count(); ++i)
            rows.emplace_back(s->Bar(i)->Values.begin(), s->Bar(i)->Values.begin() + 6);
        return rows;
    }();
    const double firstTime = s->Bar(1)->Time;
    auto r = std::make_unique<TTime_Set>(10000, Day);
    // This figure is already there before the load. Two figures afterwards, not three, show that
    // the list is replaced and not added to.
    r->Figures.push_back(std::make_unique<TestFigure>());
    // These settings are global and still hold what was saved. Unless they are changed first, the
    // checks below would pass even if the load read nothing.
    qv::EsignalUseSpecificTime = false;
    qv::EsignalSpecificTimeMin = 570;
    qv::ChartRecords[0] = qv::TChartRecord{};

    std::vector<std::string> status;
    qv::WorkMonitor monitor;
    // The monitor's callback gets a view of the text, so a copy is kept for the checks after the
    // load.
    monitor.onText = [&](std::string_view t) { status.emplace_back(t); };
    ASSERT_EQ(qv::LoadTaskFile(*r, file.string(), &monitor, false, nullptr), qv::TaskFileLoaded);
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(r->Count(), 30);
    EXPECT_EQ(r->Bar(1)->Time, firstTime);
    for (int i = 1; i <= r->Count(); ++i)
        EXPECT_EQ(std::vector<double>(r->Bar(i)->Values.begin(), r->Bar(i)->Values.begin() + 6),
                  expectedRows[static_cast<std::size_t>(i - 1)])
            << i;
    EXPECT_EQ(r->OwnTimeZone.Name, "NY");
    EXPECT_EQ(r->OwnTimeZone.Periods.size(), 1u);
    EXPECT_TRUE(qv::TradeTimeEquals(r->TradeTime, s->TradeTime));
    EXPECT_EQ(r->BarPeriod, s->BarPeriod);
    EXPECT_EQ(r->DefaultTimeOfDay, 10.25);
    EXPECT_EQ(r->DefaultOffset, -5);
    EXPECT_EQ(r->Latitude, 40.5);
    EXPECT_EQ(r->Longitude, -73.5);
    // The name comes from the stored option, not from the path being read, which ends in
    // "sheet.tsk".
    EXPECT_EQ(r->TaskFile, "task.tsk");
    EXPECT_EQ(r->Horizon, 250);
    EXPECT_EQ(r->RunScenario, "scenario.scn");
    EXPECT_EQ(r->LbcBorder, 99.5);
    EXPECT_EQ(r->ViewTime, 1);
    EXPECT_EQ(r->SourceFile, "/data/spx.txt");
    EXPECT_EQ(r->SourceName, "spx.txt");
    EXPECT_EQ(r->DataFeeding, s->DataFeeding);
    EXPECT_TRUE(qv::EsignalUseSpecificTime);
    EXPECT_EQ(qv::EsignalSpecificTimeMin, 600);
    EXPECT_EQ(r->SlotPanel, s->SlotPanel);
    // Indicators: slot 6 is RSI(14) again, slots 7 and 8 computed from their descriptors.
    EXPECT_EQ(r->SlotNames[6], "RSI(14)");
    EXPECT_EQ(r->Indicators[6].Kind, 8);
    EXPECT_EQ(r->Indicators[6].RsiPeriod, 14);
    // The last bar is checked because an indicator needs earlier bars before it has a value; with
    // thirty bars, a period of 14 is filled by then.
    EXPECT_FALSE(qv::IsEmptyValue(r->Bar(30)->Values[6]));
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(r->Indicators[7], ma));
    EXPECT_TRUE(qv::IndicatorDescriptorsEqual(r->Indicators[8], rsi7));
    // The name just has to exist; what identifies the indicator is the descriptor compared above.
    EXPECT_FALSE(r->SlotNames[7].empty());
    EXPECT_FALSE(qv::IsEmptyValue(r->Bar(30)->Values[7]));
    EXPECT_FALSE(qv::IsEmptyValue(r->Bar(30)->Values[8]));
    EXPECT_EQ(r->SlotColor, s->SlotColor);
    EXPECT_EQ(r->SlotColor2, s->SlotColor2);
    EXPECT_EQ(r->SlotWidth, s->SlotWidth);
    EXPECT_EQ(r->SlotStyle, s->SlotStyle);
    // Slot 8 was computed but hidden when saved, so a load that shows each slot it computes would
    // fail here.
    EXPECT_EQ(r->ShownSlots, s->ShownSlots) << "the chart shows what it showed";
    ASSERT_EQ(r->Figures.size(), 2u);
    EXPECT_EQ(dynamic_cast<TestFigure&>(*r->Figures[1]).Price, 99.25);
    EXPECT_EQ(dynamic_cast<TestFigure&>(*r->Figures[1]).Label, "line 99");
    EXPECT_EQ(qv::ChartRecords[0].ChartName, "Crash");
    EXPECT_EQ(qv::ChartRecords[0].PlaceName, "New York");
    EXPECT_EQ(qv::ChartRecords[0].Height, 10);
    EXPECT_EQ(qv::ChartRecords[0].Year, 1929);
    EXPECT_EQ(status.front(), "Downloading Parameters");
    EXPECT_NE(std::find(status.begin(), status.end(), "Downloading Natal Chart"), status.end());
    // Daily bars against an intraday trade-time record.
    EXPECT_EQ(r->Flags[2], 1);

    // Prices only: the figures and the chart stay; a daily record matches the bars.
    s->TradeTime.Kind = 0;
    s->BarPeriod = Day;
    ASSERT_EQ(qv::SaveTaskFile(*s, file.string(), 0, false, 0), qv::TaskFileSaved);
    // Renamed after the save, so a load that touched the chart would lose this name. The fourth
    // argument of the load is what limits it to the prices.
    qv::ChartRecords[0].ChartName = "kept";
    ASSERT_EQ(qv::LoadTaskFile(*r, file.string(), nullptr, true, nullptr), qv::TaskFileLoaded);
    EXPECT_EQ(qv::ChartRecords[0].ChartName, "kept");
    EXPECT_EQ(r->Flags[2], 0);
}

TEST_F(Worksheet, TheProgramsOwnBarsComeBackWhole)
{
    // Neighbouring bars of equal prices, hourly bars under a period that says daily, and days that
    // closed unchanged: none of them is the reader's to drop.
    struct Bar
    {
        // Inside this struct the name means the day of the month and hides the outer constant Day,
        // which still gives the series its period below.
        int Day;
        double Hour, Price;
    };
    // The first history has three hourly bars on one day, two of them at the same price; the
    // second has four days, of which the first three are equal.
    const std::vector<std::vector<Bar>> histories = {
        {{3, 10, 5}, {3, 11, 5}, {3, 12, 6}},
        {{3, 9.5, 5}, {4, 9.5, 5}, {5, 9.5, 5}, {6, 9.5, 7}},
    };
    for (const auto& bars : histories) {
        auto s = std::make_unique<TTime_Set>(1000, Day);
        s->DefaultOffset = 0;
        s->DefaultTimeOfDay = 9.5;
        for (const Bar& bar : bars) {
            auto* b = s->NewBar();
            b->Time = qv::JulianCenturies1900(2020, 1, bar.Day, bar.Hour);
            b->Values.fill(E);
            // Open, high, low and close are all the same, so nothing but the time tells
            // neighbouring bars apart.
            for (int k = 0; k < 4; ++k)
                b->Values[static_cast<std::size_t>(k)] = bar.Price;
        }
        s->CheckPriceHistory();
        s->Loaded = 1;
        const auto file = home_.Folder() / "own.tsk";
        ASSERT_EQ(qv::SaveTaskFile(*s, file.string(), 0, false, 0), qv::TaskFileSaved);
        // The target starts with thirty bars of its own, so the expected count of three or four
        // also shows that they were replaced.
        auto back = History();
        ASSERT_EQ(qv::LoadTaskFile(*back, file.string(), nullptr, true, nullptr), qv::TaskFileLoaded);
        ASSERT_EQ(back->Count(), s->Count());
        for (int i = 1; i <= s->Count(); ++i) {
            // Times must match exactly, not nearly, after the trip through the file.
            EXPECT_EQ(back->Bar(i)->Time, s->Bar(i)->Time) << i;
            EXPECT_EQ(back->Bar(i)->Close(), s->Bar(i)->Close()) << i;
        }
        EXPECT_EQ(back->ExcludedDoubleRecords, 0);
    }
}

TEST_F(Worksheet, DamagedWorksheetsAreRefusedAndChangeNothing)
{
    auto s = History();
    const auto good = home_.Folder() / "good.tsk";
    ASSERT_EQ(qv::SaveTaskFile(*s, good.string(), 0, true, 0), qv::TaskFileSaved);
    const std::string bytes = testsupport::ReadBytes(good);

    // A worksheet without its history, one whose history does not read, one cut short, binary junk.
    qv::TMultiFile noData(good.string());
    // The position of the history record is looked up here and used again below; each later copy
    // is read from the same good file, so the number stays valid.
    const int data = noData.FindRecord(qv::TaskRecordData);
    // Records and Index run in parallel, so the same position is erased from both; dropping one
    // alone would pair the later entries with the wrong records.
    noData.Records.erase(noData.Records.begin() + data);
    noData.Index.erase(noData.Index.begin() + data);
    const auto noDataFile = home_.Folder() / "nodata.tsk";
    noData.SaveToFile(noDataFile.string());
    qv::TMultiFile badData(good.string());
    // Five lines stay ahead of the bad one, so reading starts well and fails partway, when some
    // bars may already have been taken in.
    badData.Records[3].insert(badData.Records[3].begin() + 5, "this is not a price line");
    const auto badDataFile = home_.Folder() / "baddata.tsk";
    badData.SaveToFile(badDataFile.string());
    // Histories that give no bar: a record without lines, the header and one line that does not read.
    qv::TMultiFile emptyData(good.string());
    emptyData.Records[static_cast<std::size_t>(data)].clear();
    const auto emptyDataFile = home_.Folder() / "emptydata.tsk";
    emptyData.SaveToFile(emptyDataFile.string());
    qv::TMultiFile unreadData(good.string());
    // The header is valid, but month 13 and day 45 make no date, so the record has lines and still
    // yields no bar.
    unreadData.Records[static_cast<std::size_t>(data)] = {"//NONINTRADAY", "13/45/1999,1,2,0.5,1"};
    const auto unreadDataFile = home_.Folder() / "unreaddata.tsk";
    unreadData.SaveToFile(unreadDataFile.string());
    const auto cut = home_.Folder() / "cut.tsk";
    // Half the bytes of a good file: the start is intact and the rest is missing.
    testsupport::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));
    const auto junk = home_.Folder() / "junk.tsk";
    // The junk comes from a formula, so it is the same on each run: byte 0 is 0 and byte 1 is 7919
    // % 251 = 138.
    std::string noise(5000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) % 251);
    testsupport::WriteBytes(junk, noise);

    // Each file is tried on a new series with the globals set again, so a change made by one case
    // cannot hide or cause a failure in the next.
    for (const auto& file : {noDataFile, badDataFile, emptyDataFile, unreadDataFile, cut, junk}) {
        messages_.shown.clear();
        auto r = History();
        // The values set here differ from those in the good file, for instance a time of day of 8
        // against 10.25, so a load that applies settings before it refuses the file is caught.
        r->TradeTime.Kind = 2;
        r->DefaultTimeOfDay = 8;
        r->Horizon = 5;
        r->Figures.push_back(std::make_unique<TestFigure>());
        // The saved series has one zone period, so an empty list afterwards shows that the zone
        // was not taken over either.
        r->OwnTimeZone.Periods.clear();
        qv::ChartRecords[0].ChartName = "mine";
        qv::EsignalSpecificTimeMin = 1;
        EXPECT_EQ(qv::LoadTaskFile(*r, file.string(), nullptr, false, nullptr), qv::TaskFileRefused) << file;
        // Exactly one message per refused file, and it has to name the file.
        ASSERT_EQ(messages_.shown.size(), 1u) << file;
        EXPECT_NE(messages_.shown[0].find(file.string()), std::string::npos);
        EXPECT_EQ(r->Count(), 30);
        EXPECT_EQ(r->TradeTime.Kind, 2);
        EXPECT_EQ(r->DefaultTimeOfDay, 8);
        EXPECT_EQ(r->Horizon, 5);
        EXPECT_EQ(r->Figures.size(), 1u);
        EXPECT_TRUE(r->OwnTimeZone.Periods.empty());
        EXPECT_EQ(qv::ChartRecords[0].ChartName, "mine");
        EXPECT_EQ(qv::EsignalSpecificTimeMin, 1);
    }
    // A missing file: nothing happens, no message.
    messages_.shown.clear();
    // A missing file has its own result, so a caller can tell it from a damaged one without
    // relying on the message.
    EXPECT_EQ(qv::LoadTaskFile(*s, (home_.Folder() / "none.tsk").string(), nullptr, false, nullptr),
              qv::TaskFileMissing);
    EXPECT_TRUE(messages_.shown.empty());

    // A save that cannot be written leaves the old worksheet.
    std::filesystem::create_directories(home_.Folder() / "folder.tsk");
    // A folder already has the target's name, so the worksheet cannot be written there. The save
    // reports this by its result and by one message.
    EXPECT_EQ(qv::SaveTaskFile(*s, (home_.Folder() / "folder.tsk").string(), 0, false, 0),
              qv::TaskFileNotSaved);
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(good), bytes);
}

} // namespace
