/*
 * Builds three modal windows in code and wraps each in a function that fills it, runs it and hands
 * back the result. The profile window only displays, while the harmonics and clipboard windows
 * share the OK and Cancel row made by OkCancel. The picking functions write to the caller's object
 * only after OK, so every other way out leaves it as it was. List rows count from 0 in the order
 * they were added, and the picking functions rely on that to turn a row back into a harmonic or an
 * event.
 */
#include "eventsui/editor/dialogs/editor_small_windows.hpp"

#include "core/glyphs/glyph_tables.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Hands the two buttons back through the reference parameters and wires them to end the modal run
// of Form. The returned layout has no parent yet, so the caller has to add it to the form's own
// layout.
QHBoxLayout* OkCancel(platform::Form* Form, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    Ok = platform::MakeButton(Form, "BitBtnOk", "OK");
    Cancel = platform::MakeButton(Form, "BitBtnCancel", "Cancel");
    row->addWidget(Ok);
    row->addWidget(Cancel);
    QObject::connect(Ok, &QPushButton::clicked, Form, [Form] { Form->SetModalResult(platform::mrOk); });
    QObject::connect(Cancel, &QPushButton::clicked, Form,
                     [Form] { Form->SetModalResult(platform::mrCancel); });
    return row;
}

void UseMainFont(QWidget* W)
{
    platform::TakeMainFormFont(*W);
}

// Colours 0x00BBGGRR.
QColor Colour(unsigned C)
{
    // Red is taken from the lowest byte: 0xA0B7FF gives red 255, green 183 and blue 160, a light
    // orange.
    return QColor(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                  static_cast<int>((C >> 16) & 0xFF));
}

} // namespace

TWW_EdEv_W_View::TWW_EdEv_W_View()
{
    setObjectName(QStringLiteral("WW_EdEv_W_View"));
    setWindowTitle(QStringLiteral("Model Profile"));
    auto* root = new QGridLayout(this);
    for (int g = 0; g < ProfileGridCount; ++g) {
        auto* box =
            new QGroupBox(QString::fromLatin1(ProfileGridCaptions[static_cast<std::size_t>(g)]), this);
        auto* inner = new QVBoxLayout(box);
        auto* grid = new QTableWidget(ProfileGridSize, ProfileGridSize, box);
        grid->setObjectName(QStringLiteral("StringGrid%1").arg(g + 1));
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setDefaultSectionSize(24);
        grid->verticalHeader()->setDefaultSectionSize(20);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        inner->addWidget(grid);
        // Only the fifth grid, index 4, has a label beneath it, inside the same group box.
        if (g == 4) {
            Panel1 = new QLabel(box);
            Panel1->setObjectName(QStringLiteral("Panel1"));
            inner->addWidget(Panel1);
        }
        Grids[static_cast<std::size_t>(g)] = grid;
        // Three boxes to a row: index 4 lands in row 1, column 1.
        root->addWidget(box, g / 3, g % 3);
    }
}

// Rebuilds every cell from a fresh profile, so it can be called again for another model; setItem
// deletes the item it replaces.
void TWW_EdEv_W_View::ShowProfile(const TEvList& Model)
{
    const TModelProfile profile = FillModelProfile(Model, BodyFilter);
    Panel1->clear();
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    QFont glyphs = platform::WidgetFont(platform::kSymbolFontName);
    glyphs.setBold(true);
    for (int g = 0; g < ProfileGridCount; ++g) {
        QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
        for (int c = 0; c < ProfileGridSize; ++c)
            for (int r = 0; r < ProfileGridSize; ++r) {
                // Row 0 and column 0 carry the body glyphs and need the symbol font and
                // SymbolText; the inner cells are ordinary text.
                const bool header = c == 0 || r == 0;
                std::string text = profile[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)]
                                          [static_cast<std::size_t>(r)];
                // Among header cells c equals r only in the corner, which keeps the profile's own
                // text. The others take the glyph of the index that is not 0, less one: c = 0, r =
                // 3 shows body 2.
                if (header && c != r) {
                    const int body = (c == 0 ? r : c) - 1;
                    text = BodyGlyphs[static_cast<std::size_t>(body)];
                }
                auto* item =
                    new QTableWidgetItem(header ? platform::SymbolText(text) : platform::ToUnicode(text));
                item->setTextAlignment(Qt::AlignCenter);
                item->setFont(header ? glyphs : bold);
                item->setForeground(Qt::black);
                // Grey for headers, white for empty cells and light orange for cells with text, so
                // the pairs in use stand out.
                item->setBackground(Colour(header ? 0xC0C0C0 : text.empty() ? 0xFFFFFF : 0xA0B7FF));
                // The profile is indexed column first, while the table takes the row first.
                grid->setItem(r, c, item);
            }
    }
}

void ShowModelProfile(const TEvList& Model)
{
    TWW_EdEv_W_View window;
    UseMainFont(&window);
    window.ShowProfile(Model);
    platform::RunModal(window);
}

TSS_S50_Master_PickH::TSS_S50_Master_PickH()
{
    setObjectName(QStringLiteral("SS_S50_Master_PickH"));
    setWindowTitle(QStringLiteral("Harmonics"));
    auto* root = new QVBoxLayout(this);
    CheckListBox1 = new TCheckListBox(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    root->addWidget(CheckListBox1);
    root->addLayout(OkCancel(this, BitBtnOk, BitBtnCancel));
}

void PickHarmonics(int N, TByteSet& Harmonics)
{
    TSS_S50_Master_PickH window;
    for (int i = 1; i <= N; ++i) {
        window.CheckListBox1->AddItem("H " + std::to_string(i));
        // Row i - 1 stands for harmonic i. The i < 256 check has to come before test(), because
        // the set has no place for larger numbers; with N = 300, rows 256 to 300 start unticked.
        window.CheckListBox1->SetChecked(i - 1, i < 256 && Harmonics.test(static_cast<std::size_t>(i)));
    }
    if (platform::RunModal(window) != platform::mrOk) return;
    // The set is rebuilt from the ticks alone, so members without a row are dropped as well: {3,
    // 12} with N = 10 and only "H 3" ticked becomes {3}. Resetting after the check for OK is what
    // keeps the old set on Cancel.
    Harmonics.reset();
    for (int i = 1; i <= N && i < 256; ++i)
        if (window.CheckListBox1->Checked(i - 1)) Harmonics.set(static_cast<std::size_t>(i));
}

TWW_EdEvA2::TWW_EdEvA2()
{
    setObjectName(QStringLiteral("WW_EdEvA2"));
    setWindowTitle(QStringLiteral("Clipboard"));
    auto* root = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    root->addWidget(ListBox1);
    root->addLayout(OkCancel(this, BitBtnOk, BitBtnCancel));
}

// Pastes the events clipboard into a local list and shows one text row per event; Def is assigned
// only when a valid row is confirmed.
bool PickFromEventsClipboard(TEventDef& Def)
{
    TEvList list;
    EventsClipboardPaste(list);
    TWW_EdEvA2 window;
    UseMainFont(&window);
    TEvListItem item;
    for (int i = 0; i < list.Count(); ++i)
        window.ListBox1->addItem(
            platform::SymbolText(EventText(list.GetItem(i, item)->Event, true, "MAXORB")));
    // The first event is preselected, so OK works without a click.
    if (list.Count() > 0) window.ListBox1->setCurrentRow(0);
    if (platform::RunModal(window) != platform::mrOk) return false;
    const int row = window.ListBox1->currentRow();
    // currentRow() is -1 when nothing is selected, which is also the case for an empty clipboard;
    // the function then returns false even after OK.
    if (row < 0 || row >= list.Count()) return false;
    Def = list.GetItem(row, item)->Event;
    return true;
}

} // namespace qv
