// The main window's menus, buttons and pop-up menus, made from the command map and bound to their
// commands; the command states of the map's rows.
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form_classes.hpp"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

namespace qv {

namespace {

// Turns the rows of the command map into the main window's menus, pop-up menus and buttons, and
// keeps their enabled states current. An item or button made here passes its row's handler name to
// RunCommand and is remembered with that name in items_ or buttons_. RefreshCommandStates goes
// through those two lists and asks CommandRowEnabled about each control that has a row; it also
// runs whenever a menu of the menu bar is about to open. The pop-up menus come after the main menu
// because they share its actions, and BuildCommandControls needs the panels and the page control
// to exist.
QString Latin(const char* Text)
{
    return QString::fromLatin1(Text);
}

// The index at which a surface's controls end in its layout: before the scroll box of the service
// panels, else before a closing stretch.
int EndOfControls(QBoxLayout* Layout, QWidget* Before)
{
    // indexOf gives -1 when Before is not in this layout, and then the stretch rule below decides.
    if (Before) {
        const int k = Layout->indexOf(Before);
        if (k >= 0) return k;
    }
    // With five entries of which the last is a stretch this gives 4, so an insertion lands in
    // front of the stretch. An empty layout gives 0.
    const int n = Layout->count();
    if (n > 0 && Layout->itemAt(n - 1)->spacerItem()) return n - 1;
    return n;
}

} // namespace

// Separators and headings return before they reach items_, so the state refresh passes them by and
// a heading stays disabled. The row's texts are read by their first character, so an unset one
// must be an empty string and not null.
QAction* TForm1::AddItem(QMenu* menu, const MainCommandRow& Row)
{
    if (Row.IsSeparator()) return menu->addSeparator();
    QAction* action = menu->addAction(Latin(Row.Caption));
    action->setObjectName(Latin(Row.Control));
    if (Row.Shortcut[0] != '\0') action->setShortcut(QKeySequence(Latin(Row.Shortcut)));
    action->setCheckable(Row.Checkable);
    action->setChecked(Row.Checked);
    if (Row.Handler[0] == '\0') {
        // A heading.
        action->setEnabled(false);
        return action;
    }
    // The lambda keeps its own copy of the handler name and does not depend on the row living on,
    // which matters for rows built on the stack by the other AddItem.
    const std::string name = Row.Handler;
    connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
    items_.emplace_back(action, name);
    return action;
}

// Wraps the arguments in a temporary row so that both ways of adding an item share one path. Only
// the shortcut may be null; it becomes an empty string, while the other texts must be given.
QAction* TForm1::AddItem(QMenu* menu, const char* objectName, const char* caption, const char* handler,
                         const char* shortcut, bool checkable, bool checked)
{
    const MainCommandRow row{CommandSurface::PopupMenu,
                             "",
                             objectName,
                             caption,
                             "",
                             shortcut ? shortcut : "",
                             handler,
                             "",
                             "",
                             checkable,
                             checked};
    return AddItem(menu, row);
}

QToolButton* TForm1::ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* b = platform::MakeToolButton(parent, name, caption, hint);
    b->setAutoRaise(true);
    return b;
}

// Side panel rows become push buttons and the rows of other surfaces become tool buttons. The
// lookups by type in BuildCommandControls and the cast in BuildEventsPage depend on this choice.
QAbstractButton* TForm1::CommandButton(const MainCommandRow& Row, QWidget* Parent)
{
    QAbstractButton* b = nullptr;
    if (Row.Surface == CommandSurface::SidePanel) {
        b = new QPushButton(Latin(Row.Caption), Parent);
    } else {
        auto* tool = new QToolButton(Parent);
        tool->setText(Latin(Row.Caption));
        tool->setAutoRaise(true);
        b = tool;
    }
    b->setObjectName(Latin(Row.Control));
    b->setToolTip(Latin(Row.Hint));
    const std::string name = Row.Handler;
    connect(b, &QAbstractButton::clicked, this, [this, name] { RunCommand(name); });
    // RefreshCommandStates uses these pointers later without a check, so a button made here has to
    // live as long as the window.
    buttons_.emplace_back(b, name);
    return b;
}

// Groups the rows by menu before making anything, because WithAccelerators takes all the titles at
// once and then all the captions of one menu at once.
void TForm1::BuildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(MainMenu1);
    // The menus in the order of their first rows, each with its rows; every caption shown with its
    // accelerator (the map keeps the captions as the user reads them).
    std::vector<std::string> titles;
    // The map sorts by title, which is why the order of the menus is kept apart in titles.
    std::map<std::string, std::vector<const MainCommandRow*>> rowsOf;
    for (const MainCommandRow* row : CommandRowsOf(CommandSurface::MainMenu)) {
        auto& rows = rowsOf[row->Place];
        // An empty list means the title is new. Rows placed in A, B, A give the titles A, B, with
        // two rows under A.
        if (rows.empty()) titles.push_back(row->Place);
        rows.push_back(row);
    }
    const std::vector<std::string> shownTitles = WithAccelerators(titles);
    for (std::size_t m = 0; m < titles.size(); ++m) {
        QMenu* menu = MainMenu1->addMenu(Latin(shownTitles[m].c_str()));
        // The object name is the plain title, without the accelerator mark of the shown one.
        menu->setObjectName(Latin(titles[m].c_str()));
        connect(menu, &QMenu::aboutToShow, this, [this] { RefreshCommandStates(); });
        const auto& rows = rowsOf[titles[m]];
        // A separator adds an empty caption, so that shown[k] still belongs to rows[k].
        std::vector<std::string> captions;
        for (const MainCommandRow* row : rows)
            captions.push_back(row->IsSeparator() ? std::string() : row->Caption);
        const std::vector<std::string> shown = WithAccelerators(captions);
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (QAction* a = AddItem(menu, *rows[k]); a && !rows[k]->IsSeparator())
                a->setText(Latin(shown[k].c_str()));
    }
    // These lookups find their items only after the loop above has made them.
    MainPanael1 = MenuItem("MainPanael1");
    AdditionalPanel1 = MenuItem("AdditionalPanel1");
    SolutionPanel1 = MenuItem("SolutionPanel1");
    ChartingPanel1 = MenuItem("ChartingPanel1");
    PriceChartOnly1 = MenuItem("PriceChartOnly1");
    PricePointer1 = MenuItem("PricePointer1");
    DataPointer1 = MenuItem("DataPointer1");
    MouseMovementCrossHair1 = MenuItem("MouseMovementCrossHair1");
    Pause1 = MenuItem("Pause1");
    ShowAllULEitems1 = MenuItem("ShowAllULEitems1");
    BuildPopupMenus();
}

void TForm1::BuildPopupMenus()
{
    for (const MainCommandRow* row : CommandRowsOf(CommandSurface::PopupMenu)) {
        // A reference into the map: the first row of a pop-up menu finds null here, and the
        // assignment below stores the new menu under its name.
        QMenu*& menu = popups_[row->Place];
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(Latin(row->Place));
        }
        // An item of the main menu is the same item here.
        if (QAction* shared = row->IsSeparator() ? nullptr : MenuItem(row->Control))
            menu->addAction(shared);
        else
            AddItem(menu, *row);
    }
    // The map must hold at least one row for the chart's pop-up menu, since the next line uses the
    // result without a check.
    PopupMenuChart = CommandPopup(ChartPopupMenu);
    // findChild sees only actions owned by this menu. An action shared from the main menu has
    // another parent and would give null here.
    SetLBCat1 = PopupMenuChart->findChild<QAction*>(QStringLiteral("SetLBCat1"));
    PopupMenu9 = CommandPopup(MorePopupMenu);
}

QMenu* TForm1::CommandPopup(const std::string& Name) const
{
    const auto it = popups_.find(Name);
    return it == popups_.end() ? nullptr : it->second;
}

// Goes through the map once. A control that already exists under the row's name is reused, a
// missing one is made, and the panel's own controls are lined up in map order. The members are
// then filled by name.
void TForm1::BuildCommandControls()
{
    // Each surface's layout, and the pages of the side panel by caption.
    const auto place = [this](const MainCommandRow& row, QWidget*& Panel, QWidget*& Before) {
        Before = nullptr;
        switch (row.Surface) {
        case CommandSurface::FileToolBar:
            Panel = Panel3;
            return;
        case CommandSurface::ChartToolBar:
            Panel = Panel6;
            return;
        case CommandSurface::ChartingPanel:
            Panel = Panel11;
            return;
        case CommandSurface::SidePanel:
            // Side panel rows name their page by its tab caption. When no caption matches, Panel
            // stays null and the caller skips the row.
            Panel = nullptr;
            for (int k = 0; k < PageControl1->count(); ++k)
                if (PageControl1->tabText(k) == Latin(row.Place)) Panel = PageControl1->widget(k);
            if (Panel == TabSheet1) Before = ScrollBoxM1;
            return;
        default:
            Panel = nullptr;
        }
    };
    std::map<QWidget*, int> at; // the next place in each panel's layout
    for (const MainCommandRow& row : MainCommandMap()) {
        if (row.Surface == CommandSurface::MainMenu || row.Surface == CommandSurface::PopupMenu ||
            row.IsSeparator())
            continue;
        QWidget *panel = nullptr, *before = nullptr;
        place(row, panel, before);
        auto* layout = panel ? qobject_cast<QBoxLayout*>(panel->layout()) : nullptr;
        if (!layout) continue;
        // The search covers the whole window, so a control made earlier, for instance by
        // BuildEventsPage, is found and not made twice.
        auto* control = findChild<QWidget*>(Latin(row.Control));
        if (!control) control = CommandButton(row, panel);
        // Check boxes are left out and keep the hint they already have.
        if (auto* b = qobject_cast<QAbstractButton*>(control); b && !qobject_cast<QCheckBox*>(b))
            b->setToolTip(Latin(row.Hint));
        // A control of the panel itself takes its place in the map's order; one inside a box of the
        // panel stays in its box.
        if (control->parentWidget() != panel) continue;
        auto next = at.find(panel);
        if (next == at.end()) next = at.emplace(panel, 0).first;
        const int k = layout->indexOf(control);
        // The control is taken out before the end is counted. With X, A and a closing stretch, and
        // A due at place 0, the removal leaves an end of 1 and A goes in at 0, giving A, X,
        // stretch.
        if (k >= 0) layout->removeWidget(control);
        const int end = EndOfControls(layout, before);
        // The limit keeps the control in front of the scroll box or stretch even when the counter
        // has run past the end.
        layout->insertWidget(std::min(next->second, end), control);
        ++next->second;
    }
    const auto tool = [this](const char* Name) { return findChild<QToolButton*>(Latin(Name)); };
    const auto push = [this](const char* Name) { return findChild<QPushButton*>(Latin(Name)); };
    // A control of another type than the one asked for is not found, and the member then becomes
    // null.
    SpeedButton45 = tool("SpeedButton45");
    SpeedButton46 = tool("SpeedButton46");
    SpeedButton7 = tool("SpeedButton7");
    SpeedButton8 = tool("SpeedButton8");
    SpeedButton9 = tool("SpeedButton9");
    SpeedButton10 = tool("SpeedButton10");
    SpeedButton11 = tool("SpeedButton11");
    SpeedButtonUnDo = tool("SpeedButtonUnDo");
    SpeedButton54 = tool("SpeedButton54");
    SpeedButton55 = tool("SpeedButton55");
    SpeedButton37 = tool("SpeedButton37");
    BitBtn4 = tool("BitBtn4");
    SpeedButton100 = tool("SpeedButton100");
    SpeedButton15 = tool("SpeedButton15");
    SpeedButton16 = tool("SpeedButton16");
    SpeedButton49 = tool("SpeedButton49");
    SpeedButtonLBCManually = tool("SpeedButtonLBCManually");
    BitBtn5 = tool("BitBtn5");
    BitBtn19 = tool("BitBtn19");
    SpeedButton22 = tool("SpeedButton22");
    SpeedButton60 = tool("SpeedButton60");
    BitBtnMoreTools = tool("BitBtnMoreTools");
    SpeedButtonFlip = push("SpeedButtonFlip");
    BitBtn9 = push("BitBtn9");
    BitBtn20 = push("BitBtn20");
    BitBtn21 = push("BitBtn21");
    // BitBtn18 is not looked up in this method, so it must be set before the call. SpeedButton22
    // and SpeedButton100 must have been found above as tool buttons.
    BitBtn18->hide();
    SpeedButton22->hide(); // shown at the first showing
    SpeedButton100->setCheckable(true);
}

// A row needs a handler that is available, a window (if it names one) registered as a form class
// or known as a model kind, and a state rule that holds. A rule about visibility does not disable
// the row, because RefreshCommandStates applies it by showing or hiding the control.
bool TForm1::CommandRowEnabled(const MainCommandRow& Row, const CommandStateInputs& In) const
{
    if (Row.IsSeparator() || Row.Handler[0] == '\0') return false;
    if (!CommandAvailable(Row.Handler)) return false;
    if (Row.Window[0] != '\0' && !platform::FormClassRegistered(Row.Window) && !FindModelKind(Row.Window))
        return false;
    const CommandStateRule* rule = FindCommandStateRule(Row.Control);
    return !rule || rule->Visibility || rule->Holds(In);
}

QObject* TForm1::CommandControl(const MainCommandRow& Row) const
{
    if (Row.Surface == CommandSurface::MainMenu) return MenuItem(Row.Control);
    if (Row.Surface == CommandSurface::PopupMenu) {
        // Searches the menu's action list and not its children, so that items shared with the main
        // menu are found too.
        if (QMenu* menu = CommandPopup(Row.Place))
            for (QAction* a : menu->actions())
                if (a->objectName() == Latin(Row.Control)) return a;
        return nullptr;
    }
    return findChild<QWidget*>(Latin(Row.Control));
}

void TForm1::RefreshCommandStates()
{
    // The inputs are taken once, so all the rules of one refresh judge the same state.
    const CommandStateInputs in = CommandInputs();
    // The rules of controls outside the map (boxes shown or enabled by the state).
    for (const CommandStateRule& rule : CommandStateTable()) {
        // An enabling rule of a control in the map is left to the loops below, which also test the
        // handler and the window. Visibility rules are applied here even for controls in the map.
        if (!rule.Visibility && FindCommandRow(rule.Control)) continue;
        QWidget* control = findChild<QWidget*>(QString::fromStdString(rule.Control));
        if (!control) continue;
        if (rule.Visibility)
            control->setVisible(rule.Holds(in));
        else
            control->setEnabled(rule.Holds(in));
    }
    // The row is found by the control's object name. A control without a row, such as an item
    // added with its own texts, depends only on whether its command is available.
    const auto state = [&](const QObject* Control, const std::string& Name) {
        const MainCommandRow* row = FindCommandRow(Control->objectName().toStdString());
        if (row) return CommandRowEnabled(*row, in);
        return CommandAvailable(Name);
    };
    for (const auto& [action, name] : items_)
        action->setEnabled(state(action, name));
    for (const auto& [button, name] : buttons_)
        button->setEnabled(state(button, name));
    // The boxes of the map whose command is the main window's own.
    for (const char* box : {"ComboBoxViewTime", "CheckBox6"})
        if (QWidget* w = findChild<QWidget*>(Latin(box)))
            w->setEnabled(CommandRowEnabled(*FindCommandRow(box), in));
    // Runs last, so that a state it sets is not overwritten by the loops above.
    RefreshFigureCommands();
}

} // namespace qv
