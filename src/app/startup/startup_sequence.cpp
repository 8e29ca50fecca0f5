/*
 * Runs the fixed sequence of loads, resets and chart computations before the windows exist, and
 * the matching saves at the end. Both halves work on the shared ChartRecords and call optional
 * hooks from ProgramStartupServices, which must be filled in beforehand to have any effect. The
 * order matters because later steps overwrite what earlier ones set.
 */
#include "app/startup/startup_sequence.hpp"

#include "app/options/chart_options_file.hpp"
#include "app/options/system_options.hpp"
#include "app/startup/planetary_picture_file.hpp"
#include "app/startup/startup_services.hpp"
#include "app/startup/work_areas.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/chart/chart_records.hpp"
#include "core/lists/byte_set.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/house_system.hpp"
#include "core/time/time_zone.hpp"
#include "core/time/utc_clock.hpp"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0"
#endif

namespace qv {

namespace {

// An empty std::function throws when called, so the test lets a layer leave its hook unset.
template <class F, class... A> void Call(const F& hook, A&&... args)
{
    if (hook) hook(std::forward<A>(args)...);
}

// Sun..Pluto and the cusps and North Node computed; of the cusps only Asc and MC take part in aspects.
void SetChartZeroFlags(TChartRecord& chart)
{
    chart.BodyOn.fill(0);
    for (int slot = SlotSun; slot <= SlotPluto; ++slot)
        chart.BodyOn[slot] = 1;
    for (int slot = SlotAsc; slot <= SlotNorthNode; ++slot)
        chart.BodyOn[slot] = 1;
    // The value 9 differs from the 1 that RecomputeCurrentChart looks for, which keeps these cusps
    // out of its aspects. Cusp 10 is skipped here and below, so it keeps the 1 set above.
    for (int slot = CuspSlot(2); slot <= CuspSlot(9); ++slot)
        chart.BodyOn[slot] = 9;
    chart.BodyOn[CuspSlot(11)] = 9;
    chart.BodyOn[CuspSlot(12)] = 9;
}

} // namespace

std::string ProgramBuildText()
{
    // Without a version defined by the build this gives "(Version 0)".
    return std::string("(Version ") + QUORVANE_VERSION + ")";
}

void SetChartToNewYorkNow(const platform::LocalClockTime& Now)
{
    TChartRecord& chart = ChartRecords[0];
    chart.ChartName = "No Name 1";
    // "Now" is the clock's universal moment, shown in the chart's zone.
    chart.Zone = -5.0;
    // The zone must already be set, because the date fields are written in the chart's local time.
    SetChartDateFromT(chart, MomentOfClockReading(Now));
    chart.Latitude = 40.4251;
    chart.Longitude = -74.0023;
    chart.Height = 0;
    chart.PlaceName = "New York";
}

void StartupOptionsAndCharts(const platform::LocalClockTime& Now)
{
    const StartupServices& services = ProgramStartupServices();
    LoadPlanetaryPictureFile();
    LoadSystemOptions();
    Call(services.LoadZodiacStyles);
    // This replaces the chart records and fills the orb table with 20, so it has to come before
    // the flags, the option files and the orbs file, or their values would be lost.
    AllocateWorkAreas();
    TChartRecord& chart0 = ChartRecords[0];
    TChartRecord& chart1 = ChartRecords[1];
    TChartRecord& chart2 = ChartRecords[EventChartIndex];
    SetChartZeroFlags(chart0);

    LoadColorOptions(ChartOptionsFileName, MakeByteSet({0, 1, 2}), chart0, chart1);
    LoadColorOptions(WheelColorsFileName, MakeByteSet({25}), chart0, chart1);
    Call(services.LoadNNAdvancedOptions);
    SetChartToNewYorkNow(Now);
    Call(services.ResetFirstZodiacStyle);
    Call(services.LoadOrbsFile, OrbsFileName());
    SetHouseSystemSetting(0);
    // Done after the option files, so these bodies start switched off whatever the loads left in
    // their flags.
    for (int slot = SlotChiron; slot <= SlotVesta; ++slot)
        chart0.BodyOn[slot] = 0;

    ChartCompute(chart0, 0, ProgramChartComputeOptions());
    // Copied after chart 0 is computed, so both copies start with its results; only chart 1 is
    // then computed again.
    chart1 = chart0;
    chart1.ChartName = "No Name 2";
    chart2 = chart0;
    chart2.ChartName = "Event-1";
    ChartCompute(chart1, 1, ProgramChartComputeOptions());

    // The pointer is not null here because AllocateWorkAreas ran earlier in this function.
    ProgramWorkAreas& areas = *WorkAreas();
    ComputeAspectTable(chart0, chart1, areas.AspectTables[0], NatalAspectSelection, areas.ChartTables);
    Call(services.RegisterOperatingCharts);
    LoadProgramTimeZone();
}

void ShutdownWriteBack()
{
    const StartupServices& services = ProgramStartupServices();
    SaveColorOptions(ChartOptionsFileName, MakeByteSet({0, 1, 2}), ChartRecords[0], ChartRecords[1]);
    Call(services.SaveOrbsFile, OrbsFileName());
    // This resets the chart records. The save of groups 0 to 2 above still sees the session's
    // charts, while the wheel-colour save below receives fresh ones.
    FreeWorkAreas();
    SaveColorOptions(WheelColorsFileName, MakeByteSet({4, 25}), ChartRecords[0], ChartRecords[1]);
    SaveSystemOptions();
    Call(services.SaveNNAdvancedOptions);
    SavePlanetaryPictureFile();
}

} // namespace qv
