#include "core/htmlreport/html_report.hpp"

#include "core/htmlreport/maker_web_site.hpp"

#include <cstdio>

namespace qv {

std::string HtmlReportHeader(std::string_view title)
{
    const std::string crlf = "\r\n";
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

std::string HtmlReportFooter()
{
    return HtmlReportFooter(std::time(nullptr));
}

std::string HtmlReportFooter(std::time_t now)
{
    // The short date-time form: day order as the platform writes it, "dd.mm.yyyy hh:nn".
    std::tm tm{};
    localtime_r(&now, &tm);
    char when[64];
    std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min);
    std::string s = "<b><center><b><font size=\"3\">Report created: ";
    s += when;
    s += "</font><font size=\"3\"><font color=\"#FF0000\"><br><p><b>";
    s += "<a href=\"";
    s += kMakerWebSite;
    s += "\">";
    s += MakerWebSiteText();
    s += "</a></b></p>";
    s += "<center>Quorvane<br></font>";
    if (s.size() > 255) s.resize(255);
    return s;
}

} // namespace qv
