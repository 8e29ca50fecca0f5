#pragma once
// "Knowledge" (TWW_Knowl): the program's knowledge base seen from the level mark. The page
// "Information" lists the items that hold in the bars around the marked bar (or in the marked bar
// range), each with its influence glyph, shows the picked item's information and opens the efficiency
// test of its event; the page "Knowledge DB Editor" and the menus edit the base and read and write
// its ".KNW" files (dialogs in "DYN\"). A standing window: made at start-up, kept until the end.
//
// Messages: 2348 (the level mark changed) refreshes the selection while the window is shown; 1364
// (the knowledge base changed) refreshes everything (only the editor's list while hidden).
//
// The knowledge base is the program session's (ProgramKnowledge) and the astro series object the
// program session's (ProgramSeries) unless set here. Without an astro series object the selection
// refresh computes no dates (the caption stays). The Events Model Editor is reached through
// events_editor_link.hpp, the efficiency test through KnowledgeEfficiencyTest().
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"
#include "platform/canvas/canvas.hpp"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace qv {

class TFindDynamic;
class TKnowledgeDB;

inline constexpr const char* KnowledgeFileFilter = "Knoweledge DB|*.KNW";

// Opens the "Efficiency Test for Astrological Event" window on a copy of the event, with the astro
// series object, the parent form and its font. Installed by the efficiency tests' layer; while empty
// the test is not available and nothing opens.
using AstroEventEfficiencyTestOpener =
    std::function<void(const TEventDef& Event, TFindDynamic* Series, platform::Form& Parent)>;
AstroEventEfficiencyTestOpener& KnowledgeEfficiencyTest();

// The bars around the level mark: a mark with the empty value is the bar range from its first to its
// last bar, taken as they stand; otherwise the marked bar +- Span, limited to 1 .. N.
struct KnowledgeBarWindow
{
    int From = 0;
    int To = 0;
};
KnowledgeBarWindow KnowledgeBarsAroundMark(int Span, int N);

class TWW_Knowl : public TAjustXYForm
{
public:
    explicit TWW_Knowl(platform::Form* owner = nullptr);

    // nullptr: the program's.
    TKnowledgeDB* Knowledge = nullptr;
    TFindDynamic* Series = nullptr;
    // The knowledge item of each grid row r >= 1 (line r - 1), as decimal text.
    std::vector<std::string> ShownItems;
    // The bar window of the last selection refresh.
    KnowledgeBarWindow Bars;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Append1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* EditItem1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Clear1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Information"
    QWidget* TabSheet2 = nullptr; // "Knowledge DB Editor"
    QWidget* TabSheet3 = nullptr; // "Options"
    QPushButton* BitBtn1 = nullptr;
    QTableWidget* DrawGrid1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr; // "Information"
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* Label2 = nullptr; // "Time Span"
    QSpinBox* SpinEdit1 = nullptr;

    void FormShow();
    void RefreshSelection();
    void RefreshAll();
    // Paints cell (Col, Row) of DrawGrid1 into Rect.
    void DrawGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect);
    void DrawGrid1Click();
    void BitBtn1Click();
    void New1Click();
    void Open1Click();
    void Append1Click();
    void Save1Click();
    void SaveAs1Click();
    void EditItem1Click();
    void Delete1Click();
    void Clear1Click();
    void PageControl1Change();

    TKnowledgeDB* Base() const;
    TFindDynamic* SeriesObject() const;
    // The knowledge item of grid row Row; -1 for the header, an empty row or no base.
    int ItemOfRow(int Row) const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    // Step (1) of "New" and "Open": a changed base may be saved first.
    void OfferSave();
    // The target of a chosen name (".KNW"), asking before an existing file is used; false for No.
    bool ConfirmTarget(const std::string& Target);
    std::string DateOfBar(const TFindDynamic& Series, int Bar) const;
};

// Registers TWW_Knowl with the window classes (at start-up).
void RegisterKnowledgeWindow();
// The standing knowledge window (made when none exists), shown and raised.
TWW_Knowl* ShowKnowledgeWindow();

} // namespace qv
