/*
 * Computes one term of a composite: a curve over the bars of a series, learned from how a price
 * target behaved at each value of an astro angle or of a fixed cycle. Recalculate picks
 * CalcAstroTerm or CalcCycleTerm by Kind. Both build the term values and the target, collect
 * training points up to the LBC bar, add them to Distribution with an orb, and let
 * FinishDistribution read the curve back, scaled to 0..1. Settings travel through an INI section.
 * Rules selects between two sets of behaviour and is not read from the INI, so it must be set
 * before loading.
 */
#include "models/composite/term/comp_term.hpp"

#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_ini.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/target_function.hpp"
#include "models/composite/term_training.hpp"
#include "models/composite/term_values.hpp"
#include "prices/descriptor/descriptor_settings.hpp"

#include <algorithm>
#include <cmath>

namespace qv::composite {

namespace {

platform::TColor Rgb(int R, int G, int B)
{
    // Red goes into the low byte and blue into the third, so Rgb(255, 0, 0) is 0x0000FF.
    return static_cast<platform::TColor>(R | (G << 8) | (B << 16));
}

int BodySlotOf(int ObjModel, int Stored)
{
    // The mask turns a remapped -1 into 255, and 255 is stored as slot 39.
    const int b = RemapBodyIndex(ObjModel, Stored) & 0xFF;
    return b == 255 ? 39 : b;
}

TermDefinition DefinitionOf(const TCompTerm& T)
{
    // Built afresh from the fields at each call, so a definition taken earlier does not follow
    // later changes of the term.
    TermDefinition d;
    d.Body1 = T.Obj1;
    d.Body2 = T.Obj2;
    d.Code = T.Zod;
    d.HarmonicItem = -2;
    d.Harmonic = T.VHarmonic;
    d.Circle = CircleForHarmonic(T.VHarmonic);
    d.Midpoint = T.VSpeedButton16Down;
    d.DoubleMidpoint = T.VMiddleMoveTwiceFaster;
    return d;
}

TermValuePolicy PolicyOf(const TCompTerm& T, const TermEnvironment& Env)
{
    TermValuePolicy p;
    // A null chart is what marks a term as not natal. The policy only points at the chart, which
    // therefore has to outlive it.
    p.NatalChart =
        T.VComboBox7ItemIndex == 0 ? (Env.NatalChart ? Env.NatalChart : &ChartRecords[0]) : nullptr;
    p.AlwaysUnwrap = true;
    p.BoxBodyRules = true;
    return p;
}

// The raw target (stage 1 without "Random Test") into Target, or a copy of the one given.
void RawTargetInto(TFindDynamic& Series, const TIndicatorDescriptor& Indicator, const TDArray* Given,
                   TDArray& Target)
{
    // A target given by the caller replaces the indicator calculation. Only equal bounds allow the
    // whole array to be assigned; otherwise the bars of Target are filled one by one, so that its
    // own bounds stay.
    if (Given) {
        if (Given->Lo == Target.Lo && Given->Hi == Target.Hi)
            Target = *Given;
        else
            for (int i = Target.Lo; i <= Target.Hi; ++i)
                Target.SetValue(i, Given->GetValue(i));
        return;
    }
    BuildRawTarget(Series, Indicator, false, Target);
}

// The same bounds: the stored values as they are.
void CopyInto(const TDArray& From, TDArray& To)
{
    To = From;
}

} // namespace

TermEnvironment CurrentTermEnvironment(double LBC, int LBCIndex)
{
    // Alpha and the emphasis are copied from the program's settings at this moment, while the
    // natal chart is only pointed to, so later changes of that record show through.
    TermEnvironment e;
    e.LBC = LBC;
    e.LBCIndex = LBCIndex;
    e.AlphaFactor = Alpha;
    e.Emphasis = LastCycleEmphasis;
    e.NatalChart = &ChartRecords[0];
    return e;
}

// N caps every later computation, since the bars used are the smaller of the table's count and
// Curve.Hi. The curve holds zeros until a computation succeeds.
TCompTerm::TCompTerm(int N) : Curve(1, N)
{
    Curve.Fill(0);
    Distribution.SetColors(Rgb(119, 0, 119), Rgb(255, 16, 255), Rgb(0, 115, 0), Rgb(0, 255, 0));
}

void TCompTerm::SetZoneMask(const TOrvuDoubleList& WindowMask)
{
    ZoneMask.Clear();
    const int m = WindowMask.Count();
    if (m == 0) return;
    for (int r = 0; r < TDistribution::BinCount; ++r) {
        // Stretches or thins the mask to one entry per bin: with half as many entries as bins,
        // bins 0 and 1 take entry 0, bins 2 and 3 entry 1. An empty mask leaves ZoneMask empty,
        // which FinishDistribution treats as no mask.
        const auto k = static_cast<int>(static_cast<long long>(r) * m / TDistribution::BinCount);
        ZoneMask.Add(WindowMask.GetItem(std::clamp(k, 0, m - 1)));
    }
}

// ---- the INI form ----

void TCompTerm::SaveToIni(TSpecIniFile& Ini, std::string_view Section) const
{
    const std::string s(Section);
    try {
        // The context has a section of its own, which LoadTemplateFromIni reads back and
        // ReadFromIni leaves alone.
        EventWrite(Context, Ini, s + "_CONTEXT", 1.0, "", EmptyValue, EmptyValue);
        const bool v1 = Rules == TermRules::Version1;
        if (!v1) Ini.WriteInteger(s, "ObjModel", 0);
        Ini.WriteUserText(s, "Header", Header);
        Ini.WriteInteger(s, "Kind", Kind);
        Ini.WriteInteger(s, "Zod", Zod);
        Ini.WriteInteger(s, "Obj1", Obj1);
        Ini.WriteInteger(s, "Obj2", Obj2);
        Ini.WriteInteger("Section", "VComboBox11ItemIndex", VComboBox11ItemIndex);
        // Each term keeps its own interval mode too: the shared key holds only the last term's.
        if (!v1) Ini.WriteInteger(s, "VComboBox11ItemIndex", VComboBox11ItemIndex);
        Ini.WriteDouble(s, "VNumInp8Value", VNumInp8Value);
        Ini.WriteDouble(s, "VHEditMask1Value", VHEditMask1Value);
        Ini.WriteDouble(s, "VHEditMask2Value", VHEditMask2Value);
        Ini.WriteDouble(s, "VHEditMask3Value", VHEditMask3Value);
        Ini.WriteDouble(s, "VHEditMask4Value", VHEditMask4Value);
        Ini.WriteDouble(s, "VHEditMask6Value", VHEditMask6Value);
        Ini.WriteInteger(s, "VComboBox8ItemIndex", VComboBox8ItemIndex);
        Ini.WriteDouble(s, "VHarmonic", VHarmonic);
        Ini.WriteInteger(s, "VComboBox7ItemIndex", VComboBox7ItemIndex);
        Ini.WriteBool(s, "VSpeedButton16Down", VSpeedButton16Down);
        Ini.WriteBool(s, "VMiddleMoveTwiceFaster", VMiddleMoveTwiceFaster);
        Ini.WriteBool(s, "VSmoothTargetFunction", VSmoothTargetFunction);
        WriteIndicatorDescriptor(Ini, s, TargetIndicator);
        Ini.WriteDouble(s, "CircleOrbis", CircleOrbis);
        Ini.WriteDouble(s, "Period", Period);
        Ini.WriteDouble(s, "W", W);
        Ini.WriteBool(s, "Selected", Selected);
        if (!v1) Ini.WriteDouble(s, "ForceOrb", ForceOrb);
    } catch (const std::exception&) {
        // a term that cannot be written keeps what was written before
    }
}

void TCompTerm::ReadFromIni(std::string_view Section, const TSpecIniFile& Ini)
{
    const std::string s(Section);
    try {
        Header = Ini.ReadString(s, "Header", "");
        if (Header.size() > 255) Header.resize(255);
        Kind = Ini.ReadInteger(s, "Kind", 0);
        // Only the low byte is kept, so a stored 256 reads as 0.
        Zod = static_cast<std::uint8_t>(Ini.ReadInteger(s, "Zod", 0) & 0xFF);
        const int objModel = Ini.ReadInteger(s, "ObjModel", 0);
        // Both slots go through the object model named in the section; a section without that key
        // counts as model 0, the number SaveToIni writes.
        Obj1 = BodySlotOf(objModel, Ini.ReadInteger(s, "Obj1", 0));
        Obj2 = BodySlotOf(objModel, Ini.ReadInteger(s, "Obj2", 0));
        // The shared key serves as the default, so a section without its own interval mode still
        // gets one.
        const int shared = Ini.ReadInteger("Section", "VComboBox11ItemIndex", 0);
        VComboBox11ItemIndex =
            Rules == TermRules::Version1 ? shared : Ini.ReadInteger(s, "VComboBox11ItemIndex", shared);
        VNumInp8Value = Ini.ReadDouble(s, "VNumInp8Value", 10);
        VHEditMask1Value = Ini.ReadDouble(s, "VHEditMask1Value", 5);
        VHEditMask2Value = Ini.ReadDouble(s, "VHEditMask2Value", 5);
        VHEditMask3Value = Ini.ReadDouble(s, "VHEditMask3Value", 5);
        VHEditMask4Value = Ini.ReadDouble(s, "VHEditMask4Value", 5);
        VHEditMask6Value = Ini.ReadDouble(s, "VHEditMask6Value", 5);
        VComboBox8ItemIndex = Ini.ReadInteger(s, "VComboBox8ItemIndex", 1);
        VHarmonic = Ini.ReadDouble(s, "VHarmonic", 1);
        VComboBox7ItemIndex = Ini.ReadInteger(s, "VComboBox7ItemIndex", 1);
        VSpeedButton16Down = Ini.ReadBool(s, "VSpeedButton16Down", false);
        VMiddleMoveTwiceFaster = Ini.ReadBool(s, "VMiddleMoveTwiceFaster", true);
        VSmoothTargetFunction = Ini.ReadBool(s, "VSmoothTargetFunction", false);
        ReadIndicatorDescriptor(Ini, s, TargetIndicator);
        // CircleOrbis and Period default to their present values, so a section without these keys
        // leaves them as they were, unlike the fields above with fixed defaults.
        CircleOrbis = Ini.ReadDouble(s, "CircleOrbis", CircleOrbis);
        Period = Ini.ReadDouble(s, "Period", Period);
        W = Ini.ReadDouble(s, "W", 1);
        Selected = Ini.ReadBool(s, "Selected", true);
        ForceOrb = Rules == TermRules::Version1 ? EmptyValue : Ini.ReadDouble(s, "ForceOrb", EmptyValue);
    } catch (const std::exception&) {
        // the term keeps what was read before the error
    }
}

void TCompTerm::LoadFromIni(TFindDynamic* Series, const TermEnvironment& Env, std::string_view Section,
                            const TSpecIniFile& Ini)
{
    ReadFromIni(Section, Ini);
    FindDynamic = Series;
    // For any other Kind the settings are loaded but nothing is computed, and the curve stays as
    // it was.
    if (Kind != 0 && Kind != 1) return;
    const bool computed = Recalculate(Series, Env);
    // A first-version term kept without a computation sums as nothing rather than as zeros.
    if (!computed && Rules == TermRules::Version1) Curve.Fill(EmptyValue);
}

void TCompTerm::LoadTemplateFromIni(std::string_view Section, const TSpecIniFile& Ini)
{
    ReadFromIni(Section, Ini);
    // Loads the settings without computing a curve. The neutral context is set first and replaced
    // only when EventRead succeeds, so a failed read or an exception leaves it neutral; the
    // weight, name and orb values read along with it are dropped.
    Context = NeutralContext();
    try {
        const std::string c = std::string(Section) + "_CONTEXT";
        TEventDef def = EventReadDefaults(Ini, c);
        double weight = 1, orbProp = EmptyValue, orbShift = EmptyValue;
        std::string name;
        if (EventRead(def, weight, Ini, c, name, orbProp, orbShift,
                      Ini.ReadInteger(std::string(Section), "ObjModel", 0)))
            Context = def;
    } catch (const std::exception&) {
    }
}

void TCompTerm::SaveInterval()
{
    // There is one saved pair only: a second call overwrites the first. Call this before
    // SetPeriodInterval and RestoreInterval afterwards to get the user's choice back.
    SavedIntervalMode = VComboBox11ItemIndex;
    SavedCycles = VNumInp8Value;
}

void TCompTerm::RestoreInterval()
{
    VComboBox11ItemIndex = SavedIntervalMode;
    VNumInp8Value = SavedCycles;
}

void TCompTerm::SetPeriodInterval(double Cycles)
{
    VComboBox11ItemIndex = 1;
    VNumInp8Value = Cycles;
}

// ---- the computation ----

bool TCompTerm::Recalculate(TFindDynamic* Series, const TermEnvironment& Env, const TDArray* RawTarget)
{
    FindDynamic = Series;
    if (Kind == 0) {
        // Clears the stored flag, so an astro term recalculated this way compares the raw target
        // with its trend; a direct call of CalcAstroTerm still honours the flag.
        VSmoothTargetFunction = false;
        return CalcAstroTerm(Series, Env, RawTarget);
    }
    if (Kind == 1)
        return CalcCycleTerm(Series, Env, CycleTermPriceSlot, CircleOrbis, Period, VComboBox8ItemIndex);
    return false;
}

void TCompTerm::CalcSmoothingOrb()
{
    const TermDefinition def = DefinitionOf(*this);
    TermValuePolicy policy;
    policy.NatalChart = VComboBox7ItemIndex == 0 ? &ChartRecords[0] : nullptr;
    // The masks hold degrees, minutes and seconds and are converted to decimal degrees, except
    // that the first version takes the last one as it stands.
    const TermOrbs orbs{DmsToDecimal(VHEditMask1Value), DmsToDecimal(VHEditMask2Value),
                        DmsToDecimal(VHEditMask3Value), DmsToDecimal(VHEditMask4Value),
                        Rules == TermRules::Version1 ? VHEditMask6Value : DmsToDecimal(VHEditMask6Value)};
    double orb = TermOrbOfMasks(def, orbs, IsBoundedDifference(def, policy));
    // A forced orb replaces the one from the masks. For Moon term codes it is divided by the
    // harmonic, so 6 with a harmonic of 2 gives 3; CalcAstroTerm has refused harmonics that are
    // not positive before it gets here.
    if (!IsEmptyValue(ForceOrb) && Rules != TermRules::Version1) {
        orb = ForceOrb;
        if (IsMoonTermCode(Zod)) orb /= VHarmonic;
    }
    SmoothingOrb = orb;
}

void TCompTerm::FinishDistribution(const TDArray& Astro, int N)
{
    Distribution.Rebin(true, TermAccuracy);
    double mx = -1e300, mn = 1e300;
    bool any = false;
    for (int r = 0; r <= Distribution.ResultCount; ++r) {
        const double v = Distribution.Result[static_cast<std::size_t>(r)];
        if (IsEmptyValue(v)) continue;
        mx = std::max(mx, v);
        mn = std::min(mn, v);
        any = true;
    }
    // The spread is taken before the ends are equalized or empty bins filled below: bins from 0.6
    // to 0.8 give 0.2 * 100 / 0.8 = 25 percent. A minimum of 0 or less has no meaningful ratio and
    // gives EmptyValue.
    SpreadPercent = any && mx != 0 && mn > 0 ? (mx - mn) * 100 / mx : EmptyValue;
    if (VComboBox8ItemIndex == 0) {
        if (Rules == TermRules::Version1)
            FillEmptyBins(Distribution);
        else
            Distribution.EqualizeEnds();
    }
    ReadTermCurve(Distribution, Astro, ZoneMask.Count() > 0 ? &ZoneMask : nullptr, N, Curve);
    Curve.UpdateMinMax();
    const double lo = Curve.Min, hi = Curve.Max;
    // Scales the curve to 0..1: in a range of -2 to 6 a value of 0 becomes 0.25. A flat curve is
    // left alone, as its range would divide by zero.
    if (hi > lo)
        for (int i = Curve.Lo; i <= Curve.Hi; ++i) {
            const double v = Curve.GetValue(i);
            if (!IsEmptyValue(v)) Curve.SetValue(i, (v - lo) / (hi - lo));
        }
}

bool TCompTerm::CalcAstroTerm(TFindDynamic* Series, const TermEnvironment& Env, const TDArray* RawTarget)
{
    FindDynamic = Series;
    Kind = 0;
    TrendWindow = -1;
    if (!Series || !Series->TableComputed) return false;
    const int n = std::min(Series->TableBars(), Curve.Hi);
    if (n < 1) return false;
    // The refusals down to the validity test come before Distribution and Curve are touched, so a
    // false result leaves an earlier curve in place.
    if ((VComboBox7ItemIndex != 0 && VComboBox7ItemIndex != 1) || Zod == 3 || Zod == 9) return false;
    if (Rules == TermRules::Version1 && Zod == 6) return false;
    const TermDefinition def = DefinitionOf(*this);
    const TermValuePolicy policy = PolicyOf(*this, Env);
    // Written as a negation so that a NaN harmonic is refused as well.
    if (!(VHarmonic > 0) || !TermIsValid(def, Series->Bar(1), policy)) return false;
    // the range
    TermRange(def, *Series, ValueMin, ValueMax, policy);
    Distribution.SetRange(ValueMin, ValueMax);
    // the term values
    TDArray astro(1, n), target(1, n), trend(1, n), smoothed(1, n);
    FillTermSeries(def, *Series, astro, policy);
    // the target
    RawTargetInto(*Series, TargetIndicator, RawTarget, target);
    // The copies have to be taken now, because the algorithms below overwrite target in place
    // while ApplyAutoAdjust still needs raw values to smooth.
    CopyInto(target, trend);
    CopyInto(target, smoothed);
    const bool bounded = IsBoundedDifference(def, policy);
    switch (VComboBox8ItemIndex) {
    case 0:
        // EveryBar is true, so a bar whose term value is empty is still made relative to the base
        // of its cycle instead of staying a raw price.
        ApplySynodicTarget(def, astro, target, true, bounded ? 1 : 0);
        break;
    case 1: {
        if (Rules == TermRules::Version1) {
            // the first version leaves a raw target of both signs as it is
            double lo = EmptyValue, hi = EmptyValue;
            for (int i = 1; i <= n; ++i) {
                const double v = target.GetValue(i);
                if (IsEmptyValue(v)) continue;
                lo = IsEmptyValue(lo) ? v : std::min(lo, v);
                hi = IsEmptyValue(hi) ? v : std::max(hi, v);
            }
            // Leaves the switch with the raw target, and TrendWindow stays at -1, the mark for no
            // window used.
            if (!IsEmptyValue(lo) && lo * hi < 0) break;
        }
        TermDefinition periodOf = def;
        // Only this copy gets the same body in both places, for the window alone; the period and
        // the training cycles below still use def.
        if (policy.Natal()) periodOf.Body1 = periodOf.Body2;
        TrendWindow = AutoAdjustWindow(periodOf, Env.AlphaFactor, Series->TMin, Series->TMax, n);
        ApplyAutoAdjust(TrendWindow, VSmoothTargetFunction, target, trend, smoothed);
        break;
    }
    case 3:
        ApplyRandomTarget(target, trend);
        break;
    default:
        break;
    }
    // the orb, the training window, the period
    CalcSmoothingOrb();
    Period = TermPeriodInDays(def);
    // Keeps the end of the training inside the arrays of n bars, even when the LBC lies outside
    // the grid.
    const int lbc = std::clamp(Env.LBCIndex, 1, n);
    const double cycles = CountTrainingCycles(def, Env.LBC, Series->TMin);
    const int first = MemoryFirstBar(VComboBox11ItemIndex, VNumInp8Value, cycles, lbc);
    // the training
    const int emphasis = Rules == TermRules::Version1 ? 0 : Env.Emphasis;
    // Training runs from first to the LBC bar; the first version gives the last cycle no extra
    // emphasis.
    const TrainingWindow window{first, lbc, Env.LBC, emphasis, Period};
    const auto points = CollectTrainingPoints(target, astro, *Series, window);
    Distribution.AddSmoothedPoints(PairAllowedInCoordSystem(Obj1, Obj2, Zod), SmoothingOrb, points,
                                   Env.Parts);
    FinishDistribution(astro, n);
    // the synodic cycles between the first bar and the LBC, without the harmonic
    const double p = SynodicPeriod(Obj1, Obj2, Zod);
    CyclesInTraining =
        IsEmptyValue(p) || p == 0 || IsEmptyValue(Env.LBC) ? EmptyValue : (Env.LBC - Series->TMin) / p;
    return true;
}

bool TCompTerm::CalcCycleTerm(TFindDynamic* Series, const TermEnvironment& Env, int PriceSlot, double Orb,
                              double PeriodDays, int Algorithm, const TDArray* RawTarget)
{
    FindDynamic = Series;
    // The arguments are stored in the term before the checks, so even a call that returns false
    // leaves it as a cycle term with these settings.
    CircleOrbis = Orb;
    Period = PeriodDays;
    VComboBox8ItemIndex = Algorithm;
    VHarmonic = 1.0;
    Kind = 1;
    if (!Series || !Series->TableComputed || Period == 0) return false;
    const int n = std::min(Series->TableBars(), Curve.Hi);
    if (n < 1) return false;
    ValueMin = 0;
    ValueMax = 360;
    Distribution.SetRange(0, 360);
    const double periodT = Period * OneDayT;
    TDArray astro(1, n), target(1, n), trend(1, n), smoothed(1, n);
    // The phase counts from T = 0 and not from the first bar, so it does not shift with the range
    // loaded. With a period of 10 days, a bar 2.5 days past a multiple of it has the phase 90.
    for (int i = 1; i <= n; ++i)
        astro.SetValue(i, AngleMod(360, Series->TOfIndex(i) * 360 / periodT));
    // the target: the price slot of the nearest price bar
    TIndicatorDescriptor slot;
    // Kind 0 with a value kind makes the raw target a plain price slot of the nearest bar,
    // whatever TargetIndicator holds.
    slot.Kind = 0;
    slot.ValueKind = static_cast<std::uint8_t>(PriceSlot);
    RawTargetInto(*Series, slot, RawTarget, target);
    CopyInto(target, trend);
    CopyInto(target, smoothed);
    switch (Algorithm) {
    case 0: {
        double base = FirstNonEmptyTarget(target, 1);
        for (int i = 1; i <= n - 1; ++i) {
            if (AngleInArc(astro.GetValue(i), 0, astro.GetValue(i + 1)))
                base = FirstNonEmptyTarget(target, i);
            if (IsEmptyValue(base)) break;
            const double x = target.GetValue(i);
            if (IsEmptyValue(x)) continue;
            // The price at the start of the cycle becomes 0.5 and one 10 percent higher 0.55.
            // Cycles are not detrended here, unlike in ApplySynodicTarget. A base of 0 ends as
            // EmptyValue through the test for a finite result.
            const double r = x * 0.5 / base;
            target.SetValue(i, std::isfinite(r) ? r : EmptyValue);
        }
        target.SetValue(n, EmptyValue);
        break;
    }
    case 1: {
        double lo = 0, hi = 0;
        bool any = false;
        const TTime_Set& ps = Series->TimeSet;
        for (int j = 1; j <= ps.Count(); ++j) {
            const double v = ps.Bar(j)->GetValue(PriceSlot);
            if (IsEmptyValue(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        // The signs are judged over the whole price history and not only the bars of the grid.
        // When the slot holds both signs, dividing by a trend near zero would blow up the ratios,
        // so the target stays raw.
        if (lo * hi >= 0) {
            const double step = (Series->TMax - Series->TMin) / n;
            // The cycle length in bars times Alpha: a period of 40 days on daily bars with Alpha
            // 0.5 gives 20. A grid without span gives EmptyValue here and so a window of 0.
            const double w = step > 0 ? std::trunc(Env.AlphaFactor * periodT / step) : EmptyValue;
            int window = 0;
            if (std::isfinite(w) && !IsEmptyValue(w) && std::fabs(w) < 2e9)
                window = static_cast<int>(std::clamp(w <= 5 ? 5.0 : w, 5.0, static_cast<double>(n)));
            TrendWindow = window;
            ApplyAutoAdjust(window, VSmoothTargetFunction, target, trend, smoothed);
        }
        break;
    }
    case 3:
        ApplyRandomTarget(target, trend);
        break;
    default:
        break;
    }
    // A cycle term takes its orb as given; the orb masks and ForceOrb play no part.
    SmoothingOrb = CircleOrbis;
    const int lbc = std::clamp(Env.LBCIndex, 1, n);
    CyclesInTraining = IsEmptyValue(Env.LBC) ? EmptyValue : (Env.LBC - Series->TMin) / periodT;
    const bool v1 = Rules == TermRules::Version1;
    // The first version trains from bar 1 whatever the interval settings say; otherwise they
    // choose the first bar, which is why the cycle count has to be ready by now.
    const int first = v1 ? 1 : MemoryFirstBar(VComboBox11ItemIndex, VNumInp8Value, CyclesInTraining, lbc);
    const TrainingWindow window{first, lbc, Env.LBC, v1 ? 0 : Env.Emphasis, Period};
    const auto points = CollectTrainingPoints(target, astro, *Series, window);
    Distribution.AddSmoothedPoints(true, SmoothingOrb, points, Env.Parts);
    FinishDistribution(astro, n);
    return true;
}

} // namespace qv::composite
