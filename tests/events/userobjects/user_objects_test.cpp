// The user objects' positions, the station search against the Swiss Ephemeris (Debian's libswe and
// its swe-basic-data files), the asteroid measurement and the storage of the objects.
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/user_messages.hpp"
#include "core/random/random.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "events/userobjects/turning_points.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "events/userobjects/user_objects.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

using qv::EmptyValue;

// Moments in these tests are counted in Julian centuries, so steps through time are multiples of
// OneDayJC.
double Day(int year, int month, int day, double hour = 0)
{
    return qv::JulianCenturies1900(year, month, day, hour);
}

// Every quantity of the record set to 7, so that a value the object leaves alone shows.
qv::PositionsRecord Filled()
{
    qv::PositionsRecord p;
    // A braced list in a range-for needs elements of one type, so the arrays are filled in groups.
    for (auto* a : {&p.Lon, &p.HelioLon, &p.DecLon, &p.Dec, &p.SidLon, &p.DracLon})
        a->fill(7);
    for (auto* a : {&p.Lat, &p.RA, &p.HelioLat, &p.MundanePos, &p.Dist})
        a->fill(7);
    p.Phase.fill(7);
    return p;
}

// The entries of the record that are not empty, as "kind:slot" texts (the distance as "dist").
std::vector<std::string> Written(const qv::PositionsRecord& p)
{
    std::vector<std::string> out;
    // The cast to double lets arrays of different element types share one comparison with
    // EmptyValue. An untouched 7 from Filled counts as written here.
    auto scan = [&](const auto& a, const char* name) {
        for (std::size_t s = 0; s < a.size(); ++s)
            if (static_cast<double>(a[s]) != EmptyValue)
                out.push_back(std::string(name) + ":" + std::to_string(s));
    };
    // The order of these scans is the order of the result, with slots ascending inside a kind.
    // Expected lists must follow it, so "10:11" stands after "4:11" and "dist:11" comes last.
    scan(p.Lon, "0");
    scan(p.Lat, "1");
    scan(p.RA, "2");
    scan(p.Dec, "3");
    scan(p.HelioLon, "4");
    scan(p.SidLon, "5");
    scan(p.DracLon, "6");
    scan(p.MundanePos, "7");
    scan(p.DecLon, "8");
    scan(p.Phase, "9");
    scan(p.HelioLat, "10");
    scan(p.Dist, "dist");
    return out;
}

TEST(UserObjects, AFixedPointWritesItsValueInKindsZeroAndFourOfItsSlotOnly)
{
    qv::TFixPoint point(qv::TNewObjectRecord{}, 123.5);
    point.Slot = 31;
    qv::PositionsRecord p = Filled();
    point.ComputePositions(nullptr, p, Day(2000, 1, 1));
    // Filled left a 7 in each entry, so this list also shows that ComputePositions emptied the
    // rest of the record, other slots included, and did not merely write slot 31.
    EXPECT_EQ(Written(p), (std::vector<std::string>{"0:31", "4:31"}));
    EXPECT_EQ(p.Lon[31], 123.5);
    EXPECT_EQ(p.HelioLon[31], 123.5);
}

TEST(UserObjects, AFixedPointIsALongitudeWithinOneTurn)
{
    struct Case
    {
        double value, longitude;
    };
    // 712.25 loses one turn and gives 352.25, -10 gains one and gives 350. Whole turns give 0, not
    // 360, so the range is half open. The fractions are exact in binary, which allows EXPECT_EQ.
    for (const Case c :
         {Case{712.25, 352.25}, Case{-10, 350}, Case{360, 0}, Case{-720, 0}, Case{359.5, 359.5}}) {
        qv::TFixPoint point(qv::TNewObjectRecord{}, c.value);
        point.Slot = 31;
        qv::PositionsRecord p = Filled();
        point.ComputePositions(nullptr, p, Day(2000, 1, 1));
        EXPECT_EQ(point.Value(), c.longitude) << c.value;
        EXPECT_EQ(p.Lon[31], c.longitude) << c.value;
        EXPECT_EQ(p.HelioLon[31], c.longitude) << c.value;
    }
}

// Two bodies on either side of 0 Aries: the midpoint lies near 0 on the shorter arc, not at 180.
TEST(UserObjects, TheMidpointOfBodiesAcrossAriesLiesOnTheShorterArc)
{
    testsupport::SettingGuard guard(qv::ChartOptions);
    EXPECT_DOUBLE_EQ(qv::LongitudeMidpoint(350, 10), 0);
    // The first moment of 2000 with the Sun in 340..360 and the Moon in 0..20.
    double t = Day(2000, 1, 1);
    double sun = 0, moon = 0;
    // The Moon moves about 13 degrees a day, some 3.3 per quarter-day step, so the 20-degree
    // window cannot be stepped over. The Sun spends only about 20 days a year in its window, less
    // than one lunar circuit, so one year might offer no match and three are searched.
    for (; t < Day(2003, 1, 1); t += qv::OneDayJC / 4) {
        sun = qv::BodyLongitudeAt(0, t, qv::ChartOptions);
        moon = qv::BodyLongitudeAt(1, t, qv::ChartOptions);
        if (sun > 340 && moon < 20 && moon > 0) break;
    }
    // The loop reaches the end date only when no moment matched; sun and moon would then hold
    // unsuitable longitudes.
    ASSERT_LT(t, Day(2003, 1, 1));
    qv::TNewObjectRecord d;
    qv::SetMidpointBodies(d, 0, 1);
    qv::TNewMidpoints midpoint(d);
    midpoint.Slot = 35;
    qv::PositionsRecord p = Filled();
    midpoint.ComputePositions(nullptr, p, t);
    const double m = p.Lon[35];
    // The two differences have opposite signs, so their sizes are compared. The point opposite the
    // midpoint would pass this check too, being equally far from both bodies.
    EXPECT_NEAR(std::fabs(qv::SignedAngleDifference(m, sun)), std::fabs(qv::SignedAngleDifference(m, moon)),
                1e-9);
    // Rules out that opposite point: with both bodies less than 20 degrees from 0 Aries, the near
    // midpoint lies within 10 degrees of it and the far one near 180.
    EXPECT_LT(std::fabs(qv::SignedAngleDifference(0, m)), 20);
    EXPECT_EQ(Written(p), (std::vector<std::string>{"0:35", "3:35"})) << "the Moon has no heliocentric value";
}

TEST(UserObjects, AResultantPointOfTheSunAloneHasTheSunsLongitude)
{
    testsupport::SettingGuard guard(qv::ChartOptions);
    qv::TNewObjectRecord d;
    // With a single member the vector sum keeps that member's direction, so the Sun's own
    // longitude is the expected result.
    d.Bodies[0] = true;
    qv::TRDPoint rd(d);
    rd.Slot = 36;
    qv::PositionsRecord p = Filled();
    const double t = Day(2011, 5, 17, 9.5);
    rd.ComputePositions(nullptr, p, t);
    EXPECT_NEAR(p.Lon[36], qv::BodyLongitudeAt(0, t, qv::ChartOptions), 1e-9);
    // The heliocentric sum takes the Earth, seen from the Sun opposite the Sun.
    EXPECT_NEAR(std::fabs(qv::SignedAngleDifference(p.HelioLon[36], p.Lon[36])), 180,
                0.01); // aberration apart
    EXPECT_EQ(Written(p), (std::vector<std::string>{"0:36", "4:36"}));
}

TEST(UserObjects, OnlyTheResultantPointAnswersTheQuestion)
{
    struct Case
    {
        bool moonInSet;
        std::int32_t choice, n;
        bool f, expected;
    };
    // The first case is the one that answers true. Each later case departs from it in a single
    // input: the Moon missing, choice 0, n 0, f true, and choice 2.
    const Case cases[] = {
        {true, 1, 1, false, true},  {false, 1, 1, false, false}, {true, 0, 1, false, false},
        {true, 1, 0, false, false}, {true, 1, 1, true, false},   {true, 2, 1, false, false},
    };
    for (const Case& c : cases) {
        qv::TNewObjectRecord d;
        // The Sun is a member in each case, so the set is not empty when the Moon is left out.
        d.Bodies[0] = true;
        d.Bodies[1] = c.moonInSet;
        d.Choice = c.choice;
        qv::TRDPoint rd(d);
        EXPECT_EQ(rd.ObjectQuery(c.n, c.f), c.expected) << c.moonInSet << c.choice << c.n << c.f;
        // Built from the same record as the resultant point, so the false answer comes from the
        // class and not from the data.
        qv::TFixPoint fix(d, 1);
        EXPECT_FALSE(fix.ObjectQuery(c.n, c.f));
    }
}

TEST(UserObjects, AStarTheLibraryDoesNotKnowWritesNothing)
{
    qv::TNewStar unknown(qv::TNewObjectRecord{}, "Nosuchstar");
    unknown.Slot = 33;
    qv::PositionsRecord p = Filled();
    unknown.ComputePositions(nullptr, p, Day(2000, 1, 1));
    // The record went in full of 7s, so a failed lookup must still empty it; leaving it alone
    // would show up here.
    EXPECT_TRUE(Written(p).empty());

    qv::TNewStar aldebaran(qv::TNewObjectRecord{}, "Aldebaran");
    aldebaran.Slot = 33;
    aldebaran.ComputePositions(nullptr, p, Day(2000, 1, 1));
    EXPECT_EQ(Written(p), (std::vector<std::string>{"0:33", "3:33", "4:33"}));
    EXPECT_NEAR(p.Lon[33], 69.79, 0.05); // 9 Gemini 47 for 2000 (tropical)
}

TEST(UserObjects, AsteroidsAndUranianPlanetsComeFromTheLibrary)
{
    qv::TNewObjectRecord d;
    // The Swiss Ephemeris numbers asteroids from 10000 upwards, so asteroid 1 is body 10001 in the
    // direct call below.
    qv::SetAsteroidNumber(d, 1);
    qv::TNewObjectAsteroid ceres(d);
    ceres.Slot = 11;
    qv::PositionsRecord p = Filled();
    const double t = Day(2005, 3, 1);
    ceres.ComputePositions(nullptr, p, t);
    qv::SwissResults r;
    // The direct call uses the same moment and the same settings as the object, so the results are
    // compared for exact equality.
    ASSERT_TRUE(qv::SwissEphemCalc(10001, t, r, qv::SwissSettingsOf(qv::ChartOptions)));
    EXPECT_EQ(p.Lon[11], r[qv::SwissGeoLongitude]);
    EXPECT_EQ(p.Dist[11], r[qv::SwissGeoDistance]);
    EXPECT_EQ(Written(p),
              (std::vector<std::string>{"0:11", "1:11", "2:11", "3:11", "4:11", "10:11", "dist:11"}));

    qv::TNewObjectRecord u;
    // The library's fictitious bodies start at 40, so index 3 is body 43.
    qv::SetUranianIndex(u, 3); // Kronos
    qv::TNewUranianPlanet kronos(u);
    kronos.Slot = 12;
    kronos.ComputePositions(nullptr, p, t);
    ASSERT_TRUE(qv::SwissEphemCalc(43, t, r, qv::SwissSettingsOf(qv::ChartOptions)));
    EXPECT_EQ(p.Lon[12], r[qv::SwissGeoLongitude]);
}

// --- stations against the library's speed ---

struct LibraryStation
{
    double T;         // the moment the speed changes sign
    double Lon;       // the longitude there
    bool TurnsDirect; // retrograde before, direct after
};

// Asks the library directly, without the station search under test, so the two can be compared.
// Returns the speed in longitude in degrees per day, negative while retrograde, and stores the
// longitude when lon is given.
double SpeedAt(int body, double t, double* lon = nullptr)
{
    qv::SwissCalendarDate c = qv::SwissCalendarFromT(t);
    double x[6] = {};
    qv::SwissEphemDirect([&] {
        // The ephemeris path is state inside the library, so it is set before the calculation
        // instead of relying on an earlier call.
        swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        char error[AS_MAXCH] = "";
        // swe_calc expects ephemeris time, while jd is universal time, hence the added delta T.
        // SEFLG_SPEED is needed for x[3] to carry a speed.
        swe_calc(jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr), body, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
    });
    if (lon) *lon = x[0];
    return x[3];
}

// The sign changes of the library's speed between T1 and T2, refined by halving to a second.
std::vector<LibraryStation> LibraryStations(int body, double t1, double t2)
{
    std::vector<LibraryStation> out;
    // A quarter of a day is far shorter than the weeks between two stations of a planet, so one
    // step cannot hold two sign changes that cancel out.
    const double step = qv::OneDayJC / 4;
    double a = t1, va = SpeedAt(body, a);
    for (double b = t1 + step; b <= t2; b += step) {
        const double vb = SpeedAt(body, b);
        if (va * vb < 0) {
            // The halving keeps the sign change between lo and hi, with vlo as the speed at lo.
            // Six hours are 21600 seconds, so 15 halvings bring the interval below one second.
            double lo = a, hi = b, vlo = va;
            while (hi - lo > qv::OneDayJC / 86400) {
                const double mid = (lo + hi) / 2;
                const double vm = SpeedAt(body, mid);
                // Opposite signs at lo and mid place the station in the first half. Otherwise lo
                // moves up, and vlo must move with it or the next comparison would use the speed
                // of another moment.
                if (vm * vlo < 0) {
                    hi = mid;
                } else {
                    lo = mid;
                    vlo = vm;
                }
            }
            // The speed before the bracket decides the kind: negative there means the planet was
            // retrograde and turns direct.
            LibraryStation s{(lo + hi) / 2, 0, va < 0};
            // Called for the longitude it stores through the pointer; the returned speed, close to
            // zero here, is not needed.
            SpeedAt(body, s.T, &s.Lon);
            out.push_back(s);
        }
        a = b;
        va = vb;
    }
    return out;
}

TEST(Stations, MercuryIn2000AgreesWithTheLibrarysSpeed)
{
    testsupport::SettingGuard guard(qv::ChartOptions);
    const auto stations = LibraryStations(SE_MERCURY, Day(2000, 1, 1), Day(2001, 1, 1));
    ASSERT_EQ(stations.size(), 6u); // three retrograde loops
    for (const LibraryStation& s : stations) {
        // Change 0 asks for a station where the body turns direct, 1 for one where it turns
        // retrograde.
        const std::uint8_t change = s.TurnsDirect ? 0 : 1;
        // A last field of 0 searches backwards, so the start lies three days after the station.
        const double before =
            qv::TurningPointLongitude({2, change, 0}, s.T + 3 * qv::OneDayJC, qv::ChartOptions);
        // A last field of 1 searches forwards, so the start lies three days before the station.
        const double after =
            qv::TurningPointLongitude({2, change, 1}, s.T - 3 * qv::OneDayJC, qv::ChartOptions);
        // The longitude hardly changes around a station, so a small error in the moment found
        // barely shows in it. The signed difference also keeps the comparison valid across 0
        // Aries.
        EXPECT_NEAR(qv::SignedAngleDifference(s.Lon, before), 0, 0.01) << s.T;
        EXPECT_NEAR(qv::SignedAngleDifference(s.Lon, after), 0, 0.01) << s.T;
        // Either change finds the nearest station.
        EXPECT_NEAR(qv::SignedAngleDifference(
                        s.Lon, qv::TurningPointLongitude({2, 2, 0}, s.T + qv::OneDayJC, qv::ChartOptions)),
                    0, 0.01);
    }
}

// Mars stood still on 9 Sep 2020 (turning retrograde) and on 13 Nov 2020 (turning direct); from a
// moment inside that loop the station direct before it is the one of August 2018.
TEST(Stations, MarsStationDirectBeforeAMomentInsideItsLoopIsThePreviousOne)
{
    testsupport::SettingGuard guard(qv::ChartOptions);
    const double inside = Day(2020, 10, 15);
    const auto stations = LibraryStations(SE_MARS, Day(2018, 1, 1), Day(2021, 1, 1));
    const LibraryStation* previous = nullptr;
    const LibraryStation* coming = nullptr;
    // The stations come in time order. previous is overwritten until the last one before the
    // moment, while coming keeps the first one after it. Both point into stations, which must stay
    // unchanged while they are used.
    for (const LibraryStation& s : stations) {
        if (!s.TurnsDirect) continue;
        if (s.T < inside) previous = &s;
        if (s.T > inside && !coming) coming = &s;
    }
    ASSERT_TRUE(previous && coming);
    // Confirms that the reference itself is the 2018 station, before the search is compared with
    // it.
    EXPECT_LT(previous->T, Day(2018, 9, 1));
    const double found = qv::TurningPointLongitude({4, 0, 0}, inside, qv::ChartOptions);
    EXPECT_NEAR(qv::SignedAngleDifference(previous->Lon, found), 0, 0.01);
    // The direct station that ends the loop lies more than 30 degrees away, so a search that ran
    // forwards by mistake could not pass the check above.
    EXPECT_GT(std::fabs(qv::SignedAngleDifference(coming->Lon, found)), 30);
}

TEST(Stations, BodiesWithoutStationsGiveTheEmptyValue)
{
    const double t = Day(2000, 6, 1);
    // The Sun (0) and the Moon (1) are never retrograde and so have no stations.
    for (std::uint8_t body : {0, 1, 10, 255})
        EXPECT_EQ(qv::TurningPointLongitude({body, 0, 0}, t, qv::ChartOptions), EmptyValue) << int(body);
    // Mercury does have stations, so here the empty result comes from the empty moment.
    EXPECT_EQ(qv::TurningPointLongitude({2, 0, 0}, EmptyValue, qv::ChartOptions), EmptyValue);
    // The object writes the empty value it gets, so its record stays wholly empty.
    qv::TNewObjectRecord d;
    qv::SetStationBlock(d, {0, 0, 1});
    qv::TNewTurningPoints sun(d);
    sun.Slot = 34;
    qv::PositionsRecord p = Filled();
    sun.ComputePositions(nullptr, p, t);
    EXPECT_TRUE(Written(p).empty());
}

// --- the asteroid measurement ---

TEST(AsteroidMotion, TheMeanMotionOfTheCenturyIsTheSameOnEveryRunAndAnAsteroidWithoutFileHasNone)
{
    // Mean motions and periods of the JPL small-body database: Ceres 0.2141 deg/day, 4.60 years;
    // Vesta 0.2716 deg/day, 3.63 years.
    struct Case
    {
        int Number;
        double Motion, Period;
    };
    // The random seed is shared state, so it is kept here and put back after the loop.
    const std::uint32_t seed = qv::RandSeed();
    for (const Case& c : {Case{1, 0.2141, 4.60}, Case{4, 0.2716, 3.63}}) {
        // Two different seeds must give identical results, which shows that the measurement does
        // not depend on the state of the random generator.
        qv::SetRandSeed(12345);
        const qv::AsteroidMotion first = qv::AddAsteroidObject(c.Number);
        // Motion and period are two views of one value: 360 / 0.2141 is about 1681 days, or 4.60
        // years.
        EXPECT_NEAR(first.DailyMotion, c.Motion, 0.0015) << c.Number;
        EXPECT_NEAR(first.Period, c.Period, 0.03) << c.Number;
        qv::SetRandSeed(987);
        const qv::AsteroidMotion again = qv::AddAsteroidObject(c.Number);
        EXPECT_EQ(again.DailyMotion, first.DailyMotion) << c.Number;
        EXPECT_EQ(again.Period, first.Period) << c.Number;
    }
    qv::SetRandSeed(seed);
    const qv::AsteroidMotion astraea = qv::AddAsteroidObject(5);
    EXPECT_EQ(astraea.DailyMotion, EmptyValue);
    EXPECT_EQ(astraea.Period, EmptyValue);
}

// --- storage ---

std::unique_ptr<qv::TNewObject> WithSlot(std::unique_ptr<qv::TNewObject> o, int slot)
{
    // The slot is not part of the description record, so it is set on the finished object before
    // the list takes ownership.
    o->Slot = slot;
    return o;
}

// One object of every class.
void FillEveryClass(qv::TUserObjectList& list)
{
    // The record is reused and reset with {} before each further object, so that no field of one
    // class leaks into the next and hides a loss in storage.
    qv::TNewObjectRecord d;
    d.Text1 = "Ceres";
    d.Text2 = "CERES";
    qv::SetAsteroidNumber(d, 1);
    list.Add(WithSlot(std::make_unique<qv::TNewObjectAsteroid>(d), 30 + 0));
    d = {};
    qv::SetUranianIndex(d, 6);
    list.Add(WithSlot(std::make_unique<qv::TNewUranianPlanet>(d), 31));
    d = {};
    d.Text1 = "Spica";
    list.Add(WithSlot(std::make_unique<qv::TNewStar>(d, "Spica"), 32));
    d = {};
    qv::SetStationBlock(d, {5, 1, 1});
    list.Add(WithSlot(std::make_unique<qv::TNewTurningPoints>(d), 33));
    d = {};
    qv::SetNodeBody(d, 4);
    qv::SetNodeKind(d, 2);
    list.Add(WithSlot(std::make_unique<qv::TNewPlNode>(d), 34));
    d = {};
    qv::SetMidpointBodies(d, 3, 8);
    list.Add(WithSlot(std::make_unique<qv::TNewMidpoints>(d), 35));
    d = {};
    // The value has 15 significant digits, so a storage that rounds to fewer would be noticed.
    list.Add(WithSlot(std::make_unique<qv::TFixPoint>(d, 123.456789012345), 36));
    d = {};
    d.Bodies[0] = d.Bodies[1] = d.Bodies[9] = true;
    d.Choice = 1;
    list.Add(WithSlot(std::make_unique<qv::TRDPoint>(d), 37));
}

// What the object's class uses, as one text.
std::string Summary(const qv::TNewObject& o)
{
    // Fields that the class does not use are included as well, so two equal summaries also mean
    // that loading left no stray values in the record.
    const qv::TNewObjectRecord& d = o.Description();
    const qv::TStationBlock b = qv::StationBlock(d);
    std::string s = std::to_string(o.Slot) + " " + qv::UserObjectClassName(o) + " " + d.Text1 + "/" + d.Text2;
    s += " a" + std::to_string(qv::AsteroidNumber(d)) + " u" + std::to_string(qv::UranianIndex(d));
    s += " tp" + std::to_string(b.Body) + "," + std::to_string(b.Change) + "," + std::to_string(b.Direction);
    s += " n" + std::to_string(qv::NodeBody(d)) + "," + std::to_string(qv::NodeKind(d));
    s += " m" + std::to_string(qv::MidpointBodyA(d)) + "," + std::to_string(qv::MidpointBodyB(d));
    // to_string puts the highest bit first, so the low bodies stand at the end. For a set of 256
    // bits, position 246 leaves bodies 9 down to 0: members 0, 1 and 9 read 1000000011.
    s += " rd" + d.Bodies.to_string().substr(246) + "," + std::to_string(d.Choice);
    if (auto* star = dynamic_cast<const qv::TNewStar*>(&o)) s += " star " + star->StarName();
    if (auto* fix = dynamic_cast<const qv::TFixPoint*>(&o)) {
        char buf[40];
        // Seventeen significant digits identify a double uniquely, so equal texts mean equal
        // values. The longest such number takes 24 characters, which fits the buffer with the
        // prefix.
        std::snprintf(buf, sizeof buf, " fix %.17g", fix->Value());
        s += buf;
    }
    return s;
}

std::vector<std::string> Summaries(const qv::TUserObjectList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(Summary(list.Item(i)));
    return out;
}

// Collects the user messages in a vector, so that tests can check whether a load or save reported
// anything.
class UserObjectStorage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousSink_ = qv::SetUserMessageSink([this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override { qv::SetUserMessageSink(previousSink_); }
    std::vector<std::string> messages;

private:
    qv::UserMessageSink previousSink_;
};

TEST_F(UserObjectStorage, EveryClassComesBackAsSaved)
{
    qv::TUserObjectList saved;
    FillEveryClass(saved);
    ASSERT_EQ(saved.Count(), 8);
    // The old object has number 9 and only eight are saved, so no new section would overwrite it;
    // it disappears only if saving removes the earlier objects first.
    qv::TSpecIniFile ini(platform::IniFile::InMemory{},
                         "[OTHER]\nKey=1\n[USER_OBJECT_9]\nSlot=2\nClass=TFixPoint\nValue=1\n");
    qv::SaveUserObjects(saved, ini);
    EXPECT_EQ(ini.ReadString("OTHER", "Key", ""), "1") << "other sections stay";
    EXPECT_EQ(ini.ReadString("USER_OBJECT_9", "Slot", "gone"), "gone") << "earlier objects are replaced";

    // Parsed afresh from the text, so the load sees what was really written and not the state of
    // the first object.
    qv::TSpecIniFile reread(platform::IniFile::InMemory{}, ini.Text());
    qv::TUserObjectList loaded;
    // The returned list names the sections that were skipped; empty means that each one loaded.
    EXPECT_TRUE(qv::LoadUserObjects(loaded, reread).empty());
    EXPECT_EQ(Summaries(loaded), Summaries(saved));
    EXPECT_TRUE(messages.empty());

    // Through the hooks the options and the Customize Objects window call.
    qv::UserObjects().Clear();
    qv::InstallUserObjectsStorage();
    qv::LoadNewObjects(reread);
    EXPECT_EQ(Summaries(qv::UserObjects()), Summaries(saved));
    qv::TSpecIniFile again(platform::IniFile::InMemory{}, "");
    qv::SaveNewObjects(again);
    // The second file started empty and lacks [OTHER], so the comparison begins at the first
    // object section. From there the texts must match character for character.
    EXPECT_EQ(again.Text(), ini.Text().substr(ini.Text().find("[USER_OBJECT_1]")));
    // The hooks and the program's list outlive this test, so both are reset for the tests that
    // follow.
    qv::SetNewObjectsStorage(nullptr, nullptr);
    qv::UserObjects().Clear();
}

TEST_F(UserObjectStorage, ADamagedFileLoadsItsReadableObjectsAndKeepsTheLoadedOnes)
{
    qv::TUserObjectList list;
    list.Add(WithSlot(std::make_unique<qv::TFixPoint>(qv::TNewObjectRecord{}, 10), 30));
    // Sections 1 and 9 are readable. Among the others, 2 names an unknown class, 3 has a letter
    // after its number, 4 a slot out of range, 5 the slot of the object already in the list, and 6
    // a body number too high for a midpoint.
    qv::TSpecIniFile ini(platform::IniFile::InMemory{},
                         "[USER_OBJECT_1]\nSlot=31\nClass=TFixPoint\nValue=200.5\n"
                         "[USER_OBJECT_2]\nSlot=32\nClass=TNoSuchObject\n"
                         "[USER_OBJECT_3]\nSlot=33\nClass=TFixPoint\nValue=12x\n"
                         "[USER_OBJECT_4]\nSlot=40\nClass=TFixPoint\nValue=1\n"
                         "[USER_OBJECT_5]\nSlot=30\nClass=TFixPoint\nValue=1\n"
                         "[USER_OBJECT_6]\nSlot=34\nClass=TNewMidpoints\nBodyA=2\nBodyB=11\n"
                         "[USER_OBJECT_7]\nSlot=35\nClass=TRDPoint\nBodies=0,12,\nForce=0\n"
                         "[USER_OBJECT_8]\nSlot=36\nClass=TNewStar\nStar=\n"
                         "[USER_OBJECT_9]\nSlot=37\nClass=TNewMidpoints\nBodyA=2\nBodyB=9\n");
    const auto skipped = qv::LoadUserObjects(list, ini);
    EXPECT_EQ(skipped,
              (std::vector<std::string>{"USER_OBJECT_2", "USER_OBJECT_3", "USER_OBJECT_4", "USER_OBJECT_5",
                                        "USER_OBJECT_6", "USER_OBJECT_7", "USER_OBJECT_8"}));
    // The object that was there before the load, plus the two readable ones in file order.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Summary(list.Item(0)).substr(0, 12), "30 TFixPoint");
    EXPECT_EQ(static_cast<const qv::TFixPoint&>(list.Item(0)).Value(), 10);
    EXPECT_EQ(static_cast<const qv::TFixPoint&>(list.Item(1)).Value(), 200.5);
    EXPECT_EQ(qv::MidpointBodyB(list.Item(2).Description()), 9);
    // One message covers the whole load, however many sections were skipped.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("USER_OBJECT_2"), std::string::npos);
}

TEST_F(UserObjectStorage, WhatTheListTakesComesBackFromTheFile)
{
    // A fixed point's value from a file reaches the positions reduced; a star whose name is only
    // control characters (a file would hold blanks) is not taken, so nothing taken is lost.
    qv::TSpecIniFile ini(platform::IniFile::InMemory{},
                         "[USER_OBJECT_1]\nSlot=31\nClass=TFixPoint\nValue=712.25\n");
    qv::TUserObjectList list;
    EXPECT_TRUE(qv::LoadUserObjects(list, ini).empty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(static_cast<const qv::TFixPoint&>(list.Item(0)).Value(), 352.25);
    // The description holds the reduced value as well, so code that reads the record agrees with
    // Value().
    EXPECT_EQ(qv::FixedPointLongitude(list.Item(0).Description()), 352.25);

    qv::TNewObjectRecord d;
    // The literal with the control character inside is split because a hex escape takes as many
    // hex digits as follow, and the d and e of the name would be read as part of it.
    for (const char* name : {"\x01\x02", "\t", " \x7f",
                             "Al\x01"
                             "debaran",
                             "   "})
        EXPECT_FALSE(list.Add(WithSlot(std::make_unique<qv::TNewStar>(d, name), 32))) << name;
    // Uses the same slot 32 as the refused stars, so it also shows that a refusal leaves the slot
    // free.
    EXPECT_TRUE(list.Add(WithSlot(std::make_unique<qv::TNewStar>(d, "Aldebaran"), 32)));

    qv::TSpecIniFile saved(platform::IniFile::InMemory{}, "");
    qv::SaveUserObjects(list, saved);
    qv::TSpecIniFile reread(platform::IniFile::InMemory{}, saved.Text());
    qv::TUserObjectList loaded;
    EXPECT_TRUE(qv::LoadUserObjects(loaded, reread).empty());
    EXPECT_EQ(Summaries(loaded), Summaries(list));
    EXPECT_TRUE(messages.empty());
}

TEST_F(UserObjectStorage, TheRegistryCountsSelectsAndDeletesThroughTheProgramsList)
{
    qv::UserObjects().Clear();
    qv::InstallUserObjectsStorage();
    FillEveryClass(qv::UserObjects());
    EXPECT_EQ(qv::CustomObjectsCount(), 8);
    EXPECT_EQ(qv::SelectedNewObject(), nullptr);
    qv::SelectNewObject(5);
    // Taken as the address of the object, not as an index, so it can be compared after deletions
    // have shifted the positions.
    qv::TNewObject* fifth = &qv::UserObjects().Item(5);
    EXPECT_EQ(qv::SelectedNewObject(), fifth);
    // Positions count from 0, so with eight objects 8 is the first one outside.
    EXPECT_EQ(qv::NewObjectAt(8), nullptr);

    qv::DeleteNewObject(2); // before the selection: it moves with its object
    EXPECT_EQ(qv::CustomObjectsCount(), 7);
    EXPECT_EQ(qv::SelectedNewObject(), fifth);
    // Deleting position 2 moved the selected object from 5 to 4. After this call fifth points to a
    // destroyed object and must not be used.
    qv::DeleteNewObject(4); // the selected one
    EXPECT_EQ(qv::SelectedNewObject(), nullptr);
    qv::DeleteNewObject(99); // outside: nothing
    EXPECT_EQ(qv::CustomObjectsCount(), 6);

    // Six objects remain, so 5 is the last valid position. Clearing the list must drop the
    // selection too, or it would refer to a destroyed object.
    qv::SelectNewObject(5);
    qv::UserObjects().Clear();
    EXPECT_EQ(qv::SelectedNewObject(), nullptr);
    // Registry and storage hooks are shared by the whole program, so they are taken out again.
    qv::SetNewObjectsRegistry({});
    qv::SetNewObjectsStorage(nullptr, nullptr);
}

} // namespace
