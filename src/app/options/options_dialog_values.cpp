/*
 * Carries the options dialog's values between one plain record and the program-wide settings.
 * ProgramOptionsValues fills the record, the dialog's edited copy can be tested by
 * OptionsChangeAstroSeries, and StoreOptionsValues writes it back. The test compares the record
 * with the live settings, so it has to run before the store, which removes the differences it
 * looks for. The remaining functions convert units, build texts about the bar capacity, or answer
 * small questions for the dialog.
 */
#include "app/options/options_dialog_values.hpp"

#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/house_system.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/system_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Replaces a choice without any known eclipse kind by the total kind; otherwise the byte passes
// through unchanged. The test and the store both use it, so an empty choice does not count as a
// change when the total kind is already set.
std::uint8_t KindsOrTotal(std::uint8_t Kinds)
{
    return (Kinds & AllEclipseKinds) == 0 ? EclipseKindTotal : Kinds;
}

} // namespace

// Takes copies, so editing the record changes no setting until it is stored.
TOptionsDialogValues ProgramOptionsValues()
{
    TOptionsDialogValues v;
    v.ChineseWindows = UseGlyphLibrary;
    v.UseAstro = HasProgramFeature(AstronomyFeatureMember);
    v.ThisIsMac = This_Is_Mac;
    v.HouseSystem = HouseSystemSetting;
    v.Parallax = ChartOptions.Paralaks_Detect;
    v.Aberration = ChartOptions.Use_V_Light;
    v.MoonNode = ChartOptions.Mean_Moon_Node;
    v.SiderealMode = AyanamsaSystem;
    v.PlanetaryHours = PlanetaryHoursDivision;
    v.Refraction = Rising_Algorithm_Use_Refraction;
    v.EclipseSearch = ChartOptions.Eclipse_Place_Mode;
    v.MinCoverage = ChartOptions.Eclipse_Min_Percent;
    v.EclipseKinds = ChartOptions.Eclipse_Kinds;
    v.TradeDaysOnlyForNN = Exclude_Weekends_In_NN != 0;
    v.BarBodyProportion = BarBodyProportionKind;
    v.EfficiencyTestKind = Effic_Test_Value_Kind1;
    v.UseIndexes = PriceKindsInUse;
    v.Noise = BackTestNoiseLevels;
    v.FuzzyMembership = QV_Fuzzy_Membership_Function;
    v.MFImp = FuzzyMembershipImportance;
    v.NeuralNetVariance = TheProgramSettings().Neural.RandomWeightsVariance;
    v.LinearModelVariance = TheProgramSettings().Neural.LinearRandomWeightsVariance;
    v.SpectrumFastSolution = Spectrum_FastSolutionModel;
    v.SubOptimizationForWavelets = ZUR_SupOptimiztion_For_Wavelets;
    // The order matters: StoreOptionsValues reads the three versions back by index 0, 1 and 2.
    v.ModelVersions = {CompositeModelVersion, FloatingAngleModelVersion, DynamicModelVersion};
    v.SpectrumWhenLbcChanged = QV_Update_Spectrum_When_LBC_Changed;
    v.BarCapacity = BarCapacity;
    v.FastSince = FastEphemerisOptions().FirstYear;
    v.FastTill = FastEphemerisOptions().LastYear;
    v.UseSpecificTime = EsignalUseSpecificTime;
    v.TimeMinHours = MinutesToHours(EsignalSpecificTimeMin);
    v.TimeMaxHours = MinutesToHours(EsignalSpecificTimeMax);
    // Limits the copy to the range of the dialog's field; ControlScalePercent itself keeps its
    // value.
    v.FontScale = std::clamp<int>(ControlScalePercent, FontScaleFieldMin, FontScaleFieldMax);
    return v;
}

bool OptionsChangeAstroSeries(const TOptionsDialogValues& v)
{
    const TChartOptions& o = ChartOptions;
    // A negative house system counts as system 0, just as the store treats it, so -1 is no change
    // while system 0 is active.
    const int house = v.HouseSystem < 0 ? 0 : v.HouseSystem;
    // For the eclipse search and the sidereal mode a negative number means no choice and is never
    // a change. The eclipse kinds are compared after the same replacement that the store applies.
    return (v.EclipseSearch >= 0 && v.EclipseSearch != o.Eclipse_Place_Mode) || house != HouseSystemSetting ||
           v.Parallax != o.Paralaks_Detect || v.Aberration != o.Use_V_Light ||
           v.MoonNode != o.Mean_Moon_Node || (v.SiderealMode >= 0 && v.SiderealMode != AyanamsaSystem) ||
           v.ChineseWindows != UseGlyphLibrary || v.MinCoverage != o.Eclipse_Min_Percent ||
           KindsOrTotal(v.EclipseKinds) != o.Eclipse_Kinds;
}

// UseAstro, BarCapacity and FontScale are not written here, so a caller that lets the user change
// them has to apply them separately.
void StoreOptionsValues(const TOptionsDialogValues& v)
{
    UseGlyphLibrary = v.ChineseWindows;
    This_Is_Mac = v.ThisIsMac;
    // A negative number selects system 0 here, whereas a negative sidereal mode or eclipse search
    // below leaves the present setting alone.
    SetHouseSystemSetting(v.HouseSystem < 0 ? 0 : v.HouseSystem);
    ChartOptions.Paralaks_Detect = v.Parallax;
    ChartOptions.Use_V_Light = v.Aberration;
    // The record holds a wider type than the setting; the cast keeps the low 8 bits, as do the
    // similar casts below.
    ChartOptions.Mean_Moon_Node = static_cast<std::uint8_t>(v.MoonNode);
    if (v.SiderealMode >= 0) AyanamsaSystem = v.SiderealMode;
    PlanetaryHoursDivision = static_cast<std::uint8_t>(v.PlanetaryHours);
    Rising_Algorithm_Use_Refraction = v.Refraction;
    if (v.EclipseSearch >= 0) ChartOptions.Eclipse_Place_Mode = v.EclipseSearch;
    ChartOptions.Eclipse_Min_Percent = v.MinCoverage;
    ChartOptions.Eclipse_Kinds = KindsOrTotal(v.EclipseKinds);
    Exclude_Weekends_In_NN = v.TradeDaysOnlyForNN ? 1 : 0;
    BarBodyProportionKind = v.BarBodyProportion;
    Effic_Test_Value_Kind1 = static_cast<std::uint8_t>(v.EfficiencyTestKind);
    PriceKindsInUse = v.UseIndexes;
    BackTestNoiseLevels = v.Noise;
    QV_Fuzzy_Membership_Function = static_cast<std::uint8_t>(v.FuzzyMembership);
    FuzzyMembershipImportance = v.MFImp;
    TheProgramSettings().Neural.RandomWeightsVariance = v.NeuralNetVariance;
    TheProgramSettings().Neural.LinearRandomWeightsVariance = v.LinearModelVariance;
    Spectrum_FastSolutionModel = static_cast<std::uint8_t>(v.SpectrumFastSolution);
    ZUR_SupOptimiztion_For_Wavelets = v.SubOptimizationForWavelets;
    CompositeModelVersion = v.ModelVersions[0];
    FloatingAngleModelVersion = v.ModelVersions[1];
    DynamicModelVersion = v.ModelVersions[2];
    QV_Update_Spectrum_When_LBC_Changed = v.SpectrumWhenLbcChanged;
    FastEphemerisOptions().FirstYear = v.FastSince;
    FastEphemerisOptions().LastYear = v.FastTill;
    EsignalUseSpecificTime = v.UseSpecificTime;
    EsignalSpecificTimeMin = HoursToMinutes(v.TimeMinHours);
    EsignalSpecificTimeMax = HoursToMinutes(v.TimeMaxHours);
}

// Only picks the feature set; putting it into effect is left to the caller.
unsigned FeatureSetForAstro(bool UseAstro)
{
    return UseAstro ? FeatureSetWithAstronomy : FeatureSetWithoutAstronomy;
}

std::int32_t HoursToMinutes(double Hours)
{
    // Rounds to the nearest minute instead of cutting: 9.33 hours is 559.8 minutes and gives 560,
    // where a plain cast would give 559. This also lets whole minutes survive the trip through
    // hours, since 560 / 60.0 * 60 may land just beside 560.
    return static_cast<std::int32_t>(std::nearbyint(Hours * 60));
}

double MinutesToHours(std::int32_t Minutes)
{
    // The divisor is a double to keep the fraction: 570 minutes give 9.5 hours, while integer
    // division would give 9.
    return Minutes / 60.0;
}

std::string BarCapacityMillionsText(std::int32_t Capacity)
{
    // The number is in millions: a capacity of 2500000 is formatted from about 2.5.
    return FloatToCompactText(false, Capacity * 1e-6) + "M";
}

std::string BarCapacityMemoryText(std::int32_t Capacity)
{
    // Counts one price bar and one astro record for each bar, whatever UseAstro says, in units of
    // a million bytes. At 100 bytes for the pair, 2000000 bars would come to 200.
    return std::to_string(Capacity) + " bars use " +
           FloatToCompactText(false, (PriceBarBytes + AstroRecordBytes) * Capacity * 1e-6) + " Mb RAM";
}

std::string BarCapacityRestartMessage(std::int32_t Capacity)
{
    // Here the number is in thousands: 50000 is formatted from 50, and 2500 from 2.5 because the
    // divisor is a double.
    return "You have to restart the program to activate " + FloatToCompactText(false, Capacity / 1000.0) +
           " bars version!";
}

void ApplyFuzzyId(const std::string& Text)
{
    // The last call decides: an empty text switches the flag off again.
    FuzzyAccessFlag = !Text.empty();
}

} // namespace qv
