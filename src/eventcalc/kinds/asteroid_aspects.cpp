/*
 * Evaluates aspects between numbered asteroids and chart bodies, and generates the requests for
 * them. The driver loop fills one shared request and submits it for each body, aspect and
 * asteroid; the evaluator then compares the body's value with the asteroid's in the same
 * coordinate. Asteroid places go through AsteroidPosition, which looks in a cache that the driver
 * installs in a thread-local pointer and computes directly when none is installed. The cache must
 * therefore stay in scope, on the same thread, while the requests are evaluated.
 */
#include "eventcalc/kinds/asteroid_aspects.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/byte_set.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "events/evaluation/orb_kernels.hpp"

#include <array>
#include <optional>

namespace qv {

namespace {

constexpr int B = 1, C = 2; // the moments

thread_local std::uint64_t tEphemerisCalls = 0;

bool ComputeAsteroid(std::int32_t Number, double T, SwissResults& Results, const SwissEphemSettings& Settings)
{
    ++tEphemerisCalls;
    return SwissEphemCalc(AsteroidBodyOffset + Number, T, Results, Settings);
}

// The places of the asteroids of one driver call, each computed once: at most two moments of each list
// slot. The scope is installed for the calling thread while the call runs, so that the evaluations it
// submits find the places; evaluations outside a call compute their own.
class SharedAsteroidPlaces
{
public:
    SharedAsteroidPlaces() : previous_(active_) { active_ = this; }
    // Putting the previous scope back lets calls nest, provided scopes end in the reverse order of
    // their creation.
    ~SharedAsteroidPlaces() { active_ = previous_; }
    // The active pointer holds this object's own address, so a copy would not be the installed
    // scope.
    SharedAsteroidPlaces(const SharedAsteroidPlaces&) = delete;
    SharedAsteroidPlaces& operator=(const SharedAsteroidPlaces&) = delete;

    static SharedAsteroidPlaces* Active() { return active_; }

    // The key is the number and the exact moment, without the options: settings come from the
    // first computation, so one scope must serve a single set of chart options. Failures are
    // stored too and are not tried again.
    bool Place(std::int32_t Number, double T, SwissResults& Results, const TChartOptions& Options)
    {
        for (int i = 0; i < count_; ++i) {
            const Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.Number == Number && e.T == T) {
                Results = e.Results;
                return e.Ok;
            }
        }
        if (!settings_) settings_ = SwissSettingsOf(Options);
        const bool ok = ComputeAsteroid(Number, T, Results, *settings_);
        // With the table full the place is still computed and returned, just not kept.
        if (count_ < static_cast<int>(entries_.size()))
            entries_[static_cast<std::size_t>(count_++)] = Entry{Number, T, ok, Results};
        return ok;
    }

private:
    struct Entry
    {
        std::int32_t Number = 0;
        double T = 0;
        bool Ok = false;
        SwissResults Results{};
    };

    std::array<Entry, 2 * AsteroidListSize> entries_;
    int count_ = 0;
    std::optional<SwissEphemSettings> settings_; // read at the first computation
    SharedAsteroidPlaces* previous_;
    static thread_local SharedAsteroidPlaces* active_;
};

thread_local SharedAsteroidPlaces* SharedAsteroidPlaces::active_ = nullptr;

// The body's event coordinate and the asteroid's result of each code 0..4.
struct CodeSource
{
    std::uint8_t BodyCode;
    int AsteroidResult;
};
// Indexed by ATA7, so the order matters: ATA7 = 2 compares the body's coordinate 5 with the
// asteroid's declination. The evaluator's range check follows the size of this table.
constexpr std::array<CodeSource, 5> kCodes = {{{0, SwissGeoLongitude},
                                               {2, SwissHelioLongitude},
                                               {5, SwissDeclination},
                                               {4, SwissGeoLatitude},
                                               {6, SwissHelioLatitude}}};

// The asteroid's quantity at T; empty when it cannot be computed.
double AsteroidValue(std::int32_t Number, double T, int Result, const TChartOptions& Options)
{
    SwissResults r;
    if (!AsteroidPosition(Number, T, r, Options)) return EmptyValue;
    return r[static_cast<std::size_t>(Result)];
}

} // namespace

bool AsteroidPosition(std::int32_t Number, double T, SwissResults& Results, const TChartOptions& Options)
{
    if (SharedAsteroidPlaces* shared = SharedAsteroidPlaces::Active())
        return shared->Place(Number, T, Results, Options);
    return ComputeAsteroid(Number, T, Results, SwissSettingsOf(Options));
}

bool AsteroidPosition(std::int32_t Number, double T, SwissResults& Results)
{
    return AsteroidPosition(Number, T, Results, ChartOptions);
}

// Places found in the shared cache do not count, while failed computations do.
std::uint64_t AsteroidEphemerisCalls()
{
    return tEphemerisCalls;
}

bool EvaluateAsteroidAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2)
{
    const TAsteroidAspectItem& a = In.Request.AsteroidAspect;
    const EventSettings& settings = SettingsOf(In);
    if (!settings.AsteroidsAvailable || a.ATA2 == 0) return false;
    if (a.ATA7 < 0 || a.ATA7 >= static_cast<std::int32_t>(kCodes.size())) return false;
    const std::uint8_t mode = In.Request.Mode;
    const double orb = a.ATA6;
    // Written as a negation so that a NaN orb is refused as well. Moment mode needs a positive orb
    // too, although it searches with CulminationSearchOrb.
    if (mode > 1 || !(orb > 0)) return false;
    const CodeSource& code = kCodes[static_cast<std::size_t>(a.ATA7)];
    const int aspect = a.ATA3;

    // The moments of the asteroid: the chart records' on the natal side, the bar's step on the transit one.
    const bool natal = a.ATA1 == 0;
    const double t1 = natal ? In.ChartCur.T : In.BarT;
    const double t2 = natal ? In.ChartNext.T : In.BarT + In.BarStepDays * OneDayT;

    // The body comes first, so an empty value returns before any ephemeris work.
    const double p1 = BodyValueAt(In, a.ATA4, a.ATA5, code.BodyCode, true, B);
    if (IsEmptyValue(p1)) return false;
    const double a1 = AsteroidValue(a.ATA2, t1, code.AsteroidResult, settings.Chart);
    if (IsEmptyValue(a1)) return false;

    if (mode == 0) {
        if (!AspectFoundWithin(aspect, orb, a1, p1)) return false;
        const double d = AspectOrbSigned(aspect, a1, p1);
        Aux2 = d;
        Aux1 = OrbInfluence(settings.OrbFigureKind, orb, 0, settings.OrbFigureCoef, d); // a fault leaves 0
        return true;
    }

    // The second moment is read only here, so a missing next position does not stop mode 0.
    const double p2 = BodyValueAt(In, a.ATA4, a.ATA5, code.BodyCode, true, C);
    if (IsEmptyValue(p2)) return false;
    const double a2 = AsteroidValue(a.ATA2, t2, code.AsteroidResult, settings.Chart);
    if (IsEmptyValue(a2)) return false;
    double d1 = 0, d2 = 0;
    // d1 and d2 receive the deviations at t1 and t2, from which the moment of zero deviation is
    // found.
    if (!AspectCulminates(aspect, settings.CulminationSearchOrb, a1, p1, a2, p2, d1, d2)) return false;
    Aux1 = 1.0;
    Output.Value = CrossingTime(t1, d1, t2, d2, 0);
    return true;
}

void SubmitAsteroidAspects(DriverCall& Call, bool SharePositions)
{
    const TAsteroidAspectParams& d = Call.Definition.AsteroidAspect;
    TAsteroidAspectItem& r = Call.Request.AsteroidAspect;
    r.ATA1 = d.ATA1;
    r.ATA4 = d.ATA4;
    r.ATA6 = d.ATA6;
    r.ATA7 = d.ATA7;
    std::optional<SharedAsteroidPlaces> shared;
    // For 10 bodies, 5 aspects and 3 asteroids there are 150 requests; in moment mode they could
    // need 300 computations, but with sharing at most 6, two moments for each asteroid.
    if (SharePositions) shared.emplace();
    const int aspects = AspectKindsInUse();
    ForEachSetMember(d.ATA5, 0, ChartSlotCount - 1, [&](int Body) {
        r.ATA5 = static_cast<std::uint8_t>(Body);
        ForEachSetMember(d.ATA3, 1, aspects, [&](int Aspect) {
            r.ATA3 = static_cast<std::uint8_t>(Aspect);
            for (const std::int32_t number : d.ATA2) {
                // A zero marks an unused slot, not the end of the list, so later numbers are still
                // submitted.
                if (number == 0) continue;
                r.ATA2 = number;
                Call.Submit();
            }
        });
    });
}

void AsteroidAspectRequests(DriverCall& Call)
{
    SubmitAsteroidAspects(Call, true);
}

} // namespace qv
