#pragma once
// The character grid of the glyph pickers: cells of the symbol font's characters (drawn through the
// platform's symbol table), column c and row r showing the character First + Columns x r + c. A click
// on a cell hands its character to Picked, a double click to Replaced.
#include <QTableWidget>
#include <functional>

namespace qv {

class TGlyphCharacterGrid : public QTableWidget
{
public:
    TGlyphCharacterGrid(int Columns, int Rows, int First, int PixelSize, QWidget* Parent = nullptr);

    // The character of a cell (-1 outside the grid).
    int CharacterAt(int Column, int Row) const;

    std::function<void(unsigned char Character)> Picked;
    std::function<void(unsigned char Character)> Replaced;

private:
    int columns_;
    int rows_;
    int first_;
};

// The text of a glyph in the symbol font's drawing (for a label or a cell).
QString GlyphDisplayText(const std::string& Glyph);
// A label's look for a glyph record: its colour, and bold and italic by its style.
void ShowGlyphLook(QWidget& Label, std::uint32_t Color, std::uint8_t Style, int PixelSize);

} // namespace qv
