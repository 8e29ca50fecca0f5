/*
 * Checks the HTML put before and after a report: the head with its title, and the foot with the
 * creation time and a link. The foot can take an explicit time or read the program's local clock,
 * which the second test replaces for one call.
 */
#include "core/htmlreport/html_report.hpp"
#include "core/htmlreport/maker_web_site.hpp"
#include "platform/local_clock.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

TEST(HtmlReportTest, HeadAndFoot)
{
    const std::string head = HtmlReportHeader("Cycles");
    // The title is expected twice, in the title tag and in the red heading.
    EXPECT_EQ(head, "<head>\r\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
                    "<meta http-equiv=\"Content-Language\" content=\"en-us\">\r\n"
                    "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\r\n"
                    "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
                    "<title>Cycles</title></head>"
                    "<p align=\"center\"><b><font color=\"#FF0000\" size=\"5\">Cycles</font></b></p> "
                    "<p>&nbsp;</p><br><br>");
    const std::string foot = HtmlReportFooter(0);
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(foot.rfind("<b><center><b><font size=\"3\">Report created: ", 0), 0u);
    EXPECT_NE(foot.find("</font><font size=\"3\"><font color=\"#FF0000\"><br><p><b>"), std::string::npos);
    EXPECT_EQ(foot.substr(foot.size() - 11), "<br></font>");
    EXPECT_NE(foot.find(std::string("<a href=\"") + kMakerWebSite + "\">quorvane.org</a>"),
              std::string::npos);
    EXPECT_LE(foot.size(), 255u);
}

// The footer of the present moment reads the program's clock (so tests and the program agree on it).
TEST(HtmlReportTest, TheFooterOfNowTakesTheLocalClock)
{
    platform::SetLocalClock([] { return platform::LocalClockTime{2004, 3, 5, 14, 7, 9, 0}; });
    const std::string foot = HtmlReportFooter();
    // Done before the check, so that the fixed clock does not stay set for later tests.
    platform::SetLocalClock({});
    EXPECT_EQ(foot.rfind("<b><center><b><font size=\"3\">Report created: 05.03.2004 14:07</font>", 0), 0u)
        << foot;
}

} // namespace
