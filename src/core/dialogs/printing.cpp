/*
 * Keeps one printer for the whole program and prints plain text on it. The setup dialog works on
 * that same object, so its choices apply to later page sizes and print runs.
 */
#include "core/dialogs/printing.hpp"

#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/dialogs.hpp"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace qv {

QPrinter& ProgramPrinter()
{
    // Created at the first call, because QPrinter needs the application object to exist.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

std::string ProgramPrinterName()
{
    QPrinter& p = ProgramPrinter();
    if (p.outputFormat() == QPrinter::PdfFormat) return "PDF";
    return platform::FromUnicode(p.printerName());
}

int PrinterPageWidth()
{
    QPrinter& p = ProgramPrinter();
    // Measured in pixels at the printer's current resolution, so the result can change after a
    // setup; ask again for each print run.
    return p.pageLayout().paintRectPixels(p.resolution()).width();
}

int PrinterPageHeight()
{
    QPrinter& p = ProgramPrinter();
    return p.pageLayout().paintRectPixels(p.resolution()).height();
}

bool RunPrinterSetup(QWidget* parent)
{
    QPrintDialog dialog(&ProgramPrinter(), parent);
    dialog.setWindowTitle("Print Setup");
    return platform::RunModal(dialog) == platform::mrOk;
}

void PrintTextLines(const std::vector<std::string>& lines, const std::string& fontName, int fontSize)
{
    QPrinter& printer = ProgramPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) throw platform::FileError("Cannot open the printer");
    platform::Font font;
    font.Name = fontName;
    font.SetSize(fontSize > 0 ? fontSize : 10);
    const QFont qfont = platform::ToQFont(font, printer.resolution());
    painter.setFont(qfont);
    const QFontMetrics metrics(qfont, &printer);
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int pageHeight = PrinterPageHeight();
    int y = 0;
    for (const auto& line : lines) {
        // With page height 1000 and line height 300 the fourth line would end at 1200 and starts a
        // new page. The y > 0 test avoids a blank page when one line is taller than the page.
        if (y + lineHeight > pageHeight && y > 0) {
            printer.newPage();
            y = 0;
        }
        // drawText places the baseline, so the ascent is added to the line's top. Long lines are
        // not wrapped.
        painter.drawText(0, y + metrics.ascent(), platform::ToUnicode(line));
        y += lineHeight;
    }
    painter.end();
}

} // namespace qv
