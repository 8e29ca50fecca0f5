/*
 * Loads and saves the trader's settings through ordered tables of option rows, which tie a section
 * and key to a live variable. The coordinate and main-file tables serve both directions, so a row
 * added there is both read and written. Loading takes the coordinate file, the main options file
 * and the RPO file in that order, because window values from the main file are the fallback for
 * the RPO windows. The outcome is then copied into the default RPO descriptor. Saving covers the
 * first two files. Rows refer to the charts and series passed in, so a table must not outlive
 * them.
 */
#include "app/options/trader_options.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/options_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/backtest_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/dms.hpp"
#include "core/time/trade_time.hpp"
#include "platform/file_error.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

namespace {

constexpr const char* kOptions = "OPTIONS";
constexpr const char* kColor = "COLOR";
constexpr const char* kRpo = "RPO";

// The zone of a chart in decimal hours; the chart keeps it packed.
OptionRow ChartZoneOption(std::string Key, TChartRecord& Chart)
{
    // The file holds decimal hours and the chart the packed form, so the value is converted on
    // each crossing. A plain DoubleOption on Chart.Zone would write the packed number as if it
    // were hours. The captured reference ties the row to the life of the chart.
    return CustomOption(
        kOptions, std::move(Key), OptionType::Double,
        [&Chart] { return OptionValue(DmsToDecimal(Chart.Zone)); },
        [&Chart](const OptionValue& v) { Chart.Zone = DecimalToDms(std::get<double>(v)); });
}

std::string FileName(const char* Name)
{
    // Joined without adding a separator, so ProgramFolder has to end with one.
    return ProgramFolder() + Name;
}

// The three files in their order.
void ReadTraderFiles(TChartRecord& NatalChart, TChartRecord& ExchangeChart, TTime_Set& Series)
{
    {
        const TSpecIniFile coord(ProgramPath(FileName(TraderCoordFileName)));
        ReportUnreadableOptionsFile(coord);
        // The table is built for this one call over the caller's charts, and the values land
        // directly in them. A file reported as unreadable does not stop the sequence: reading goes
        // on with the rows.
        ReadOptions(coord, TraderCoordTable(NatalChart, ExchangeChart));
    }
    {
        const TSpecIniFile ini1b(ProgramPath(FileName(OptionsIniFileName().c_str())));
        ReportUnreadableOptionsFile(ini1b);
        ReadOptions(ini1b, TraderIni1bFirstTable(Series));
        // Seeds the RPO windows from the values the first table has just read, so these copies
        // must come after that read and before the RPO file. The RPO rows for the windows have no
        // literal, so an absent key keeps the seed. With 5, 10 and 20 here and an RPO file that
        // holds only the second window as 12, the result is 5, 12 and 20.
        N_I_0_Smooth_Win1_Relative = LoadAutomaticallyCreateDetrOscWin1;
        N_I_0_Smooth_Win2_Relative = LoadAutomaticallyCreateDetrOscWin2;
        N_I_0_Smooth_Win3_Relative = LoadAutomaticallyCreateDetrOscWin3;
        ReadOptions(ini1b, TraderIni1bSecondTable());
    }
    {
        const TSpecIniFile rpo(ProgramPath(FileName(RpoOptionsFileName)));
        ReportUnreadableOptionsFile(rpo);
        // Comes last so that windows stored in the RPO file win over the seeds copied above.
        ReadOptions(rpo, RpoOptionsTable());
    }
}

} // namespace

// Rows of the coordinate file in file order. Most belong to program-wide variables; the natal and
// exchange places go straight into the two chart records given by the caller.
OptionTable TraderCoordTable(TChartRecord& NatalChart, TChartRecord& ExchangeChart)
{
    OptionTable t;
    // This offset goes to DefaultExchangeOffset. ExchangeChart.Zone has no row of its own here,
    // unlike the natal zone in the next row.
    t.push_back(DoubleOption(kOptions, "TIME_ZONE", DefaultExchangeOffset));
    t.push_back(ChartZoneOption("TIME_ZONE_NATAL", NatalChart));
    t.push_back(DoubleOption(kOptions, "LATITUDE_NATAL", NatalChart.Latitude));
    t.push_back(DoubleOption(kOptions, "LONGITUDE_NATAL", NatalChart.Longitude));
    // The capacity goes with the row because the chart's place name has limited room; the exchange
    // place below uses the same limit.
    t.push_back(TextOption(kOptions, "PLACE_NATAL", NatalChart.PlaceName, ChartPlaceNameCapacity));
    t.push_back(DoubleOption(kOptions, "LATITUDE_STOCK", ExchangeChart.Latitude));
    t.push_back(DoubleOption(kOptions, "LONGITUDE_STOCK", ExchangeChart.Longitude));
    t.push_back(TextOption(kOptions, "PLACE_STOCK", ExchangeChart.PlaceName, ChartPlaceNameCapacity));
    // QUORVANE_OPTION takes the key from the variable's own name. Renaming such a variable
    // therefore also renames its key, and values saved under the old name are no longer found
    // unless the row is given an OldKey.
    t.push_back(QUORVANE_OPTION(Bool, kOptions, DrawTimeGrid));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, DrawTimeGrid_Style));
    t.push_back(QUORVANE_OPTION(Color, kOptions, DrawTimeGrid_Color));
    // The key is spelled out where it differs from the variable. "Time_Scale_Dencity1" is the
    // spelling used in the file, so correcting it would lose the saved density.
    t.push_back(IntegerOption(kOptions, "Time_Scale_Dencity1", TimeLabelDensity));
    t.push_back(BoolOption(kOptions, "Use_CrossHair", CrosshairSetting));
    t.push_back(QUORVANE_OPTION(Text, kOptions, STOCK_DIRECTORY));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, STOCK_PAGE_INDEX));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, STOCK_StrGridEquitiesRow));
    // An empty trade time leaves the record as it is; an empty holiday text clears the table.
    t.push_back(WithLiteral(CustomOption(
                                kOptions, "Trade_Time", OptionType::Text,
                                [] { return OptionValue(TradeTimeToText(ProgramTradeTime)); },
                                [](const OptionValue& v) {
                                    const std::string& text = std::get<std::string>(v);
                                    if (!text.empty()) TradeTimeFromText(ProgramTradeTime, text);
                                }),
                            std::string()));
    // The literal makes an absent key count as an empty text, which clears the holidays. The same
    // literal on "Trade_Time" has the opposite effect, because that setter ignores an empty text
    // and the present trade time stays.
    t.push_back(WithLiteral(CustomOption(
                                kOptions, "Gap_Holidays", OptionType::Text,
                                [] { return OptionValue(HolidaysToText()); },
                                [](const OptionValue& v) { HolidaysFromText(std::get<std::string>(v)); }),
                            std::string()));
    t.push_back(IntegerOption(kOptions, "CurrentSiderialMode", AyanamsaSystem));
    t.push_back(BoolOption(kOptions, "Chinese_Window", UseGlyphLibrary));
    // From here on the rows are mostly plain view settings without a literal: a key absent from
    // the file leaves the variable as it was before loading.
    t.push_back(QUORVANE_OPTION(Byte, kOptions, GraphStyle_Width));
    t.push_back(QUORVANE_OPTION(Color, kOptions, StockColor));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Use_Active_Cursor));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Use_Design_Hints));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Primitive_Metka_Radius));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Japanese_Density));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, ZUR_In_Main_Window));
    t.push_back(QUORVANE_OPTION(Color, kOptions, ZUR_Result_Color));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Mouse_Speed_Screen1));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Mouse_Speed_Cursor));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Prolong_Last_Price_Bar));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Prolong_Last_Price_Bar_Width));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, Display_Count_Down));
    t.push_back(QUORVANE_OPTION(Color, kOptions, Screen_Proportions_TextColor));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Expand_MaxV_For_Close));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Expand_MinV_For_Close));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, LBC_View_Left_Margin_For_MinV_MaxV));
    t.push_back(QUORVANE_OPTION(Color, kOptions, ResultColor));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Proportions_Left_Digits));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Proportions_Time_HRect_FontSize));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Proportions_Digits_Position));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Heights_Chart));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Heights_Volume));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Heights_Indicator));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Heights_SS));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Screen_Heights_Solutions));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, View_Focus_Center));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, QV_Fuzzy_Membership_Function));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_Update_Spectrum_When_LBC_Changed));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, QV_Use_Fast_Ephemeris));
    return t;
}

// Rows of the main options file up to the point where ReadTraderFiles copies the oscillator
// windows. A save writes this table and the second one into the same file, so a key must not
// appear in both.
OptionTable TraderIni1bFirstTable(TTime_Set& Series)
{
    OptionTable t;
    // The row refers to a field of the object TextOptions returns, so a load changes the program's
    // text settings directly. Because of the literal, an absent key resets the date order to 0
    // instead of keeping the present one; the next row does the same for the AM/PM display.
    t.push_back(WithLiteral(ByteOption(kOptions, "TIME_STYLE", TextOptions().DateOrder), std::int64_t{0}));
    t.push_back(
        WithLiteral(ByteOption(kOptions, "MILITARY_TIME", TextOptions().AmPmDisplay), std::int64_t{0}));
    t.push_back(TextOption(kOptions, "FONT_NAME", MainWindowFont.Name));
    t.push_back(IntegerOption(kOptions, "FONT_SIZE", MainWindowFont.Size));
    // True sets the bold style, false clears every style.
    t.push_back(CustomOption(
        kOptions, "FONT_STYLE", OptionType::Boolean,
        [] { return OptionValue((MainWindowFont.Style & FontStyleBold) != 0); },
        [](const OptionValue& v) {
            // Loading true adds bold to the bits already set, while false sets the whole style to
            // 0. The cast is needed because | on two bytes yields an int.
            MainWindowFont.Style =
                std::get<bool>(v) ? static_cast<std::uint8_t>(MainWindowFont.Style | FontStyleBold) : 0;
        }));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, PREDICT_SPAN));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, DownloadWithoutTZDialog));
    // The bar style belongs to the series and not to the program-wide settings, which is why this
    // table takes the series as a parameter.
    t.push_back(ByteOption(kOptions, "DrawStyle", Series.BarStyle));
    t.push_back(QUORVANE_OPTION(Byte, kColor, LearningColorRed));
    t.push_back(QUORVANE_OPTION(Byte, kColor, LearningColorGreen));
    t.push_back(QUORVANE_OPTION(Byte, kColor, TestColorBlue));
    t.push_back(QUORVANE_OPTION(Byte, kColor, TestColorGreen));
    t.push_back(QUORVANE_OPTION(Integer, kColor, VerifyingIntervalDensity));
    t.push_back(QUORVANE_OPTION(Byte, kColor, LearningColor_Blue));
    t.push_back(QUORVANE_OPTION(Byte, kColor, TestColor_Red));
    t.push_back(QUORVANE_OPTION(Color, kColor, QV_LearningColor));
    t.push_back(QUORVANE_OPTION(Color, kColor, QV_TestingColor));
    t.push_back(QUORVANE_OPTION(Color, kColor, QV_Screen_BkGroundColor));
    t.push_back(IntegerOption(kOptions, "AngleScale_Incline", AxisLabelAngle));
    t.push_back(QUORVANE_OPTION(Color, kOptions, Time_Scale_Weekend_Color));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, LoadAutomaticallyCreateDetrOsc));
    // These three windows must stay in the first table: ReadTraderFiles copies them into the RPO
    // windows right after reading it. Moved to the second table, they would be copied before they
    // were read.
    t.push_back(QUORVANE_OPTION(Integer, kOptions, LoadAutomaticallyCreateDetrOscWin1));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, LoadAutomaticallyCreateDetrOscWin2));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, LoadAutomaticallyCreateDetrOscWin3));
    return t;
}

// The rest of the main options file, from the ephemeris settings to the charting tools. On loading
// it is read after the window copies, so nothing here may be needed by them.
OptionTable TraderIni1bSecondTable()
{
    OptionTable t;
    t.push_back(QUORVANE_FIELD_OPTION(Integer, kOptions, ChartOptions, Use_Swiss_Ephem_Status));
    t.push_back(QUORVANE_FIELD_OPTION(Text, kOptions, ChartOptions, Swess_Path));
    t.push_back(HouseSystemOption(kOptions, "House_System"));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kOptions, ChartOptions, Paralaks_Detect));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kOptions, ChartOptions, Use_V_Light));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kOptions, ChartOptions, Mean_Moon_Node));
    t.push_back(ByteOption(kOptions, "Planetary_Hours_Algorithm", PlanetaryHoursDivision));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Rising_Algorithm_Use_Refraction));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, Effic_Test_Value_Kind1));
    // The four price bounds are fields of the object InvolvedPrices returns. The rows keep
    // references to them, so that object has to last at least as long as the table.
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TBeg", InvolvedPrices().TBeg));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TEnd", InvolvedPrices().TEnd));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TBeg_Index", InvolvedPrices().TBegIndex));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TEnd_Index", InvolvedPrices().TEndIndex));
    t.push_back(QUORVANE_OPTION(Color, kOptions, GraphBarColorPlus));
    t.push_back(QUORVANE_OPTION(Color, kOptions, GraphBarColorMinus));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Exclude_Weekends_In_NN)); // a 0/1 byte
    t.push_back(QUORVANE_OPTION(Integer, kOptions, UseForVerify));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_Users_Level));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_Use_Astronomy));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, ZUR_SupOptimiztion_For_Wavelets));
    // Written as well as read, so that a saved value comes back.
    t.push_back(IntegerOption(kOptions, "BT_BackUp_After_N_Steps", BackTestOptions().BackupAfterSteps));
    t.push_back(IntegerOption(kOptions, "BT_Image_W", BackTestOptions().ImageWidth));
    t.push_back(IntegerOption(kOptions, "BT_Image_H", BackTestOptions().ImageHeight));
    t.push_back(IntegerOption(kOptions, "BT_Image_Q", BackTestOptions().ImageQuality));
    t.push_back(BoolOption(kOptions, "BT_Strictly_Style", BackTestOptions().StrictlyStyle));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Volume_Rect_Part));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, DETRENDED_ZIGZAG_BASIS));
    // Absent keys give fixed values here, blending off and a blend value of 150, whatever the
    // variables held before. The multiple-selection row further down likewise falls back to true.
    t.push_back(WithLiteral(QUORVANE_OPTION(Bool, kOptions, QV_AlphaBlendValue_Use), false));
    t.push_back(WithLiteral(QUORVANE_OPTION(Byte, kOptions, QV_AlphaBlendValue), std::int64_t{150}));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, Spectrum_FastSolutionModel));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, High_Low_LookUp_D));
    // The mark colour is written and read under one key; files of older versions held it as
    // "Primitive_Metka_Color1", which is read when the key is absent.
    OptionRow mark = QUORVANE_OPTION(Color, kOptions, Primitive_Metka_Color);
    // The old key matters for reading only. Saving erases the whole file and writes the mark
    // colour under its present key, so the old key disappears with the first save.
    mark.OldKey = "Primitive_Metka_Color1";
    t.push_back(std::move(mark));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Primitive_D_Selected));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, Primitive_Fib_Ellipse_Adjust_To));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_Vertical_Scale_Step));
    t.push_back(WithLiteral(QUORVANE_OPTION(Bool, kOptions, QV_Charting_Tools_MultiSelection), true));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_LBC_Draw_Style));
    t.push_back(QUORVANE_OPTION(Integer, kOptions, QV_Critical_X_Cycles_For_Angle_Presentation));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, QV_Set_LBC_On_Last_Bar_When_Download));
    return t;
}

// The method and field fall back to 1 and 3 when absent. The windows carry no literal on purpose
// of the load order: a literal would replace the seeds from the main options file whenever a key
// was absent.
OptionTable RpoOptionsTable()
{
    OptionTable t;
    t.push_back(WithLiteral(QUORVANE_OPTION(Integer, kRpo, N_I_0_Smooth_Method), std::int64_t{1}));
    t.push_back(WithLiteral(QUORVANE_OPTION(Integer, kRpo, N_I_0_Smooth_Field), std::int64_t{3}));
    t.push_back(QUORVANE_OPTION(Integer, kRpo, N_I_0_Smooth_Win1_Relative));
    t.push_back(QUORVANE_OPTION(Integer, kRpo, N_I_0_Smooth_Win2_Relative));
    t.push_back(QUORVANE_OPTION(Integer, kRpo, N_I_0_Smooth_Win3_Relative));
    return t;
}

void LoadTraderOptions(TChartRecord& NatalChart, TChartRecord& ExchangeChart, TTime_Set& Series)
{
    try {
        // An error in one file skips the files after it, but what was already read stays in the
        // variables, charts and series.
        ReadTraderFiles(NatalChart, ExchangeChart, Series);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
    // Stands after the try block so that the descriptor is filled even when a file failed, from
    // whatever the variables hold by then. It must follow the reading, since the RPO file may
    // still change the method and windows.
    DefaultRpoDescriptor.RpoMethod = N_I_0_Smooth_Method;
    DefaultRpoDescriptor.RpoField = 3;
    DefaultRpoDescriptor.RpoWin1 = N_I_0_Smooth_Win1_Relative;
    DefaultRpoDescriptor.RpoWin2 = N_I_0_Smooth_Win2_Relative;
    DefaultRpoDescriptor.RpoWin3 = N_I_0_Smooth_Win3_Relative;
}

bool SaveTraderOptions(const TChartRecord& NatalChart, const TChartRecord& ExchangeChart,
                       const TTime_Set& Series)
{
    // The rows only read the charts and the series here.
    auto& natal = const_cast<TChartRecord&>(NatalChart);
    auto& exchange = const_cast<TChartRecord&>(ExchangeChart);
    // The casts hold only as long as saving calls no setter. The table functions take non-const
    // references because the same rows also serve loading.
    auto& series = const_cast<TTime_Set&>(Series);
    try {
        bool saved = true;
        const std::string coordName = FileName(TraderCoordFileName);
        // Checked before the file object is made. A read-only coordinate file is reported and
        // makes the result false, yet the main options file is still attempted.
        if (FileIsReadOnlyOnDisk(coordName)) {
            ShowUserMessage(ReadOnlyFileMessage(coordName));
            saved = false;
        } else {
            TSpecIniFile coord(ProgramPath(coordName));
            // No erase comes before this write, unlike the main options file below, so keys in the
            // coordinate file that the table does not list are kept.
            WriteOptions(coord, TraderCoordTable(natal, exchange));
            saved = SaveOptionsFile(coord);
        }

        const std::string ini1bName = FileName(OptionsIniFileName().c_str());
        if (FileIsReadOnlyOnDisk(ini1bName)) {
            ShowUserMessage(ReadOnlyFileMessage(ini1bName));
            // Leaves at once because this is the last file to write. A coordinate file saved above
            // stays saved, so false can mean that one of the two was written.
            return false;
        }
        TSpecIniFile ini1b(ProgramPath(ini1bName));
        // Must come once, before both tables: an erase between them would drop the first table's
        // rows. Keys found in neither table are lost here.
        ini1b.EraseAllSections();
        WriteOptions(ini1b, TraderIni1bFirstTable(series));
        WriteOptions(ini1b, TraderIni1bSecondTable());
        // Saves first and combines afterwards, so an earlier failure does not prevent this save
        // but still makes the result false.
        return SaveOptionsFile(ini1b) && saved;
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
        return false;
    }
}

} // namespace qv
