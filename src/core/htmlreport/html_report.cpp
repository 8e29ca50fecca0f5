/*
 * Returns the opening and closing markup of an HTML report as strings and writes no file itself.
 * Both footer overloads only break a moment into local calendar fields; FooterAt does the
 * formatting, so the two give the same layout.
 */
#include "core/htmlreport/html_report.hpp"

#include "core/htmlreport/maker_web_site.hpp"
#include "platform/local_clock.hpp"

#include <cstdio>

namespace qv {

std::string HtmlReportHeader(std::string_view title)
{
    const std::string crlf = "\r\n";
    // Copied because std::string's operator+ does not generally accept a string_view.
    std::string t(title);
    std::string s = "<head>" + crlf;
    s += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">" + crlf;
    s += "<meta http-equiv=\"Content-Language\" content=\"en-us\">" + crlf;
    s += "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">" + crlf;
    s += "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">" + crlf;
    s += "<title>" + t + "</title></head>";
    s += "<p align=\"center\"><b><font color=\"#FF0000\" size=\"5\">" + t +
         "</font></b></p> <p>&nbsp;</p><br><br>";
    return s;
}

namespace {

// The footer of a report made on that day at that hour and minute.
std::string FooterAt(int year, int month, int day, int hour, int minute)
{
    // The short date-time form: day order as the platform writes it, "dd.mm.yyyy hh:nn".
    char when[64];
    std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d", day, month, year, hour, minute);
    std::string s = "<b><center><b><font size=\"3\">Report created: ";
    s += when;
    s += "</font><font size=\"3\"><font color=\"#FF0000\"><br><p><b>";
    s += "<a href=\"";
    s += kMakerWebSite;
    s += "\">";
    s += MakerWebSiteText();
    s += "</a></b></p>";
    s += "<center>Quorvane<br></font>";
    // The site address counts twice, as link and as text. At present the footer has 198 characters
    // and stays whole; a longer one would lose its closing tags first.
    if (s.size() > 255) s.resize(255);
    return s;
}

} // namespace

std::string HtmlReportFooter()
{
    const platform::LocalClockTime now = platform::LocalTimeNow();
    return FooterAt(now.Year, now.Month, now.Day, now.Hour, now.Minute);
}

std::string HtmlReportFooter(std::time_t now)
{
    std::tm tm{};
    localtime_r(&now, &tm);
    // std::tm counts years from 1900 and months from 0, while FooterAt prints its arguments as
    // they are: tm_mon 0 must arrive as 1.
    return FooterAt(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
}

} // namespace qv
