// "Read Neural Net" over folders of crafted model trios: which trios are listed, the enough-data mark,
// the "View" filter, the information of a selected model, the page of notes without scripts or
// remote loading, OK, Cancel, "Delete NN" behind the typed YES, "Change Directory", and the table's
// colours and lights probed by pixel.
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/ui/readnet/model_folder_scan.hpp"
#include "models/neural/ui/readnet/read_net_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
namespace fs = std::filesystem;

namespace {

// The bytes of a ".nn3" that holds the header Version and the block, cut at Size bytes (0: whole).
std::string Nn3Bytes(const std::string& Version, const TNNDescription& Block, std::size_t Size = 0)
{
    // The buffer starts as zeros for header and block together, so header bytes behind the version
    // text stay zero and the block begins at NNHeaderSize however short the version is.
    std::string bytes(NNHeaderSize + NNDescriptionSize, '\0');
    // The version is stored as a length byte followed by its characters: "NN v7.0" gives 7 and
    // then seven characters from byte 1. Replacing as many characters as are inserted keeps the
    // buffer's size.
    bytes[0] = static_cast<char>(Version.size());
    bytes.replace(1, Version.size(), Version);
    Block.Encode(reinterpret_cast<std::uint8_t*>(bytes.data()) + NNHeaderSize);
    bytes += std::string(200, '\x7'); // the rest of a model file
    // A Size beyond the content returns the whole content, because substr stops at the end.
    return Size == 0 ? bytes : bytes.substr(0, Size);
}

// Builds a description from the four values the tests vary. The texts and numbers fixed below are
// expected again, in their displayed form, where a selected model shows its information, so a
// change here needs the same change there. A MinDays of 1e10 means that the model has no minimum.
TNNDescription Block(const std::string& Topology, std::uint8_t Strategy, double OptimalDays, double MinDays)
{
    TNNDescription b;
    b.Topology.Assign(Topology);
    // The byte is a set with one bit for each strategy: 1 sets bit 0 and is shown as "Short", 2
    // sets bit 1 and is shown as "Medium".
    b.Strategy[0] = Strategy;
    b.TrainingOptimalDays = OptimalDays;
    b.TrainingMinDays = MinDays;
    b.Author.Assign("Ann");
    b.Created.Assign("01.02.2024 10:00:00");
    b.PriceEvents.Assign("Up 2%@Down 2%@");
    b.ParameterCount = 12345;
    b.Security.Assign("C:\\Data\\SP500.csv");
    b.TrainingFirst = 1.2;
    b.TrainingLast = 1.24;
    return b;
}

// Writes the trio Stem with these extensions (an empty one left out) and ".nn3" bytes.
void WriteTrio(const fs::path& Folder, const std::string& Stem, std::array<const char*, 3> Extensions,
               const std::string& Nn3)
{
    // The extensions are passed with their own spelling, so that one trio can mix upper and lower
    // case.
    if (Extensions[0] != nullptr) testsupport::WriteBytes(Folder / (Stem + Extensions[0]), "window settings");
    if (Extensions[1] != nullptr) testsupport::WriteBytes(Folder / (Stem + Extensions[1]), "events");
    if (Extensions[2] != nullptr) testsupport::WriteBytes(Folder / (Stem + Extensions[2]), Nn3);
}

// A program folder whose "QV_Neural_Net" holds the crafted trios.
class ReadNetTest : public ::testing::Test
{
protected:
    ReadNetTest()
    {
        Models = home_.Folder() / "QV_Neural_Net";
        // With an optimum of 100 days and no minimum, the enough-data mark of this block depends
        // on the optimum alone.
        const TNNDescription longOne = Block("25->8->1", 1, 100, 1e10);
        WriteTrio(Models, "alpha", {".nn1", ".nn2", ".nn3"}, Nn3Bytes("NN v7.0", longOne));
        // The mixed case shows that extensions are matched whatever their case and listed as they
        // are spelled. The capital "B" also tests the order: by character codes it comes before
        // "alpha", so a sort that ignores case would fail the expected lists.
        WriteTrio(Models, "Beta", {".NN1", ".nn2", ".Nn3"}, Nn3Bytes("NN v6.0", Block("9->4->2", 2, 30, 30)));
        WriteTrio(Models, "gamma", {".nn1", nullptr, ".nn3"}, Nn3Bytes("NN v7.0", longOne));
        WriteTrio(Models, "delta", {".nn1", ".nn2", ".nn3"}, Nn3Bytes("NN v8.0", longOne));
        WriteTrio(Models, "eps", {".nn1", ".nn2", ".nn3"}, Nn3Bytes("NN v7.0", longOne, 100));
        // Only the first 400 bytes of the block remain. The topology lies inside them, while
        // strategy, training days and security lie behind the cut.
        WriteTrio(Models, "zeta", {".nn1", ".nn2", ".nn3"}, Nn3Bytes("NN v5.0", longOne, NNHeaderSize + 400));
    }
    // Held by the fixture for the whole test. The dialogs below are given no model folder, yet
    // they list the trios written here, so the lookup goes through this program folder.
    testsupport::OwnProgramFolder home_;
    fs::path Models;
};

// Runs the dialog with the window handed to Act, which ends it.
bool RunRead(std::string& Name, bool& AsTemplate, double Available,
             const std::function<void(TWWQV_NN_Read&)>& Act)
{
    // The answer has to be registered before the dialog runs, because the modal call returns only
    // after the window has been closed.
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        // A cast to a reference throws if some other window opens, so Act never works on the wrong
        // type.
        auto& w = dynamic_cast<TWWQV_NN_Read&>(window);
        Act(w);
        // The result is the one left by the button that Act clicked, so every Act has to finish
        // with a click on OK or Cancel.
        return w.ModalResult();
    });
    const bool ok = ExecuteReadNeuralNetDialog(nullptr, AsTemplate, Name, Available);
    // An answer left over would mean that the dialog never opened and that none of the
    // expectations inside Act were checked.
    EXPECT_EQ(script.Remaining(), 0u);
    return ok;
}

// Reads one column without the header in row 0, so entry i of the result belongs to table row i +
// 1.
std::vector<std::string> Column(const TWWQV_NN_Read& w, int Col)
{
    std::vector<std::string> cells;
    for (int r = 1; r < w.StringGrid1->rowCount(); ++r)
        cells.push_back(w.StringGrid1->item(r, Col)->text().toStdString());
    return cells;
}

std::vector<std::string> Lines(const QListWidget* List)
{
    std::vector<std::string> lines;
    for (int i = 0; i < List->count(); ++i)
        lines.push_back(List->item(i)->text().toStdString());
    return lines;
}

} // namespace

TEST_F(ReadNetTest, OnlyCompleteTriosOfAKnownVersionAreListed)
{
    const std::vector<TNNInfo> found = ScanNeuralNetFolder(Models);
    std::vector<std::string> names;
    for (const TNNInfo& i : found)
        names.push_back(i.FileName);
    // "gamma" has no ".nn2", "delta" another header, "eps" a file shorter than its header.
    EXPECT_EQ(names, (std::vector<std::string>{"Beta.NN1", "alpha.nn1", "zeta.nn1"}));
    EXPECT_EQ(found[0].Version, "NN v6.0");
    EXPECT_EQ(found[0].Block.Topology.Str(), "9->4->2");
    // A block that ends early keeps zeros.
    EXPECT_EQ(found[2].Block.Topology.Str(), "25->8->1");
    // Fields behind the cut read as zero and not as 1e10, the value these days have in a fresh
    // description.
    EXPECT_EQ(found[2].Block.TrainingOptimalDays, 0.0);
    EXPECT_EQ(found[2].Block.Security.Str(), "");
}

TEST(ReadNetScan, LengthBytesAreClampedToTheirCapacity)
{
    testsupport::ScratchFolder folder;
    std::string nn3 = Nn3Bytes("NN v7.0", Block("1->2->1", 1, 10, 1e10));
    // The length byte now claims 250 characters for a field of 100, and an unclamped read would
    // run into the fields behind it. The result must be 100 characters long: "Ann" and whatever
    // else the field holds.
    nn3[NNHeaderSize + 314] = static_cast<char>(250); // "Author", string[100]
    WriteTrio(folder.path(), "m", {".nn1", ".nn2", ".nn3"}, nn3);
    const std::vector<TNNInfo> found = ScanNeuralNetFolder(folder.path());
    // Stops the test here if nothing was found, since the next lines index the first entry.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Block.Author.Str().size(), 100u);
    EXPECT_EQ(found[0].Block.Author.Str().substr(0, 3), "Ann");
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(ScanNeuralNetFolder(folder / "missing").empty());
}

TEST(ReadNetScan, TheAvailableSpanIsEnoughByTheMinimumOrTwoThirdsOfTheOptimum)
{
    struct Case
    {
        double optimal, minimum, available;
        const char* mark;
    };
    // Without a minimum the optimum of 100 days decides: 70 and 66 are enough, 60 is not. As exact
    // two thirds would be 66.67, the factor in use lies slightly below that. With a minimum of 30
    // the limit itself counts, so 30 is enough and 29.9 is not.
    for (const Case& c : {Case{100, 1e10, 70, "Y"}, Case{100, 1e10, 60, "N"}, Case{100, 30, 30, "Y"},
                          Case{100, 30, 29.9, "N"}, Case{100, 1e10, 66, "Y"}}) {
        SCOPED_TRACE(c.available);
        EXPECT_EQ(EnoughDataMark(Block("", 0, c.optimal, c.minimum), c.available), c.mark);
    }
    // Each event ends with "@", so the last one must not produce an empty third word.
    EXPECT_EQ(PriceEventWords("Up 2%@Down 2%@"), (std::vector<std::string>{"Up 2%", "Down 2%"}));
    EXPECT_TRUE(PriceEventWords("").empty());
}

TEST_F(ReadNetTest, TheTableListsTheModelsAndTheViewFilters)
{
    std::string name;
    bool asTemplate = true;
    const fs::path before = fs::current_path();
    RunRead(name, asTemplate, 70, [&](TWWQV_NN_Read& w) {
        EXPECT_EQ(w.windowTitle(), "Read Neural Net");
        EXPECT_EQ(w.Panel1->text().toStdString(), Models.string());
        EXPECT_EQ(w.StringGrid1->columnCount(), 7);
        EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), "File");
        EXPECT_EQ(w.StringGrid1->item(0, 6)->text(), "Price Events");
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"Beta.NN1", "alpha.nn1", "zeta.nn1"}));
        // With 70 days available, Beta passes by its minimum of 30 and alpha by its optimum of
        // 100. The optimum of zeta reads as 0 days, which 70 exceeds.
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Y", "Y", "Y"}));
        EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"Medium", "Short", ""}))
            << "zeta's block ends early";
        EXPECT_EQ(Column(w, 3)[1], DurationToText(0, 100));
        EXPECT_EQ(Column(w, 4)[0], "9->4->2");
        EXPECT_EQ(Column(w, 6)[1], "Up 2%@Down 2%@");
        // The strategy ticks show only with "Selected ", where only "Short" is ticked at first.
        w.Timer1Timer();
        // The timer's handler is called by hand, so the check does not have to wait for the timer.
        EXPECT_TRUE(w.CheckListStrategy->isHidden());
        w.ComboBoxView->setCurrentIndex(1);
        w.Timer1Timer();
        EXPECT_FALSE(w.CheckListStrategy->isHidden());
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"alpha.nn1"}));
        // Only "All" is ticked after these two steps. It selects no model by itself, so the list
        // becomes empty and the table is hidden.
        w.CheckListStrategy->item(0)->setCheckState(Qt::Unchecked);
        w.CheckListStrategy->item(3)->setCheckState(Qt::Checked);
        EXPECT_TRUE(w.Shown.empty()) << "\"All\" is not consulted";
        EXPECT_TRUE(w.StringGrid1->isHidden());
        // Item 1 stands for bit 1 of the strategy byte. Beta holds 2, which is that bit, and comes
        // back as soon as the tick changes.
        w.CheckListStrategy->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"Beta.NN1"}));
        w.BitBtn3->click();
    });
    EXPECT_EQ(fs::current_path(), before) << "the process's folder is not changed";
}

TEST_F(ReadNetTest, ASelectedModelShowsItsInformation)
{
    std::string name;
    bool asTemplate = false;
    const bool ok = RunRead(name, asTemplate, 70, [&](TWWQV_NN_Read& w) {
        EXPECT_EQ(Lines(w.ListBoxTraining), (std::vector<std::string>{"Available " + DurationToText(0, 70)}));
        w.Timer1Timer();
        // The timer's handler sets the buttons by the current row, which is why it is called again
        // after a row has been chosen.
        EXPECT_FALSE(w.BitBtn2->isEnabled()) << "no row chosen";
        EXPECT_FALSE(w.SpeedButton1->isEnabled());
        // Row 0 is the header and Beta is row 1, so alpha is row 2.
        w.StringGrid1->setCurrentCell(2, 1); // alpha
        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn2->isEnabled());
        EXPECT_TRUE(w.SpeedButton1->isEnabled());
        EXPECT_EQ(Lines(w.ListBoxPriceEvents), (std::vector<std::string>{"Up 2%", "Down 2%"}));
        // The stored values appear in short form: 12345 parameters become "12.3 K", and the
        // security's path is reduced to its file name.
        EXPECT_EQ(Lines(w.ListBoxInformation),
                  (std::vector<std::string>{"Author: Ann", "Weight= 12.3 K", "Security: SP500.csv",
                                            "Training Interval:", "From  " + JulianCenturiesToDateText(1.2),
                                            "To  " + JulianCenturiesToDateText(1.24)}));
        // A minimum of 1e10 gives no "Min=" line. Beta, with a minimum of 30 days, gets one below.
        EXPECT_EQ(Lines(w.ListBoxTraining), (std::vector<std::string>{"Available " + DurationToText(0, 70),
                                                                      "Optimal=" + DurationToText(0, 100)}));
        EXPECT_TRUE(w.GroupInfo->isHidden()) << "no page of notes";
        w.StringGrid1->setCurrentCell(1, 1); // Beta, with a minimum
        EXPECT_EQ(Lines(w.ListBoxTraining), (std::vector<std::string>{"Available " + DurationToText(0, 70),
                                                                      "Min=" + DurationToText(0, 30),
                                                                      "Optimal=" + DurationToText(0, 30)}));
        w.CheckAsTemplate->setChecked(true);
        w.BitBtn2->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, (Models / "Beta.NN1").string()) << "the full path";
    EXPECT_TRUE(asTemplate);
}

TEST_F(ReadNetTest, CancelAfterADoubleClickReturnsNoName)
{
    // Both results start with the opposite of what is expected, so the test can tell clearing them
    // from leaving them untouched.
    std::string name = "old";
    bool asTemplate = true;
    EXPECT_FALSE(RunRead(name, asTemplate, 70, [](TWWQV_NN_Read& w) {
        w.StringGrid1->setCurrentCell(1, 1);
        w.CheckAsTemplate->setChecked(true);
        // The double click stores the name in the dialog. Cancel must still discard it, and the
        // caller gets an empty name.
        emit w.StringGrid1->cellDoubleClicked(1, 1);
        EXPECT_EQ(w.ChosenFileName, "Beta.NN1");
        w.BitBtn3->click();
    }));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(asTemplate);
}

TEST_F(ReadNetTest, DeleteNeedsTheTypedYes)
{
    // Both answers close the question with OK, so the typed text alone decides whether the files
    // are deleted.
    auto answerYes = [](const char* Typed) {
        return [Typed](QWidget& window) {
            auto& ask = dynamic_cast<TWWAsk_Yes&>(window);
            ask.Edit1->setText(QString::fromLatin1(Typed));
            return int(platform::mrOk);
        };
    };
    // The dialog is used without a modal run, so the test itself has to scan before there are rows
    // to select.
    TWWQV_NN_Read w;
    w.ScanModels();
    w.StringGrid1->setCurrentCell(2, 1); // alpha
    {
        platform::DialogScript script;
        script.AnswerModal(answerYes("NO"));
        w.SpeedButton1Click();
    }
    EXPECT_TRUE(fs::exists(Models / "alpha.nn1"));
    // This is the dialog's list of models, not the fixture's folder of the same name. It still
    // holds all three.
    EXPECT_EQ(w.Models.size(), 3u);
    {
        platform::DialogScript script;
        script.AnswerModal(answerYes("YES"));
        w.SpeedButton1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    for (const char* ext : {".nn1", ".nn2", ".nn3"})
        EXPECT_FALSE(fs::exists(Models / (std::string("alpha") + ext))) << ext;
    EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"Beta.NN1", "zeta.nn1"})) << "scanned again";
    // The scan leaves gamma out for want of a ".nn2", so the deletion must not reach its files
    // either.
    EXPECT_TRUE(fs::exists(Models / "gamma.nn1")) << "other files stay";
}

TEST_F(ReadNetTest, ChangeDirectoryScansTheChosenFolder)
{
    const fs::path other = home_.Folder() / "Elsewhere";
    WriteTrio(other, "only", {".nn1", ".nn2", ".nn3"}, Nn3Bytes("NN v7.0", Block("1->1->1", 1, 5, 1e10)));
    TWWQV_NN_Read w;
    w.ScanModels();
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& dir = dynamic_cast<TDD_Dir&>(window);
        // The answer moves the directory dialog to the other folder and then returns OK, as a user
        // would.
        dir.OpenFolder(other.string());
        return int(platform::mrOk);
    });
    w.BitBtn1Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(fs::path(w.Panel1->text().toStdString()), other);
    EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"only.nn1"}));
}

// The page of notes comes with trios from other users: no script runs and nothing is fetched.
TEST_F(ReadNetTest, ThePageOfNotesLoadsNothingFromOutside)
{
    // The page is found by the model's stem in the "Doc" folder: alpha.htm belongs to alpha.nn1.
    // It holds one text that must appear, next to a picture, a script and a link that must have no
    // effect.
    testsupport::WriteBytes(home_.Folder() / "QV_Neural_Net" / "Doc" / "alpha.htm",
                            "<html><body><p>Trained on daily bars.</p>"
                            "<img src=\"http://example.invalid/track.png\">"
                            "<script>document.write('SCRIPTED');</script>"
                            "<a href=\"http://example.invalid/\">link</a></body></html>");
    TWWQV_NN_Read w;
    w.ScanModels();
    w.StringGrid1->setCurrentCell(2, 1); // alpha
    EXPECT_FALSE(w.GroupInfo->isHidden());
    // The window is rendered before the refusals are counted, as a text document asks for its
    // pictures while it is laid out or painted.
    w.resize(900, 560);
    testsupport::RenderWindow(w, "read_net_page");
    const std::string text = w.WebBrowser1->toPlainText().toStdString();
    EXPECT_NE(text.find("Trained on daily bars."), std::string::npos) << text;
    // The word stands in the script's source as well, so its absence shows that the script neither
    // ran nor was printed as text.
    EXPECT_EQ(text.find("SCRIPTED"), std::string::npos) << text;
    EXPECT_GE(w.WebBrowser1->RefusedRequests(), 1) << "the remote picture is refused";
    EXPECT_FALSE(w.WebBrowser1->openLinks());
    EXPECT_FALSE(w.WebBrowser1->openExternalLinks());
    // Asking for a picture directly must also give an empty result, here with the other web
    // scheme.
    EXPECT_TRUE(
        w.WebBrowser1->loadResource(QTextDocument::ImageResource, QUrl("https://example.invalid/x.png"))
            .isNull());
}

TEST_F(ReadNetTest, TheTableIsPaintedInItsColumnColoursWithLights)
{
    TWWQV_NN_Read w;
    w.AvailableDays = 40; // alpha (100 days, no minimum) is short, Beta (minimum 30) is not
    w.ScanModels();
    w.StringGrid1->setCurrentCell(1, 1); // Beta
    // The picture holds the seven columns and the first three rows, header, Beta and alpha, with
    // cells of 40 by 18 pixels.
    const int width = 40, height = 18;
    QImage image(7 * width, 3 * height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The canvas lives only in this block, so painting has ended before the pixels are read.
        platform::Canvas canvas(&image);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 7; ++c)
                w.StringGrid1DrawCell(canvas, c, r,
                                      {c * width, r * height, (c + 1) * width, (r + 1) * height});
    }
    auto rgb = [](platform::TColor c) {
        return qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    };
    // A corner pixel of each cell (no text reaches it).
    for (int c = 1; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(image.pixel(c * width + 1, 1), rgb(ReadNetHeaderColor));
        EXPECT_EQ(image.pixel(c * width + 1, height + 1), rgb(ReadNetCellColor(c, true))) << "selected row";
        EXPECT_EQ(image.pixel(c * width + 1, 2 * height + 1), rgb(ReadNetCellColor(c, false)));
    }
    // The loop takes its expected colours from ReadNetCellColor itself. These two fixed values
    // catch a change in that function, which the loop would not notice.
    EXPECT_EQ(rgb(ReadNetCellColor(4, false)), qRgb(209, 209, 255));
    EXPECT_EQ(rgb(ReadNetCellColor(2, true)), qRgb(255, 210, 162));
    // Column 0: the current row's red triangle and the lights, green for "Y" and red for "N".
    EXPECT_EQ(image.pixel(2, height + height / 2), qRgb(255, 0, 0)) << "triangle";
    // The light's middle is probed between x = 5 and the right edge, (5 + 40) / 2 = 22, clear of
    // the triangle at x = 2. The middle of Beta's row is y = 18 + 9 = 27, that of alpha's is 36 +
    // 9 = 45.
    EXPECT_EQ(image.pixel((5 + width) / 2, height + height / 2), qRgb(0, 255, 0)) << "Beta: Y";
    EXPECT_EQ(image.pixel((5 + width) / 2, 2 * height + height / 2), qRgb(255, 0, 0)) << "alpha: N";
    EXPECT_EQ(image.pixel(2, 2 * height + height / 2), rgb(ReadNetCellColor(0, false))) << "no triangle";
    EXPECT_EQ(image.pixel(width / 2, height / 2), rgb(ReadNetHeaderColor)) << "the header shows no light";

    // The widget paints through the same routine.
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    // The rectangle is given in the viewport's coordinates, so the viewport is grabbed and not the
    // whole table.
    const QRect cell = w.StringGrid1->visualItemRect(w.StringGrid1->item(2, 4));
    const QImage shot = w.StringGrid1->viewport()->grab().toImage();
    // The grabbed picture is in device pixels, so the position is scaled first. One more pixel
    // each way steps inside the cell.
    const QPoint corner = cell.topLeft() * shot.devicePixelRatio() + QPoint(1, 1);
    EXPECT_EQ(shot.pixel(corner), qRgb(209, 209, 255));
}
