/*
 * Lets the user pick one record of a chart base file by walking folders, searching names and
 * choosing from two lists. Setting a folder fills only the folder list; a scan then collects the
 * chart base files below it, and choosing a file loads its record names. The text, match kind and
 * case box drive both the file search, whose matches are marked in red, and the search among
 * records. Long work pumps the event loop, so handlers can run in the middle of a scan. The
 * dialog's result is read from the current rows of the two lists after the modal loop ends.
 */
#include "chartdata/ui/findrecord/find_record_dialog.hpp"

#include "chartdata/findrecord/find_record.hpp"
#include "core/ui/controls/path_label.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

namespace fs = std::filesystem;
using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// The rows of the file list: the text 20 pixels from the left, a red circle of the row's height at
// the left edge for a file that holds a match.
class FileRowDelegate : public QStyledItemDelegate
{
public:
    explicit FileRowDelegate(TD_FindRecord* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // The 20 extra pixels match the text offset used in paint, so the text's width still fits;
        // the height is that of a capital H, which also sets the circle's size.
        return {base.width() + 20, option.fontMetrics.boundingRect(QStringLiteral("H")).height()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QString text = index.data().toString();
        painter->drawText(option.rect.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        // The row's own text is the key into the dialog's matches, so it must stay exactly the
        // file string that the search was given.
        if (dialog_->IsHit(FromUnicode(text))) {
            const int h = option.rect.height();
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 0, 0));
            // The circle is as wide as the row is high: a 16 pixel row leaves 4 pixels before the
            // text at 20.
            painter->drawEllipse(QRect(option.rect.left(), option.rect.top(), h, h));
            painter->restore();
        }
    }

private:
    TD_FindRecord* dialog_;
};

} // namespace

TD_FindRecord::TD_FindRecord(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Find Record"));
    resize(560, 420);
    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    FolderLabel = Named(new TPathLabel(GroupBox1), "FolderLabel");
    auto* directory = new QGroupBox(QStringLiteral("Directory"), GroupBox1);
    DriveComboBox1 = Named(new QComboBox(directory), "DriveComboBox1");
    DriveComboBox1->addItem(QStringLiteral("/"));
    DirectoryListBox1 = Named(new QListWidget(directory), "DirectoryListBox1");
    auto* result = new QGroupBox(QStringLiteral("Search Result"), GroupBox1);
    ListBox1 = Named(new QListWidget(result), "ListBox1");
    // The view does not take ownership of a delegate, so the dialog is passed as its parent and
    // deletes it.
    ListBox1->setItemDelegate(new FileRowDelegate(this));
    ListBox1->setUniformItemSizes(true);
    Animate1 = Named(new QProgressBar(GroupBox1), "Animate1");
    // An empty range makes the bar a busy indicator without a percentage.
    Animate1->setRange(0, 0);
    Animate1->setVisible(false);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItem(QStringLiteral("Beginning with"));
    ComboBox1->addItem(QStringLiteral("Containing the fragment"));
    Edit1 = Named(new QLineEdit(this), "Edit1");
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Case sensitive"), this), "CheckBox1");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Find"), this), "BitBtn3");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Next"), this), "SpeedButton1");
    ListBox2 = Named(new QListWidget(this), "ListBox2");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");

    auto* dirColumn = new QVBoxLayout(directory);
    dirColumn->addWidget(DriveComboBox1);
    dirColumn->addWidget(DirectoryListBox1);
    auto* resultColumn = new QVBoxLayout(result);
    resultColumn->addWidget(ListBox1);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(FolderLabel);
    left->addWidget(directory, 1);
    left->addWidget(result, 1);
    left->addWidget(Animate1);
    auto* right = new QVBoxLayout;
    right->addWidget(ComboBox1);
    right->addWidget(Edit1);
    right->addWidget(CheckBox1);
    right->addWidget(BitBtn3);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("   Record of DB"), this), 1);
    bar->addWidget(SpeedButton1);
    right->addLayout(bar);
    right->addWidget(ListBox2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(GroupBox1, 1);
    top->addLayout(right, 1);

    // A single click only shows the name in the label; Folder is unchanged, and the next Scan puts
    // its path back.
    connect(DirectoryListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FolderLabel->SetPath(item->text()); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The name is copied first because SetFolder clears the list and deletes the item. From
        // "/data/charts", ".." leads to "/data".
        const std::string name = FromUnicode(item->text());
        const fs::path next =
            name == ".." ? fs::path(Folder).parent_path() : fs::path(JoinPath(Folder, name));
        SetFolder(next.string());
        Scan();
    });
    // The activated signal also comes when the current entry is picked again, which matters in a
    // box with a single entry whose index cannot change.
    connect(DriveComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { SetFolder("/"); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { Timer1Timer(); });
    connect(ListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox2->setToolTip(item->text()); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The condition is tested again at the click, as the button's enabled state is refreshed
        // by events and a 300 ms timer.
        if (!ChosenFile().empty() && ChosenRow() >= 0) SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    SetFolder(platform::ProgramFolder().string());
    // Sets the OK button at once instead of after the first tick; both lists are still empty, so
    // it starts disabled. The first scan waits for showEvent.
    Timer1Timer();
    FormCreated();
}

TD_FindRecord::~TD_FindRecord()
{
    // Clearing ListBox2 can signal a row change, whose handler reads the lists and the OK button.
    // They still exist here, since child widgets are deleted later by the base class.
    Hits.clear();
    ListBox1->clear();
    ListBox2->clear();
}

// An empty path becomes the root. Only the folder list is refreshed; the file list changes when
// Scan runs.
void TD_FindRecord::SetFolder(const std::string& NewFolder)
{
    Folder = NewFolder.empty() ? std::string("/") : NewFolder;
    FolderLabel->SetPath(ToUnicode(Folder));
    FillFolderList();
}

void TD_FindRecord::FillFolderList()
{
    DirectoryListBox1->clear();
    // The root has no parent to go to. The entry is added before the folder is read, so an
    // unreadable folder can still be left.
    if (fs::path(Folder) != fs::path(Folder).root_path()) DirectoryListBox1->addItem(QStringLiteral(".."));
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(fs::path(Folder), error);
    if (error) return;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // Each entry has its own error code, so one that cannot be examined is skipped without
        // ending the loop. Links to folders are left out.
        std::error_code e;
        if (it->is_directory(e) && !it->is_symlink(e)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted by character code: "Zeta" comes
    // before "alpha".
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        DirectoryListBox1->addItem(ToUnicode(n));
}

void TD_FindRecord::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // The match kind is preset on the first showing only, so a later showing keeps the user's
    // choice.
    if (!shown_) {
        shown_ = true;
        ComboBox1->setCurrentIndex(0);
    }
    Scan();
    Edit1->setFocus();
}

void TD_FindRecord::changeEvent(QEvent* event)
{
    TOrvuFontForm::changeEvent(event);
    // Files may have changed while another window was active, so the list is rebuilt with its
    // marks kept. Busy is tested because the scan pumps events and an activation can arrive during
    // it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_ && !Busy) Scan(true);
}

void TD_FindRecord::Scan(bool KeepHits)
{
    FolderLabel->SetPath(ToUnicode(Folder));
    // Stops a nested scan started from the pumped events. It stands before the reset of Cancelled,
    // so a nested call cannot erase a cancel meant for the running scan.
    if (Busy) return;
    Busy = true;
    Animate1->setVisible(true);
    Cancelled = false;
    // Kept as text because clearing the list deletes the item; the same file is selected again
    // below if it was found once more.
    const std::string chosen = ChosenFile();
    std::vector<std::string> found;
    ScanChartBaseTree(Folder, found, {&Cancelled, [] { QApplication::processEvents(); }});
    {
        // With the list's signals blocked, refilling it and restoring the row reach no handler,
        // and ListBox2 keeps its records and chosen row.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        for (const std::string& f : found)
            ListBox1->addItem(ToUnicode(f));
        if (!chosen.empty()) {
            const auto again = ListBox1->findItems(ToUnicode(chosen), Qt::MatchExactly);
            if (!again.isEmpty()) ListBox1->setCurrentItem(again.front());
        }
    }
    // The chosen file is gone, so its records must not stay selectable.
    if (ListBox1->currentRow() < 0) ListBox2->clear();
    // Keeps only marks whose file still exists: with matches A and B and found files B and C, B
    // stays marked and C is unmarked until the next search.
    if (KeepHits)
        std::erase_if(Hits, [&](const std::string& f) {
            return std::find(found.begin(), found.end(), f) == found.end();
        });
    else
        Hits.clear();
    ListBox1->viewport()->update();
    Animate1->setVisible(false);
    Busy = false;
}

bool TD_FindRecord::IsHit(const std::string& File) const
{
    return std::find(Hits.begin(), Hits.end(), File) != Hits.end();
}

// An empty string means that no file is chosen; callers test for it.
std::string TD_FindRecord::ChosenFile() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item != nullptr && ListBox1->currentRow() >= 0 ? FromUnicode(item->text()) : std::string();
}

int TD_FindRecord::ChosenRow() const
{
    return ListBox2->currentRow();
}

// Searches the files now listed, not the disk, and replaces the earlier matches. It then selects
// the first match in list order and opens its records.
void TD_FindRecord::BitBtn3Click()
{
    Animate1->setVisible(true);
    std::vector<std::string> files;
    for (int i = 0; i < ListBox1->count(); ++i)
        files.push_back(FromUnicode(ListBox1->item(i)->text()));
    const bool cancel = false;
    Hits = FindMatchingFiles(files, FromUnicode(Edit1->text()), ComboBox1->currentIndex(),
                             CheckBox1->isChecked(), {&cancel, [] { QApplication::processEvents(); }});
    // Closing the message can activate the dialog again and so rebuild ListBox1 through
    // changeEvent, which is why the rows are read afresh below.
    platform::MessageBox(std::to_string(Hits.size()) + " files found", "");
    Animate1->setVisible(false);
    ListBox1->viewport()->update();
    if (Hits.empty()) return;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (IsHit(FromUnicode(ListBox1->item(i)->text()))) {
            ListBox1->setCurrentRow(i);
            break;
        }
    // Setting the row from code sends no itemClicked, so the records are loaded by a direct call.
    ListBox1Click();
    QApplication::processEvents();
}

void TD_FindRecord::ListBox1Click()
{
    ListBox2->clear();
    const std::string file = ChosenFile();
    if (!file.empty()) {
        Animate1->setVisible(true);
        for (const std::string& name : ChartBaseRecordNames(file))
            ListBox2->addItem(ToUnicode(name));
        Animate1->setVisible(false);
        std::vector<std::string> names;
        for (int i = 0; i < ListBox2->count(); ++i)
            names.push_back(FromUnicode(ListBox2->item(i)->text()));
        // The start of -1 means no row yet, and the criteria are those of the file search, so a
        // file opens on a matching record if there is one.
        const int row = NextMatchingRow(names, -1, FromUnicode(Edit1->text()), ComboBox1->currentIndex(),
                                        CheckBox1->isChecked());
        if (row >= 0) ListBox2->setCurrentRow(row);
    }
    // Must run before the test below, which relies on the button's fresh state.
    Timer1Timer();
    if (BitBtn1->isEnabled()) BitBtn1->setFocus();
}

void TD_FindRecord::SpeedButton1Click()
{
    const int from = ListBox2->currentRow();
    // Next needs a current row to go on from and a text to look for; otherwise the selection
    // stays.
    if (from < 0 || Edit1->text().isEmpty()) return;
    std::vector<std::string> names;
    for (int i = 0; i < ListBox2->count(); ++i)
        names.push_back(FromUnicode(ListBox2->item(i)->text()));
    const int row = NextMatchingRow(names, from, FromUnicode(Edit1->text()), ComboBox1->currentIndex(),
                                    CheckBox1->isChecked());
    if (row >= 0) ListBox2->setCurrentRow(row);
}

void TD_FindRecord::BitBtn2Click()
{
    // The running scan holds a pointer to this flag, and FindRecordDialog also refuses the result
    // when it is set.
    Cancelled = true;
    SetModalResult(platform::mrCancel);
}

void TD_FindRecord::Timer1Timer()
{
    BitBtn1->setEnabled(!ChosenFile().empty() && ChosenRow() >= 0);
}

// Returns true only for an accepted file and record; on false the output arguments are left
// untouched. RecordIndex is the row in the record list, counted from 0.
bool FindRecordDialog(const QFont& Font, char& Drive, std::string& Folder, int& RecordIndex,
                      int FileNameCapacity, std::string& FileName, int FolderCapacity)
{
    TD_FindRecord dialog;
    dialog.setFont(Font);
    dialog.ListBox1->setFont(Font);
    const int result = platform::RunModal(dialog);
    const std::string file = dialog.ChosenFile();
    const int row = dialog.ChosenRow();
    if (result != platform::mrOk || dialog.Cancelled || file.empty() || row < 0 ||
        dialog.ListBox1->count() == 0 || dialog.ListBox2->count() == 0)
        return false;
    const std::size_t slash = file.rfind('/');
    // The folder keeps its final slash: "/data/charts/a.dat" gives "/data/charts/" and "a.dat".
    // Without a slash the folder is empty.
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    Drive = '/';
    // Both parts are cut to their capacity in bytes, and a negative capacity counts as 0: a
    // FileNameCapacity of 4 turns "a.dat" into "a.da".
    Folder = folder.substr(0, static_cast<std::size_t>(std::max(FolderCapacity, 0)));
    FileName = name.substr(0, static_cast<std::size_t>(std::max(FileNameCapacity, 0)));
    RecordIndex = row;
    return true;
}

} // namespace qv
