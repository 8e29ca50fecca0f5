/*
 * Sets up the program's printer through scripted dialog answers, prints two lines and checks that
 * the chosen file really holds a PDF. The order matters: the set-up names the file that the
 * printing later writes. The printer is shared by the whole program, so the test empties its
 * output file before it ends.
 */
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "support/window_test_support.hpp"

#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::DialogScript;

std::string Head(const std::filesystem::path& file, std::size_t n)
{
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    // Cut to the bytes really read: a missing or short file then gives a shorter text, not one
    // padded with zeros.
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

// The printer set-up chooses a PDF file, which printing then writes; Cancel leaves the printer as it
// was.
TEST(PrintService, TheScriptedSetupChoosesAPdfFileAndCancelKeepsIt)
{
    testsupport::OwnProgramFolder home;
    const auto pdf = home.Folder() / "lines.pdf";
    {
        DialogScript script;
        // Answers are used in order: the first set-up gets the file, the second gets no value,
        // which stands for Cancel.
        script.AnswerPrinter(pdf.string()).AnswerPrinter(std::nullopt);
        EXPECT_TRUE(platform::RunPrinterSetup(nullptr));
        EXPECT_EQ(platform::ProgramPrinterName(), "PDF");
        EXPECT_FALSE(platform::RunPrinterSetup(nullptr));
        EXPECT_EQ(platform::ProgramPrinterName(), "PDF");
        ASSERT_EQ(script.Seen().size(), 2u);
        EXPECT_EQ(script.Seen()[0].kind, platform::DialogKind::Printer);
        EXPECT_EQ(script.Seen()[0].caption, "Print Setup");
    }
    EXPECT_GT(platform::PrinterPageWidth(), 0);
    EXPECT_GT(platform::PrinterPageHeight(), platform::PrinterPageWidth()) << "a portrait page";
    platform::PrintTextLines({"First line", "Second line"}, "DejaVu Sans", 10);
    EXPECT_EQ(Head(pdf, 5), "%PDF-");
    platform::SetPrinterOutputFile({});
    EXPECT_TRUE(platform::ProgramPrinter().outputFileName().isEmpty()) << "back to the system printer";
}

} // namespace
