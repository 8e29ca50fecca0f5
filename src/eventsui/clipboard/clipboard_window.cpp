/*
 * Shows the events clipboard as a coloured list and passes its events to an events list, the
 * editor, a model file or a text export. List rows and clipboard items share their indices, which
 * painting, deletion and selection rely on. Deleting an item or making culminations changes the
 * shared clipboard and then broadcasts EventsClipboardChangedMessage, upon which OnMessage
 * rebuilds the rows through RefreshList. A double click and the Simple Model button replace the
 * contents of the current events list once the user has confirmed, then hand over the formula, the
 * listing and the editor content.
 */
#include "eventsui/clipboard/clipboard_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/clipboard/clipboard_models.hpp"
#include "eventsui/clipboard/fast_view_window.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace qv {

namespace {

constexpr int LineHeight = 16;

// Gives null for any index outside the clipboard, including the -1 that Qt reports when no row is
// current. The pointer refers to the clipboard's own item, so it must not be kept across a change
// of the clipboard.
const TEvListItem* ClipboardItem(int Index)
{
    const TEvList& clipboard = EventsClipboard();
    return Index >= 0 && Index < clipboard.Count() ? &clipboard.Item(Index) : nullptr;
}

// The lines of ListBox1: each line is the clipboard item of its row.
class ClipboardLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The colour is looked up at each painting and not stored in the row, so a recoloured item
        // needs only a repaint. A row without an item is drawn in black.
        const TEvListItem* item = ClipboardItem(index.row());
        painter->save();
        platform::Canvas canvas(painter);
        canvas.brush.Color = platform::FromQColor(option.palette.color(QPalette::Base));
        // QRect's right and bottom name the last pixel inside, whereas the drawing rectangle ends
        // one past it, hence the + 1 on both: a row 100 pixels wide from 0 has right() = 99 and is
        // passed as 100.
        const QRect r = option.rect;
        DrawClipboardLine(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                          platform::FromUnicode(index.data(Qt::DisplayRole).toString()),
                          item ? item->Event._C : platform::clBlack,
                          (option.state & QStyle::State_Selected) != 0,
                          (option.state & QStyle::State_HasFocus) != 0);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width comes from the text measured in the list's font; only the height is fixed.
        return {QStyledItemDelegate::sizeHint(option, index).width(), LineHeight};
    }
};

} // namespace

void DrawClipboardLine(platform::Canvas& Canvas, const TRect& Rect, const std::string& Text,
                       platform::TColor EventColor, bool Selected, bool Focused)
{
    // Without selection or focus the brush keeps the colour the caller has set, which for the list
    // is the palette's base colour.
    if (Selected || Focused) Canvas.brush.Color = ClipboardSelectedColor;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.Bold = true;
    // The font follows the height of the row: a row of 16 pixels gets a height of 15.
    Canvas.font.SetHeight(Rect.Bottom - Rect.Top - 1);
    Canvas.font.Color = EventColor;
    // The solid brush was for the background only; the text is drawn with a clear one so that it
    // does not paint a box behind the glyphs.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    GlyphTextOut(Canvas, Rect.Left + 5, Rect.Top, Text);
    if (Focused) DrawFocusTriangle(Canvas, Rect);
}

// The widgets are created with this form or one of its children as parent, so Qt deletes them with
// it. RefreshList comes last because it uses ListBox1 and StatusPanel.
TWWQV_Clipboard::TWWQV_Clipboard(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Events Clipboard Content"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(420, 300);

    auto* bar = new QHBoxLayout;
    SpeedButton1 = platform::Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("SM"));
    SpeedButton1->setToolTip(QStringLiteral("Simple Model"));
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Clear", nullptr);
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Delete", "Delete");
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Save", "Save Model");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "0 deg.", "Make Culminations");
    PopupMenu1 = platform::Named(new QMenu(this), "PopupMenu1");
    SaveasHYPmodel1 =
        platform::Named(PopupMenu1->addAction(QStringLiteral("Save as *.HYP model")), "SaveasHYPmodel1");
    Saveastext1 = platform::Named(PopupMenu1->addAction(QStringLiteral("Save as text")), "Saveastext1");
    for (QWidget* w :
         {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(BitBtn4),
          static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn3)})
        bar->addWidget(w);
    bar->addStretch(1);

    ListBox1 = platform::Named(new QListWidget(this), "ListBox1");
    // The same bold symbol font that DrawClipboardLine sets, so the width measured for a row fits
    // the text drawn in it.
    QFont symbol(QString::fromLatin1(platform::kSymbolFontName));
    symbol.setBold(true);
    ListBox1->setFont(symbol);
    // Several rows can be selected for Simple Model; deletion and the double click go by the
    // current row alone.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new ClipboardLineDelegate(ListBox1));

    StatusBar1 = platform::Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(StatusBar1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(SaveasHYPmodel1, &QAction::triggered, this, [this] { SaveasHYPmodel1Click(); });
    connect(Saveastext1, &QAction::triggered, this, [this] { Saveastext1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

    RefreshList(0);
}

// The list given by ShowEventsClipboardWindow comes first, then the program's own. The result can
// be null, which the callers test before use.
TEventsList* TWWQV_Clipboard::CurrentList() const
{
    return EventsList ? EventsList : ProgramEvents();
}

void TWWQV_Clipboard::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    platform::Form::OnMessage(message, wParam, lParam);
    // The message carries the weights flag in lParam, so the sender decides whether the rebuilt
    // rows show weights.
    if (message == EventsClipboardChangedMessage) RefreshList(static_cast<std::int32_t>(lParam));
}

void TWWQV_Clipboard::RefreshList(std::int32_t Weights)
{
    // The current row must be read before clear(), which resets it.
    const int remembered = ListBox1->currentRow();
    ListBox1->clear();
    WeightsFlag = Weights;
    const TEvList& clipboard = EventsClipboard();
    for (int i = 0; i < clipboard.Count(); ++i) {
        const TEvListItem& item = clipboard.Item(i);
        std::string line = EventText(item.Event, true, "MAXORB");
        if (WeightsFlag != 0) line = WeightPrefixText(item.Weight) + line;
        ListBox1->addItem(platform::ToUnicode(line));
    }
    // Only the current row is restored, not a selection of several. If the last of 5 rows was
    // current and is deleted, 4 <= 3 fails and no row is restored.
    if (remembered >= 0 && remembered <= clipboard.Count() - 1) ListBox1->setCurrentRow(remembered);
    StatusPanel->setText(QString::number(clipboard.Count()) + QString::fromLatin1(ClipboardEventsSuffix));
}

// Reads the rows as displayed, so weight prefixes are part of the lines while they are shown.
std::vector<std::string> TWWQV_Clipboard::Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines.push_back(platform::FromUnicode(ListBox1->item(i)->text()));
    return lines;
}

void TWWQV_Clipboard::BitBtn2Click()
{
    EventsClipboardClear();
}

void TWWQV_Clipboard::BitBtn4Click()
{
    // Acts on the current row, not on all selected ones; with no current row nothing is deleted or
    // broadcast.
    const int line = ListBox1->currentRow();
    if (!ClipboardItem(line)) return;
    EventsClipboard().DeleteItem(line);
    platform::ProcessPendingEvents();
    // The weights stay shown.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, WeightsFlag);
}

// Rewrites every item of the clipboard in place, whatever is selected in the window.
void MakeClipboardCulminations()
{
    TEvList& clipboard = EventsClipboard();
    for (int i = 0; i < clipboard.Count(); ++i)
        MakeEventInstant(clipboard.ItemPtr(i)->Event);
    platform::ProcessPendingEvents();
    // The final 0 is the weights flag, so open clipboard windows rebuild their rows without
    // weights.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, 0);
}

void TWWQV_Clipboard::BitBtn3Click()
{
    MakeClipboardCulminations();
}

void TWWQV_Clipboard::BitBtn1Click()
{
    // popup returns at once; the saving is done later by the handlers connected to the two menu
    // actions.
    PopupMenu1->popup(QCursor::pos());
}

void TWWQV_Clipboard::SaveasHYPmodel1Click()
{
    platform::FileDialogOptions options;
    options.filter = "Events File|*.hyp";
    // Finding the folder may throw. The start folder then stays unset and the dialog opens all the
    // same.
    try {
        options.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    } catch (const std::exception&) {
    }
    const std::optional<std::string> name = platform::SaveFileName(options);
    if (!name || name->empty()) return;
    // The extension is set to .hyp whatever the user typed.
    EventsClipboard().SaveToFile(ChangeFileExt(*name, ".hyp"), "");
}

void TWWQV_Clipboard::Saveastext1Click()
{
    // The symbol font goes along because the lines contain glyph characters of that font.
    ExecuteTableExportLines(Lines(), platform::kSymbolFontName, "Clipboard");
}

void TWWQV_Clipboard::ListBox1DblClick()
{
    const TEvListItem* item = ClipboardItem(ListBox1->currentRow());
    TEventsList* list = CurrentList();
    // The confirmation is asked last, only when there is an event and a list to put it in; until
    // then nothing has been changed.
    if (!item || !list || !ConfirmEventsModelReplacement(*list)) return;
    // A copy, so that the event no longer depends on the clipboard item while the list and the
    // editor are being replaced.
    const TEventDef event = item->Event;
    // "L1" names the first line of the list, which is the only event added below.
    HandOverFormulaLine("L1");
    EventsEditor().SetFormulaText("L1");
    list->Clear();
    list->AddEvent(event, false);
    HandOverListing(*list);
    // The event as it stands, without the efficiency test.
    HandOverToEditor(*list, 0, false);
}

void TWWQV_Clipboard::SpeedButton1Click()
{
    TEventsList* list = CurrentList();
    // A current row is required even though the model is built from the selected rows.
    if (!ClipboardItem(ListBox1->currentRow()) || !list || !ConfirmEventsModelReplacement(*list)) return;
    // List and formula are reset before the model is built, so if no selected item counts, the
    // user is left with an empty list and "L1".
    list->Clear();
    HandOverFormulaLine("L1");
    EventsEditor().SetFormulaText("L1");
    HandOverListing(*list);

    TEvList& clipboard = EventsClipboard();
    std::vector<bool> selected(static_cast<std::size_t>(clipboard.Count()), false);
    // Flags are indexed by clipboard item, which is also the row. The double bound covers a list
    // whose rows are not in step with the clipboard.
    for (int i = 0; i < ListBox1->count() && i < clipboard.Count(); ++i)
        selected[static_cast<std::size_t>(i)] = ListBox1->item(i)->isSelected();
    // Must run before the events are copied: it recolours the clipboard's items, and the copies in
    // the list take the new colours along.
    const SimpleModel model = BuildSimpleModel(clipboard, selected);
    // Adding in the order of model.Items to the emptied list makes the positions match L1, L2 and
    // so on in the formula.
    for (int i : model.Items)
        list->AddEvent(clipboard.Item(i).Event, false);
    // The rows' texts are unchanged, so a repaint is enough to show the new colours.
    ListBox1->viewport()->update();
    if (list->Count() == 0) return;

    HandOverFormulaLine(model.Formula);
    EventsEditor().SetFormulaText(model.Formula);
    HandOverListing(*list);
    HandOverToEditor(*list, 0, false);
}

// Reuses a window that is already open. Its list is replaced on every call, and a null List makes
// CurrentList fall back to the program's events.
TWWQV_Clipboard* ShowEventsClipboardWindow(TEventsList* List)
{
    auto* window = dynamic_cast<TWWQV_Clipboard*>(platform::FindFormOfClass("TWWQV_Clipboard"));
    if (!window) window = new TWWQV_Clipboard;
    window->EventsList = List;
    window->show();
    window->raise();
    return window;
}

void RegisterClipboardWindows()
{
    // The name is the same text ShowEventsClipboardWindow searches for, so the two must be changed
    // together.
    platform::RegisterFormClass("TWWQV_Clipboard", [] { return new TWWQV_Clipboard; });
    platform::RegisterFormClass("TSS_FastView", [] { return new TSS_FastView; });
}

} // namespace qv
