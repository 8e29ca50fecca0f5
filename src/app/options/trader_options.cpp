#include "app/options/trader_options.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/options_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/program_settings.hpp"
#include "core/settings/trader_settings.hpp"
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
    return CustomOption(
        kOptions, std::move(Key), OptionType::Double,
        [&Chart] { return OptionValue(DmsToDecimal(Chart.Zone)); },
        [&Chart](const OptionValue& v) { Chart.Zone = DecimalToDms(std::get<double>(v)); });
}

std::string FileName(const char* Name)
{
    return ProgramFolder() + Name;
}

// The three files in their order.
void ReadTraderFiles(TChartRecord& NatalChart, TChartRecord& ExchangeChart, TTime_Set& Series)
{
    {
        const TSpecIniFile coord(ProgramPath(FileName(TraderCoordFileName)));
        ReportUnreadableOptionsFile(coord);
        ReadOptions(coord, TraderCoordTable(NatalChart, ExchangeChart));
    }
    {
        const TSpecIniFile ini1b(ProgramPath(FileName(OptionsIniFileName().c_str())));
        ReportUnreadableOptionsFile(ini1b);
        ReadOptions(ini1b, TraderIni1bFirstTable(Series));
        N_I_0_Smooth_Win1_Relative = LoadAutomaticallyCreateDetrOscWin1;
        N_I_0_Smooth_Win2_Relative = LoadAutomaticallyCreateDetrOscWin2;
        N_I_0_Smooth_Win3_Relative = LoadAutomaticallyCreateDetrOscWin3;
        ReadOptions(ini1b, TraderIni1bSecondTable());
    }
    {
        const TSpecIniFile rpo(ProgramPath(FileName(RpoOptionsFileName)));
        ReportUnreadableOptionsFile(rpo);
        ReadOptions(rpo, RpoOptionsTable());
    }
}

} // namespace

OptionTable TraderCoordTable(TChartRecord& NatalChart, TChartRecord& ExchangeChart)
{
    OptionTable t;
    t.push_back(DoubleOption(kOptions, "TIME_ZONE", DefaultExchangeOffset));
    t.push_back(ChartZoneOption("TIME_ZONE_NATAL", NatalChart));
    t.push_back(DoubleOption(kOptions, "LATITUDE_NATAL", NatalChart.Latitude));
    t.push_back(DoubleOption(kOptions, "LONGITUDE_NATAL", NatalChart.Longitude));
    t.push_back(TextOption(kOptions, "PLACE_NATAL", NatalChart.PlaceName, ChartPlaceNameCapacity));
    t.push_back(DoubleOption(kOptions, "LATITUDE_STOCK", ExchangeChart.Latitude));
    t.push_back(DoubleOption(kOptions, "LONGITUDE_STOCK", ExchangeChart.Longitude));
    t.push_back(TextOption(kOptions, "PLACE_STOCK", ExchangeChart.PlaceName, ChartPlaceNameCapacity));
    t.push_back(BoolOption(kOptions, "DrawTimeGrid", DrawTimeGrid));
    t.push_back(IntegerOption(kOptions, "DrawTimeGrid_Style", DrawTimeGrid_Style));
    t.push_back(ColorOption(kOptions, "DrawTimeGrid_Color", DrawTimeGrid_Color));
    t.push_back(IntegerOption(kOptions, "Time_Scale_Dencity1", TimeLabelDensity));
    t.push_back(BoolOption(kOptions, "Use_CrossHair", CrosshairSetting));
    t.push_back(TextOption(kOptions, "STOCK_DIRECTORY", STOCK_DIRECTORY));
    t.push_back(IntegerOption(kOptions, "STOCK_PAGE_INDEX", STOCK_PAGE_INDEX));
    t.push_back(IntegerOption(kOptions, "STOCK_StrGridEquitiesRow", STOCK_StrGridEquitiesRow));
    // An empty trade time leaves the record as it is; an empty holiday text clears the table.
    t.push_back(WithLiteral(CustomOption(
                                kOptions, "Trade_Time", OptionType::Text,
                                [] { return OptionValue(TradeTimeToText(ProgramTradeTime)); },
                                [](const OptionValue& v) {
                                    const std::string& text = std::get<std::string>(v);
                                    if (!text.empty()) TradeTimeFromText(ProgramTradeTime, text);
                                }),
                            std::string()));
    t.push_back(WithLiteral(CustomOption(
                                kOptions, "Gap_Holidays", OptionType::Text,
                                [] { return OptionValue(HolidaysToText()); },
                                [](const OptionValue& v) { HolidaysFromText(std::get<std::string>(v)); }),
                            std::string()));
    t.push_back(IntegerOption(kOptions, "CurrentSiderialMode", AyanamsaSystem));
    t.push_back(BoolOption(kOptions, "Chinese_Window", UseGlyphLibrary));
    t.push_back(ByteOption(kOptions, "GraphStyle_Width", GraphStyle_Width));
    t.push_back(ColorOption(kOptions, "StockColor", StockColor));
    t.push_back(BoolOption(kOptions, "Use_Active_Cursor", Use_Active_Cursor));
    t.push_back(BoolOption(kOptions, "Use_Design_Hints", Use_Design_Hints));
    t.push_back(IntegerOption(kOptions, "Primitive_Metka_Radius", Primitive_Metka_Radius));
    t.push_back(IntegerOption(kOptions, "Japanese_Density", Japanese_Density));
    t.push_back(IntegerOption(kOptions, "ZUR_In_Main_Window", ZUR_In_Main_Window));
    t.push_back(ColorOption(kOptions, "ZUR_Result_Color", ZUR_Result_Color));
    t.push_back(IntegerOption(kOptions, "Mouse_Speed_Screen1", Mouse_Speed_Screen1));
    t.push_back(IntegerOption(kOptions, "Mouse_Speed_Cursor", Mouse_Speed_Cursor));
    t.push_back(BoolOption(kOptions, "Prolong_Last_Price_Bar", Prolong_Last_Price_Bar));
    t.push_back(IntegerOption(kOptions, "Prolong_Last_Price_Bar_Width", Prolong_Last_Price_Bar_Width));
    t.push_back(ByteOption(kOptions, "Display_Count_Down", Display_Count_Down));
    t.push_back(ColorOption(kOptions, "Screen_Proportions_TextColor", Screen_Proportions_TextColor));
    t.push_back(ByteOption(kOptions, "Expand_MaxV_For_Close", Expand_MaxV_For_Close));
    t.push_back(ByteOption(kOptions, "Expand_MinV_For_Close", Expand_MinV_For_Close));
    t.push_back(
        IntegerOption(kOptions, "LBC_View_Left_Margin_For_MinV_MaxV", LBC_View_Left_Margin_For_MinV_MaxV));
    t.push_back(ColorOption(kOptions, "ResultColor", ResultColor));
    t.push_back(IntegerOption(kOptions, "Screen_Proportions_Left_Digits", Screen_Proportions_Left_Digits));
    t.push_back(IntegerOption(kOptions, "Screen_Proportions_Time_HRect_FontSize",
                              Screen_Proportions_Time_HRect_FontSize));
    t.push_back(
        IntegerOption(kOptions, "Screen_Proportions_Digits_Position", Screen_Proportions_Digits_Position));
    t.push_back(IntegerOption(kOptions, "Screen_Heights_Chart", Screen_Heights_Chart));
    t.push_back(IntegerOption(kOptions, "Screen_Heights_Volume", Screen_Heights_Volume));
    t.push_back(IntegerOption(kOptions, "Screen_Heights_Indicator", Screen_Heights_Indicator));
    t.push_back(IntegerOption(kOptions, "Screen_Heights_SS", Screen_Heights_SS));
    t.push_back(IntegerOption(kOptions, "Screen_Heights_Solutions", Screen_Heights_Solutions));
    t.push_back(IntegerOption(kOptions, "View_Focus_Center", View_Focus_Center));
    t.push_back(ByteOption(kOptions, "QV_Fuzzy_Membership_Function", QV_Fuzzy_Membership_Function));
    t.push_back(
        IntegerOption(kOptions, "QV_Update_Spectrum_When_LBC_Changed", QV_Update_Spectrum_When_LBC_Changed));
    t.push_back(BoolOption(kOptions, "QV_Use_Fast_Ephemeris", QV_Use_Fast_Ephemeris));
    return t;
}

OptionTable TraderIni1bFirstTable(TTime_Set& Series)
{
    OptionTable t;
    t.push_back(WithLiteral(ByteOption(kOptions, "TIME_STYLE", DateOrderSetting), std::int64_t{0}));
    t.push_back(WithLiteral(ByteOption(kOptions, "MILITARY_TIME", AmPmDisplayOption), std::int64_t{0}));
    t.push_back(TextOption(kOptions, "FONT_NAME", MainWindowFont.Name));
    t.push_back(IntegerOption(kOptions, "FONT_SIZE", MainWindowFont.Size));
    // True sets the bold style, false clears every style.
    t.push_back(CustomOption(
        kOptions, "FONT_STYLE", OptionType::Boolean,
        [] { return OptionValue((MainWindowFont.Style & FontStyleBold) != 0); },
        [](const OptionValue& v) {
            MainWindowFont.Style =
                std::get<bool>(v) ? static_cast<std::uint8_t>(MainWindowFont.Style | FontStyleBold) : 0;
        }));
    t.push_back(IntegerOption(kOptions, "PREDICT_SPAN", PREDICT_SPAN));
    t.push_back(BoolOption(kOptions, "DownloadWithoutTZDialog", DownloadWithoutTZDialog));
    t.push_back(ByteOption(kOptions, "DrawStyle", Series.BarStyle));
    t.push_back(ByteOption(kColor, "LearningColorRed", LearningColorRed));
    t.push_back(ByteOption(kColor, "LearningColorGreen", LearningColorGreen));
    t.push_back(ByteOption(kColor, "TestColorBlue", TestColorBlue));
    t.push_back(ByteOption(kColor, "TestColorGreen", TestColorGreen));
    t.push_back(IntegerOption(kColor, "VerifyingIntervalDensity", VerifyingIntervalDensity));
    t.push_back(ByteOption(kColor, "LearningColor_Blue", LearningColor_Blue));
    t.push_back(ByteOption(kColor, "TestColor_Red", TestColor_Red));
    t.push_back(ColorOption(kColor, "QV_LearningColor", QV_LearningColor));
    t.push_back(ColorOption(kColor, "QV_TestingColor", QV_TestingColor));
    t.push_back(ColorOption(kColor, "QV_Screen_BkGroundColor", QV_Screen_BkGroundColor));
    t.push_back(IntegerOption(kOptions, "AngleScale_Incline", AxisLabelAngle));
    t.push_back(ColorOption(kOptions, "Time_Scale_Weekend_Color", Time_Scale_Weekend_Color));
    t.push_back(BoolOption(kOptions, "LoadAutomaticallyCreateDetrOsc", LoadAutomaticallyCreateDetrOsc));
    t.push_back(
        IntegerOption(kOptions, "LoadAutomaticallyCreateDetrOscWin1", LoadAutomaticallyCreateDetrOscWin1));
    t.push_back(
        IntegerOption(kOptions, "LoadAutomaticallyCreateDetrOscWin2", LoadAutomaticallyCreateDetrOscWin2));
    t.push_back(
        IntegerOption(kOptions, "LoadAutomaticallyCreateDetrOscWin3", LoadAutomaticallyCreateDetrOscWin3));
    return t;
}

OptionTable TraderIni1bSecondTable()
{
    OptionTable t;
    t.push_back(IntegerOption(kOptions, "Use_Swiss_Ephem_Status", ChartOptions.Use_Swiss_Ephem_Status));
    t.push_back(TextOption(kOptions, "Swess_Path", ChartOptions.Swess_Path));
    t.push_back(HouseSystemOption(kOptions, "House_System"));
    t.push_back(BoolOption(kOptions, "Paralaks_Detect", ChartOptions.Paralaks_Detect));
    t.push_back(BoolOption(kOptions, "Use_V_Light", ChartOptions.Use_V_Light));
    t.push_back(BoolOption(kOptions, "Mean_Moon_Node", ChartOptions.Mean_Moon_Node));
    t.push_back(ByteOption(kOptions, "Planetary_Hours_Algorithm", PlanetaryHoursDivision));
    t.push_back(BoolOption(kOptions, "Rising_Algorithm_Use_Refraction", Rising_Algorithm_Use_Refraction));
    t.push_back(ByteOption(kOptions, "Effic_Test_Value_Kind1", Effic_Test_Value_Kind1));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TBeg", GetInvolvedPrices_TBeg));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TEnd", GetInvolvedPrices_TEnd));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TBeg_Index", GetInvolvedPrices_TBeg_Index));
    t.push_back(IntegerOption(kOptions, "GetInvolvedPrices_TEnd_Index", GetInvolvedPrices_TEnd_Index));
    t.push_back(ColorOption(kOptions, "GraphBarColorPlus", GraphBarColorPlus));
    t.push_back(ColorOption(kOptions, "GraphBarColorMinus", GraphBarColorMinus));
    t.push_back(BoolOption(kOptions, "Exclude_Weekends_In_NN", Exclude_Weekends_In_NN)); // a 0/1 byte
    t.push_back(IntegerOption(kOptions, "UseForVerify", UseForVerify));
    t.push_back(IntegerOption(kOptions, "QV_Users_Level", QV_Users_Level));
    t.push_back(IntegerOption(kOptions, "QV_Use_Astronomy", QV_Use_Astronomy));
    t.push_back(BoolOption(kOptions, "ZUR_SupOptimiztion_For_Wavelets", ZUR_SupOptimiztion_For_Wavelets));
    // Written as well as read, so that a saved value comes back.
    t.push_back(IntegerOption(kOptions, "BT_BackUp_After_N_Steps", BT_BackUp_After_N_Steps));
    t.push_back(IntegerOption(kOptions, "BT_Image_W", BT_Image_W));
    t.push_back(IntegerOption(kOptions, "BT_Image_H", BT_Image_H));
    t.push_back(IntegerOption(kOptions, "BT_Image_Q", BT_Image_Q));
    t.push_back(BoolOption(kOptions, "BT_Strictly_Style", BT_Strictly_Style));
    t.push_back(IntegerOption(kOptions, "Volume_Rect_Part", Volume_Rect_Part));
    t.push_back(ByteOption(kOptions, "DETRENDED_ZIGZAG_BASIS", DETRENDED_ZIGZAG_BASIS));
    t.push_back(WithLiteral(BoolOption(kOptions, "QV_AlphaBlendValue_Use", QV_AlphaBlendValue_Use), false));
    t.push_back(
        WithLiteral(ByteOption(kOptions, "QV_AlphaBlendValue", QV_AlphaBlendValue), std::int64_t{150}));
    t.push_back(ByteOption(kOptions, "Spectrum_FastSolutionModel", Spectrum_FastSolutionModel));
    t.push_back(ByteOption(kOptions, "High_Low_LookUp_D", High_Low_LookUp_D));
    // The mark colour is written and read under one key; files of older versions held it as
    // "Primitive_Metka_Color1", which is read when the key is absent.
    OptionRow mark = ColorOption(kOptions, "Primitive_Metka_Color", Primitive_Metka_Color);
    mark.OldKey = "Primitive_Metka_Color1";
    t.push_back(std::move(mark));
    t.push_back(IntegerOption(kOptions, "Primitive_D_Selected", Primitive_D_Selected));
    t.push_back(IntegerOption(kOptions, "Primitive_Fib_Ellipse_Adjust_To", Primitive_Fib_Ellipse_Adjust_To));
    t.push_back(IntegerOption(kOptions, "QV_Vertical_Scale_Step", QV_Vertical_Scale_Step));
    t.push_back(WithLiteral(
        BoolOption(kOptions, "QV_Charting_Tools_MultiSelection", QV_Charting_Tools_MultiSelection), true));
    t.push_back(IntegerOption(kOptions, "QV_LBC_Draw_Style", QV_LBC_Draw_Style));
    t.push_back(IntegerOption(kOptions, "QV_Critical_X_Cycles_For_Angle_Presentation",
                              QV_Critical_X_Cycles_For_Angle_Presentation));
    t.push_back(
        BoolOption(kOptions, "QV_Set_LBC_On_Last_Bar_When_Download", QV_Set_LBC_On_Last_Bar_When_Download));
    return t;
}

OptionTable RpoOptionsTable()
{
    OptionTable t;
    t.push_back(
        WithLiteral(IntegerOption(kRpo, "N_I_0_Smooth_Method", N_I_0_Smooth_Method), std::int64_t{1}));
    t.push_back(WithLiteral(IntegerOption(kRpo, "N_I_0_Smooth_Field", N_I_0_Smooth_Field), std::int64_t{3}));
    t.push_back(IntegerOption(kRpo, "N_I_0_Smooth_Win1_Relative", N_I_0_Smooth_Win1_Relative));
    t.push_back(IntegerOption(kRpo, "N_I_0_Smooth_Win2_Relative", N_I_0_Smooth_Win2_Relative));
    t.push_back(IntegerOption(kRpo, "N_I_0_Smooth_Win3_Relative", N_I_0_Smooth_Win3_Relative));
    return t;
}

void LoadTraderOptions(TChartRecord& NatalChart, TChartRecord& ExchangeChart, TTime_Set& Series)
{
    try {
        ReadTraderFiles(NatalChart, ExchangeChart, Series);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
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
    auto& series = const_cast<TTime_Set&>(Series);
    try {
        bool saved = true;
        const std::string coordName = FileName(TraderCoordFileName);
        if (FileIsReadOnlyOnDisk(coordName)) {
            ShowUserMessage(ReadOnlyFileMessage(coordName));
            saved = false;
        } else {
            TSpecIniFile coord(ProgramPath(coordName));
            WriteOptions(coord, TraderCoordTable(natal, exchange));
            saved = SaveOptionsFile(coord);
        }

        const std::string ini1bName = FileName(OptionsIniFileName().c_str());
        if (FileIsReadOnlyOnDisk(ini1bName)) {
            ShowUserMessage(ReadOnlyFileMessage(ini1bName));
            return false;
        }
        TSpecIniFile ini1b(ProgramPath(ini1bName));
        ini1b.EraseAllSections();
        WriteOptions(ini1b, TraderIni1bFirstTable(series));
        WriteOptions(ini1b, TraderIni1bSecondTable());
        return SaveOptionsFile(ini1b) && saved;
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
        return false;
    }
}

} // namespace qv
