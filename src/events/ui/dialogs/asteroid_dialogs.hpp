#pragma once
// "Edit Glyph" (one glyph record: a short text of symbol-font characters and a colour) and "Asteroid
// List" (the asteroids the installed Swiss Ephemeris names, kept in "AsteroidFile.lst", from which the
// user chooses up to a limit, each with a glyph).
#include "core/glyphs/glyph_tables.hpp"
#include "events/ui/dialogs/asteroid_list.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qv {

class TGlyphCharacterGrid;

class TDD_EdGlyph : public platform::Form
{
public:
    TDD_EdGlyph();

    // The record being edited; the edit and the grid change its glyph, "Color" its colour.
    GlyphRecord Record;
    void ShowRecord();
    void Picked(unsigned char Character);
    void Replaced(unsigned char Character);
    void ColorClick();

    TGlyphCharacterGrid* Grid = nullptr; // characters 32..255, 16 columns by 14 rows
    QLineEdit* GlyphEdit = nullptr;      // "Type Glyph here"
    QPushButton* ColorBtn = nullptr;
    QLabel* HintLine = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// Shows "Edit Glyph" with a copy of the record; on OK copies it back and returns true.
bool EditGlyph(GlyphRecord& Record);

class TDD_AsteroidFind : public platform::Form
{
public:
    TDD_AsteroidFind();
    ~TDD_AsteroidFind() override;

    // Where the lists come from: the program's list file and sources unless a caller sets others.
    std::filesystem::path ListFile;
    AsteroidScanSources Sources;
    int Limit = EditorAsteroidLimit;
    GlyphRecord Glyph;

    std::vector<std::string> Available; // the file's lines, in display order
    std::vector<std::string> Chosen;    // line + "@" + glyph

    void LoadList();
    void Recreate();
    void RefreshList();
    void Find();
    void Choose();
    void EditChosenGlyph();
    void DeleteChosen();
    void ClearChosen();
    void Sort();
    void UpdateControls(); // what the timer keeps up to date
    void ShowAvailable();
    void ShowChosen();

    QLineEdit* FindEdit = nullptr;
    QComboBox* FindMode = nullptr; // "The name begins ...", "Contains word"
    QPushButton* FindNextBtn = nullptr;
    QTreeWidget* AvailableList = nullptr;
    QTreeWidget* ChosenList = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* EditGlyphBtn = nullptr;
    QPushButton* ToChosenBtn = nullptr; // "To Choosen List"
    QComboBox* SortBy = nullptr;
    QComboBox* SortDirection = nullptr;
    QPushButton* SortBtn = nullptr;
    QPushButton* RecreateBtn = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* BreakBtn = nullptr;
    QLabel* ProgressPanel = nullptr;
    QLabel* CountPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool BreakPressed = false;

    // The columns: available list name 2/5, number, motion and period 1/5 each of (width - 32); chosen
    // list name 2/4, number and glyph 1/4 each.
    void FitColumns();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool Scan(bool Refresh);
    std::unique_ptr<class QTimer> timer_;
};

// Shows "Asteroid List" with the limit and a copy of the glyph record. On OK the chosen entries (the
// list line and the glyph as a fifth "@" field) and the record back; on Cancel nothing.
std::optional<std::vector<std::string>> OpenAsteroidList(int Unused, int Limit, GlyphRecord& Glyph);

} // namespace qv
