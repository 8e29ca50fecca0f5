/*
 * Builds two modal edit forms and wraps each in a function that fills it, runs it and takes the
 * result only after mrOk. Text travels as code page bytes outside the controls and as Unicode
 * inside them, so each path converts once on the way in and once on the way out. EditContactBlock
 * works on a block in the caller's memory, EditNotesFile on a file. Both forms get their button
 * row from OkCancel, and both memos are read through MemoLines.
 */
#include "chartdata/ui/chartdialog/contact_dialogs.hpp"

#include "chartdata/chartdialog/contact_text.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_bytes.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

// The buttons go out through the reference parameters so that each form keeps them in its own
// members. The returned row has no parent yet; the caller must add it to its layout, which then
// owns it.
QHBoxLayout* OkCancel(platform::Form* form, QPushButton*& ok, QPushButton*& cancel)
{
    ok = Named(new QPushButton(QStringLiteral("OK"), form), "OKBtn");
    ok->setDefault(true);
    cancel = Named(new QPushButton(QStringLiteral("Cancel"), form), "CancelBtn");
    QObject::connect(ok, &QPushButton::clicked, form, [form] { form->SetModalResult(platform::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form,
                     [form] { form->SetModalResult(platform::mrCancel); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// A final line break does not count as a further line: "a\nb\n" splits into "a", "b" and "", and
// the last piece is dropped. An empty memo splits into one empty string and so gives an empty
// list, which EditNotesFile tests for.
QStringList MemoLines(const QPlainTextEdit* Memo)
{
    QStringList lines = Memo->toPlainText().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

TD_DataMemo::TD_DataMemo(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Address"));
    resize(420, 220);
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Address"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("E-Mail "), this), 1, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 1, 1);
    grid->addLayout(OkCancel(this, OKBtn, CancelBtn), 2, 0, 1, 2);
    FormCreated();
}

void TD_DataMemo::ShowBlock(const TContactBlock& Block)
{
    std::vector<std::string> lines;
    std::string address;
    ContactBlockToControls(Block, lines, address);
    Edit1->setText(platform::ToUnicode(address));
    QStringList text;
    for (const std::string& line : lines)
        text << platform::ToUnicode(line);
    Memo1->setPlainText(text.join('\n'));
}

TContactBlock TD_DataMemo::Block() const
{
    std::vector<std::string> lines;
    for (const QString& line : MemoLines(Memo1))
        lines.push_back(platform::FromUnicode(line));
    TContactBlock block;
    ControlsToContactBlock(lines, platform::FromUnicode(Edit1->text()), block);
    return block;
}

TDD_Data2::TDD_Data2(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Notes"));
    resize(420, 300);
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    auto* column = new QVBoxLayout(this);
    column->addWidget(Memo1, 1);
    column->addLayout(OkCancel(this, OKBtn, CancelBtn));
    FormCreated();
}

bool EditContactBlock(const QFont& Font, TContactBlock& Block)
{
    TD_DataMemo dialog;
    dialog.setFont(Font);
    dialog.ShowBlock(Block);
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    Block = dialog.Block();
    return true;
}

bool EditNotesFile(const std::filesystem::path& FileName)
{
    TDD_Data2 dialog;
    if (const auto bytes = platform::ReadFileBytes(FileName)) {
        QString text = platform::ToUnicode(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        // Leaves "\n" as the only line break, the one MemoLines splits on; the "\r" comes back
        // when the lines are saved.
        text.remove('\r');
        dialog.Memo1->setPlainText(text);
    }
    PlaceControlAtCursor(&dialog, true, true);
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    const QStringList lines = MemoLines(dialog.Memo1);
    // True here means that OK was pressed, not that something was written.
    if (lines.isEmpty()) return true;
    std::string data;
    // The last line gets its "\r\n" too. MemoLines drops the empty piece this makes on the next
    // reading, so repeated saves do not add lines.
    for (const QString& line : lines)
        data += platform::FromUnicode(line) + "\r\n";
    platform::SaveFileAtomically(FileName, data);
    return true;
}

void OpenMailLink(const std::string& Address, const std::string& Subject, const std::string& Body)
{
    platform::OpenDocument(MailLink(Address, Subject, Body));
}

} // namespace qv
