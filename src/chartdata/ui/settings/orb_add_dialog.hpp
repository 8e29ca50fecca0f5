#pragma once
// "Add Aspect": the angle, default orb, name, glyph and colour of one new aspect row.
#include "core/glyphs/glyph_tables.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QFont>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class THEditMask;
class TGlyphCharacterGrid;

class TDD_OrbAdd : public TOrvuFontForm
{
public:
    explicit TDD_OrbAdd(platform::Form* owner = nullptr);

    THEditMask* AngleEdit = nullptr; // "Angle"
    THEditMask* OrbEdit = nullptr;   // "Default Orb"
    QLineEdit* NameEdit = nullptr;   // "Name"
    QPushButton* ColorBtn = nullptr; // "Color"
    QLineEdit* GlyphEdit = nullptr;  // the glyph's codes as typed
    QLabel* GlyphLabel = nullptr;    // the glyph drawn in the symbol font
    TGlyphCharacterGrid* CharGrid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The record being edited.
    GlyphRecord Record;

    // Shows the values (angle and orb in decimal degrees).
    void Fill(double Angle, double Orb, const std::string& Name, const GlyphRecord& Source);
    void ColorBtnClick();
    void GlyphPicked(unsigned char Character);
    void GlyphReplaced(unsigned char Character);
    void GlyphEdited();
    void ShowGlyph();
};

// Shows "Add Aspect"; on OK writes back the angle and orb (decimal degrees), the name cut to
// NameLength characters and the record, and is true. Cancel changes nothing.
bool EditNewAspect(const QFont& Font, double& Angle, double& Orb, int NameLength, std::string& Name,
                   GlyphRecord& Record);

} // namespace qv
