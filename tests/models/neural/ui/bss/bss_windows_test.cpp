// "Buy/Sell Signals Algorithm Editor" and the strategy report offscreen.
#include "core/ui/dialogs/number_field.hpp"
#include "models/neural/ui/bss/bss_editor.hpp"
#include "models/neural/ui/bssreport/bss_report_windows.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Test data for the windows: 400 daily closes starting on 1 January 2020, the matching time axis,
// and a model line over the same indices. The line uses the same two sines as the prices, scaled
// by 0.004 around 0.5 (10 becomes 0.04, 4 becomes 0.016), so its swings follow those of the
// prices.
struct Waves
{
    std::unique_ptr<TTime_Set> Series = seriestest::Series(seriestest::Day);
    TOrvuDoubleList Axis, Line;
    Waves()
    {
        for (int i = 0; i < 400; ++i) {
            // The last term moves odd days up by 1.5 and even days down by 1.5, so neighbouring
            // closes differ even where the sines are flat. Day 0 closes at 100 - 1.5 = 98.5. The
            // model line leaves this jitter out.
            const double c = 100.0 + 10 * std::sin(i / 6.0) + 4 * std::sin(i / 2.3) + (i % 2 ? 1.5 : -1.5);
            seriestest::AddClose(*Series, seriestest::At(2020, 1, 1) + i * seriestest::Day, c);
            Axis.Add(seriestest::At(2020, 1, 1) + i * seriestest::Day);
            Line.Add(0.5 + 0.04 * std::sin(i / 6.0) + 0.016 * std::sin(i / 2.3));
        }
    }
    // Builds editor input with two lines over the same values and one record with MinWing 5.
    // History is a plain pointer into Series, which Waves goes on owning, so Waves must outlive an
    // editor built from this data. Border is the one part the tests vary.
    TBSSEditorData Data(int Border)
    {
        TBSSEditorData d;
        d.History = Series.get();
        d.TimeAxis = Axis;
        d.Lines.emplace_back(Line, "NN: Close");
        d.Lines.emplace_back(Line, "Lin: Close");
        TBSSAlgorithmRec r;
        r.MinWing = 5;
        d.Records.push_back(r);
        d.LBCIndex = 100;
        // The last valid index of the 400 points. A change to the loop count in the constructor
        // has to be matched here.
        d.LastIndex = 399;
        d.TestBorderIndex = Border;
        return d;
    }
};

class BSSWindows : public ::testing::Test
{
protected:
    // Qt needs its application object before a widget is created, so the windows are built in the
    // test bodies and not as fixture members.
    void SetUp() override { testsupport::Application(); }
    testsupport::OwnProgramFolder home;
    Waves waves;
};

} // namespace

TEST_F(BSSWindows, EditorOffersIntervalsAndRecalculates)
{
    // With the border at 104 just five points, 100 to 104, lie before it, and the list has one
    // interval fewer than with the border at 300.
    TWWQV_BSS near(waves.Data(104));
    near.show();
    EXPECT_EQ(near.ComboBox2->count(), 2);
    TWWQV_BSS far(waves.Data(300));
    far.show();
    // Stops the test here if the third interval is missing, because index 2 is selected below.
    ASSERT_EQ(far.ComboBox2->count(), 3);
    EXPECT_EQ(far.ComboBox1->count(), 2);
    // Showing the window already runs an analysis, over the whole range from LBCIndex to
    // LastIndex.
    EXPECT_EQ(far.Analysed, std::make_pair(100, 399));
    EXPECT_FALSE(far.Summary.empty());
    EXPECT_FALSE(far.RichEditInfo->toPlainText().isEmpty());
    far.ComboBox2->setCurrentIndex(2);
    // The handler is called directly, so the recalculation happens whether or not a selection made
    // in code triggers it. The interval at index 2 then ends at the border, 300.
    far.ComboBox1Click();
    EXPECT_EQ(far.Analysed, std::make_pair(100, 300));
    // Sets a view of nine points by hand. ViewButton(2) is expected to leave a view this narrow
    // unchanged.
    far.Visible = {110, 118};
    far.ViewButton(2);
    EXPECT_EQ(far.Visible, std::make_pair(110, 118));
}

TEST_F(BSSWindows, GridSearchResultsArePickedAndOkKeepsTheRecord)
{
    TWWQV_BSS w(waves.Data(300));
    w.show();
    w.BitBtn2Click();
    // The search has to find something before the first result and the first row are read below.
    ASSERT_FALSE(w.Results.empty());
    EXPECT_LE(w.Results.size(), 49u);
    // List rows and Results run in parallel: row 0 stands for Results[0], which the pick below
    // relies on.
    ASSERT_EQ(w.ListBox1->count(), static_cast<int>(w.Results.size()));
    EXPECT_EQ(w.ListBox1->item(0)->text().left(6), QStringLiteral("Pofit="));
    w.ListBox1->setCurrentRow(0);
    w.ListBox1Click();
    EXPECT_DOUBLE_EQ(w.Frame->GetAlgorithm().MinWing, w.Results[0].Algorithm.MinWing);
    // Changes the value after the pick, so the 17 found in the record must come from the frame at
    // the time of OK, not from the picked result or the original 5.
    w.Frame->NumInp3->setValue(17);
    w.BitBtn4->click();
    EXPECT_EQ(w.ModalResult(), platform::mrOk);
    EXPECT_DOUBLE_EQ(w.Data.Records[0].MinWing, 17);
}

TEST_F(BSSWindows, ChooseIndexRefusesSwitchedOffParts)
{
    // The flags true and false make the first item usable and give the second the "No active: "
    // prefix checked below.
    TWUQV_BSS_Report_Index choose(BSSReportItems({"Close"}, true, false));
    choose.show();
    EXPECT_EQ(choose.ListBox1->item(1)->text(), QStringLiteral("No active: Linear Model: Close"));
    EXPECT_EQ(choose.ListBox1->currentRow(), 0);
    EXPECT_TRUE(choose.BitBtn1->isEnabled());
    choose.ListBox1->setCurrentRow(1);
    // Runs the timer's work directly instead of waiting for the event loop. This step brings the
    // button in line with the newly selected row.
    choose.Timer1Timer();
    EXPECT_FALSE(choose.BitBtn1->isEnabled());
}

TEST_F(BSSWindows, ReportPagesCaptionAndRtf)
{
    TBSS engine(*waves.Series, waves.Axis);
    TBSSAlgorithmRec r;
    r.MinWing = 5;
    // One simulation over 100 to 300 feeds both report windows below. They differ in title text
    // and in the last argument, which gives two pages when false and three when true.
    engine.SimulateLine(waves.Line, r, 100, 300);
    auto* verifying = new TWUQV_BSS_Report(engine, "VERIFYING interval only", "Neural Net 1", false);
    EXPECT_EQ(verifying->PageControl1->count(), 2);
    EXPECT_TRUE(verifying->windowTitle().endsWith(QStringLiteral(" (Neural Net 1)")));
    const std::filesystem::path file = home.Folder() / "x.txt";
    // The name ends in .txt, but the report goes to x.rtf: the extension is replaced, not added
    // to. The later check that x.txt is absent covers the other half of this rule.
    ASSERT_TRUE(verifying->SaveReport(file.string()));
    const std::string rtf = testsupport::ReadBytes(home.Folder() / "x.rtf");
    // A reverse search starting at position 0 can match nowhere but at the start, so this is a
    // prefix test for the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // The space ends the bold control word, so longer control words starting with the same letter
    // do not match.
    EXPECT_NE(rtf.find("\\b "), std::string::npos);
    EXPECT_NE(rtf.find("Profit Profile"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    delete verifying;
    TWUQV_BSS_Report all(engine, "ALL available points", "Neural Net 1", true);
    EXPECT_EQ(all.PageControl1->count(), 3);

    // "Print Report" prints the page showing under the report's document name.
    const std::filesystem::path pdf = home.Folder() / "report.pdf";
    // The output file must be set before the click, since the result is checked straight
    // afterwards.
    platform::SetPrinterOutputFile(pdf.string());
    all.SpeedButton2->click();
    platform::SetPrinterOutputFile("");
    // file_size throws when the file does not exist, so a print that wrote nothing fails here as
    // well as an empty file.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    EXPECT_EQ(platform::ProgramPrinter().docName(), QStringLiteral("Quorvane Strategy Report"));
}

TEST_F(BSSWindows, ChartShowsTheLineAndWithPriceChartTheBars)
{
    TWWQV_BSS w(waves.Data(300));
    w.show();
    // Paints the chart into a new 600 by 400 image and counts the pixels of one colour. The
    // margins and the lowest 100 rows are left out, and the mask drops the alpha byte so that just
    // red, green and blue are compared.
    auto count = [&](QRgb Colour) {
        QImage image(600, 400, QImage::Format_RGB32);
        {
            // The canvas has its own block so that painting has ended before the pixels are read.
            platform::Canvas canvas(&image);
            w.PaintChart(canvas, 600, 400);
        }
        int n = 0;
        for (int y = 4; y < 300; ++y)
            for (int x = 12; x < 588; ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF);
        return n;
    };
    EXPECT_GT(count(qRgb(0, 0, 255)), 100); // the line
    // No such pixel may exist before the box is ticked. Without this check the count below would
    // not prove that the colour comes from the price bars.
    EXPECT_EQ(count(qRgb(0, 128, 128)), 0);
    w.CheckBox2->setChecked(true);
    EXPECT_GT(count(qRgb(0, 128, 128)), 100); // the price bars
}
