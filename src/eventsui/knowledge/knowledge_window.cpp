/*
 * Shows which knowledge items hold around the level mark and lets the user edit the base behind
 * them. A refresh turns the mark into a bar window, has the base select its items for those bars
 * and keeps their numbers as text; painting, clicking and the efficiency test all go from a grid
 * row through that list back to the base. The editor page works differently: its list line is the
 * item number itself. Commands that replace, extend or edit the base end in a full refresh,
 * because both views depend on its current numbering.
 */
#include "eventsui/knowledge/knowledge_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/file_names.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/drawing/knowledge_status.hpp"
#include "events/evaluation/knowledge.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

namespace qv {

namespace {

constexpr int GridRowHeight = 24;
constexpr std::size_t EditNameCapacity = 120;
constexpr platform::TColor HeaderColor = platform::RGBColor(240, 240, 240);

// The cells of DrawGrid1, painted by the window.
class KnowledgeCellDelegate : public QStyledItemDelegate
{
public:
    // The grid owns the delegate as its parent and lies inside the window, so the window is
    // referred to but not owned.
    KnowledgeCellDelegate(TWW_Knowl& window, QObject* parent) : QStyledItemDelegate(parent), window_(window)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The painter is shared by the cells of a paint pass; save and restore keep one cell's
        // brush and font from leaking into the next.
        painter->save();
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside, so + 1 gives exclusive edges: a
        // cell with left 0 and width 81 has right() 80 and is passed on as 81.
        window_.DrawGrid1DrawCell(canvas, index.column(), index.row(),
                                  {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter->restore();
    }

private:
    TWW_Knowl& window_;
};

QAction* MenuItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr)
{
    QAction* action = platform::Named(menu->addAction(QString::fromLatin1(caption)), name);
    if (shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    return action;
}

platform::FileDialogOptions KnowledgeDialog(const std::string& DefaultName = {})
{
    platform::FileDialogOptions options;
    options.filter = KnowledgeFileFilter;
    options.defaultName = DefaultName;
    // A folder that cannot be resolved costs the dialog only its start directory; filter and
    // default name are still returned.
    try {
        options.initialDir = ProgramPath(ProgramFolder("DYN")).string();
    } catch (const std::exception&) {
    }
    return options;
}

bool FileExists(const std::string& Name)
{
    // A name whose path cannot be resolved counts as absent, so ConfirmTarget then accepts it
    // without a question.
    try {
        return std::filesystem::exists(ProgramPath(Name));
    } catch (const std::exception&) {
        return false;
    }
}

bool AskYes(const std::string& Question)
{
    // Any result other than Yes counts as a refusal.
    return platform::MessageBox(Question, "", platform::MessageButtons::YesNo,
                                platform::MessageIcon::Question) == platform::mrYes;
}

} // namespace

AstroEventEfficiencyTestOpener& KnowledgeEfficiencyTest()
{
    // Built on the first call, so code that installs the opener at start-up does not depend on the
    // order in which statics are initialised.
    static AstroEventEfficiencyTestOpener opener;
    return opener;
}

KnowledgeBarWindow KnowledgeBarsAroundMark(int Span, int N)
{
    if (GetLevelMark(LevelMark) == EmptyValue) return {LevelMark.First, LevelMark.Last};
    // With Span 1 and N 500, bar 10 gives 9 to 11, while bar 1 gives 1 to 2 because the lower end
    // is held at 1. Span 0 gives the marked bar alone.
    return {std::max(LevelMark.Index - Span, 1), std::min(LevelMark.Index + Span, N)};
}

TWW_Knowl::TWW_Knowl(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QStringLiteral("Knowledge"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(385, 241);

    MainMenu1 = platform::Named(new QMenuBar(this), "MainMenu1");
    File1 = platform::Named(MainMenu1->addMenu(QStringLiteral("File")), "File1");
    New1 = MenuItem(File1, "New1", "New");
    Open1 = MenuItem(File1, "Open1", "Open", "F3");
    Append1 = MenuItem(File1, "Append1", "Append");
    Save1 = MenuItem(File1, "Save1", "Save", "F2");
    SaveAs1 = MenuItem(File1, "SaveAs1", "Save As ...");
    Edit1 = platform::Named(MainMenu1->addMenu(QStringLiteral("Edit")), "Edit1");
    EditItem1 = MenuItem(Edit1, "EditItem1", "Edit Item", "F4");
    Delete1 = MenuItem(Edit1, "Delete1", "Delete Item", "Del");
    Clear1 = MenuItem(Edit1, "Clear1", "Clear", "Shift+Del");
    // The first page is not the editor, so the menu starts disabled; PageControl1Change switches
    // it from then on.
    Edit1->menuAction()->setEnabled(false);

    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = platform::Named(new QWidget, "TabSheet1");
    TabSheet2 = platform::Named(new QWidget, "TabSheet2");
    TabSheet3 = platform::Named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Information"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Knowledge DB Editor"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Options"));

    // "Information": the button in the corner, the grid, the information panel under it.
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("Efficiency Test"), TabSheet1), "BitBtn1");
    // One header row and one blank row, the same size RefreshSelection gives the grid when nothing
    // is selected.
    DrawGrid1 = platform::Named(new QTableWidget(2, 2, TabSheet1), "DrawGrid1");
    DrawGrid1->horizontalHeader()->hide();
    DrawGrid1->verticalHeader()->hide();
    DrawGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    DrawGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DrawGrid1->setColumnWidth(0, 269);
    DrawGrid1->setColumnWidth(1, 81);
    DrawGrid1->setShowGrid(true);
    DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table holds no cell items; what it shows comes from the delegate, which asks the window
    // at paint time.
    DrawGrid1->setItemDelegate(new KnowledgeCellDelegate(*this, DrawGrid1));
    Panel2 = platform::Named(new QWidget, "Panel2");
    Panel2->setMinimumHeight(66);
    Label1 = platform::Named(new QLabel(QStringLiteral("Information"), Panel2), "Label1");
    Label1->setAlignment(Qt::AlignHCenter);
    Memo1 = platform::Named(new QPlainTextEdit(Panel2), "Memo1");
    ProgressBar1 = platform::Named(new QProgressBar(Panel2), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    auto* panelLayout = new QVBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(Memo1, 1);
    panelLayout->addWidget(ProgressBar1);
    auto* Splitter1 = platform::Named(new QSplitter(Qt::Vertical, TabSheet1), "Splitter1");
    Splitter1->setHandleWidth(2);
    Splitter1->addWidget(DrawGrid1);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 1);
    auto* info = new QVBoxLayout(TabSheet1);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(BitBtn1, 0, Qt::AlignLeft);
    info->addWidget(Splitter1, 1);

    // "Knowledge DB Editor".
    ListBox1 = platform::Named(new QListWidget(TabSheet2), "ListBox1");
    // The item descriptions are shown in the symbol font here and in the grid's first column.
    QFont symbol(QString::fromLatin1(platform::kSymbolFontName));
    symbol.setPixelSize(13);
    ListBox1->setFont(symbol);
    (new QVBoxLayout(TabSheet2))->addWidget(ListBox1);

    // "Options".
    Label2 = platform::Named(new QLabel(QStringLiteral("Time Span"), TabSheet3), "Label2");
    SpinEdit1 = platform::Named(new QSpinBox(TabSheet3), "SpinEdit1");
    // The lower limit of 0 keeps the span from turning the bar window inside out.
    SpinEdit1->setRange(0, 100);
    SpinEdit1->setValue(1);
    auto* options = new QVBoxLayout(TabSheet3);
    options->addWidget(Label2);
    options->addWidget(SpinEdit1);
    options->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(PageControl1);

    connect(New1, &QAction::triggered, this, [this] { New1Click(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(Append1, &QAction::triggered, this, [this] { Append1Click(); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(EditItem1, &QAction::triggered, this, [this] { EditItem1Click(); });
    connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
    connect(Clear1, &QAction::triggered, this, [this] { Clear1Click(); });
    // Connected after the pages were added, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // Both signals are needed: moving by keyboard changes the current cell without a click, and
    // clicking the cell that is already current emits only cellClicked. A click on another cell
    // runs the handler twice, which does no harm as it starts by clearing the memo.
    connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this] { DrawGrid1Click(); });
    connect(DrawGrid1, &QTableWidget::cellClicked, this, [this] { DrawGrid1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    FormCreated();
}

// May return null. ItemOfRow answers -1 in that case, so the grid handlers can use Base() without
// a further check once they have a valid item.
TKnowledgeDB* TWW_Knowl::Base() const
{
    return Knowledge ? Knowledge : ProgramKnowledge();
}

TFindDynamic* TWW_Knowl::SeriesObject() const
{
    return Series ? Series : ProgramSeries();
}

int TWW_Knowl::ItemOfRow(int Row) const
{
    const TKnowledgeDB* base = Base();
    if (!base || Row < 1 || Row > static_cast<int>(ShownItems.size())) return -1;
    // Row 3 reads ShownItems[2]; the text "17" there stands for item 17. The check against Count()
    // below catches numbers left from a selection made before the base shrank.
    const int item = std::atoi(ShownItems[static_cast<std::size_t>(Row - 1)].c_str());
    return item >= 0 && item < base->Count() ? item : -1;
}

void TWW_Knowl::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reset the page and the selection.
    if (!event->spontaneous()) FormShow();
}

void TWW_Knowl::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    if (message == platform::WM_LEVEL_MARK_CHANGED)
        RefreshSelection();
    else if (message == KnowledgeChangedMessage)
        RefreshAll();
}

void TWW_Knowl::FormShow()
{
    DrawGrid1->setRowCount(2);
    // Qt already reports the window as visible while it delivers the show event, so the selection
    // refresh does not return early here.
    RefreshAll();
    PageControl1->setCurrentWidget(TabSheet1);
}

std::string TWW_Knowl::DateOfBar(const TFindDynamic& S, int Bar) const
{
    // The bar's moment on the grid, in the exchange's time in force then.
    return S.TimeSet.DateTimeTextFull(1, false, false, false, false, S.TOfIndex(Bar));
}

void TWW_Knowl::RefreshSelection()
{
    // While hidden the previous ShownItems and Bars stay as they are; the next show brings them up
    // to date.
    if (!isVisible()) return;
    const TFindDynamic* series = SeriesObject();
    // Without a series the global bar count supplies the upper limit of the window.
    Bars = KnowledgeBarsAroundMark(SpinEdit1->value(), series ? series->BarCount() : GlobalBarCount);
    // Emptied before the base is looked up, so that without a base the grid ends up blank instead
    // of keeping old rows.
    ShownItems.clear();
    if (TKnowledgeDB* base = Base()) {
        WorkMonitor progress;
        // The bar appears with the first progress report, so a selection that reports nothing
        // never shows it. A fraction of 0.25 sets it to 25.
        progress.onProgress = [this](double fraction) {
            ProgressBar1->show();
            ProgressBar1->setValue(static_cast<int>(fraction * 100));
        };
        base->SelectItems(Bars.From, Bars.To, &progress, ShownItems);
        ProgressBar1->hide();
    }
    if (series) {
        std::string caption = "Knowledge DB " + DateOfBar(*series, Bars.From);
        // A window of one bar gets a single date, a longer one gets its first and last.
        if (Bars.From != Bars.To) caption += " - " + DateOfBar(*series, Bars.To);
        setWindowTitle(platform::ToUnicode(caption));
    }
    // One row more than the items, for the header: 5 items give 6 rows. An empty selection keeps a
    // blank row under the header.
    DrawGrid1->setRowCount(ShownItems.empty() ? 2 : static_cast<int>(ShownItems.size()) + 1);
    // The row count may be unchanged while the items differ, and the table has no cell items that
    // could signal this, so the repaint is requested explicitly.
    DrawGrid1->viewport()->update();
}

void TWW_Knowl::RefreshAll()
{
    RefreshSelection();
    ListBox1->clear();
    const TKnowledgeDB* base = Base();
    if (!base) return;
    // Items are added in order and none is skipped, so line i is item i. EditItem1Click and
    // Delete1Click use the current line directly as the item number and rely on this.
    for (int i = 0; i < base->Count(); ++i) {
        TKnowledgeSummary summary;
        base->GetDescription(i, summary);
        ListBox1->addItem(platform::ToUnicode(summary.Text));
    }
}

void TWW_Knowl::DrawGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Row == 0 ? HeaderColor : platform::clWhite;
    // The background is filled before any return, so blank rows are painted white too.
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    Canvas.font.Color = platform::clBlack;
    if (Row == 0) {
        DrawTextLinesCentered(Canvas, Rect, Col == 0 ? "Event" : "Influence", 0, platform::clBlack);
        return;
    }
    const int item = ItemOfRow(Row);
    if (item < 0) return;
    TKnowledgeSummary summary;
    Base()->GetDescription(item, summary);
    if (Col == 0) {
        Canvas.font.Name = platform::kSymbolFontName;
        DrawTextLinesCentered(Canvas, Rect, summary.Text, 0, platform::clBlack);
    } else {
        DrawKnowledgeStatus(Canvas, {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}, summary.Status);
    }
}

void TWW_Knowl::DrawGrid1Click()
{
    // Cleared first, so the header, a blank row or an item without information leaves the memo
    // empty.
    Memo1->clear();
    const int item = ItemOfRow(DrawGrid1->currentRow());
    if (item < 0) return;
    const TKnowledge& k = Base()->GetItem(item);
    if (k.Info) Memo1->appendPlainText(platform::ToUnicode(*k.Info));
}

void TWW_Knowl::BitBtn1Click()
{
    const int item = ItemOfRow(DrawGrid1->currentRow());
    if (item < 0) return;
    const TKnowledge& k = Base()->GetItem(item);
    // Only an item of kind 0 with at least one event can be tested; the front() call below needs
    // that event.
    if (k.Kind != 0 || k.Events.empty()) return;
    // Calling an empty std::function throws, so the opener is tested before use.
    if (const AstroEventEfficiencyTestOpener& open = KnowledgeEfficiencyTest())
        open(k.Events.front(), SeriesObject(), *this);
}

// Callers check Base() for null first. Answering No keeps the changes in memory and lets the
// command go on; there is no answer that cancels it.
void TWW_Knowl::OfferSave()
{
    TKnowledgeDB* base = Base();
    if (base->Changed && AskYes(KnowledgeChangedQuestion(base->FileName))) base->Save();
}

bool TWW_Knowl::ConfirmTarget(const std::string& Target)
{
    return !FileExists(Target) || AskYes("File " + Target + " already exist. Do your want delete it ?");
}

void TWW_Knowl::New1Click()
{
    TKnowledgeDB* base = Base();
    if (!base) return;
    OfferSave();
    std::string target;
    // Declining to replace an existing file returns to the dialog, while leaving the dialog
    // without a name ends the command with the base untouched.
    for (;;) {
        const std::optional<std::string> name = platform::SaveFileName(KnowledgeDialog());
        if (!name || name->empty()) return;
        // The extension is forced before the existence check, so the question concerns the file
        // that will really be written: "moon.txt" is checked as "moon.KNW".
        target = ChangeFileExt(*name, KnowledgeFileExtension);
        if (ConfirmTarget(target)) break;
    }
    // The file itself stays until the next save overwrites it.
    base->Clear();
    base->FileName = target;
    RefreshAll();
}

void TWW_Knowl::Open1Click()
{
    TKnowledgeDB* base = Base();
    if (!base) return;
    OfferSave();
    const std::optional<std::string> name = platform::OpenFileName(KnowledgeDialog());
    // Cancelling here leaves the current base loaded, even after the save offer.
    if (!name || name->empty()) return;
    base->Open(*name);
    RefreshAll();
}

void TWW_Knowl::Append1Click()
{
    TKnowledgeDB* base = Base();
    if (!base) return;
    const std::optional<std::string> name = platform::OpenFileName(KnowledgeDialog());
    if (!name || name->empty()) return;
    base->LoadFromFile(*name);
    RefreshAll();
}

void TWW_Knowl::Save1Click()
{
    if (TKnowledgeDB* base = Base()) base->Save();
}

void TWW_Knowl::SaveAs1Click()
{
    TKnowledgeDB* base = Base();
    if (!base) return;
    std::string target;
    for (;;) {
        // Proposes the current file name; the loop then works as in New1Click.
        const std::optional<std::string> name = platform::SaveFileName(KnowledgeDialog(base->FileName));
        if (!name || name->empty()) return;
        target = ChangeFileExt(*name, KnowledgeFileExtension);
        if (ConfirmTarget(target)) break;
    }
    base->SaveAs(target);
}

void TWW_Knowl::EditItem1Click()
{
    TKnowledgeDB* base = Base();
    const int line = ListBox1->currentRow();
    if (!base || line < 0 || line >= base->Count()) return;
    TKnowledge& item = base->GetItem(line);
    if (item.Kind != 0 || item.Events.empty()) return;
    std::string name = item.Info.value_or(std::string());
    // The editor receives at most 120 bytes: an information text of 150 bytes is cut to its first
    // 120 before the dialog opens.
    if (name.size() > EditNameCapacity) name.resize(EditNameCapacity);
    // Cancelling returns before the information text and the changed mark are written.
    if (!EditEventsModel(item.Events.front(), name, static_cast<int>(EditNameCapacity), false)) return;
    item.Info = name;
    // The item was altered through a reference, so the mark is set by hand; without it OfferSave
    // would not ask about this edit.
    base->Changed = true;
    RefreshAll();
}

void TWW_Knowl::Delete1Click()
{
    TKnowledgeDB* base = Base();
    const int line = ListBox1->currentRow();
    // The current row is -1 when no line is picked.
    if (!base || line < 0) return;
    base->Delete(line);
    RefreshAll();
}

void TWW_Knowl::Clear1Click()
{
    TKnowledgeDB* base = Base();
    if (!base) return;
    base->Clear();
    RefreshAll();
}

void TWW_Knowl::PageControl1Change()
{
    // The Edit commands for single items act on the current line of ListBox1, which is on
    // TabSheet2, so the menu is enabled only there.
    Edit1->menuAction()->setEnabled(PageControl1->currentWidget() == TabSheet2);
}

void RegisterKnowledgeWindow()
{
    platform::RegisterFormClass("TWW_Knowl", [] { return new TWW_Knowl; });
}

TWW_Knowl* ShowKnowledgeWindow()
{
    auto* window = dynamic_cast<TWW_Knowl*>(platform::FindFormOfClass("TWW_Knowl"));
    if (!window) window = new TWW_Knowl;
    // Showing a window that is already visible sends no new show event, so its page and selection
    // stay; raise() then brings it to the front.
    window->show();
    window->raise();
    return window;
}

} // namespace qv
