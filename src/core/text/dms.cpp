#include "core/text/dms.hpp"

#include "core/base/delphi_math.hpp"

#include <climits>
#include <cmath>

namespace qv {

// The arithmetic is carried out in extended precision, as the program's formulas were written for.
namespace {

using Ext = long double;

// Nearest integer, halves to even: rint gives nearbyint's value (both round in the current mode)
// without saving and restoring the floating-point environment, which every bar of a table paid for.
Ext RoundExt(Ext x)
{
    return std::rint(x);
}

// An integer part as int; values out of range saturate and NaN gives 0.
int ToInt(Ext x)
{
    if (std::isnan(x)) return 0;
    if (x >= static_cast<Ext>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<Ext>(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
}

// The D.MMSS value rounded to four decimals, as whole units of 1/10000, split into its sign and its
// degrees, minutes and seconds digits.
struct PackedParts
{
    Ext sign = 1;
    Ext d = 0, m = 0, s = 0;
};

PackedParts Unpack(double dms)
{
    PackedParts p;
    Ext n = RoundExt(static_cast<Ext>(dms) * 10000);
    if (n < 0) {
        p.sign = -1;
        n = -n;
    }
    p.d = TruncExt(n / 10000);
    Ext mmss = n - p.d * 10000;
    p.m = TruncExt(mmss / 100);
    p.s = mmss - p.m * 100;
    return p;
}

} // namespace

double DmsToDecimal(double dms)
{
    PackedParts p = Unpack(dms);
    return static_cast<double>(p.sign * (p.d + p.m / 60 + p.s / 3600));
}

double DecimalToDms(double value)
{
    Ext a = RoundExt(std::fabs(static_cast<Ext>(value)) * 10000) / 10000;
    Ext d = TruncExt(a);
    Ext m = TruncExt(RoundExt((a - d) * 60 * 10000) / 10000);
    Ext s = RoundExt(3600 * a - 3600 * d - 60 * m);
    Ext r = d + m / 100 + s / 10000;
    return static_cast<double>(value < 0 ? -r : r);
}

double DecimalToDmsRounded(double value)
{
    Ext a = std::fabs(static_cast<Ext>(value));
    Ext d = TruncExt(a);
    Ext m = TruncExt((a - d) * 60);
    Ext s = RoundExt(3600 * a - 3600 * d - 60 * m);
    if (s >= 60) {
        m += 1;
        s = 0;
    }
    if (m >= 60) { // the carried minute completes a degree
        m -= 60;
        d += 1;
    }
    Ext r = d + m / 100 + s / 10000;
    return static_cast<double>(value < 0 ? -r : r);
}

double DmsRoundToMinutes(double dms)
{
    PackedParts p = Unpack(dms);
    if (p.s >= 30) {
        if (p.m == 59) {
            p.m = 0;
            p.d += 1;
        } else {
            p.m += 1;
        }
    }
    return static_cast<double>(p.sign * (p.d + p.m / 100));
}

void SplitDms(int& d, int& m, int& s, double dms)
{
    PackedParts p = Unpack(dms);
    if (p.s >= 100) { // cannot come out of the four-decimal split; kept as a guard
        p.s -= 100;
        p.m += 1;
    }
    d = ToInt(p.d) * static_cast<int>(p.sign);
    m = ToInt(p.m);
    s = ToInt(p.s);
}

double DmsFromParts(int d, int m, int s)
{
    Ext r = std::fabs(static_cast<Ext>(d)) + static_cast<Ext>(m) / 100 + static_cast<Ext>(s) / 10000;
    return static_cast<double>(d < 0 ? -r : r);
}

void SplitDegMinSec(int& d, int& m, int& s, int& h, double value)
{
    Ext a = std::fabs(static_cast<Ext>(value));
    Ext dd = TruncExt(a);
    Ext mm = TruncExt((a - dd) * 60);
    Ext rest = 3600 * a - 3600 * dd - 60 * mm;
    Ext ss = TruncExt(rest);
    Ext hh = TruncExt((rest - ss) * 100);
    d = value < 0 ? -ToInt(dd) : ToInt(dd);
    m = ToInt(mm);
    s = ToInt(ss);
    h = ToInt(hh);
}

} // namespace qv
