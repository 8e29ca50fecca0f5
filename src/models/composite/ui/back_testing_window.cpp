/*
 * Builds one window with two faces: a settings panel for the LBC shift and the forecast horizons,
 * and a panel with the result table. ShowRunLayout switches to the table, RefreshTable redraws it
 * from the results held in Table, and RunEnded ends the state in which the window must outlive its
 * own closing. The shift and the horizons are read from the settings file at construction and
 * written back at destruction. While Running is set, closing only hides the window, since the run
 * may still use the object.
 */
#include "models/composite/ui/back_testing_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/tables/html_table.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

// The controls are created with their default values first, because ReadSettings works on existing
// controls and leaves them as they are where the file has nothing to offer. The timer and the
// button connections use the window as context, so they end with it.
TSS_S22NNN_SumNew_BT::TSS_S22NNN_SumNew_BT(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Back Testing");
    setObjectName(BackTestingClass);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(520, 360);
    auto* top = new QVBoxLayout(this);
    Panel1 = Named(new QWidget(this), "Panel1");
    auto* settings = new QGridLayout(Panel1);
    SpinEdit1 = Named(new QSpinBox(Panel1), "SpinEdit1");
    SpinEdit1->setRange(1, 1000);
    SpinEdit1->setValue(50);
    settings->addWidget(new QLabel("Shift LBC on", Panel1), 0, 0);
    settings->addWidget(SpinEdit1, 0, 1);
    settings->addWidget(new QLabel("bars", Panel1), 0, 2);
    GroupBox1 = Named(new QGroupBox("Forecast Horizons", Panel1), "GroupBox1");
    auto* g1 = new QVBoxLayout(GroupBox1);
    Memo1 = Named(new QPlainTextEdit(GroupBox1), "Memo1");
    Memo1->setPlainText("100\n300\n1000");
    g1->addWidget(Memo1);
    settings->addWidget(GroupBox1, 1, 0, 1, 3);
    Panel2 = Named(new QLabel(Panel1), "Panel2");
    Panel3 = Named(new QLabel(Panel1), "Panel3");
    settings->addWidget(Panel2, 2, 0, 1, 3);
    settings->addWidget(Panel3, 3, 0, 1, 3);
    BitBtn1 = Named(new QPushButton("OK", Panel1), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", Panel1), "BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    settings->addLayout(buttons, 4, 0, 1, 3);
    top->addWidget(Panel1);
    Panel10 = Named(new QWidget(this), "Panel10");
    auto* table = new QVBoxLayout(Panel10);
    auto* head = new QHBoxLayout;
    BitBtn3 = Named(new QPushButton("HTML", Panel10), "BitBtn3");
    BitBtn3->setToolTip("Save as HTML");
    Panel4 = Named(new QLabel("R-Correlation, CD - Close Direction ", Panel10), "Panel4");
    BitBtn6 = Named(new QPushButton("T", Panel10), "BitBtn6");
    BitBtn6->setToolTip("Transparency");
    head->addWidget(BitBtn3);
    head->addWidget(Panel4, 1);
    head->addWidget(BitBtn6);
    table->addLayout(head);
    StringGrid1 = Named(new QTableWidget(Panel10), "StringGrid1");
    StringGrid1->setFont(platform::WidgetFont("Arial", 9));
    StringGrid1->horizontalHeader()->setDefaultSectionSize(90);
    // Both headers are hidden because the table carries its headings in its own cells, the ones
    // RefreshTable shades.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->addWidget(StringGrid1, 1);
    top->addWidget(Panel10, 1);
    Timer1 = Named(new QTimer(this), "Timer1");
    // Polling twice a second keeps the text in Panel3 in step with both the spin box and
    // BarsAvailable, with no change signal needed from either.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // OK and Cancel only set the modal result; starting the run is left to whoever reads it.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    Timer1->start();
    ReadSettings();
    FormCreated();
}

// The controls can still be read here, since Qt deletes child widgets only in the base class
// destructor, after this body. The exception is caught because one leaving a destructor would end
// the program.
TSS_S22NNN_SumNew_BT::~TSS_S22NNN_SumNew_BT()
{
    try {
        WriteSettings();
    } catch (const std::exception&) {
        // the settings are kept only when the file can be written
    }
}

std::vector<std::string> TSS_S22NNN_SumNew_BT::MemoLines() const
{
    std::vector<std::string> lines;
    // Empty lines are kept: "100\n300\n" gives three entries, the last one empty, and an empty
    // memo gives one empty entry.
    for (const QString& line : Memo1->toPlainText().split('\n'))
        lines.push_back(platform::A(line));
    return lines;
}

void TSS_S22NNN_SumNew_BT::ReadSettings()
{
    try {
        const std::filesystem::path path = ProgramPath(BackTestingSettingsFile);
        std::error_code ec;
        // The error_code overload reports a failed check as "not there" instead of throwing, and
        // the defaults stay.
        if (!std::filesystem::exists(path, ec)) return;
        const TSpecIniFile ini(path);
        // The shift is read before the test of the memo key, so it is restored even when the file
        // holds no horizons.
        ReadControls(ini, "OPTIONS", {SpinEdit1});
        // A missing key keeps the horizons the memo has.
        if (ini.ReadString("MEMO", "LINES", "\x01") == "\x01") return;
        std::vector<std::string> lines;
        // The separator must be the one WriteSettings uses, or the horizons come back as different
        // lines.
        ini.ReadStrings("MEMO", "LINES", lines, '~');
        QStringList text;
        for (const std::string& l : lines)
            text << platform::U(l);
        Memo1->setPlainText(text.join('\n'));
    } catch (const std::exception&) {
        // an unreadable file leaves the defaults
    }
}

// Exceptions are passed on to the caller; the destructor is the one that catches them.
void TSS_S22NNN_SumNew_BT::WriteSettings()
{
    TSpecIniFile ini(ProgramPath(BackTestingSettingsFile));
    WriteControls(ini, "OPTIONS", {SpinEdit1});
    ini.WriteStrings("MEMO", "LINES", MemoLines(), '~');
    ini.UpdateFile();
}

void TSS_S22NNN_SumNew_BT::Timer1Timer()
{
    Panel3->setText(
        QString::fromLatin1(composite::BarsAvailableText(BarsAvailable, SpinEdit1->value()).c_str()));
}

void TSS_S22NNN_SumNew_BT::ShowRunLayout()
{
    // The button is hidden itself, not just through its panel, because closeEvent takes
    // BitBtn1->isHidden() as the sign that a run has started. Qt reports a child as hidden only
    // when it was hidden explicitly, not when its parent was.
    BitBtn1->hide();
    BitBtn2->hide();
    Panel1->hide();
    Panel10->show();
}

void TSS_S22NNN_SumNew_BT::RefreshTable()
{
    // Without a series object a bar counts as 1 day, and the moments in the table get an empty
    // text.
    const double barDays = FindDynamic ? FindDynamic->TimeSet.BarPeriod * 36525.0 : 1;
    const auto cells = composite::BackTestCells(
        Table,
        [this](double T) {
            return FindDynamic ? FindDynamic->TimeSet.DateTimeText(0, false, T, false, false, 0) : "";
        },
        barDays);
    // The cells are stored column first and the row count comes from column 0, so every other
    // column must have at least as many entries. No columns means no rows.
    const int cols = static_cast<int>(cells.size()), rows = cols > 0 ? static_cast<int>(cells[0].size()) : 0;
    StringGrid1->setColumnCount(cols);
    StringGrid1->setRowCount(rows);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem(
                platform::U(cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]));
            // The first column and the first three rows are headings and take the button colour.
            if (c == 0 || r < 3) item->setBackground(palette().button());
            // Qt wants the row first, the reverse of the cell array. The table takes ownership of
            // the item and deletes the one it replaces, so repeated refreshes do not pile up
            // items.
            StringGrid1->setItem(r, c, item);
        }
}

// Saves the text shown in the grid, not Table itself, so the file matches the last RefreshTable.
// The extension is always made .htm: "run.txt" is written as "run.htm".
bool TSS_S22NNN_SumNew_BT::SaveTable(const std::string& FileName)
{
    std::filesystem::path file(FileName);
    file.replace_extension(".htm");
    HtmlGridSource grid;
    grid.fontName = "Arial";
    grid.colCount = StringGrid1->columnCount();
    grid.rowCount = StringGrid1->rowCount();
    // All cells are sized beforehand, so a grid position without an item stays an empty string.
    grid.cells.assign(static_cast<std::size_t>(grid.colCount),
                      std::vector<std::string>(static_cast<std::size_t>(grid.rowCount)));
    for (int c = 0; c < grid.colCount; ++c) {
        grid.colWidths.Add(StringGrid1->columnWidth(c));
        for (int r = 0; r < grid.rowCount; ++r)
            if (const QTableWidgetItem* item = StringGrid1->item(r, c))
                grid.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
                    platform::A(item->text());
    }
    try {
        SaveGridAsHtml(grid, file);
    } catch (const std::exception&) {
        return false; // the back-test ignores a file it cannot write
    }
    return true;
}

void TSS_S22NNN_SumNew_BT::BitBtn3Click()
{
    platform::FileDialogOptions options;
    options.title = "Save";
    options.filter = "HTML File|*.htm";
    // A cancelled dialog returns no name, and nothing is written.
    if (const auto name = platform::SaveFileName(options)) SaveTable(*name);
}

void TSS_S22NNN_SumNew_BT::BitBtn6Click()
{
    ShowTransparencyWindow();
}

void TSS_S22NNN_SumNew_BT::RunEnded()
{
    Running = false;
    setWindowOpacity(1);
    // The window was kept alive only for the run. deleteLater waits for the event loop, so the
    // code that called this method can still finish with the object.
    if (closedDuringRun_) deleteLater();
}

// Three cases: during a run the window is hidden and survives; after a run has started and ended
// it is deleted; at the settings stage it stays with its owner, so the modal result and the
// controls can still be read.
void TSS_S22NNN_SumNew_BT::closeEvent(QCloseEvent* event)
{
    if (Running) {
        // The run goes on without its table; the window goes when the run ends.
        closedDuringRun_ = true;
        hide();
        // Ignoring the event stops Qt from carrying out the close; the hiding above is what the
        // user sees, and RunEnded does the deletion.
        event->ignore();
        return;
    }
    // The base class may still refuse the close, so acceptance is tested only after this call.
    TOrvuFontForm::closeEvent(event);
    // After a run has started the report is freed with its window.
    if (event->isAccepted() && BitBtn1->isHidden()) deleteLater();
}

void TSS_S22NNN_SumNew_BT::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    // The opacity chosen here lasts until the next such message or until RunEnded sets the window
    // back to fully opaque.
    if (message == WM_APPLY_TRANSPARENCY) setWindowOpacity(TransparencyOpacity());
}

} // namespace qv
