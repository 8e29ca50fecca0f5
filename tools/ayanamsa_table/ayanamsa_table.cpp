// Generator of the ayanamsa table: the offset of the sidereal zodiac of each of the 18 systems from
// the tropical one, on the 1st of January 0:00 UT of the years -1500, -1475, ..., 3500 as the
// program's calendar reads them (JulianCenturies1900: a negative year is taken one up, so -1500 is
// the astronomical year -1499; the Julian calendar up to 1582, the Gregorian after). The offsets are
// computed at exactly those moments.
//
// The offsets are the Swiss Ephemeris's mean ayanamsa (no nutation) with its analytic ephemeris, folded
// into (-180, 180]. The galactic-centre system needs the Earth's place, which the analytic ephemeris
// gives only up to the year 3000; past that the table continues the galactic centre's distance from
// the Fagan/Bradley offset (which is pure precession and computable everywhere) by a parabola through
// its last three computed rows. The generator checks that continuation on rows it can compute and
// stops when it is off by more than 0.0005 degrees.
//
// The moments are written as T, Julian centuries from 1899-12-31 12:00 UT, with 17 significant digits;
// the offsets as singles, with 9.
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

constexpr int kRows = 201;
constexpr int kSystems = 18;
constexpr int kFirstYear = -1500;
constexpr int kYearStep = 25;
constexpr int kGalacticCentre = SE_SIDM_GALCENT_0SAG;

const auto& kSystemNames = qv::AyanamsaSystemNames;
static_assert(qv::AyanamsaSystemCount == kSystems);

double Fold(double v)
{
    v = std::fmod(v, 360.0);
    if (v > 180.0) v -= 360.0;
    if (v <= -180.0) v += 360.0;
    return v;
}

// The mean ayanamsa of one system at a Julian day (UT); false when the library cannot compute it.
bool Ayanamsa(int system, double jdUt, double& value)
{
    swe_set_sid_mode(system, 0, 0);
    char error[AS_MAXCH] = {0};
    double v = 0;
    if (swe_get_ayanamsa_ex_ut(jdUt, SEFLG_MOSEPH | SEFLG_NONUT, &v, error) < 0) return false;
    value = Fold(v);
    return true;
}

// Value at step 3 of the parabola through three equally spaced values at steps 0, 1 and 2.
double ContinueParabola(double y0, double y1, double y2)
{
    return 3.0 * y2 - 3.0 * y1 + y0;
}

// A float literal without its suffix that reads back as the same single ("0.0", "-3.07520771").
std::string SingleLiteral(float v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

struct Row
{
    int year = 0;
    double t = 0;
    double offset[kSystems] = {};
    bool computed[kSystems] = {};
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ayanamsa_table <output .cpp> [ephemeris folder]\n");
        return 2;
    }
    std::string ephePath = argc > 2 ? argv[2] : QUORVANE_SWE_DEFAULT_PATH;
    swe_set_ephe_path(ephePath.data());

    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row& r = rows[i];
        r.year = kFirstYear + kYearStep * i;
        r.t = qv::JulianCenturies1900(r.year, 1, 1, 0.0);
        const double jd = r.t * qv::DaysPerJulianCentury + qv::JulianDay1900;
        for (int s = 0; s < kSystems; ++s)
            r.computed[s] = Ayanamsa(s, jd, r.offset[s]);
        for (int s = 0; s < kSystems; ++s) {
            if (!r.computed[s] && s != kGalacticCentre) {
                std::fprintf(stderr, "ayanamsa table: system %d not computable in the year %d\n", s, r.year);
                return 1;
            }
        }
    }

    // The galactic centre past the analytic ephemeris: continue its distance from Fagan/Bradley.
    int continued = 0;
    for (int i = 0; i < kRows; ++i) {
        Row& r = rows[i];
        if (r.computed[kGalacticCentre]) continue;
        if (i < 3) {
            std::fprintf(stderr, "ayanamsa table: galactic centre missing at the start\n");
            return 1;
        }
        auto distance = [&](int k) { return rows[k].offset[kGalacticCentre] - rows[k].offset[0]; };
        r.offset[kGalacticCentre] =
            r.offset[0] + ContinueParabola(distance(i - 3), distance(i - 2), distance(i - 1));
        ++continued;
    }
    // Check of the continuation where the library answers: predict each of the last ten computed rows
    // from the three before it.
    double worst = 0;
    int checked = 0;
    for (int i = kRows - 1; i >= 3 && checked < 10; --i) {
        bool all = true;
        for (int k = i - 3; k <= i; ++k)
            all = all && rows[k].computed[kGalacticCentre];
        if (!all) continue;
        auto distance = [&](int k) { return rows[k].offset[kGalacticCentre] - rows[k].offset[0]; };
        const double predicted =
            rows[i].offset[0] + ContinueParabola(distance(i - 3), distance(i - 2), distance(i - 1));
        worst = std::fmax(worst, std::fabs(predicted - rows[i].offset[kGalacticCentre]));
        ++checked;
    }
    if (continued > 0 && (checked == 0 || worst > 0.0005)) {
        std::fprintf(stderr, "ayanamsa table: continuation of the galactic centre off by %.6f degrees\n",
                     worst);
        return 1;
    }

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "ayanamsa table: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(
        out,
        "// Generated by tools/ayanamsa_table from the Swiss Ephemeris (%s); do not edit.\n"
        "// The 1st of January 0:00 UT of the years -1500, -1475, ..., 3500 (the program's calendar);\n"
        "// the mean ayanamsa of each system in degrees, folded into (-180, 180].\n",
        swe_version(std::string(AS_MAXCH, '\0').data()));
    if (continued > 0)
        std::fprintf(
            out,
            "// The galactic centre of the last %d rows (past the year 3000) continues its distance\n"
            "// from Fagan/Bradley (checked to %.6f degrees).\n",
            continued, worst);
    std::fprintf(out, "#include \"core/ayanamsa/ayanamsa.hpp\"\n\nnamespace qv {\n\n");
    std::fprintf(out, "// Systems in order:");
    int column = 19;
    for (int s = 0; s < kSystems; ++s) {
        const std::string item = std::to_string(s) + " " + kSystemNames[s] + (s + 1 < kSystems ? "," : ".");
        if (column + 1 + static_cast<int>(item.size()) > 100) {
            std::fprintf(out, "\n//");
            column = 2;
        }
        std::fprintf(out, " %s", item.c_str());
        column += 1 + static_cast<int>(item.size());
    }
    std::fprintf(out, "\nconst std::array<AyanamsaRow, AyanamsaRowCount> AyanamsaTable = {{\n");
    for (const Row& r : rows) {
        std::fprintf(out, "    // %d\n    {%.17g,\n     {", r.year, r.t);
        for (int s = 0; s < kSystems; ++s)
            std::fprintf(out, "%s%sf",
                         s == 0       ? ""
                         : s % 6 == 0 ? ",\n      "
                                      : ", ",
                         SingleLiteral(static_cast<float>(r.offset[s])).c_str());
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "}};\n\n} // namespace qv\n");
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "ayanamsa table: cannot write %s\n", argv[1]);
        return 1;
    }
    swe_close();
    return 0;
}
