/*
 * Holds one shared QPrinter, created on first use, which the name, page size, set-up and text
 * printing functions all go through. A change made in the set-up dialog therefore applies to the
 * next page size query and the next print.
 */
#include "core/ui/dialogs/printing.hpp"

#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace qv {

QPrinter& ProgramPrinter()
{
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
    // The paintable area inside the margins, at the printer's own resolution, and so in the units
    // a painter on it uses.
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
    {
        // The canvas draws the symbol font's codes as their glyphs and scales points to the printer.
        platform::Canvas canvas(&painter);
        canvas.font.Name = fontName;
        canvas.font.SetSize(fontSize > 0 ? fontSize : 10);
        canvas.brush.Style = platform::BrushStyle::Clear;
        // At least 1, so that y advances with each line.
        const int lineHeight = std::max(1, canvas.TextHeight("Wg"));
        const int pageHeight = PrinterPageHeight();
        int y = 0;
        for (const auto& line : lines) {
            // With a line height of 100 and a page height of 250, lines go to 0 and 100, and the
            // third starts a new page since 200 + 100 > 250. The test y > 0 keeps a line taller
            // than the page from leaving a blank page before it.
            if (y + lineHeight > pageHeight && y > 0) {
                printer.newPage();
                y = 0;
            }
            canvas.TextOut(0, y, line);
            y += lineHeight;
        }
    }
    painter.end();
}

} // namespace qv
