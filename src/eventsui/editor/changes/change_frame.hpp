#pragma once
// TFFr_Changes: the frame that edits one price-change condition (TChangeCondition) of a price event: a
// change in points or percent with its size, a fuzzy grade of N grades, or no condition, with an
// optional up/down choice. The Events Model Editor holds four; its price pages move the conditions
// between them and the event definitions.
#include "prices/eventdef/price_event_def.hpp"

#include <QFrame>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace qv {

class TNumInp;

class TFFr_Changes : public QFrame
{
public:
    explicit TFFr_Changes(QWidget* parent = nullptr);

    // Set-up, once after the owner is made: without ShowSign the sign list is hidden, without
    // KeepNonActive the mode "Non Active" is not offered; the sign list's rows are the minus and the
    // plus texts; the program's default condition is shown.
    void DoWhenFormCreate(int Tag, QWidget* Owner, bool ShowSign, bool KeepNonActive,
                          const std::string& PlusText, const std::string& MinusText);
    // Shows the condition. A mode the frame does not list (the value itself, or "Non Active" when it is
    // not offered) shows no mode, and GetCondition then keeps the condition as it stands.
    void SetCondition(const TChangeCondition& Condition);
    // Writes the controls into the condition; the fields the mode does not use keep their contents.
    void GetCondition(TChangeCondition& Condition) const;
    // The choices the frame offers a search: 2 for points and percent; for a fuzzy grade N, doubled
    // with the sign choice, plus 1 unless this is the first frame; 1 for "Non Active".
    int CombinationCount(bool FirstFrame) const;
    // The mode handler: the unit, the size, the grade panel and the sign list follow the mode; then
    // OnModeChange runs.
    void ComboBox1Change();
    // The grade button: the 'Fuzzification Grade' dialog for the grade count (at most 10); the grade
    // row stays where it was, or falls on the last row.
    void BitBtn3Click();
    // The grade list refilled with "No Changes" and the names of the grades 1..N.
    void FillGrades(int N);

    int Tag = 0;
    QWidget* Owner = nullptr;
    bool ShowSign = false;
    bool KeepNonActive = true;
    bool Loading = false;
    // Runs after every change of the mode (the editor's combination count and pictures).
    std::function<void()> OnModeChange;

    QComboBox* ComboBox1 = nullptr; // the mode
    TNumInp* NumInp1 = nullptr;     // the size
    QLabel* Label1 = nullptr;       // "pt" or "%"
    QWidget* Panel1 = nullptr;      // the grade panel
    QComboBox* ComboBox3 = nullptr; // the grades 0..N
    QSpinBox* SpinEdit2 = nullptr;  // the grade count N
    QPushButton* BitBtn3 = nullptr; // the grade dialog
    QComboBox* ComboBox2 = nullptr; // row 0 the minus side, row 1 the plus side
};

} // namespace qv
