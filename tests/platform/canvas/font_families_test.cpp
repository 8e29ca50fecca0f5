#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "support/paint_test_support.hpp"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FontFamilies, NamesOfTheProgramsTextsResolveToDejaVu)
{
    struct Case
    {
        const char* name;
        const char* family;
    } cases[] = {
        {"Arial", "DejaVu Sans"},
        {"ARIAL", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
        {"courier", "DejaVu Sans Mono"},
        {"OrvuFont", platform::kSymbolDrawingFamily},
        {"orvufont", platform::kSymbolDrawingFamily},
        {"Symbol", platform::kSymbolDrawingFamily},
        {"DejaVu Sans Mono", "DejaVu Sans Mono"},
        {"Liberation Sans", "Liberation Sans"}, // a font the user chose stays as it is
        {"", "DejaVu Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ResolveFontFamily(c.name).toStdString(), c.family) << c.name;
}

// The tests' font set (FONTCONFIG_FILE) draws every name of the table with the table's family, as the
// program does, so that a test that makes a font by another way still draws what the program draws.
TEST(FontFamilies, TheTestFontSetDrawsEveryNameWithItsTableFamily)
{
    painttest::EnsureGuiApp();
    for (const platform::FontFamilyAlias& alias : platform::FontFamilyAliases()) {
        QFont font;
        font.setFamily(QString::fromLatin1(alias.name));
        EXPECT_EQ(QFontInfo(font).family().toStdString(), alias.family) << alias.name;
    }
}

// A control's font keeps the program's name (the glyph lists and exports read it back) and is drawn
// with the table's family, whether or not fontconfig knows a substitute for the name.
TEST(FontFamilies, WidgetFontsKeepTheNameAndDrawTheTablesFamily)
{
    painttest::EnsureGuiApp();
    struct Case
    {
        const char* name;
        int points;
        const char* drawn;
    } cases[] = {
        {"Courier New", 9, "DejaVu Sans Mono"}, {"Arial", 8, "DejaVu Sans"},
        {"Times New Roman", 0, "DejaVu Serif"}, {"OrvuFont", 14, platform::kSymbolDrawingFamily},
        {"DejaVu Sans", 11, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QFont font = platform::WidgetFont(c.name, c.points);
        EXPECT_EQ(font.family().toStdString(), c.name);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.drawn) << c.name;
        if (c.points > 0) {
            EXPECT_EQ(font.pointSize(), c.points) << c.name;
        }
    }
    QFont bold = platform::WidgetFont("Arial", 12);
    bold.setBold(true);
    const QFont mono = platform::WidgetFont(bold, "Courier");
    EXPECT_EQ(mono.family(), "Courier");
    EXPECT_TRUE(mono.bold());
    EXPECT_EQ(mono.pointSize(), 12);
    EXPECT_EQ(QFontInfo(mono).family(), "DejaVu Sans Mono");
}

QImage TextPicture(const char* family)
{
    painttest::Picture p(240, 40);
    p.c().font.Name = family;
    p.c().font.SetSize(14);
    p.c().TextOut(4, 4, "Quorvane 1234 Wg");
    return p.Finish();
}

// The canvas draws a name of the table exactly as its family: the same pixels on a machine whose
// fontconfig maps "Arial" to another font (as fonts-urw-base35 does) as on any other.
TEST(FontFamilies, CanvasTextsOfATableNameAreThePixelsOfItsFamily)
{
    const QImage sans = TextPicture("DejaVu Sans");
    const QImage serif = TextPicture("DejaVu Serif");
    const QImage mono = TextPicture("DejaVu Sans Mono");
    painttest::Picture blank(240, 40);
    ASSERT_NE(sans, blank.Finish());
    ASSERT_NE(sans, serif);
    ASSERT_NE(sans, mono);
    EXPECT_EQ(TextPicture("Arial"), sans);
    EXPECT_EQ(TextPicture("MS Sans Serif"), sans);
    EXPECT_EQ(TextPicture("Times New Roman"), serif);
    EXPECT_EQ(TextPicture("Courier New"), mono);
}

} // namespace
