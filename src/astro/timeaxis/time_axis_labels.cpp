/*
 * Turns moments on a time axis into column labels. ChooseTimeScale maps the time under one unit to
 * a scale code, and TimeAxisTickLabel applies that code to one column. It splits the column's
 * moment and the one a step earlier into calendar parts and labels the parts that differ. Nothing
 * is kept between columns except the two row flags, which are only switched on, so one cleared
 * TimeLabelRows has to serve all columns of an axis.
 */
#include "astro/timeaxis/time_axis_labels.hpp"

#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// A column's moment: the date (years without a year 0), the decimal hour and its parts, and the
// weekday of the date.
struct ColumnMoment
{
    int year = 0, month = 0, day = 0;
    double hour = 0;
    int wholeHour = 0;
    double fraction = 0; // of the hour
    int weekday = 0;

    // Cuts the hour into perHour equal slots counted from 0. At 14.76 h the fraction 0.76 lies in
    // slot 9 of 12 and in slot 45 of 60.
    int Slot(int perHour) const { return static_cast<int>(fraction * perHour); }
};

ColumnMoment Split(double T)
{
    const CalendarMoment m = CalendarMomentOf(T);
    ColumnMoment c;
    c.year = YearWithoutZero(m.Year);
    c.month = m.Month;
    c.day = m.Day;
    c.hour = m.Hour;
    c.weekday = m.Weekday;
    c.wholeHour = static_cast<int>(c.hour);
    c.fraction = c.hour - c.wholeHour;
    return c;
}

// Ratios of a scale threshold closer than this count as equal, so that a time per unit given in days
// meets its threshold whatever the rounding of the conversion to Julian centuries.
constexpr double ThresholdTolerance = 1e-9;

bool Below(double d, double limit)
{
    // A value equal to the limit up to rounding is not below it, so ChooseTimeScale goes on to the
    // next limit. For 0.05 the test fails from about 0.04999999995 up.
    return d < limit * (1 - ThresholdTolerance);
}

// The century labels (scale code 0). After year 0 a label marks the column where a century (or,
// as "**", a half century) begins; before year 1 the column whose next column (at nextT) begins it.
std::string CenturyLabel(const ColumnMoment& now, const ColumnMoment& before, double nextT)
{
    const int Y = now.year;
    if (Y > 0) {
        const int Yp = before.year;
        if (Y == Yp) return {};
        // Columns can lie several years apart, so a century that was stepped over counts too: from
        // 1897 to 1903 the remainders fall from 97 to 3, and 1903 is rounded down to 1900.
        if (Y % 100 == 0 || (Yp % 100 > 50 && Y % 100 < 50))
            return std::to_string(RoundDownToMultiple(Y, 100));
        if (Y % 50 == 0 || (Yp % 50 > 25 && Y % 50 < 25)) return "**";
        return {};
    }
    const ColumnMoment next = Split(nextT);
    if (Y == next.year) return {};
    // C++ gives negative remainders for negative years, so the tests use the sizes of both years.
    // With a yearly step, the column at -200 followed by -199 reads 200 BC.
    const int a = std::abs(Y);
    const int an = std::abs(next.year);
    if (a % 100 == 0 || (a % 100 < 50 && an % 100 > 50))
        return std::to_string(RoundUpToMultiple(a, 100)) + " BC";
    if (a % 50 == 0 || (a % 50 < 25 && an % 50 > 25)) return "**";
    return {};
}

} // namespace

std::int64_t RoundDownToMultiple(std::int64_t value, std::int64_t step)
{
    step = std::llabs(step);
    // Integer division truncates towards zero, which lands above a negative value: -150 by 100
    // gives -1, and -100 is above -150, so one more step down gives -200. The sign of step has no
    // effect.
    std::int64_t q = value / step;
    if (q * step > value) --q;
    return q * step;
}

std::int64_t RoundUpToMultiple(std::int64_t value, std::int64_t step)
{
    step = std::llabs(step);
    // Here truncation falls short for positive values: 150 by 100 gives 1, raised to 2 for 200.
    // For -150 the truncated -100 is already right.
    std::int64_t q = value / step;
    if (q * step < value) ++q;
    return q * step;
}

int ChooseTimeScale(double timePerUnit)
{
    // Days covered by one unit, scaled by the density, so a higher density picks a coarser scale.
    // With a density of 100 and one day per unit, d is 1, first below 1.4, which gives code 31.
    const double d = TimeLabelDensity * timePerUnit / 100 * DaysPerJulianCentury;
    // The limits must stay in ascending order, as the first one above d decides. The codes
    // themselves do not rise or fall with coarseness.
    if (Below(d, 0.000001)) return 110;
    if (Below(d, 0.000005)) return 100;
    if (Below(d, 0.00001)) return 91;
    if (Below(d, 0.0002)) return 92;
    // Unlike the other limits, this one includes equality: a d of 0.0005 still gives 93 instead of
    // moving on to 7.
    if (!(d > 0.0005 * (1 + ThresholdTolerance))) return 93;
    if (Below(d, 0.002)) return 7;
    if (Below(d, 0.0032)) return 71;
    if (Below(d, 0.012)) return 72;
    if (Below(d, 0.05)) return 6;
    if (Below(d, 0.12)) return 51;
    if (Below(d, 0.3)) return 5;
    if (Below(d, 0.8)) return 4;
    if (Below(d, 1.4)) return 31;
    if (Below(d, 2.6)) return 3;
    if (Below(d, 19)) return 2;
    if (Below(d, 300)) return 1;
    return 0;
}

TimeAxisLabel TimeAxisTickLabel(const TTradeTime* record, int code, TimeLabelRows& rows, double step,
                                double T)
{
    TimeAxisLabel label;
    const ColumnMoment now = Split(T);
    const ColumnMoment before = Split(T - step);
    if (now.year > 0)
        label.NonTrading = IsNonTradingDay(record, now.weekday, now.month, now.day, now.hour, true, false);

    // The flags compare single parts, so moments exactly a year apart agree in month, day and
    // hour, and moments a day apart agree in the hour. The text branches below therefore test the
    // year first, then month, day and hour.
    const bool yearChanged = now.year != before.year;
    const bool monthChanged = now.month != before.month;
    const bool dayChanged = monthChanged || now.day != before.day; // a new month is a new day
    const bool hourChanged = now.wholeHour != before.wholeHour;
    const bool tenthOrTwentieth = now.day == 10 || now.day == 20;

    // The texts, each made only where a label shows it.
    const bool monthFirst = TextOptions().DateOrder == 1;
    const auto mon = [&] { return std::string(MonthAbbreviation(now.month)); };
    // Years before 1 keep their minus sign here, while the century labels write BC.
    const auto year = [&] { return std::to_string(now.year); };
    const auto firstOfMonth = [&] { return monthFirst ? mon() + ".01" : "01." + mon(); };
    const auto dayMon = [&] {
        return monthFirst ? mon() + "." + TwoDigitText(now.day) : TwoDigitText(now.day) + "." + mon();
    };
    const auto dayMonth = [&] {
        return monthFirst ? TwoDigitText(now.month) + "." + TwoDigitText(now.day)
                          : TwoDigitText(now.day) + "." + TwoDigitText(now.month);
    };
    // The hour shown and its suffix on the 12-hour clock.
    const auto clock = [&](const std::string& minutes) {
        if (TextOptions().AmPmDisplay != 1) return TwoDigitText(now.wholeHour) + minutes;
        bool pm = false;
        double h12 = 0;
        HourTo12h(pm, h12, now.hour);
        return TwoDigitText(static_cast<int>(h12)) + minutes + (pm ? " PM" : " AM");
    };
    const auto hourText = [&] { return clock(":00"); };
    const auto minuteText = [&] { return clock(":" + TwoDigitText(now.Slot(60))); };

    const auto set = [&label](std::string text, int level = 0) {
        label.Text = std::move(text);
        label.Level = level;
    };
    const auto yearMajor = [&] { set(year(), 1); };

    switch (code) {
    case 0:
        set(CenturyLabel(now, before, T + step));
        break;
    case 1:
        if (yearChanged) {
            if (now.year % 10 == 0)
                set(year(), now.year % 50 == 0 ? 1 : 0);
            else
                set(now.year % 5 == 0 ? "**" : "*");
        }
        break;
    case 2:
        if (yearChanged)
            set(year(), now.year % 10 == 0 ? 1 : 0);
        else if (monthChanged)
            set("*");
        break;
    case 3:
    case 31:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(mon());
        else if (code == 31 && dayChanged && tenthOrTwentieth)
            set("**");
        break;
    case 4:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(firstOfMonth());
        else if (dayChanged)
            set(tenthOrTwentieth ? "**" : "*");
        break;
    case 5:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(firstOfMonth(), 1);
        else if (dayChanged)
            set(tenthOrTwentieth ? dayMonth() : "*");
        break;
    case 51:
        // Odd days from the 3rd get text and other days a minor tick. The 1st is left out of the
        // test because it normally begins a month and takes the month's name.
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(mon(), monthFirst ? 0 : 1);
        else if (dayChanged)
            set(now.day % 2 == 1 && now.day >= 3 ? dayMon() : "*");
        break;
    case 6:
        if (yearChanged)
            yearMajor();
        else if (dayChanged)
            set(dayMon());
        break;
    case 7:
    case 71:
    case 72:
    case 8:
    case 9:
    case 91:
    case 100:
    case 92:
    case 93:
    case 110: {
        if (yearChanged) {
            yearMajor();
            break;
        }
        if (dayChanged) {
            set(code == 7 || code == 71 || code == 72 ? dayMon() : dayMonth(), 1);
            break;
        }
        if (hourChanged) {
            if (code == 71)
                set(now.wholeHour % 2 == 0 ? hourText() : "*");
            else if (code == 72)
                set(now.wholeHour == 6 || now.wholeHour == 12 || now.wholeHour == 18 ? hourText() : "*");
            else
                set(hourText());
            break;
        }
        // Within the hour: a label where the slot of perHour changed, else a minor tick where the
        // finer slot did (finePerHour 0: none).
        const auto changed = [&](int perHour) { return now.Slot(perHour) != before.Slot(perHour); };
        // The finer test runs only if the coarse slot stood still. With 12 and 60, a column at
        // 10:05:30 after 10:04:30 enters slot 1 and reads 10:05; the next, at 10:06:30, stays in
        // slot 1 but has a new minute and gets the minor tick.
        const auto within = [&](int perHour, int finePerHour, auto text, int level = 0) {
            if (perHour != 0 && changed(perHour))
                set(text(), level);
            else if (finePerHour != 0 && changed(finePerHour))
                set("*");
        };
        const auto mediumTick = [] { return std::string("**"); };
        switch (code) {
        case 7:
            within(6, 0, mediumTick);
            break;
        case 8:
            within(0, 60, mediumTick);
            break;
        case 9:
            within(6, 60, mediumTick);
            break;
        case 91:
        case 100:
            within(60, 0, minuteText);
            break;
        case 92:
            within(12, 60, minuteText);
            break;
        case 93:
            within(6, 60, minuteText, now.Slot(60) == 0 ? 1 : 0);
            break;
        case 110:
            within(60, 360, minuteText);
            break;
        default:
            break;
        }
        break;
    }
    // An unknown code gives no text and sets no row, but the trading flag above still holds.
    default:
        break;
    }

    // The caption rows.
    switch (code) {
    case 0:
    case 1:
    case 2:
        rows.YearRow = true;
        break;
    // A column that begins no year asks for the date row even if it has no label.
    case 3:
        (yearChanged ? rows.YearRow : rows.DateRow) = true;
        break;
    case 31:
        if (yearChanged)
            rows.YearRow = true;
        else if (monthChanged)
            rows.DateRow = true;
        break;
    case 4:
        // Two separate tests: the first column of a year normally begins a month as well, and then
        // asks for both rows.
        if (yearChanged) rows.YearRow = true;
        if (monthChanged || (dayChanged && tenthOrTwentieth)) rows.DateRow = true;
        break;
    case 5:
        if (yearChanged)
            rows.YearRow = true;
        else if (monthChanged || (dayChanged && tenthOrTwentieth))
            rows.DateRow = true;
        break;
    // A month's start asks for no row here. Within a month a new day does, and so does a column on
    // an odd day from the 3rd even when no day begins there.
    case 51:
        if (yearChanged)
            rows.YearRow = true;
        else if (!monthChanged && (dayChanged || (now.day % 2 == 1 && now.day >= 3) ||
                                   (now.day == 1 && before.day != 29 && before.day != 31)))
            rows.DateRow = true;
        break;
    case 6:
    case 7:
    case 71:
    case 72:
    case 8:
    case 9:
    case 91:
    case 92:
    case 93:
    case 100:
    case 110:
        if (yearChanged)
            rows.YearRow = true;
        else if (dayChanged)
            rows.DateRow = true;
        break;
    default:
        break;
    }
    return label;
}

} // namespace qv
