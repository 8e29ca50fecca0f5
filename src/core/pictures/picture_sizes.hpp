#pragma once
// The arithmetic of the 'Save picture as ...' dialog: starting percentages, the picture rectangle
// on the screen or the printer page, the recent sizes, a drag in the preview box, and its texts.
#include "core/geometry/rect.hpp"

#include <string>
#include <utility>
#include <vector>

namespace qv {

inline constexpr int MaxRecentPictureSizes = 25;

// (height percent, width percent), most recent first.
using PictureSizePair = std::pair<double, double>;

// Width and height percentages of a thing of `size` pixels on a screen of `screen` pixels, each
// limited to 1..100.
double StartPercent(double size, double screen);

// The picture rectangle: (0, 0, round(refW x W / 100), round(refH x H / 100)); on the printer the
// rectangle is centred horizontally on the page with its top at a fiftieth of the page height.
TRect PictureRectangle(bool printer, int referenceWidth, int referenceHeight, double widthPercent,
                       double heightPercent);

// Adds (height, width): nothing changes when the pair is already there; otherwise it goes first
// and the list keeps at most 25 pairs.
void AddRecentPictureSize(std::vector<PictureSizePair>& list, double heightPercent, double widthPercent);

// A drag of `drag` pixels in a box `box` pixels wide (or high) gives |drag| x 100 / box, 1..100.
double DragPercent(int drag, int box);

// "W=" + width + "  " + "H=" + height, numbers as compact text.
std::string RecentSizeEntryText(const PictureSizePair& pair);

// "Your printer: WxH (name, 20 characters)" (empty without a printer) or "Your monitor: WxH".
std::string PictureResolutionText(bool printer, int width, int height, const std::string& printerName);

// The name with ".bmp", ".jpg" or ".gif" by the format 0..2 (other formats: unchanged).
std::string PictureFileWithExtension(const std::string& fileName, int format);

} // namespace qv
