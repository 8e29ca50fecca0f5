#pragma once
// The 'Standart Criteria' window (TWW_EdEvA): four pages of ready-made event settings, one for each
// of the editor's "Standard Criteria" buttons. The window shows one page (the user cannot turn to
// another), and OK on it writes the chosen line into the definition it was given. The chosen line of
// each list is remembered for the rest of the run.
#include "events/definition/event_def.hpp"
#include "platform/ui/form.hpp"

#include <array>

class QFont;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qv {

class TWW_EdEvA : public platform::Form
{
public:
    explicit TWW_EdEvA(platform::Form* Owner = nullptr);
    ~TWW_EdEvA() override;

    // Shows list Page (0..3) and refuses every other tab while the window stands.
    void ShowPage(int Page);
    // The chosen line of the shown list written into Definition (nothing without a line); OK.
    void ApplyClick(int Page);

    TEventDef Definition{};
    QTabWidget* PageControl1 = nullptr;
    std::array<QListWidget*, 4> ListBoxes{};
    std::array<QPushButton*, 4> OkButtons{};

private:
    int page_ = 0;
};

// The line last chosen in each list this run (-1: none).
std::array<int, 4>& StandardCriteriaChoices();

// Opens 'Standart Criteria' on page Page with Def, the font and the owner; on OK Def becomes the
// window's changed copy and true is returned, else Def stays and false.
bool EditStandardCriteria(TEventDef& Def, int Page, const QFont& Font, QWidget* Owner);

} // namespace qv
