#pragma once
// "Orbs": the orb of every aspect row in use for every body, the natal and synastry orb tables, the
// declination orb and the user's aspects; reads and writes orbs files. The orb grid edits a working
// copy of the orb vectors that reaches the program's table when the grids are applied (OK, "Write",
// "As default"); what the dialog found when it opened comes back on Cancel.
#include "chartdata/settings/orb_settings.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QFont>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace qv {

class THEditMask;

class TDD_Orb : public TOrvuFontForm
{
public:
    explicit TDD_Orb(platform::Form* owner = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr; // the orb grid: a row per aspect, a column per body
    QPushButton* BitBtnAdd = nullptr;    // "Add Aspect"
    QPushButton* BitBtnDelete = nullptr; // "Delete Aspect"
    THEditMask* OrbEdit = nullptr;       // the orb "Set selected" gives
    QPushButton* BitBtnSetSelected = nullptr;
    QTableWidget* StringGrid2 = nullptr; // natal: a row per coordinate kind, "H=1" and "H>1"
    QLabel* LabelDeclination = nullptr;
    THEditMask* DeclinationEdit = nullptr;
    QTableWidget* StringGrid3 = nullptr; // synastry, as the natal grid
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* BitBtnRead = nullptr;
    QPushButton* BitBtnWrite = nullptr;
    QPushButton* BitBtnDefault = nullptr; // "As default"
    QTimer* Timer1 = nullptr;

    // What Cancel gives back.
    OrbSettingsSnapshot Snapshot;
    // The orb grid's copy of the orb vectors.
    OrbTableRows Working{};

    void Fill();
    void FillOrbGrid();
    // The orb grid into the working copy; false (nothing read) at a cell that holds no orb of 0 to
    // 25.5 degrees, refused with the program's message for typed numbers.
    bool ReadOrbGrid();
    // The grids, the tables and the declination orb into the program's settings; false, changing
    // nothing, at a refused cell.
    bool Apply();

    void OKBtnClick();
    void CancelBtnClick();
    void BitBtnReadClick();
    void BitBtnWriteClick();
    void BitBtnDefaultClick();
    void BitBtnAddClick();
    void BitBtnDeleteClick();
    void BitBtnSetSelectedClick();
    void StringGrid1Click(int Row, int Column);
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the dialog with the caller's font; true when OK applied the grids. Any other close puts the
// settings back as they were when it opened.
bool ShowOrbsDialog(const QFont& Font);

} // namespace qv
