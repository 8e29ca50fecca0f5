#pragma once
// "Customize Objects": adds user objects of each kind to the program's list, lists, deletes and clears
// them, and saves and loads the list as a ".cust" file.
#include "core/lists/byte_set.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QStyledItemDelegate>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qv {

class THEditMask;

// How the object list draws an entry: the glyph at 7, 2 in its record's font and colour at 14 points
// in a cell 90 pixels wide tinted by the object's kind, the name in bold at 14 points from 90 pixels
// on; a selected entry is light blue throughout. Entries are 18 pixels high.
class TCustomObjectDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The data an entry carries besides its name (Qt::DisplayRole).
    static constexpr int GlyphRole = Qt::UserRole;      // the glyph's text (QString of its bytes)
    static constexpr int KindRole = Qt::UserRole + 1;   // the object's kind
    static constexpr int ColourRole = Qt::UserRole + 2; // 0x00BBGGRR
    static constexpr int StyleRole = Qt::UserRole + 3;  // GlyphBold, GlyphItalic
    static constexpr int ItemHeight = 18;
    static constexpr int GlyphCellWidth = 90;
    // The glyph cell's background of an object kind, and the colour of a selected entry.
    static QColor GlyphCellColour(int Kind);
    static QColor SelectedColour();

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};

class TW_Add_NewObj : public TOrvuFontForm
{
public:
    explicit TW_Add_NewObj(platform::Form* owner = nullptr);

    // Refills the object list from the program's list and shows the counts in the status line.
    void RefreshList();
    // The enabled state of the buttons (what the dialog's timer keeps up to date).
    void UpdateButtons();
    // Fills the force table from the distances of chart 0.
    void FillForceGrid();
    // "Asteroid List": the chosen asteroids the ephemeris knows are added; one question for the others.
    void AddFromAsteroidList();
    // "Edit Glyph": the selected object's glyph (not of a Uranian planet) through the glyph editor.
    void EditSelectedGlyph();

    QTabWidget* PageControl = nullptr;
    QListWidget* AsteroidList = nullptr;      // "Isis-Transpluto", "Nibiru"
    QPushButton* AsteroidFinderBtn = nullptr; // "Asteroid List"
    QPushButton* SwissEphemerisBtn = nullptr;
    QPushButton* AddAsteroidBtn = nullptr;
    QListWidget* UranianList = nullptr;
    QPushButton* AddPlanetBtn = nullptr;
    QPushButton* AllUranianBtn = nullptr;
    QLineEdit* StarFind = nullptr;   // "Find": selects the first star whose line begins with it
    QListWidget* StarList = nullptr; // the stars users pick from: "name  ( designation )"
    QPushButton* AddStarBtn = nullptr;
    QComboBox* TurningPlanet = nullptr;
    QComboBox* TurningKind = nullptr;
    QComboBox* TurningTime = nullptr;
    QPushButton* AddTurningBtn = nullptr;
    QComboBox* NodePlanet = nullptr;
    QComboBox* NodeKind = nullptr;
    QPushButton* AddNodeBtn = nullptr;
    QComboBox* MidpointA = nullptr;
    QComboBox* MidpointB = nullptr;
    QPushButton* AddMidpointBtn = nullptr;
    QComboBox* FixedSign = nullptr;
    THEditMask* FixedDegrees = nullptr;
    QPushButton* AddFixedBtn = nullptr;
    QComboBox* ResultantFrom = nullptr;
    QComboBox* ResultantForce = nullptr;
    QPushButton* ResultantBodiesBtn = nullptr; // the bodies a resultant point sums
    QPushButton* AddResultantBtn = nullptr;
    QTableWidget* ForceGrid = nullptr; // the forces of Sun to Pluto in chart 0, from "Geo" or "Helio"
    QListWidget* ObjectList = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* EditGlyphBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* StatusLine = nullptr;

    // The record the adds fill, kept for the whole showing.
    TNewObjectRecord Record;

private:
    void AddMade(bool EditGlyph);
    void AddIsisOrNibiru();
    void AskForEphemerisFolder();
    void SaveToFile();
    void LoadFromFile();
};

// Shows the dialog modally with the main window's font. True: the list may have changed.
bool ShowCustomizeObjectsDialog();

// The bodies a new resultant point sums, kept for the whole run (initially Sun to Pluto).
TByteSet& ResultantPointBodies();

} // namespace qv
