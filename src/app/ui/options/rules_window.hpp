#pragma once
// The "Rules" dialog (TDD_Rules): the sign rulership tables. It works on a private copy taken when it
// is shown; OK puts the copy into the program-wide tables, Cancel leaves them. "Read" and "Write" load
// and store rulership files (".rlsh"), "Save As default" writes "Orvundel.rlsh" in the program folder,
// "Classical" and "Modern" put in the presets. The set buttons edit a set of the chosen sign through
// the chart data layer's set selector (core/chart/object_set_selector.hpp) and stay disabled while
// there is none.
#include "app/options/rulership.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QFont>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace qv {

class TDD_Rules : public TOrvuFontForm
{
public:
    explicit TDD_Rules(platform::Form* owner = nullptr);

    // Shows the dialog modally (platform::mrOk after OK).
    int ShowModal();

    void FormShow();
    void RefreshDisplay();
    void ComboBox2Change() { RefreshDisplay(); }
    void EditSet(int Table); // BitBtn6..BitBtn9: rulers, exaltation, detriment, fall
    void BitBtn10Click();    // the main ruler
    void BitBtn1Click();     // OK
    void BitBtn2Click();     // Cancel
    void BitBtn3Click();     // "Read"
    void BitBtn4Click();     // "Write"
    void BitBtn5Click();     // "Save As default"
    void BitBtn11Click();    // "Classical"
    void BitBtn12Click();    // "Modern"

    // The dialog's copy of the tables.
    TRulershipTables Tables;

    QComboBox* ComboBox2 = nullptr; // the signs
    std::array<QLabel*, 5> Labels{};
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    QPushButton* BitBtn12 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    SignSetTable& TableOf(int Table);
    void SaveTo(const std::string& FileName);
};

// Opens the dialog modally with the given font (the Options dialog's "Rulership").
void EditRulerships(const QFont& Font);

} // namespace qv
