#pragma once
// "Astrology Fonts": the glyph, colour and style of every body, aspect row in use and sign. The
// records change in place; Cancel puts back what the dialog found when it was made.
#include "chartdata/settings/glyph_settings.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QFont>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qv {

class TGlyphCharacterGrid;

class TDD_Font : public TOrvuFontForm
{
public:
    explicit TDD_Font(platform::Form* owner = nullptr);

    QTabWidget* PageControl1 = nullptr; // "Objects", "Aspects", "Zodiac"
    QListWidget* ListBoxObjects = nullptr;
    QListWidget* ListBoxAspects = nullptr;
    QListWidget* ListBoxZodiac = nullptr;
    QLineEdit* GlyphEdit = nullptr; // "Type Glyph here": the glyph's codes
    QLabel* GlyphLabel = nullptr;   // the glyph drawn in its colour and style
    QPushButton* ColorBtn = nullptr;
    QCheckBox* CheckBoxBold = nullptr;
    QCheckBox* CheckBoxItalic = nullptr;
    TGlyphCharacterGrid* CharGrid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    GlyphSettingsSnapshot Snapshot;
    // The glyph of the user object selected when the dialog was made, put back by Cancel.
    std::optional<GlyphRecord> SelectedObjectGlyph;

    GlyphPage Page() const;
    int Position() const;
    GlyphRecord& Current() const;

    void ShowCurrent();
    void StyleClick();
    void ColorBtnClick();
    void GlyphPicked(unsigned char Character);
    void GlyphReplaced(unsigned char Character);
    void GlyphEdited();
    void CancelBtnClick();
    // On the "Objects" tab: the current record's glyph, style and colour also go to the selected user
    // object, when there is one.
    void CopyToSelectedObject();
};

// Shows the dialog with the caller's font; true when OK kept the edits. Any other close puts the
// records and glyph strings back.
bool ShowAstrologyFontsDialog(const QFont& Font);

} // namespace qv
