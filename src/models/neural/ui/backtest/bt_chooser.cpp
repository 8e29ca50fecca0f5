/*
 * Lets the user choose a back testing scenario in a modal window and gives back its path, or an
 * empty string on cancel. The rows of the list and files_ run in parallel, so a row number is also
 * the index of its path. Selecting a row loads the scenario and shows its status and description;
 * a failed load sets BlocksOk, which a timer reads to switch the OK button. The series, axis and
 * profile are borrowed and may be null, so each is tested before use.
 */
#include "models/neural/ui/backtest/bt_chooser.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtestrun/scenario_editing.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "models/neural/ui/training/test_verify_dialog.hpp"
#include "platform/ansi_case.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_bytes.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// A browser that loads nothing but the page it is given.
class LocalBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

// Matches the end of the name without regard to case, so ".bt" does not pick up "a.bt_result". A
// folder that cannot be opened sets the error code and gives an empty list instead of an
// exception.
std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& Folder,
                                                      const std::string& Extension)
{
    std::vector<std::filesystem::path> out;
    std::error_code error;
    const std::string wanted = platform::UpperCaseAnsi(Extension);
    for (std::filesystem::directory_iterator it(Folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // The strict comparison leaves out a file whose whole name is the extension.
        if (name.size() > wanted.size() &&
            platform::UpperCaseAnsi(name.substr(name.size() - wanted.size())) == wanted)
            out.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting keeps the rows the same from one opening
    // to the next.
    std::sort(out.begin(), out.end());
    return out;
}

TWWQV_NN_BT_Open::TWWQV_NN_BT_Open(TFindDynamic* Series, const TOrvuDoubleList* Axis,
                                   TPredictorProfile* Profile, platform::Form* owner)
    : platform::Form(owner), series_(Series), axis_(Axis), profile_(Profile)
{
    setWindowTitle(QStringLiteral("Open Back Testing Scenario"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* files = new QGroupBox(QStringLiteral("BT Scenario Files"), this);
    auto* f = new QVBoxLayout(files);
    ListBox1 = new QListWidget(files);
    f->addWidget(ListBox1);
    row->addWidget(files);
    auto* legend = new QGroupBox(QStringLiteral("BT Legend"), this);
    auto* l = new QVBoxLayout(legend);
    WebBrowser1 = new LocalBrowser(legend);
    // Clicking a link in the legend must not replace the page on show.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    l->addWidget(WebBrowser1);
    row->addWidget(legend, 1);
    top->addLayout(row, 1);
    Panel3 = new QLabel(this);
    QFont bold = Panel3->font();
    bold.setBold(true);
    Panel3->setFont(bold);
    auto* status = new QHBoxLayout;
    status->addWidget(Panel3, 1);
    BitBtn8 = new QPushButton(QStringLiteral("..."), this);
    BitBtn8->setToolTip(QStringLiteral("Training/Testing Intervals"));
    status->addWidget(BitBtn8);
    top->addLayout(status);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn7 = new QPushButton(QStringLiteral("Options"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn7);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtn7, &QPushButton::clicked, this, [] { ExecuteBackTestingOptions(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { IntervalsClick(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ShowScenarioLegend(); });
    // The timer is a child of the form and is deleted with it, so its callback cannot outlive the
    // window.
    auto* timer = new QTimer(this);
    timer->setInterval(300);
    connect(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer->start();

    // Scenarios from Lib come first, then results from Reports. The list below is filled in this
    // same order, which ChosenFile relies on.
    for (const auto& p : FilesWithExtension(ProgramPath(ProgramFolder("Lib")), ".bt"))
        files_.push_back(p);
    for (const auto& p : FilesWithExtension(ProgramPath(ProgramFolder("Reports")), ".bt_result"))
        files_.push_back(p);
    for (const auto& p : files_)
        ListBox1->addItem(platform::U(p.filename().string()));
    // Sets the OK button at once instead of leaving it enabled until the first tick.
    Timer1Timer();
}

// Compares bare file names without regard to case, so Name may carry any folder. Without a match
// the first row is selected, and an empty list gives -1.
void TWWQV_NN_BT_Open::SelectByName(const std::string& Name)
{
    const std::string wanted = platform::UpperCaseAnsi(std::filesystem::path(Name).filename().string());
    int row = files_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (platform::UpperCaseAnsi(files_[i].filename().string()) == wanted) row = static_cast<int>(i);
    ListBox1->setCurrentRow(row);
    // Called directly because currentRowChanged is not emitted when the row stays the same.
    ShowScenarioLegend();
}

std::string TWWQV_NN_BT_Open::ChosenFile() const
{
    const int row = ListBox1->currentRow();
    return row >= 0 && row < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(row)].string()
                                                             : std::string{};
}

void TWWQV_NN_BT_Open::ShowScenarioLegend()
{
    const std::string file = ChosenFile();
    if (file.empty() || series_ == nullptr) return;
    // Loading goes into a local object, so a file that fails to load leaves info_ as it was.
    TBack_Testing_Info read;
    std::string message;
    // The axis can hold more moments than there are bars, so it takes precedence for the count
    // when given.
    const int count = axis_ != nullptr ? axis_->Count() : series_->TimeSet.Count();
    if (!read.LoadFromFile(file, series_->TimeSet, count, false, message)) {
        Panel3->setStyleSheet(QStringLiteral("color: #FF0000"));
        Panel3->setText(platform::U(message));
        // Keeps OK disabled from the next tick on, since the chosen file cannot be used.
        BlocksOk = true;
        WebBrowser1->setHtml(QStringLiteral("<b>No Info</b>"));
        return;
    }
    info_ = std::move(read);
    // Testing points are counted after the profile's LBC, so without an axis or a profile there
    // are none to offer.
    const int available =
        axis_ != nullptr && profile_ != nullptr
            ? AvailableTestingPoints(axis_->Items(), profile_->GetLBC(), series_->TimeSet.Count())
            : 0;
    const TStatusLine s = ChooserStatus(info_, available, BlocksOk);
    Panel3->setStyleSheet(s.Red ? QStringLiteral("color: #FF0000") : QStringLiteral("color: #000000"));
    Panel3->setText(platform::U(s.Text));
    // The description page shares the scenario's stem: "abc.bt" looks for "abc.htm" in the Lib\Doc
    // folder.
    const std::filesystem::path page =
        ProgramPath(ProgramFolder("Lib\\Doc") + std::filesystem::path(file).stem().string() + ".htm");
    std::error_code error;
    QString html;
    if (std::filesystem::is_regular_file(page, error)) {
        if (const auto bytes = platform::ReadFileBytes(page))
            html = platform::U(std::string(bytes->begin(), bytes->end()));
    }
    // A missing, unreadable or empty page falls back to the scenario's own About lines, and those
    // to "No Info". The lines are shown as HTML, where a newline counts as a blank.
    if (html.isEmpty()) {
        for (const std::string& line : info_.About)
            html += platform::U(line) + QLatin1Char('\n');
        if (html.isEmpty()) html = QStringLiteral("<b>No Info</b>");
    }
    WebBrowser1->setHtml(html);
}

void TWWQV_NN_BT_Open::IntervalsClick()
{
    // Without a profile there is no LBC to edit, so the dialog does not open; a cancelled dialog
    // changes nothing here either.
    if (profile_ == nullptr || !ExecuteTestVerifyDialog(info_.TotalSteps(), -1, profile_)) return;
    // Other open forms may draw the LBC too, so they are asked to repaint.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    ShowScenarioLegend(); // counts the testing points after the new LBC
}

void TWWQV_NN_BT_Open::Timer1Timer()
{
    // A new selection or status reaches the button within one timer interval of 300 ms.
    BitBtn1->setEnabled(ListBox1->currentRow() >= 0 && !BlocksOk);
}

std::string ExecuteScenarioChooser(const std::string& Current, TFindDynamic* Series,
                                   const TOrvuDoubleList* Axis, TPredictorProfile* Profile)
{
    TWWQV_NN_BT_Open chooser(Series, Axis, Profile);
    chooser.SelectByName(Current);
    // The path is read while the chooser still exists; any result other than OK gives an empty
    // string, which callers must take as no choice.
    if (platform::RunModal(chooser) != platform::mrOk) return {};
    return chooser.ChosenFile();
}

} // namespace qv
