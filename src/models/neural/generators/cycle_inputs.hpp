#pragma once
// Cyclic network inputs in batches: the natural cycles (the Sun's year and the Moon's phases in
// sectors, the days of the month and of the week, the minutes of the day) and families of regular
// wavelets spread over a range of periods or taken from the spectrum committee's periods. Each
// generator appends event definitions with the standard item values.
#include <vector>

namespace qv {

class TEvList;

// The "Accuracy" choices: the widths of the Sun's and the Moon's sectors in degrees.
inline constexpr double AnnualSectorWidths[] = {0.5, 1, 2, 3, 5, 10, 15, 20}; // "12 hours" .. "20 days"
inline constexpr double MoonSectorWidths[] = {6, 12, 24};                     // "12 hours" .. "2 days"

struct TNaturalCyclesSettings
{
    bool Annual = true;
    int AnnualAccuracy = 6; // "15 days"
    bool DaysOfMonth = false;
    bool DaysOfWeek = false;
    bool HourOfDay = false;
    bool HourOfDayEnabled = false; // intraday price data only
    bool Hour = true, Min30 = false, Min20 = false, Min10 = false;
    bool MoonPhases = false;
    int MoonAccuracy = 0; // "12 hours"
};

// Appends the natural-cycle events in the order Annual, days of the month, days of the week, hours
// of the day, Moon phases, and gives their number.
int AppendNaturalCycleInputs(const TNaturalCyclesSettings& Settings, TEvList& List);

enum class TWaveletScale : int { EvenFrequency = 0, EvenPeriod = 1, Logarithm = 2 };

struct TWaveletSettings
{
    int N = 300;
    double Min = 10, Max = 1500;
    TWaveletScale Scale = TWaveletScale::Logarithm;
    bool Classical = false; // "Classical Wavelet"; false: "Advanced Wave Form "
    double Step = 120;      // degrees, classical
    int WaveletKind = 0;    // 0 "Bell", 1 "Mexican Hat"
    int Units = 0;          // 0 "Days", 1 "Bars"
    int WaveForm = 0;       // 0 "Sine", 1 "Step", 2 "Triangle", 3 "Saw"
    int Borders = 0;        // 0 "None", 1 "Back", 2 "Back/Front"
    double Memory = 12;
    // The committee page.
    int CommitteeN = 100;
    int Overtones = 3;
    double MinPeriod = 10; // bars
};

// The N periods from Min to Max of the scale (Min alone for N below 2).
std::vector<double> WaveletPeriods(int N, double Min, double Max, TWaveletScale Scale);
// The events of one period: the classical wavelet at the phases 0, Step, ... below 360 (kind 40),
// or the advanced wave form at phases 0 and 90 (kind 44, the period's absolute value).
int AppendWaveletPeriod(const TWaveletSettings& Settings, double Period, TEvList& List);
// The even-distributed page: every period of the range, negative with the units "Bars".
int AppendEvenWavelets(const TWaveletSettings& Settings, TEvList& List);
// The committee's picked periods Q and their overtones Q / h, h = 1..Overtones, of at least
// MinPeriod bars of BarDays days each (the periods as they are, whatever the units).
std::vector<double> CommitteeWaveletPeriods(const TWaveletSettings& Settings,
                                            const std::vector<double>& Picked, double BarDays);
int AppendCommitteeWavelets(const TWaveletSettings& Settings, const std::vector<double>& Picked,
                            double BarDays, TEvList& List);

} // namespace qv
