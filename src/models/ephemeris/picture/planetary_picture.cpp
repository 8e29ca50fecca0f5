/*
 * Turns a weighted sum of body positions into a sampled series and searches it for the moments
 * when it reaches given values. BuildSeries fills Samples from T0 onwards and BarValues at the
 * bars; ValueAt and the crossing searches work on Samples alone, so they need a built series and
 * interpolate between its entries. RecalcTimes picks the search of the step mode, which lists both
 * anchors through AddAnchors and then the ladder of targets, all into Times. PictureToText and
 * PictureFromText store a picture's definition as text with control characters as separators.
 */
#include "models/ephemeris/picture/planetary_picture.hpp"

#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

#include <cmath>

namespace qv {

namespace {

bool Usable(double v)
{
    return IsUsableValue(v);
}

} // namespace

// The returned function keeps a reference to Object and copies of the other arguments, so Object
// must outlive it.
PicturePositions PlanetaryTimePositions(TPlanetary_T& Object, int Source, double Longitude, double Latitude)
{
    return [&Object, Source, Longitude, Latitude](int Body, double T) {
        return Object.PairAngle(Body, Body, Longitude, Latitude, T, Source);
    };
}

TByteSet TPlanetaryPicture::BodySet() const
{
    TByteSet s;
    for (const TPictureTerm& t : Terms)
        if (t.Body >= 0 && t.Body < 256) s.set(static_cast<std::size_t>(t.Body));
    return s;
}

double TPlanetaryPicture::PictureValue(const PicturePositions& Positions, double T) const
{
    double sum = 0;
    for (const TPictureTerm& t : Terms) {
        // A missing position adds nothing, so a picture whose positions are all missing has the
        // value 0, not the empty value.
        const double p = Positions ? Positions(t.Body, T) : EmptyValue;
        if (Usable(p)) sum += t.Coefficient * p;
    }
    return sum;
}

void TPlanetaryPicture::ClearSeries()
{
    Samples.clear();
    BarValues.clear();
}

void TPlanetaryPicture::BuildSeries(const PicturePositions& Positions, double TMin, double TMax,
                                    const std::vector<double>& BarMoments,
                                    const std::function<void(int)>& Progress)
{
    ClearSeries();
    // Set before the test, so the origin is renewed even for a picture without terms, whose lists
    // stay empty.
    T0 = TMin;
    if (!Defined()) return;
    for (std::int64_t j = 0;; ++j) {
        // Computed from j, not by repeated adding, so rounding does not build up and the moments
        // match those ValueAt and Crossings derive from T0.
        const double T = T0 + static_cast<double>(j) * PictureStep;
        Samples.push_back(PictureValue(Positions, T));
        if (Progress && Samples.size() % 90 == 0) Progress(ValueToPixel(0, 100, TMin, TMax, T));
        // Tested after the push, so one sample beyond TMax is kept and the end of the range lies
        // between two samples.
        if (T > TMax) break;
    }
    BarValues.push_back(EmptyValue);
    const int n = static_cast<int>(BarMoments.size());
    for (int i = 1; i <= n; ++i) {
        BarValues.push_back(PictureValue(Positions, BarMoments[static_cast<std::size_t>(i - 1)]));
        if (Progress && i % 90 == 0) Progress(ValueToPixel(0, 100, 1, n, i));
    }
}

double TPlanetaryPicture::ValueAt(double T) const
{
    // With x 4.7 the parabola runs through samples 4, 5 and 6 and is read 0.7 steps after sample
    // 4.
    const double x = (T - T0) / PictureStep;
    // Converting a value that is not finite to an integer is undefined, so it is turned away
    // first.
    if (!std::isfinite(x)) return EmptyValue;
    const auto i = static_cast<std::int64_t>(std::trunc(x));
    const auto count = static_cast<std::int64_t>(Samples.size());
    if (i < 0 || i > count - 3) return EmptyValue;
    const auto at = [&](std::int64_t k) { return Samples[static_cast<std::size_t>(k)]; };
    const double t = T0 + static_cast<double>(i) * PictureStep;
    return static_cast<double>(
        QuadraticInterpolate(at(i), at(i + 1), at(i + 2), t, t + PictureStep, t + 2 * PictureStep, T));
}

std::vector<double> TPlanetaryPicture::Crossings(double Target) const
{
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < Samples.size(); ++i) {
        const double a = Samples[i], b = Samples[i + 1];
        if (!Usable(a) || !Usable(b)) continue;
        // A product of 0 or less puts the target between the samples or on one of them: 10 and 14
        // with target 12 give 2 * -2 = -4, found halfway.
        if ((Target - a) * (Target - b) > 0) continue;
        const double ta = T0 + static_cast<double>(i) * PictureStep, tb = ta + PictureStep;
        // Two equal samples on the target leave no slope to divide by, so the start of the step is
        // taken.
        out.push_back(a == b ? ta : static_cast<double>(LinearInterp(ta, tb, a, b, Target)));
    }
    return out;
}

double TPlanetaryPicture::NearestCrossing(double TRef, double Target) const
{
    double best = 1e14, result = EmptyValue;
    // The comparison is strict, so of two crossings equally far from TRef the earlier one stays.
    for (double t : Crossings(Target))
        if (std::fabs(t - TRef) < best) best = std::fabs(t - TRef), result = t;
    return result;
}

double TPlanetaryPicture::NearestAngleCrossing(double TRef, double Target) const
{
    const double target = AngleMod(360, Target);
    double best = 1e14, result = EmptyValue;
    for (std::size_t i = 0; i + 1 < Samples.size(); ++i) {
        if (!Usable(Samples[i]) || !Usable(Samples[i + 1])) continue;
        // Reduction can wrap inside a step: 719 and 721 become 359 and 1, so the test and the
        // interpolation go by arc instead of by plain comparison.
        const double a = AngleMod(360, Samples[i]), b = AngleMod(360, Samples[i + 1]);
        if (!AngleInArc(a, target, b)) continue;
        const double ta = T0 + static_cast<double>(i) * PictureStep;
        const double t = static_cast<double>(InterpolateByAngle(ta, ta + PictureStep, a, b, target));
        if (std::fabs(t - TRef) < best) best = std::fabs(t - TRef), result = t;
    }
    return result;
}

std::string TPlanetaryPicture::PositionLabel(double Value)
{
    return ZodiacPositionToText(201, AngleMod(360, Value) + 0.00001);
}

std::string TPlanetaryPicture::StepLabel(double Offset)
{
    return AngleToText(1, Offset);
}

void TPlanetaryPicture::AddCrossings(platform::TColor Colour, const std::string& Label, double Target,
                                     const TPictureSettings& S)
{
    // Series order decides the colour: the first crossing gets the target's own, later ones the
    // shadow colour.
    bool first = true;
    for (double t : Crossings(Target)) {
        Times.push_back({t, first ? Colour : S.ShadowColour, Label});
        first = false;
    }
}

void TPlanetaryPicture::AddAnchors(double V2, double V1, double AnchorT2, double AnchorT1,
                                   const TPictureSettings& S)
{
    const std::string label1 = PositionLabel(V1);
    const std::string label2 = S.LabelKind == 0 ? StepLabel(V2 - V1) : PositionLabel(V2);
    Times.push_back({AnchorT1, S.ForwardColour, label1});
    Times.push_back({AnchorT2, S.ForwardColour, label2});
    // The search meets the anchor itself again, so crossings within a day of it are left out; the
    // rest are shadows of the same value.
    for (double t : Crossings(V1))
        if (std::fabs(t - AnchorT1) > PictureDay) Times.push_back({t, S.ShadowColour, label1});
    for (double t : Crossings(V2))
        if (std::fabs(t - AnchorT2) > PictureDay) Times.push_back({t, S.ShadowColour, label2});
}

namespace {

// Steps 9.5 and 9.6: the forward and back targets.
void Ladder(TPlanetaryPicture& P, double V1, double V2, double Step, const TPictureSettings& S)
{
    // The ladder goes on from the second anchor while step labels count from the first: V1 100, V2
    // 130 and step 30 give target 160, labelled with 60.
    for (int k = 1; k <= S.ForwardSteps; ++k) {
        const double target = V2 + k * Step;
        const std::string label = S.LabelKind == 0 ? TPlanetaryPicture::StepLabel((k + 1) * Step)
                                                   : TPlanetaryPicture::PositionLabel(target);
        P.AddCrossings(S.ForwardColour, label, target, S);
    }
    // Backwards the ladder starts from V1: with the same numbers k 1 gives target 70, labelled
    // with -30.
    for (int k = 1; k <= S.BackSteps; ++k) {
        const double target = V1 - k * Step;
        const std::string label = S.LabelKind == 0 ? TPlanetaryPicture::StepLabel(-k * Step)
                                                   : TPlanetaryPicture::PositionLabel(target);
        P.AddCrossings(S.BackColour, label, target, S);
    }
}

} // namespace

void TPlanetaryPicture::TimesByVariableStep(double AnchorT2, double AnchorT1, TPictureSettings& S)
{
    Times.clear();
    const double V1 = ValueAt(AnchorT1), V2 = ValueAt(AnchorT2);
    // Without both values the list stays empty and S keeps its former step, degrees and sign.
    if (!Usable(V1) || !Usable(V2)) return;
    const double step = V2 - V1;
    AddAnchors(V2, V1, AnchorT2, AnchorT1, S);
    S.StepDms = DecimalToDms(step);
    // A V1 of 400 reduces to 40, which is 10 degrees within sign 1.
    S.InitialDms = DecimalToDms(AngleMod(30, V1));
    int sign = static_cast<int>(std::trunc(AngleMod(360, V1) / 30));
    // A reduced value of 360 would give 12, the same point as the start of sign 0.
    S.SignIndex = sign == 12 ? 0 : sign;
    Ladder(*this, V1, V2, step, S);
}

void TPlanetaryPicture::TimesByFixedStep(double Step, double T2Ref, double AnchorT1,
                                         const TPictureSettings& S)
{
    Times.clear();
    const double V1 = ValueAt(AnchorT1);
    if (!Usable(V1)) return;
    const double t2 = NearestCrossing(T2Ref, V1 + Step);
    if (!Usable(t2)) return;
    // Taken over once both anchors are known, so a failed search keeps the former pair.
    T1 = AnchorT1, T2 = t2;
    // The exact target, not the value read back at t2, keeps the ladder evenly spaced.
    const double V2 = V1 + Step;
    AddAnchors(V2, V1, T2, T1, S);
    Ladder(*this, V1, V2, Step, S);
}

void TPlanetaryPicture::BeginAtAngle(double Step, double Angle, double TRef, const TPictureSettings& S)
{
    const double tc = NearestAngleCrossing(TRef, Angle);
    if (!Usable(tc)) {
        Times.clear();
        return;
    }
    // The second anchor is sought around the day after the first, so the crossing nearest to that
    // day is taken, on either side of it.
    TimesByFixedStep(Step, tc + PictureDay, tc, S);
}

void TPlanetaryPicture::RecalcTimes(bool KeepControls, double AnchorT2, double AnchorT1, TPictureSettings& S,
                                    const std::function<int(double)>& BarPosition)
{
    // Saved now because the variable-step search overwrites these in S.
    const double initial = S.InitialDms, step = S.StepDms;
    const int sign = S.SignIndex;
    if (BarPosition) B1 = BarPosition(AnchorT1), B2 = BarPosition(AnchorT2);
    if (S.StepMode == 0) {
        // TimesByVariableStep does not store its anchors, while TimesByFixedStep sets T1 and T2
        // itself.
        T1 = AnchorT1, T2 = AnchorT2;
        TimesByVariableStep(AnchorT2, AnchorT1, S);
    } else {
        TimesByFixedStep(DmsToDecimal(S.StepDms), AnchorT2, AnchorT1, S);
    }
    if (!KeepControls) S.InitialDms = initial, S.StepDms = step, S.SignIndex = sign;
}

} // namespace qv

namespace qv {

std::string PictureToText(const TPictureDefinition& Picture)
{
    if (Picture.Formula.empty()) return {};
    // To read back correctly, formula and display must hold no character 1, which would start a
    // new field.
    std::string t = Picture.Formula.substr(0, 255) + '\x01' + Picture.Display + '\x01';
    for (const TPictureTerm& term : Picture.Terms)
        t += std::to_string(term.Body) + '\x02' + FloatToCompactText(false, term.Coefficient) + '\x03';
    t += '\x01';
    for (int b = 0; b <= 100; ++b)
        if (Picture.Bodies.test(static_cast<std::size_t>(b))) t += std::to_string(b) + '\x02';
    t += '\x01';
    return t;
}

TPictureDefinition PictureFromText(const std::string& Text)
{
    TPictureDefinition p;
    if (Text.empty()) return p;
    const CharSet terms = MakeCharSet("\x03"), parts = MakeCharSet("\x02");
    // Fields are counted by position: an empty field between two separators keeps its place.
    std::vector<std::string> f;
    std::string cur;
    for (char c : Text) {
        if (c == '\x01') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last field without its end character still counts; the resize then adds empty texts for
    // missing fields and drops extra ones.
    if (!cur.empty()) f.push_back(cur);
    f.resize(4);
    p.Formula = f[0].substr(0, 255);
    p.Display = f[1];
    for (int k = 1; k <= WordCountAnsi(f[2], terms); ++k) {
        const std::string word = ExtractWordAnsi(k, f[2], terms);
        std::int32_t body = 0;
        if (!TextToIntOk(ExtractWordAnsi(1, word, parts), body)) continue;
        double coefficient = 0;
        TextToFloatTry(ExtractWordAnsi(2, word, parts), coefficient, 0.0);
        p.Terms.push_back({coefficient, body});
    }
    for (int k = 1; k <= WordCountAnsi(f[3], parts); ++k) {
        std::int32_t body = 0;
        if (TextToIntOk(ExtractWordAnsi(k, f[3], parts), body) && body >= 0 && body < 256)
            p.Bodies.set(static_cast<std::size_t>(body));
    }
    return p;
}

} // namespace qv
