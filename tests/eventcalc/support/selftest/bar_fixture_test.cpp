#include "eventcalc/support/bar_fixture.hpp"

#include "core/chart/positions48.hpp"
#include "core/lists/real48.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
using namespace qv;
using namespace evaltest;

TEST(Explore, RaDec)
{
    for (Ephemeris path : {Ephemeris::OwnTheories, Ephemeris::SwissEphemeris}) {
        for (double T : {JulianCenturies1900(2024, 3, 15, 13.5), JulianCenturies1900(1987, 8, 2, 3.25), JulianCenturies1900(1905, 1, 9, 20)}) {
            TChartRecord c = CastChart(T, Place{}, path);
            TBarPositions b = BarFromChart(c);
            double maxRa = 0, maxDec = 0;
            for (int s = 0; s < 15; ++s) {
                double ra = ChartRightAscension(b, s), dec = ChartDeclination(b, s);
                printf("path %d slot %2d lon %12.6f lat %10.6f  ra %12.7f / %12.7f  dec %11.7f / %11.7f\n", int(path), s, c.Lon[s], c.Lat[s], ra, c.RA[s], dec, c.Dec[s]);
                if (!IsEmptyValue(ra) && !IsEmptyValue(c.RA[s])) { maxRa = std::max(maxRa, std::fabs(ra - c.RA[s])); maxDec = std::max(maxDec, std::fabs(dec - c.Dec[s])); }
            }
            printf("path %d max ra %g dec %g ruler %d begin %g lunar %d %g\n", int(path), maxRa, maxDec, b.HourRuler, b.HourBegin, b.LunarDay, b.LunarDayBegin);
        }
    }
}
}
