/*
 * Sends a table, taken from a text box, a list of lines or a grid, to a file, the clipboard or the
 * printer after asking the user in one shared window. The callers fill the window's fields, call
 * FormShow to pass them to the controls and run it modally; BitBtn1Click copies the choices back
 * into the fields, from which the caller then does the output. So the window itself writes
 * nothing. The last file name and the symbol text reader are kept for the whole run of the program
 * and shared by the exports.
 */
#include "core/ui/dialogs/table_export_window.hpp"

#include "core/glyphs/formula_texts.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

std::string GlyphFormulaText(std::string_view line)
{
    std::string text;
    FormulaToText(std::string(line), text);
    return text;
}

// The function that turns symbol-font lines into readable text for the preview. It starts as
// GlyphFormulaText, so a usable reader is present even if SetSymbolTextReader is not called.
std::function<std::string(std::string_view)>& SymbolTextReader()
{
    static std::function<std::string(std::string_view)> reader = GlyphFormulaText;
    return reader;
}

std::string MainFontName()
{
    return FromUnicode(QApplication::font().family());
}

std::string FontNameOf(const QWidget& w)
{
    return FromUnicode(w.font().family());
}

// Takes one line from each text block. An empty document still has one empty block, so it is
// handled first and gives no lines instead of a single empty one; empty lines inside a text are
// kept.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo)
{
    std::vector<std::string> lines;
    const QTextDocument* doc = memo.document();
    if (doc->isEmpty()) return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.push_back(FromUnicode(b.text()));
    return lines;
}

using platform::Named;

void PutOnClipboard(const std::string& text)
{
    platform::SetClipboardText(text); // a failure of the clipboard is ignored
}

} // namespace

// An absolute typed name wins over the folder; otherwise the two are joined. The path is tidied as
// text only, without touching the disk: folder /data/q with ../a.txt gives /data/a.txt.
std::string TableTargetFile(const std::string& Folder, const std::string& Typed)
{
    const std::filesystem::path typed(Typed);
    if (typed.is_absolute()) return typed.lexically_normal().string();
    return (std::filesystem::path(Folder) / typed).lexically_normal().string();
}

// The name offered next time, shared by the memo and grid exports. It starts without a folder,
// which FormShow resolves; after the first OK it holds the path from TableTargetFile.
std::string& TableFileName()
{
    static std::string name = "Info.txt";
    return name;
}

// An empty function restores the built-in reader, so FillPreview is not handed an empty one.
void SetSymbolTextReader(std::function<std::string(std::string_view)> reader)
{
    SymbolTextReader() = reader ? std::move(reader) : GlyphFormulaText;
}

// Creates the controls in their default states and connects the signals last, so the initial
// settings run no handlers. The folder and file lists stay empty until FormShow calls SetFolder.
TWW_TabInf::TWW_TabInf()
{
    setObjectName("WW_TabInf");
    setWindowTitle("Table");
    resize(356, 469);
    auto* top = new QVBoxLayout(this);

    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    auto* g1 = new QHBoxLayout(GroupBox1);
    RadioButton1 = Named(new QRadioButton("Dos File", GroupBox1), "RadioButton1");
    RadioButton2 = Named(new QRadioButton("Windows File", GroupBox1), "RadioButton2");
    // Qt makes radio buttons exclusive among those with the same parent. The file kind and the
    // destination therefore need separate group boxes, or choosing one would clear the other.
    RadioButton2->setChecked(true);
    g1->addWidget(RadioButton1);
    g1->addWidget(RadioButton2);
    top->addWidget(GroupBox1);

    RadioGroup2 = Named(new QGroupBox(this), "RadioGroup2");
    auto* g2 = new QHBoxLayout(RadioGroup2);
    RadioButton3 = Named(new QRadioButton("File", RadioGroup2), "RadioButton3");
    RadioButton4 = Named(new QRadioButton("Clipboard", RadioGroup2), "RadioButton4");
    RadioButton5 = Named(new QRadioButton("Print", RadioGroup2), "RadioButton5");
    RadioButton3->setChecked(true);
    g2->addWidget(RadioButton3);
    g2->addWidget(RadioButton4);
    g2->addWidget(RadioButton5);
    top->addWidget(RadioGroup2);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto* p1 = new QHBoxLayout(Panel1);
    Label2 = Named(new QLabel("Font Size", Panel1), "Label2");
    SpinEdit1 = Named(new QSpinBox(Panel1), "SpinEdit1");
    SpinEdit1->setRange(5, 25);
    SpinEdit1->setValue(10);
    SpeedButton1 = Named(new QPushButton("...", Panel1), "SpeedButton1");
    p1->addWidget(Label2);
    p1->addWidget(SpinEdit1);
    p1->addWidget(SpeedButton1);
    // Font size and printer setup matter only for printing, so this panel is hidden until
    // RadioButton3Click shows it.
    Panel1->setVisible(false);
    top->addWidget(Panel1);

    CheckBox1 = Named(new QCheckBox(this), "CheckBox1");
    top->addWidget(CheckBox1);
    Edit2 = Named(new QLineEdit(this), "Edit2");
    // The title line, which only the grid export makes visible.
    Edit2->setVisible(false);
    top->addWidget(Edit2);

    GroupBox2 = Named(new QGroupBox("Preview", this), "GroupBox2");
    auto* g3 = new QVBoxLayout(GroupBox2);
    RichEdit1 = Named(new QPlainTextEdit(GroupBox2), "RichEdit1");
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setReadOnly(true);
    CheckBox2 = Named(new QCheckBox("Text Format", GroupBox2), "CheckBox2");
    CheckBox2->setChecked(true);
    g3->addWidget(RichEdit1);
    g3->addWidget(CheckBox2);
    top->addWidget(GroupBox2, 1);

    DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
    for (const QFileInfo& d : QDir::drives())
        DriveComboBox1->addItem(d.absolutePath());
    DirectoryListBox1 = Named(new QListWidget(this), "DirectoryListBox1");
    FileListBox1 = Named(new QListWidget(this), "FileListBox1");
    // The folder the lists show, whole, as the component library's folder list shows its path.
    LabelFolder = Named(new QLabel(this), "LabelFolder");
    LabelFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* lists = new QHBoxLayout;
    lists->addWidget(DirectoryListBox1);
    lists->addWidget(FileListBox1);
    top->addWidget(DriveComboBox1);
    top->addWidget(LabelFolder);
    top->addLayout(lists, 1);
    auto* fileRow = new QHBoxLayout;
    Label1 = Named(new QLabel(this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    fileRow->addWidget(Label1);
    fileRow->addWidget(Edit1, 1);
    top->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);

    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // Switching between two radio buttons raises toggled for both of them. The handlers just read
    // the current state again, so running twice gives the same result.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    for (QRadioButton* b : {RadioButton3, RadioButton4, RadioButton5})
        connect(b, &QRadioButton::toggled, this, [this] { RadioButton3Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    // The path is put together before SetFolder runs, because SetFolder clears the list and
    // deletes the clicked item. For the '..' entry the joined path ends in '..', which
    // absolutePath in SetFolder resolves to the parent.
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        SetFolder(FromUnicode(QDir(ToUnicode(folder_)).absoluteFilePath(item->text())));
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// folder_ is the folder that BitBtn1Click later joins with the typed name, so changes of folder go
// through here to keep it and the lists in step. An empty name means the process's current folder.
void TWW_TabInf::SetFolder(const std::string& folder)
{
    const QDir dir(ToUnicode(folder.empty() ? "." : folder));
    folder_ = FromUnicode(dir.absolutePath());
    DirectoryListBox1Change();
}

void TWW_TabInf::DirectoryListBox1Change()
{
    const QDir dir(ToUnicode(folder_));
    LabelFolder->setText(ToUnicode(folder_));
    LabelFolder->setToolTip(LabelFolder->text());
    DirectoryListBox1->clear();
    // Added by hand to stand first, which is why the listing below leaves out the dot entries. A
    // folder that cannot be read still offers this way up.
    DirectoryListBox1->addItem("..");
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        DirectoryListBox1->addItem(d);
    FileListBox1->clear();
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name))
        FileListBox1->addItem(f);
}

void TWW_TabInf::DriveComboBox1Change()
{
    SetFolder(FromUnicode(DriveComboBox1->currentText()));
}

void TWW_TabInf::FileListBox1Click()
{
    if (QListWidgetItem* item = FileListBox1->currentItem()) Edit1->setText(item->text());
}

// Rebuilds the preview from the source, reading the memo again if there is one. Without source
// lines, as in a grid export, it stops and leaves the preview empty. CheckBox2 must already be
// shown or hidden for the source font, since that state decides whether the lines are treated as
// symbol text.
void TWW_TabInf::FillPreview()
{
    if (SourceMemo) {
        HasSourceLines = true;
        SourceLines = MemoLines(*SourceMemo);
        SourceFontName = FontNameOf(*SourceMemo);
    }
    if (!HasSourceLines) return;
    // isHidden tells whether the box was hidden explicitly. isVisible would be false for each
    // control until the window is on screen, and FormShow calls this before that.
    const bool symbol = !CheckBox2->isHidden();
    const auto lines =
        MemoPreviewLines(Header, SourceLines, symbol, CheckBox2->isChecked(), SymbolTextReader());
    PreviewFontName = MemoPreviewFontName(SourceFontName, MainFontName(), symbol, CheckBox2->isChecked());
    RichEdit1->clear();
    QFont f = RichEdit1->font();
    f = platform::WidgetFont(f, PreviewFontName);
    RichEdit1->setFont(f);
    QStringList text;
    for (const auto& l : lines)
        text << ToUnicode(l);
    RichEdit1->setPlainText(text.join('\n'));
    // Kept for the export, so what is written or printed starts from the same lines as the
    // preview, with the Text Format choice already applied.
    previewLines_ = lines;
}

std::vector<std::string> TWW_TabInf::PreviewLines() const
{
    return previewLines_;
}

// Moves the fields into the controls. The caller sets the fields, then calls this, then runs the
// window.
void TWW_TabInf::FormShow()
{
    if (SourceMemo) SourceFontName = FontNameOf(*SourceMemo);
    // This comes before FillPreview, which reads the visibility of the box to tell whether the
    // source uses a symbol font.
    if (SourceMemo || HasSourceLines) CheckBox2->setVisible(platform::IsSymbolFontName(SourceFontName));
    FillPreview();
    Label1->setText("File");
    CheckBox1->setText("Tabulation");
    setWindowTitle("Save Table ...");
    const std::filesystem::path p(FileName);
    Edit1->setText(ToUnicode(p.filename().string()));
    // A name without a folder starts in the program folder, never in the process's working folder.
    std::string folder = p.parent_path().string();
    // If the program folder cannot be found out, the user's home folder takes its place, so the
    // window still opens.
    if (folder.empty()) try {
            folder = platform::ProgramFolder().string();
        } catch (const std::exception&) {
            folder = FromUnicode(QDir::homePath());
        }
    SetFolder(folder);
    // Without a DOS file on offer, the Windows choice is set and the whole group is locked.
    if (DosDisabled) {
        RadioButton2->setChecked(true);
        RadioButton1->setChecked(false);
        GroupBox1->setEnabled(false);
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
    }
    CheckBox1->setChecked(Tabulation);
    CheckBox1->setEnabled(TabulationAllowed);
}

void TWW_TabInf::CheckBox2Click()
{
    FillPreview();
}

// Tabulation is offered only for a Windows file and only if the caller allows it. The tick itself
// is not removed; BitBtn1Click ignores it while the box is disabled.
void TWW_TabInf::RadioButton1Click()
{
    CheckBox1->setEnabled(RadioButton2->isChecked() && TabulationAllowed);
}

void TWW_TabInf::RadioButton3Click()
{
    Panel1->setVisible(RadioButton5->isChecked());
}

void TWW_TabInf::SpeedButton1Click()
{
    platform::RunPrinterSetup(this);
}

// Copies the choices into the fields before closing; on Cancel the fields keep their former
// values. UseWindowsCharset is 0 for a DOS file and 1 for a Windows file; Destination is 0 for
// file, 1 for clipboard and 2 for print.
void TWW_TabInf::BitBtn1Click()
{
    FileName = TableTargetFile(folder_, FromUnicode(Edit1->text()));
    UseWindowsCharset = RadioButton1->isChecked() ? 0 : 1;
    Destination = RadioButton3->isChecked() ? 0 : RadioButton4->isChecked() ? 1 : 2;
    // A box that is ticked but greyed counts as off: a tick left over after switching to a DOS
    // file gives false.
    Tabulation = CheckBox1->isChecked() && CheckBox1->isEnabled();
    SetModalResult(platform::mrOk);
}

namespace {

// The common part of both memo exports. The source and SourceFontName must be set before the call,
// because the font decides at once whether the DOS choice is locked.
void RunMemoExport(TWW_TabInf& w, const std::string& Title)
{
    w.FileName = TableFileName();
    w.DosDisabled = platform::IsSymbolFontName(w.SourceFontName);
    w.Tabulation = false;
    w.TabulationAllowed = false;
    w.Header = MemoExportHeader(Title);
    w.FormShow();
    if (platform::RunModal(w) != platform::mrOk) return;
    // Remembered after any OK, also when the text goes to the clipboard or the printer.
    TableFileName() = w.FileName;
    // Tests the font of the preview rather than that of the source, since the Text Format choice
    // also goes into it.
    if (platform::IsSymbolFontName(w.PreviewFontName))
        platform::MessageBox(SymbolFontReminder, "", platform::MessageButtons::Ok);
    const bool dos = w.UseWindowsCharset == 0;
    std::vector<std::string> lines;
    // Each line is converted for the chosen character set before the destination is looked at, so
    // file, clipboard and print get the same text.
    for (const auto& l : w.PreviewLines())
        lines.push_back(MemoExportLine(l, dos));
    switch (w.Destination) {
    case 0:
        platform::SaveFileAtomically(w.FileName, LinesToCrLfText(lines));
        break;
    case 1:
        PutOnClipboard(LinesToCrLfText(lines));
        break;
    // Printing only: every line gets the indent in front, while file and clipboard text stay
    // without it.
    default: {
        for (auto& l : lines)
            l = std::string(TableLineIndent) + l;
        platform::PrintTextLines(lines, w.PreviewFontName, w.SpinEdit1->value());
    }
    }
}

} // namespace

void ExecuteTableExport(QPlainTextEdit& Source, const std::string& Title)
{
    TWW_TabInf w;
    w.SourceMemo = &Source;
    // Set here although FormShow reads it again, because RunMemoExport needs the font name before
    // it calls FormShow.
    w.SourceFontName = FontNameOf(Source);
    RunMemoExport(w, Title);
}

// For a table that has no text box. With SourceMemo left null, FillPreview uses these lines as
// they are.
void ExecuteTableExportLines(const std::vector<std::string>& Lines, const std::string& FontName,
                             const std::string& Title)
{
    TWW_TabInf w;
    w.HasSourceLines = true;
    w.SourceLines = Lines;
    w.SourceFontName = FontName;
    RunMemoExport(w, Title);
}

// Reduces the list to its texts and passes them to the other overload, so OnClick receives the
// position in Items.
void PopupListMenu(QMenu*& Popup, QWidget* Owner, const TOrvuDoubleAndStringList& Items,
                   const std::function<void(int)>& OnClick, int X, int Y)
{
    std::vector<std::string> texts;
    for (int i = 0; i < Items.Count(); ++i)
        texts.push_back(Items.GetItem(i).Text);
    PopupListMenu(Popup, Owner, texts, OnClick, X, Y);
}

// The result is indexed by column first and row second: a grid with 3 columns and 2 rows gives
// three vectors of two strings. A cell that was never set has no item and becomes an empty string,
// which keeps the columns equally long.
TArray2String GridCells(const QTableWidget& grid)
{
    TArray2String cells(static_cast<std::size_t>(grid.columnCount()));
    for (int c = 0; c < grid.columnCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QTableWidgetItem* item = grid.item(r, c);
            cells[static_cast<std::size_t>(c)].push_back(item ? FromUnicode(item->text()) : std::string());
        }
    return cells;
}

// The cell texts are copied before the window opens. There is no preview here, so the grid's own
// font serves for the symbol test and for printing.
void ExecuteGridExport(QTableWidget& Grid, const std::string& Title)
{
    const TArray2String cells = GridCells(Grid);
    const std::string font = FontNameOf(Grid);
    const bool symbol = platform::IsSymbolFontName(font);
    TWW_TabInf w;
    w.FileName = TableFileName();
    w.DosDisabled = symbol;
    w.Tabulation = true;
    w.TabulationAllowed = true;
    w.SourceMemo = nullptr;
    // The title is a proposal that the user can edit; the text is read back from the box after OK.
    w.Edit2->setText(ToUnicode(GridExportTitle(Title, symbol)));
    w.Edit2->setVisible(true);
    w.GroupBox2->setVisible(false);
    w.FormShow();
    if (platform::RunModal(w) != platform::mrOk) return;
    TableFileName() = w.FileName;
    // No reminder for print, because there the grid's font is passed along with the text.
    if (symbol && w.Destination != 2)
        platform::MessageBox(SymbolFontReminder, "", platform::MessageButtons::Ok);
    const bool dos = w.UseWindowsCharset == 0;
    const std::string title = FromUnicode(w.Edit2->text());
    const int cols = Grid.columnCount(), rows = Grid.rowCount();
    switch (w.Destination) {
    case 0:
        platform::SaveFileAtomically(
            w.FileName, LinesToCrLfText(GridExportLines(cells, cols, rows, title, w.Tabulation, dos)));
        break;
    case 1:
        PutOnClipboard(GridClipboardText(cells, cols, rows, title, w.Tabulation, dos));
        break;
    default:
        platform::PrintTextLines(GridExportLines(cells, cols, rows, title, w.Tabulation, dos), font,
                                 w.SpinEdit1->value());
    }
}

void CopyStringsToClipboard(const std::vector<std::string>& Lines)
{
    // An empty list leaves the clipboard's present content in place.
    if (Lines.empty()) return;
    PutOnClipboard(LinesToCrLfText(Lines));
}

// Creates the menu on the first call and stores it in the caller's pointer, then reuses it.
// Clearing removes the old actions together with their connections, so a callback from an earlier
// call is not run again.
void PopupListMenu(QMenu*& Popup, QWidget* Owner, const std::vector<std::string>& Items,
                   const std::function<void(int)>& OnClick, int X, int Y)
{
    if (!Popup) Popup = new QMenu(Owner);
    Popup->clear();
    for (std::size_t i = 0; i < Items.size(); ++i) {
        QAction* a = Popup->addAction(ToUnicode(Items[i]));
        a->setData(static_cast<int>(i));
        const int tag = static_cast<int>(i);
        // The callback and the tag are captured by value because the menu outlives this call:
        // popup below returns at once, and the click comes later. An empty OnClick is allowed and
        // does nothing.
        QObject::connect(a, &QAction::triggered, Popup, [OnClick, tag] {
            if (OnClick) OnClick(tag);
        });
    }
    // X and Y are screen coordinates, as popup expects, not positions within Owner.
    Popup->popup(QPoint(X, Y));
}

} // namespace qv
