#pragma once
// The analyzer's period defaults and option captions: the default maximum period (a third of the
// analysed span, in days up to 2000 days and in years beyond), the bars limit of the "MultiFrame
// Spectrum" modes and the texts beside the calculation options.
#include <string>

namespace qv {

struct PeriodDefaultsInput
{
    double SpanDays = 0;      // time of the LBC - first time of the astro series
    double BarDays = 1;       // the bar duration in days
    int BarsCap = -1;         // -1 none
    int OpenBarsRequest = -1; // -1 none
    int FrameMode = 0;        // ComboBox2
    int FrameBars = 1000;     // LongEditMask1
    int LastBarBeforeLbc = 0; // 0: not known
    int BarCount = 0;         // price bars
    int CurrentLastBarsLimit = -1;
};

struct PeriodDefaults
{
    int LastBarsLimit = -1;
    int MaxValue = 2;     // SpinEdit1
    int MaxUnit = 0;      // ComboBox6: 0 "d", 1 "y"
    int MaxBars = -1;     // SpinEdit14 (-1: left alone)
    double PeriodMax = 0; // Julian centuries
};

// The defaults of the window's showing: span cut by BarsCap and by the bars limit (or the opener's
// request), then the maximum period, SpinEdit14 = bar count div 3 and PeriodMax.
PeriodDefaults UpdatePeriodDefaults(const PeriodDefaultsInput& In);
// The twin of the "MultiFrame Spectrum" handlers: the bars limit from the mode alone, BarsCap and the
// opener's request ignored, SpinEdit14 left alone.
PeriodDefaults UpdatePeriodDefaultsReduced(const PeriodDefaultsInput& In);

// An opener's bars request: above 100,000,000 "Depending on Period" (1), another positive value
// "Last %x Bars" (2), with the decoded bars; -1000 "Use All Points" (0) with the limit -1. Set is
// false for any other request (the controls stay as they are).
struct FrameChoice
{
    bool Set = false;
    int FrameMode = 0;
    int Bars = -1;
};
FrameChoice FrameOfBarsRequest(int OpenBarsRequest);

// The captions beside the calculation options.
struct OptionCaptions
{
    std::string Label2;   // beside "Quality": SpectralStepText style 1
    std::string Label171; // beside the critical period: its duration, empty for 0
    std::string Panel3;   // under the window-function picture: dA x "Smoothing Win" x 2 as an angle
    std::string Label21;  // "steps " + Panel3
    std::string Label15;  // beside "Min overtone"
};
OptionCaptions UpdateOptionCaptions(double dA, int CriticalBars, double BarDays, double SmoothingWin,
                                    int MinOvertone, int TargetKind);

} // namespace qv
