// The document designer offscreen over a small daily grid: the opening item, the count panel and
// "Report", the text file and "Save to File ALL", the spreadsheet handed to the desktop, the calendar
// file (and calendar mode), and the pictures (the bitmap file, the clipboard, the condition rows).
#include "app/calendarfile/calendar_file.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/lists/byte_set.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/documents/document_designer_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;
namespace fs = std::filesystem;

// Opens in binary so that line breaks arrive untranslated, then drops one trailing carriage
// return, which lets the same comparison work for either kind of line ending. A closing line break
// adds no empty last line. A file that cannot be opened gives an empty list rather than an error,
// so callers check the line count first.
std::vector<std::string> ReadLines(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Shares one small model among the tests: they add events, build a window with Make() and then
// show it. The window holds plain pointers to grid and events, and its moment finder captures the
// fixture, so these members must outlive every window.
class DesignerWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Twenty daily bars of equal value, with each curve sized to match. Bars count from 1, as
        // the tests below fill curve values 1 to 20.
        grid.DailyHistory(std::vector<double>(20, 100.0));
        for (auto& c : grid->Curves)
            c.SetSize(20);
        // No formula is run here. Tests that need curve values write them by hand, so the grid is
        // flagged as computed.
        grid->FormulaComputed = true;
    }
    // No test deletes its window. The forms go here because TearDown runs before the fixture's
    // members are destroyed, while the pointers handed to the windows are still valid.
    void TearDown() override { platform::DestroyApplicationForms(); }
    // An instantaneous event with these moments (its harmonic numbers it), and a lasting one.
    void Instant(int Number, std::vector<double> Moments)
    {
        TEventDef d{};
        d._T = EventKind::Aspect;
        d._CM = 1;
        d.Aspect.A9 = Number;
        events.AddEvent(d, true);
        // The number is the key by which the finder in Make() gets the moments back, so each
        // instantaneous event of a test needs its own; a repeated number would replace the earlier
        // moments. The order is kept as given, which lets tests pass unsorted moments.
        moments[Number] = std::move(Moments);
    }
    void Lasting()
    {
        TEventDef d{};
        d._T = EventKind::Calendar;
        d.Calendar.DAY1 = 0;
        d.Calendar.DAY2 = MakeByteSet({2, 3});
        events.AddEvent(d, true);
    }
    TSS_S16* Make(bool Calendar = false)
    {
        // The window is returned unshown. Its inputs are all set first because show() already
        // builds the opening document, and in calendar mode also runs the dialogs.
        auto* w = new TSS_S16;
        w->Series = &*grid;
        w->Events = &events;
        w->Condition = "L1";
        w->CalendarMode = Calendar;
        // Stands in for the real search, so that a test decides exactly which moments exist. It
        // appends to the list unless told to clear it, as several events can be gathered into one
        // list. A number without stored moments yields an empty entry and adds nothing.
        w->MomentFinder = [this](const TEventDef& d, TSingleEventsList& list, const WorkMonitor*, bool clear,
                                 TPrice_Ev_Abstract*) {
            if (clear) list.Clear();
            for (double t : moments[d.Aspect.A9]) {
                TSimpleEvent e{};
                e.Kind = d._T;
                e.Mode = 1;
                e.Value = t;
                list.Add(e);
            }
        };
        return w;
    }
    static std::string Text(const QListWidget* List, int Row)
    {
        return List->item(Row)->text().toStdString();
    }

    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    TEventsList events;
    std::map<int, std::vector<double>> moments;
};

TEST_F(DesignerWindow, OpensOnAllCulminationsAndSavesTheListAsText)
{
    // Event 1 has its later moment first and event 2 falls between the two, so the combined list
    // mixes both events: 2 + 1 = 3 lines.
    Instant(1, {T0 + 5.5 * Day, T0 + 1.5 * Day});
    Instant(2, {T0 + 3.5 * Day});
    TSS_S16* w = Make();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DidadArizaz Document Designer"));
    // Asserted rather than expected, since the last index checked further down, 3, depends on it.
    ASSERT_EQ(w->ComboBox1->count(), 4);
    EXPECT_EQ(w->ComboBox1->currentText(), QString::fromLatin1(AllCulminationsItem));
    EXPECT_EQ(w->ListBox1->count(), 3);
    EXPECT_EQ(w->Panel1->text(), QStringLiteral("3 lines"));
    EXPECT_TRUE(w->BitBtn2->isEnabled());
    EXPECT_TRUE(w->QVCalendarfile1->isEnabled());
    // The event picture is grey for "ALL CULMINATIONS".
    EXPECT_EQ(w->Picture(0).pixelColor(10, 10), QColor(0xC0, 0xC0, 0xC0));

    platform::DialogScript script;
    const fs::path text = home.Folder() / "list.txt";
    // The answer has to be queued before the action is triggered, because the dialog opens and is
    // answered inside trigger().
    script.AnswerFile(platform::DialogKind::SaveFile, text.string());
    w->Textfile1->trigger();
    const std::vector<std::string> lines = ReadLines(text);
    ASSERT_EQ(lines.size(), 3u);
    // The document keeps its lines in symbol codes. Each one is turned into readable text and then
    // into the file's layout, and must match the written line exactly. The tab followed by three
    // spaces is checked on its own, so that a change inside DocumentTextFileLine cannot go
    // unnoticed on both sides.
    for (std::size_t k = 0; k < 3; ++k) {
        std::string readable;
        FormulaToText(w->Document.Lines[k], readable);
        EXPECT_EQ(lines[k], DocumentTextFileLine(readable));
        EXPECT_NE(lines[k].find("\t   "), std::string::npos);
    }

    // Every item once, in order, ending on the last item.
    const fs::path all = home.Folder() / "all.txt";
    script.AnswerFile(platform::DialogKind::SaveFile, all.string());
    w->BitBtn4->click();
    // The expected length is worked out independently of the window: each item's document is built
    // again from the same series, events, condition and finder, and the line counts are added up.
    // Equality means that the file has no extra heading or separator lines between the items.
    std::size_t expected = 0;
    for (int i = 0; i < w->ComboBox1->count(); ++i) {
        EventDocument d;
        EventDocumentSource s;
        s.Series = &*grid;
        s.Events = &events;
        s.Condition = "L1";
        s.FindMoments = w->MomentFinder;
        BuildEventDocument(s, i, d);
        expected += d.Lines.size();
    }
    EXPECT_EQ(ReadLines(all).size(), expected);
    EXPECT_EQ(w->ComboBox1->currentIndex(), 3);

    // A single instantaneous event lists its moments alone.
    w->ComboBox1->setCurrentIndex(0);
    // Choosing an item is followed by this click, which builds its document. Event 1 alone gives
    // its two moments, and the calendar export is then disabled although the sorted list still
    // holds both.
    w->BitBtn1->click();
    ASSERT_EQ(w->ListBox1->count(), 2);
    EXPECT_FALSE(w->QVCalendarfile1->isEnabled());
    EXPECT_EQ(w->Document.Sorted.Count(), 2);
}

TEST_F(DesignerWindow, TheTextExportsWriteTheBodiesNamesAndTheItemsShowTheGlyphs)
{
    // The Sun-Moon conjunction: its text carries the symbol font's codes of the Sun ('['), the
    // conjunction and the Moon ('_').
    TEventDef d{};
    // The definition holds sets of bodies and aspects where a found moment holds single numbers:
    // the sets {0}, {1} and {1} here match the values 0, 1 and 1 in the finder below.
    d._T = EventKind::Aspect;
    d._CM = 1;
    d.Aspect.A0 = d.Aspect.A3 = 1;
    d.Aspect.A1 = MakeByteSet({0});
    d.Aspect.A4 = MakeByteSet({1});
    d.Aspect.A2 = MakeByteSet({1});
    d.Aspect.A9 = 7;
    events.AddEvent(d, true);
    TSS_S16* w = Make();
    // Replaces the fixture's finder, whose moments carry only kind, mode and time. This one fills
    // in the bodies and the aspect too, because the line's text is made from them. It must be in
    // place before show().
    w->MomentFinder = [](const TEventDef&, TSingleEventsList& list, const WorkMonitor*, bool clear,
                         TPrice_Ev_Abstract*) {
        if (clear) list.Clear();
        TSimpleEvent e{};
        e.Kind = EventKind::Aspect;
        e.Mode = 1;
        e.Aspect.A0 = e.Aspect.A3 = 1;
        e.Aspect.A1 = 0; // the Sun
        e.Aspect.A2 = 1; // conjunction
        e.Aspect.A4 = 1; // the Moon
        e.Aspect.A9 = 1;
        e.Value = T0 + 2.5 * Day;
        list.Add(e);
    };
    w->show(); // on "ALL CULMINATIONS": the moments with the event's text
    ASSERT_EQ(w->ComboBox1->currentIndex(), 2);
    ASSERT_GE(w->ListBox1->count(), 1);
    // Guards the rest of the test: unless the document really contains the code, its absence from
    // the exported files would prove nothing. The document keeps the code '[' while the list row
    // shows the character U+2609.
    ASSERT_NE(w->Document.Lines[0].find('['), std::string::npos)
        << w->Document.Lines[0]; // the glyphs in the document
    EXPECT_NE(w->ListBox1->item(0)->text().indexOf(QChar(0x2609)), -1);
    // The item list and the list draw the glyphs, not the codes' letters.
    EXPECT_EQ(w->ComboBox1->itemText(0).indexOf(QLatin1Char('[')), -1);
    EXPECT_NE(w->ComboBox1->itemText(0).indexOf(QChar(0x2609)), -1); // the Sun's glyph

    // Both settings of the text choice are tried, since the exports must write names even while
    // the window shows glyphs. The click rebuilds the document after each change. The second round
    // writes to the same two paths.
    for (int asText : {0, 1}) {
        w->ComboBox2->setCurrentIndex(asText);
        w->BitBtn1->click();
        platform::DialogScript script;
        const fs::path text = home.Folder() / "names.txt", all = home.Folder() / "all_names.txt";
        script.AnswerFile(platform::DialogKind::SaveFile, text.string());
        w->Textfile1->trigger();
        script.AnswerFile(platform::DialogKind::SaveFile, all.string());
        w->BitBtn4->click();
        for (const fs::path& file : {text, all}) {
            const std::vector<std::string> lines = ReadLines(file);
            ASSERT_FALSE(lines.empty()) << file;
            std::string joined;
            // The lines are joined with breaks between them, so a name cannot arise by accident
            // from the end of one line and the start of the next.
            for (const std::string& line : lines)
                joined += line + "\n";
            // '[' and '_' are the codes of the two bodies, so finding either would mean that a
            // line was exported unconverted.
            EXPECT_EQ(joined.find('['), std::string::npos) << asText << " " << joined;
            EXPECT_EQ(joined.find('_'), std::string::npos) << asText << " " << joined;
            EXPECT_NE(joined.find("Sun"), std::string::npos) << asText << " " << joined;
            EXPECT_NE(joined.find("Moon"), std::string::npos) << asText << " " << joined;
        }
    }
}

TEST_F(DesignerWindow, AModelWithoutInstantsOpensOnItsFirstItemWithReportDisabled)
{
    Lasting();
    TSS_S16* w = Make();
    w->show();
    ASSERT_EQ(w->ComboBox1->count(), 2);
    EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(w->ListBox1->count(), 1 + 3); // the event text and three periods
    EXPECT_FALSE(w->BitBtn2->isEnabled());
    // "As text" spells the lines out in the plain font.
    w->ComboBox2->setCurrentIndex(1);
    w->BitBtn1->click();
    EXPECT_EQ(w->ListBox1->count(), 4);

    // The event picture: the axis and the curve, none of it at 50,000 list lines.
    const QImage drawn = w->Picture(0);
    // More than 100 pixels that are not white show that something was drawn, without tying the
    // test to the exact shape of the curve.
    EXPECT_GT(testsupport::PixelsUnlike(drawn, drawn.rect(), qRgb(255, 255, 255)), 100);
    // Only the document's line count is changed, and nothing is rebuilt: Picture() looks at the
    // document each time it is called. Reaching the limit is enough to leave the picture blank,
    // yet it keeps its full size.
    w->Document.Lines.resize(DocumentCurveLineLimit);
    const QImage blank = w->Picture(0);
    EXPECT_EQ(testsupport::PixelsUnlike(blank, blank.rect(), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(blank.size(), QSize(1000, 700));
}

TEST_F(DesignerWindow, TheSpreadsheetIsWrittenAndHandedToTheDesktop)
{
    Instant(1, {T0 + 2.5 * Day, T0 + 1.5 * Day});
    TSS_S16* w = Make();
    w->show();
    platform::DialogScript script;
    platform::ShellScript shell;
    // The name is given without an extension on purpose: the export has to add ".xlsx", and the
    // path passed to the desktop must be the completed one.
    const fs::path file = home.Folder() / "moments";
    script.AnswerFile(platform::DialogKind::SaveFile, file.string());
    w->Excelfile1->trigger();
    const fs::path written = home.Folder() / "moments.xlsx";
    ASSERT_TRUE(fs::exists(written));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(fs::path(shell.opened[0]), written);
}

TEST_F(DesignerWindow, TheCalendarFileHoldsItsThreeRecordsAndSaysTheProgramIsMissing)
{
    Instant(1, {T0 + 2.5 * Day, T0 + 1.5 * Day});
    // An offset other than zero, so that it can be recognised in the table record, where it is
    // written with ten decimals as "-5.0000000000".
    grid->TimeSet.DefaultOffset = -5;
    TSS_S16* w = Make();
    w->show();
    platform::DialogScript script;
    const fs::path file = home.Folder() / "Work" / "cal.txt";
    // The answers are queued in the order in which the dialogs appear: the file, the calendar's
    // name, then the message. The cast relies on the second one being a QInputDialog.
    script.AnswerFile(platform::DialogKind::SaveFile, file.string())
        .AnswerModal([](QWidget& box) {
            static_cast<QInputDialog&>(box).setTextValue(QStringLiteral("My dates"));
            return platform::mrOk;
        })
        .AnswerMessage(platform::mrOk, CalendarNotAvailableMessage);
    w->QVCalendarfile1->trigger();
    // Nothing left over means that all three dialogs really appeared. The chosen "cal.txt" is then
    // read back as "cal.qv_ics", so the extension was replaced, not appended.
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_FALSE(script.Seen().empty());
    EXPECT_EQ(script.Seen()[0].kind, platform::DialogKind::SaveFile);
    const TMultiFile read((home.Folder() / "Work" / "cal.qv_ics").string());
    EXPECT_EQ(read.Index, (std::vector<std::string>{"CALENDAR:TZ", "CALENDAR:TABLE", "CALENDAR:DATES"}));
    EXPECT_EQ(*read.RecordLines("CALENDAR:DATES"), DocumentCalendarLines(w->Document.Sorted));
    EXPECT_EQ(read.RecordLines("CALENDAR:DATES")->size(), 2u);
    std::string table;
    for (const std::string& line : *read.RecordLines("CALENDAR:TABLE"))
        table += line + "\n";
    for (const char* part : {"Arial@OrvuFont", "ZUR_DD", "Date@Event@", "-5.0000000000", "My dates"})
        EXPECT_NE(table.find(part), std::string::npos) << part;
}

TEST_F(DesignerWindow, CalendarModeWithoutInstantsWritesAFileWithoutDates)
{
    Lasting();
    // The script is prepared before the window exists, because in calendar mode show() itself
    // starts the export and would otherwise meet its dialogs without answers.
    platform::DialogScript script;
    const fs::path file = home.Folder() / "none.qv_ics";
    script.AnswerFile(platform::DialogKind::SaveFile, file.string())
        .AnswerModal([](QWidget&) { return platform::mrCancel; })
        .AnswerMessage(platform::mrOk, CalendarNotAvailableMessage);
    TSS_S16* w = Make(true);
    w->show();
    EXPECT_EQ(script.Remaining(), 0u);
    const TMultiFile read(file.string());
    // A record that is absent would give a null pointer. Here it must be present but empty, and
    // the assertion protects the dereference below.
    ASSERT_NE(read.RecordLines("CALENDAR:DATES"), nullptr);
    EXPECT_TRUE(read.RecordLines("CALENDAR:DATES")->empty());
    EXPECT_TRUE(w->Panel1->text().isEmpty()); // calendar mode leaves the count alone
}

TEST_F(DesignerWindow, PicturesGoToABitmapFileAndTheClipboardWithTheirRows)
{
    Lasting();
    Lasting();
    // Three different rhythms, every third, fourth and second bar, give the two events and the
    // condition distinct rows. At bar 12 all three are 1; at bar 5 none is.
    for (int b = 1; b <= 20; ++b) {
        grid->Curves[0].Values[static_cast<std::size_t>(b)] = b % 3 == 0 ? 1.0f : 0.0f;
        grid->Curves[1].Values[static_cast<std::size_t>(b)] = b % 4 == 0 ? 1.0f : 0.0f;
        grid->Curves[FormulaResultCurve].Values[static_cast<std::size_t>(b)] = b % 2 == 0 ? 1.0f : 0.0f;
    }
    TSS_S16* w = Make();
    w->show();
    // These two boxes set the width and height of the pictures. With a height of 300 the upper 75%
    // is 225 pixels, the figure used for the rows below.
    w->SpinEdit3->setValue(400);
    w->SpinEdit4->setValue(300);
    platform::DialogScript script;
    const fs::path bmp = home.Folder() / "condition.bmp";
    script.AnswerFile(platform::DialogKind::SaveFile, bmp.string());
    w->BitBtn8->click();
    const QImage saved(QString::fromStdString(bmp.string()));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(400, 300));
    EXPECT_EQ(saved.pixelColor(399, 0), QColor(Qt::white));

    platform::ShellScript shell;
    w->BitBtn9->click();
    EXPECT_EQ(shell.clipboardImages, 1);

    // Printing: the picture on one page and the list's lines, both into a chosen PDF file.
    const fs::path page = home.Folder() / "picture.pdf", list = home.Folder() / "list.pdf";
    // The output file is set anew before each print, so that the picture and the list land in
    // separate files and each can be checked for content.
    platform::SetPrinterOutputFile(page.string());
    w->BitBtn10->click();
    EXPECT_GT(fs::file_size(page), 0u);
    platform::SetPrinterOutputFile(list.string());
    w->BitBtn3->click();
    EXPECT_GT(fs::file_size(list), 0u);
    platform::SetPrinterOutputFile("");

    // Rows: two events and the double row above them fill the upper 75% (h = 225 / 4 = 56); each
    // label sits at its row's top left.
    const auto inked = [](const QImage& image, int top, int height) {
        for (int y = top; y < top + height; ++y)
            for (int x = 0; x < 120; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white) && image.pixelColor(x, y).value() < 100)
                    return true;
        return false;
    };
    // Four units, one for each event and two for the condition, give 225 / 4 = 56 in whole pixels.
    // Counted up from 225, the rows start at 169, 113 and 1.
    const int h = 225 / 4;
    const QImage all = w->Picture(1);
    EXPECT_TRUE(inked(all, 225 - h, 10));     // "L1-..." in the lowest row
    EXPECT_TRUE(inked(all, 225 - 2 * h, 10)); // "L2-..."
    EXPECT_TRUE(inked(all, 225 - 4 * h, 10)); // the condition's label
    // Without the items the double row takes the whole upper area.
    w->CheckBox1->setChecked(false);
    const QImage condition = w->Picture(1);
    EXPECT_TRUE(inked(condition, 0, 10));
    // Without any row only the axis is drawn.
    w->CheckBox2->setChecked(false);
    const QImage axis = w->Picture(1);
    // The search stops at 200, short of the area's lower edge at 225, to keep clear of the axis.
    EXPECT_FALSE(inked(axis, 0, 200));
}

TEST_F(DesignerWindow, TheDataSetRowDrawsThePriceBarsWhileThePriceChartSwitchIsOn)
{
    // A rising and falling Close drawn as a line in its own colour; no slot is shown besides.
    constexpr std::int32_t Green = 0x00C000;
    auto& s = grid->TimeSet;
    // The values run 103, 106, 109, 112, 100 and repeat, so the line rises and falls. All four
    // slots are equal, which leaves the bars without any height of their own.
    for (int b = 1; b <= s.Count(); ++b)
        for (int slot = 0; slot < 4; ++slot)
            s.Bar(b)->Values[static_cast<std::size_t>(slot)] = 100.0 + (b % 5) * 3.0;
    s.Loaded = 1;
    // Called after the bars are filled, since the ranges are derived from their values.
    s.CalcRanges();
    s.BarStyle = 0;
    s.SlotColor[3] = Green;
    s.ShownSlots.reset();
    Lasting();
    TSS_S16* w = Make();
    w->show();
    w->SpinEdit3->setValue(400);
    w->SpinEdit4->setValue(300);
    w->CheckBox1->setChecked(false);
    w->CheckBox2->setChecked(false);
    w->CheckBox3->setChecked(true); // "Data Set"
    // Draws a fresh picture on each call and counts exact matches only, within the upper 225 of
    // the 300 rows.
    const auto greens = [&] {
        const QImage picture = w->Picture(1);
        int n = 0;
        for (int y = 0; y < 225; ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixelColor(x, y) == QColor(0x00, 0xC0, 0x00);
        return n;
    };
    // The switch is a global setting shared with other tests, so the guard holds it while this one
    // changes it.
    testsupport::SettingGuard<bool> bars(PriceBarsShown);
    PriceBarsShown = true;
    EXPECT_GT(greens(), 0);
    PriceBarsShown = false;
    // The window is not told about the change; the next picture must follow the switch by itself.
    EXPECT_EQ(greens(), 0);
}

} // namespace
