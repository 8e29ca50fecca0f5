/*
 * Runs the modal window in which a saved model is picked, inspected or deleted.
 * ExecuteReadNeuralNetDialog sets the history span and the series, ScanModels reads the folder
 * into Models, FillGrid filters that into Shown and the grid, and SelectedModel maps the current
 * grid row back to an entry of Shown. Shown holds pointers into Models, so both must be rebuilt
 * whenever the folder is read again. The grid stores plain texts, which the delegate passes to
 * StringGrid1DrawCell for painting, and a timer keeps the buttons in step with the selection.
 */
#include "models/neural/ui/readnet/read_net_dialog.hpp"

#include "app/ui/scripts/ask_typed_yes.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/ui/readnet/model_folder_scan.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <system_error>

namespace qv {

using platform::A;
using platform::Named;
using platform::RGBColor;
using platform::U;

namespace {

// A training span of exactly this value counts as not set, and StringGrid1Click adds no line for
// it.
constexpr double EmptyInterval = 1e10;

struct ColumnColors
{
    platform::TColor Normal, Highlight;
};
// Indexed by grid column; the size must agree with Headers, the grid's seven columns and the 0 to
// 6 check in ReadNetCellColor.
constexpr ColumnColors Columns[7] = {
    {RGBColor(210, 209, 209), RGBColor(255, 255, 111)}, {RGBColor(212, 254, 255), RGBColor(224, 255, 162)},
    {RGBColor(255, 221, 255), RGBColor(255, 210, 162)}, {RGBColor(255, 255, 199), RGBColor(228, 227, 162)},
    {RGBColor(209, 209, 255), RGBColor(199, 163, 255)}, {RGBColor(255, 221, 220), RGBColor(255, 255, 113)},
    {RGBColor(210, 209, 209), RGBColor(255, 255, 111)}};

// Written into grid row 0 as ordinary cells, because the table's own header is hidden. Column 0
// has no caption, as it carries the light.
const char* const Headers[7] = {"", "File", "Strategy", "Training", "Topology", "Created", "Price Events"};

// The cells of StringGrid1, painted by the window.
class ReadNetCellDelegate : public QStyledItemDelegate
{
public:
    ReadNetCellDelegate(const TWWQV_NN_Read& window, QObject* parent)
        : QStyledItemDelegate(parent), window_(window)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside, while TRect takes the edges
        // just beyond them: a cell at 0 with width 24 has right() 23 and passes 24.
        window_.StringGrid1DrawCell(canvas, index.column(), index.row(),
                                    {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter->restore();
    }

private:
    // The window owns the grid and the grid owns the delegate, so this reference isn't used after
    // the window is gone.
    const TWWQV_NN_Read& window_;
};

QListWidget* List(QWidget* parent, const char* Name)
{
    return Named(new QListWidget(parent), Name);
}

QWidget* Captioned(QWidget* parent, const char* Caption, QWidget* Content)
{
    auto* group = new QGroupBox(QString::fromLatin1(Caption), parent);
    auto* column = new QVBoxLayout(group);
    column->addWidget(Content);
    return group;
}

// The price series' text of moment T, or the plain date text without a series.
std::string MomentText(const TFindDynamic* Series, double T)
{
    if (Series != nullptr) return Series->TimeSet.DateTimeTextFull(0, false, false, false, false, T);
    return JulianCenturiesToDateText(T);
}

std::filesystem::path DefaultModelFolder()
{
    // When the program folder can't be resolved, the empty path makes the scan return no models,
    // and the user can still choose another folder.
    try {
        return ProgramPath(ProgramFolder("QV_Neural_Net"));
    } catch (const platform::FileError&) {
        return {};
    }
}

} // namespace

// ----- TSafeTextBrowser -----

TSafeTextBrowser::TSafeTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // A click on a link then changes nothing in the view; the page shown is decided by
    // StringGrid1Click alone.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TSafeTextBrowser::loadResource(int type, const QUrl& name)
{
    // Only files of this machine (the page's own pictures beside it); nothing from a network.
    const QUrl url = document()->baseUrl().resolved(name);
    // Relative names become complete through the base URL that StringGrid1Click sets. A refused
    // one is counted for RefusedRequests() and yields an empty QVariant, so the page shows without
    // that resource.
    if (!url.isLocalFile()) {
        ++refused_;
        return {};
    }
    return QTextBrowser::loadResource(type, url);
}

// ----- TWWQV_NN_Read -----

platform::TColor ReadNetCellColor(int Col, bool Highlight)
{
    // Guards the table lookup: a column outside 0 to 6 gets the header colour instead of reading
    // past the array.
    if (Col < 0 || Col > 6) return ReadNetHeaderColor;
    return Highlight ? Columns[Col].Highlight : Columns[Col].Normal;
}

// Builds the controls and picks the start folder but doesn't scan it: the light in column 0
// depends on AvailableDays, which the caller sets afterwards, before calling ScanModels.
TWWQV_NN_Read::TWWQV_NN_Read(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(ReadNeuralNetCaption));
    resize(900, 560);
    auto* top = new QVBoxLayout(this);
    Panel1 = Named(new QLabel(this), "Panel1");
    top->addWidget(Panel1);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* view = new QHBoxLayout;
    view->addWidget(new QLabel(QStringLiteral("View"), this));
    // FillGrid and Timer1Timer test for index 1, not for the text, so the order of the two entries
    // matters.
    ComboBoxView = platform::MakeCombo(this, "ComboBoxView", {"All NN", "Selected "}, 0);
    view->addWidget(ComboBoxView);
    view->addStretch();
    left->addLayout(view);
    CheckListStrategy = List(this, "CheckListStrategy");
    // The order is part of the filter: FillGrid matches rows 0, 1 and 2 with the strategy bits 1,
    // 2 and 4.
    for (const char* name : {"Short", "Medium", "Long Term", "All"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name), CheckListStrategy);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The item has already added itself to the list when it was constructed, so count() is 1
        // only for the first, and just "Short" starts ticked.
        item->setCheckState(CheckListStrategy->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    CheckListStrategy->setMaximumHeight(80);
    CheckListStrategy->hide();
    left->addWidget(CheckListStrategy);
    // The one row at the start is the header row; data rows begin at 1.
    StringGrid1 = Named(new QTableWidget(1, 7, this), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setItemDelegate(new ReadNetCellDelegate(*this, StringGrid1));
    StringGrid1->setColumnWidth(0, 24);
    left->addWidget(StringGrid1, 1);
    body->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    ListBoxPriceEvents = List(this, "ListBoxPriceEvents");
    ListBoxInformation = List(this, "ListBoxInformation");
    ListBoxTraining = List(this, "ListBoxTraining");
    right->addWidget(Captioned(this, "Price Events", ListBoxPriceEvents));
    right->addWidget(Captioned(this, "Information", ListBoxInformation));
    right->addWidget(Captioned(this, "Training Interval", ListBoxTraining));
    GroupInfo = Named(new QGroupBox(QStringLiteral("Info"), this), "GroupInfo");
    auto* info = new QVBoxLayout(GroupInfo);
    WebBrowser1 = Named(new TSafeTextBrowser(GroupInfo), "WebBrowser1");
    info->addWidget(WebBrowser1);
    GroupInfo->hide();
    right->addWidget(GroupInfo, 1);
    body->addLayout(right, 2);
    top->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    CheckAsTemplate = Named(new QCheckBox(QStringLiteral("As Template"), this), "CheckAsTemplate");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Delete NN"), this), "SpeedButton1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("Change Directory"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn3");
    buttons->addWidget(CheckAsTemplate);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    top->addLayout(buttons);
    BitBtn2->setDefault(true);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ComboBoxView, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
    // Connected only after the items were filled in. Setting their check states emits itemChanged
    // too, and FillGrid would then have used StringGrid1 before it was created.
    connect(CheckListStrategy, &QListWidget::itemChanged, this, [this] { FillGrid(); });
    // Also emitted when FillGrid resets the current cell. The whole viewport is repainted because
    // the highlight covers full rows, so both the row left and the row entered must change colour.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        StringGrid1Click();
        StringGrid1->viewport()->update();
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { BitBtn2Click(); });

    ModelFolder = DefaultModelFolder();
    Panel1->setText(U(ModelFolder.string()));
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
    // Sets the button states at once instead of leaving them wrong until the first tick after 300
    // ms.
    Timer1Timer();
}

TWWQV_NN_Read::~TWWQV_NN_Read() = default;

void TWWQV_NN_Read::ScanModels()
{
    // Must come before the assignment: it destroys the old Models entries that Shown points to.
    // Any pointer from SelectedModel is likewise invalid after this method.
    Shown.clear();
    Models = ScanNeuralNetFolder(ModelFolder);
    FillGrid();
}

// Rebuilds the table from Models without reading the disk, so a change of view or tick is cheap.
// Shown and the rows are filled in the same order, which SelectedModel relies on.
void TWWQV_NN_Read::FillGrid()
{
    Shown.clear();
    const bool selected = ComboBoxView->currentIndex() == 1;
    auto ticked = [this](int i) { return CheckListStrategy->item(i)->checkState() == Qt::Checked; };
    for (const TNNInfo& model : Models) {
        // The first byte of Strategy is a bit set, and one matching tick is enough. A value of 5
        // has the bits 1 and 4, so the model shows with "Short" or "Long Term" ticked but not with
        // "Medium" alone.
        const std::uint8_t set = model.Block.Strategy[0];
        const bool show =
            !selected || (ticked(0) && (set & 1u)) || (ticked(1) && (set & 2u)) || (ticked(2) && (set & 4u));
        if (show) Shown.push_back(&model);
    }
    StringGrid1->clearSelection();
    // Drops the current row, since the same row number may now stand for another model. The signal
    // this raises finds no selected model and changes no list.
    StringGrid1->setCurrentCell(-1, -1);
    StringGrid1->setVisible(!Shown.empty());
    // One more than the models, for the header row. With none shown the grid is hidden but keeps
    // that row.
    StringGrid1->setRowCount(static_cast<int>(Shown.size()) + 1);
    for (int c = 0; c < 7; ++c)
        StringGrid1->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(Headers[c])));
    for (std::size_t r = 0; r < Shown.size(); ++r) {
        const TNNDescription& b = Shown[r]->Block;
        // Column 0 holds "Y" or "N", which is never drawn as text: StringGrid1DrawCell turns it
        // into a green or red light.
        const std::string cells[7] = {EnoughDataMark(b, AvailableDays),
                                      Shown[r]->FileName,
                                      StrategyText(b.Strategy),
                                      DurationToText(0, b.TrainingOptimalDays),
                                      b.Topology.Str(),
                                      b.Created.Str(),
                                      b.PriceEvents.Str()};
        for (int c = 0; c < 7; ++c)
            StringGrid1->setItem(static_cast<int>(r) + 1, c, new QTableWidgetItem(U(cells[c])));
    }
    StringGrid1->viewport()->update();
}

const TNNInfo* TWWQV_NN_Read::SelectedModel() const
{
    const int row = StringGrid1->currentRow();
    // Row -1 means no current cell and row 0 is the header. Data rows are shifted by one, so row 3
    // gives Shown[2].
    if (row < 1 || row > static_cast<int>(Shown.size())) return nullptr;
    return Shown[static_cast<std::size_t>(row - 1)];
}

// Fills the side lists and the notes page from the description already held in Models; only the
// page is read from the disk here. Without a selected model they keep their present contents.
void TWWQV_NN_Read::StringGrid1Click()
{
    const TNNInfo* model = SelectedModel();
    if (model == nullptr) return;
    const TNNDescription& b = model->Block;
    ListBoxPriceEvents->clear();
    for (const std::string& word : PriceEventWords(b.PriceEvents.Str()))
        ListBoxPriceEvents->addItem(U(word));

    // The model's page of notes, beside the models in the program folder.
    std::string stem = model->FileName;
    // Cuts only at the last dot, so "abc.v2.nn1" looks for "abc.v2.htm".
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string::npos) stem.resize(dot);
    // Stays false when the path can't be resolved or the file is missing or can't be opened; the
    // Info group is then hidden, so the page of a model selected earlier isn't shown for this one.
    bool page = false;
    try {
        // The page is looked up under the program folder even when ModelFolder has been changed to
        // another one.
        const std::filesystem::path doc = ProgramPath(ProgramFolder("QV_Neural_Net\\Doc") + stem + ".htm");
        std::error_code ec;
        if (std::filesystem::is_regular_file(doc, ec)) {
            QFile file(QString::fromStdString(doc.string()));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray html = file.readAll();
                // The base URL has to be in place before setHtml, because loadResource resolves
                // the page's relative picture names against it.
                WebBrowser1->document()->setBaseUrl(
                    QUrl::fromLocalFile(QString::fromStdString(doc.string())));
                WebBrowser1->setHtml(platform::ToUnicode(std::string_view(html.constData(), html.size())));
                page = true;
            }
        }
    } catch (const platform::FileError&) {
    }
    GroupInfo->setVisible(page);

    ListBoxInformation->clear();
    ListBoxInformation->addItem(U("Author: " + b.Author.Str()));
    // Shown in thousands; dividing by 1000.0 keeps the fraction, so 2500 parameters give 2.5.
    ListBoxInformation->addItem(U("Weight=" + FloatToFixedText(5, 1, b.ParameterCount / 1000.0) + " K"));
    ListBoxInformation->addItem(U("Security: " + ExtractFileName(b.Security.Str())));
    ListBoxInformation->addItem(QStringLiteral("Training Interval:"));
    ListBoxInformation->addItem(U("From  " + MomentText(AstroSeries, b.TrainingFirst)));
    ListBoxInformation->addItem(U("To  " + MomentText(AstroSeries, b.TrainingLast)));

    // Comes before the spans are added, because it clears the list and writes the first line.
    ShowAvailableSpan();
    const std::pair<const char*, double> spans[] = {
        {"Min=", b.TrainingMinDays}, {"Optimal=", b.TrainingOptimalDays}, {"Max=", b.TrainingMaxDays}};
    for (const auto& [label, days] : spans)
        if (days != EmptyInterval) ListBoxTraining->addItem(U(label + DurationToText(0, days)));
}

// Needs no selected model, so ExecuteReadNeuralNetDialog can show the available span before a row
// is chosen.
void TWWQV_NN_Read::ShowAvailableSpan()
{
    ListBoxTraining->clear();
    ListBoxTraining->addItem(U("Available " + DurationToText(0, AvailableDays)));
}

// Paints a complete cell, background first, from the item's text and the current row. It changes
// nothing in the window, which lets the delegate call it through a const reference.
void TWWQV_NN_Read::StringGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect) const
{
    const bool header = Row == 0;
    const bool current = !header && Row == StringGrid1->currentRow();
    Canvas.pen = {};
    Canvas.brush = {header ? ReadNetHeaderColor : ReadNetCellColor(Col, current),
                    platform::BrushStyle::Solid};
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // A cell without an item is painted as an empty one.
    const QTableWidgetItem* item = StringGrid1->item(Row, Col);
    const std::string text = item != nullptr ? A(item->text()) : std::string();
    if (Col == 0) {
        if (header) return;
        if (current) {
            Canvas.pen.Color = platform::clRed;
            Canvas.brush.Color = platform::clRed;
            const int mid = (Rect.Top + Rect.Bottom) / 2;
            // The current-row marker ends at Left + 5, where the light's ellipse begins, so both
            // fit in the narrow column.
            Canvas.Polygon(
                {{Rect.Left + 1, Rect.Top}, {Rect.Left + 5, mid}, {Rect.Left + 1, Rect.Bottom - 1}});
        }
        // Anything but an exact "Y" gives red.
        const platform::TColor light = text == "Y" ? RGBColor(0, 255, 0) : platform::clRed;
        Canvas.pen.Color = light;
        Canvas.brush.Color = light;
        Canvas.Ellipse(Rect.Left + 5, Rect.Top, Rect.Right, Rect.Bottom);
        return;
    }
    // The background is already filled; a clear brush keeps the text from painting over it.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font = platform::Font{};
    Canvas.font.Name = StringGrid1->font().family().toStdString();
    // pointSize() is -1 for a font whose size was set in pixels, so 8 stands in for it.
    Canvas.font.SetSize(StringGrid1->font().pointSize() > 0 ? StringGrid1->font().pointSize() : 8);
    if (Col == 6) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
    }
    Canvas.font.Color = platform::clBlack;
    TRect r = Rect;
    if (Col == 1) r.Left += 5;
    // Column 0 has returned by now, so 0 is passed for the header cells and for data columns 1 and
    // 3.
    const bool leftAligned = !header && (Col == 2 || Col == 4 || Col == 5 || Col == 6);
    DrawTextInRect(Canvas, r, text, leftAligned ? 1 : 0);
}

void TWWQV_NN_Read::SpeedButton1Click()
{
    const TNNInfo* model = SelectedModel();
    if (model == nullptr || !AskTypedYes()) return;
    // The names are looked up on the disk because the extensions may be in any letter case, and a
    // file that is missing comes back as an empty path.
    const TNNModelFiles files = FindModelFiles(ModelFolder, model->FileName);
    for (const std::filesystem::path& f : {files.Nn1, files.Nn2, files.Nn3}) {
        std::error_code ec;
        // With the error code, a file that can't be removed doesn't throw and the others are still
        // tried. The rescan below then lists whatever complete trios remain.
        if (!f.empty()) std::filesystem::remove(f, ec);
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ScanModels();
}

void TWWQV_NN_Read::BitBtn1Click()
{
    std::string folder;
    const std::string start = ModelFolder.string();
    ExecuteDirDialog(start, folder);
    // An empty or unchanged folder keeps the present list and selection, without a rescan.
    if (folder.empty() || folder == start) return;
    ModelFolder = folder;
    Panel1->setText(U(ModelFolder.string()));
    ScanModels();
}

void TWWQV_NN_Read::BitBtn2Click()
{
    // A double click gets here even while the OK button is disabled. On the header row there is no
    // model, so the name stays empty and ExecuteReadNeuralNetDialog returns false in spite of
    // mrOk.
    const TNNInfo* model = SelectedModel();
    ChosenFileName = model != nullptr ? model->FileName : std::string();
    SetModalResult(platform::mrOk);
}

void TWWQV_NN_Read::BitBtn3Click()
{
    ChosenFileName.clear();
    SetModalResult(platform::mrCancel);
}

// Polls the state instead of following each signal, so after a change the buttons and the strategy
// list can lag by up to one 300 ms interval.
void TWWQV_NN_Read::Timer1Timer()
{
    const bool row = SelectedModel() != nullptr;
    BitBtn2->setEnabled(row);
    SpeedButton1->setEnabled(row);
    CheckListStrategy->setVisible(ComboBoxView->currentIndex() == 1);
}

bool ExecuteReadNeuralNetDialog(TFindDynamic* AstroSeries, bool& AsTemplate, std::string& FileName,
                                double AvailableDays)
{
    // Both results are reset first, so each early return leaves them empty and false.
    FileName.clear();
    AsTemplate = false;
    auto window = std::make_unique<TWWQV_NN_Read>();
    window->setFont(MainWindowQFont());
    // Must be set before ScanModels, as FillGrid works out each model's "Y" or "N" from it; a
    // later change shows only after another FillGrid.
    window->AvailableDays = AvailableDays;
    window->AstroSeries = AstroSeries;
    window->ScanModels();
    window->ShowAvailableSpan();
    // RunModal returns while the window object still exists, so the chosen name, the folder and
    // the check box can be read below. mrOk alone isn't enough; a model must have been chosen.
    if (platform::RunModal(*window) != platform::mrOk || window->ChosenFileName.empty()) return false;
    // Uses the window's folder at closing time, which may differ from the one it started with.
    FileName = (window->ModelFolder / window->ChosenFileName).string();
    AsTemplate = window->CheckAsTemplate->isChecked();
    return true;
}

} // namespace qv
