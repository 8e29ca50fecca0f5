#include "eventcalc/kinds/aspect_strength.hpp"

#include "astro/aspects/aspect_tests.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/numbers.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/kinds/step_samples.hpp"
#include "events/evaluation/orb_kernels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr int kMaxGroup = 4;

// Each group of N of the Count members (ascending slots), in increasing order, as N slots.
template <class Visit> void ForEachGroup(const int* Members, int Count, int N, Visit&& visit)
{
    if (N < 1 || N > kMaxGroup || Count < N) return;
    int index[kMaxGroup] = {};
    for (int i = 0; i < N; ++i)
        index[i] = i;
    int group[kMaxGroup] = {};
    for (;;) {
        for (int i = 0; i < N; ++i)
            group[i] = Members[index[i]];
        visit(group);
        int i = N - 1;
        while (i >= 0 && index[i] == Count - N + i)
            --i;
        if (i < 0) return;
        ++index[i];
        for (int j = i + 1; j < N; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// The members of a body set among the slots 0..39.
int SetMembers(const TByteSet& Set, int (&Members)[ChartSlotCount])
{
    int count = 0;
    ForEachSetMember(Set, 0, ChartSlotCount - 1, [&](int Slot) { Members[count++] = Slot; });
    return count;
}

// The angles of the rows of an aspect set that the aspect search tests (rows in use, parallels left
// out), for the test whether a pair may come into one of them within a step.
class AspectAngles
{
public:
    explicit AspectAngles(const TByteSet& Aspects)
    {
        const int rows = AspectKindsInUse();
        for (int k = 1; k <= rows; ++k)
            if (Aspects.test(static_cast<std::size_t>(k)) && k != AspectParallel && k != AspectContraparallel)
                angles_[count_++] = AspectOfKind(k).Angle;
    }

    // PairMayAspectInStep.
    bool PairMayAspect(double Orb, double A1, double B1, double A2, double B2) const
    {
        constexpr double margin = 1e-6;
        const double reach = Orb + Circular(A2 - A1) + Circular(B2 - B1) + margin;
        const double difference = Circular(B1 - A1); // the aspect tests are symmetric about 0
        for (int i = 0; i < count_; ++i) {
            const double angle = angles_[i];
            double distance = 360;
            if (angle < 500)
                distance = std::min(Circular(difference - angle), Circular(difference + angle));
            else if (angle == AntiscionCode)
                distance = Circular(180 - A1 - B1);
            else if (angle == ContraAntiscionCode)
                distance = Circular(A1 + B1);
            if (distance < reach) return true;
        }
        return false;
    }

private:
    // The distance of x from 0 on the circle, for |x| < 720 (positions and aspect angles within a
    // turn); anything else goes through the general reduction.
    static double Circular(double x)
    {
        x = std::fabs(x);
        if (!(x < 720)) return AngleDistance(x);
        if (x >= 360) x -= 360;
        return x > 180 ? 360 - x : x;
    }

    double angles_[AspectKindCount] = {};
    int count_ = 0;
};

// Whether the group can give a value in the step at all: the centre figure needs a body that may aspect
// every other, the closed figure every pair that may be in aspect. Pairs are tested as they are needed.
bool GroupMayQualify(int N, const AspectAngles& Angles, double Orb, std::int32_t Figure,
                     const double (&Cur)[kMaxGroup], const double (&Next)[kMaxGroup])
{
    signed char may[kMaxGroup][kMaxGroup];
    for (auto& row : may)
        for (signed char& m : row)
            m = -1;
    auto pairMay = [&](int a, int b) {
        signed char& m = may[a][b];
        if (m < 0) m = may[b][a] = Angles.PairMayAspect(Orb, Cur[a], Cur[b], Next[a], Next[b]) ? 1 : 0;
        return m == 1;
    };
    if (Figure != 0) {
        for (int a = 0; a < N; ++a)
            for (int b = a + 1; b < N; ++b)
                if (!pairMay(a, b)) return false;
        return true;
    }
    for (int x = 0; x < N; ++x) {
        bool centre = true;
        for (int y = 0; y < N && centre; ++y)
            if (y != x && !pairMay(x, y)) centre = false;
        if (centre) return true;
    }
    return false;
}

// One pair of the group at one sample: the aspect found (0: none), its deviation and strength, and
// whether the two stand in conjunction within twice the orb.
struct PairAtSample
{
    int Aspect = 0;
    double Deviation = 0;
    double Strength = 0;
    bool Conjunct = false;
};

// A listed sample of moment mode.
struct Listed
{
    double Value = 0;
    double Moment = 0;
    int Tag = 0;
};

class GroupScan
{
public:
    GroupScan(int N, const TByteSet& Aspects, double Orb, std::int32_t Figure, std::int32_t Measure,
              double Coef)
        : n_(N), aspects_(Aspects), orb_(Orb), figure_(Figure), measure_(Measure), coef_(Coef)
    {
    }

    // The group's result over the step (the empty value when it gives none); Value takes the moment of
    // a culmination.
    double Run(const double (&Cur)[kMaxGroup], const double (&Next)[kMaxGroup], std::uint8_t Mode, double T,
               double TNext, int S, double& Value)
    {
        if (Mode > 1 || (figure_ != 0 && figure_ != 1)) return EmptyValue;
        const double fixed = n_ == 3 ? 2.0 : 3.0;
        double best = 0; // the running maximum M
        int listed = 0;
        Listed last[3];
        for (int n = Mode == 1 ? 0 : 1; n <= S; ++n) {
            double pos[kMaxGroup];
            for (int k = 0; k < n_; ++k)
                pos[k] = SampleAngle(Cur[k], Next[k], S, n);
            Pairs(pos);
            double value = 0;
            int tag = 0;
            bool fix = false;
            if (!(figure_ == 0 ? CentreValue(value, tag, fix) : ClosedValue(value, fix))) continue;
            if (fix) {
                best = fixed;
                break;
            }
            best = std::max(best, value);
            if (Mode == 0) continue;
            last[0] = last[1];
            last[1] = last[2];
            last[2] = Listed{value, SampleValue(T, TNext, S, n), tag};
            if (++listed >= 3 && Culminates(last[0], last[1], last[2])) {
                Value = ParabolaVertexTime(last[0].Moment, last[0].Value, last[1].Moment, last[1].Value,
                                           last[2].Moment, last[2].Value);
                return 1.0;
            }
        }
        if (Mode == 1 || best == 0) return EmptyValue;
        return best / (n_ - 1);
    }

private:
    const PairAtSample& PairOf(int a, int b) const { return pairs_[a < b ? a : b][a < b ? b : a]; }

    void Pairs(const double (&pos)[kMaxGroup])
    {
        for (int a = 0; a < n_; ++a)
            for (int b = a + 1; b < n_; ++b) {
                PairAtSample& p = pairs_[a][b];
                p.Aspect = FindAspectOrb(aspects_, pos[a], pos[b], orb_);
                p.Deviation = p.Aspect != 0 ? AspectOrbSigned(p.Aspect, pos[a], pos[b]) : 0;
                p.Strength = p.Aspect != 0 ? std::fabs(OrbInfluence(1, orb_, 0, coef_, p.Deviation)) : 0;
                p.Conjunct = figure_ == 0 && AspectFoundWithin(AspectConjunction, 2 * orb_, pos[a], pos[b]);
            }
    }

    // 2 Orb - ||d1| - |d2|| of centre x's aspects to y and z.
    double Equidistance(int x, int y, int z) const
    {
        return 2 * orb_ - std::fabs(std::fabs(PairOf(x, y).Deviation) - std::fabs(PairOf(x, z).Deviation));
    }

    // The centre figure at one sample: the largest value of a qualifying centre and their number; false
    // when no centre gives a value (the sample is skipped). Fix: measure 1 met a qualifying centre.
    bool CentreValue(double& Best, int& Qualifying, bool& Fix) const
    {
        Best = 0;
        Qualifying = 0;
        for (int x = 0; x < n_; ++x) {
            bool qualifies = true;
            for (int y = 0; y < n_ && qualifies; ++y) {
                if (y == x) continue;
                if (PairOf(x, y).Aspect == 0) qualifies = false;
                for (int z = y + 1; z < n_ && qualifies; ++z)
                    if (z != x && PairOf(y, z).Conjunct) qualifies = false;
            }
            if (!qualifies) continue;
            ++Qualifying;
            double v = 0;
            if (measure_ == 0) {
                for (int y = 0; y < n_; ++y)
                    if (y != x) v += PairOf(x, y).Strength;
            } else if (measure_ == 1) {
                Fix = true;
                return true;
            } else if (measure_ == 2 && n_ == 3) {
                v = Equidistance(x, (x + 1) % 3, (x + 2) % 3);
            }
            Best = std::max(Best, v);
        }
        return Best != 0;
    }

    // The closed figure at one sample: false unless every pair is in aspect.
    bool ClosedValue(double& Value, bool& Fix) const
    {
        double sum = 0;
        for (int a = 0; a < n_; ++a)
            for (int b = a + 1; b < n_; ++b) {
                if (PairOf(a, b).Aspect == 0) return false;
                sum += PairOf(a, b).Strength;
            }
        Value = 0;
        if (measure_ == 0) {
            Value = n_ == 3 ? sum / 3 : sum;
        } else if (measure_ == 1) {
            Fix = true;
        } else if (measure_ == 2 && n_ == 3) {
            for (int x = 0; x < 3; ++x)
                Value = std::max(Value, Equidistance(x, (x + 1) % 3, (x + 2) % 3));
        }
        return true;
    }

    // Q stronger than both neighbours P and R, all three with the same tag and P and R not 0.
    static bool Culminates(const Listed& P, const Listed& Q, const Listed& R)
    {
        return P.Tag == Q.Tag && R.Tag == Q.Tag && P.Value != 0 && R.Value != 0 && !IsEmptyValue(P.Value) &&
               !IsEmptyValue(R.Value) && P.Value < Q.Value && R.Value < Q.Value;
    }

    int n_;
    const TByteSet& aspects_;
    double orb_;
    std::int32_t figure_, measure_;
    double coef_; // the orb figure's coefficient
    PairAtSample pairs_[kMaxGroup][kMaxGroup];
};

} // namespace

bool PairMayAspectInStep(const TByteSet& Aspects, double Orb, double A1, double B1, double A2, double B2)
{
    return AspectAngles(Aspects).PairMayAspect(Orb, A1, B1, A2, B2);
}

double AspectStrength(std::int32_t N, const TByteSet& Bodies, const TByteSet& Aspects,
                      std::int32_t Coordinate, double Orb, std::int32_t Figure, const TBarPositions& Cur,
                      const TBarPositions& Next, std::uint8_t Mode, double T, double TNext,
                      std::int32_t Measure, double& Value, const EventSettings& Settings)
{
    if ((N != 3 && N != 4) || !(Orb > 0) || (Coordinate != 0 && Coordinate != 1)) return EmptyValue;
    const std::uint8_t code = Coordinate == 0 ? 0 : 2; // geocentric or heliocentric longitude
    const int periodKind = Coordinate == 0 ? 0 : 2;
    int members[ChartSlotCount];
    const int count = SetMembers(Bodies, members);
    GroupScan scan(N, Aspects, Orb, Figure, Measure, Settings.OrbFigureCoef);
    const AspectAngles angles(Aspects);
    double sum = EmptyValue;
    ForEachGroup(members, count, N, [&](const int(&Group)[kMaxGroup]) {
        double cur[kMaxGroup] = {}, next[kMaxGroup] = {};
        for (int k = 0; k < N; ++k) {
            cur[k] = TransitCoordinateValue(Cur, code, Group[k], T);
            next[k] = TransitCoordinateValue(Next, code, Group[k], TNext);
            if (IsEmptyValue(cur[k]) || IsEmptyValue(next[k])) return;
        }
        // Groups that cannot qualify give nothing, as the scan would find.
        if (!GroupMayQualify(N, angles, Orb, Figure, cur, next)) return;
        const int S = SubSampleCount(3, T, TNext, ShortestOwnPeriod(Group, N, periodKind), Orb);
        AddSkippingEmpty(sum, scan.Run(cur, next, Mode, T, TNext, S, Value));
    });
    return sum;
}

bool EvaluateAspectStrength(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    const TAspectStrengthParams& s = In.Request.AspectStrength;
    const double result =
        AspectStrength(s.C_2, s.C_1, s.C_3, s.C_4, s.C_5, s.C_6, In.CurBar, In.NextBar, In.Request.Mode,
                       In.BarT, In.BarT + In.BarStepDays * OneDayT, s.C_7, Output.Value, SettingsOf(In));
    if (IsEmptyValue(result)) return false;
    Aux1 = result;
    return true;
}

void AspectStrengthRequests(DriverCall& Call)
{
    const TAspectStrengthParams& d = Call.Definition.AspectStrength;
    TAspectStrengthParams& r = Call.Request.AspectStrength;
    r = d;
    if (d.C_2 != 3 && d.C_2 != 4) return;
    int members[ChartSlotCount];
    const int count = SetMembers(d.C_1, members);
    ForEachGroup(members, count, d.C_2, [&](const int(&Group)[kMaxGroup]) {
        r.C_1.reset();
        for (int k = 0; k < d.C_2; ++k)
            r.C_1.set(static_cast<std::size_t>(Group[k]));
        Call.Submit();
    });
}

} // namespace qv
