#pragma once
// A chart as a picture: the 'Save picture as ...' dialog, then the picture painted into a bitmap
// (saved as BMP, JPEG or GIF, or put on the clipboard) or onto the program's printer, each under its
// header.
#include "core/geometry/rect.hpp"

#include <functional>
#include <string>

class QWidget;

namespace platform {
class Canvas;
}

namespace qv {

// Paints the picture into the rectangle of the canvas.
using PicturePainter = std::function<void(platform::Canvas& Canvas, const TRect& Rect)>;

// The dialog proposes the source's size; false when it was cancelled (nothing written). A file takes
// the dialog's name with the format's extension; printing runs as the job "Document Printing ..."
// clipped to the output rectangle, with HideWhilePrinting hidden meanwhile. A file that cannot be
// written throws platform::FileError; the bitmap is freed in every case.
bool OutputPicture(const QWidget& Source, const PicturePainter& Paint, QWidget* HideWhilePrinting = nullptr);
// The same with the size the dialog proposes and its header text ("NO_HEADER": the dialog offers no
// header).
bool OutputPictureSized(int Height, int Width, const std::string& Header, const PicturePainter& Paint,
                        QWidget* HideWhilePrinting = nullptr);

} // namespace qv
