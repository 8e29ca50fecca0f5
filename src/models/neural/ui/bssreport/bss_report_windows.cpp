/*
 * Asks for a line and an interval, simulates the trades on that line and shows them in a window of
 * rich-text pages that can be saved or printed. ShowStrategyReport runs the flow: the modal index
 * dialog gives a list row and a cover number, the request's callbacks deliver the line's values,
 * and a local TBSS engine makes the trades from which the report window fills its pages. The list
 * row serves both as index into the dialog's items and as line number, so the order of the items
 * carries meaning. The callbacks have an order too: Calculate comes before LineValues.
 */
#include "models/neural/ui/bssreport/bss_report_windows.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/file_names.hpp"
#include "core/text/rtf_writer.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "models/neural/ui/report/report_panes.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

using platform::A;
using platform::Named;
using platform::U;

namespace {

// The document's paragraphs as runs of their colour and weight.
std::vector<TRtfParagraph> Paragraphs(const QTextDocument& Document)
{
    // Blocks and paragraphs match one to one. A block without text still adds an empty paragraph,
    // so blank lines of the page survive in the RTF.
    std::vector<TRtfParagraph> out;
    for (QTextBlock b = Document.begin(); b.isValid(); b = b.next()) {
        TRtfParagraph p;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat format = f.charFormat();
            const QColor c = format.foreground().color();
            // The colour is packed with red in the lowest byte: pure red gives 255 and pure blue
            // 255 << 16 = 16711680. Weights below QFont::Bold, such as DemiBold, count as not
            // bold.
            p.push_back({A(f.text()),
                         static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)),
                         format.fontWeight() >= QFont::Bold});
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

// The list is filled from the member, because the parameter Items_ has been moved from by the time
// the body runs. Row n of ListBox1 stays Items[n], which Timer1Timer and ShowStrategyReport rely
// on.
TWUQV_BSS_Report_Index::TWUQV_BSS_Report_Index(std::vector<TBSSReportItem> Items_, platform::Form* owner)
    : platform::Form(owner), Items(std::move(Items_))
{
    setObjectName("TWUQV_BSS_Report_Index");
    setWindowTitle(QStringLiteral("Choose Index"));
    auto* top = new QVBoxLayout(this);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    for (const TBSSReportItem& item : Items)
        ListBox1->addItem(U(item.Text));
    top->addWidget(ListBox1, 1);
    top->addWidget(new QLabel(QStringLiteral("Report covers"), this));
    // The index in this combo box is the cover number later given to BSSReportInterval and used to
    // index BSSReportCoverTexts, so the entries must keep this order.
    ComboBox1 = platform::MakeCombo(
        this, "ComboBox1", {BSSReportCoverTexts[0], BSSReportCoverTexts[1], BSSReportCoverTexts[2]}, 0);
    top->addWidget(ComboBox1);
    // This call fills the two button pointers, which are null until then, so the object names can
    // be set only after it.
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    // OK follows the selection by polling, so it can be up to 300 ms behind a click.
    // ShowStrategyReport tests Active once more after the dialog closes, which covers that gap.
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
}

void TWUQV_BSS_Report_Index::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // The choice starts afresh at each showing. Timer1Timer is called directly below so that OK is
    // right at once and not after the first 300 ms.
    ListBox1->setCurrentRow(BSSReportFirstActive(Items));
    ComboBox1->setCurrentIndex(0);
    Timer1Timer();
}

void TWUQV_BSS_Report_Index::Timer1Timer()
{
    const int row = ListBox1->currentRow();
    // currentRow is -1 while no row is selected; the range test keeps that value from being used
    // as an index.
    if (row >= 0 && row < static_cast<int>(Items.size()))
        BitBtn1->setEnabled(Items[static_cast<std::size_t>(row)].Active);
}

// Trades is read during construction and no reference to it is kept. ShowStrategyReport depends on
// this, since its engine is a local variable that is gone while the window is still open.
TWUQV_BSS_Report::TWUQV_BSS_Report(const TBSS& Trades, const std::string& Covers,
                                   const std::string& HostCaption, bool WithRecommended,
                                   platform::Form* owner)
    : platform::Form(owner)
{
    setObjectName("TWUQV_BSS_Report");
    // The window deletes itself on closing, so it must be created with new, and a pointer to it
    // must not be used after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(U(std::string(StrategyReportDocumentName) + " (" + HostCaption + ")"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Save"), this), "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Save Report"));
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Print"), this), "SpeedButton2");
    SpeedButton2->setToolTip(QStringLiteral("Print Report"));
    Panel2 = Named(new QLabel(U(Covers), this), "Panel2");
    bar->addWidget(SpeedButton1);
    bar->addWidget(SpeedButton2);
    bar->addWidget(Panel2, 1);
    top->addLayout(bar);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    RichEdit1 = Named(new QTextEdit(PageControl1), "RichEdit1");
    RichEdit2 = Named(new QTextEdit(PageControl1), "RichEdit2");
    RichEdit3 = Named(new QTextEdit(PageControl1), "RichEdit3");
    PageControl1->addTab(RichEdit1, QStringLiteral("Profit Profile"));
    PageControl1->addTab(RichEdit2, QStringLiteral("Buy/Sell Signals in Past"));
    // A null third argument stands for a report without recommendations. RichEdit3 exists in both
    // cases.
    WriteTradeReport(Trades, RichEdit1, RichEdit2, WithRecommended ? RichEdit3 : nullptr);
    // Without a tab of its own RichEdit3 is still a child of the tab widget, and would appear on
    // top of the pages if it were not hidden.
    if (WithRecommended)
        PageControl1->addTab(RichEdit3, QStringLiteral("Recommended Buy/Sell Signals"));
    else
        RichEdit3->hide();
    PageControl1->setCurrentIndex(0);
    top->addWidget(PageControl1, 1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    resize(640, 480);
}

// Save and Print both work on the page this returns, not on the whole report. It is null when no
// page is current, and both callers test for that.
QTextEdit* TWUQV_BSS_Report::ShowingPage() const
{
    return qobject_cast<QTextEdit*>(PageControl1->currentWidget());
}

bool TWUQV_BSS_Report::SaveReport(const std::string& FileName)
{
    const QTextEdit* page = ShowingPage();
    if (!page) return false;
    // The extension is replaced, not appended: "week.txt" is written as "week.rtf". Only FileError
    // is turned into a message and a false result; another exception would pass on to the caller.
    try {
        platform::SaveFileAtomically(ProgramPath(ChangeFileExt(FileName, ".rtf")),
                                     RtfDocument(Paragraphs(*page->document())));
    } catch (const platform::FileError& e) {
        platform::MessageBox(e.what(), "Quorvane", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
        return false;
    }
    return true;
}

void TWUQV_BSS_Report::SpeedButton1Click()
{
    platform::FileDialogOptions o;
    o.title = "Save Report";
    o.filter = "Document (*.rtf)|*.rtf";
    o.confirmOverwrite = false;
    // The result of SaveReport can be dropped here because it has already shown its own error
    // message. A cancelled dialog gives no name and nothing is written.
    if (const std::optional<std::string> name = platform::SaveFileName(o)) SaveReport(*name);
}

void TWUQV_BSS_Report::SpeedButton2Click()
{
    QTextEdit* page = ShowingPage();
    if (!page) return;
    QPrinter& printer = platform::ProgramPrinter();
    // The document name is set on the printer that is then handed to the print call, so it has to
    // come first.
    printer.setDocName(QString::fromLatin1(StrategyReportDocumentName));
    page->document()->print(&printer);
}

TWUQV_BSS_Report* ShowStrategyReport(const TBSSReportRequest& R, platform::Form* Owner)
{
    TWUQV_BSS_Report_Index choose(BSSReportItems(R.OutputNames, R.NetOn, R.LinearOn), Owner);
    choose.setFont(MainWindowQFont());
    PlaceControlAtCursor(&choose, true, true);
    // The dialog is a local object, so its list and combo box can still be read after the modal
    // run has ended.
    if (platform::RunModal(choose) != platform::mrOk) return nullptr;
    const int line = choose.ListBox1->currentRow();
    const int cover = std::max(choose.ComboBox1->currentIndex(), 0);
    if (line < 0 || line >= static_cast<int>(choose.Items.size()) ||
        !choose.Items[static_cast<std::size_t>(line)].Active || !R.History || !R.LineValues)
        return nullptr;
    // The window's calculation has to run before LineValues is asked, since the values are those
    // of the finished calculation.
    if (R.Calculate) R.Calculate();
    const TOrvuDoubleList* values = R.LineValues(line);
    const std::size_t record = static_cast<std::size_t>(line / 2);
    if (!values || record >= R.Records.size()) return nullptr;
    TBSS engine(*R.History, R.TimeAxis);
    // The filter indicator is calculated from the same record that SimulateLine gets, and before
    // the simulation runs on the engine.
    engine.CalcFilterIndicator(R.Records[record]);
    const auto [from, to] = BSSReportInterval(cover, R.LBCIndex, R.LastIndex, R.TestBorderIndex);
    engine.SimulateLine(*values, R.Records[record], from, to);
    // Covers 0 and 1 ask for the recommended signals, cover 2 leaves them out. The window is owned
    // by Owner and not by this function.
    auto* report = new TWUQV_BSS_Report(engine, BSSReportCoverTexts[cover], R.HostCaption, cover != 2, Owner);
    report->setFont(MainWindowQFont());
    report->show();
    return report;
}

} // namespace qv
