/*
 * Calculates picture sizes and builds the related texts without keeping state: the recent list
 * belongs to the caller and is changed in place. Pairs hold the height first, while the displayed
 * text puts the width first.
 */
#include "core/pictures/picture_sizes.hpp"

#include "core/base/delphi_math.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

double StartPercent(double size, double screen)
{
    const double p = screen > 0 ? size * 100.0 / screen : 100.0;
    // An infinite or NaN ratio is replaced by 100 before clamping, since a NaN would not compare
    // with the limits.
    return ClampDouble(1.0, 100.0, std::isfinite(p) ? p : 100.0);
}

TRect PictureRectangle(bool printer, int referenceWidth, int referenceHeight, double widthPercent,
                       double heightPercent)
{
    const int w = static_cast<int>(Round(referenceWidth * widthPercent / 100.0));
    const int h = static_cast<int>(Round(referenceHeight * heightPercent / 100.0));
    TRect r{0, 0, w, h};
    if (printer) {
        // A page of 2100 by 2970 at 50 percent gives w = 1050 and h = 1485; the rectangle then
        // runs from 525 to 1575 across and from 59 to 1544 down.
        r.Top = referenceHeight / 50;
        r.Left = (referenceWidth - w) / 2;
        r.Right = r.Left + w;
        r.Bottom = r.Top + h;
    }
    return r;
}

void AddRecentPictureSize(std::vector<PictureSizePair>& list, double heightPercent, double widthPercent)
{
    const PictureSizePair pair{heightPercent, widthPercent};
    if (std::find(list.begin(), list.end(), pair) != list.end()) return;
    // A full list is cut to 24 pairs first, which drops the oldest, so the insertion brings it
    // back to 25.
    if (static_cast<int>(list.size()) >= MaxRecentPictureSizes) list.resize(MaxRecentPictureSizes - 1);
    list.insert(list.begin(), pair);
}

double DragPercent(int drag, int box)
{
    if (box <= 0) return 100.0;
    // The sign of the drag does not matter: -50 in a box of 200 gives 25, and a drag past the box
    // stays at 100.
    return ClampDouble(1.0, 100.0, std::abs(drag) * 100.0 / box);
}

std::string RecentSizeEntryText(const PictureSizePair& pair)
{
    return "W=" + FloatToCompactText(false, pair.second) + "  " +
           "H=" + FloatToCompactText(false, pair.first);
}

std::string PictureResolutionText(bool printer, int width, int height, const std::string& printerName)
{
    if (printer) {
        if (printerName.empty()) return {};
        return "Your printer: " + std::to_string(width) + "x" + std::to_string(height) + " (" +
               printerName.substr(0, 20) + ")";
    }
    return "Your monitor: " + std::to_string(width) + "x" + std::to_string(height);
}

std::string PictureFileWithExtension(const std::string& fileName, int format)
{
    static const char* const ext[] = {".bmp", ".jpg", ".gif"};
    if (format < 0 || format > 2) return fileName;
    std::filesystem::path p(fileName);
    // Replaces the last extension or appends one if there is none: with format 1, "chart.bmp" and
    // "chart" both become "chart.jpg".
    p.replace_extension(ext[format]);
    return p.string();
}

} // namespace qv
