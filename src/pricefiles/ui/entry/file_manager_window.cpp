/*
 * Lets the user browse the program's folders by kind of file, preview a clicked file, print the
 * previewed text and delete selected files. The file list depends on directory_ and mask_, and
 * DirectoryListBox1Change rebuilds it from both, so they must be set before it runs. A click on a
 * file gets its lines and picture from FilePreview; ShowPreview writes the lines into RichEdit1,
 * while eventFilter paints picture_ on PaintBox1. ShowFileManager reuses its open window and makes
 * a new one after that has been closed.
 */
#include "pricefiles/ui/entry/file_manager_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/file_masks.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

constexpr int kPicturePanelHeight = 227;

} // namespace

TSS_S36::TSS_S36(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QStringLiteral("File Manager"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Closing frees the window, which also clears the QPointer in ShowFileManager.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 520);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Label1 = Named(new QLabel(QStringLiteral("Preview"), left), "Label1");
    Splitter1 = Named(new QSplitter(Qt::Vertical, left), "Splitter1");
    Panel4 = Named(new QWidget(Splitter1), "Panel4");
    Panel4->setFixedHeight(kPicturePanelHeight);
    auto* pictureLayout = new QVBoxLayout(Panel4);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = Named(new QWidget(Panel4), "PaintBox1");
    // PaintBox1 is a plain widget; its paint events are handled in eventFilter.
    PaintBox1->installEventFilter(this);
    pictureLayout->addWidget(PaintBox1);
    RichEdit1 = Named(new QTextEdit(Splitter1), "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(RichEdit1);
    leftLayout->addWidget(Label1);
    leftLayout->addWidget(Splitter1, 1);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    DirectoryListBox1 = Named(new QListWidget(right), "DirectoryListBox1");
    FileListBox1 = Named(new QListWidget(right), "FileListBox1");
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ComboBox2 = Named(new QComboBox(right), "ComboBox2");
    // Items follow the table's order, because ComboBox2Change uses the item index as an index into
    // FileManagerKinds.
    for (const TFileManagerKind& kind : FileManagerKinds)
        ComboBox2->addItem(QString::fromLatin1(kind.Item));
    ComboBox1 = Named(new QComboBox(right), "ComboBox1");
    // The order counts: FileListBox1Click takes index 1, "Text", as the request for a preview
    // without symbols.
    ComboBox1->addItems({QStringLiteral("Symbols"), QStringLiteral("Text")});
    ComboBox1->hide();
    BitBtn1 = Named(new QPushButton(QStringLiteral("Delete"), right), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Print"), right), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Update"), right), "BitBtn3");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    rightLayout->addWidget(DirectoryListBox1, 1);
    rightLayout->addWidget(FileListBox1, 2);
    rightLayout->addLayout(buttons);
    rightLayout->addWidget(ComboBox2);
    rightLayout->addWidget(ComboBox1);

    auto* top = new QHBoxLayout(this);
    top->addWidget(left, 3);
    top->addWidget(right, 2);

    // activated fires only for a choice by the user, so the setCurrentIndex calls in FormShow do
    // not run these handlers.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        SetDirectory(
            QDir(QString::fromStdString(directory_.string())).absoluteFilePath(item->text()).toStdString());
    });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    FormCreated();
}

TSS_S36::~TSS_S36() = default;

void TSS_S36::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; skipping them keeps the chosen kind and folder.
    if (!event->spontaneous()) FormShow();
}

void TSS_S36::FormShow()
{
    picture_ = QImage();
    SetDirectory(ProgramPath(ProgramFolder()));
    SetDirectory(ProgramPath(ProgramFolder(FileManagerKinds[0].Folder)));
    ComboBox2->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
    mask_ = FileManagerKinds[0].Mask;
    DirectoryListBox1->setEnabled(false);
    // SetDirectory above listed the files with the mask held until then, so the list is built
    // again with the first kind's mask.
    DirectoryListBox1Change();
}

void TSS_S36::ComboBox2Change()
{
    const int index = ComboBox2->currentIndex();
    // The index is -1 when no item is current.
    if (index < 0 || index >= static_cast<int>(FileManagerKinds.size())) return;
    const TFileManagerKind& kind = FileManagerKinds[static_cast<std::size_t>(index)];
    // Set before SetDirectory, which lists the files with this mask.
    mask_ = kind.Mask;
    SetDirectory(ProgramPath(ProgramFolder(kind.Folder)));
    DirectoryListBox1->setEnabled(kind.DirectoryEnabled);
}

void TSS_S36::SetDirectory(const std::filesystem::path& Folder)
{
    // Without a final separator, so that ".." climbs one folder.
    directory_ = Folder.lexically_normal();
    // From "/a/b", a double click on ".." gives "/a/b/..", which normalizes to "/a/"; that has no
    // file name, so parent_path makes it "/a". A root such as "/" has no file name either and is
    // left alone.
    if (!directory_.has_filename() && directory_ != directory_.root_path())
        directory_ = directory_.parent_path();
    DirectoryListBox1->clear();
    // Added by hand, since the listing below leaves out "." and "..".
    DirectoryListBox1->addItem(QStringLiteral(".."));
    const QDir dir(QString::fromStdString(directory_.string()));
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        DirectoryListBox1->addItem(sub);
    DirectoryListBox1Change();
}

void TSS_S36::DirectoryListBox1Change()
{
    FileListBox1->clear();
    for (const std::string& name : ListMaskedFiles(directory_.string(), mask_))
        FileListBox1->addItem(QString::fromStdString(name));
}

// Gives an empty path for a row that does not exist.
std::filesystem::path TSS_S36::SelectedFile(int Row) const
{
    const QListWidgetItem* item = FileListBox1->item(Row);
    return item ? directory_ / item->text().toStdString() : std::filesystem::path();
}

void TSS_S36::FileListBox1Click()
{
    RichEdit1->clear();
    // Several rows can be selected at once; the preview follows the current one.
    const int row = FileListBox1->currentRow();
    if (row < 0) return;
    const TFilePreview preview = FilePreview(SelectedFile(row), ComboBox1->currentIndex() != 1);
    if (preview.Kind == TPreviewKind::None) {
        preview_ = {};
        return; // the panels keep their state
    }
    preview_ = preview;
    ComboBox1->setVisible(preview_.Kind == TPreviewKind::Information);
    picture_ = QImage();
    if (!preview_.Picture.empty()) picture_.load(QString::fromStdString(preview_.Picture.string()));
    // A picture that is absent or fails to load leaves picture_ null, and the text then gets the
    // whole height.
    Panel4->setVisible(!picture_.isNull());
    // The panel may already be visible with the previous picture, so a repaint has to be asked
    // for.
    if (!picture_.isNull()) PaintBox1->update();
    ShowPreview();
}

// Inserts at the start of the document, so RichEdit1 must have been cleared first, as
// FileListBox1Click does; otherwise the new lines would land in front of the old text.
void TSS_S36::ShowPreview()
{
    const QFont plainFont = font();
    QFont symbolFont(QString::fromLatin1(platform::kSymbolDrawingFamily), plainFont.pointSize());
    const QFontMetrics symbolMetrics(symbolFont);
    QTextCursor cursor(RichEdit1->document());
    bool first = true;
    for (const TPreviewLine& line : preview_.Lines) {
        QTextCharFormat format;
        const bool symbol = line.Style != TPreviewStyle::Plain;
        format.setFont(symbol ? symbolFont : plainFont);
        format.setForeground(line.Style == TPreviewStyle::Event ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // A block is started between lines, not after the last one, so three lines give three
        // blocks and no empty one at the end.
        if (!first) cursor.insertBlock();
        first = false;
        cursor.insertText(symbol ? platform::SymbolText(line.Text, &symbolMetrics)
                                 : platform::ToUnicode(line.Text),
                          format);
    }
    // Inserting text pushes the widget's own cursor along; moving it back shows the preview from
    // its first line.
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TSS_S36::ComboBox1Click()
{
    // Runs the click again for the current row, because the symbol or text mode is an argument of
    // FilePreview and the lines must be fetched anew.
    FileListBox1Click();
}

void TSS_S36::BitBtn1Click()
{
    // The paths are collected before the question, while the rows and their selection still stand;
    // the refresh at the end clears both.
    std::vector<std::filesystem::path> files;
    for (int row = 0; row < FileListBox1->count(); ++row)
        if (FileListBox1->item(row)->isSelected()) files.push_back(SelectedFile(row));
    if (files.empty()) return;
    const int answer =
        platform::MessageBox("Do you want delete " + std::to_string(files.size()) + " files", "",
                             platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    if (answer == platform::mrYes) {
        try {
            DeleteManagedFiles(files);
        } catch (const platform::FileError& error) {
            // After a failure the message is shown and the code goes on, so the preview is cleared
            // and the list read again to show what is still in the folder.
            platform::ShowMessage(error.what());
        }
        RichEdit1->clear();
        preview_ = {};
    }
    // Reached after either answer; with nothing selected the method has already returned.
    BitBtn3Click();
}

void TSS_S36::BitBtn2Click()
{
    if (RichEdit1->document()->isEmpty()) return;
    QPrinter& printer = platform::ProgramPrinter();
    printer.setDocName(QStringLiteral("Document is printing ..."));
    RichEdit1->document()->print(&printer);
}

void TSS_S36::BitBtn3Click()
{
    // Reads the folder again with the same mask; the selection is lost, the preview stays.
    DirectoryListBox1Change();
}

bool TSS_S36::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        QPainter painter(PaintBox1);
        // The picture is stretched to fill the box, whatever its proportions.
        if (!picture_.isNull()) painter.drawImage(PaintBox1->rect(), picture_);
        // Ends the handling here, so the widget's own paint handler does not run.
        return true;
    }
    return TAjustXYForm::eventFilter(watched, event);
}

void ShowFileManager()
{
    // Becomes null by itself when the window is destroyed, so the test below never sees a dangling
    // pointer.
    static QPointer<TSS_S36> window;
    if (!window) {
        window = new TSS_S36();
        window->setFont(MainWindowQFont());
        const QSize screen = platform::ScreenSize();
        // Centres a new window only: 760 x 520 on a 1920 x 1080 screen goes to 580, 280. One that
        // is already open stays where the user moved it.
        window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
    }
    window->show();
    // show does nothing for a window already visible; this brings it to the front.
    window->raise();
}

} // namespace qv
