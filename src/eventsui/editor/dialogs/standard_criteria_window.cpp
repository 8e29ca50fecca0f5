/*
 * Offers ready-made criteria on tabbed pages and applies the chosen line to an event definition.
 * EditStandardCriteria opens the window on one page, gives it a copy of the definition and takes
 * the copy back after OK. The row last selected on each page is kept in StandardCriteriaChoices,
 * which outlives the window, so the next one opens with the same rows selected.
 */
#include "eventsui/editor/dialogs/standard_criteria_window.hpp"

#include "events/editor/standard_criteria.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

// One remembered row per page, -1 for none, shared by all windows until the program ends. It is
// indexed by page number, so StandardCriteriaPageCount must not exceed its four entries.
std::array<int, 4>& StandardCriteriaChoices()
{
    static std::array<int, 4> choices{-1, -1, -1, -1};
    return choices;
}

TWW_EdEvA::TWW_EdEvA(platform::Form* Owner) : platform::Form(Owner)
{
    setObjectName(QStringLiteral("WW_EdEvA"));
    setWindowTitle(QStringLiteral("Standart Criteria"));
    auto* root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);
    for (int p = 0; p < StandardCriteriaPageCount; ++p) {
        auto* sheet = new QWidget(PageControl1);
        auto* column = new QVBoxLayout(sheet);
        auto* list = new QListWidget(sheet);
        list->setObjectName(QStringLiteral("ListBox%1").arg(p + 1));
        for (const std::string& line : StandardCriteriaLines(p))
            list->addItem(platform::ToUnicode(line));
        const int remembered = StandardCriteriaChoices()[static_cast<std::size_t>(p)];
        // A remembered row is used only if the list still has it. This runs before
        // currentRowChanged is connected below, so restoring does not write to the store.
        if (remembered >= 0 && remembered < list->count()) list->setCurrentRow(remembered);
        auto* ok = new QPushButton(QStringLiteral("OK"), sheet);
        ok->setObjectName(QStringLiteral("BitBtnOk%1").arg(p + 1));
        column->addWidget(list);
        column->addWidget(ok);
        PageControl1->addTab(sheet, platform::ToUnicode(StandardCriteriaPageCaption(p)));
        ListBoxes[static_cast<std::size_t>(p)] = list;
        OkButtons[static_cast<std::size_t>(p)] = ok;
        connect(list, &QListWidget::currentRowChanged, this,
                [p](int Row) { StandardCriteriaChoices()[static_cast<std::size_t>(p)] = Row; });
        connect(ok, &QPushButton::clicked, this, [this, p] { ApplyClick(p); });
        // On pages 0 to 2 a double click applies the line at once; the fourth page needs its OK
        // button.
        if (p < 3) connect(list, &QListWidget::itemDoubleClicked, this, [this, p] { ApplyClick(p); });
    }
    // The page follows the button that opened the window, never the user's click on a tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
        // Switching back emits currentChanged again, this time with Index equal to page_, which
        // ends the recursion.
        if (Index != page_) PageControl1->setCurrentIndex(page_);
    });
}

TWW_EdEvA::~TWW_EdEvA() = default;

void TWW_EdEvA::ShowPage(int Page)
{
    if (Page < 0 || Page >= StandardCriteriaPageCount) return;
    // Set before setCurrentIndex, otherwise the currentChanged handler would still see the old
    // page and switch back to it.
    page_ = Page;
    PageControl1->setCurrentIndex(Page);
    for (int p = 0; p < StandardCriteriaPageCount; ++p)
        PageControl1->setTabEnabled(p, p == Page);
}

// Changes only Definition, the window's own copy; the row is -1 when no line is selected.
void TWW_EdEvA::ApplyClick(int Page)
{
    const int row = ListBoxes[static_cast<std::size_t>(Page)]->currentRow();
    ApplyStandardCriteria(Page, row, Definition);
    SetModalResult(platform::mrOk);
}

bool EditStandardCriteria(TEventDef& Def, int Page, const QFont& Font, QWidget* Owner)
{
    // The cast gives null when Owner is null or not a Form, and the window then has no owner.
    TWW_EdEvA window(dynamic_cast<platform::Form*>(Owner));
    window.setFont(Font);
    window.ShowPage(Page);
    // Has to be filled before the modal run, because ApplyClick edits this copy.
    window.Definition = Def;
    if (platform::RunModal(window) != platform::mrOk) return false;
    Def = window.Definition;
    return true;
}

} // namespace qv
