/*
 * Lists the charts of the standard data base as rows with check boxes and hands the checked ones
 * to the caller's vector. Row i stands for record i, so a vector of flags carries the state:
 * Checks reads it from the list, the criteria and bulk buttons change it, and SetChecks writes it
 * back. UpdateStandardDbStatus then recounts into CheckedCount, which a timer polls to enable the
 * button that fetches the charts. While loading_ is set the list's change signals are ignored, so
 * code that changes rows in bulk must refresh the status itself.
 */
#include "chartdata/ui/standarddb/standard_db_window.hpp"

#include "chartdata/standarddb/standard_db.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// The program's progress picture, when it has one, shown for one pass.
class PassProgress
{
public:
    // The picture stays up for as long as the object lives, so the enclosing scope decides when it
    // goes away, also when an exception leaves that scope. Without a picture each member does
    // nothing.
    PassProgress() : picture_(ProgramProgressPicture())
    {
        if (picture_ != nullptr) picture_->show();
    }
    ~PassProgress()
    {
        if (picture_ != nullptr) picture_->hide();
    }
    void Set(std::size_t i, std::size_t count) const
    {
        // The count is the divisor, hence the test for zero. The index starts at 0, so the last of
        // 4 rows shows 3 * 100 / 4 = 75.
        if (picture_ != nullptr && count > 0)
            picture_->SetProgress(static_cast<int>(std::lround(static_cast<double>(i) * 100.0 / count)));
    }

private:
    TProgressPicture* picture_;
};

QListWidget* CheckList(QWidget* parent, const char* name)
{
    auto* list = Named(new QListWidget(parent), name);
    list->setProperty("checkList", true);
    return list;
}

void AddCheckRow(QListWidget* list, const std::string& text)
{
    // Giving the list to the constructor appends the row and makes the list its owner.
    auto* item = new QListWidgetItem(ToUnicode(text), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only for an item that has a check state, so the unchecked state has to
    // be set too.
    item->setCheckState(Qt::Unchecked);
}

} // namespace

TWW_Standard_DB::TWW_Standard_DB(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QStringLiteral("Data Base"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 460);
    auto* all = new QGroupBox(QStringLiteral("All Charts"), this);
    CheckListBox1 = CheckList(all, "CheckListBox1");
    auto* criteria = new QGroupBox(QStringLiteral("Select by criteria"), this);
    CheckListBox2 = CheckList(criteria, "CheckListBox2");
    for (const char* category : StandardDbCategories)
        AddCheckRow(CheckListBox2, category);
    const auto button = [this](const char* text, const char* name) {
        return Named(new QPushButton(QString::fromLatin1(text), this), name);
    };
    BitBtn1 = button("Select by criteria", "BitBtn1");
    BitBtn2 = button("Unselect by criteria", "BitBtn2");
    BitBtn3 = button("Select All", "BitBtn3");
    BitBtn4 = button("Unselect All", "BitBtn4");
    BitBtn5 = button("Inverse", "BitBtn5");
    BitBtn6 = button("Get selected charts", "BitBtn6");
    BitBtn7 = button("Cancel", "BitBtn7");
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // Minimum widths of the chart count, the selected count and the criteria message; the last one
    // also takes the spare width.
    const int widths[3] = {120, 190, 50};
    for (int i = 0; i < 3; ++i) {
        Panels[i] = new QLabel(StatusBar1);
        Panels[i]->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(Panels[i], i == 2 ? 1 : 0);
    }

    (new QVBoxLayout(all))->addWidget(CheckListBox1);
    auto* criteriaColumn = new QVBoxLayout(criteria);
    criteriaColumn->addWidget(CheckListBox2);
    auto* criteriaButtons = new QHBoxLayout;
    criteriaButtons->addWidget(BitBtn1);
    criteriaButtons->addWidget(BitBtn2);
    criteriaColumn->addLayout(criteriaButtons);
    auto* lists = new QHBoxLayout;
    lists->addWidget(all, 1);
    lists->addWidget(criteria, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtn6);
    buttons->addWidget(BitBtn7);
    auto* column = new QVBoxLayout(this);
    column->addLayout(lists, 1);
    column->addLayout(buttons);
    column->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SelectByCriteria(true); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SelectByCriteria(false); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SetAll(0); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { SetAll(1); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { SetAll(2); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // Qt sends itemChanged for each row whose data changes. A recount walks the whole list, so
    // doing one per row during a bulk change would cost rows times rows; loading_ holds it back.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!loading_) UpdateStandardDbStatus();
    });
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    // Run once by hand, so that the fetch button is already disabled before the first 300 ms have
    // passed.
    Timer1Timer();
    FormCreated();
}

TWW_Standard_DB::~TWW_Standard_DB() = default;

void TWW_Standard_DB::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // The list is rebuilt at each show event, which drops the checks made before it.
    LoadCharts();
}

void TWW_Standard_DB::LoadCharts()
{
    // Covers the filling of the list, since giving a new row its flags and check state also
    // reports a change.
    loading_ = true;
    CheckListBox1->clear();
    std::vector<TChartBaseRecord> records;
    ReadStandardDb(records);
    {
        // The inner scope hides the picture before the status is refreshed.
        const PassProgress progress;
        for (std::size_t i = 0; i < records.size(); ++i) {
            AddCheckRow(CheckListBox1, records[i].Name);
            progress.Set(i, records.size());
        }
    }
    loading_ = false;
    UpdateStandardDbStatus();
}

std::vector<bool> TWW_Standard_DB::Checks() const
{
    std::vector<bool> checks;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        checks.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
    return checks;
}

// Writes flags to rows by position and stops at the shorter of the two, so surplus rows keep their
// state. The status is left stale on purpose of loading_: callers follow with
// UpdateStandardDbStatus.
void TWW_Standard_DB::SetChecks(const std::vector<bool>& Checks)
{
    loading_ = true;
    const PassProgress progress;
    for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Checks.size()); ++i) {
        CheckListBox1->item(i)->setCheckState(Checks[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                  : Qt::Unchecked);
        progress.Set(static_cast<std::size_t>(i), static_cast<std::size_t>(CheckListBox1->count()));
    }
    loading_ = false;
}

void TWW_Standard_DB::UpdateStandardDbStatus()
{
    Panels[0]->setText(QString::number(CheckListBox1->count()) + QStringLiteral(" charts"));
    const std::vector<bool> checks = Checks();
    // Besides the text of the panel, this count decides whether the fetch button is enabled, so it
    // must be renewed after every change of the checks.
    CheckedCount = static_cast<int>(std::count(checks.begin(), checks.end(), true));
    Panels[1]->setText(QString::number(CheckedCount) + QStringLiteral(" selected"));
}

// Collects the checked categories and the row names, both turned back from Unicode into the
// program's code page, and lets SelectStandardByCriteria work on the current flags. The flags go
// in already filled, so that checks made by hand are part of the input. The number it returns is
// what the third panel shows.
void TWW_Standard_DB::SelectByCriteria(bool Select)
{
    std::vector<std::string> categories;
    for (int i = 0; i < CheckListBox2->count(); ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked)
            categories.push_back(FromUnicode(CheckListBox2->item(i)->text()));
    std::vector<std::string> names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        names.push_back(FromUnicode(CheckListBox1->item(i)->text()));
    std::vector<bool> checks = Checks();
    const int count = SelectStandardByCriteria(names, categories, Select, checks);
    SetChecks(checks);
    Panels[2]->setText(QString::number(count) + (Select ? QStringLiteral(" charts selected by criteria")
                                                        : QStringLiteral(" charts unselected by criteria")));
    UpdateStandardDbStatus();
}

void TWW_Standard_DB::SetAll(int How)
{
    std::vector<bool> checks = Checks();
    // 0 checks, 1 unchecks and any other value inverts: with 2, the flags {true, false} become
    // {false, true}.
    for (std::size_t i = 0; i < checks.size(); ++i)
        checks[i] = How == 0 ? true : How == 1 ? false : !checks[i];
    SetChecks(checks);
    UpdateStandardDbStatus();
    // The criteria message describes an earlier operation, so it is cleared once all rows have
    // been changed.
    Panels[2]->clear();
}

void TWW_Standard_DB::BitBtn6Click()
{
    // Read again: the same reading that listed the rows, so that rows and records stay in step.
    std::vector<TChartBaseRecord> records;
    {
        const PassProgress progress;
        ReadStandardDb(records);
    }
    // Without an output list nothing is copied, yet the window still closes with mrOk. Records are
    // appended, so what the list already holds stays.
    if (Output != nullptr) {
        for (TChartBaseRecord& r : CheckedStandardCharts(records, Checks()))
            Output->push_back(std::move(r));
    }
    SetModalResult(platform::mrOk);
}

void TWW_Standard_DB::Timer1Timer()
{
    // Polls the count instead of reacting to the change, so the button can lag behind a check by
    // up to about one timer interval.
    BitBtn6->setEnabled(CheckedCount != 0);
}

void SelectStandardCharts(std::vector<TChartBaseRecord>& List)
{
    if (!StandardDbExists()) return;
    TWW_Standard_DB window;
    window.setFont(MainWindowQFont());
    // The window fills this local list, and the caller's list is touched only after mrOk, so
    // leaving by Cancel keeps it as it was.
    std::vector<TChartBaseRecord> chosen;
    window.Output = &chosen;
    if (platform::RunModal(window) != platform::mrOk) return;
    List.insert(List.end(), chosen.begin(), chosen.end());
}

} // namespace qv
