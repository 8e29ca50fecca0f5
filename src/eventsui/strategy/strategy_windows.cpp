#include "eventsui/strategy/strategy_windows.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/controls/orvu_check_list_box.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

namespace qv {

namespace {

// Called after a drawing loop so that the colour, width and style left by the last curve do not
// carry over into whatever the caller draws next on the same canvas.
void ResetPen(platform::Canvas& Canvas)
{
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

// The list of the table's elements: "Stock Chart" ticked, then a line per element in its colour,
// ticked as Ticked says.
void FillList(TOrvuCheckListBox& List, const std::function<bool(const TStrategyElement&)>& Ticked,
              std::vector<TStrategyElement*>* Elements)
{
    List.Items().Clear();
    // Elements is kept parallel to the lines, so it starts with a null for the "Stock Chart" line.
    // With two elements it ends as {null, e1, e2}. The pointers are not owned. A null Elements
    // means the caller wants only the visible list.
    if (Elements) Elements->assign(1, nullptr);
    List.Items().Add(StockChartLine);
    List.SetChecked(0, csChecked);
    List.RowColors[0] = platform::clBlack;
    const TStrategyTable& table = ProgramStrategyTable();
    for (int slot = 1; slot <= StrategySlotCount; ++slot) {
        TStrategyElement* e = table.Element(slot);
        if (!e) continue;
        const int line = List.Items().Add(e->Name);
        List.SetChecked(line, Ticked(*e) ? csChecked : csUnchecked);
        // Add returns the new line's index, which is also the index of its colour. The bound
        // protects against a colour array shorter than the list.
        if (line < static_cast<int>(List.RowColors.size()))
            List.RowColors[static_cast<std::size_t>(line)] = e->Color;
        if (Elements) Elements->push_back(e);
    }
    List.viewport()->update();
}

// A line outside the list counts as unticked, so callers may pass a slot number that has no line
// yet.
bool Ticked(const TOrvuCheckListBox& List, int Line)
{
    return Line >= 0 && Line < List.Items().Count() && List.GetChecked(Line) == csChecked;
}

} // namespace

// ---- "Trader's Strategy" ----

TSS_StratNew::TSS_StratNew(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("SS_StratNew"));
    setWindowTitle(QStringLiteral("Trader's Strategy"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowOpacity(200.0 / 255.0);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "D", "Delete");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "C", "Clear");
    SpeedButton3 = platform::MakeToolButton(this, "SpeedButton3", "S", "Style");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "+", "Sum");
    SpeedButton5 = platform::MakeToolButton(this, "SpeedButton5", "E", "Export");
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Fnd", "Fnd");
    for (QToolButton* b :
         {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        bar->addWidget(b);
    root->addLayout(bar);
    CheckListBox1 = new TOrvuCheckListBox(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    root->addWidget(CheckListBox1);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "-> Clipboard");
    root->addWidget(BitBtn1);
    // Comes before OnStateChanged is assigned, so ticking the initial stock line cannot reach
    // LineChecked and send a broadcast from a half-built window.
    ResetChartList();
    CheckListBox1->OnStateChanged = [this](TOrvuCheckListBox*, int Index, TCheckState State) {
        LineChecked(Index, State == csChecked);
    };
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { DeleteClick(); });
    QObject::connect(SpeedButton2, &QToolButton::clicked, this, [this] { ClearClick(); });
    QObject::connect(SpeedButton3, &QToolButton::clicked, this, [this] { StyleClick(); });
    QObject::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SumClick(); });
    QObject::connect(SpeedButton5, &QToolButton::clicked, this, [this] { ExportClick(); });
    QObject::connect(SpeedButton6, &QToolButton::clicked, this, [this] { FndClick(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { ClipboardClick(); });
    // Selection changes are picked up by polling: each tick enables or disables the buttons that
    // need a selected element. The direct call at the end sets the right state before the first
    // tick.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
    Timer1Timer();
}

TSS_StratNew::~TSS_StratNew() = default;

// The base class handles the event first; FormShow then runs on every show, not just the first.
void TSS_StratNew::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

// Each show forgets the cursor moment and goes back to the full range. Bars count from 1, so the
// range is 1..GlobalBarCount inclusive. The cursor line returns to pictures with the next
// level-mark message.
void TSS_StratNew::FormShow()
{
    MakeListIcons();
    CursorT = EmptyValue;
    FirstBar = 1;
    LastBar = GlobalBarCount;
}

void TSS_StratNew::MakeListIcons()
{
    // The list's three buttons: Delete a yellow disc with a red rim, Clear and Style two glyphs of the
    // symbol font (the cross in a circle, the filled square), drawn through the program's glyph path.
    constexpr int Size = 16;
    // Renders one icon on a transparent 16 x 16 image. The inner block ends the painter before the
    // image is converted, because a QImage should not be read while a QPainter is still active on
    // it.
    const auto icon = [&](const std::function<void(platform::Canvas&)>& Draw) {
        QImage image(Size, Size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            platform::Canvas canvas(&painter);
            Draw(canvas);
        }
        return QIcon(QPixmap::fromImage(image));
    };
    const auto glyph = [&](unsigned char Code) {
        return icon([Code](platform::Canvas& Canvas) {
            Canvas.font.Name = platform::kSymbolFontName;
            Canvas.font.SetHeight(Size - 2);
            Canvas.font.Color = platform::clBlack;
            Canvas.brush.Style = platform::BrushStyle::Clear;
            // The cast keeps the glyph code as a single byte, also for codes above 127. The text
            // is then centred by its measured width: a 10 pixel glyph starts at (16 - 10) / 2 = 3.
            const std::string text(1, static_cast<char>(Code));
            Canvas.TextOut((Size - Canvas.TextWidth(text)) / 2, 0, text);
        });
    };
    ListIcons = {icon([](platform::Canvas& Canvas) {
                     Canvas.pen.Color = platform::clRed;
                     Canvas.pen.Width = 2;
                     Canvas.brush.Color = platform::RGBColor(255, 255, 0);
                     Canvas.Ellipse(2, 2, Size - 1, Size - 1);
                 }),
                 glyph(StrategyClearGlyph), glyph(StrategyStyleGlyph)};
    // The order must match that of ListIcons: delete, clear, style. Once icons are set, the
    // letters given in the constructor are no longer shown on these three buttons.
    QToolButton* buttons[] = {SpeedButton1, SpeedButton2, SpeedButton3};
    for (std::size_t i = 0; i < ListIcons.size(); ++i) {
        buttons[i]->setIcon(ListIcons[i]);
        buttons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

// WM_STRATEGY_LIST_CHANGED, which this window sends itself, is deliberately not among the handled
// messages here: the sender has already updated its own list, so ticking a line does not rebuild
// the list under the click.
void TSS_StratNew::OnMessage(int message, platform::WParam, platform::LParam)
{
    if (message == platform::WM_STRATEGY_CURVE_ADDED)
        RebuildLists();
    else if (message == platform::WM_LEVEL_MARK_CHANGED)
        CursorT = GetLevelMark(LevelMark);
}

// Ticks are restored from each element's Selected flag, which LineChecked maintains, so a rebuild
// keeps the user's choice. ElementList is refilled in the same pass.
void TSS_StratNew::RebuildLists()
{
    FillList(
        *CheckListBox1, [](const TStrategyElement& e) { return e.Selected; }, &ElementList);
}

// Empties only the visible list and ElementList; the table keeps its elements. A caller that wants
// them gone must free them as well, as ClearClick does.
void TSS_StratNew::ResetChartList()
{
    CheckListBox1->Items().Clear();
    CheckListBox1->Items().Add(StockChartLine);
    CheckListBox1->SetChecked(0, csChecked);
    ElementList.assign(1, nullptr);
    CheckListBox1->viewport()->update();
}

// Includes the "Stock Chart" line, so an empty strategy gives 1 and two elements give 3.
int TSS_StratNew::LineCount() const
{
    return CheckListBox1->Items().Count();
}

bool TSS_StratNew::LineTicked(int Line) const
{
    return Ticked(*CheckListBox1, Line);
}

// Draws the ticked elements through Draw, which takes no bar range; DrawCurves is the variant for
// a given range.
void TSS_StratNew::DrawCurvesWhole(platform::Canvas& Canvas, const TRect& Rect, int Series)
{
    const TStrategyTable& table = ProgramStrategyTable();
    for (int slot = 1; slot <= StrategySlotCount && slot < LineCount(); ++slot)
        if (TStrategyElement* e = table.Element(slot); e && LineTicked(slot)) e->Draw(Canvas, Rect, Series);
    ResetPen(Canvas);
}

// Same selection rule as DrawCurvesWhole, but limited to bars First..Last. Series is passed on to
// each element, and the pen is reset afterwards.
void TSS_StratNew::DrawCurves(platform::Canvas& Canvas, const TRect& Rect, int Series, int First, int Last)
{
    const TStrategyTable& table = ProgramStrategyTable();
    for (int slot = 1; slot <= StrategySlotCount && slot < LineCount(); ++slot)
        if (TStrategyElement* e = table.Element(slot); e && LineTicked(slot))
            e->DrawRange(Canvas, Rect, First, Last, Series);
    ResetPen(Canvas);
}

TStrategyElement* TSS_StratNew::SelectedElement() const
{
    // Line k shows slot k; the table is asked, so that an element freed meanwhile is not used.
    const int k = CheckListBox1->ItemIndex();
    // Index 0 is the stock chart and -1 means no selection; both give null, so commands that start
    // here never act on the stock line.
    if (k < 1 || k >= LineCount()) return nullptr;
    return ProgramStrategyTable().Element(k);
}

// The first button needs only a selected element, while Export and Fnd also need it to be a
// summable curve. The click handlers repeat these tests, since the button state can be one tick
// old.
void TSS_StratNew::Timer1Timer()
{
    const TStrategyElement* e = SelectedElement();
    SpeedButton1->setEnabled(e != nullptr);
    const bool curve = e && e->IsSummableCurve();
    SpeedButton5->setEnabled(curve);
    SpeedButton6->setEnabled(curve);
}

void TSS_StratNew::LineChecked(int Line, bool Checked)
{
    if (TStrategyElement* e = Line >= 1 ? ProgramStrategyTable().Element(Line) : nullptr)
        e->Selected = Checked;
    platform::BroadcastToForms(platform::WM_STRATEGY_LIST_CHANGED, 0, 0);
}

// Removes the selected line from ElementList, the visible list and the table in one go. All three
// use the same index k, so leaving one out would shift every later line against its slot.
void TSS_StratNew::DeleteClick()
{
    // The index is kept in k because the selection may change once the line has been deleted.
    const int k = CheckListBox1->ItemIndex();
    if (!SelectedElement()) return;
    if (k < static_cast<int>(ElementList.size())) ElementList.erase(ElementList.begin() + k);
    CheckListBox1->Items().Delete(k);
    // LineCount is already one smaller in the loop below. With 4 lines and k = 2, 3 lines remain
    // and the loop runs once, copying colour 3 to position 2.
    ProgramStrategyTable().Delete(k);
    // The colours of the later lines move up with them.
    for (int line = k; line < LineCount() && line + 1 < static_cast<int>(CheckListBox1->RowColors.size());
         ++line)
        CheckListBox1->RowColors[static_cast<std::size_t>(line)] =
            CheckListBox1->RowColors[static_cast<std::size_t>(line + 1)];
    // Dropping the selection keeps a second click on Delete from removing the element that has
    // just moved up into line k.
    CheckListBox1->SetItemIndex(-1);
    CheckListBox1->viewport()->update();
    platform::BroadcastToForms(platform::WM_STRATEGY_LIST_CHANGED, 0, 0);
}

// The elements are freed first and the list is reset straight after, so no line or ElementList
// pointer is left for a freed element when the broadcast goes out.
void TSS_StratNew::ClearClick()
{
    FreeAllStrategyElements();
    ResetChartList();
    platform::BroadcastToForms(platform::WM_STRATEGY_LIST_CHANGED, 0, 0);
}

void TSS_StratNew::StyleClick()
{
    TStrategyElement* e = SelectedElement();
    if (!e) return;
    // The dialog edits signed copies, so the element stays untouched unless the dialog returns
    // true.
    auto color = static_cast<std::int32_t>(e->Color);
    std::int32_t width = e->Width;
    if (EditLineColorAndWidth(color, width)) {
        e->Color = static_cast<std::uint32_t>(color);
        e->Width = width;
    }
    // The row colour is read back from the element, so it is right whether or not the dialog was
    // accepted. The redraw is needed because RowColors is a plain array that does not repaint the
    // list.
    const int k = CheckListBox1->ItemIndex();
    if (k < static_cast<int>(CheckListBox1->RowColors.size()))
        CheckListBox1->RowColors[static_cast<std::size_t>(k)] = e->Color;
    CheckListBox1->viewport()->update();
    platform::BroadcastToForms(platform::WM_STRATEGY_LIST_CHANGED, 0, 0);
}

// A sum needs at least two summable curves; with none or one, only a message appears. The form
// lives on the stack for the length of the modal run, and its series and profile must be set
// beforehand because its FormShow and Paint use them.
void TSS_StratNew::SumClick()
{
    if (SummableCurveCount(ProgramStrategyTable()) <= 1) {
        platform::MessageBox(TooFewCurvesMessage, "", platform::MessageButtons::Ok);
        return;
    }
    TSS_StratS sum;
    sum.FindDynamic = FindDynamic;
    // The session's profile as it is now (it is made and freed with the LBC).
    const TAnalysisSession* session = ProgramSession();
    sum.Profile = session ? session->LbcProfile.get() : Profile;
    sum.setFont(font());
    platform::RunModal(sum);
}

void TSS_StratNew::ExportClick()
{
    const TStrategyElement* e = SelectedElement();
    if (!e || !e->IsSummableCurve() || !FindDynamic) return;
    // The window belongs to this function and is freed when the modal run ends. It gets a pointer
    // to the time zone, not a copy, so the series has to stay alive until then.
    std::unique_ptr<TDD_SaveTimeSeries> window(CreateSaveTimeSeriesForm(1, ""));
    window->TimeZone = &FindDynamic->TimeSet.TimeZone();
    for (const auto& [t, v] : StrategyExportPairs(*e, *FindDynamic))
        window->Points.Add(t, v, 0);
    platform::RunModal(*window);
}

void TSS_StratNew::FndClick()
{
    const TStrategyElement* e = SelectedElement();
    if (!e || !e->IsSummableCurve() || !FindDynamic) return;
    platform::FileDialogOptions options;
    options.filter = "Fundamentals|*.fnd";
    options.initialDir = ProgramFolder("Fundamentals");
    // Made before the dialog opens, so that its starting folder exists even on first use.
    std::filesystem::create_directories(options.initialDir);
    const std::optional<std::string> name = platform::SaveFileName(options);
    if (!name) return;
    std::filesystem::path file(*name);
    // Forces the extension whatever was typed: both "gold" and "gold.txt" become "gold.fnd".
    file.replace_extension(".fnd");
    // A FileError from the save is shown to the user, and the window carries on.
    try {
        platform::SaveFileAtomically(file, FundamentalSeriesBytes(*e, *FindDynamic));
    } catch (const platform::FileError& error) {
        platform::ShowMessage(error.what());
    }
    QCoreApplication::processEvents();
}

// Renders off screen at the requested size, on white: the ticked curves first, then the cursor
// line and the title box. Without a series only the curves are drawn, since the other two need its
// times.
QImage TSS_StratNew::Picture(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    const TRect rect{0, 0, Width, Height};
    DrawCurves(canvas, rect, 0, FirstBar, LastBar);
    if (FindDynamic) {
        const TFindDynamic& fd = *FindDynamic;
        const double t1 = fd.TOfIndex(FirstBar), t2 = fd.TOfIndex(LastBar);
        // The bounds are strict, so a cursor exactly on the first or last bar gets no line, nor
        // does an empty one. The moment is mapped linearly: t1 = 10, t2 = 20 and a cursor at 15 in
        // an 800 pixel picture lie near x = 400.
        if (!IsEmptyValue(CursorT) && CursorT > t1 && CursorT < t2) {
            canvas.pen.Color = 0x808000;
            const int x = ValueToPixel(rect.Left, rect.Right, t1, t2, CursorT);
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, rect.Bottom);
        }
        DrawTitleBox(fd, canvas, rect, true);
    }
    return image;
}

// AskPictureSize leaves the accepted size in the shared PictureWidth and PictureHeight, which are
// read only after it returns true.
void TSS_StratNew::ClipboardClick()
{
    if (!AskPictureSize()) return;
    platform::SetClipboardImage(Picture(PictureWidth, PictureHeight));
}

// ---- the hidden "Trader's Strategy" ----

TSS_Strat::TSS_Strat(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("SS_Strat"));
    setWindowTitle(QStringLiteral("Trader's Strategy"));
    auto* root = new QVBoxLayout(this);
    CheckListBox1 = new TOrvuCheckListBox(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    root->addWidget(CheckListBox1);
    RebuildLists();
}

void TSS_Strat::OnMessage(int message, platform::WParam, platform::LParam)
{
    if (message == platform::WM_STRATEGY_CURVE_ADDED) RebuildLists();
}

// Ticks every line and ignores the elements' Selected flags, so unticking a curve in the floating
// window does not hide it here. No element pointers are kept.
void TSS_Strat::RebuildLists()
{
    FillList(
        *CheckListBox1, [](const TStrategyElement&) { return true; }, nullptr);
}

void TSS_Strat::DrawCurvesWhole(platform::Canvas& Canvas, const TRect& Rect)
{
    const TStrategyTable& table = ProgramStrategyTable();
    for (int slot = 1; slot <= StrategySlotCount; ++slot)
        if (TStrategyElement* e = table.Element(slot); e && Ticked(*CheckListBox1, slot))
            e->Draw(Canvas, Rect, 0);
    ResetPen(Canvas);
}

// Needs no LineCount bound in the loop, because Ticked answers false for a slot beyond the list.
void TSS_Strat::DrawCurves(platform::Canvas& Canvas, const TRect& Rect, int First, int Last)
{
    const TStrategyTable& table = ProgramStrategyTable();
    for (int slot = 1; slot <= StrategySlotCount; ++slot)
        if (TStrategyElement* e = table.Element(slot); e && Ticked(*CheckListBox1, slot))
            e->DrawRange(Canvas, Rect, First, Last, 0);
    ResetPen(Canvas);
}

// ---- 'Sum' ----

TSS_StratS::TSS_StratS(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("SS_StratS"));
    setWindowTitle(QStringLiteral("Sum"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    // The button index is cast straight to TBarViewStep, so the order of captions and hints must
    // stay the same as that of the enum's values.
    const char* captions[5] = {"All", "<>", "><", ">>", "<<"};
    const char* hints[5] = {"All bars", "Widen", "Narrow", "Move later", "Move earlier"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "SpeedButton" + std::to_string(i + 1);
        SpeedButtons[i] = platform::MakeToolButton(this, name.c_str(), captions[i], hints[i]);
        tools->addWidget(SpeedButtons[i]);
        QObject::connect(SpeedButtons[i], &QToolButton::clicked, this,
                         [this, i] { Step(static_cast<TBarViewStep>(i)); });
    }
    tools->addStretch();
    left->addLayout(tools);
    PaintBox1 = new TFlickerFreePaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(400, 300);
    PaintBox1->setCursor(Qt::CrossCursor);
    // With tracking on, move events arrive without a pressed button; the event filter needs them
    // to show the time under the pointer.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* W, platform::Canvas& Canvas) {
        Paint(Canvas, TRect{0, 0, W->width(), W->height()});
    };
    left->addWidget(PaintBox1, 1);
    root->addLayout(left, 1);

    auto* group = new QGroupBox(QStringLiteral("Strategy Elements"), this);
    auto* side = new QVBoxLayout(group);
    auto* scroll = new QScrollArea(group);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    RowsBox = new QVBoxLayout(rows);
    RowsBox->setAlignment(Qt::AlignTop);
    scroll->setWidget(rows);
    side->addWidget(scroll, 1);
    Label1 = new QLabel(QStringLiteral("...."), group);
    side->addWidget(Label1);
    BitBtn3 = platform::MakeButton(group, "BitBtn3", "Try");
    BitBtn1 = platform::MakeButton(group, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(group, "BitBtn2", "Cancel");
    CheckBox1 = new QCheckBox(QStringLiteral("Draw Stock"), group);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Strategy"), group);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn1, BitBtn2, CheckBox1, CheckBox2})
        side->addWidget(w);
    root->addWidget(group);
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { TryClick(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    QObject::connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
}

TSS_StratS::~TSS_StratS() = default;

// FormShow appends a row per curve, so it may run only once; showing the form again would
// otherwise double the rows.
void TSS_StratS::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    if (!shown_) FormShow();
    shown_ = true;
}

void TSS_StratS::FormShow()
{
    // Rows, RowChecks and RowWeights are filled in step, and index i means the same curve in all
    // three. ComputeSum relies on this.
    Rows = StrategySumRows(ProgramStrategyTable());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const TStrategyElement& e = *Rows[i].Element;
        auto* panel = new QWidget(RowsBox->parentWidget());
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, platform::ToQColor(0xA9FFFF));
        panel->setPalette(pal);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(3, 2, 3, 1);
        auto* name = new QLabel(platform::ToUnicode(e.Name), panel);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        // A curve whose colour equals the row's background would have an unreadable name, so that
        // one case is written in black.
        QPalette text = name->palette();
        text.setColor(QPalette::WindowText,
                      platform::ToQColor(e.Color == 0xA9FFFF ? platform::clBlack : e.Color));
        name->setPalette(text);
        auto* check = new QCheckBox(panel);
        check->setChecked(true);
        auto* weight = new QDoubleSpinBox(panel);
        // Range and decimals must be set before the value. With the spin box defaults of 0..99.99
        // and two decimals, a weight of 0.12345 would be stored as 0.12. The signals are connected
        // later still, so filling the box does not start a recompute.
        weight->setRange(-1e10, 1e10);
        weight->setDecimals(7);
        weight->setFont(bold);
        weight->setValue(Rows[i].Weight);
        row->addWidget(name);
        row->addWidget(check);
        row->addWidget(weight);
        RowsBox->addWidget(panel);
        RowChecks.push_back(check);
        RowWeights.push_back(weight);
        // A bar curve's row recomputes at once; the other kinds wait for 'Try'.
        if (dynamic_cast<const TCurveElement*>(&e)) {
            QObject::connect(check, &QCheckBox::toggled, this, [this] { TryClick(); });
            QObject::connect(weight, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                             [this] { TryClick(); });
        }
    }
    // The first sum is computed before the first paint, which draws SumCurve. The view then starts
    // with all bars and the series' whole time span.
    ComputeSum();
    View = {1, GlobalBarCount};
    if (FindDynamic) {
        FirstT = FindDynamic->TMin;
        LastT = FindDynamic->TMax;
    }
}

// Copies the ticks and weights from the controls into Rows, then recomputes SumCurve over all
// bars, not just those in view. Moving the view therefore needs no new sum.
void TSS_StratS::ComputeSum()
{
    for (std::size_t i = 0; i < Rows.size() && i < RowChecks.size(); ++i) {
        Rows[i].Ticked = RowChecks[i]->isChecked();
        Rows[i].Weight = RowWeights[i]->value();
    }
    ComputeStrategySum(Rows, GlobalBarCount, SumCurve);
}

void TSS_StratS::TryClick()
{
    ComputeSum();
    PaintBox1->update();
}

// The one place where a view change is applied. View holds bars and FirstT and LastT the matching
// moments; Paint uses the former for curves and the latter for prices and the time scale, so the
// two must change together or they would drift apart on screen.
void TSS_StratS::SetView(TBarView NewView)
{
    View = NewView;
    if (FindDynamic) {
        FirstT = BarViewMoment(FindDynamic->TMin, FindDynamic->TMax, View.First, GlobalBarCount);
        LastT = BarViewMoment(FindDynamic->TMin, FindDynamic->TMax, View.Last, GlobalBarCount);
    }
    PaintBox1->update();
}

void TSS_StratS::Step(TBarViewStep Kind)
{
    SetView(StepBarView(View, Kind, GlobalBarCount));
}

// X1 and X2 are paint box pixels, read against the chart area stored by the last Paint.
void TSS_StratS::Drag(int X1, int X2)
{
    SetView(DragBarView(View, X1, X2, chart_.Left, chart_.Right, GlobalBarCount));
}

void TSS_StratS::OkClick()
{
    // The builder runs inside the hand-over, while this form and SumCurve still exist, so
    // capturing this is enough. The form closes only after that.
    HandCurveToStrategy(SumCurveName, [this]() -> std::unique_ptr<TStrategyElement> {
        return TCurveElement::Create(FindDynamic, SumCurve, SumCurveName, -1);
    });
    SetModalResult(platform::mrOk);
}

void TSS_StratS::Paint(platform::Canvas& Canvas, const TRect& Box)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Box.Left, Box.Top, Box.Right, Box.Bottom);
    // A tenth of the width goes to the price scale and the lower quarter to the time scale. For a
    // 500 x 400 box the chart covers x 50..500 and y 0..300, and the time strip y 300..400.
    const int scaleWidth = (Box.Right - Box.Left) / 10;
    const int chartBottom = Box.Top + (Box.Bottom - Box.Top) * 3 / 4;
    // Stored before the early return, because Drag and the pointer's time label use it between
    // paints.
    chart_ = TRect{Box.Left + scaleWidth, Box.Top, Box.Right, chartBottom};
    const TRect timeStrip{chart_.Left, chartBottom, Box.Right, Box.Bottom};
    if (!FindDynamic) return;
    TTime_Set& s = FindDynamic->TimeSet;
    // Comes before the drawing below, which reads the visible minimum and maximum for the shown
    // period.
    s.CalcRangesInPeriod(false, FirstT, LastT, 10000.0);
    if (s.Count() > 0) {
        if (CheckBox1->isChecked() && PriceBarsShown)
            PaintBars(s, Canvas, chart_, TRect{}, s.SlotColor[3], s.SlotColor2[3], FirstT, LastT, 0, 10000.0,
                      ProgramChartLook());
        // Skipped when the box is under 10 pixels wide, which leaves no room for a scale, or when
        // the visible prices have no spread to mark.
        if (scaleWidth > 0 && s.VisibleMax[3] > s.VisibleMin[3])
            DrawPriceScale(Canvas, TRect{Box.Left, chart_.Top, chart_.Left, chart_.Bottom}, 1,
                           s.VisibleMin[3], s.VisibleMax[3], "");
        Canvas.pen.Color = platform::clBlack;
        Canvas.MoveTo(chart_.Left, chart_.Bottom);
        Canvas.LineTo(chart_.Right, chart_.Bottom);
        FindDynamic->DrawTimeScale(Canvas, timeStrip, FirstT, LastT);
    }
    // Draws every row's curve, whatever its tick. The rows hold const pointers and DrawRange is
    // not const, hence the cast.
    if (CheckBox2->isChecked())
        for (const TSumRow& row : Rows)
            const_cast<TStrategyElement*>(row.Element)->DrawRange(Canvas, chart_, View.First, View.Last, 0);
    // The limits are taken from the bars in view, so the sum fills the chart height at each zoom.
    // It is drawn after the single curves to lie on top of them.
    SumCurve.UpdateMinMaxInRange(View.First, View.Last);
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 3;
    SumCurve.DrawPolyline(Canvas, chart_, View.First, View.Last, SumCurve.Min, SumCurve.Max);
    ResetPen(Canvas);
    if (Profile) Profile->DrawLBCLine(Canvas, chart_, FirstT, LastT);
}

bool TSS_StratS::eventFilter(QObject* watched, QEvent* event)
{
    // The filter watches the paint box only. Its events are observed, not swallowed: each one
    // still goes on to the base class at the end.
    if (watched != PaintBox1) return platform::Form::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        pressX_ = static_cast<QMouseEvent*>(event)->position().toPoint().x();
    } else if (event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        // The width test avoids a division by zero before the first paint. The time is linear in
        // x: FirstT = 100, LastT = 200 and a chart from 50 to 250 give 125 at x = 100. Left of the
        // chart the result lies before FirstT.
        if (FindDynamic && chart_.Right > chart_.Left) {
            const double t = FirstT + (LastT - FirstT) * (x - chart_.Left) / (chart_.Right - chart_.Left);
            Label1->setText(
                platform::ToUnicode(FindDynamic->TimeSet.DateTimeTextFull(0, false, false, false, false, t)));
        }
    } else if (event->type() == QEvent::MouseButtonRelease && pressX_ != -10000) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        const int from = pressX_;
        // -10000 means that no press is pending, so a release without a press is ignored. It is
        // restored before Drag, so one press gives one drag at most.
        pressX_ = -10000;
        Drag(from, x);
    }
    return platform::Form::eventFilter(watched, event);
}

// ---- the standing windows ----

TSS_StratNew* StrategyWindow()
{
    return dynamic_cast<TSS_StratNew*>(platform::FindFormOfClass(StrategyWindowClass));
}

TSS_Strat* HiddenStrategyWindow()
{
    return dynamic_cast<TSS_Strat*>(platform::FindFormOfClass(HiddenStrategyWindowClass));
}

} // namespace qv
