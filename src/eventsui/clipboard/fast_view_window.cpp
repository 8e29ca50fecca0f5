/*
 * Builds a tabbed window whose lists mirror in-memory event lists, and copies a chosen event, or a
 * whole list, into the current events list before handing that to the editor. The constructor
 * makes the widgets; the first showing creates the work lists and fills the pages, and an accepted
 * close drops them again, so the handlers test these pointers before use. A list row serves as the
 * index into the event list behind its page, so both must keep the same order. Loading runs in a
 * fixed order: ask for confirmation, empty the current list, add the events, then hand over.
 * Clipboard edits go to the shared clipboard, and a broadcast message brings them back into the
 * page's own copy.
 */
#include "eventsui/clipboard/fast_view_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/clipboard/clipboard_models.hpp"
#include "eventsui/clipboard/clipboard_window.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <fstream>

namespace qv {

namespace {

// The symbol font is for lists whose lines are event texts made of glyphs; file name lists keep
// the window's font. Bold has no effect unless the symbol font is asked for.
QListWidget* List(QWidget* parent, const char* name, bool symbolFont, bool bold = false)
{
    auto* list = platform::Named(new QListWidget(parent), name);
    if (symbolFont) {
        QFont font(QString::fromLatin1(platform::kSymbolFontName));
        font.setBold(bold);
        list->setFont(font);
    }
    return list;
}

// The names of the files of the program's folder matching the pattern (any letter case, hidden and
// system files too), in name order; none when the folder is missing.
void ListFiles(QListWidget& List, const std::string& ProgramFolderName, const char* Pattern)
{
    // A path that cannot be formed ends here as an empty list, so one bad folder does not stop the
    // window from opening.
    try {
        const QDir folder(QString::fromStdString(ProgramPath(ProgramFolderName).string()));
        if (!folder.exists()) return;
        // Name filters ignore letter case unless QDir::CaseSensitive is given, so "*.HYP" also
        // finds "a.hyp". Subfolders stay out because QDir::Dirs is not among the flags.
        for (const QString& name : folder.entryList({QString::fromLatin1(Pattern)},
                                                    QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            List.addItem(name);
    } catch (const std::exception&) {
    }
}

// The events' texts, one per line.
void ShowEvents(QListWidget& List, const TEvList& Events)
{
    // The line order must stay that of the event list: the loading buttons pass the row number
    // straight to Item(), so sorting or filtering the lines here would load the wrong event.
    List.clear();
    std::vector<std::string> lines;
    Events.FillStrings(lines, 0);
    for (const std::string& line : lines)
        List.addItem(platform::ToUnicode(line));
}

// The file on the disk of a name in the program folder.
std::string DiskName(const std::string& Name)
{
    try {
        return ProgramPath(Name).string();
    } catch (const std::exception&) {
        // An empty name means that no path could be formed. For the info file the stream then
        // fails to open and no lines are read.
        return {};
    }
}

// The selected item's text in the program's code page, or an empty string when nothing is
// selected. Callers treat the empty string as "do nothing".
std::string ListedName(const QListWidget& List)
{
    // Qt can keep a current item that is no longer selected, so both are tested; otherwise a line
    // that is not highlighted could be loaded.
    const QListWidgetItem* item = List.currentItem();
    return item && item->isSelected() ? platform::FromUnicode(item->text()) : std::string();
}

// Like ListedName, but gives the row, with -1 for no selection. An empty list has current row -1
// and so gives -1 as well.
int SelectedRow(const QListWidget& List)
{
    const int row = List.currentRow();
    return row >= 0 && List.item(row)->isSelected() ? row : -1;
}

} // namespace

// The hand-built list is made here and not in FormShow, so it lasts as long as the window object,
// while the other work lists live from showing to closing.
TSS_FastView::TSS_FastView(platform::Form* owner)
    : TOrvuFontForm(owner), handMade_(std::make_unique<TEvList>())
{
    // The object deletes itself on closing, so it has to be created with new, and a kept pointer
    // is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fast View"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(440, 360);
    try {
        LibraryFolder = ProgramFolder("Lib");
    } catch (const std::exception&) {
        // The trailing backslash is needed because file names are appended directly: "Lib\" +
        // "a.HYP".
        LibraryFolder = "Lib\\";
    }

    // The sheets are made without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = platform::Named(new QWidget, "TabSheet1");
    TabSheet2 = platform::Named(new QWidget, "TabSheet2");
    TabSheet3 = platform::Named(new QWidget, "TabSheet3");
    TabSheet4 = platform::Named(new QWidget, "TabSheet4");
    PageControl1->addTab(TabSheet1, QStringLiteral("Models"));
    PageControl1->addTab(TabSheet2, QStringLiteral("*.HYP Files"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Clipboard"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Manually"));

    ListBox1 = List(TabSheet1, "ListBox1", false);
    (new QVBoxLayout(TabSheet1))->addWidget(ListBox1);

    GroupBox1 = platform::Named(new QGroupBox(QStringLiteral("Files"), TabSheet2), "GroupBox1");
    ListBox2 = List(GroupBox1, "ListBox2", false);
    (new QVBoxLayout(GroupBox1))->addWidget(ListBox2);
    GroupBox2 = platform::Named(new QGroupBox(QStringLiteral("Events"), TabSheet2), "GroupBox2");
    ListBox3 = List(GroupBox2, "ListBox3", true);
    (new QVBoxLayout(GroupBox2))->addWidget(ListBox3);
    auto* hyp = new QHBoxLayout(TabSheet2);
    hyp->addWidget(GroupBox1, 1);
    hyp->addWidget(GroupBox2, 2);

    ListBox4 = List(TabSheet3, "ListBox4", true);
    GroupBox3 = platform::Named(new QGroupBox(QStringLiteral("Info"), TabSheet3), "GroupBox3");
    Memo1 = platform::Named(new QPlainTextEdit(GroupBox3), "Memo1");
    Memo1->setMaximumHeight(60);
    (new QVBoxLayout(GroupBox3))->addWidget(Memo1);
    BitBtn2 = platform::MakeButton(TabSheet3, "BitBtn2", "Clear");
    BitBtn4 = platform::MakeButton(TabSheet3, "BitBtn4", "Delete");
    BitBtn5 = platform::MakeButton(TabSheet3, "BitBtn5", "Make Culminations");
    auto* clipButtons = new QHBoxLayout;
    clipButtons->addWidget(BitBtn2);
    clipButtons->addWidget(BitBtn4);
    clipButtons->addWidget(BitBtn5);
    clipButtons->addStretch(1);
    auto* clip = new QVBoxLayout(TabSheet3);
    clip->addWidget(ListBox4, 1);
    clip->addWidget(GroupBox3);
    clip->addLayout(clipButtons);

    SpeedButton1 = platform::Named(new QToolButton(TabSheet4), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Choices of Criteria"));
    ListBox5 = List(TabSheet4, "ListBox5", true, true);
    auto* manual = new QVBoxLayout(TabSheet4);
    manual->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    manual->addWidget(ListBox5, 1);

    CheckBox1 = platform::Named(new QCheckBox(QStringLiteral("Run Efficiency Test"), this), "CheckBox1");
    // Checked at the start, so EfficiencyFlag gives 1 until the user clears the box.
    CheckBox1->setChecked(true);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "One Event");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "All Events");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);

    // The selection signal is used instead of a click, so moving through the files with the arrow
    // keys loads their events too.
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
    connect(ListBox4, &QListWidget::itemSelectionChanged, this, [this] { ListBox4Click(); });
    // ListBox2 is left out because its lines are files, not events; in ListBox1 a double-click
    // loads the whole stored model.
    for (QListWidget* list : {ListBox1, ListBox3, ListBox4, ListBox5})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // Polls the clipboard selection to enable "Delete", so no path that changes or refills the
    // list has to update the button itself. FormClose stops it.
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    FormCreated();
}

// Defined here, where TEvList and the timer are complete types. The header only declares them, and
// the unique_ptr members cannot be destroyed from there.
TSS_FastView::~TSS_FastView() = default;

// Looked up at each use and not stored, so the window follows the session's list when none was
// given. The result can be null, and the loading methods return at once then.
TEventsList* TSS_FastView::CurrentList() const
{
    return EventsList ? EventsList : ProgramEvents();
}

int TSS_FastView::EfficiencyFlag() const
{
    return CheckBox1->isChecked() ? 1 : 0;
}

void TSS_FastView::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not refill the pages. The clipboard copy doubles as the mark that FormShow
    // has already run.
    if (!event->spontaneous() && !clipboardCopy_) FormShow();
}

// The base class decides first. If it refuses the close, the window stays open and still needs its
// work lists, so FormClose is skipped.
void TSS_FastView::closeEvent(QCloseEvent* event)
{
    TOrvuFontForm::closeEvent(event);
    if (event->isAccepted()) FormClose();
}

// Both the clipboard copy and the info lines must exist before the last call, since
// RefreshClipboardPage returns without doing anything when either is missing.
void TSS_FastView::FormShow()
{
    hypothesisEvents_ = std::make_unique<TEvList>();
    clipboardCopy_ = std::make_unique<TEvList>();
    ListBox1->clear();
    ListBox2->clear();
    ListFiles(*ListBox1, ProgramFolder("DYN"), "*.LMD");
    ListFiles(*ListBox2, LibraryFolder, "*.HYP");
    infoLines_ = std::make_unique<std::vector<std::string>>();
    RefreshClipboardPage();
}

// From here on the null pointers turn late signals and messages into no-ops. The hand-built list
// is left alone.
void TSS_FastView::FormClose()
{
    Timer1->SetEnabled(false);
    hypothesisEvents_.reset();
    clipboardCopy_.reset();
    infoLines_.reset();
}

void TSS_FastView::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    // The message reaches this window for its own edits too, so the edit handlers need no direct
    // refresh.
    if (message == EventsClipboardChangedMessage) RefreshClipboardPage();
}

void TSS_FastView::RefreshClipboardPage()
{
    // Nothing to show into outside the window's showing.
    if (!clipboardCopy_ || !infoLines_) return;
    ListBox4->clear();
    EventsClipboardPaste(*clipboardCopy_);
    infoLines_->clear();
    try {
        std::ifstream in(DiskName(ProgramFolder() + FastViewInfoFileName));
        // Info line n belongs to clipboard row n, so empty lines are kept to hold the numbering. A
        // missing file leaves the stream unreadable and the loop does not run.
        for (std::string line; std::getline(in, line);) {
            // getline removes only the line feed; for a file with CR LF ends that the stream does
            // not translate, "abc\r" is cut to "abc".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            infoLines_->push_back(line);
        }
    } catch (const std::exception&) {
    }
    ShowEvents(*ListBox4, *clipboardCopy_);
}

void TSS_FastView::ListBox2Click()
{
    if (!hypothesisEvents_) return;
    // Both the events and their lines are emptied before the name is tested, so losing the
    // selection leaves an empty page and no row refers to an earlier file's events.
    hypothesisEvents_->Clear();
    ListBox3->clear();
    const std::string name = ListedName(*ListBox2);
    if (name.empty()) return;
    hypothesisEvents_->LoadFromFile(DiskName(LibraryFolder + name), "", 0);
    ShowEvents(*ListBox3, *hypothesisEvents_);
}

void TSS_FastView::ListBox4Click()
{
    const int row = ListBox4->currentRow();
    // A row without an info line leaves the memo unchanged: with 5 events and 3 info lines, rows 3
    // and 4 do so.
    if (infoLines_ && row >= 0 && row < static_cast<int>(infoLines_->size()))
        Memo1->setPlainText(platform::ToUnicode((*infoLines_)[static_cast<std::size_t>(row)]));
}

// The event is taken by value, so making it instantaneous below changes this copy and not the list
// it came from.
void TSS_FastView::LoadOneEvent(TEventDef Event, int E)
{
    TEventsList* list = CurrentList();
    // Asked before anything is touched: a refusal leaves the current list and the editor as they
    // were.
    if (!list || !ConfirmEventsModelReplacement(*list)) return;
    if (E == 1) MakeEventInstant(Event);
    HandOverFormulaLine("L1");
    list->Clear();
    list->AddEvent(Event, false);
    HandOverListing(*list);
    HandOverToEditor(*list, E, E == 1);
}

// On the first page this loads a complete stored model with its own formula; on the others it
// finds the event list and row behind the page and passes that one event to LoadOneEvent.
void TSS_FastView::BitBtn1Click()
{
    TEventsList* list = CurrentList();
    if (!list || !clipboardCopy_) return;
    const int E = EfficiencyFlag();
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet1) {
        const std::string name = ListedName(*ListBox1);
        if (name.empty() || !ConfirmEventsModelReplacement(*list)) return;
        std::string formula;
        list->ZurFileRead(DiskName(ProgramFolder("DYN") + name), formula);
        EventsEditor().SetFormulaBox(formula);
        EventsEditor().FillEventList(*list);
        HandOverToEditor(*list, E, E == 1);
        return;
    }
    const TEvList* source = nullptr;
    int row = -1;
    if (page == TabSheet2) {
        source = hypothesisEvents_.get();
        row = SelectedRow(*ListBox3);
    } else if (page == TabSheet3) {
        source = clipboardCopy_.get();
        row = SelectedRow(*ListBox4);
    } else if (page == TabSheet4) {
        source = handMade_.get();
        row = SelectedRow(*ListBox5);
    }
    // Covers a page without a selection (row -1), a list that does not exist, and a row past the
    // end of the event list.
    if (!source || row < 0 || row >= source->Count()) return;
    LoadOneEvent(source->Item(row).Event, E);
}

// Works on the file and clipboard pages. On the other two the source stays null and the click does
// nothing.
void TSS_FastView::BitBtn3Click()
{
    TEventsList* list = CurrentList();
    if (!list || !clipboardCopy_) return;
    const int E = EfficiencyFlag();
    QWidget* page = PageControl1->currentWidget();
    const TEvList* source = page == TabSheet2   ? hypothesisEvents_.get()
                            : page == TabSheet3 ? clipboardCopy_.get()
                                                : nullptr;
    if (!source || source->Count() == 0 || !ConfirmEventsModelReplacement(*list)) return;
    list->Clear();
    // The events beyond the list's capacity are neither taken nor named in the formula.
    int taken = 0;
    // AddEvent returns false when there is no more room. With 5 events and room for 3, the fourth
    // call fails and taken stays 3, and that count then limits the formula.
    while (taken < source->Count() && list->AddEvent(source->Item(taken).Event, false))
        ++taken;
    HandOverFormulaLine(page == TabSheet3 ? AllEventsFormula(*source, taken) : std::string("L1"));
    HandOverListing(*list);
    // The last argument is false whatever the box says, and the events are handed over as stored,
    // unlike in LoadOneEvent.
    HandOverToEditor(*list, E, false);
}

void TSS_FastView::BitBtn2Click()
{
    EventsClipboardClear();
}

void TSS_FastView::BitBtn4Click()
{
    const int row = SelectedRow(*ListBox4);
    if (row < 0) return;
    // The row was chosen in the page's copy but is deleted in the shared clipboard, so the two
    // must have the same order. The broadcast below then refreshes the copy.
    EventsClipboard().DeleteItem(row);
    // Window events run here, and a close among them drops the work lists, so code added after
    // this call must test them again.
    platform::ProcessPendingEvents();
    // The clipboard is edited: its weights are no longer shown.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, 0);
}

void TSS_FastView::BitBtn5Click()
{
    MakeClipboardCulminations();
}

void TSS_FastView::Timer1Timer()
{
    BitBtn4->setEnabled(SelectedRow(*ListBox4) >= 0);
}

void TSS_FastView::SpeedButton1Click()
{
    // The iterator edits the hand-built list in place, and the lines are redrawn when it reports
    // true.
    if (RunCriteriaIteratorHook(font(), *handMade_, nullptr, false, false, nullptr, TByteSet{}))
        ShowEvents(*ListBox5, *handMade_);
}

// The window has no owner, so nothing but its own closing frees it. The returned pointer is good
// until then.
TSS_FastView* OpenFastView(TEventsList* List)
{
    auto* window = new TSS_FastView;
    platform::TakeMainFormFont(*window);
    window->EventsList = List;
    window->show();
    return window;
}

} // namespace qv
