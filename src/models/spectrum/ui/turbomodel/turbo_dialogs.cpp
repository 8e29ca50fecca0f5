/*
 * Runs two modal dialogs, one that returns a cycle period and one that picks a model from a
 * library file. The Execute functions create the dialog on the stack, place it at the mouse
 * cursor, give it the main form's font and block until it closes. The library dialog keeps the
 * file's lines in memory, and grid row numbers index them directly. Selecting a row previews its
 * model, while OK parses the line again, puts the model in TurboModelTransfer and sends the
 * receiver a message to collect it.
 */
#include "models/spectrum/ui/turbomodel/turbo_dialogs.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "models/spectrum/turbo/bt_info.hpp"
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

namespace qv {

using platform::Named;

namespace {

void TakeMainFont(QWidget* W)
{
    platform::TakeMainFormFont(*W);
}

// Fields are separated by "|" and N counts from 1: words 1 to 3 fill the grid columns and word 4
// is the model text handed to TBT_Info.
std::string Word(const std::string& Line, int N)
{
    static const CharSet bar = MakeCharSet("|");
    return ExtractWordAnsi(N, Line, bar);
}

} // namespace

TDD_Add_Cycle::TDD_Add_Cycle(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle("Add Cycle");
    resize(321, 156);
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Period=", this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    NumInp1 = Named(new TNumInp(this), "NumInp1");
    NumInp1->SetDecimals(7);
    NumInp1->SetDigits(15);
    NumInp1->SetMax(1000000);
    NumInp1->SetValidate(true);
    NumInp1->SetTabOnEnterKey(false);
    row->addWidget(NumInp1);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // The item's index is the unit code exchanged with AddCyclePreset and AddCycleResult, Bars
    // being 0 and Days 1, so reordering this list would change the meaning of the period entered.
    ComboBox1->addItems({"Bars", "Days", "Years", "Months", "Weeks", "Hours", "Minutes"});
    row->addWidget(ComboBox1);
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

double ExecuteAddCycle(double Period)
{
    TDD_Add_Cycle d;
    TakeMainFont(&d);
    d.move(QCursor::pos());
    // These starting values mean Days and zero; AddCyclePreset then gets both variables to set
    // from Period.
    int unit = 1;
    double number = 0;
    AddCyclePreset(Period, unit, number);
    d.ComboBox1->setCurrentIndex(unit);
    d.NumInp1->SetValue(number);
    // Cancelling yields the EmptyValue marker, which callers must test for before using the result
    // as a period.
    if (platform::RunModal(d) != platform::mrOk) return EmptyValue;
    return AddCycleResult(d.ComboBox1->currentIndex(), static_cast<double>(d.NumInp1->Value()));
}

TTTQV_Turbo_Models::TTTQV_Turbo_Models(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle("Dozaz Avivar Models Library");
    resize(546, 480);
    auto* top = new QVBoxLayout(this);
    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setColumnCount(3);
    StringGrid1->setHorizontalHeaderLabels({"Instrument", "Bar", "Forecast Horizon"});
    StringGrid1->setColumnWidth(0, 230);
    StringGrid1->setColumnWidth(1, 138);
    StringGrid1->setColumnWidth(2, 101);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    top->addWidget(StringGrid1, 1);
    auto* details = new QHBoxLayout;
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo2 = Named(new QPlainTextEdit(this), "Memo2");
    Memo1->setReadOnly(true);
    Memo2->setReadOnly(true);
    Memo2->setFixedWidth(168);
    details->addWidget(Memo1, 1);
    details->addWidget(Memo2);
    top->addLayout(details);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    // OK stays disabled until StringGrid1Click sees a selected row.
    BitBtn1->setEnabled(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    // The selection signal also fires for keyboard moves, so the preview follows the arrow keys as
    // well as the mouse.
    connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { StringGrid1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

void TTTQV_Turbo_Models::LoadLibrary(const std::string& FileName)
{
    LibraryLines.clear();
    std::ifstream in(FileName, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The file is opened in binary mode, so a CRLF ending leaves a '\r' that would otherwise
        // stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are kept too, so that row i of the grid stays line i of LibraryLines.
        LibraryLines.push_back(line);
    }
    StringGrid1->setVisible(!LibraryLines.empty());
    // The header is the grid's own; its data rows are the library's lines.
    StringGrid1->setRowCount(static_cast<int>(LibraryLines.size()));
    // The cells are for display only; both handlers go back to LibraryLines by row number, so
    // sorting the grid would pair rows with the wrong models.
    for (std::size_t i = 0; i < LibraryLines.size(); ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(static_cast<int>(i), c,
                                 new QTableWidgetItem(platform::ToUnicode(Word(LibraryLines[i], c + 1))));
    StringGrid1->clearSelection();
    BitBtn1->setEnabled(false);
}

void TTTQV_Turbo_Models::StringGrid1Click()
{
    const int r = StringGrid1->currentRow();
    // The current row can outlive a cleared selection, so the selected items are checked as well
    // as the range.
    const bool row =
        r >= 0 && r < static_cast<int>(LibraryLines.size()) && !StringGrid1->selectedItems().isEmpty();
    BitBtn1->setEnabled(row);
    if (!row) return;
    std::unique_ptr<TBT_Info> info;
    std::string error;
    Memo1->clear();
    Memo2->clear();
    // On failure the error is shown and both memos stay empty, since they were cleared beforehand.
    if (!TBT_Info::CreateFromText(this, Word(LibraryLines[static_cast<std::size_t>(r)], 4), info, error)) {
        platform::ShowMessage(error);
        return;
    }
    Memo1->appendPlainText(platform::ToUnicode(info->Caption()));
    std::vector<std::string> lines;
    info->GroupLines(lines);
    for (const std::string& l : lines)
        Memo2->appendPlainText(platform::ToUnicode(l));
}

void TTTQV_Turbo_Models::BitBtn1Click()
{
    const int r = StringGrid1->currentRow();
    if (r < 0 || r >= static_cast<int>(LibraryLines.size())) return;
    std::unique_ptr<TBT_Info> info;
    std::string error;
    // The preview's parsed model is not kept, so the text is parsed anew; a failure here leaves
    // the dialog open for another choice.
    if (!TBT_Info::CreateFromText(this, Word(LibraryLines[static_cast<std::size_t>(r)], 4), info, error)) {
        platform::ShowMessage(error);
        return;
    }
    // This must be set before the message goes out, because the message's own parameters are both
    // zero and carry no model.
    TurboModelTransfer = info->Model;
    // CallerWindow is a QPointer and turns null if the receiver is destroyed; then, or when it is
    // not a platform::Form, no message is sent but the dialog still closes with OK.
    if (auto* form = dynamic_cast<platform::Form*>(CallerWindow.data()))
        form->Perform(platform::WM_TURBO_MODEL_TRANSFER, 0, 0);
    SetModalResult(platform::mrOk);
}

bool ExecuteTurboModelsLibrary(const std::string& FileName, QWidget* Receiver)
{
    std::error_code e;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // and a directory is refused too.
    if (!std::filesystem::is_regular_file(FileName, e)) return false;
    TTTQV_Turbo_Models w;
    w.move(QCursor::pos());
    // Must be set before the modal loop starts, as BitBtn1Click reads it while the dialog is still
    // open.
    w.CallerWindow = Receiver;
    w.LoadLibrary(FileName);
    TakeMainFont(&w);
    return platform::RunModal(w) == platform::mrOk;
}

} // namespace qv
