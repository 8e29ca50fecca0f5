/*
 * Builds small windows for lists, text and local HTML pages, and sends addresses either to the
 * built-in viewer or to the desktop's browser. Navigate decides by how the address begins, while
 * OpenHelpPage first decides by its mode. The list and help windows are shown without waiting and
 * delete themselves on closing; the HTML save dialog lives on the stack and runs modally. Grid and
 * memo share one save path, which receives the actual writing step as a callback.
 */
#include "core/ui/dialogs/info_windows.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/tables/html_table.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/html_sources.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <iostream>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

using platform::Named;

bool IsWebAddress(const std::string& a)
{
    const QString s = ToUnicode(a).trimmed().toLower();
    return s.startsWith("http://") || s.startsWith("https://") || s.startsWith("www.") ||
           s.startsWith("mailto:");
}

// Gives one entry per paragraph, not per wrapped screen line. An empty memo gives an empty list,
// although its document still holds one block.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo)
{
    std::vector<std::string> lines;
    if (memo.document()->isEmpty()) return lines;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        lines.push_back(FromUnicode(b.text()));
    return lines;
}

} // namespace

TWW_Info_Univerial::TWW_Info_Univerial()
{
    setObjectName("WW_Info_Univerial");
    // Closing deletes the window, so it must be created with new, and a pointer kept from
    // ShowInfoList is invalid once the user has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(QApplication::font());
    auto* top = new QVBoxLayout(this);
    auto* panel = new QHBoxLayout;
    SpeedButton1 = Named(new QPushButton("Export", this), "SpeedButton1");
    panel->addWidget(SpeedButton1);
    panel->addStretch();
    top->addLayout(panel);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    top->addWidget(ListBox1, 1);
    resize(400, 300);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TWW_Info_Univerial::SpeedButton1Click()
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines.push_back(FromUnicode(ListBox1->item(i)->text()));
    // This runs from a button signal, and an exception must not pass through Qt's event loop, so a
    // failed export ends in a message here.
    try {
        ExecuteTableExportLines(lines, FromUnicode(ListBox1->font().family()), Caption);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

TWW_Info_Univerial* ShowInfoList(const std::string& caption, const std::vector<std::string>& lines,
                                 const std::string& fontName)
{
    auto* w = new TWW_Info_Univerial;
    // An empty name keeps the application font taken over in the constructor; otherwise only the
    // list changes its font, not the button. The export later reports the list's font.
    if (!fontName.empty()) {
        QFont f = w->ListBox1->font();
        f = platform::WidgetFont(f, fontName);
        w->ListBox1->setFont(f);
    }
    // Kept in the program's own encoding for the export, while the title bar needs the converted
    // text.
    w->Caption = caption;
    w->setWindowTitle(ToUnicode(caption));
    for (const auto& l : lines)
        w->ListBox1->addItem(ToUnicode(l));
    PlaceControlAtCursor(w, true, true);
    w->show();
    return w;
}

TSS_StpInfo::TSS_StpInfo()
{
    setObjectName("SS_StpInfo");
    setWindowTitle("Information");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* top = new QVBoxLayout(this);
    SpeedButton1 = Named(new QPushButton("Print", this), "SpeedButton1");
    top->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    top->addWidget(Memo1, 1);
    resize(420, 320);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TSS_StpInfo::SpeedButton1Click()
{
    // pointSize is -1 when the font's size was set in pixels; printing then uses 10 points.
    const QFont f = Memo1->font();
    platform::PrintTextLines(MemoLines(*Memo1), FromUnicode(f.family()),
                             f.pointSize() > 0 ? f.pointSize() : 10);
}

TWW_Html_Help::TWW_Html_Help()
{
    setObjectName("WW_Html_Help");
    setWindowTitle("Help");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Button1 = Named(new QPushButton("OK", this), "Button1");
    Button2 = Named(new QPushButton("Web", this), "Button2");
    Button3 = Named(new QPushButton("Home", this), "Button3");
    row->addWidget(Edit1, 1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    row->addWidget(Button3);
    top->addLayout(row);
    WebBrowser1 = Named(new QTextBrowser(this), "WebBrowser1");
    // The text browser then only reports a clicked link instead of loading it, so that web links
    // can be sorted out by Navigate.
    WebBrowser1->setOpenLinks(false);
    top->addWidget(WebBrowser1, 1);
    CheckBox1 = Named(new QCheckBox("Do not show me anymore", this), "CheckBox1");
    top->addWidget(CheckBox1);
    resize(640, 480);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Links are taken relative to the page on show: "b.htm" on /help/a.htm becomes
        // /help/b.htm. A local result is passed as a plain path, since Navigate checks that the
        // file exists.
        const QUrl resolved = WebBrowser1->source().resolved(url);
        Navigate(FromUnicode(resolved.isLocalFile() ? resolved.toLocalFile() : resolved.toString()));
    });
}

// The callback holds its own copy of the address because it may run after this function has
// returned.
void OpenWebAddress(const std::string& address)
{
    // Told also when no browser could be started, which the desktop shows only after the start.
    platform::OpenDocument(address, [address] {
        platform::MessageBox("Can\"t get URL: " + address, "", platform::MessageButtons::YesNo);
    });
}

// Tries the web test first, then treats the rest as a file. A missing file replaces the page with
// a short notice, so the viewer doesn't keep showing the previous page as if it were the answer.
void TWW_Html_Help::Navigate(const std::string& address)
{
    if (IsWebAddress(address)) {
        OpenWebAddress(address);
        return;
    }
    QString path = ToUnicode(address);
    // QFileInfo works on paths, so a file URL is turned into one before the existence check.
    if (path.startsWith("file:")) path = QUrl(path).toLocalFile();
    const QFileInfo info(path);
    if (!info.exists()) {
        // Escaped because the address goes into HTML: a "<" or "&" in it must appear as text.
        WebBrowser1->setHtml("<p>" + ToUnicode(HtmlEscape("Page not found: " + address)) + "</p>");
        return;
    }
    // The absolute path becomes the base against which links on this page are resolved.
    WebBrowser1->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void TWW_Html_Help::Button1Click()
{
    Navigate(FromUnicode(Edit1->text()));
}

void TWW_Html_Help::Button2Click()
{
    Edit1->setText(kMakerWebSite);
    Navigate(kMakerWebSite);
}

void TWW_Html_Help::Button3Click()
{
    // HomeAddress is the address the window was opened with; OpenHelpPage sets it.
    Edit1->setText(ToUnicode(HomeAddress));
    Navigate(HomeAddress);
}

void TWW_Html_Help::FormClose()
{
    // isHidden tells whether the box itself was hidden, as OpenHelpPage does on request. The
    // stored answer then stays untouched, because the user was never asked.
    if (CheckBox1->isHidden()) return;
    try {
        platform::IniFile ini(ProgramPath(kHelpIniFileName));
        ini.WriteBool("OPTIONS", "CheckBox1", CheckBox1->isChecked());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        std::cerr << "Help settings not saved: " << e.what() << '\n';
    }
}

void TWW_Html_Help::closeEvent(QCloseEvent* event)
{
    // The check box is read before the base class handles the closing.
    FormClose();
    platform::Form::closeEvent(event);
}

// A null result means that no help window was created; for mode 0 it is the normal outcome and
// says nothing about the browser's success.
TWW_Html_Help* OpenHelpPage(const std::string& address, bool showCheckBox, int mode)
{
    if (mode == 0) {
        OpenWebAddress(address);
        return nullptr;
    }
    if (mode != 1) return nullptr;
    auto* w = new TWW_Html_Help;
    w->Edit1->setText(ToUnicode(address));
    w->HomeAddress = address;
    w->CheckBox1->setVisible(showCheckBox);
    w->Navigate(address);
    w->show();
    return w;
}

TDHTML_PrintTable::TDHTML_PrintTable()
{
    setObjectName("DHTML_PrintTable");
    setWindowTitle("HTML Document");
    setFont(QApplication::font());
    auto* top = new QVBoxLayout(this);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->addItem("Create HTML file");
    ListBox1->addItem("Create HTML file and run Browser");
    // The row number is the answer: RunHtmlDialog starts the browser for row 1, so the order of
    // the two entries matters.
    ListBox1->setCurrentRow(1);
    top->addWidget(ListBox1, 1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    resize(300, 160);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

namespace {

// Cancelling either the option dialog or the file dialog ends here with nothing written.
void RunHtmlDialog(const std::function<void(const std::string&)>& save)
{
    TDHTML_PrintTable d;
    PlaceControlAtCursor(&d, true, true);
    if (platform::RunModal(d) != platform::mrOk) return;
    platform::FileDialogOptions options;
    options.filter = "HTML File|*.htm";
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    std::filesystem::path p(*name);
    // Replaces whatever extension was typed: "list.txt" and "list" both become "list.htm".
    p.replace_extension(".htm");
    save(p.string());
    // Lets pending events, such as repaints after the dialogs have closed, run before a browser is
    // started.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // The dialog object still exists after its modal run, so its row can be read. Mode 0 hands the
    // file to the desktop's browser rather than the built-in viewer.
    if (d.ListBox1->currentRow() == 1) OpenHelpPage(p.string(), false, 0);
}

} // namespace

void ExecuteHtmlGridDialog(QTableWidget& grid)
{
    // The grid is read only when saving really happens. Capturing it by reference works because
    // the callback is finished before RunHtmlDialog returns.
    RunHtmlDialog([&grid](const std::string& file) { SaveGridAsHtml(HtmlGridSourceOf(grid), file); });
}

void ExecuteHtmlMemoDialog(QPlainTextEdit& memo)
{
    RunHtmlDialog([&memo](const std::string& file) { SaveMemoAsHtml(HtmlMemoSourceOf(memo), file); });
}

} // namespace qv
