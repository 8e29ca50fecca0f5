/*
 * Lets the user pick hypothesis and prediction files in a modal window and hands their names back
 * to the caller. Showing the window fills the left list and names_ in step, so a row number is the
 * key to the list line, the file name and the flag in chosen_. A double click, the ">" button or a
 * drag sets flags, and the right list is redrawn from them. OK turns the flags into names in the
 * caller's vector, which must happen before hiding empties names_.
 */
#include "eventsui/hypotheses/read_hypothesis_files.hpp"

#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_text.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace qv {

namespace {

// Row index, not a count: the loops include it, so rows 0 to 1000, up to 1001 files, can be
// returned. They test chosen_ up to this index without asking its size, so chosen_ needs at least
// 1001 flags.
constexpr int LastChoosableLine = 1000;
constexpr int LastPreviewEvent = 50;

// For display only; names_ keeps the unconverted strings, because they are joined to the folder to
// open files.
QString Text(const std::string& text)
{
    return platform::ToUnicode(text);
}

} // namespace

TSS_S15::TSS_S15(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Read Hypothesis Files"));
    resize(620, 420);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setDragEnabled(true);
    ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(">"));
    Label2 = new QLabel(QStringLiteral("Choosen Hypothesis Files"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setAcceptDrops(true);
    ListBox2->viewport()->setAcceptDrops(true);
    // Qt delivers drag and drop events of a scrolling list to its viewport, so the filter has to
    // sit there and not on ListBox2 itself.
    ListBox2->viewport()->installEventFilter(this);
    BitBtn4 = new QPushButton(QStringLiteral("Clear"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn3 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    GroupBox1 = new QGroupBox(QStringLiteral("Preview"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RichEdit1 = new QTextEdit(GroupBox1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    StaticText1 = new QLabel(QStringLiteral("...."), GroupBox1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setStyleSheet(QStringLiteral("color: #FFFF00; background: #808080;"));
    auto* previewLayout = new QVBoxLayout(GroupBox1);
    previewLayout->addWidget(StaticText1);
    previewLayout->addWidget(RichEdit1, 1);

    // Follows the selection instead of mouse clicks, so the preview also reacts to the keyboard
    // and to the row FormShow restores.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ListBox1DblClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox1, 3);
    lists->addWidget(SpeedButton1);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(Label2);
    chosen->addWidget(ListBox2, 1);
    lists->addLayout(chosen, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    FormCreated();
}

// Runs at each showing, so earlier choices are dropped and the folder is read again.
void TSS_S15::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TSS_S15::hideEvent(QHideEvent* event)
{
    FormClose();
    TOrvuFontForm::hideEvent(event);
}

// Flags, rows and names are reset together, since a flag left from an earlier listing would point
// at whatever file now has that row.
void TSS_S15::FormShow()
{
    if (files_) files_->clear();
    chosen_.reset();
    ListBox1->clear();
    ListBox2->clear();
    names_.clear();
    // Names are appended with no separator, so the folder string has to end with one.
    const std::string dyn = ProgramFolder(HypothesisFolder);
    for (const std::string& name : HypothesisFolderFiles(".HYP")) {
        names_.push_back(name);
        ListBox1->addItem(Text(THypothesisList::ReadHeader(dyn + name) + " (" + name + ")"));
    }
    // Prediction files continue the same numbering: after three .HYP files, the first of these is
    // row 3 and names_[3]. Each name must be added together with its line.
    for (const std::string& name : HypothesisFolderFiles(PredictionExtension)) {
        names_.push_back(name);
        ListBox1->addItem(Text(THypothesisList::ReadHeader(dyn + name)));
    }
    // The folder may have shrunk since the row was remembered: with 7 stored and five lines left,
    // no row is selected and the preview isn't refreshed.
    if (ReadHypothesisFilesLastIndex >= 0 && ReadHypothesisFilesLastIndex < ListBox1->count())
        ListBox1->setCurrentRow(ReadHypothesisFilesLastIndex);
}

// Previews the current file: its header in the window font, then its first events in red. The
// check against names_ also covers the time after FormClose, when the lines are still in the list
// but the names are gone.
void TSS_S15::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(names_.size())) return;
    RichEdit1->clear();
    const std::string& name = names_[static_cast<std::size_t>(row)];
    StaticText1->setText(Text("File : " + name));
    const std::string file = ProgramFolder(HypothesisFolder) + name;

    QTextCursor cursor(RichEdit1->document());
    QTextCharFormat header;
    header.setFont(font());
    header.setForeground(Qt::black);
    cursor.insertText(Text(THypothesisList::ReadHeader(file)), header);
    QTextCharFormat event;
    QFont glyphs = font();
    glyphs = platform::WidgetFont(glyphs, platform::kSymbolDrawingFamily);
    event.setFont(glyphs);
    event.setForeground(QColor(255, 0, 0));
    // Measured with the same font the event lines are drawn in; change both together.
    const QFontMetrics metrics(glyphs);
    for (const TEventDef& d : THypothesisList::ReadEvents(file, LastPreviewEvent)) {
        // Starting the block before each event puts the header on the first line and leaves no
        // blank line at the end.
        cursor.insertBlock();
        cursor.insertText(platform::SymbolText(EventText(d, true, "MAXORB"), &metrics), event);
    }
}

// Marks the current row as chosen. Choosing it again changes nothing, as a flag can't be set
// twice; the beep sounds only when the row was in range.
void TSS_S15::ListBox1DblClick()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(chosen_.size())) return;
    chosen_.set(static_cast<std::size_t>(row));
    RefreshChosenList();
    platform::Beep();
}

// Accepts drags that start in ListBox1 or its viewport; a drag from another program has a null
// source and is refused. The flag is set on entering alone, so the chosen list isn't rebuilt at
// every mouse move.
bool TSS_S15::ListBox2DragOver(const QWidget* Source, bool Entering)
{
    if (Source != ListBox1 && Source != ListBox1->viewport()) return false;
    const int row = ListBox1->currentRow();
    if (Entering && row >= 0 && row < static_cast<int>(chosen_.size())) {
        chosen_.set(static_cast<std::size_t>(row));
        RefreshChosenList();
    }
    return true;
}

bool TSS_S15::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox2->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Valid for both event types, because QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const auto* source = qobject_cast<const QWidget*>(drag->source());
            if (ListBox2DragOver(source, event->type() == QEvent::DragEnter))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Consumed here, so ListBox2's own drag handling can't overrule the answer just given.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true; // the line was chosen on entering; nothing moves
        }
    }
    return TOrvuFontForm::eventFilter(watched, event);
}

void TSS_S15::BitBtn4Click()
{
    chosen_.reset();
    RefreshChosenList();
}

// Rebuilds the right list from the flags, so it follows the order of ListBox1 and not the order of
// choosing: rows 4 and then 1 appear as 1, 4.
void TSS_S15::RefreshChosenList()
{
    ListBox2->clear();
    for (int i = 0; i <= LastChoosableLine && i < ListBox1->count(); ++i)
        if (chosen_.test(static_cast<std::size_t>(i))) ListBox2->addItem(ListBox1->item(i)->text());
}

// Copies the chosen names in list order. This comes before the modal result is set, because
// closing the window leads to FormClose, which empties names_. Without a caller's vector the
// window just closes.
void TSS_S15::BitBtn3Click()
{
    if (files_) {
        files_->clear();
        for (int i = 0; i <= LastChoosableLine && i < static_cast<int>(names_.size()); ++i)
            if (chosen_.test(static_cast<std::size_t>(i)))
                files_->push_back(names_[static_cast<std::size_t>(i)]);
    }
    SetModalResult(platform::mrOk);
}

void TSS_S15::FormClose()
{
    names_.clear();
    // With no current row Qt reports -1, which is stored as 0, so the next showing starts at the
    // first line.
    ReadHypothesisFilesLastIndex = std::max(ListBox1->currentRow(), 0);
}

// Returns true when at least one file was chosen. The modal result isn't looked at: Files is
// emptied first and filled by OK alone, so Cancel and OK without a choice both give false. Any
// names Files held before are lost in either case.
bool ExecuteReadHypothesisFiles(QWidget* Owner, std::vector<std::string>& Files)
{
    auto window = std::make_unique<TSS_S15>();
    if (Owner) window->setFont(Owner->font());
    window->SetFileList(&Files);
    Files.clear();
    platform::RunModal(*window);
    return !Files.empty();
}

} // namespace qv
