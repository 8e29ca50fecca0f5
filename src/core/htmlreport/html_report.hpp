// The head and foot of the program's HTML reports.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace qv {

// "<head>" ... "<title>Title</title></head>" and the red centred title paragraph.
std::string HtmlReportHeader(std::string_view title);
// "Report created: " with the date and time, the link to the product's site and its name; at most
// 255 characters. `now` is the moment to print (default: the present moment).
std::string HtmlReportFooter();
std::string HtmlReportFooter(std::time_t now);

} // namespace qv
