/*
 * Tests the base window that remembers its size, the colour and text of glyph list items, and the
 * glyph library read from Glyphs10.lib. A window stores its size in FormSize.ini when it is
 * destroyed, and the next window of the same class applies it when it is created. The library
 * tests write a file of bitmaps, load it, then look glyphs up or draw them. The loaded library and
 * UseGlyphLibrary are shared by the whole process, so a test that sets them also resets them.
 */
#include "core/drawing/glyph_text.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "platform/ini_file.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QBuffer>
#include <QListWidget>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A window as the program's windows are made: controls first, FormCreated() last.
class TDD_Find : public qv::TAjustXForm
{
public:
    explicit TDD_Find(bool maximized = false)
    {
        // The size set here becomes the design size, which FormCreated() may then replace with the
        // stored one. The maximized state must also be set before that call, since it is what
        // keeps the stored size from being applied.
        resize(300, 200);
        if (maximized) setWindowState(Qt::WindowMaximized);
        FormCreated();
    }
};

namespace {

fs::path FormSizeFile()
{
    return platform::ProgramFolder() / "FormSize.ini";
}

class BaseWindowTest : public ::testing::Test
{
protected:
    // Each test gets a new fixture, so no size stored by one test is seen by another. The folder
    // also outlives windows made inside the test body, which write to it when destroyed.
    testsupport::OwnProgramFolder folder_;
};

TEST_F(BaseWindowTest, TheSizeSurvivesARestartThroughFormSizeIniAndMessage1433RestoresIt)
{
    {
        TDD_Find w;
        EXPECT_EQ(w.FormClassName(), "TDD_Find");
        EXPECT_EQ(w.size(), QSize(300, 200)); // nothing stored yet
        w.resize(420, 260);
    }
    {
        const platform::IniFile ini(FormSizeFile());
        // The keys are W_ and H_ followed by the form's class name, so each class keeps its own
        // size.
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "W_TDD_Find", 0), 420);
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "H_TDD_Find", 0), 260);
    }
    auto* w = new TDD_Find; // the next run
    EXPECT_EQ(w->size(), QSize(420, 260));
    EXPECT_EQ(w->DesignWidth(), 300);
    EXPECT_EQ(w->DesignHeight(), 200);

    // A first parameter of 100 brings back the design size, 300 x 200, while 0 applies the size in
    // the file.
    platform::BroadcastToForms(platform::WM_CHANGE_FORM_SIZE, 100, 0);
    EXPECT_EQ(w->size(), QSize(300, 200));
    platform::BroadcastToForms(platform::WM_CHANGE_FORM_SIZE, 0, 0); // read the stored size again
    EXPECT_EQ(w->size(), QSize(420, 260));
    delete w;
}

TEST_F(BaseWindowTest, MaximizedWindowsNeitherApplyNorStoreTheirSizeAndDamagedValuesAreIgnored)
{
    {
        platform::IniFile ini(FormSizeFile());
        ini.WriteInteger("OPTIONS", "W_TDD_Find", 500);
        ini.WriteInteger("OPTIONS", "H_TDD_Find", 400);
        // The values must be in the file before the window below reads it through an IniFile of
        // its own.
        ini.UpdateFile();
    }
    {
        TDD_Find w(true);
        EXPECT_EQ(w.size(), QSize(300, 200)); // maximized when made: the stored size is not applied
    }                                         // still maximized when destroyed: nothing stored
    EXPECT_EQ(platform::IniFile(FormSizeFile()).ReadInteger("OPTIONS", "W_TDD_Find", 0), 500);
    {
        platform::IniFile ini(FormSizeFile());
        // One value is a number but negative, the other is no number at all; neither may reach the
        // window.
        ini.WriteString("OPTIONS", "W_TDD_Find", "-40");
        ini.WriteString("OPTIONS", "H_TDD_Find", "junk");
        ini.UpdateFile();
    }
    TDD_Find w;
    EXPECT_EQ(w.size(), QSize(300, 200));
}

TEST(GlyphItemTest, ColourAndTextOfListItems)
{
    using qv::GlyphItemKind;
    const platform::TColor font = platform::clNavy;
    // In a list box item, \x01 separates the text from a decimal colour, so "Mars\x01" "255" draws
    // Mars in colour 255, which is red. A trailing \xC8 or a leading \xC7 overrides that code with
    // dark red or dark blue. A code that is not a number leaves the font colour, and when nothing
    // precedes \x01 the part after it is drawn. Combo boxes and check lists draw the string whole,
    // the combo box in black.
    struct Case
    {
        GlyphItemKind kind;
        // The literals are split after \x01 because a hex escape takes in every hex digit that
        // follows, so the digits of 255 would become part of the escape.
        std::string text;
        platform::TColor color;
        std::string drawn;
    } cases[] = {
        {GlyphItemKind::ListBox,
         "Mars\x01"
         "255",
         255, "Mars"},
        {GlyphItemKind::ListBox,
         "Mars\x01"
         "255\xC8",
         platform::RGBColor(183, 0, 0), "Mars"},
        {GlyphItemKind::ListBox,
         "\xC7Sun\x01"
         "255",
         platform::RGBColor(0, 0, 142), "\xC7Sun"},
        {GlyphItemKind::ListBox,
         "Moon\x01"
         "red",
         font, "Moon"},
        {GlyphItemKind::ListBox,
         "\x01"
         "Venus",
         font, "Venus"},
        {GlyphItemKind::ListBox, "Plain", font, "Plain"},
        {GlyphItemKind::ComboBox,
         "Mars\x01"
         "255",
         platform::clBlack,
         "Mars\x01"
         "255"},
        {GlyphItemKind::CheckList, "Mars\xC8", font, "Mars\xC8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::GlyphItemColor(c.kind, c.text, font), c.color) << c.text;
        EXPECT_EQ(qv::GlyphItemText(c.kind, c.text), c.drawn) << c.text;
    }
}

TEST(GlyphItemTest, TheItemPainterFillsMarksAndWritesTheItem)
{
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the canvas, ending its painting before the pixels are read.
        platform::Canvas canvas(&image);
        canvas.brush.Color = platform::clWhite;
        canvas.font.Name = "OrvuFont";
        qv::ListBox1DrawItem(canvas, qv::GlyphItemKind::ListBox,
                             "\xA5\x01"
                             "255",
                             qv::TRect{0, 0, 120, 20}, {true, true}, platform::clBlack);
    }
    EXPECT_EQ(image.pixelColor(100, 10), QColor(40, 161, 255)); // selected: light blue
    EXPECT_EQ(image.pixelColor(1, 10), QColor(255, 0, 0));      // the focus triangle
    // The Aries glyph in red, to the right of the text start.
    EXPECT_GT(testsupport::PixelsUnlike(image, QRect(5, 0, 25, 20), qRgb(40, 161, 255)), 10);
}

TEST(GlyphLibraryTest, SizesAreLimitedAndAMissingOrDamagedLibraryLeavesPlainText)
{
    testsupport::OwnProgramFolder folder;
    // Sizes lose their sign and are limited to 3 to 15. That makes 13 sizes, which matches the 13
    // * 256 bitmaps in a library file.
    EXPECT_EQ(qv::GlyphSizeOf(2), 3);
    EXPECT_EQ(qv::GlyphSizeOf(20), 15);
    EXPECT_EQ(qv::GlyphSizeOf(-12), 12);

    const fs::path lib = platform::ProgramFolder() / "Glyphs10.lib";
    fs::remove(lib);
    qv::LoadGlyphLibrary();
    EXPECT_FALSE(qv::GlyphLibraryLoaded());

    std::ofstream(lib, std::ios::binary) << "BM\x10\x00\x00\x00garbage";
    qv::LoadGlyphLibrary();
    EXPECT_FALSE(qv::GlyphLibraryLoaded());
    fs::remove(lib);
}

// Bitmaps whose headers promise more than their bytes hold are refused before they are decoded: 3,328
// bitmaps of a few hundred bytes that declare 5000 x 5000 pixels made the loader hold gigabytes.
TEST(GlyphLibraryTest, BitmapsLargerThanTheirBytesAreRefused)
{
    testsupport::OwnProgramFolder folder;
    // Rows are padded to 4 bytes, so this glyph has 4 rows of 12 bytes. With 54 bytes of headers
    // the file is 102 bytes long.
    QImage glyph(3, 4, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QByteArray good;
    QBuffer buffer(&good);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(glyph.save(&buffer, "BMP"));
    ASSERT_EQ(good.mid(14, 4), QByteArray("\x28\0\0\0", 4)); // the 40-byte information header

    // Writes v with its lowest byte first, as BMP headers store numbers: 5000 becomes 88 13 00 00.
    // The unsigned cast gives negative values their two's complement bytes, so -4 becomes FC FF FF
    // FF.
    auto put32 = [](QByteArray& b, int at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    };
    struct Case
    {
        const char* what;
        // Offset from the start of the bitmap file: 10 is where the pixels begin, 14 the header
        // size, 18 the width, 22 the height and 30 the compression. Moving the pixels to 60 needs
        // 60 + 48 = 108 bytes, more than the 102 there are.
        int at;
        std::int32_t value;
    };
    const Case cases[] = {
        {"5000 x 5000", 18, 5000}, // with the height below
        {"width 65", 18, 65},      {"height 65", 22, 65},          {"height -5000", 22, -5000},
        {"width 0", 18, 0},        {"width -3", 18, -3},           {"pixels past the end", 10, 60},
        {"RLE8 pixels", 30, 1},    {"header size 1000", 14, 1000},
    };
    const fs::path lib = platform::ProgramFolder() / "Glyphs10.lib";
    for (const Case& c : cases) {
        // Each case starts from an intact copy, so only its own damage can cause the refusal.
        QByteArray bad = good;
        put32(bad, c.at, c.value);
        if (c.at == 18 && c.value == 5000) put32(bad, 22, 5000);
        {
            std::ofstream out(lib, std::ios::binary);
            // Only the last of the 3,328 bitmaps is damaged, so the loader has to check all of
            // them and discard the 3,327 good ones it met before.
            for (int i = 0; i < 13 * 256; ++i)
                out.write((i == 13 * 256 - 1 ? bad : good).constData(), good.size());
        }
        qv::LoadGlyphLibrary();
        EXPECT_FALSE(qv::GlyphLibraryLoaded()) << c.what;
        // Size 15, character 255 is the last place in the library; null shows that no part of it
        // was kept.
        EXPECT_EQ(qv::GlyphBitmap(15, 255), nullptr) << c.what;
    }
    // A top-down bitmap (negative height) of the same bytes is a glyph like any other.
    QByteArray topDown = good;
    // The height is still 4 without its sign, so the same 48 pixel bytes are enough.
    put32(topDown, 22, -4);
    {
        std::ofstream out(lib, std::ios::binary);
        for (int i = 0; i < 13 * 256; ++i)
            out.write(topDown.constData(), topDown.size());
    }
    qv::LoadGlyphLibrary();
    EXPECT_TRUE(qv::GlyphLibraryLoaded());
    qv::ClearGlyphLibrary();
    fs::remove(lib);
}

// A library made of 3,328 small bitmaps: every glyph a 3-pixel-wide black bar on white.
TEST(GlyphLibraryTest, AGlyphLibraryInTheProgramFolderIsReadAndDrawn)
{
    testsupport::OwnProgramFolder folder;
    QImage glyph(3, 4, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        glyph.setPixel(1, y, qRgb(0, 0, 0));
    QByteArray one;
    QBuffer buffer(&one);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(glyph.save(&buffer, "BMP"));
    const fs::path lib = platform::ProgramFolder() / "Glyphs10.lib";
    {
        // The block closes the stream, so the complete file is on disk before it is loaded.
        std::ofstream out(lib, std::ios::binary);
        for (int i = 0; i < 13 * 256; ++i)
            out.write(one.constData(), one.size());
    }
    qv::LoadGlyphLibrary();
    ASSERT_TRUE(qv::GlyphLibraryLoaded());
    ASSERT_NE(qv::GlyphBitmap(15, 255), nullptr);
    EXPECT_EQ(qv::GlyphBitmap(15, 255)->width(), 3);

    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The assertions that can end the test early come before this switch, so it cannot be left on
    // for later tests.
    qv::UseGlyphLibrary = true;
    {
        platform::Canvas canvas(&image);
        canvas.font.Name = "Arial"; // GlyphTextOut uses the library whatever the font
        // The glyphs start at x = 0, 3 and 6 with their bar in the middle column, which puts black
        // at x = 1, 4 and 7 and leaves 9 white.
        qv::GlyphTextOut(canvas, 0, 0, "abc");
        canvas.font.Name = "OrvuFont";
        canvas.font.Color = platform::clRed;
        qv::GlyphTextOutColored(canvas, 20, 0, "a");
    }
    qv::UseGlyphLibrary = false;
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(4, 3), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(7, 3), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(9, 3), QColor(255, 255, 255));  // three glyphs of width 3
    EXPECT_EQ(image.pixelColor(21, 2), QColor(255, 0, 0));     // black glyph pixels take the font colour
    EXPECT_EQ(image.pixelColor(20, 2), QColor(255, 255, 255)); // white ones leave the target

    qv::ClearGlyphLibrary();
    fs::remove(lib);
}

} // namespace
