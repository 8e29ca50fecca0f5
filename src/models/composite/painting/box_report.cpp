/*
 * Builds a report page and its pictures in memory, then saves them to disk in a separate step.
 * BuildBoxReport derives one base name from the page's file name and uses it both in the img tags
 * and as the picture names, so the two match. Each picture is painted at once into its own image
 * by a callback that calls the shared chart painters. WriteBoxReport takes the finished lines and
 * images and needs neither the Box nor the painters. Its order matters: pictures first, then the
 * page that refers to them.
 */
#include "models/composite/painting/box_report.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/tables/html_table.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/box/composite_box.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

namespace qv::composite {

namespace {

// Limits a line to 255 bytes; a shorter one passes unchanged. Only the lines built from a legend
// or a picture name go through it.
std::string Cut255(std::string Line)
{
    if (Line.size() > 255) Line.resize(255);
    return Line;
}

QImage Picture(int Width, int Height, const std::function<void(platform::Canvas&, const TRect&)>& Paint)
{
    // A QImage of zero width or height is null and cannot be painted on, hence the minimum of 1
    // pixel. Paint still gets the sizes as passed in.
    QImage image(std::max(Width, 1), std::max(Height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the canvas before the image is returned, so no painter is still
        // active on it.
        platform::Canvas canvas(&image);
        Paint(canvas, TRect{0, 0, Width, Height});
    }
    return image;
}

} // namespace

std::string ReportPictureBase(const std::string& HtmlFileName)
{
    std::string base;
    for (char c : std::filesystem::path(HtmlFileName).filename().string()) {
        if (c == ' ' || c == '.') continue;
        // Only the ASCII letters A to Z are lowered; other bytes are kept as they are, whatever
        // the locale.
        base += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return base;
}

BoxReport BuildBoxReport(const TCompositeBox& Box, const SumChartView& View, const std::string& HtmlFileName,
                         int Width, int Height, const BoxReportStyle& Style)
{
    BoxReport r;
    const std::string base = ReportPictureBase(HtmlFileName);
    const TFindDynamic* series = Box.FindDynamic;
    // Moments in the exchange's time: the zone history's offset in force at each.
    const auto D = [&](double T) {
        // Without a series there is no zone history, and the moments are written with offset 0.
        const double hours = series ? series->TimeSet.TimeZone().OffsetAtT(T, series->GetReferenceT()) : 0;
        return FormatDateTimeText(10, false, T, hours);
    };
    const double lbc = Box.Profile ? Box.Profile->GetLBC() : EmptyValue;
    const double firstT = series ? series->TMin : EmptyValue;
    std::string caption;
    IndicatorCaption(Box.AnalyzedIndex, caption);
    std::string legend = "<br><i>red line-" + HtmlEscape(caption) + " , black line - composite</i><br>";

    auto& l = r.Lines;
    l.push_back("<html><body>");
    l.push_back("<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>" + HtmlEscape(Style.Title) +
                "</b></font></p><br><br>");
    l.push_back(
        "<br><p><i><center><font color=\"#0000FF\" size=\"4\">To calculate these composits we used the "
        "price points from " +
        D(firstT) + " to " + D(lbc) + "<br>");
    const std::string shown = D(Box.ViewFirstT) + " - " + D(Box.ViewLastT) + "<br>";
    // Three cases by the LBC. Before the first shown moment, the whole range is forecast; from the
    // first moment up to but not including the last, both intervals are written; at or after the
    // last, or with no LBC, only the displayed one. The legend is emptied here, so this must run
    // before the summary line that appends it.
    if (!IsEmptyValue(lbc) && lbc < Box.ViewFirstT) {
        l.push_back("Forecast interval: " + shown);
        if (!Style.LegendOffInsideRange) legend.clear();
    } else if (!IsEmptyValue(lbc) && lbc < Box.ViewLastT) {
        l.push_back("Displayed time interval: " + shown);
        l.push_back("Forecast interval: " + D(lbc) + " - " + D(Box.ViewLastT) + " (red region)<br>");
        if (Style.LegendOffInsideRange) legend.clear();
    } else {
        l.push_back("Displayed time interval: " + shown);
    }
    l.push_back("</i></p></font><br>");
    l.push_back(Cut255("<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Summary Influence of " +
                       std::to_string(Box.Terms.size()) + " Composits</font></b>" + legend + "</p><br>"));
    const std::string sum = base + "_sum.jpg";
    l.push_back(Cut255("<center><p><img border=\"0\" src=\"" + sum + "\"></p></center>"));
    // The lambda captures by reference, which holds because Picture calls it before returning.
    r.Pictures.emplace_back(sum, Picture(Width, Height, [&](platform::Canvas& C, const TRect& R) {
                                PaintSumChart(Box, View, C, R, false);
                            }));
    l.push_back("<br><br>");
    l.push_back("<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Separate Influence for Each "
                "Composite</font></b></p><br><br>");
    for (std::size_t i = 0; i < Box.Terms.size(); ++i) {
        // Terms are numbered from 0 in Box order: "My Box.htm" with two terms gives
        // myboxhtm_sum.jpg, myboxhtm_0.jpg and myboxhtm_1.jpg.
        const std::string name = base + "_" + std::to_string(i) + ".jpg";
        l.push_back(Cut255("<center><p><img border=\"0\" src=\"" + name + "\"></p></center><br>"));
        const TCompTerm& term = *Box.Terms[i];
        // Width and height fall back separately, so a style may set just one of them.
        const int w = Style.TermWidth > 0 ? Style.TermWidth : Width;
        const int h = Style.TermHeight > 0 ? Style.TermHeight : Height;
        r.Pictures.emplace_back(name, Picture(w, h, [&](platform::Canvas& C, const TRect& R) {
                                    PaintTermPicture(term, C, R, Box.ViewFirstBar, Box.ViewLastBar);
                                }));
    }
    l.push_back("</html></body>");
    return r;
}

bool WriteBoxReport(const BoxReport& Report, const std::string& HtmlFileName, int Quality, std::string& Error)
{
    const std::filesystem::path folder = std::filesystem::path(HtmlFileName).parent_path();
    // Names the file being written at the moment, so that the handler can report it whichever save
    // threw.
    std::string current;
    try {
        for (const auto& [name, image] : Report.Pictures) {
            current = (folder / name).string();
            SaveBitmapAsJpeg(image, current, Quality);
        }
        current = HtmlFileName;
        std::string page;
        for (const std::string& line : Report.Lines)
            page += line + "\n";
        platform::SaveFileAtomically(HtmlFileName, page);
    } catch (const std::exception& e) {
        // Pictures saved before the failure stay in the folder. Error is set on this path only.
        Error = "Cannot write the file " + current + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace qv::composite
