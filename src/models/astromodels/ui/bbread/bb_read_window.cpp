/*
 * Lists the model files of a folder in a modal window and hands the choice back as a string.
 * ListFiles opens each match to read its header and fills two parallel vectors, Headers and Names,
 * whose index is also the grid row; selecting, choosing and deleting go through SelectedFile to
 * turn the grid's selection into that index. OK, "Create New" and "Close" settle Result and end
 * the modal loop, while deletion lists the folder again and keeps the window open. ExecuteBBRead
 * takes the answer from the window's fields, not from the modal code.
 */
#include "models/astromodels/ui/bbread/bb_read_window.hpp"

#include "app/ui/scripts/ask_typed_yes.hpp"
#include "events/models/ev_list.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// With KeepEmpty "a;;b" gives "a", "", "b", without it "a", "b". An empty text gives one empty
// word or none.
std::vector<std::string> Split(const std::string& Text, char Separator, bool KeepEmpty)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : Text) {
        if (c == Separator) {
            if (KeepEmpty || !word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator behind it, so the loop leaves it for this line.
    if (KeepEmpty || !word.empty()) words.push_back(word);
    return words;
}

// One colour per grid column with red in the low byte: 0xC7FFFF is red 255, green 255, blue 199, a
// pale yellow. Bgr unpacks it, as QColor takes red first.
constexpr std::uint32_t ColumnColors[4] = {0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF};

QColor Bgr(std::uint32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

BBReadRow BBReadRowOf(const std::string& Header, const std::string& FileName)
{
    const std::vector<std::string> words = Split(Header + "@" + FileName, '@', false);
    // A position past the last word reads as empty, so a short header never indexes out of range.
    const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
    BBReadRow row;
    // Without a "." find gives npos and the whole word is kept.
    row.File = word(0).substr(0, word(0).find('.'));
    // tolower is undefined for negative values, so each char goes through unsigned char first.
    std::transform(row.File.begin(), row.File.end(), row.File.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    row.Tradable = word(1);
    row.Description = word(2);
    row.Created = word(4);
    // Split with KeepEmpty would make one blank line of an empty word, hence the test. Blank lines
    // inside the text survive: "a^^b" is three lines.
    if (!word(3).empty()) row.Info = Split(word(3), '^', true);
    return row;
}

TMM_BB_Read::TMM_BB_Read(const std::string& Mask, const std::string& Folder, const std::string& Caption)
    : Mask(Mask), Folder(Folder)
{
    setObjectName(QStringLiteral("TMM_BB_Read"));
    setWindowTitle(QString::fromLatin1(Caption.empty() ? BBReadCaption : Caption.c_str()));
    resize(760, 420);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setColumnCount(4);
    StringGrid1->setHorizontalHeaderLabels({"File", "Tradable", "Description", "Created"});
    const int widths[4] = {120, 120, 314, 66};
    for (int c = 0; c < 4; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(StringGrid1, 3);
    left->addWidget(new QLabel(QStringLiteral("Info"), this));
    Memo1 = Named(new QTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    left->addWidget(Memo1, 1);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Create New"), this), "BitBtn2");
    BitBtn4 = Named(new QPushButton(QStringLiteral("Close"), this), "BitBtn4");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Delete"), this), "BitBtn3");
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4, BitBtn3})
        right->addWidget(b);
    right->addStretch(1);
    top->addLayout(right);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // The buttons are updated at once with the selection; the timer below repeats the same check
    // every 300 ms.
    QObject::connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
        SelectRow();
        Timer1Timer();
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    // Must come last: listing fills the grid, clears Memo1 and enables or disables the buttons, so
    // all of them have to exist.
    ListFiles();
}

// Rebuilds Headers and Names together, then the grid from them, so that row r, Headers[r] and
// Names[r] stay the same file. A file that matches two masks is listed twice.
void TMM_BB_Read::ListFiles()
{
    Headers.clear();
    Names.clear();
    const QDir dir(platform::ToUnicode(Folder));
    for (const std::string& mask : Split(Mask, ';', false)) {
        // Sorted by name within one mask only; the masks keep their own order.
        const QStringList found =
            dir.entryList({platform::ToUnicode(mask)}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : found) {
            const std::string file = platform::FromUnicode(name);
            TEvList model;
            model.LoadFromFile((std::filesystem::path(Folder) / file).string(), "", 1);
            std::string header = model.Header;
            // A model without header text is listed under its file name.
            if (header.empty()) header = file;
            Headers.push_back(header + "@" + file);
            Names.push_back(file);
        }
    }
    StringGrid1->clearContents();
    StringGrid1->setRowCount(static_cast<int>(Names.size()));
    for (int r = 0; r < static_cast<int>(Names.size()); ++r) {
        // For a file name with no "@" of its own, the last "@" is the one added above, so the
        // header keeps its inner ones.
        const std::size_t at = Headers[r].rfind('@');
        const BBReadRow row = BBReadRowOf(Headers[r].substr(0, at), Names[r]);
        const std::string cells[4] = {row.File, row.Tradable, row.Description, row.Created};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(platform::ToUnicode(cells[c]));
            item->setBackground(Bgr(ColumnColors[c]));
            if (c == 0 || c == 2) item->setTextAlignment(Qt::AlignCenter);
            StringGrid1->setItem(r, c, item);
        }
    }
    Memo1->clear();
    Timer1Timer();
}

int TMM_BB_Read::SelectedFile() const
{
    const QList<QTableWidgetItem*> selected = StringGrid1->selectedItems();
    if (selected.isEmpty()) return -1;
    const int r = selected.front()->row();
    // The bound check keeps callers from indexing Names with a grid row that has no entry there.
    return r >= 0 && r < static_cast<int>(Names.size()) ? r : -1;
}

void TMM_BB_Read::SelectRow()
{
    Memo1->clear();
    const int r = SelectedFile();
    if (r < 0) return;
    const std::size_t at = Headers[r].rfind('@');
    for (const std::string& line : BBReadRowOf(Headers[r].substr(0, at), Names[r]).Info)
        Memo1->append(platform::ToUnicode(line));
}

// Choosing and deleting need a selected row; "Create New" and "Close" stay enabled without one.
void TMM_BB_Read::Timer1Timer()
{
    const bool selected = SelectedFile() >= 0;
    BitBtn1->setEnabled(selected);
    BitBtn3->setEnabled(selected);
}

void TMM_BB_Read::BitBtn1Click()
{
    const int r = SelectedFile();
    if (r < 0) return;
    Result = Names[r];
    SetModalResult(platform::mrOk);
}

// The empty Result stands for "Create New", the same answer as a window closed by its frame.
void TMM_BB_Read::BitBtn2Click()
{
    Result.clear();
    SetModalResult(platform::mrCancel);
}

void TMM_BB_Read::BitBtn4Click()
{
    Closed = true;
    Result = BBReadClosed;
    SetModalResult(platform::mrCancel);
}

void TMM_BB_Read::BitBtn3Click()
{
    const int r = SelectedFile();
    if (r < 0 || !AskTypedYes()) return;
    // Only a name of the listing is erased, inside the listed folder.
    std::error_code error;
    // The error_code form does not throw; a file that could not be removed shows up again in the
    // new listing.
    std::filesystem::remove(std::filesystem::path(Folder) / Names[static_cast<std::size_t>(r)], error);
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
    ListFiles();
}

// Closed is looked at before Result, and both are copied out before the window goes out of scope.
BBReadResult ExecuteBBRead(const std::string& Mask, const std::string& Folder, const std::string& Caption)
{
    TMM_BB_Read window(Mask, Folder, Caption);
    platform::RunModal(window);
    return {window.Closed ? std::string(BBReadClosed) : window.Result, Folder};
}

} // namespace qv
