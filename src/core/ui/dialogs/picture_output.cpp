/*
 * Asks for destination and size, then runs the same two steps on either a printer or a bitmap:
 * DrawPictureHeader draws the header and sets the body rectangle, and the caller's painter fills
 * that body. OutputPicture only supplies a widget's size and an empty header to
 * OutputPictureSized.
 */
#include "core/ui/dialogs/picture_output.hpp"

#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <string>

namespace qv {

bool OutputPicture(const QWidget& Source, const PicturePainter& Paint, QWidget* HideWhilePrinting)
{
    return OutputPictureSized(Source.height(), Source.width(), "", Paint, HideWhilePrinting);
}

bool OutputPictureSized(int Height, int Width, const std::string& Header, const PicturePainter& Paint,
                        QWidget* HideWhilePrinting)
{
    TRect rect{};
    std::string header = Header, fileName;
    int format = 0, destination = 0;
    if (!ExecuteSavePictureDialog({0, 1, 2}, rect, false, Height, Width, header, 255, format, fileName,
                                  destination))
        return false;
    if (destination == 2) {
        // The destructor shows the widget again on every way out of the printer branch, including
        // an exception from Paint.
        struct Shown
        {
            QWidget* w;
            ~Shown()
            {
                if (w) w->show();
            }
        } shown{HideWhilePrinting};
        if (HideWhilePrinting) HideWhilePrinting->hide();
        QPrinter& printer = platform::ProgramPrinter();
        printer.setDocName(QStringLiteral("Document Printing ..."));
        QPainter painter;
        if (!painter.begin(&printer)) return true;
        painter.setClipRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
        {
            // The canvas lives in its own block so that it is gone before the painter it draws
            // through is ended.
            platform::Canvas canvas(&painter);
            TRect body{};
            DrawPictureHeader(canvas, rect, header, body);
            Paint(canvas, body);
        }
        painter.setClipping(false);
        painter.end();
        return true;
    }
    // The bitmap reaches from the origin to the rectangle's right and lower edges, so drawing
    // needs no shift. At least one pixel each way avoids a null image.
    QImage bitmap(std::max(rect.Right, 1), std::max(rect.Bottom, 1), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before painting.
    bitmap.fill(Qt::white);
    {
        // The block ends the painting before the bitmap is copied or saved.
        platform::Canvas canvas(&bitmap);
        TRect body{};
        DrawPictureHeader(canvas, rect, header, body);
        Paint(canvas, body);
    }
    if (destination == 1)
        platform::SetClipboardImage(bitmap);
    else
        SaveBitmapInFormat(bitmap, fileName, format);
    return true;
}

} // namespace qv
