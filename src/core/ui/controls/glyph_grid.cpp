/*
 * Fills a read-only table with consecutive symbol characters and reports clicks on them through
 * two callbacks. CharacterAt is the one mapping from cell to character, used both to fill the
 * cells and to answer clicks. The free functions give labels the same symbol font.
 */
#include "core/ui/controls/glyph_grid.hpp"

#include "core/glyphs/glyph_tables.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>

namespace qv {

TGlyphCharacterGrid::TGlyphCharacterGrid(int Columns, int Rows, int First, int PixelSize, QWidget* Parent)
    : QTableWidget(Rows, Columns, Parent), columns_(Columns), rows_(Rows), first_(First)
{
    QFont font = platform::WidgetFont(platform::kSymbolFontName);
    // The size must be set before the metrics are taken from this font, as they are handed to
    // SymbolGlyphText for every cell.
    font.setPixelSize(PixelSize);
    setFont(font);
    const QFontMetrics metrics(font);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultSectionSize(PixelSize + 8);
    verticalHeader()->setDefaultSectionSize(PixelSize + 6);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            auto* item = new QTableWidgetItem(
                platform::SymbolGlyphText(static_cast<unsigned char>(CharacterAt(c, r)), &metrics));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item.
            setItem(r, c, item);
        }
    connect(this, &QTableWidget::cellClicked, this, [this](int Row, int Column) {
        const int ch = CharacterAt(Column, Row);
        // Cells past character 255 give -1 and are ignored. The callback is looked up at the
        // click, so it can be set after construction and may stay empty.
        if (ch >= 0 && Picked) Picked(static_cast<unsigned char>(ch));
    });
    // Qt reports the first click of a double click as well, so Picked runs before Replaced.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int Row, int Column) {
        const int ch = CharacterAt(Column, Row);
        if (ch >= 0 && Replaced) Replaced(static_cast<unsigned char>(ch));
    });
}

int TGlyphCharacterGrid::CharacterAt(int Column, int Row) const
{
    if (Column < 0 || Column >= columns_ || Row < 0 || Row >= rows_) return -1;
    // With 16 columns and a first character of 32, column 3 of row 2 holds 32 + 32 + 3 = 67.
    const int ch = first_ + columns_ * Row + Column;
    return ch <= 255 ? ch : -1;
}

QString GlyphDisplayText(const std::string& Glyph)
{
    return platform::SymbolText(Glyph);
}

void ShowGlyphLook(QWidget& Label, std::uint32_t Color, std::uint8_t Style, int PixelSize)
{
    QFont font = platform::WidgetFont(platform::kSymbolFontName);
    font.setPixelSize(PixelSize);
    font.setBold((Style & GlyphBold) != 0);
    font.setItalic((Style & GlyphItalic) != 0);
    Label.setFont(font);
    // Starts from the label's own palette, so the roles not set below keep their colours.
    QPalette palette = Label.palette();
    // Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red.
    const QColor colour(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                        static_cast<int>((Color >> 16) & 0xFF));
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    Label.setPalette(palette);
}

} // namespace qv
