/*
 * Builds and runs the modal dialog that edits one chart figure in place. Controls are bound to the
 * figure's own fields by reference, so an edit goes straight into the figure and the chart is
 * asked to repaint, without waiting for the dialog to close. Loading runs the other way: page
 * builders register fillers, and the constructor runs them all after the last page exists, with
 * filling_ set so that the change handlers do not take loading for editing. A timer then keeps the
 * enabled states of dependent controls up to date. The entry function at the end sizes, places and
 * runs the dialog and tells its caller whether the figure is to be deleted; the dialog itself
 * deletes nothing.
 */
#include "chart/ui/tool/charting_tool_window.hpp"

#include "chart/figures/families/figure_painting.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/tool/tool_files.hpp"
#include "chart/ui/tool/enh_romb_buttons.hpp"
#include "core/drawing/line_style.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/timer.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace qv {

namespace {

using platform::ToUnicode;

// Parallel to StepPixels: the row chosen in the step box is used directly as an index there, so
// both arrays need the same length and order.
const char* const StepCaptions[] = {"10pix",   "5 pix", "3 pix", "2 pix", "1 pix", "1/2 pix",
                                    "1/5 pix", "1/10",  "1/20",  "1/50",  "1/100"};
// Step sizes in screen pixels. Row 5, "1/2 pix", gives 0.5, and RombMove turns that into price or
// time with the chart's scale.
constexpr double StepPixels[] = {10, 5, 3, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};

// These are menu captions and data at once: GannStandardChosen writes the chosen text into the fan
// as its ray list, so an entry has to be a list that the fan can read, not just a readable title.
const char* const GannStandardLists[] = {"1x2;1x3;1x4;1x8", "1x2 red;1x3 green;1x4 blue;1x8 teal"};

// The prolong lists' items: the focused item filled blue ($FFA128) and marked with a red triangle at
// its left edge; the mode's picture 15 pixels from the left and 2 from the top.
class ProlongItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole item itself and does not call the base class, so the letters "A" to "F"
    // held by the items stay out of sight. The row number is the prolong mode.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QRect r = Option.rect;
        // Selection counts as well as focus, so the current mode stays marked when the user moves
        // on to another control.
        const bool focused = Option.state & (QStyle::State_HasFocus | QStyle::State_Selected);
        Painter->save();
        // The $FFA128 above is written blue first, while QColor takes red first: red 0x28, green
        // 0xA1, blue 0xFF.
        Painter->fillRect(r, focused ? QColor(0x28, 0xA1, 0xFF) : Option.palette.color(QPalette::Base));
        if (focused) {
            Painter->setPen(Qt::NoPen);
            Painter->setBrush(Qt::red);
            const QPoint triangle[] = {
                {r.left(), r.top()}, {r.left() + 9, r.center().y()}, {r.left(), r.bottom() - 1}};
            Painter->drawPolygon(triangle, 3);
        }
        Painter->drawImage(r.topLeft() + QPoint(15, 2), ProlongModePicture(Index.row()));
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QSize picture = ProlongModePicture(Index.row()).size();
        // The picture's size plus the offset used in paint and 2 pixels to spare on the far sides:
        // 15 + 2 across, 2 + 2 down. A change of the offset in paint has to be repeated here, and
        // in the height limit of NewProlongList.
        return QStyledItemDelegate::sizeHint(Option, Index).expandedTo(picture + QSize(15 + 2, 2 + 2));
    }
};

// The retracement items: the check box, then the background ($FFD8D5 when selected), the ratio's text
// in the entry's colour and a sample of the entry's line from 3 pixels after the text to the right.
class RetracementItemDelegate : public QStyledItemDelegate
{
public:
    // The levels are held by reference, so a changed colour or line style shows at the next paint
    // without a new delegate. The levels must therefore outlive the list that uses this delegate.
    RetracementItemDelegate(QObject* Parent, const TFigureLevels& Ratios)
        : QStyledItemDelegate(Parent), ratios_(Ratios)
    {
    }
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // A copy is needed because Option is const, and initStyleOption adds the item's text, font
        // and check state to it.
        QStyleOptionViewItem opt = Option;
        initStyleOption(&opt, Index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        QRect r = opt.rect;
        // The coloured part starts 3 pixels right of the check box, so selecting a row leaves the
        // box on the plain background.
        r.setLeft(check.right() + 3);
        Painter->save();
        // The full row is cleared first; otherwise the strip around the check box, which the later
        // fill does not cover, could keep old pixels.
        Painter->fillRect(opt.rect, opt.palette.color(QPalette::Base));
        QStyleOptionViewItem box = opt;
        box.rect = check;
        // Without the focus flag the style has no reason to draw a focus mark on the check box.
        box.state = box.state & ~QStyle::State_HasFocus;
        // The style takes the tick from State_On or State_Off, not from checkState, so the one is
        // translated into the other.
        box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, Painter, widget);
        const bool selected = opt.state & QStyle::State_Selected;
        Painter->fillRect(r, selected ? QColor(0xD5, 0xD8, 0xFF) : QColor(Qt::white));
        const int row = Index.row();
        // Row n is taken as level n. That holds as long as the used levels stand in front with no
        // empty one between them, because FillRetracements leaves empty levels out of the list.
        if (row >= 0 && row < FigureLevelCount) {
            const TFibRatio& entry = ratios_[static_cast<std::size_t>(row)];
            QFont font = opt.font;
            // The text height follows the row height. The lower limit of 1 is there because Qt
            // refuses a pixel size of zero or less.
            font.setPixelSize(std::max(1, r.height() - 2));
            Painter->setFont(font);
            // The colour number holds red in its lowest byte, then green, then blue. 0x800000
            // therefore becomes QColor(0, 0, 128), a dark blue.
            const auto c = static_cast<std::uint32_t>(entry.PenColor);
            Painter->setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
            const QString text = opt.text;
            Painter->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
            const int from = r.left() + 1 + QFontMetrics(font).horizontalAdvance(text) + 3;
            TLineStyleRec line;
            LevelStyleToCanvasStyle(entry, line);
            platform::Canvas canvas(Painter);
            const int y = r.center().y();
            // QRect's right() and bottom() name the last pixel inside, so 1 is added to each to
            // get the edge just past the row. Clipping to that rectangle keeps a thick line from
            // spilling into the neighbouring rows.
            DrawClippedLine(canvas, TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, line, "", from,
                            y, r.right(), y);
        }
        Painter->restore();
    }

private:
    // Refers to the figure's own array, not to a copy.
    const TFigureLevels& ratios_;
};

} // namespace

// Returns the small sample picture of a prolong mode. The six pictures are drawn with the same
// routine as the real lines at the first call and kept until the program ends, so the returned
// reference stays valid. A mode out of range is clamped: -1 gives picture 0, and 7 gives picture
// 5.
const QImage& ProlongModePicture(int Mode)
{
    static const std::array<QImage, 6> pictures = [] {
        std::array<QImage, 6> p;
        for (int m = 0; m < 6; ++m) {
            QImage& image = p[static_cast<std::size_t>(m)];
            image = QImage(ProlongPictureWidth, ProlongPictureHeight, QImage::Format_RGB32);
            image.fill(Qt::white);
            // The canvas belongs to this turn of the loop, so it is gone before the array with its
            // image is returned.
            platform::Canvas canvas(&image);
            const TRect frame{0, 0, ProlongPictureWidth, ProlongPictureHeight};
            // The line through the two anchors as a trend line of the mode is drawn.
            DrawProlongedSegment(canvas, frame, TLineStyleRec{0x800000, 0xFFFFFF, 0, 1},
                                 ProlongPictureAnchors[0], ProlongPictureAnchors[1], ProlongPictureAnchors[2],
                                 ProlongPictureAnchors[3], m);
            canvas.brush.Style = platform::BrushStyle::Solid;
            canvas.brush.Color = platform::clRed;
            // The anchors lie in one flat array as x, y, x, y, hence the step of 2. The red mark
            // reaches from 1 before the anchor to 2 past it: an x of 10 gives the edges 9 and 12.
            // It is drawn after the line so that the line does not cover it.
            for (int a = 0; a < 4; a += 2)
                canvas.FillRect(ProlongPictureAnchors[a] - 1, ProlongPictureAnchors[a + 1] - 1,
                                ProlongPictureAnchors[a] + 2, ProlongPictureAnchors[a + 1] + 2);
        }
        return p;
    }();
    return pictures[static_cast<std::size_t>(std::clamp(Mode, 0, 5))];
}

namespace {

// Reads an edit box as the program's narrow string, cut without notice to Capacity. The cut comes
// after the conversion and so counts chars of the result: with a capacity of 255, a result of 300
// chars keeps the first 255.
std::string Text(const QLineEdit* Edit, std::size_t Capacity)
{
    std::string t = platform::FromUnicode(Edit->text());
    if (t.size() > Capacity) t.resize(Capacity);
    return t;
}

// A list of percentages as its figure reads it (words between blanks and ";", "." or "," as the
// decimal sign): true when every word is a number; otherwise the box is told which word is not and
// gets the focus, and the figure keeps its list. An empty list draws no further line.
bool PercentListAccepted(QLineEdit* Edit, std::size_t Capacity)
{
    // The numbers themselves are thrown away and just the verdict is used, since the figure stores
    // the list as text. The text is cut to the same capacity as when it is stored, so what is
    // checked is what the figure gets.
    std::vector<double> read;
    return ReadNumberListInput(Text(Edit, Capacity), read, Edit, " ;", -AnyNumber, AnyNumber, true);
}

// The fan's rays: every item's ratio must read, or the fan would lose its rays without a word.
bool GannLinesAccepted(QLineEdit* Edit)
{
    // The limit of 255 has to match the one used when the list is stored; otherwise a ratio cut in
    // half at the end could pass the check unseen.
    const std::optional<std::string> bad = FirstUnreadableGannRatio(Text(Edit, 255));
    if (!bad) return true;
    ControlErrorBox("'" + *bad + "' is no valid angle ratio: write it as 1x2, 1/2, 50%, 30* or 0.5.");
    // With the focus in the box and the text selected, the user can retype the list at once.
    Edit->setFocus(Qt::OtherFocusReason);
    Edit->selectAll();
    return false;
}

} // namespace

// --- construction -------------------------------------------------------------------------------

TWW_Primitive::TWW_Primitive(TPrimitive& Fig, QWidget* Chart, const std::string& DiscardCaption,
                             std::vector<TPrimitiveAbstract*>* Group, double PriceScale, double TimeScale)
    : TOrvuFontForm(nullptr)
{
    // The order in this constructor matters. All controls have to exist before the fillers run,
    // the fillers before the first incline and enabled state are worked out, and the timer starts
    // last because its handler reads controls from several pages.
    setObjectName(QStringLiteral("WW_Primitive"));
    FigureGroup = Group;
    Figure = &Fig;
    ChartBox = Chart;
    PricePerPixel = PriceScale;
    TimePerPixel = TimeScale;
    try {
        // The history of harmonics is read at opening and written back by the destructor. A failed
        // read does not keep the dialog from opening.
        HarmonicsStack = ReadHarmonicsStack(HarmonicsStackPath());
    } catch (const std::exception&) {
    }

    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // About 86 percent opaque, so the chart can be seen through the window while the figure
    // changes.
    setWindowOpacity(219 / 255.0);
    resize(204, 333);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The builder of each page in page order; none: a page without controls.
    using PageBuilder = QWidget* (TWW_Primitive::*)();
    // The position in this table is the page number that a figure kind names in KindInfo().Page,
    // and also the index of the caption. The null entries keep the later pages at their numbers:
    // the channel has to stay at 6 and the spiral at 26. A new page must not be slipped in between
    // without changing the kinds' numbers.
    static constexpr std::array<PageBuilder, ChartingToolPageCount> builders = {
        &TWW_Primitive::BuildTrendLinePage,
        &TWW_Primitive::BuildSupportResistancePage,
        &TWW_Primitive::BuildFibPage,
        nullptr,
        &TWW_Primitive::Build128Page,
        &TWW_Primitive::BuildPitchforkPage,
        &TWW_Primitive::BuildChannelPage,
        &TWW_Primitive::BuildGridPage,
        &TWW_Primitive::BuildGannFansPage,
        &TWW_Primitive::BuildTextPage,
        &TWW_Primitive::BuildFigurePage,
        &TWW_Primitive::BuildWavesPage,
        &TWW_Primitive::BuildAdvancedLevelsPage,
        &TWW_Primitive::BuildPlanetaryLinesPage,
        &TWW_Primitive::BuildGannSquarePage,
        &TWW_Primitive::BuildPercentagePage,
        &TWW_Primitive::BuildStringsPage,
        nullptr,
        nullptr,
        nullptr,
        &TWW_Primitive::BuildPriceSlicePage,
        &TWW_Primitive::BuildPlanetarySlicePage,
        &TWW_Primitive::BuildMultiFanPage,
        &TWW_Primitive::BuildCountersPage,
        &TWW_Primitive::BuildPlanetaryFanPage,
        &TWW_Primitive::BuildFreeEllipsePage,
        &TWW_Primitive::BuildSpiralPage,
    };
    for (int k = 0; k < ChartingToolPageCount; ++k) {
        const PageBuilder build = builders[static_cast<std::size_t>(k)];
        // A page taller than the window scrolls, so the buttons below it stay in view.
        auto* scroll = new QScrollArea;
        // Pages are built for all kinds, not just for this figure's, because EnableControls reads
        // controls of the Fib, pitchfork and Gann pages whichever kind is open. The scroll area
        // takes ownership of the page, which is why the builders create it without a parent.
        scroll->setWidget(build ? (this->*build)() : new QWidget);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        PageControl1->addTab(scroll, QString::fromLatin1(ChartingToolPageCaption(k)));
    }
    BuildPreciseGroup();
    BuildBottomPanel(DiscardCaption);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives spare height to the page, while the precise group and the bottom
    // panel keep the height they ask for.
    layout->addWidget(PageControl1, 1);
    layout->addWidget(GroupBoxPrecise);
    layout->addWidget(PanelBottom);

    // 2. The caption; 3. the kind's page, kept.
    setWindowTitle(ToUnicode("Options : " + Figure->GetKindName()));
    // The figure's kind settles the page for the whole life of the dialog.
    const int page = Figure->KindInfo().Page;
    PageControl1->setCurrentIndex(page);
    // Any move to another tab is turned back at once. Setting the index here emits the signal a
    // second time, but then with index equal to page, so the exchange ends there.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, page](int index) {
        if (index != page) PageControl1->setCurrentIndex(page);
    });
    // Only the kind's page is shown, and only it sizes the window.
    for (int k = 0; k < PageControl1->count(); ++k) {
        if (k == page) continue;
        PageControl1->setTabVisible(k, false);
        // Hiding the tab is not enough: the tab widget's stack asks for the largest size among all
        // its pages, hidden ones too. A page with the Ignored policy counts as zero there.
        PageControl1->widget(k)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    // 4. Every page filled from the figure; 5. "Locked" and the discard button.
    FillFromFigure();
    // 6. The incline only for a figure of two clicks.
    GroupBoxScale->setVisible(Figure->ClickCount == 2);
    // Does nothing for a figure that does not have two clicks, so it needs no condition here.
    RefreshIncline();

    // Enabled states are polled twice a second, so the handlers need not update them. After a
    // click a dependent button can lag by up to half a second.
    timer_ = std::make_unique<platform::Timer>(this, 500);
    timer_->OnTimer = [this] { EnableControls(); };
    timer_->SetEnabled(true);
    // Called once directly, so the states are right from the start and not just after the first
    // tick.
    EnableControls();
    FormCreated();
}

TWW_Primitive::~TWW_Primitive()
{
    // The timer goes first, so no tick can call EnableControls while the dialog is being taken
    // apart.
    timer_.reset();
    // The figure lives on after the dialog, and PreciseClick sets its Drag_Price, so the drag is
    // ended here however the dialog was closed.
    if (Figure) Figure->EndDrag();
    UndoPoints.clear();
    // The text of the box joins the history on closing, after Cancel as well as after OK. It has
    // to be pushed before the list is written below. The box can still be read here because child
    // widgets are deleted later, by the base class.
    if (EditCounterHarmonics)
        PushHarmonics(HarmonicsStack, platform::FromUnicode(EditCounterHarmonics->text()));
    // An exception leaving a destructor would end the program, so a failed write is caught here.
    try {
        WriteLineList(HarmonicsStackPath(), HarmonicsStack);
    } catch (const std::exception&) {
        // The history is a convenience: a folder that cannot be written loses nothing else.
    }
}

void TWW_Primitive::keyPressEvent(QKeyEvent* event)
{
    // Escape is the hidden Cancel button's.
    if (event->key() == Qt::Key_Escape) {
        // click() runs the button's own handler, so Escape and the button share one way out, with
        // the result mrCancel.
        BitBtnCancel->click();
        event->accept();
        return;
    }
    TOrvuFontForm::keyPressEvent(event);
}

// Copies the steps memo into the figure. Unlike the fields with change handlers, this text is not
// written while the user types; the entry function calls this after the dialog was closed with OK.
void TWW_Primitive::StoreSteps()
{
    if (!MemoSteps) return;
    // Each line after one blank, as the planetary lines read them.
    std::string steps;
    const QString text = MemoSteps->toPlainText();
    // Splitting an empty text gives one empty line, which would store a lone blank. With the test
    // an empty memo stores an empty string, and the lines "1" and "2" store " 1 2".
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            steps += " " + platform::FromUnicode(line);
    Figure->Pl_Time_Lines_Steps = steps;
}

// Called after an edit of the figure. update() just queues a repaint, so several changes within
// one event cost a single drawing. A dialog without a chart box is allowed.
void TWW_Primitive::Changed()
{
    if (ChartBox) ChartBox->update();
}

void TWW_Primitive::ChangedName()
{
    // The message goes out to the forms, so a change of the lock reaches beyond the chart box that
    // Changed repaints.
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    Changed();
}

// Loads the controls from the figure. Setting a check box, combo or list row emits the same signal
// as a user's click, so filling_ stays true until the last control is set. Without it the handlers
// would write half-loaded states back into the figure.
void TWW_Primitive::FillFromFigure()
{
    filling_ = true;
    for (const auto& fill : fillers_)
        fill();
    CheckBoxLocked->setChecked(Figure->Locked);
    filling_ = false;
}

// Makes the list that picks one of the six prolong modes and binds it to Field. The reference is
// kept in the filler and in the handler, so Field has to be a member of the figure and not a local
// value.
QListWidget* TWW_Primitive::NewProlongList(QWidget* Parent, std::uint8_t& Field)
{
    auto* list = new QListWidget(Parent);
    for (const char* c : {"A", "B", "C", "D", "E", "F"})
        list->addItem(QString::fromLatin1(c));
    // Six rows of the height that the delegate asks for, picture plus 4, and the frame at top and
    // bottom: the list does not grow past its items.
    list->setMaximumHeight(6 * (ProlongModePicture(0).height() + 4) + 2 * list->frameWidth());
    list->setItemDelegate(new ProlongItemDelegate(list));
    // A stored mode above 5 leaves the list without a chosen row. The handler ignores row -1, so
    // the stored value survives until the user picks a mode.
    fillers_.push_back([list, &Field] { list->setCurrentRow(Field <= 5 ? Field : -1); });
    connect(list, &QListWidget::currentRowChanged, this, [this, &Field](int row) {
        if (filling_ || row < 0) return;
        Field = static_cast<std::uint8_t>(row);
        Changed();
    });
    return list;
}

// Makes a button that edits Style in place, in the figure itself. It registers no filler because
// the button shows nothing of the style. The chart is repainted after the line dialog closes,
// whether or not something was changed.
QPushButton* TWW_Primitive::NewStyleButton(QWidget* Parent, const char* Caption, TLineStyleRec& Style)
{
    QPushButton* b = platform::MakeButton(Parent, nullptr, Caption);
    connect(b, &QPushButton::clicked, this, [this, &Style] {
        EditLineStyle(Style);
        Changed();
    });
    return b;
}

// Makes a check box tied both ways to a flag of the figure: the filler loads the flag into the
// box, and the handler stores a click. Field is kept by reference and must live as long as the
// dialog.
QCheckBox* TWW_Primitive::NewCheck(QWidget* Parent, const char* Caption, bool& Field)
{
    auto* box = platform::MakeCheck(Parent, nullptr, Caption);
    fillers_.push_back([box, &Field] { box->setChecked(Field); });
    connect(box, &QCheckBox::toggled, this, [this, &Field](bool on) {
        if (filling_) return;
        Field = on;
        Changed();
    });
    return box;
}

// --- the bottom panel and "Precise" ---------------------------------------------------------------

void TWW_Primitive::BuildBottomPanel(const std::string& DiscardCaption)
{
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    // The height is fixed, so FitToScreen can add the panel's actual height and need not ask for a
    // hint.
    PanelBottom->setFixedHeight(69);
    SpeedButtonPrecise = new QToolButton(PanelBottom);
    SpeedButtonPrecise->setObjectName(QStringLiteral("SpeedButtonPrecise"));
    SpeedButtonPrecise->setCheckable(true);
    SpeedButtonPrecise->setText(QStringLiteral("+"));
    SpeedButtonPrecise->setToolTip(QStringLiteral("Set anchor positions precisely"));
    CheckBoxLocked = new QCheckBox(QStringLiteral("Locked"), PanelBottom);
    CheckBoxLocked->setObjectName(QStringLiteral("CheckBoxLocked"));
    BitBtnOK = platform::MakeButton(PanelBottom, nullptr, "OK");
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnDelete = platform::MakeButton(PanelBottom, nullptr, "Delete");
    BitBtnDelete->setObjectName(QStringLiteral("BitBtnDelete"));
    // The caller chooses the words on this button. An empty caption hides it, and the dialog then
    // offers no way to discard the figure.
    BitBtnDelete->setText(ToUnicode(DiscardCaption));
    BitBtnDelete->setVisible(!DiscardCaption.empty());
    BitBtnDefault = platform::MakeButton(PanelBottom, nullptr, "D", "Use these settings as Default");
    BitBtnDefault->setObjectName(QStringLiteral("BitBtnDefault"));
    // Outside the visible area: it serves the Escape key.
    BitBtnCancel = platform::MakeButton(this, nullptr, "Cancel");
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    // The button is a child of the dialog and is left out of the layouts, since a layout would
    // move it back into view.
    BitBtnCancel->setGeometry(-200, -200, 75, 25);

    auto* grid = new QGridLayout(PanelBottom);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(SpeedButtonPrecise, 0, 0);
    grid->addWidget(CheckBoxLocked, 0, 1, 1, 2);
    grid->addWidget(BitBtnDefault, 0, 3);
    grid->addWidget(BitBtnOK, 1, 0, 1, 2);
    grid->addWidget(BitBtnDelete, 1, 2, 1, 2);

    connect(SpeedButtonPrecise, &QToolButton::clicked, this, [this] { PreciseClick(); });
    // Without the test, loading the lock at opening would already send the message to the forms.
    connect(CheckBoxLocked, &QCheckBox::toggled, this, [this] {
        if (!filling_) LockedClick();
    });
    connect(BitBtnDefault, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { DiscardClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// Builds the group that moves one anchor at a time, by steps or to a typed price or date. It is
// filled with controls at once but stays hidden until the "+" button is pressed.
void TWW_Primitive::BuildPreciseGroup()
{
    GroupBoxPrecise = new QGroupBox(QStringLiteral("Precise"), this);
    GroupBoxPrecise->setObjectName(QStringLiteral("GroupBoxPrecise"));
    GroupBoxPrecise->setAutoFillBackground(true);
    QPalette pal = GroupBoxPrecise->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 224));
    GroupBoxPrecise->setPalette(pal);
    GroupBoxPrecise->hide();

    auto* moveOn = new QLabel(QStringLiteral("Move on"), GroupBoxPrecise);
    // The order of the entries is the numbering of the anchors: ChosenAnchor adds 1 to the row.
    // All six are offered whatever number of points the figure has.
    ComboBoxAnchor =
        platform::MakeCombo(GroupBoxPrecise, nullptr,
                            {"Anchor #1", "Anchor #2", "Anchor #3", "Anchor #4", "Anchor #5", "Anchor #6"});
    ComboBoxAnchor->setObjectName(QStringLiteral("ComboBoxAnchor"));
    ComboBoxStep = new QComboBox(GroupBoxPrecise);
    ComboBoxStep->setObjectName(QStringLiteral("ComboBoxStep"));
    for (const char* s : StepCaptions)
        ComboBoxStep->addItem(QString::fromLatin1(s));
    // Opens on row 5, "1/2 pix".
    ComboBoxStep->setCurrentIndex(5);

    RombButtons = new TEnhRombButtons(GroupBoxPrecise);
    RombButtons->setObjectName(QStringLiteral("RombButtons"));
    RombButtons->setFixedSize(72, 72);
    // The four arrows share RombMove and differ just in the direction they pass.
    RombButtons->OnUpClick = [this](TEnhRombButtons*) { RombMove(erbUp); };
    RombButtons->OnDownClick = [this](TEnhRombButtons*) { RombMove(erbDown); };
    RombButtons->OnLeftClick = [this](TEnhRombButtons*) { RombMove(erbLeft); };
    RombButtons->OnRightClick = [this](TEnhRombButtons*) { RombMove(erbRight); };

    auto* manual = new QGroupBox(QStringLiteral("Set manually"), GroupBoxPrecise);
    ButtonPrice = platform::MakeButton(manual, nullptr, "Price");
    NumInpPrice = new NumberField(manual, 5, -10000000, 10000000);
    NumInpPrice->SetDigits(12);
    ButtonData = platform::MakeButton(manual, nullptr, "Data");
    DateEditData = new QDateEdit(manual);
    DateEditData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A fixed start value, not the time of the chosen anchor. "Data" moves the anchor to whatever
    // these two boxes show when it is pressed.
    DateEditData->setDate(QDate(2000, 1, 1));
    TimeEditData = new QTimeEdit(manual);
    TimeEditData->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* mg = new QGridLayout(manual);
    mg->addWidget(ButtonPrice, 0, 0);
    mg->addWidget(NumInpPrice, 0, 1, 1, 2);
    mg->addWidget(ButtonData, 1, 0);
    mg->addWidget(DateEditData, 1, 1);
    mg->addWidget(TimeEditData, 1, 2);

    GroupBoxScale = new QGroupBox(QStringLiteral("Scale"), GroupBoxPrecise);
    GroupBoxScale->setObjectName(QStringLiteral("GroupBoxScale"));
    NumInpIncline = new NumberField(GroupBoxScale, 7, -1e15, 1e15);
    NumInpIncline->SetDigits(15);
    ButtonIncline = platform::MakeButton(GroupBoxScale, nullptr, "OK");
    auto* sg = new QHBoxLayout(GroupBoxScale);
    sg->addWidget(NumInpIncline, 1);
    sg->addWidget(ButtonIncline);

    auto* g = new QGridLayout(GroupBoxPrecise);
    g->addWidget(moveOn, 0, 0);
    g->addWidget(ComboBoxAnchor, 0, 1);
    g->addWidget(ComboBoxStep, 0, 2);
    g->addWidget(RombButtons, 1, 0, 1, 3, Qt::AlignHCenter);
    g->addWidget(manual, 2, 0, 1, 3);
    g->addWidget(GroupBoxScale, 3, 0, 1, 3);

    connect(ButtonPrice, &QPushButton::clicked, this, [this] { PriceClick(); });
    connect(ButtonData, &QPushButton::clicked, this, [this] { DataClick(); });
    connect(ButtonIncline, &QPushButton::clicked, this, [this] { InclineOKClick(); });
}

void TWW_Primitive::LockedClick()
{
    Figure->Locked = CheckBoxLocked->isChecked();
    ChangedName();
}

void TWW_Primitive::DefaultClick()
{
    try {
        // The figure names its own defaults file, and its present settings go into the "Options"
        // section. The call to UpdateFile comes after all values are set; an exception from any of
        // the steps ends in the handler below.
        TSpecIniFile ini(ProgramPath(Figure->DefaultsFileName()));
        Figure->SaveToIni(ini, "Options");
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The defaults stay as they were on the disk; the dialog stays open.
    }
    // Pending events are handled before the click returns. They may run other handlers, so nothing
    // that depends on the figure's state should follow this call.
    QApplication::processEvents();
}

// Notes the wish to delete and closes the dialog as cancelled. Both parts are needed: the entry
// function reports a deletion when the flag is set and the result is not OK.
void TWW_Primitive::DiscardClick()
{
    DeleteRequested = true;
    SetModalResult(platform::mrCancel);
}

void TWW_Primitive::PreciseClick()
{
    // Points Drag_Price at the figure's own price_min, on opening the group as well as on closing
    // it.
    Figure->Drag_Price = &Figure->price_min;
    // A checkable button changes its state before it emits clicked, so isChecked() already gives
    // the new state.
    GroupBoxPrecise->setVisible(SpeedButtonPrecise->isChecked());
    // The window grows by the group (or gives its room back) within the screen; the page above it
    // scrolls when the room runs out.
    FitToScreen();
}

// Gives the window the size its page needs, limited by the screen, and moves it so that it stays
// within the usable area. It runs before and after the dialog is placed at the cursor, and again
// when the precise group is shown or hidden.
void TWW_Primitive::FitToScreen()
{
    // Falls back from the window's own screen to the primary one, and without either to an assumed
    // area of 1366 by 768.
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = display ? display->availableGeometry() : QRect(0, 0, 1366, 768);
    // The title bar and border the window manager adds.
    constexpr int Frame = 32;
    // Brings the layout up to date first, since the group may have been shown or hidden a moment
    // ago.
    layout()->activate();
    // The cast relies on the constructor, which wraps each tab's page in a QScrollArea. The hint
    // is taken from the page inside, because a scroll area's own hint is limited and would not
    // tell how much room the page needs.
    const auto* scroll = static_cast<const QScrollArea*>(PageControl1->currentWidget());
    const QSize page = scroll->widget()->sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int tabs = PageControl1->tabBar()->sizeHint().height() +
                     2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Room for the vertical scroll bar is added in any case. Otherwise its appearance would narrow
    // the page and bring up a horizontal bar as well.
    int width = std::max({204, page.width() + bar + 8, PanelBottom->sizeHint().width()});
    int height = tabs + page.height() + 4 + PanelBottom->height();
    // isVisibleTo tells whether the group would show once the dialog does. isVisible would be
    // false for it before the dialog is first shown, which is when the first calls are made.
    if (GroupBoxPrecise->isVisibleTo(this)) {
        width = std::max(width, GroupBoxPrecise->sizeHint().width());
        height += GroupBoxPrecise->sizeHint().height();
    }
    width = std::min(width, area.width() - 8);
    // At least 333 and at most the screen less the title bar. On an area 768 high, a page that
    // needs 900 gets 736 and scrolls, and one that needs 200 gets 333.
    height = std::min(std::max(height, 333), area.height() - Frame);
    resize(width, height);
    layout()->activate();
    // Within the area, its title bar included: moved up and left where it would leave it.
    const QSize now = size().expandedTo(minimumSizeHint());
    QPoint at = pos();
    // A window 300 wide on an area from 0 to 1366 may start at 1066 at the latest. The inner max
    // matters when the window is wider than the area: a width of 1400 would give the limit -34,
    // below the lower one, and std::clamp requires the limits in order. The window then starts at
    // the left edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - now.width())));
    // As for x, but with the 32 pixels for the title bar and border taken off too, since height()
    // does not include them.
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - Frame - now.height())));
    move(at);
}

// Anchors are numbered from 1 and combo rows from 0: "Anchor #3" is row 2 and gives 3. With no row
// chosen the result is 0.
int TWW_Primitive::ChosenAnchor() const
{
    return ComboBoxAnchor->currentIndex() + 1;
}

// With no row chosen the step is 0, so the arrows then move the anchor by nothing.
double TWW_Primitive::ChosenStep() const
{
    const int i = ComboBoxStep->currentIndex();
    return i >= 0 && i < static_cast<int>(std::size(StepPixels)) ? StepPixels[i] : 0;
}

// Moves the chosen anchor one step in the direction of the pressed arrow. The step in pixels
// becomes price or time through the scales given at construction: half a pixel at 0.02 per pixel
// is a price change of 0.01. Up and right add, down and left subtract.
void TWW_Primitive::RombMove(int Button)
{
    const double s = ChosenStep();
    const int anchor = ChosenAnchor();
    switch (Button) {
    case erbUp:
        MoveAnchor(*Figure, anchor, s * PricePerPixel, 0);
        break;
    case erbDown:
        MoveAnchor(*Figure, anchor, -s * PricePerPixel, 0);
        break;
    case erbRight:
        MoveAnchor(*Figure, anchor, 0, s * TimePerPixel);
        break;
    case erbLeft:
        MoveAnchor(*Figure, anchor, 0, -s * TimePerPixel);
        break;
    default:
        return;
    }
    // Just a vertical move changes the price, so the price box follows that alone. If the figure
    // has no price for this anchor, the box keeps its number.
    if ((Button == erbUp || Button == erbDown) && Figure->PointPrice(anchor))
        NumInpPrice->setValue(*Figure->PointPrice(anchor));
    // Moving either end changes the slope, so the incline box is worked out again after each move.
    RefreshIncline();
    Changed();
}

void TWW_Primitive::PriceClick()
{
    SetAnchorPrice(*Figure, ChosenAnchor(), NumInpPrice->value());
    RefreshIncline();
    Changed();
}

void TWW_Primitive::DataClick()
{
    // Date and time are applied together: pressing the button after changing the date alone also
    // sets the time shown in the other box.
    const QDate d = DateEditData->date();
    const QTime t = TimeEditData->time();
    SetAnchorTime(*Figure, ChosenAnchor(),
                  AnchorTimeOfDate(*Figure, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()));
    RefreshIncline();
    Changed();
}

void TWW_Primitive::RefreshIncline()
{
    // An incline needs two points at different times; with equal times the line is vertical and
    // has no finite slope. The caption and the number then stay as they were.
    if (Figure->ClickCount != 2 || Figure->t_max == Figure->t_min) return;
    GroupBoxScale->setTitle(ToUnicode(InclineCaption(*Figure)));
    double v = 0;
    // When no incline can be worked out, the box shows 0 and not a leftover number.
    if (!InclineValue(*Figure, v)) v = 0;
    NumInpIncline->setValue(v);
}

void TWW_Primitive::InclineOKClick()
{
    // A typed incline out of the box's range (or no number) is named, and the line keeps its incline.
    if (!CheckNumberInputs(NumInpIncline)) return;
    ApplyIncline(*Figure, NumInpIncline->value());
    Changed();
}

// Runs on each timer tick and reads controls from three pages, so it must not be called before all
// pages are built. It changes enabled states alone and leaves the figure untouched.
void TWW_Primitive::EnableControls()
{
    const bool selected = CheckListRetracements->currentRow() >= 0;
    ButtonRetracementStyle->setEnabled(selected);
    ButtonDeleteRetracement->setEnabled(selected);
    CheckBoxGannVisibleAngle->setEnabled(CheckBoxGannPointAngle->isChecked());
    // The style button is live when the angle, the 50 percent line or a super pitchfork is on. For
    // the last one the text in the box counts, even before its OK button has stored it in the
    // figure.
    ButtonPitchforkAngleStyle->setEnabled(CheckBoxPitchforkAngle->isChecked() ||
                                          !EditPitchforkSuper->text().isEmpty() ||
                                          CheckBoxPitchfork50->isChecked());
    ButtonPitchforkUndo->setEnabled(!UndoPoints.empty());
}

// --- pages 0 and 1 --------------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildTrendLinePage()
{
    auto* page = new QWidget;
    ButtonTrendStyle = NewStyleButton(page, "Line Style", Figure->Trend_Line);
    auto* label = new QLabel(QStringLiteral("Prolong"), page);
    ListProlongTrend = NewProlongList(page, Figure->Trend_Line_Prolong);
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonTrendStyle);
    l->addWidget(label);
    l->addWidget(ListProlongTrend);
    l->addStretch();
    return page;
}

QWidget* TWW_Primitive::BuildSupportResistancePage()
{
    auto* page = new QWidget;
    // The same Trend_Line field as on the trend line page, and the grid and Gann fan pages use it
    // too. They do not get in each other's way, because a figure shows one page.
    ButtonSRStyle = NewStyleButton(page, "Line Style", Figure->Trend_Line);
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonSRStyle);
    l->addStretch();
    return page;
}

// --- page 2 "Fib" -----------------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildFibPage()
{
    // This page is itself a tab widget, with its tabs on the left side. It is returned as the
    // page, so the three inner pages belong to it.
    PageControlFib = new QTabWidget;
    PageControlFib->setTabPosition(QTabWidget::West);

    // "View".
    auto* view = new QWidget;
    ButtonFibBaseLine = NewStyleButton(view, "Base Line", Figure->Fib_Base_Line);
    ComboBoxFibView = platform::MakeCombo(view, nullptr, {"All Lines", "Exp"});
    fillers_.push_back([this] {
        // The row is the stored number. A value above 1 shows no choice, and since the handler
        // ignores -1 the stored value is kept.
        ComboBoxFibView->setCurrentIndex(Figure->Fib_InRec_Prolong <= 1 ? Figure->Fib_InRec_Prolong : -1);
    });
    connect(ComboBoxFibView, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Fib_InRec_Prolong = static_cast<std::uint8_t>(i);
        Changed();
    });
    ListProlongFib = NewProlongList(view, Figure->Fib_Prolong);
    auto* lines = new QGroupBox(QStringLiteral("Lines"), view);
    CheckBoxFibPrice = NewCheck(lines, "Price", Figure->Fib_Price);
    CheckBoxFibTime = NewCheck(lines, "Time", Figure->Fib_Time);
    auto* ll = new QHBoxLayout(lines);
    ll->addWidget(CheckBoxFibPrice);
    ll->addWidget(CheckBoxFibTime);
    auto* reversals = new QGroupBox(QStringLiteral("Reversals"), view);
    CheckBoxFibInvertPrice = new QCheckBox(QStringLiteral("Price"), reversals);
    CheckBoxFibInvertTime = new QCheckBox(QStringLiteral("Time"), reversals);
    // The shared handler below writes both fields from both boxes. Setting the first box emits its
    // signal while the second still shows its old state, so without filling_ the stored time
    // reversal could be overwritten before it is loaded.
    fillers_.push_back([this] {
        CheckBoxFibInvertPrice->setChecked(Figure->Fib_InvertPrice);
        CheckBoxFibInvertTime->setChecked(Figure->Fib_InvertTime);
    });
    for (QCheckBox* b : {CheckBoxFibInvertPrice, CheckBoxFibInvertTime})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (filling_) return;
            // Either box writes both fields.
            Figure->Fib_InvertPrice = CheckBoxFibInvertPrice->isChecked();
            Figure->Fib_InvertTime = CheckBoxFibInvertTime->isChecked();
            Changed();
        });
    auto* rl = new QHBoxLayout(reversals);
    rl->addWidget(CheckBoxFibInvertPrice);
    rl->addWidget(CheckBoxFibInvertTime);
    auto* marks = new QGroupBox(QStringLiteral("Marks"), view);
    CheckBoxFibDigits = NewCheck(marks, "Digits", Figure->Fib_Digits);
    CheckBoxFibData = NewCheck(marks, "Data", Figure->Fib_DigitsTime);
    ComboBoxFibPercent = platform::MakeCombo(marks, nullptr, {"$", "%+$", "%"});
    fillers_.push_back(
        [this] { ComboBoxFibPercent->setCurrentIndex(Figure->Fib_Percent <= 2 ? Figure->Fib_Percent : -1); });
    connect(ComboBoxFibPercent, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Fib_Percent = static_cast<std::uint8_t>(i);
        Changed();
    });
    auto* ml = new QHBoxLayout(marks);
    ml->addWidget(CheckBoxFibDigits);
    ml->addWidget(CheckBoxFibData);
    ml->addWidget(ComboBoxFibPercent);
    auto* vl = new QVBoxLayout(view);
    vl->addWidget(ButtonFibBaseLine);
    vl->addWidget(new QLabel(QStringLiteral("View"), view));
    vl->addWidget(ComboBoxFibView);
    vl->addWidget(new QLabel(QStringLiteral("Prolong"), view));
    vl->addWidget(ListProlongFib);
    vl->addWidget(lines);
    vl->addWidget(reversals);
    vl->addWidget(marks);
    vl->addStretch();

    // "Retracements".
    auto* retr = new QWidget;
    NumInpRetracement = new NumberField(retr, 4, -5000, 5000);
    NumInpRetracement->SetDigits(12);
    NumInpRetracement->setValue(70);
    ButtonAddRetracement = platform::MakeButton(retr, nullptr, "+", "Add retracement");
    ButtonDeleteRetracement = platform::MakeButton(retr, nullptr, "-", "Delete retracement");
    ButtonRetracementStyle = platform::MakeButton(retr, nullptr, "Style");
    ComboBoxAppliesTo = platform::MakeCombo(retr, nullptr, {"All", "Price only", "Time Only"});
    // Starts disabled because no ratio is chosen yet; showAxis enables it for a chosen ratio that
    // is checked.
    ComboBoxAppliesTo->setEnabled(false);
    CheckListRetracements = new QListWidget(retr);
    CheckListRetracements->setObjectName(QStringLiteral("CheckListRetracements"));
    // The delegate gets the figure's own ratios, so it paints colours and line samples from the
    // current values.
    CheckListRetracements->setItemDelegate(
        new RetracementItemDelegate(CheckListRetracements, Figure->FibRatios));
    fillers_.push_back([this] { FillRetracements(); });
    auto* top = new QHBoxLayout;
    top->addWidget(NumInpRetracement, 1);
    top->addWidget(new QLabel(QStringLiteral("%"), retr));
    top->addWidget(ButtonAddRetracement);
    top->addWidget(ButtonDeleteRetracement);
    auto* rtl = new QVBoxLayout(retr);
    rtl->addLayout(top);
    rtl->addWidget(ButtonRetracementStyle);
    rtl->addWidget(ComboBoxAppliesTo);
    rtl->addWidget(CheckListRetracements, 1);
    connect(ButtonAddRetracement, &QPushButton::clicked, this, [this] { AddRetracementClick(); });
    connect(ButtonDeleteRetracement, &QPushButton::clicked, this, [this] { DeleteRetracementClick(); });
    connect(ButtonRetracementStyle, &QPushButton::clicked, this, [this] { RetracementStyleClick(); });
    connect(CheckListRetracements, &QListWidget::itemDoubleClicked, this,
            [this] { RetracementStyleClick(); });
    // Shows in the combo what the chosen ratio applies to. Used when another row is chosen and
    // when the current row is checked or unchecked.
    auto showAxis = [this] {
        const int row = CheckListRetracements->currentRow();
        if (row < 0 || row >= FigureLevelCount) return;
        // Setting the combo emits its change signal, and the handler would store the value as a
        // user's choice. The flag ends as false whatever it was before, so this is meant to run
        // outside a fill.
        filling_ = true;
        ComboBoxAppliesTo->setCurrentIndex(Figure->FibRatios[row].Extra <= 2 ? Figure->FibRatios[row].Extra
                                                                             : -1);
        filling_ = false;
        const QListWidgetItem* item = CheckListRetracements->item(row);
        ComboBoxAppliesTo->setEnabled(item && item->checkState() == Qt::Checked);
    };
    connect(CheckListRetracements, &QListWidget::currentRowChanged, this, showAxis);
    // This signal comes for any change of an item, also for the flags, tick and colour set in
    // FillRetracements, which is why the flag is tested first.
    connect(CheckListRetracements, &QListWidget::itemChanged, this, [this, showAxis](QListWidgetItem* item) {
        if (filling_) return;
        const int row = CheckListRetracements->row(item);
        if (row < 0 || row >= FigureLevelCount) return;
        Figure->FibRatios[row].Visible = item->checkState() == Qt::Checked ? 1 : 0;
        if (row == CheckListRetracements->currentRow()) showAxis();
        Changed();
    });
    connect(ComboBoxAppliesTo, &QComboBox::currentIndexChanged, this, [this](int i) {
        const int row = CheckListRetracements->currentRow();
        // Without a chosen row there is no ratio to write to, and index -1 stands for no choice.
        if (filling_ || i < 0 || row < 0 || row >= FigureLevelCount) return;
        Figure->FibRatios[row].Extra = static_cast<std::uint8_t>(i);
        Changed();
    });

    // "AZ".
    auto* az = new QWidget;
    NumInpAZ1 = new NumberField(az, 2, -1000, 1000);
    NumInpAZ1->SetDigits(12);
    NumInpAZ1->setValue(50);
    NumInpAZ2 = new NumberField(az, 2, -1000, 1000);
    NumInpAZ2->SetDigits(12);
    NumInpAZ2->setValue(60);
    ButtonAddAZ = platform::MakeButton(az, nullptr, "Add AZ");
    ButtonClearAZ = platform::MakeButton(az, nullptr, "Clear");
    ListAZ = new QListWidget(az);
    ListAZ->setObjectName(QStringLiteral("ListAZ"));
    fillers_.push_back([this] { FillAZ(); });
    auto* azl = new QGridLayout(az);
    azl->addWidget(NumInpAZ1, 0, 0);
    azl->addWidget(new QLabel(QStringLiteral("%"), az), 0, 1);
    azl->addWidget(NumInpAZ2, 1, 0);
    azl->addWidget(new QLabel(QStringLiteral("%"), az), 1, 1);
    azl->addWidget(ButtonAddAZ, 2, 0);
    azl->addWidget(ButtonClearAZ, 2, 1);
    azl->addWidget(ListAZ, 3, 0, 1, 2);
    connect(ButtonAddAZ, &QPushButton::clicked, this, [this] { AddAZClick(); });
    // The list is filled again from the emptied field, so the box and the figure cannot drift
    // apart.
    connect(ButtonClearAZ, &QPushButton::clicked, this, [this] {
        Figure->Fib_AZ.clear();
        FillAZ();
        Changed();
    });

    PageControlFib->addTab(view, QStringLiteral("View"));
    PageControlFib->addTab(retr, QStringLiteral("Retracements"));
    PageControlFib->addTab(az, QStringLiteral("AZ"));
    return PageControlFib;
}

void TWW_Primitive::FillRetracements()
{
    // The earlier state is restored at the end, not simply set to false, because this also runs as
    // one of the fillers. Clearing the flag there would let the remaining fillers trigger the
    // handlers.
    const bool was = filling_;
    filling_ = true;
    CheckListRetracements->clear();
    for (int i = 0; i < FigureLevelCount; ++i) {
        const TFibRatio& r = Figure->FibRatios[i];
        // An empty level gets no row, while row numbers are used elsewhere as level numbers. The
        // used levels therefore have to stand together at the front of the array.
        if (r.Value == EmptyFibRatio) continue;
        auto* item = new QListWidgetItem(ToUnicode(LevelPercentText(r.Value)), CheckListRetracements);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.Visible ? Qt::Checked : Qt::Unchecked);
        const auto c = static_cast<std::uint32_t>(r.PenColor);
        item->setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    filling_ = was;
}

void TWW_Primitive::AddRetracementClick()
{
    // The list count is tested first, so AddFibRatio is not called once all rows are taken. If it
    // refuses the ratio, the same message appears and nothing changes.
    if (CheckListRetracements->count() >= FigureLevelCount ||
        !AddFibRatio(Figure->FibRatios, NumInpRetracement->value())) {
        platform::MessageBox(FibRatiosFullMessage(), "", platform::MessageButtons::Ok);
        return;
    }
    FillRetracements();
    // Filling the list again drops the current row. The last one is chosen, so Style and Delete
    // have a row to work on.
    CheckListRetracements->setCurrentRow(CheckListRetracements->count() - 1);
    Changed();
}

// Removes the chosen ratio and rebuilds the list, which keeps rows and levels in step. The rebuilt
// list has no chosen row.
void TWW_Primitive::DeleteRetracementClick()
{
    const int row = CheckListRetracements->currentRow();
    if (row < 0) return;
    DeleteFibRatio(Figure->FibRatios, row);
    FillRetracements();
    Changed();
}

// The line dialog works on a canvas style, not on a level, so the level is converted, edited and
// converted back in place. The list is rebuilt to show the result, which drops the selection, and
// the row is then chosen again.
void TWW_Primitive::RetracementStyleClick()
{
    const int row = CheckListRetracements->currentRow();
    if (row < 0 || row >= FigureLevelCount) return;
    TFibRatio& r = Figure->FibRatios[row];
    TLineStyle style;
    LevelStyleToCanvasStyle(r, style);
    EditLineStyle(style);
    CanvasStyleToLevelStyle(style, r);
    FillRetracements();
    CheckListRetracements->setCurrentRow(row);
    Changed();
}

void TWW_Primitive::AddAZClick()
{
    // The colour is asked for first, and cancelling that dialog adds no zone. The chosen colour is
    // offered again next time, even when the zone turns out not to fit.
    const std::optional<unsigned> color = platform::ChooseColor(LastZoneColor);
    if (!color) return;
    LastZoneColor = *color;
    const std::string zone = FibZoneText(NumInpAZ1->value(), NumInpAZ2->value(), static_cast<int>(*color));
    // The zones are kept in one text field of the figure. A zone that cannot be added brings a
    // message, and the list is left as it is.
    if (!AddFibZone(Figure->Fib_AZ, zone)) {
        platform::ShowMessage(FibZonesFullMessage);
        return;
    }
    FillAZ();
    Changed();
}

// Rebuilds the zone list from the figure's text. It needs no filling_ guard, because no change
// handler is connected to this list.
void TWW_Primitive::FillAZ()
{
    ListAZ->clear();
    for (const std::string& z : FibZoneItems(Figure->Fib_AZ))
        ListAZ->addItem(ToUnicode(z));
}

// --- page 4 "128" -----------------------------------------------------------------------------------

QWidget* TWW_Primitive::Build128Page()
{
    auto* page = new QWidget;
    Edit128 = new QLineEdit(page);
    Button128OK = platform::MakeButton(page, nullptr, "OK");
    fillers_.push_back([this] { Edit128->setText(ToUnicode(Figure->Ratio_128)); });
    connect(Button128OK, &QPushButton::clicked, this, [this] {
        // The ratios reach the figure when OK is pressed, not while typing, and are cut to 255
        // chars.
        Figure->Ratio_128 = Text(Edit128, 255);
        Changed();
    });
    auto* styles = new QGroupBox(QStringLiteral("Line Styles"), page);
    // The base line style is the field that the Fib page edits too; the other button has a field
    // of its own.
    Button128BaseLines = NewStyleButton(styles, "Base Lines", Figure->Fib_Base_Line);
    Button128Lines = NewStyleButton(styles, "Lines", Figure->Retr_Line);
    auto* sl = new QHBoxLayout(styles);
    sl->addWidget(Button128BaseLines);
    sl->addWidget(Button128Lines);
    CheckBox128Digits = NewCheck(page, "Digits", Figure->Digits_128);
    CheckBox128HLH = NewCheck(page, "HLH", Figure->DrawLine_128);
    CheckBox128Price = NewCheck(page, "Price", Figure->Draw_Price_128);
    CheckBox128Time = NewCheck(page, "Time", Figure->Draw_Time_128);
    CheckBox128Data = NewCheck(page, "Data", Figure->DigitsTime_128);
    Button128Snap = platform::MakeButton(page, nullptr, "Snap");
    SpinEdit128Snap = new QSpinBox(page);
    SpinEdit128Snap->setRange(1, 50);
    SpinEdit128Snap->setValue(3);
    // The snap changes the figure at the press of the button, with the number in the box, from 1
    // to 50.
    connect(Button128Snap, &QPushButton::clicked, this, [this] {
        Snap128(*Figure, SpinEdit128Snap->value());
        Changed();
    });
    Panel128Shape = new QLabel(page);
    Panel128Shape->setObjectName(QStringLiteral("Panel128Shape"));
    Panel128Shape->setAutoFillBackground(true);
    QPalette pal = Panel128Shape->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    Panel128Shape->setPalette(pal);
    // Filled at opening only, and only for the figure of its own kind.
    fillers_.push_back([this] {
        if (Figure->Kind == TFigureKind::Projection128)
            Panel128Shape->setText(ToUnicode(Figure128Shape(*Figure)));
    });
    auto* g = new QGridLayout(page);
    g->addWidget(Edit128, 0, 0, 1, 2);
    g->addWidget(Button128OK, 0, 2);
    g->addWidget(styles, 1, 0, 1, 3);
    g->addWidget(CheckBox128Digits, 2, 0);
    g->addWidget(CheckBox128HLH, 2, 1);
    g->addWidget(CheckBox128Price, 3, 0);
    g->addWidget(CheckBox128Time, 3, 1);
    g->addWidget(CheckBox128Data, 3, 2);
    g->addWidget(Button128Snap, 4, 0);
    g->addWidget(SpinEdit128Snap, 4, 1);
    g->addWidget(Panel128Shape, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    return page;
}

// --- page 5 "Pitchfork" -----------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildPitchforkPage()
{
    auto* page = new QWidget;
    ButtonPitchforkStyle = NewStyleButton(page, "Line Stle", Figure->Pitchfork_Line);
    ComboBoxPitchforkKind = platform::MakeCombo(page, nullptr, {"No Interior", "Interior Lines  "});
    fillers_.push_back([this] {
        ComboBoxPitchforkKind->setCurrentIndex(Figure->Pitchfork_Kind <= 1 ? Figure->Pitchfork_Kind : -1);
    });
    connect(ComboBoxPitchforkKind, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Pitchfork_Kind = static_cast<std::uint8_t>(i);
        Changed();
    });
    auto* add = new QGroupBox(QStringLiteral("Additional Lines (in %)"), page);
    EditPitchforkAdd = new QLineEdit(add);
    ButtonPitchforkAddOK = platform::MakeButton(add, nullptr, "OK");
    auto* al = new QHBoxLayout(add);
    al->addWidget(EditPitchforkAdd, 1);
    al->addWidget(ButtonPitchforkAddOK);
    fillers_.push_back([this] { EditPitchforkAdd->setText(ToUnicode(Figure->Pitchfork_AddRatios)); });
    connect(ButtonPitchforkAddOK, &QPushButton::clicked, this, [this] {
        // Checked before it is stored: with a word that is no number the figure keeps its old list
        // and the user stays in the box. The capacity of 100 must be the same in both calls.
        if (!PercentListAccepted(EditPitchforkAdd, 100)) return;
        Figure->Pitchfork_AddRatios = Text(EditPitchforkAdd, 100);
        Changed();
    });
    CheckBoxPitchforkProlong = NewCheck(page, "Prolong", Figure->Pitchfork_Prolong);
    auto* super = new QGroupBox(QStringLiteral("Super Pitchfork (in %)"), page);
    // EnableControls watches this box: any text in it enables the angle style button.
    EditPitchforkSuper = new QLineEdit(super);
    ButtonPitchforkSuperOK = platform::MakeButton(super, nullptr, "OK");
    auto* sl = new QHBoxLayout(super);
    sl->addWidget(EditPitchforkSuper, 1);
    sl->addWidget(ButtonPitchforkSuperOK);
    fillers_.push_back([this] { EditPitchforkSuper->setText(ToUnicode(Figure->Pitchfork_Super)); });
    connect(ButtonPitchforkSuperOK, &QPushButton::clicked, this, [this] {
        if (!PercentListAccepted(EditPitchforkSuper, 100)) return;
        Figure->Pitchfork_Super = Text(EditPitchforkSuper, 100);
        Changed();
    });
    auto* plus = new QGroupBox(QStringLiteral("Plus"), page);
    CheckBoxPitchforkAngle = NewCheck(plus, "Angle", Figure->Pitchfork_Angle);
    ButtonPitchforkAngleStyle = NewStyleButton(plus, "Style", Figure->Pitchfork_Angle_Style);
    CheckBoxPitchfork50 = NewCheck(plus, "50% retr.", Figure->Pitchfork_50);
    auto* pl = new QHBoxLayout(plus);
    pl->addWidget(CheckBoxPitchforkAngle);
    pl->addWidget(ButtonPitchforkAngleStyle);
    pl->addWidget(CheckBoxPitchfork50);
    ButtonPitchforkSpinUp = new QToolButton(page);
    ButtonPitchforkSpinUp->setArrowType(Qt::UpArrow);
    ButtonPitchforkSpinDown = new QToolButton(page);
    ButtonPitchforkSpinDown->setArrowType(Qt::DownArrow);
    connect(ButtonPitchforkSpinUp, &QToolButton::clicked, this, [this] {
        PitchforkSpin(*Figure, true);
        Changed();
    });
    connect(ButtonPitchforkSpinDown, &QToolButton::clicked, this, [this] {
        PitchforkSpin(*Figure, false);
        Changed();
    });
    auto* modify = new QGroupBox(QStringLiteral("Modify"), page);
    // The row number is passed to PitchforkModify as the way of measuring: 0 for "%", 1 for "%A-B
    // way".
    ComboBoxPitchforkModify = platform::MakeCombo(modify, nullptr, {"%", "%A-B way"});
    ComboBoxPitchforkModify->setCurrentIndex(0);
    NumInpPitchforkModify = new NumberField(modify, 2, -1000, 1000);
    NumInpPitchforkModify->setValue(50);
    ButtonPitchforkDo = platform::MakeButton(modify, nullptr, "DO!");
    ButtonPitchforkUndo = platform::MakeButton(modify, nullptr, "U", "Undo");
    auto* mdl = new QHBoxLayout(modify);
    mdl->addWidget(ComboBoxPitchforkModify);
    mdl->addWidget(NumInpPitchforkModify, 1);
    mdl->addWidget(ButtonPitchforkDo);
    mdl->addWidget(ButtonPitchforkUndo);
    // UndoPoints is handed over with the change so that "U" can take it back. The list belongs to
    // the dialog, so changes can be undone until it closes.
    connect(ButtonPitchforkDo, &QPushButton::clicked, this, [this] {
        PitchforkModify(*Figure, ComboBoxPitchforkModify->currentIndex(), NumInpPitchforkModify->value(),
                        UndoPoints);
        Changed();
    });
    connect(ButtonPitchforkUndo, &QPushButton::clicked, this, [this] {
        // Repaints just when a step was really undone; with an empty list the figure and the chart
        // stay as they are.
        if (PitchforkUndo(*Figure, UndoPoints)) Changed();
    });
    auto* spins = new QVBoxLayout;
    spins->addWidget(ButtonPitchforkSpinUp);
    spins->addWidget(ButtonPitchforkSpinDown);
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonPitchforkStyle);
    l->addWidget(ComboBoxPitchforkKind);
    l->addWidget(add);
    l->addWidget(CheckBoxPitchforkProlong);
    l->addWidget(super);
    l->addWidget(plus);
    l->addLayout(spins);
    l->addWidget(modify);
    l->addStretch();
    return page;
}

// --- pages 6 "Channel" and 7 "Parallel Lines/Grid" ---------------------------------------------------

QWidget* TWW_Primitive::BuildChannelPage()
{
    auto* page = new QWidget;
    ButtonChannelBase = NewStyleButton(page, "Base Line", Figure->Parallel_Line_Base_Line);
    ButtonChannelLines = NewStyleButton(page, "Parallel Lines", Figure->Parallel_Line_Line);
    ListProlongChannel = NewProlongList(page, Figure->Parallel_Line_Prolong);
    CheckBoxChannelMirrored = NewCheck(page, "Mirrored", Figure->Parallel_Line_Mirrored);
    auto* ratios = new QGroupBox(QStringLiteral("Additional Line (in %)"), page);
    EditChannelRatios = new QLineEdit(ratios);
    ButtonChannelRatiosOK = platform::MakeButton(ratios, nullptr, "OK");
    ButtonChannelFib = platform::MakeButton(ratios, nullptr, "Fib");
    auto* rl = new QHBoxLayout(ratios);
    rl->addWidget(EditChannelRatios, 1);
    rl->addWidget(ButtonChannelRatiosOK);
    rl->addWidget(ButtonChannelFib);
    fillers_.push_back(
        [this] { EditChannelRatios->setText(ToUnicode(Figure->Parallel_Line_Additional_Ratios)); });
    connect(ButtonChannelRatiosOK, &QPushButton::clicked, this, [this] {
        if (!PercentListAccepted(EditChannelRatios, 100)) return;
        Figure->Parallel_Line_Additional_Ratios = Text(EditChannelRatios, 100);
        Changed();
    });
    // Shows the standard ratios and stores them in the same click, so no OK is needed, and the
    // text passes no check because it is a constant.
    connect(ButtonChannelFib, &QPushButton::clicked, this, [this] {
        EditChannelRatios->setText(QString::fromLatin1(ChannelFibRatios));
        Figure->Parallel_Line_Additional_Ratios = ChannelFibRatios;
        Changed();
    });
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonChannelBase);
    l->addWidget(ButtonChannelLines);
    l->addWidget(new QLabel(QStringLiteral("Prolong"), page));
    l->addWidget(ListProlongChannel);
    l->addWidget(CheckBoxChannelMirrored);
    l->addWidget(ratios);
    l->addStretch();
    return page;
}

QWidget* TWW_Primitive::BuildGridPage()
{
    auto* page = new QWidget;
    ButtonGridLines = NewStyleButton(page, "Parallel Lines", Figure->Trend_Line);
    ButtonGridBase = NewStyleButton(page, "Base Line", Figure->Fib_Base_Line);
    // The button is built like the others but hidden, and a hidden widget takes no room in the
    // layout.
    ButtonGridBase->hide();
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonGridLines);
    l->addWidget(ButtonGridBase);
    l->addStretch();
    return page;
}

// --- page 8 "Gann Fans" -----------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildGannFansPage()
{
    auto* page = new QWidget;
    ButtonGannStyle = NewStyleButton(page, "Fans Style", Figure->Trend_Line);
    ButtonGannBase = NewStyleButton(page, "Base Line", Figure->Fib_Base_Line);
    ComboBoxGannScale = platform::MakeCombo(page, nullptr, {"Linear", "Square", "Square Root"});
    fillers_.push_back([this] {
        ComboBoxGannScale->setCurrentIndex(Figure->Gan_Fan_Scale <= 2 ? Figure->Gan_Fan_Scale : -1);
    });
    connect(ComboBoxGannScale, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Gan_Fan_Scale = static_cast<std::uint8_t>(i);
        Changed();
    });
    auto* angles = new QGroupBox(QStringLiteral("Angles ratio (1x2=0.5=50%)"), page);
    EditGannLines = new QLineEdit(angles);
    ButtonGannLinesOK = platform::MakeButton(angles, nullptr, "OK");
    ButtonGannStandard = platform::MakeButton(angles, nullptr, "S", "Standard");
    auto* al = new QHBoxLayout(angles);
    al->addWidget(EditGannLines, 1);
    al->addWidget(ButtonGannLinesOK);
    al->addWidget(ButtonGannStandard);
    fillers_.push_back([this] { EditGannLines->setText(ToUnicode(Figure->Gan_Fan_Lines1)); });
    connect(ButtonGannLinesOK, &QPushButton::clicked, this, [this] {
        // As with the percentages, the check comes first, and a list with an unreadable ratio
        // leaves the fan's rays as they were.
        if (!GannLinesAccepted(EditGannLines)) return;
        Figure->Gan_Fan_Lines1 = Text(EditGannLines, 255);
        Changed();
    });
    connect(ButtonGannStandard, &QPushButton::clicked, this, [this] {
        // The menu works with its own list of strings. The callback holds a copy, so the index it
        // gets still fits if it runs after this handler has returned.
        const std::vector<std::string> items(std::begin(GannStandardLists), std::end(GannStandardLists));
        const QPoint at = QCursor::pos();
        PopupListMenu(
            GannMenu, this, items,
            [this, items](int i) { GannStandardChosen(items[static_cast<std::size_t>(i)]); }, at.x(), at.y());
    });
    CheckBoxGannPointAngle = NewCheck(page, "Point Angle", Figure->Gan_Fan_Point_Angle);
    // EnableControls leaves this box enabled just while "Point Angle" is checked; its stored value
    // is not changed by that.
    CheckBoxGannVisibleAngle = NewCheck(page, "Visible Angle", Figure->Gan_Fan_Point_Actual_Angle);
    CheckBoxGannMirrored = NewCheck(page, "Mirrored", Figure->Gan_Fan_Mirrored);
    CheckBoxGannPriceMirrored = NewCheck(page, "Price Mirrored", Figure->Gan_Fan_Price_Mirror);
    auto* l = new QVBoxLayout(page);
    l->addWidget(ButtonGannStyle);
    l->addWidget(ButtonGannBase);
    l->addWidget(new QLabel(QStringLiteral("Scale"), page));
    l->addWidget(ComboBoxGannScale);
    l->addWidget(angles);
    l->addWidget(CheckBoxGannPointAngle);
    l->addWidget(CheckBoxGannVisibleAngle);
    l->addWidget(CheckBoxGannMirrored);
    l->addWidget(CheckBoxGannPriceMirrored);
    l->addStretch();
    return page;
}

// Puts a standard list into the box and the figure at once, without the OK button or the ratio
// check.
void TWW_Primitive::GannStandardChosen(const std::string& Caption)
{
    std::string text = Caption;
    // In a menu caption "&" marks the shortcut letter and is no part of the ratios: "&1x2;1x3"
    // becomes "1x2;1x3".
    std::erase(text, '&');
    EditGannLines->setText(ToUnicode(text));
    Figure->Gan_Fan_Lines1 = Text(EditGannLines, 255);
    Changed();
}

// --- the entry --------------------------------------------------------------------------------------

bool EditPrimitiveProperties(TPrimitiveAbstract& Figure, QWidget* ChartBox, const std::string& DiscardCaption,
                             std::vector<TPrimitiveAbstract*>* FigureGroup, double PricePerPixel,
                             double TimePerPixel)
{
    auto* figure = dynamic_cast<TPrimitive*>(&Figure);
    // A figure that is not a TPrimitive has no page here. No dialog opens, and false tells the
    // caller to keep the figure.
    if (!figure) return false;
    auto dialog = std::make_unique<TWW_Primitive>(*figure, ChartBox, DiscardCaption, FigureGroup,
                                                  PricePerPixel, TimePerPixel);
    dialog->setFont(QApplication::font());
    // Sized before it is placed, so the placing works with the size the window will have.
    dialog->FitToScreen();
    PlaceControlAtCursor(dialog.get(), true, true);
    dialog->FitToScreen(); // the place at the cursor kept inside the screen
    dialog->DeleteRequested = false;
    const int result = platform::RunModal(*dialog);
    // The steps memo has no change handler of its own on this path, so its text is taken over
    // here, after OK and before the dialog is destroyed.
    if (result == platform::mrOk) dialog->StoreSteps();
    // True after the discard button, false after OK and after a plain Cancel or Escape. The flag
    // has to be read while the dialog still exists.
    const bool deleted = result != platform::mrOk && dialog->DeleteRequested;
    // The dialog is destroyed before returning because its destructor still uses the figure, which
    // the caller may delete as soon as it gets true.
    dialog.reset();
    return deleted;
}

} // namespace qv
