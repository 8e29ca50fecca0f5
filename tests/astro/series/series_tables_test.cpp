// The generated coefficient tables against the rows and row keys printed in the series' descriptions.
#include "astro/series/jupiter_terms.hpp"
#include "astro/series/mars_terms.hpp"
#include "astro/series/mercury_terms.hpp"
#include "astro/series/neptune_terms.hpp"
#include "astro/series/pluto_terms.hpp"
#include "astro/series/saturn_terms.hpp"
#include "astro/series/sun_terms.hpp"
#include "astro/series/uranus_terms.hpp"
#include "astro/series/venus_terms.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qv::SeriesRow;

// Joins the group names used in the printed lists to the generated tables. The values are spans,
// so the tests read the library's own rows and not a copy of them. A name here must match the
// table strings in kPrintedRows and kPrintedKeys letter for letter, because Table() looks it up as
// text. A group that is printed below but has no entry here makes Table() throw.
const std::map<std::string, std::span<const SeriesRow>>& Tables()
{
    // Built on the first call and kept for the rest of the run, which lets Table() hand out
    // references into it. Of the 31 entries, 24 are checked against kPrintedKeys and the other 7,
    // for Venus and Pluto, against their full rows in kPrintedRows.
    static const std::map<std::string, std::span<const SeriesRow>> tables = {
        {"SunPertVenus", qv::kSunPertVenusRows},
        {"SunPertMars", qv::kSunPertMarsRows},
        {"SunPertJupiter", qv::kSunPertJupiterRows},
        {"SunPertSaturn", qv::kSunPertSaturnRows},
        {"MercuryPertVenus", qv::kMercuryPertVenusRows},
        {"MercuryPertEarth", qv::kMercuryPertEarthRows},
        {"MercuryPertJupiter", qv::kMercuryPertJupiterRows},
        {"MercuryPertSaturn", qv::kMercuryPertSaturnRows},
        {"VenusPertMercury", qv::kVenusPertMercuryRows},
        {"VenusPertEarth", qv::kVenusPertEarthRows},
        {"VenusPertMars", qv::kVenusPertMarsRows},
        {"VenusPertJupiter", qv::kVenusPertJupiterRows},
        {"VenusPertSaturn", qv::kVenusPertSaturnRows},
        {"MarsPertVenus", qv::kMarsPertVenusRows},
        {"MarsPertEarth", qv::kMarsPertEarthRows},
        {"MarsPertJupiter", qv::kMarsPertJupiterRows},
        {"MarsPertSaturn", qv::kMarsPertSaturnRows},
        {"JupiterPertSaturn", qv::kJupiterPertSaturnRows},
        {"JupiterPertUranus", qv::kJupiterPertUranusRows},
        {"SaturnPertJupiter", qv::kSaturnPertJupiterRows},
        {"SaturnPertUranus", qv::kSaturnPertUranusRows},
        {"SaturnPertNeptune", qv::kSaturnPertNeptuneRows},
        {"UranusPertJupiter", qv::kUranusPertJupiterRows},
        {"UranusPertSaturn", qv::kUranusPertSaturnRows},
        {"UranusPertNeptune", qv::kUranusPertNeptuneRows},
        {"UranusPertJupiterSaturn", qv::kUranusPertJupiterSaturnRows},
        {"NeptunePertJupiter", qv::kNeptunePertJupiterRows},
        {"NeptunePertSaturn", qv::kNeptunePertSaturnRows},
        {"NeptunePertUranus", qv::kNeptunePertUranusRows},
        {"PlutoPertJupiter", qv::kPlutoPertJupiterRows},
        {"PlutoPertSaturn", qv::kPlutoPertSaturnRows},
    };
    return tables;
}

// One row as printed: its group, its key and its six coefficients. The values are compared without
// a tolerance, so they have to be typed with the printed digits, neither rounded nor rescaled.
// Order within a group counts too: one test compares Venus and Pluto rows by position, and another
// tells rows with the same key apart by which comes first.
struct PrintedRow
{
    const char* table;
    // i1 and i are the multiples of the two angles in the row's argument, as 3 and -2 are in 3M -
    // 2Mp in term_scheme_test.cpp. it is the power of T that scales the row: 0 for a periodic row,
    // 1 for T, 2 for T², and 3 in the T³ row of UranusPertNeptune.
    int i1, i, it;
    // PrintedCoefficientsAreInTheTables lists the SeriesRow fields in this same order, so a change
    // of order here has to be made there as well.
    double c[6]; // DLC, DLS, DRC, DRS, DBC, DBS
};

// A group's row keys as its description lists them: "(I1, I, T, T², ...)" for a periodic row and the
// secular rows after it.
struct PrintedKeys
{
    const char* table;
    // Typed in apart from the key text, so that it can check that text: ParseKeys must expand keys
    // to exactly this many rows. A bracket with T terms counts more than once. SunPertVenus has 20
    // brackets but 23 rows, because (1, 0, T, T²) stands for three and (2, 0, T) for two.
    int rows;
    const char* keys;
};

// A row key without coefficients, as ParseKeys returns it, ready to be compared field by field
// with a SeriesRow.
struct Key
{
    int i1, i, it;
};

// Expands a bracketed list into one Key per table row, in the order of the text. (1, 0, T, T²)
// becomes the keys 1, 0, 0 then 1, 0, 1 then 1, 0, 2, while (0, -1) becomes the single key 0, -1,
// 0. Text without an opening bracket gives an empty list.
std::vector<Key> ParseKeys(const std::string& text)
{
    std::vector<Key> keys;
    size_t pos = 0;
    // Whatever stands between a closing bracket and the next opening one is skipped. Setting pos
    // to end moves the search past the group just read; without it the loop would find the same
    // bracket again. If a closing bracket is left out, end is npos, substr takes the rest of the
    // text and the next find ends the loop.
    while ((pos = text.find('(', pos)) != std::string::npos) {
        const size_t end = text.find(')', pos);
        std::string inner = text.substr(pos + 1, end - pos - 1);
        pos = end;
        std::vector<std::string> parts;
        std::stringstream ss(inner);
        std::string part;
        // Splitting at commas leaves a leading space on the later parts, as in " -1". stoi skips
        // leading white space, so no trimming is needed.
        while (std::getline(ss, part, ','))
            parts.push_back(part);
        // The first two parts must be numbers. With fewer than two parts at() throws, and with
        // text that is no number stoi throws, so a mistyped group fails the calling test and does
        // not yield a made-up key.
        const int i1 = std::stoi(parts.at(0)), i = std::stoi(parts.at(1));
        // The periodic row goes in before its secular rows, since those reuse the argument of the
        // row they follow.
        keys.push_back({i1, i, 0});
        // The power of T comes from the position in the bracket and not from the text: k = 2 gives
        // 1, k = 3 gives 2, k = 4 gives 3. The multibyte ² therefore needs no decoding, but a
        // bracket must list its powers from T upwards without a gap. (2, 0, T²) would be read as
        // the T row.
        for (size_t k = 2; k < parts.size(); ++k)
            keys.push_back({i1, i, static_cast<int>(k - 1)});
    }
    return keys;
}

// Rows whose coefficients the descriptions print (the Sun's from its text, the others from tables).
const PrintedRow kPrintedRows[] = {
    {"SunPertVenus", 1, 0, 0, {-0.22, 6892.76, -16707.37, -0.54, 0, 0}},
    {"SunPertVenus", 1, 0, 1, {-0.06, -17.35, 42.04, -0.15, 0, 0}},
    {"SunPertVenus", 1, 0, 2, {-0.01, -0.05, 0.13, -0.02, 0, 0}},
    {"SunPertVenus", 2, 0, 0, {0, 71.98, -139.57, 0, 0, 0}},
    {"SunPertVenus", 2, 0, 1, {0, -0.36, 0.70, 0, 0, 0}},
    {"SunPertVenus", 3, 0, 0, {0, 1.04, -1.75, 0, 0, 0}},
    {"SunPertVenus", 2, -2, 0, {-4.70, 2.90, 8.28, 13.42, 0.01, -0.01}},
    {"SunPertVenus", 7, -5, 0, {-0.12, -0.03, -0.08, 0.31, -0.02, -0.01}},
    {"SunPertMars", 1, -1, 0, {-0.22, 0.17, -0.21, -0.27, 0, 0}},
    {"SunPertMars", 5, -8, 0, {0.05, 0.01, -0.02, 0.10, 0, 0}},
    {"SunPertJupiter", -1, -1, 0, {0.01, 0.07, 0.18, -0.02, 0, -0.02}},
    {"SunPertJupiter", 1, -1, 0, {-7.21, -0.06, 0.13, -16.27, 0, -0.02}},
    {"SunPertSaturn", 0, -1, 0, {0, 0.32, 0.01, 0, 0, 0}},
    {"MercuryPertVenus", 1, 0, 0, {259.74, 84547.39, -78342.34, 0.01, 11683.22, 21203.79}},
    {"MercuryPertVenus", 1, 0, 1, {2.30, 5.04, -7.52, 0.02, 138.55, -71.01}},
    {"MercuryPertVenus", 1, 0, 2, {0.01, -0.01, 0.01, 0.01, -0.19, -0.54}},
    {"MercuryPertVenus", 2, 0, 0, {-549.71, 10394.44, -7955.45, 0.00, 2390.29, 4306.79}},
    {"MercuryPertVenus", 9, 0, 0, {-0.15, 0.13, -0.11, 0.00, 0.10, 0.25}},
    {"MercuryPertVenus", -1, -2, 0, {-0.17, -0.06, -0.05, 0.14, -0.06, -0.07}},
    {"MercuryPertVenus", 2, -5, 0, {7.19, 1.56, -0.05, 0.12, 0.06, 0.05}},
    {"MercuryPertVenus", 5, -5, 0, {0.18, 0.03, -0.02, 0.12, 0.09, -0.03}},
    {"MercuryPertEarth", 0, -4, 0, {-0.11, -0.07, -0.08, 0.11, -0.02, -0.04}},
    {"MercuryPertEarth", 1, -4, 0, {-0.67, -0.45, 0.00, 0.01, -0.01, -0.01}},
    {"MercuryPertJupiter", -1, -1, 0, {-0.08, 0.16, 0.15, 0.08, -0.04, 0.01}},
    {"MercuryPertJupiter", 1, -2, 0, {2.61, -1.97, 1.74, 2.32, 0.01, 0.01}},
    {"MercuryPertSaturn", 1, -2, 0, {-0.19, 0.33, 0.00, 0.00, 0.00, 0.00}},
    {"MarsPertVenus", 0, -1, 0, {-0.01, -0.03, 0.10, -0.04, 0.00, 0.00}},
    {"MarsPertVenus", 3, -1, 0, {3.41, 5.38, 1.87, -1.15, 0.01, -0.01}},
    {"MarsPertVenus", 7, -2, 0, {-0.03, -0.03, 0.11, -0.13, 0.00, -0.01}},
    {"MarsPertEarth", 1, 0, 0, {-5.32, 38481.97, -141856.04, 0.40, -6321.67, 1876.89}},
    {"MarsPertEarth", 1, 0, 1, {-1.12, 37.98, -138.67, -2.93, 37.28, 117.48}},
    {"MarsPertEarth", 1, 0, 2, {-0.32, -0.03, 0.12, -1.19, 1.04, -0.40}},
    {"MarsPertEarth", 2, 0, 0, {28.28, 2285.80, -6608.37, 0.00, -589.35, 174.81}},
    {"MarsPertEarth", 6, 0, 0, {0.02, 0.20, -0.34, 0.00, -0.09, 0.03}},
    {"MarsPertEarth", -1, -1, 0, {0.09, 0.06, 0.14, -0.22, 0.02, -0.02}},
    {"MarsPertEarth", 3, -2, 0, {-6.85, 2.68, 8.38, 21.42, 0.00, 0.03}},
    {"MarsPertEarth", 15, -8, 0, {-1.53, 0.27, 0.06, 0.42, 0.00, 0.00}},
    {"MarsPertEarth", 16, -9, 0, {0.03, -0.06, -0.25, -0.11, 0.00, 0.00}},
    {"MarsPertJupiter", -2, -1, 0, {0.05, 0.03, 0.08, -0.14, 0.01, -0.01}},
    {"MarsPertJupiter", 1, -1, 0, {16.67, -19.15, 61.00, 53.36, -0.06, -0.07}},
    {"MarsPertJupiter", 2, -2, 0, {-15.69, 3.31, -15.70, -73.17, -0.17, -0.25}},
    {"MarsPertSaturn", -1, -1, 0, {0.03, 0.13, 0.48, -0.13, 0.02, 0.00}},
    {"MarsPertSaturn", 1, -2, 0, {1.49, -0.95, 3.07, 4.83, 0.04, -0.05}},
    {"JupiterPertUranus", 1, -1, 0, {0.4, 0.9, 0.0, 0.0, 0.0, 0.0}},
    {"JupiterPertUranus", 1, -2, 0, {0.4, 0.4, -0.4, 0.3, 0.0, 0.0}},
    {"JupiterPertSaturn", -1, -1, 0, {-0.2, 1.4, 2.0, 0.6, 0.1, -0.2}},
    {"JupiterPertSaturn", 0, -1, 0, {9.4, 8.9, 3.9, -8.3, -0.4, -1.4}},
    {"JupiterPertSaturn", 1, 0, 0, {-113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9}},
    {"JupiterPertSaturn", 1, 0, 1, {-76.1, 66.9, -84.2, -95.8, 21.6, 29.4}},
    {"JupiterPertSaturn", 1, 0, 2, {-0.5, -0.3, 0.4, -0.7, 0.1, -0.1}},
    {"JupiterPertSaturn", 1, -5, 0, {51.5, -26.0, -32.5, -64.4, -4.9, -12.4}},
    {"JupiterPertSaturn", 2, 0, 0, {-3.4, 632.0, -610.6, -6.5, -226.8, 12.7}},
    {"JupiterPertSaturn", 2, -2, 0, {-76.4, -185.1, 260.2, -108.0, 1.6, 0.0}},
    {"JupiterPertSaturn", 2, -5, 0, {1066.2, -518.3, -1.3, -23.9, 1.8, -0.3}},
    {"JupiterPertSaturn", 2, -5, 1, {-25.4, -40.3, -0.9, 0.3, 0.0, 0.0}},
    {"JupiterPertSaturn", 2, -5, 2, {-0.7, 0.5, 0.0, 0.0, 0.0, 0.0}},
    {"JupiterPertSaturn", 3, -5, 0, {68.5, 134.3, -166.9, 86.5, 7.1, 15.2}},
    {"JupiterPertSaturn", 4, -10, 0, {-8.6, -6.8, -0.4, 0.1, 0.0, 0.0}},
    {"JupiterPertSaturn", 5, -10, 0, {2.5, -2.2, 2.8, 3.1, 0.1, -0.2}},
    {"NeptunePertJupiter", 0, -1, 0, {0.1, 0.1, -3.0, 1.8, -0.3, -0.3}},
    {"NeptunePertJupiter", 1, 0, 0, {0.0, 0.0, -15.9, 9.0, 0.0, 0.0}},
    {"NeptunePertJupiter", 1, -1, 0, {-17.6, -29.3, 416.1, -250.0, 0.0, 0.0}},
    {"NeptunePertSaturn", 1, 0, 0, {0.0, 0.0, -8.3, -10.4, 0.0, 0.0}},
    {"NeptunePertSaturn", 1, -1, 0, {13.6, -12.7, 187.5, 201.1, 0.0, 0.0}},
    {"NeptunePertUranus", 1, 0, 0, {32.3, 3549.5, -25880.2, 235.8, -6360.5, 374.0}},
    {"NeptunePertUranus", 1, 0, 1, {31.2, 34.4, -251.4, 227.4, 34.9, 29.3}},
    {"NeptunePertUranus", 1, 0, 2, {-1.4, 3.9, -28.6, -10.1, 0.0, -0.9}},
    {"NeptunePertUranus", 2, 0, 0, {6.1, 68.0, -111.4, 2.0, -54.7, 3.7}},
    {"NeptunePertUranus", 3, 0, 0, {0.1, 1.0, -0.7, 0.0, -0.8, 0.1}},
    {"NeptunePertUranus", 0, -1, 0, {-0.1, -0.3, -3.6, 0.0, 0.0, 0.0}},
    {"NeptunePertUranus", 1, 0, 0, {0.0, 0.0, 5.5, -6.9, 0.1, 0.0}},
    {"NeptunePertUranus", 1, -1, 0, {-2.2, -1.6, -116.3, 163.6, 0.0, -0.1}},
    {"NeptunePertUranus", 2, -2, 0, {8.6, -2.9, -33.4, -97.0, 0.2, 0.1}},
    {"NeptunePertUranus", 6, -6, 0, {-0.1, 0.1, 1.4, 0.7, 0.0, 0.0}},
    {"PlutoPertJupiter", 1, 0, 0, {0.06, 100924.08, -960396.0, 15965.1, 51987.68, -24288.76}},
    {"PlutoPertJupiter", 2, 0, 0, {3274.74, 17835.12, -118252.2, 3632.4, 12687.49, -6049.72}},
    {"PlutoPertJupiter", 3, 0, 0, {1543.52, 4631.99, -21446.6, 1167.0, 3504.0, -1853.1}},
    {"PlutoPertJupiter", 4, 0, 0, {688.99, 1227.08, -4823.4, 213.5, 1048.19, -648.26}},
    {"PlutoPertJupiter", 5, 0, 0, {242.27, 415.93, -1075.4, 140.6, 302.33, -209.76}},
    {"PlutoPertJupiter", 6, 0, 0, {138.41, 110.91, -308.8, -55.3, 109.52, -93.82}},
    {"PlutoPertJupiter", 3, -1, 0, {-0.99, 5.06, -25.6, 19.8, 1.26, -1.96}},
    {"PlutoPertJupiter", 2, -1, 0, {7.15, 5.61, -96.7, 57.2, 1.64, -2.16}},
    {"PlutoPertJupiter", 1, -1, 0, {10.79, 23.13, -390.4, 236.4, -0.33, 0.86}},
    {"PlutoPertJupiter", 0, 1, 0, {-0.23, 4.43, 102.8, 63.2, 3.15, 0.34}},
    {"PlutoPertJupiter", 1, 1, 0, {-1.1, -0.92, 11.8, -2.3, 0.43, 0.14}},
    {"PlutoPertJupiter", 2, 1, 0, {0.62, 0.84, 2.3, 0.7, 0.05, -0.04}},
    {"PlutoPertJupiter", 3, 1, 0, {-0.38, -0.45, 1.2, -0.8, 0.04, 0.05}},
    {"PlutoPertJupiter", 4, 1, 0, {0.17, 0.25, 0.0, 0.2, -0.01, -0.01}},
    {"PlutoPertJupiter", 3, -2, 0, {0.06, 0.07, -0.6, 0.3, 0.03, -0.03}},
    {"PlutoPertJupiter", 2, -2, 0, {0.13, 0.2, -2.2, 1.5, 0.03, -0.07}},
    {"PlutoPertJupiter", 1, -2, 0, {0.32, 0.49, -9.4, 5.7, -0.01, 0.03}},
    {"PlutoPertJupiter", 0, -2, 0, {-0.04, -0.07, 2.6, -1.5, 0.07, -0.02}},
    {"PlutoPertSaturn", 1, -1, 0, {-29.47, 75.97, -106.4, -204.9, -40.71, -17.55}},
    {"PlutoPertSaturn", 0, 1, 0, {-13.88, 18.2, 42.6, -46.1, 1.13, 0.43}},
    {"PlutoPertSaturn", 1, 1, 0, {5.81, -23.48, 15.0, -6.8, -7.48, 3.07}},
    {"PlutoPertSaturn", 2, 1, 0, {-10.27, 14.16, -7.9, 0.4, 2.43, -0.09}},
    {"PlutoPertSaturn", 3, 1, 0, {6.86, -10.66, 7.3, -0.3, -2.25, 0.69}},
    {"PlutoPertSaturn", 2, -2, 0, {4.32, 2.0, 0.0, -2.2, -0.24, 0.12}},
    {"PlutoPertSaturn", 1, -2, 0, {-5.04, -0.83, -9.2, -3.1, 0.79, -0.24}},
    {"PlutoPertSaturn", 0, -2, 0, {4.25, 2.48, -5.9, -3.3, 0.58, 0.02}},
    {"SaturnPertJupiter", 0, -1, 0, {12.0, -1.4, -13.9, 6.4, 1.2, -1.8}},
    {"SaturnPertJupiter", 1, 0, 0, {-348.3, 22907.7, -52915.5, -752.2, -3266.5, 8314.4}},
    {"SaturnPertJupiter", 1, 0, 1, {-225.2, -146.2, 337.7, -521.3, 79.6, 17.4}},
    {"SaturnPertJupiter", 1, 0, 2, {1.3, -1.4, 3.2, 2.9, 0.1, -0.4}},
    {"SaturnPertJupiter", 2, 0, 0, {44.2, 724.0, -1464.3, -34.7, -188.7, 459.1}},
    {"SaturnPertJupiter", 2, -1, 0, {-3.5, -426.6, -546.5, -26.5, -1.6, -2.7}},
    {"SaturnPertJupiter", 4, -2, 0, {-821.9, -9.6, -26.0, 1873.6, -70.5, -4.4}},
    {"SaturnPertJupiter", 5, -2, 0, {-2627.6, -1277.3, 117.4, -344.1, -13.8, -4.3}},
    {"SaturnPertJupiter", 5, -2, 1, {63.0, -98.6, 12.7, 6.7, 0.1, -0.2}},
    {"SaturnPertJupiter", 5, -2, 2, {1.7, 1.2, -0.2, 0.3, 0.0, 0.0}},
    {"SaturnPertJupiter", 11, -4, 0, {1.6, -1.3, 3.0, 3.7, 0.8, -0.2}},
    {"SaturnPertUranus", 0, -1, 0, {1.0, 0.7, 0.4, -1.5, 0.1, 0.0}},
    {"SaturnPertUranus", 2, -3, 0, {19.1, 10.0, -22.1, 42.1, 0.1, -1.1}},
    {"SaturnPertUranus", 3, -5, 0, {-0.1, -0.4, 1.1, -0.3, 0.0, 0.0}},
    {"SaturnPertNeptune", 1, -1, 0, {-1.3, -1.2, 2.3, -2.5, 0.0, 0.0}},
    {"SaturnPertNeptune", 1, -2, 0, {1.0, -0.1, 0.1, 1.4, 0.0, 0.0}},
    {"SaturnPertNeptune", 2, -2, 0, {1.1, -0.1, 0.2, 3.3, 0.0, 0.0}},
    {"UranusPertJupiter", -1, -1, 0, {0.0, 0.0, -0.1, 1.7, -0.1, 0.0}},
    {"UranusPertJupiter", 1, -1, 0, {-21.2, 48.7, -455.5, -198.8, 0.0, 0.0}},
    {"UranusPertSaturn", 0, -1, 0, {1.4, -0.5, -6.4, 9.0, -0.4, -0.8}},
    {"UranusPertSaturn", 1, -1, 0, {-18.6, -12.6, 36.7, -336.8, 1.0, 0.3}},
    {"UranusPertSaturn", 2, -1, 0, {20.0, -141.6, -587.1, -107.0, 3.1, -0.8}},
    {"UranusPertSaturn", 2, -1, 1, {1.0, 1.4, 5.8, -4.0, 0.0, 0.0}},
    {"UranusPertSaturn", 3, -1, 0, {75.3, -100.9, 128.9, 77.5, -0.8, 0.1}},
    {"UranusPertNeptune", 1, 0, 0, {-78.1, 19518.1, -90718.2, -334.7, 2759.5, -311.9}},
    {"UranusPertNeptune", 1, 0, 1, {-81.6, 107.7, -497.4, -379.5, -2.8, -43.7}},
    {"UranusPertNeptune", 1, 0, 2, {-6.6, -3.1, 14.4, -30.6, -0.4, -0.5}},
    {"UranusPertNeptune", 1, 0, 3, {0.0, -0.5, 2.4, 0.0, 0.0, 0.0}},
    {"UranusPertNeptune", 2, 0, 0, {-2.4, 586.1, -2145.2, -15.3, 130.6, -14.3}},
    {"UranusPertNeptune", 2, -2, 0, {29.4, 10.2, -29.0, 83.2, 0.0, 0.0}},
    {"UranusPertNeptune", 7, -8, 0, {0.1, 0.0, 0.4, 0.9, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", -2, -4, 0, {-0.7, 0.4, -1.5, -2.5, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", -1, -4, 0, {-0.1, -0.1, -2.2, 1.0, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 1, -5, 0, {0.1, -0.4, 1.4, 0.2, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 1, -6, 0, {0.4, 0.5, -0.8, -0.8, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 2, -6, 0, {5.7, 6.3, 28.5, -25.5, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 2, -6, 1, {0.1, -0.2, -1.1, -0.6, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 3, -6, 0, {-1.4, 29.2, -11.4, 1.1, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 3, -6, 1, {0.8, -0.4, 0.2, 0.3, 0.0, 0.0}},
    {"UranusPertJupiterSaturn", 4, -6, 0, {0.0, 1.3, -6.0, -0.1, 0.0, 0.0}},
    {"VenusPertMercury", 1, -1, 0, {0.00, 0.00, 0.06, -0.09, 0.01, 0.00}},
    {"VenusPertMercury", 2, -1, 0, {0.25, -0.09, -0.09, -0.27, 0.00, 0.00}},
    {"VenusPertMercury", 4, -2, 0, {-0.07, -0.08, -0.14, 0.14, -0.01, -0.01}},
    {"VenusPertMercury", 5, -2, 0, {-0.35, 0.08, 0.02, 0.09, 0.00, 0.00}},
    {"VenusPertEarth", 1, 0, 0, {2.37, 2793.23, -4899.07, 0.11, 9995.27, 7027.22}},
    {"VenusPertEarth", 1, 0, 1, {0.10, -19.65, 34.40, 0.22, 64.95, -86.10}},
    {"VenusPertEarth", 1, 0, 2, {0.06, 0.04, -0.07, 0.11, -0.55, -0.07}},
    {"VenusPertEarth", 2, 0, 0, {-170.42, 73.13, -16.59, 0.00, 67.71, 47.56}},
    {"VenusPertEarth", 2, 0, 1, {0.93, 2.91, 0.23, 0.00, -0.03, -0.92}},
    {"VenusPertEarth", 3, 0, 0, {-2.31, 0.90, -0.08, 0.00, 0.04, 2.09}},
    {"VenusPertEarth", 1, -1, 0, {-2.38, -4.27, 3.27, -1.82, 0.00, 0.00}},
    {"VenusPertEarth", 1, -2, 0, {0.09, 0.00, -0.08, 0.05, -0.02, -0.25}},
    {"VenusPertEarth", 2, -2, 0, {-9.57, -5.93, 8.57, -13.83, -0.01, -0.01}},
    {"VenusPertEarth", 2, -3, 0, {-2.47, -2.40, 0.83, -0.95, 0.16, 0.24}},
    {"VenusPertEarth", 3, -2, 0, {-0.09, -0.05, 0.08, -0.13, -0.28, 0.12}},
    {"VenusPertEarth", 3, -3, 0, {7.12, 0.32, -0.62, 13.76, -0.07, 0.01}},
    {"VenusPertEarth", 3, -4, 0, {-0.65, -0.17, 0.18, -0.73, 0.10, 0.05}},
    {"VenusPertEarth", 3, -5, 0, {-1.08, -0.95, -0.17, 0.22, -0.03, -0.03}},
    {"VenusPertEarth", 4, -3, 0, {0.06, 0.00, -0.01, 0.08, 0.14, -0.18}},
    {"VenusPertEarth", 4, -4, 0, {0.93, -0.46, 1.06, 2.13, -0.01, 0.01}},
    {"VenusPertEarth", 4, -5, 0, {-1.53, 0.38, -0.64, -2.54, 0.27, 0.00}},
    {"VenusPertEarth", 4, -6, 0, {-0.17, -0.05, 0.03, -0.11, 0.02, 0.00}},
    {"VenusPertEarth", 5, -5, 0, {0.18, -0.28, 0.71, 0.47, -0.02, 0.04}},
    {"VenusPertEarth", 5, -6, 0, {0.15, -0.14, 0.30, 0.31, -0.04, 0.03}},
    {"VenusPertEarth", 5, -7, 0, {-0.08, 0.02, -0.03, -0.11, 0.01, 0.00}},
    {"VenusPertEarth", 5, -8, 0, {-0.23, 0.00, 0.01, -0.04, 0.00, 0.00}},
    {"VenusPertEarth", 6, -6, 0, {0.01, -0.14, 0.39, 0.04, 0.00, -0.01}},
    {"VenusPertEarth", 6, -7, 0, {0.02, -0.05, 0.12, 0.04, -0.01, 0.01}},
    {"VenusPertEarth", 6, -8, 0, {0.10, -0.10, 0.19, 0.19, -0.02, 0.02}},
    {"VenusPertEarth", 7, -7, 0, {-0.03, -0.06, 0.18, -0.08, 0.00, 0.00}},
    {"VenusPertEarth", 8, -8, 0, {-0.03, -0.02, 0.06, -0.08, 0.00, 0.00}},
    {"VenusPertMars", 1, -3, 0, {-0.65, 1.02, -0.04, -0.02, -0.02, 0.00}},
    {"VenusPertMars", 2, -2, 0, {-0.05, 0.04, -0.09, -0.10, 0.00, 0.00}},
    {"VenusPertMars", 2, -3, 0, {-0.50, 0.45, -0.79, -0.89, 0.01, 0.03}},
    {"VenusPertJupiter", 0, -1, 0, {-0.05, 1.56, 0.16, 0.04, -0.08, -0.04}},
    {"VenusPertJupiter", 1, -1, 0, {-2.62, 1.40, -2.35, -4.40, 0.02, 0.03}},
    {"VenusPertJupiter", 1, -2, 0, {-0.47, -0.08, 0.12, -0.76, 0.04, -0.18}},
    {"VenusPertJupiter", 2, -2, 0, {-0.73, -0.51, 1.27, -1.82, -0.01, 0.01}},
    {"VenusPertJupiter", 2, -3, 0, {-0.14, -0.10, 0.25, -0.34, 0.00, 0.00}},
    {"VenusPertJupiter", 3, -3, 0, {-0.01, 0.04, -0.11, -0.02, 0.00, 0.00}},
    {"VenusPertSaturn", 0, -1, 0, {0.00, 0.21, 0.00, 0.00, 0.00, -0.01}},
    {"VenusPertSaturn", 1, -1, 0, {-0.11, -0.14, 0.24, -0.20, 0.01, 0.00}},
};
// Holds the 24 groups other than those of Venus and Pluto. The compiler joins adjacent string
// literals before ParseKeys sees them, so a key may be split over two source lines: "(5, "
// followed by "-8)" is read as (5, -8). The second (1, 0) of NeptunePertUranus is a row of its own
// and belongs in the list.
const PrintedKeys kPrintedKeys[] = {
    {"SunPertVenus", 23,
     "(1, 0, T, T²) (2, 0, T) (3, 0) (0, -1) (1, -1) (1, -2) (2, -1) (2, -2) (3, -2) (3, -3) (4, -2) (4, -3) "
     "(4, -4) (5, -3) (5, -4) (5, -5) (6, -4) (6, -5) (6, -6) (7, -5)"},
    {"SunPertMars", 13,
     "(1, -1) (1, -2) (2, -2) (2, -3) (2, -4) (3, -3) (3, -4) (3, -5) (4, -4) (4, -5) (4, -6) (5, -7) (5, "
     "-8)"},
    {"SunPertJupiter", 12,
     "(-1, -1) (0, -1) (1, -1) (1, -2) (1, -3) (2, -1) (2, -2) (2, -3) (2, -4) (3, -2) (3, -3) (3, -4)"},
    {"SunPertSaturn", 4, "(0, -1) (1, -1) (1, -2) (2, -2)"},
    {"MercuryPertVenus", 36,
     "(1, 0, T, T²) (2, 0, T, T²) (3, 0, T) (4, 0, T) (5, 0, T) (6, 0, T) (7, 0) (8, 0) (9, 0) (-1, -2) (0, "
     "-1) (0, -2) (0, -5) (1, -1) (1, -2) (1, -3) (1, -5) (2, -1) (2, -2) (2, -3) (2, -4) (2, -5) (3, -2) "
     "(3, -3) (3, -4) (3, -5) (4, -5) (5, -5)"},
    {"MercuryPertEarth", 7, "(0, -4) (1, -1) (1, -2) (1, -4) (2, -2) (2, -3) (2, -4)"},
    {"MercuryPertJupiter", 10,
     "(-1, -1) (-1, -2) (0, -1) (0, -2) (1, -1) (1, -2) (1, -3) (2, -1) (2, -2) (3, -2)"},
    {"MercuryPertSaturn", 1, "(1, -2)"},
    {"MarsPertVenus", 12,
     "(0, -1) (1, -1) (2, -1) (2, -2) (3, -1) (3, -2) (4, -1) (4, -2) (5, -1) (5, -2) (6, -2) (7, -2)"},
    {"MarsPertEarth", 53,
     "(1, 0, T, T²) (2, 0, T, T²) (3, 0, T) (4, 0, T) (5, 0) (6, 0) (-1, -1) (0, -1) (1, -1) (2, -1) (2, -2) "
     "(3, -1) (3, -2) (3, -3) (4, -1) (4, -2) (4, -3) (4, -4) (5, -2) (5, -3) (5, -4) (5, -5) (6, -2) (6, "
     "-3) (6, -4) (6, -5) (7, -3) (7, -4) (7, -5) (7, -6) (8, -4) (8, -5) (8, -6) (9, -5) (9, -6) (10, -5) "
     "(10, -6) (11, -6) (11, -7) (12, -6) (12, -7) (13, -7) (14, -7) (14, -8) (15, -8) (16, -8) (16, -9)"},
    {"MarsPertJupiter", 29,
     "(-2, -1) (-1, -1) (-1, -2) (-1, -3) (0, -1) (0, -2) (0, -3) (0, -4) (1, -1) (1, -2) (1, -3) (1, -4) "
     "(2, -1) (2, -2) (2, -3) (2, -4) (2, -5) (3, -1) (3, -2) (3, -3) (3, -4) (3, -5) (4, -1) (4, -2) (4, "
     "-3) (4, -4) (4, -5) (5, -4) (5, -5)"},
    {"MarsPertSaturn", 12,
     "(-1, -1) (0, -1) (0, -2) (0, -3) (1, -1) (1, -2) (1, -3) (2, -1) (2, -2) (2, -3) (2, -4) (3, -2)"},
    {"JupiterPertSaturn", 48,
     "(-1, -1) (0, -1) (0, -2) (0, -3) (0, -5) (1, 0, T, T²) (1, -1) (1, -2, T) (1, -3) (1, -4) (1, -5, T) "
     "(2, 0, T) (2, -1) (2, -2) (2, -3, T) (2, -4) (2, -5, T, T²) (3, 0) (3, -2) (3, -3) (3, -4) (3, -5, T) "
     "(3, -6) (3, -7) (4, 0) (4, -2) (4, -3) (4, -4) (4, -5) (4, -6) (4, -7) (4, -8) (4, -9) (4, -10, T) (5, "
     "-5) (5, -6) (5, -9) (5, -10)"},
    {"JupiterPertUranus", 2, "(1, -1) (1, -2)"},
    {"NeptunePertJupiter", 5, "(0, -1) (1, 0) (1, -1) (1, -2) (2, -1)"},
    {"NeptunePertSaturn", 6, "(0, -1) (1, 0) (1, -1) (1, -2) (2, -1) (2, -2)"},
    {"NeptunePertUranus", 24,
     "(1, 0, T, T²) (2, 0, T) (3, 0) (0, -1) (1, 0) (1, -1) (1, -2) (2, -1) (2, -2) (3, -1) (3, -2) (3, -3) "
     "(4, -2) (4, -3) (4, -4) (5, -3) (5, -4) (5, -5) (6, -4) (6, -5) (6, -6)"},
    {"SaturnPertJupiter", 54,
     "(0, -1) (0, -2) (1, 1) (1, 0, T, T²) (1, -1) (1, -2) (2, 1) (2, 0, T) (2, -1, T) (2, -2) (2, -3) (3, "
     "0, T) (3, -1, T) (3, -2, T) (3, -3) (4, 0) (4, -1) (4, -2, T) (4, -3) (4, -4) (5, -2, T, T²) (5, -3) "
     "(5, -4) (5, -5) (6, -2, T) (6, -3) (6, -4) (6, -5) (6, -6) (7, -2, T) (7, -3) (7, -4) (7, -5) (7, -6) "
     "(8, -2) (8, -3) (8, -4) (9, -4, T) (10, -4, T) (11, -4)"},
    {"SaturnPertUranus", 14,
     "(0, -1) (0, -2) (0, -3) (1, -1) (1, -2) (1, -3) (2, -1) (2, -2) (2, -3) (2, -4) (3, -2) (3, -3) (3, "
     "-4) (3, -5)"},
    {"SaturnPertNeptune", 3, "(1, -1) (1, -2) (2, -2)"},
    {"UranusPertJupiter", 7, "(-1, -1) (0, -1) (1, -1) (1, -2) (2, -1) (2, -2) (3, -1)"},
    {"UranusPertSaturn", 19,
     "(0, -1) (1, -1) (1, -2) (2, -1, T) (2, -2) (3, -1, T) (3, -2) (3, -3) (4, -1) (4, -2) (4, -3) (4, -4) "
     "(5, -1) (5, -2) (5, -3) (5, -4) (6, -2)"},
    {"UranusPertNeptune", 35,
     "(1, 0, T, T², T³) (2, 0, T, T²) (3, 0, T) (4, 0) (-1, -1) (0, -1) (1, -1) (1, -2) (1, -3) (2, -1) (2, "
     "-2) (2, -3) (2, -4) (3, -2) (3, -3) (3, -4) (3, -5) (4, -3) (4, -4) (4, -5) (4, -6) (5, -4) (5, -5) "
     "(5, -6) (5, -7) (6, -6) (6, -7) (7, -7) (7, -8)"},
    {"UranusPertJupiterSaturn", 9, "(-2, -4) (-1, -4) (1, -5) (1, -6) (2, -6, T) (3, -6, T) (4, -6)"},
};

// Finds a group by name. The returned reference points into the static map and stays valid,
// because nothing changes that map once it is built. A caller that writes const auto rows copies
// the span, not the rows it views.
const std::span<const SeriesRow>& Table(const std::string& name)
{
    auto it = Tables().find(name);
    // Throwing puts the unknown name into the failure message. An empty span in its place would
    // make a misspelled name look like a table of the wrong size.
    if (it == Tables().end()) throw std::runtime_error("no table " + name);
    return it->second;
}

// Compares keys position by position, because order matters as much as content: a secular row
// takes its argument from the row before it, so one that moved behind another periodic row would
// be multiplied by the wrong cosine and sine. The coefficients are left to
// PrintedCoefficientsAreInTheTables.
TEST(SeriesTables, EveryGroupHoldsItsRowKeysInOrder)
{
    for (const PrintedKeys& p : kPrintedKeys) {
        // Names the group in failures from this pass; "row 5" alone would not tell which table is
        // meant.
        SCOPED_TRACE(p.table);
        const auto rows = Table(p.table);
        const std::vector<Key> keys = ParseKeys(p.keys);
        // Tests the typed data before the table, so that a key lost or doubled in the text shows
        // up as a wrong count here and is not blamed on the generated rows. The cast keeps the
        // comparison between two signed values.
        ASSERT_EQ(static_cast<int>(keys.size()), p.rows);
        // This has to be an ASSERT: the loop below indexes rows up to keys.size() and would read
        // past the end of a shorter table. A failed ASSERT leaves the whole test, so the groups
        // after this one are not checked until the sizes agree.
        ASSERT_EQ(rows.size(), keys.size());
        // Going by index also copes with a repeated key. In NeptunePertUranus rows 0 and 7 are
        // both (1, 0) with power 0, and each is compared at its own place.
        for (size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(rows[k].i1, keys[k].i1) << "row " << k;
            EXPECT_EQ(rows[k].i, keys[k].i) << "row " << k;
            EXPECT_EQ(rows[k].it, keys[k].it) << "row " << k;
        }
    }
}

// Venus and Pluto print all their rows: the tables hold exactly those, in that order.
TEST(SeriesTables, VenusAndPlutoHoldExactlyThePrintedRows)
{
    // These seven groups are printed in full, so a row added or dropped on either side changes a
    // size and fails. Other groups may be printed in part, such as SunPertMars with 2 of its 13
    // rows, and would fail the size check if they were listed here.
    for (const char* name : {"VenusPertMercury", "VenusPertEarth", "VenusPertMars", "VenusPertJupiter",
                             "VenusPertSaturn", "PlutoPertJupiter", "PlutoPertSaturn"}) {
        SCOPED_TRACE(name);
        std::vector<const PrintedRow*> printed;
        // Picks out the group's rows and keeps their order. Turning p.table into a std::string
        // makes this a comparison of text; two const char pointers would be compared by address.
        // The stored pointers stay valid because kPrintedRows lives as long as the program.
        for (const PrintedRow& p : kPrintedRows)
            if (std::string(p.table) == name) printed.push_back(&p);
        const auto rows = Table(name);
        // The sizes must agree before one index is used on both sequences. VenusPertMercury, for
        // example, needs 4 rows on each side.
        ASSERT_EQ(rows.size(), printed.size());
        // The order checked is the printed one, which need not be sorted: after (6, 0),
        // PlutoPertJupiter goes on with (3, -1), (2, -1), (1, -1). Sorting either side would break
        // the match.
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].i1, printed[k]->i1) << "row " << k;
            EXPECT_EQ(rows[k].i, printed[k]->i) << "row " << k;
            EXPECT_EQ(rows[k].it, printed[k]->it) << "row " << k;
        }
    }
}

// Every printed coefficient, digit for digit. A key that occurs twice in a group (Neptune's (1, 0) in
// the Uranus group) is matched by its occurrence.
TEST(SeriesTables, PrintedCoefficientsAreInTheTables)
{
    // Counts how many times a key has come up so far. It is declared outside the loop so that the
    // counts carry over from one printed row to the next.
    std::map<std::string, int> seen;
    for (const PrintedRow& p : kPrintedRows) {
        char key[96];
        // The text serves both as the key into seen and as the trace of a failure. With the table
        // name in it, the same numbers in two groups are counted apart. The longest name has 23
        // characters, so 96 bytes hold it together with three ints of full length.
        std::snprintf(key, sizeof key, "%s (%d, %d, %d)", p.table, p.i1, p.i, p.it);
        SCOPED_TRACE(key);
        // operator[] creates a new count as 0, and the post-increment returns the number of
        // earlier rows with this key. NeptunePertUranus (1, 0, 0) gets 0 for the row that begins
        // with 32.3 and 1 for the later row whose DRC is 5.5.
        const int occurrence = seen[key]++;
        const SeriesRow* found = nullptr;
        int n = 0;
        // The order of the conditions matters: n++ is reached only when the key matches, so n
        // counts matches and not rows. With occurrence 1, the first match compares 0 and is passed
        // over, and the second sets found. r refers to the row inside the table, so its address is
        // still good after the loop.
        for (const SeriesRow& r : Table(p.table))
            if (r.i1 == p.i1 && r.i == p.i && r.it == p.it && n++ == occurrence) found = &r;
        // found stays null when the table lacks the key or holds it fewer times than it is
        // printed. The test has to stop then, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        const double got[6] = {found->dlc, found->dls, found->drc, found->drs, found->dbc, found->dbs};
        // There is no tolerance: the table's value must be the same double as the typed decimal.
        // 0.70 equals 0.7 and 0.00 equals 0, but a coefficient that had been scaled and scaled
        // back could differ in its last bit and fail. EXPECT lets the remaining coefficients be
        // reported too.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], p.c[k]) << "coefficient " << k;
    }
}

// The two rows share a key but not their coefficients, so neither is a copy of the other. Merging
// them would leave 23 rows in place of 24 and would also fail the key test and the coefficient
// test above.
TEST(SeriesTables, NeptunesUranusGroupHasTheKeyOneZeroTwice)
{
    int periodic = 0;
    // Asking for power 0 leaves out the T and T² rows of the first (1, 0). Without that condition
    // the count would be 4.
    for (const SeriesRow& r : qv::kNeptunePertUranusRows)
        if (r.i1 == 1 && r.i == 0 && r.it == 0) ++periodic;
    EXPECT_EQ(periodic, 2);
}

} // namespace
