#pragma once
// "DidadArizaz Document Designer" (TSS_S16): the main window's events model as documents. The window
// lists the periods in which an event or the logical condition holds, or the moments of the
// instantaneous events ("ALL CULMINATIONS" all of them in order), draws the event and condition
// pictures, and exports the list as a text file, a spreadsheet, printed lines and a calendar exchange
// file. In calendar mode (the opening button's tag 100) the showing builds the document and writes the
// calendar file at once.
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/documents/document_pictures.hpp"
#include "eventcalc/documents/event_document.hpp"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QAction;
class QProgressBar;

namespace qv {

class TEventsList;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_Abstract;

inline constexpr const char* DocumentDesignerClassName = "TSS_S16";
inline constexpr const char* GlyphsItem = "With astro glyphs";
inline constexpr const char* AsTextItem = "As text";

class TSS_S16 : public TOrvuFontForm
{
public:
    explicit TSS_S16(platform::Form* owner = nullptr);
    ~TSS_S16() override;

    // Set before the window is shown (not owned).
    TFindDynamic* Series = nullptr;
    TPrice_Ev_Abstract* PriceEvents = nullptr;
    TEventsList* Events = nullptr;
    std::string Condition; // at most 255 characters
    bool CalendarMode = false;
    // How the moments of an event are found (tests); empty: the astro series object computes them.
    DocumentMomentFinder MomentFinder;

    QComboBox* ComboBox1 = nullptr;  // "Logical Items"
    QPushButton* BitBtn1 = nullptr;  // the small "OK"
    QComboBox* ComboBox2 = nullptr;  // "With astro glyphs" / "As text"
    QListWidget* ListBox1 = nullptr; // the document
    QLabel* Panel1 = nullptr;        // the line count
    QPushButton* BitBtn2 = nullptr;  // "Report"
    QMenu* PopupMenu1 = nullptr;     // its "Text file", "Excel file", "QV Calendar file"
    QAction* Textfile1 = nullptr;
    QAction* Excelfile1 = nullptr;
    QAction* QVCalendarfile1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Print"
    QPushButton* BitBtn4 = nullptr; // "Save to File ALL"
    QProgressBar* ProgressBar1 = nullptr;
    // The event picture and its "W=", "H=", "Make BMP File", "->Clipboard", "Print".
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    // The condition picture ("Logical Condition") and its own controls.
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Logical Items"
    QCheckBox* CheckBox2 = nullptr; // "Logical Condition"
    QCheckBox* CheckBox3 = nullptr; // "Data Set"

    EventDocument Document;

    // The showing: the items, the opening item, the document, and in calendar mode the calendar file.
    void FormShow();
    // The document of the chosen item (a choice in "Logical Items" and "OK").
    void BuildDocument();
    void Textfile1Click();
    void Excelfile1Click();
    void QVCalendarfile1Click();
    // "Print": the list's lines in the symbol font, 10 points.
    void BitBtn3Click();
    // "Save to File ALL": every item built in turn, all lines in one text file.
    void BitBtn4Click();
    // The pictures (0 the event picture, 1 the condition picture) W x H on white, as "Make BMP File",
    // "->Clipboard" and "Print" take them.
    QImage Picture(int Which) const;
    void MakeBmpFile(int Which);
    void PictureToClipboard(int Which);
    void PrintPicture(int Which);
    DocumentPictureRows PictureRows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    EventDocumentSource Source() const;
    // "Work" of the program folder, where the exports' file dialogs start.
    static std::string WorkFolder();
    // The item's text as the document knows it (the combo shows it with the glyphs drawn).
    std::string ItemText(int Item) const;
    // A list line as the text exports write it: the bodies, signs and aspects spelled out by name.
    std::string ReadableLine(const std::string& Line) const;
    void PaintPicture(int Which, platform::Canvas& Canvas, const TRect& R) const;
    void ShowLines();
    bool AsText() const;

    std::vector<std::string> items_; // the items of "Logical Items"
};

// Opens the document designer on the program's events model: modal and freed after (Tag 0), or in
// calendar mode shown, its work done, and freed (Tag 100).
void OpenDocumentDesigner(int Tag);

// The Events Model Editor's document and calendar buttons bound to the main window's document
// button, once both exist (an editor already bound keeps its button).
void BindEditorDocumentCommand();

// Registers the window class and the main window's "BitBtn12Click", whose state polling binds the
// Events Model Editor's buttons to it.
void InstallDocumentDesigner();

} // namespace qv
