/*
 * Places and scales controls, finds or loads fonts, and closes windows by caption. Placement is
 * worked out by a function of plain numbers, which the widget version feeds with the live cursor
 * and screen size. The symbol font check looks at the installed families first, then tries a font
 * file, and only then shows a message.
 */
#include "core/ui/windowservices/window_services.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <filesystem>

namespace qv {

QPoint PlaceAtCursorPosition(QPoint cursor, QSize size, QSize screen)
{
    const int cx = cursor.x(), cy = cursor.y(), w = size.width(), h = size.height();
    // Left of the cursor if that leaves a margin of 10, else right of it: at cx 500 a width of 200
    // gives x 300, at cx 205 it gives 205.
    int x = (cx - w >= 10) ? cx - w : cx;
    // This tests the cursor plus the width, not x, so it also overrides a left placement: cx 900,
    // width 200, screen 1000 gives 800, not 700.
    if (cx + w > screen.width()) x = screen.width() - w;
    if (x < 0) x = 1;
    int y = cy;
    if (cy + h > screen.height()) y = cy - h;
    if (y < 0) y = 1;
    return QPoint(x, y);
}

void PlaceControlAtCursor(QWidget* control, bool setLeft, bool setTop)
{
    if (!control) return;
    const QPoint p =
        PlaceAtCursorPosition(platform::CursorPosition(), control->size(), platform::ScreenSize());
    control->move(setLeft ? p.x() : control->x(), setTop ? p.y() : control->y());
}

void ApplyControlScale(QWidget* control)
{
    if (!control || ControlScalePercent <= 100) return;
    // Integer division drops the fraction (75 at 150 percent gives 112), and a second call
    // enlarges the already enlarged size.
    control->resize(control->width() * ControlScalePercent / 100,
                    control->height() * ControlScalePercent / 100);
}

bool FontInstalled(std::string_view family)
{
    const QString wanted = platform::ToUnicode(family).toUpper();
    for (const QString& f : platform::FontFamilies())
        if (f.toUpper() == wanted) return true;
    return false;
}

bool EnsureSymbolFont()
{
    if (FontInstalled(platform::kSymbolDrawingFamily)) return true;
    try {
        const std::filesystem::path file = ProgramPath("OrvuFont.ttf");
        // With the error code a failed file check counts as no file; other standard exceptions
        // also end in the message below.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec) &&
            platform::AddFontFile(QString::fromStdString(file.string())))
            return true;
    } catch (const std::exception&) {
    }
    platform::MessageBox("You should install OrvuFont.ttf font before using program !\n"
                         "(Start->Setting->Fonts->File->Set New Font)",
                         "");
    return false;
}

bool CloseWindowByCaption(std::string_view caption)
{
    const QString wanted = platform::ToUnicode(caption);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == wanted) {
            // Queued, so true means only that the close was requested; the window still exists on
            // return.
            QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

QFont MainWindowQFont()
{
    QFont font = platform::WidgetFont(MainWindowFont.Name, MainWindowFont.Size > 0 ? MainWindowFont.Size : 8);
    font.setBold(MainWindowFont.Style & FontStyleBold);
    font.setItalic(MainWindowFont.Style & FontStyleItalic);
    font.setUnderline(MainWindowFont.Style & FontStyleUnderline);
    font.setStrikeOut(MainWindowFont.Style & FontStyleStrikeOut);
    return font;
}

} // namespace qv
