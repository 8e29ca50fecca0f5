/*
 * Compares the main price history with a list of other instruments over a range of lags and draws
 * each one shifted by its chosen lag, over the main chart or in a separate panel. AddInstrument
 * loads an instrument, aligns it to the main history and builds its row; Calculate fills in the
 * lag results; FillResultCombo and SelectResult turn them into a choice; DrawOnChart reads that
 * choice back from the row. The Instruments list is the shared state, and its order is the order
 * of the rows and of the bands in the panel. History and View must be set before anything can be
 * calculated or drawn, and RestackRows must follow AddInstrument, since a new row is not yet in
 * the layout.
 */
#include "models/similarity/ui/intermarket/intermarket_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/timeaxis/time_axis_drawing.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "platform/code_page.hpp"
#include "platform/path_resolver.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <locale>
#include <sstream>

namespace qv {

using platform::Named;

namespace {

// Shared by the row panel and its percent label, which is 4 pixels lower to leave room for the
// row's top and bottom margins of 2 each.
constexpr int RowHeight = 36;

QSlider* TrackBar(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* t = Named(new QSlider(Qt::Horizontal, parent), name);
    // The range has to be set before the value: a new QSlider runs from 0 to 99 and would cut a
    // larger value down to 99.
    t->setRange(lo, hi);
    t->setValue(value);
    return t;
}

// Puts a control on one line with an optional label before and after it; a null text leaves that
// label out. The stretch at the end keeps the line packed to the left.
void Row(QVBoxLayout* layout, QWidget* parent, const char* label, QWidget* control,
         const char* after = nullptr)
{
    auto* row = new QHBoxLayout;
    if (label) row->addWidget(new QLabel(QString::fromLatin1(label), parent));
    row->addWidget(control);
    if (after) row->addWidget(new QLabel(QString::fromLatin1(after), parent));
    row->addStretch(1);
    layout->addLayout(row);
}

std::string IntermarketFolder()
{
    return platform::MadeInProgramFolder("Intermarket").string();
}

// A TColor holds red in its lowest byte, then green, then blue. For example 0x84FFFF gives red
// 255, green 255 and blue 132, a pale yellow.
QColor ToQColor(platform::TColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The seven sign images: none, then an arrow up or down (the score's sign) with the lag's side marked:
// a dot for no lag, a bar on the left for a leading index, on the right for a lagging one.
QPixmap SignPixmap(int Image, platform::TColor Background)
{
    // Images run from 0 to 6 and come from IntermarketSignImage. Odd numbers point up in green and
    // even ones down in red; 1 and 2 carry the dot, 3 and 4 the left bar, 5 and 6 the right bar.
    // Image 4 is thus a red down arrow with a bar on the left.
    QPixmap p(36, 18);
    p.fill(ToQColor(Background));
    // Zero leaves just the background, which a row shows until it has a selected lag.
    if (Image <= 0) return p;
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const bool up = Image % 2 == 1;
    g.setPen(QPen(up ? QColor(0, 128, 0) : QColor(192, 0, 0), 2));
    if (up) {
        g.drawLine(18, 15, 18, 3);
        g.drawLine(18, 3, 14, 7);
        g.drawLine(18, 3, 22, 7);
    } else {
        g.drawLine(18, 3, 18, 15);
        g.drawLine(18, 15, 14, 11);
        g.drawLine(18, 15, 22, 11);
    }
    g.setPen(QPen(Qt::black, 2));
    if (Image <= 2)
        g.drawEllipse(QPoint(30, 9), 2, 2);
    else if (Image <= 4)
        g.drawLine(5, 3, 5, 15);
    else
        g.drawLine(31, 3, 31, 15);
    return p;
}

} // namespace

// Counts how often each palette colour is in use and returns the one with the lowest count. The
// strict comparison lets the earlier colour win a tie: with a palette of A, B, C and A, A, B in
// use, the counts are 2, 1, 0 and C is returned; with nothing in use it is A.
platform::TColor LeastUsedIntermarketColor(const std::vector<platform::TColor>& InUse)
{
    platform::TColor best = IntermarketColors[0];
    long bestCount = -1;
    for (const platform::TColor c : IntermarketColors) {
        const long n = std::count(InUse.begin(), InUse.end(), c);
        if (bestCount < 0 || n < bestCount) {
            best = c;
            bestCount = n;
        }
    }
    return best;
}

// Maps a transparency of 0..100 onto an opacity of 255..50. The lower end is 50 and not 0, so the
// window can still be seen and operated at full transparency. Values outside the range are clamped
// first.
int IntermarketOpacity(int Transparency)
{
    return ValueToPixel(255, 50, 0, 100, std::clamp(Transparency, 0, 100));
}

// Picks the pair of images by the side of the lag (1 for none, 3 for negative, 5 for positive) and
// adds 1 when the score is not above zero. A lag of -4 with a score of -0.6 gives 3 + 1 = 4; a
// score of exactly zero counts as negative.
int IntermarketSignImage(int Lag, double Score)
{
    const int side = Lag == 0 ? 1 : Lag < 0 ? 3 : 5;
    return side + (Score > 0 ? 0 : 1);
}

// --- the window -------------------------------------------------------------------------------------

TMM_Intermarket::TMM_Intermarket(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(QString::fromLatin1(IntermarketCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(560, 260);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);

    // "Model"
    auto* model = new QWidget(PageControl1);
    auto* modelLayout = new QVBoxLayout(model);
    auto* bar = new QHBoxLayout;
    InfoShape = new TServeShape(model, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(18, 18);
    BitBtn1 = platform::MakeButton(model, "BitBtn1", "+", "Add Instrument");
    BitBtn2 = platform::MakeButton(model, "BitBtn2", "Open", "Open List of Instruments");
    BitBtn3 = platform::MakeButton(model, "BitBtn3", "Save", "Save List of Instruments");
    BitBtn4 = platform::MakeButton(model, "BitBtn4", "Clear", "Clear");
    SpinEdit1 = platform::MakeSpin(model, "SpinEdit1", 50, 10000, 250);
    BitBtn5 = platform::MakeButton(model, "BitBtn5", "Calculate", nullptr);
    TrackBar1 = TrackBar(model, "TrackBar1", 10, 300, 80);
    TrackBar1->setToolTip("Height");
    ComboBox1 = platform::MakeCombo(model, "ComboBox1", {"Chart", "Chart+Scale"}, 1);
    ComboBox1->setVisible(false);
    TrackBar2 = TrackBar(model, "TrackBar2", 0, 100, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{InfoShape, BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        bar->addWidget(w);
    bar->addWidget(new QLabel("W=", model));
    bar->addWidget(SpinEdit1);
    bar->addWidget(BitBtn5);
    bar->addWidget(TrackBar1);
    bar->addWidget(ComboBox1);
    bar->addWidget(new QLabel("Transparency", model));
    bar->addWidget(TrackBar2);
    modelLayout->addLayout(bar);
    ProgressBar1 = Named(new QProgressBar(model), "ProgressBar1");
    ProgressBar1->setVisible(false);
    modelLayout->addWidget(ProgressBar1);
    Panel3 = Named(new QLabel(model), "Panel3");
    Panel3->setStyleSheet("background: white; color: red;");
    Panel3->setVisible(false);
    modelLayout->addWidget(Panel3);
    auto* scroll = Named(new QScrollArea(model), "ScrollBox1Area");
    // Created without a parent because setWidget below gives it to the scroll area, which then
    // owns it.
    ScrollBox1 = Named(new QWidget, "ScrollBox1");
    RowsLayout = new QVBoxLayout(ScrollBox1);
    RowsLayout->setContentsMargins(0, 0, 0, 0);
    RowsLayout->setSpacing(0);
    // This stretch stays the last item of the layout and pushes the rows to the top; RestackRows
    // inserts the rows in front of it.
    RowsLayout->addStretch(1);
    scroll->setWidget(ScrollBox1);
    scroll->setWidgetResizable(true);
    modelLayout->addWidget(scroll, 1);
    PageControl1->addTab(model, "Model");

    PopupMenu1 = new QMenu(this);
    FromFile1 = PopupMenu1->addAction("From File");
    FromFile1->setObjectName("FromFile1");
    FromSimilarityLibrary1 = PopupMenu1->addAction("From Similarity Library");
    FromSimilarityLibrary1->setObjectName("FromSimilarityLibrary1");
    FromSimilarityLibrary1->setVisible(false);
    FromQVWorksheet1 = PopupMenu1->addAction("From QV Worksheet");
    FromQVWorksheet1->setObjectName("FromQVWorksheet1");

    // "Algorithm"
    auto* algorithm = new QWidget(PageControl1);
    auto* a = new QVBoxLayout(algorithm);
    ComboBox2 = platform::MakeCombo(algorithm, "ComboBox2", {"Compare price", "Compare oscillator"});
    Row(a, algorithm, nullptr, ComboBox2);
    Panel2 = Named(new QWidget(algorithm), "Panel2");
    auto* p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    SpinEdit2 = platform::MakeSpin(Panel2, "SpinEdit2", 10, 10000, 100);
    Row(p2, Panel2, "Period=", SpinEdit2);
    // Hidden to match the first entry, "Compare price". The period matters for the oscillator
    // comparison, and the handler of ComboBox2 shows the panel when that entry is chosen.
    Panel2->setVisible(false);
    a->addWidget(Panel2);
    ComboBox3 = platform::MakeCombo(algorithm, "ComboBox3", {"Price chart", "Oscillator"});
    Row(a, algorithm, "View", ComboBox3);
    ComboBox4 = platform::MakeCombo(algorithm, "ComboBox4", {"Last bar", "LBC"});
    Row(a, algorithm, "Adjust", ComboBox4);
    SpinEdit3 = platform::MakeSpin(algorithm, "SpinEdit3", 10, 10000000, 300);
    Row(a, algorithm, "Max lag size", SpinEdit3, "bars");
    ComboBox5 = platform::MakeCombo(algorithm, "ComboBox5",
                                    {"Leading index", "Coincide index", "The most Correlated index"});
    Row(a, algorithm, "Sorting criteria, looking for", ComboBox5);
    BitBtn6 = platform::MakeButton(algorithm, "BitBtn6", "OK", nullptr);
    Row(a, algorithm, nullptr, BitBtn6);
    Edit1 = Named(new QLineEdit(algorithm), "Edit1");
    auto* dirButton = platform::MakeButton(algorithm, "SpeedButtonDir", "...", "Default directory");
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(new QLabel("Default directory", algorithm));
    dirRow->addWidget(Edit1, 1);
    dirRow->addWidget(dirButton);
    a->addLayout(dirRow);
    a->addStretch(1);
    PageControl1->addTab(algorithm, "Algorithm");

    Timer1 = new QTimer(this);
    // The timer does the work that row buttons must put off and follows the state of the service
    // panel; see Timer1Timer.
    Timer1->setInterval(300);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(FromFile1, &QAction::triggered, this, [this] { FromFile1Click(); });
    connect(FromQVWorksheet1, &QAction::triggered, this, [this] { FromQVWorksheet1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CalculateClick(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { CalculateClick(); });
    // The height slider shares this handler for the sake of its repaint; setting the opacity again
    // has no effect when TrackBar2 has not moved.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TransparencyChange(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TransparencyChange(); });
    // The activated signal comes from the user's choice alone, while currentIndexChanged, used for
    // ComboBox2 and ComboBox3, also comes when LoadModel restores a control.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { RepaintMainChart(); });
    connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { Panel2->setVisible(i == 1); });
    connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { RepaintMainChart(); });
    connect(dirButton, &QPushButton::clicked, this, [this] {
        std::string folder;
        ExecuteDirDialog(Edit1->text().toStdString(), folder);
        Edit1->setText(QString::fromStdString(folder));
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

TMM_Intermarket::~TMM_Intermarket()
{
    Tag = 1000;
    Instruments.clear();
}

// Takes a snapshot of the controls, so a calculation works with one fixed set of values even if
// the user changes a control while it runs.
TIntermarketSettings TMM_Intermarket::Settings() const
{
    TIntermarketSettings s;
    s.W = SpinEdit1->value();
    s.MaxLag = SpinEdit3->value();
    s.Period = SpinEdit2->value();
    s.Oscillator = ComboBox2->currentIndex() == 1;
    s.UseLbc = ComboBox4->currentIndex() == 1;
    // Without a profile the bar is -1, whatever the "Adjust" choice says.
    s.LbcBar = Profile ? Profile->GetLBCIndex() : -1;
    // The list position is cast straight to the enumeration, so the entries of ComboBox5 must keep
    // the order of the TIntermarketCriterion values.
    s.Criterion = static_cast<TIntermarketCriterion>(ComboBox5->currentIndex());
    return s;
}

// Finds the present position of an instrument by its address, or -1 when it is not in the list.
// Row handlers use it at the moment of the click because positions shift when an earlier row is
// deleted.
int TMM_Intermarket::IndexOf(const TIntermarketInstrument* Instrument) const
{
    for (std::size_t i = 0; i < Instruments.size(); ++i)
        if (Instruments[i].get() == Instrument) return static_cast<int>(i);
    return -1;
}

// Creates the row's widgets as children of one panel, so deleting Row.Panel removes them all
// together with their connections. The panel is not placed in the layout here; RestackRows does
// that.
void TMM_Intermarket::BuildRow(TIntermarketInstrument& Instrument, platform::TColor Color)
{
    TIntermarketRow& r = Instrument.Row;
    r.Color = Color;
    r.Panel = new QWidget(ScrollBox1);
    r.Panel->setFixedHeight(RowHeight);
    r.Panel->setAutoFillBackground(true);
    QPalette pal = r.Panel->palette();
    // Takes 3 parts in 100 of the instrument's colour on white, which tints the row but keeps its
    // text readable. The sign image uses the same mix so that it blends into the row.
    pal.setColor(QPalette::Window, ToQColor(InterpolateColor(platform::clWhite, Color, 0, 100, 3)));
    r.Panel->setPalette(pal);
    auto* h = new QHBoxLayout(r.Panel);
    h->setContentsMargins(3, 2, 3, 2);
    h->setSpacing(5);
    r.ColorShape = new TServeShape(r.Panel, TServeShape::Kind::RoundSquare, Color, platform::clBlack);
    r.ColorShape->setFixedSize(18, 18);
    r.Percent = new QLabel(r.Panel);
    r.Percent->setFixedSize(33, RowHeight - 4);
    r.Percent->setStyleSheet("background: white; font-size: 11pt;");
    r.Percent->setAlignment(Qt::AlignCenter);
    r.Sign = new QLabel(r.Panel);
    r.Sign->setFixedSize(36, 18);
    r.Sign->setPixmap(SignPixmap(0, InterpolateColor(platform::clWhite, Color, 0, 100, 3)));
    r.Show = new QCheckBox(r.Panel);
    r.Show->setChecked(true);
    r.Show->setFixedWidth(20);
    r.Settings = new QPushButton("...", r.Panel);
    r.Settings->setFixedSize(21, 21);
    r.NameEdit = new QLineEdit(QString::fromStdString(Instrument.Data.Name), r.Panel);
    r.NameEdit->setFixedWidth(150);
    r.Results = new QComboBox(r.Panel);
    r.Results->setFixedWidth(200);
    r.Results->setVisible(false);
    r.Info = new QPushButton("H", r.Panel);
    r.Info->setFixedSize(21, 21);
    r.Delete = new QPushButton("Del", r.Panel);
    r.Delete->setFixedSize(36, 21);
    for (QWidget* w :
         std::initializer_list<QWidget*>{r.ColorShape, r.Percent, r.Sign, r.Show, r.Settings, r.NameEdit})
        h->addWidget(w);
    h->addSpacing(7);
    for (QWidget* w : std::initializer_list<QWidget*>{r.Results, r.Info, r.Delete})
        h->addWidget(w);
    h->addStretch(1);

    // The handlers keep this address. It stays valid while the vector grows, because the list
    // holds unique_ptr elements and moving those does not move the instrument they own.
    TIntermarketInstrument* self = &Instrument;
    connect(r.Show, &QCheckBox::clicked, this, [this] { RepaintMainChart(); });
    connect(r.Settings, &QPushButton::clicked, this, [this, self] {
        // The dialog works on local copies, so cancelling it leaves the colour and the line width
        // as they were.
        auto colour = static_cast<std::int32_t>(self->Row.Color);
        std::int32_t width = self->Data.LineWidth;
        std::string header = self->Row.NameEdit->text().toStdString();
        if (!EditLineColorAndWidthWithHeader(colour, width, header, 50)) return;
        self->Row.Color = static_cast<platform::TColor>(colour);
        self->Row.ColorShape->SetBrushColor(self->Row.Color);
        self->Data.LineWidth = width;
        RepaintMainChart();
    });
    connect(r.NameEdit, &QLineEdit::textChanged, this, [this, self](const QString& t) {
        // The stored name is cut to 50 bytes, although the edit field goes on showing the whole
        // text.
        self->Data.Name = t.toStdString().substr(0, 50);
        RepaintMainChart();
    });
    connect(r.Results, qOverload<int>(&QComboBox::activated), this,
            [this, self] { SelectResult(IndexOf(self)); });
    connect(r.Info, &QPushButton::clicked, this, [this, self] {
        ShowInfoList(self->Row.NameEdit->text().toStdString(), LagTable(IndexOf(self)), "Courier New");
    });
    // Records the request and leaves the deletion to the timer. Deleting the row here would
    // destroy the button while its own clicked signal is still being delivered.
    connect(r.Delete, &QPushButton::clicked, this, [this, self] { DeleteIndex = IndexOf(self); });
}

// Adds one instrument, either from a stored text line or, when the line is empty, from a source
// chosen by the user. Returns the new instrument, which the list owns, or null when no bars were
// loaded. KeepLast limits the bars to the last ones, with -1 for all of them. The caller must call
// RestackRows afterwards.
TIntermarketInstrument* TMM_Intermarket::AddInstrument(const std::string& Line, const TTickSource& Source,
                                                       int KeepLast)
{
    platform::ProcessPendingEvents();
    auto instrument = std::make_unique<TIntermarketInstrument>();
    std::vector<platform::TColor> inUse;
    for (const auto& i : Instruments)
        inUse.push_back(i->Row.Color);
    // The least used colour is the starting point; a stored line brings its own colour, which
    // replaces it.
    platform::TColor colour = LeastUsedIntermarketColor(inUse);
    if (!Line.empty())
        colour = instrument->Data.InstrumentFromText(Line);
    else
        instrument->Data.Source = Source;
    Panel3->setVisible(true);
    bool refreshed = false;
    std::string why;
    try {
        LoadFromSource(instrument->Data.Source, nullptr, 0, instrument->Data, nullptr, IntermarketFolder(),
                       refreshed, KeepLast, &Feed, &why);
    } catch (const std::exception& e) {
        // Clearing the data makes a load that broke off halfway look like an empty one, so the
        // check below rejects it and shows the reason.
        instrument->Data.Clear();
        why = e.what();
    }
    Panel3->setVisible(false);
    // An empty load adds nothing to the list. The message appears when there is a reason to give;
    // without one the function returns null silently.
    if (instrument->Data.Items.empty()) {
        if (!why.empty()) platform::ShowMessage("No instrument was added: " + why + ".");
        return nullptr;
    }
    // The calculation compares against the main history, so the bars are aligned to it before the
    // instrument joins the list.
    if (History) instrument->Data.AlignToMainHistory(*History);
    BuildRow(*instrument, colour);
    Instruments.push_back(std::move(instrument));
    return Instruments.back().get();
}

// Rebuilds the layout order from the list. All panels are taken out first and then inserted at
// their list positions, so with three rows they take places 0, 1 and 2 and the closing stretch
// ends at 3. Taking out a panel that was not in the layout yet has no effect.
void TMM_Intermarket::RestackRows()
{
    for (const auto& i : Instruments)
        RowsLayout->removeWidget(i->Row.Panel);
    for (std::size_t k = 0; k < Instruments.size(); ++k)
        RowsLayout->insertWidget(static_cast<int>(k), Instruments[k]->Row.Panel);
}

// Deletes the row panels, which the instruments point to but do not own, before the instruments
// themselves. DeleteIndex is reset so that a pending delete request cannot strike a row of the
// next list.
void TMM_Intermarket::FreeInstruments()
{
    for (auto& i : Instruments)
        delete i->Row.Panel;
    Instruments.clear();
    DeleteIndex = -1;
}

// The controls that are saved with a list and restored from it. SaveModel and LoadModel share this
// one function, so both handle the same set; a control outside it, such as ComboBox4 or ComboBox5,
// keeps its current value when a list is loaded.
std::vector<QObject*> TMM_Intermarket::StoredControls() const
{
    return {SpinEdit1, ComboBox1, TrackBar1, TrackBar2, SpinEdit3, ComboBox2, SpinEdit2, ComboBox3};
}

// Writes one line per instrument, with the row's colour as part of the text, followed by the
// stored controls. A failure is shown to the user and returned as false.
bool TMM_Intermarket::SaveModel(const std::string& FileName)
{
    try {
        TSpecIniFile ini(FileName);
        std::vector<std::string> lines;
        for (const auto& i : Instruments)
            lines.push_back(i->Data.InstrumentToText(i->Row.Color));
        WriteIntermarketInstruments(ini, lines);
        WriteControls(ini, IntermarketControlsSection, StoredControls());
        ini.UpdateFile();
        return true;
    } catch (const std::exception& e) {
        platform::ShowMessage("The list of instruments could not be saved to " + FileName + ": " + e.what());
        return false;
    }
}

// Replaces the current list with the one in the file, then calculates and repaints.
void TMM_Intermarket::LoadModel(const std::string& FileName, int KeepLast)
{
    platform::ProcessPendingEvents();
    std::vector<std::string> lines;
    try {
        const TSpecIniFile ini(FileName);
        // The lines are read before the old list is freed, so a file that cannot be read leaves
        // the present instruments in place.
        lines = ReadIntermarketInstruments(ini);
        ReadControls(ini, IntermarketControlsSection, StoredControls());
    } catch (const std::exception& e) {
        platform::ShowMessage("The list of instruments could not be read from " + FileName + ": " + e.what());
        return;
    }
    FreeInstruments();
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    int added = 0;
    for (const std::string& line : lines)
        if (!line.empty() && AddInstrument(line, {}, KeepLast)) ++added;
    // Called directly because a restored slider that already had the stored value sends no change
    // signal; the same holds for the visibility of Panel2 below.
    TransparencyChange();
    Panel2->setVisible(ComboBox2->currentIndex() == 1);
    ProgressBar1->setVisible(false);
    RestackRows();
    // With nothing added there is nothing to compare, and the repaint below then clears the old
    // curves from the chart.
    if (added > 0) Calculate();
    RepaintMainChart();
}

// Runs the comparison for all instruments, refills their result lists and repaints. TellEmpty adds
// a message that names the instruments without a lag; loading a list leaves it at its default, and
// a click on the button sets it.
void TMM_Intermarket::Calculate(bool TellEmpty)
{
    LastError.clear();
    if (!History || Instruments.empty()) return;
    std::vector<TSmallTickArray1*> list;
    for (auto& i : Instruments)
        list.push_back(&i->Data);
    const TIntermarketSettings settings = Settings();
    const TIntermarketRange range = IntermarketRangeOf(*History, settings);
    // The step callback below lets pending events through, so both Calculate buttons are disabled
    // to keep a click from starting a second run inside the first.
    BitBtn5->setEnabled(false);
    BitBtn6->setEnabled(false);
    // One step is expected per instrument and lag, with lags from -Lmax to +Lmax: three
    // instruments and an Lmax of 300 give 3 * 601 = 1803 steps. The minimum of 1 avoids an empty
    // range, which would show Qt's busy indicator.
    ProgressBar1->setRange(0, std::max(1, static_cast<int>(list.size()) * (2 * range.Lmax + 1)));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    int done = 0;
    try {
        CalculateIntermarket(list, *History, settings, [&] {
            if (OnCalculationStep) OnCalculationStep();
            // The bar moves and events are processed on every 64th step, which keeps the window
            // responsive without paying that cost at each lag.
            if (++done % 64 == 0) {
                ProgressBar1->setValue(done);
                platform::ProcessPendingEvents();
            }
        });
        for (std::size_t k = 0; k < Instruments.size(); ++k)
            FillResultCombo(static_cast<int>(k));
    } catch (const std::exception& e) {
        // The error is kept and not shown yet, so the buttons and the progress bar are put back
        // before a message box appears.
        LastError = std::string("The intermarket calculation stopped: ") + e.what();
    }
    std::string empty;
    for (const auto& i : Instruments) {
        // Reasons are worked out after a complete run; after an error they are blanked, since a
        // missing lag then says nothing about the instrument. LagTable shows the same text later.
        i->NoLagReason = LastError.empty() ? IntermarketNoLagReason(i->Data, *History, settings, range) : "";
        if (!i->NoLagReason.empty())
            empty += "\r\n" + platform::FromUnicode(i->Row.NameEdit->text()) + " " + i->NoLagReason;
    }
    ProgressBar1->setVisible(false);
    BitBtn5->setEnabled(true);
    BitBtn6->setEnabled(true);
    if (!LastError.empty())
        platform::ShowMessage(LastError);
    else if (TellEmpty && !empty.empty())
        platform::ShowMessage("No lag was found, so nothing is drawn for:" + empty);
    RepaintMainChart();
}

// The button's version of Calculate. It explains an empty list, which Calculate itself passes over
// without a word.
void TMM_Intermarket::CalculateClick()
{
    if (Instruments.empty()) {
        platform::ShowMessage("There is no instrument to compare yet: add one with the \"+\" button "
                              "(From File or From QV Worksheet).");
        return;
    }
    Calculate(true);
}

// Replaces the entries of one row's list with the new results and selects the first. The list is
// hidden while it is empty.
void TMM_Intermarket::FillResultCombo(int I)
{
    if (I < 0 || I >= static_cast<int>(Instruments.size())) return;
    TIntermarketInstrument& i = *Instruments[static_cast<std::size_t>(I)];
    i.Row.Results->clear();
    for (const std::string& line : ResultLines(i.Data))
        i.Row.Results->addItem(QString::fromStdString(line));
    i.Row.Results->setVisible(i.Row.Results->count() > 0);
    if (i.Row.Results->count() > 0) i.Row.Results->setCurrentIndex(0);
    // Setting the index from code does not send the activated signal, so the row's percent and
    // sign are updated by this call.
    SelectResult(I);
}

// Shows the chosen lag of one row as a percentage and a sign image. An index outside the list,
// including the -1 of IndexOf, is ignored.
void TMM_Intermarket::SelectResult(int I)
{
    if (I < 0 || I >= static_cast<int>(Instruments.size())) return;
    TIntermarketInstrument& i = *Instruments[static_cast<std::size_t>(I)];
    int lag = 0;
    double score = 0;
    const platform::TColor back = InterpolateColor(platform::clWhite, i.Row.Color, 0, 100, 3);
    if (GetSelectedLag(i.Data, i.Row.Results->currentIndex(), lag, score)) {
        // The percentage is shown without its sign, which the arrow gives instead: a score of
        // -0.734 becomes "73%" with a down arrow. A negative lag turns the number grey.
        i.Row.Percent->setText(QString::number(std::abs(std::lround(100 * score))) + "%");
        i.Row.Percent->setStyleSheet(lag < 0 ? "background: white; font-size: 11pt; color: #C0C0C0;"
                                             : "background: white; font-size: 11pt; color: black;");
        i.Row.SignImage = IntermarketSignImage(lag, score);
    } else {
        // Without a selected lag the row returns to its blank state, so no number from an earlier
        // calculation remains.
        i.Row.Percent->clear();
        i.Row.SignImage = 0;
    }
    i.Row.Sign->setPixmap(SignPixmap(i.Row.SignImage, back));
    RepaintMainChart();
}

std::vector<std::string> TMM_Intermarket::LagTable(int I) const
{
    if (I < 0 || I >= static_cast<int>(Instruments.size())) return {};
    const TIntermarketInstrument& i = *Instruments[static_cast<std::size_t>(I)];
    std::vector<std::string> lines = i.Data.LagTableLines();
    // An instrument without results gets its reason as the last line, so the information window
    // explains why the table is empty.
    if (i.Data.LagResults.Count() == 0 && !i.NoLagReason.empty())
        lines.push_back("No lag: the instrument " + i.NoLagReason);
    return lines;
}

void TMM_Intermarket::CreateServicePanel(QWidget* Column)
{
    // A second call keeps the panel that exists, together with the state of its buttons.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

void TMM_Intermarket::RepaintMainChart()
{
    if (ChartBox) ChartBox->update();
}

// --- handlers ---------------------------------------------------------------------------------------

void TMM_Intermarket::FromFile1Click()
{
    // A typed "Default directory" becomes the program-wide default for every later "From File".
    if (!Edit1->text().isEmpty()) IntermarketDefaultDirectory = Edit1->text().toStdString();
    // The default directory was already stored above, so it stays in force even if the file dialog
    // is then cancelled. While no default has been set, the program's "Intermarket" folder is
    // used.
    const std::string folder =
        IntermarketDefaultDirectory.empty() ? IntermarketFolder() : IntermarketDefaultDirectory;
    TCalcRange range;
    // Made at the program's capacity: a series given a capacity makes it the program-wide one.
    TTime_Set scratch(std::max(1, BarCapacity), OneDayJC);
    TTickSource source;
    if (!ExecuteOpenPriceFileSimple(range, scratch, folder, source.PriceSource)) return;
    // Kind 1 marks a price file described by PriceSource; FromQVWorksheet1Click uses kind 2 for a
    // worksheet named by FileName.
    source.Kind = 1;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    AddInstrument({}, source, -1);
    RestackRows();
    ProgressBar1->setVisible(false);
    RepaintMainChart();
}

void TMM_Intermarket::FromQVWorksheet1Click()
{
    platform::FileDialogOptions o;
    o.filter = "QV Worksheet|*.wqv;*.wqv1";
    o.initialDir = platform::MadeInProgramFolder("Work").string();
    const auto chosen = platform::OpenFileName(o);
    if (!chosen) return;
    // The bar count is asked after a file is chosen, so cancelling the file dialog does not bring
    // up a second question.
    const int keep = AskIntermarketLastNBars();
    for (const std::string& name : {*chosen}) {
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        TTickSource source;
        source.Kind = 2;
        source.FileName = name;
        AddInstrument({}, source, keep);
    }
    RestackRows();
    ProgressBar1->setVisible(false);
    RepaintMainChart();
}

void TMM_Intermarket::BitBtn2Click()
{
    platform::FileDialogOptions o;
    o.filter = "Intermarket |*.intermarket";
    o.initialDir = IntermarketFolder();
    if (const auto name = platform::OpenFileName(o)) LoadModel(*name, -1);
}

void TMM_Intermarket::BitBtn3Click()
{
    platform::FileDialogOptions o;
    o.filter = "Intermarket |*.intermarket";
    o.initialDir = IntermarketFolder();
    const auto name = platform::SaveFileName(o);
    if (!name) return;
    std::filesystem::path path(*name);
    // The extension is replaced, not appended: a typed "list.txt" loses ".txt" and gets
    // IntermarketExtension, and a name without an extension simply gains it.
    path.replace_extension(IntermarketExtension);
    SaveModel(path.string());
}

void TMM_Intermarket::BitBtn4Click()
{
    FreeInstruments();
    RepaintMainChart();
}

void TMM_Intermarket::TransparencyChange()
{
    // Qt expects an opacity between 0 and 1. A slider at 0 gives 255 / 255 = 1, and at 100 it
    // gives 50 / 255, about 0.2.
    setWindowOpacity(IntermarketOpacity(TrackBar2->value()) / 255.0);
    RepaintMainChart();
}

// Shows the chart/scale choice while the drawing is in its separate panel, then carries out a
// deletion requested by a row's "Del" button.
void TMM_Intermarket::Timer1Timer()
{
    ComboBox1->setVisible(IsInSeparatePanel());
    if (DeleteIndex < 0 || DeleteIndex >= static_cast<int>(Instruments.size())) return;
    const auto at = Instruments.begin() + DeleteIndex;
    // The request is cleared before the row is removed, so one click removes one row and the next
    // tick does not take the row that moved into its place.
    DeleteIndex = -1;
    // The panel goes first, while the instrument that holds its pointer still exists; erasing the
    // element then frees the instrument.
    delete (*at)->Row.Panel;
    Instruments.erase(at);
    RestackRows();
    RepaintMainChart();
}

void TMM_Intermarket::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The window closes when the data is released, and the message is not passed on to the
        // base class. Other messages go there unchanged.
        close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// --- drawing ----------------------------------------------------------------------------------------

void TMM_Intermarket::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                  int)
{
    if (!History || !View) return;
    try {
        std::vector<TIntermarketInstrument*> shown;
        for (auto& i : Instruments)
            if (i->Row.Show->isChecked() && i->Data.Computed) shown.push_back(i.get());
        const bool separate = IsInSeparatePanel();
        // Three layouts follow from these flags. Over the main chart, curves use the whole chart
        // rectangle, or R when there is none. In the separate panel, "Chart" keeps each curve in
        // its own band, and "Chart+Scale" stretches the curves over all of R while shading and
        // scales stay in the bands.
        const bool full = !separate || ComboBox1->currentIndex() == 1;
        const bool scale = separate && ComboBox1->currentIndex() == 1;
        const int n = static_cast<int>(shown.size());
        for (int k = 0; k < n; ++k) {
            TIntermarketInstrument& i = *shown[static_cast<std::size_t>(k)];
            i.Data.Band = GridCellRect(R, 1, n, 0, 0, 1, k + 1);
            const TRect a = full && ChartRect && !separate ? *ChartRect : full ? R : i.Data.Band;
            DrawInstrument(Canvas, scale, a, i.Data.Band, i, BarAxis);
        }
    } catch (const std::exception&) {
        // A drawing that fails ends here; the chart keeps what was drawn.
    }
}

// Draws one instrument, shifted by its selected lag, into A; B is its own band, used for shading,
// scale and caption. Without a selected lag nothing is drawn.
void TMM_Intermarket::DrawInstrument(platform::Canvas& Canvas, bool Scale, const TRect& A, const TRect& B,
                                     TIntermarketInstrument& Instrument, bool BarAxis)
{
    int lag = 0;
    double score = 0;
    if (!GetSelectedLag(Instrument.Data, Instrument.Row.Results->currentIndex(), lag, score)) return;
    const platform::TColor colour = Instrument.Row.Color;
    Canvas.pen.Color = colour;
    Canvas.pen.Width = 1;
    Canvas.MoveTo(A.Left, A.Bottom);
    Canvas.LineTo(A.Right, A.Bottom);
    const int entries = History->BarTimes.Count();
    // At least two entries are needed because the clamps below run from 1 to entries - 1, and
    // std::clamp requires the lower limit not to exceed the upper. With 100 entries, first lies in
    // 1..99 and last in first..99.
    if (entries < 2) return;
    const int first = std::clamp(View->ViewFirstBar, 1, entries - 1);
    const int last = std::clamp(View->ViewLastBar, first, entries - 1);
    const auto points = ProjectInstrument(Instrument.Data, *History, lag, BarAxis ? 1 : 0, first, last,
                                          ComboBox3->currentIndex() == 1);
    if (points.empty()) return;
    double lo = points.front().Y, hi = lo;
    for (const auto& p : points) {
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
    }
    // A flat stretch has no height to scale by, so it is left out; going on would divide by a zero
    // range.
    if (!(hi > lo)) return;
    const auto xOf = [&](double x) {
        return BarAxis ? ValueToPixel(A.Left, A.Right, first, last, x)
                       : ValueToPixel(A.Left, A.Right, View->ViewTMin, View->ViewTMax, x);
    };
    std::vector<QPoint> line;
    // For a score that is not positive the curve is turned upside down by swapping top and bottom,
    // so an index that moves against the main price appears to move with it.
    for (const auto& p : points)
        line.emplace_back(xOf(p.X), score > 0 ? ValueToPixel(A.Bottom, A.Top, lo, hi, p.Y)
                                              : ValueToPixel(A.Top, A.Bottom, lo, hi, p.Y));
    const int x1 = line.front().x(), x2 = line.back().x();
    // The band's shading and scale go under the curve: in the separate panel they share its place.
    if (Scale && x1 != x2 && points.size() >= 2) {
        Canvas.brush.Color = InterpolateColor(platform::clWhite, colour, 0, 100, 3);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.FillRect(B.Left, B.Top, B.Right, B.Bottom);
        if (!BarAxis) {
            // Own is the instrument's own time at each point. Its smallest and largest values give
            // the limits of the time scale drawn in the band.
            double ownFirst = points.front().Own, ownLast = points.back().Own;
            for (const auto& p : points) {
                ownFirst = std::min(ownFirst, p.Own);
                ownLast = std::max(ownLast, p.Own);
            }
            // The compared stretch of this lag: words 2 and 3 of its "lag=" line.
            const std::string key = "lag=" + std::to_string(lag) + " ";
            for (const std::string& info : Instrument.Data.LagInfo) {
                // The space that ends the key keeps a lag of 5 from matching the line of lag 50.
                if (info.find(key) == std::string::npos) continue;
                std::istringstream words(info);
                // The classic locale reads a point as the decimal separator, whatever locale the
                // program runs under.
                words.imbue(std::locale::classic());
                std::string word;
                double from = 0, to = 0;
                // A line that cannot be read ends the search without a highlight; the time scale
                // below is still drawn.
                if (!(words >> word >> from >> to)) break;
                // The stretch is cut to the visible times, and one that lies wholly outside
                // shrinks to zero width and is not filled.
                from = std::clamp(from, ownFirst, ownLast);
                to = std::clamp(to, ownFirst, ownLast);
                if (to > from) {
                    Canvas.brush.Color = 0x84FFFF;
                    Canvas.FillRect(ValueToPixel(x1, x2, ownFirst, ownLast, from), B.Top,
                                    ValueToPixel(x1, x2, ownFirst, ownLast, to), B.Bottom);
                }
                break;
            }
            if (ownLast > ownFirst) {
                // The rectangle is ordered by minimum and maximum, so it stays valid if the
                // curve's first point lies to the right of its last.
                const TRect axis{std::min(x1, x2), B.Top, std::max(x1, x2), B.Bottom};
                DrawTimeScale(nullptr, Canvas, axis, ownFirst, ownLast, History->DefaultOffset, "Arial",
                              nullptr, false, {}, ProgramChartLook());
            }
        }
    }
    Canvas.pen.Color = colour;
    Canvas.pen.Width = Instrument.Data.LineWidth;
    Canvas.Polyline(line);
    Canvas.pen.Width = 1;
    if (IsInSeparatePanel()) {
        std::string caption = Instrument.Data.Name + " : ";
        std::string selected = Instrument.Row.Results->currentText().toStdString();
        // The caption keeps the result text up to " r="; when that mark is missing, find returns
        // npos and the whole text is used. The next line limits the caption to 70 bytes.
        caption += selected.substr(0, selected.find(" r="));
        caption = caption.substr(0, 70);
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.font.Bold = true;
        Canvas.font.Color = colour;
        // The caption sits at the bottom of the instrument's own band. In "Chart+Scale" A is the
        // whole panel, so B has to be used or the captions would land on top of each other.
        const TRect& at = ComboBox1->currentIndex() == 0 ? A : B;
        const int w = Canvas.TextWidth(caption);
        const int y = at.Bottom - Canvas.TextHeight("Y") - 1;
        if (ComboBox1->currentIndex() == 0) {
            Canvas.brush.Style = platform::BrushStyle::Clear;
        } else {
            Canvas.brush.Color = 0xAAFFFF;
            Canvas.brush.Style = platform::BrushStyle::Solid;
        }
        Canvas.TextOut((at.Left + at.Right - w) / 2, y, caption);
        // Font and brush are put back to plain and solid, since the same canvas is used for the
        // next instrument.
        Canvas.font.Bold = false;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = colour;
        const TRect& corner = Scale ? B : A;
        // A small square in the instrument's colour marks the corner of its area, matching the
        // shape in its row.
        Canvas.FillRect(corner.Left, corner.Top, corner.Left + 10, corner.Top + 10);
    }
}

// Without a service panel there is no box to tick, so the instruments count as not shown.
bool TMM_Intermarket::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Intermarket::GetServePanel()
{
    return ServePanel;
}

bool TMM_Intermarket::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

// The height slider counts per ticked instrument: three ticked rows at 80 give 240. With none
// ticked the height of one is returned, so the panel does not collapse to zero.
int TMM_Intermarket::GetSeparatePanelPercent() const
{
    int sum = 0;
    for (const auto& i : Instruments)
        if (i->Row.Show->isChecked()) sum += TrackBar1->value();
    return sum > 0 ? sum : TrackBar1->value();
}

// --- "Intermarket" ----------------------------------------------------------------------------------

TMMM_Intermarket_LastNBars::TMMM_Intermarket_LastNBars(QWidget* parent) : QDialog(parent)
{
    setObjectName("TMMM_Intermarket_LastNBars");
    setWindowTitle("Intermarket");
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    ComboBox1 = platform::MakeCombo(this, "ComboBox1", {"Download ALL bars", "Download last"});
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 10, 1000000, 1000);
    Label1 = Named(new QLabel("bars", this), "Label1");
    row->addWidget(ComboBox1);
    row->addWidget(SpinEdit1);
    row->addWidget(Label1);
    top->addLayout(row);
    auto* ok = platform::MakeButton(this, "Button1", "OK", nullptr);
    top->addWidget(ok);
    // Shows the number field for "Download last" alone. It is run once by hand because the
    // starting entry sends no change signal after the connection below is made.
    const auto update = [this] {
        SpinEdit1->setVisible(ComboBox1->currentIndex() == 1);
        Label1->setVisible(ComboBox1->currentIndex() == 1);
    };
    update();
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, update);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns the number of bars to keep, or -1 for all of them. The field's minimum of 10 means that
// zero cannot come back, which leaves zero free as the "not asked yet" mark when a worksheet is
// opened.
int TMMM_Intermarket_LastNBars::Result() const
{
    return ComboBox1->currentIndex() == 1 ? SpinEdit1->value() : -1;
}

int AskIntermarketLastNBars()
{
    TMMM_Intermarket_LastNBars dialog;
    // The way the dialog was closed is not looked at: closing it without "OK" still returns the
    // choice that was showing.
    platform::RunModal(dialog);
    return dialog.Result();
}

} // namespace qv
