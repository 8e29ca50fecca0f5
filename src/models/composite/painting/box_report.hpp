#pragma once
// The Composite Box's HTML report: the page (the price points used, the shown and forecast intervals,
// the summary picture and one picture per term) and its JPEG pictures, built in memory and then
// written into the page's folder, the pictures first and the page last, each file atomically. A
// file that cannot be written stops the writing and is reported by name; the page is then not
// written, so no page refers to a missing picture.
#include "models/composite/painting/box_painting.hpp"

#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace qv::composite {

struct BoxReport
{
    std::vector<std::string> Lines;                       // the page, line by line
    std::vector<std::pair<std::string, QImage>> Pictures; // plain file name, picture
};

// The pictures' base name of a page file: its name without the folder, blanks and dots, in lower
// case ("My Box.htm" gives "myboxhtm").
std::string ReportPictureBase(const std::string& HtmlFileName);

// The page and its pictures of Width x Height pixels (the sum chart, then every term, ticked or not,
// over the shown bars).
// What the first version's report does differently: its title, the term pictures' own size, and the
// legend left out while the LBC lies inside the shown range (instead of before it).
struct BoxReportStyle
{
    std::string Title = "Composite report";
    int TermWidth = 0, TermHeight = 0; // 0: the sum picture's size
    bool LegendOffInsideRange = false;
};
BoxReport BuildBoxReport(const TCompositeBox& Box, const SumChartView& View, const std::string& HtmlFileName,
                         int Width, int Height, const BoxReportStyle& Style = {});

// The pictures (JPEG of the given quality) next to the page, then the page. False with Error naming
// the file that could not be written.
bool WriteBoxReport(const BoxReport& Report, const std::string& HtmlFileName, int Quality,
                    std::string& Error);

} // namespace qv::composite
