/*
 * Keeps one printer for the whole run and prints plain text lines on it. The set-up dialog and the
 * output-file setter change that shared printer, so a choice made there holds for later print jobs
 * and for the page sizes reported here. Printing reads the page height once per job, before its
 * first line.
 */
#include "platform/ui/printing.hpp"

#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_placement.hpp"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace platform {

QPrinter& ProgramPrinter()
{
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

std::string ProgramPrinterName()
{
    QPrinter& p = ProgramPrinter();
    if (p.outputFormat() == QPrinter::PdfFormat) return "PDF";
    return FromUnicode(p.printerName());
}

int PrinterPageWidth()
{
    QPrinter& p = ProgramPrinter();
    return p.pageLayout().paintRectPixels(p.resolution()).width();
}

int PrinterPageHeight()
{
    QPrinter& p = ProgramPrinter();
    return p.pageLayout().paintRectPixels(p.resolution()).height();
}

void SetPrinterOutputFile(const std::string& pdfFile)
{
    QPrinter& p = ProgramPrinter();
    if (pdfFile.empty()) {
        p.setOutputFileName({});
        p.setOutputFormat(QPrinter::NativeFormat);
    } else {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(ToUnicode(pdfFile));
    }
}

bool RunPrinterSetup(QWidget* parent)
{
    const DialogDecision d = DecideDialog(DialogKind::Printer, "Print Setup", "");
    if (!d.showReal) {
        // An answer without a name counts as Cancel and leaves the printer as it was; an empty
        // name is an answer and selects the native printer.
        if (!d.answer || !d.answer->name) return false;
        SetPrinterOutputFile(*d.answer->name);
        return true;
    }
    QPrintDialog dialog(&ProgramPrinter(), parent ? parent : DialogOwner());
    dialog.setWindowTitle("Print Setup");
    return ExecPlacedDialog(dialog) == QDialog::Accepted;
}

void PrintTextLines(const std::vector<std::string>& lines, const std::string& fontName, int fontSize)
{
    QPrinter& printer = ProgramPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) throw FileError("Cannot open the printer");
    {
        // The canvas draws the symbol font's codes as their glyphs and scales points to the printer.
        Canvas canvas(&painter);
        canvas.font.Name = fontName;
        canvas.font.SetSize(fontSize > 0 ? fontSize : 10);
        canvas.brush.Style = BrushStyle::Clear;
        // At least 1, so that y moves on with each line and the page break can be reached.
        const int lineHeight = std::max(1, canvas.TextHeight("Wg"));
        const int pageHeight = PrinterPageHeight();
        int y = 0;
        for (const auto& line : lines) {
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

} // namespace platform
