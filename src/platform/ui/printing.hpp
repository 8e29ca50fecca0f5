#pragma once
// The print service: the program's printer (one QPrinter for the run, as the component library's
// Printer object), the dialog that chooses a printer or a PDF file for it, and printing of text
// lines. With a PDF file chosen, printing writes that file.
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {

QPrinter& ProgramPrinter();

// The printer's name, empty when none is selected (PDF output counts as "PDF").
std::string ProgramPrinterName();

// Page size in printer pixels.
int PrinterPageWidth();
int PrinterPageHeight();

// Output of the program's printer into the PDF file; an empty name goes back to the system printer.
void SetPrinterOutputFile(const std::string& pdfFile);

// The printer set-up dialog ("Print Setup"): a printer or a PDF file for the program's printer. It goes
// through the dialogs service: a DialogScript answers it with AnswerPrinter (a PDF file, or nothing
// for Cancel). True when confirmed.
bool RunPrinterSetup(QWidget* parent);

// Prints the lines as a text device would: one line after the other in the font (name and point
// size), a new page when the page is full. Throws platform::FileError when the printer cannot be
// opened.
void PrintTextLines(const std::vector<std::string>& lines, const std::string& fontName, int fontSize);

} // namespace platform
