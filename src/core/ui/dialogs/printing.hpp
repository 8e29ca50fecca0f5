#pragma once
// The program's printer (one QPrinter for the run, as the component library's Printer object) and
// printing of text lines. With an output file name set (QPrinter::PdfFormat) "print" writes a PDF.
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace qv {

QPrinter& ProgramPrinter();

// The printer's name, empty when none is selected (PDF output counts as "PDF").
std::string ProgramPrinterName();

// Page size in printer pixels.
int PrinterPageWidth();
int PrinterPageHeight();

// The printer set-up dialog (through the dialogs service); true when confirmed.
bool RunPrinterSetup(QWidget* parent);

// Prints the lines as a text device would: one line after the other in the font (name and point
// size), a new page when the page is full. Throws platform::FileError when the printer cannot be
// opened.
void PrintTextLines(const std::vector<std::string>& lines, const std::string& fontName, int fontSize);

} // namespace qv
