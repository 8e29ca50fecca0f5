#pragma once
// "Customize Objects": adds user objects of each kind to the program's list, lists, deletes and clears
// them, and saves and loads the list as a ".cust" file.
#include "core/lists/byte_set.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qv {

class THEditMask;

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
    void AddMade(bool SelectLast);
    void AddIsisOrNibiru();
    void SaveToFile();
    void LoadFromFile();
};

// Shows the dialog modally with the main window's font. True: the list may have changed.
bool ShowCustomizeObjectsDialog();

// The bodies a new resultant point sums, kept for the whole run (initially Sun to Pluto).
TByteSet& ResultantPointBodies();

} // namespace qv
