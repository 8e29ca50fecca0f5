/*
 * Implements the "Main Window View" settings dialog in two layouts, a tabbed one and a compact
 * one, over a shared base that creates and wires the common controls. Showing a dialog runs
 * LoadControls, which copies the settings into the controls with signals blocked; a user's edit
 * goes the other way, into a program-wide setting or the connected series, and mostly ends in a
 * broadcast that makes the charts repaint. Edits that concern one indicator go through the
 * selected list row, which a table maps to a slot of the series. The install function registers
 * both classes and adds hooks that connect the tabbed dialog to a session. Series, FindDynamic and
 * Profile are borrowed pointers and may be null.
 */
#include "chart/ui/views/main_view_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "chart/views/view_rules.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

void Broadcast(int Message)
{
    platform::BroadcastToForms(Message, 0, 0);
}

// Returns the widget with its concrete type, so that creation, naming and assignment to a member
// fit in one expression.
template <class W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The colour goes through platform::ToQColor because the settings hold platform colour values,
// while a style sheet wants the #rrggbb form.
void PaintSwatch(QToolButton* Button, std::uint32_t Colour)
{
    Button->setStyleSheet(
        QStringLiteral("background-color: %1").arg(platform::ToQColor(Colour).name(QColor::HexRgb)));
}

// A labelled row for a form layout of its own.
QHBoxLayout* Row(QBoxLayout* Into, const char* Caption, QWidget* Control)
{
    auto* row = new QHBoxLayout;
    if (Caption) row->addWidget(new QLabel(QString::fromLatin1(Caption), Control->parentWidget()));
    row->addWidget(Control);
    // The stretch is added before the row is returned, so a widget that a caller appends to the
    // result stands after the gap, at the far end of the row.
    row->addStretch(1);
    Into->addLayout(row);
    return row;
}

} // namespace

// Creates the controls common to both dialogs and connects them, but places none of them: the
// derived constructor puts them into its layouts, and the values come later from LoadControls.
// Compact limits the bar styles and the margin ranges and makes the window a little more
// transparent, 210/255 or about 82% opaque against about 94%.
TMainViewDialog::TMainViewDialog(bool Compact) : compact_(Compact)
{
    setWindowTitle(QStringLiteral("Main Window View"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowOpacity((Compact ? 210 : 240) / 255.0);
    // -1 marks a list row that has no slot behind it.
    rowSlots_.fill(-1);

    CheckPriceChart = Named(new QCheckBox(QStringLiteral("Price Chart"), this), "CheckPriceChart");
    ComboStyle = Named(new QComboBox(this), "ComboStyle");
    ComboStyle->addItems(
        {QStringLiteral("Close Line"), QStringLiteral("Bar"), QStringLiteral("Candle sticks")});
    // This entry has index 3 and exists in the full dialog only. A series with bar style 3
    // therefore shows no selection in the compact dialog, and Apply then leaves the style as it
    // is.
    if (!Compact) ComboStyle->addItem(QStringLiteral("Colored Bar"));
    ListIndicators = Named(new QListWidget(this), "ListIndicators");
    ColourGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < ColourGrid.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Colour%1").arg(i));
        b->setCheckable(true);
        b->setFixedSize(16, 16);
        PaintSwatch(b, ViewGridColours[i]);
        ColourGrid[i] = b;
        // The button id equals its index in ViewGridColours, which is what ColourChosen receives.
        ColourGroup->addButton(b, static_cast<int>(i));
    }
    SpinW = platform::MakeSpin(this, "SpinW", 1, 10);
    ButtonDelete = Named(new QPushButton(QStringLiteral("Delete"), this), "ButtonDelete");
    ButtonDelAll = Named(new QPushButton(QStringLiteral("Del All"), this), "ButtonDelAll");
    ButtonSave = Named(new QPushButton(QStringLiteral("Save index into file"), this), "ButtonSave");
    ButtonStats = Named(new QPushButton(QStringLiteral("?"), this), "ButtonStats");
    ButtonDelete->setEnabled(false);
    // The compact range is narrower than the stored value may be. A margin of 500 shows there as
    // 70, but LoadControls sets it with signals blocked, so the setting stays 500 until the user
    // edits the box.
    SpinTop = platform::MakeSpin(this, "SpinTop", 0, Compact ? 70 : 3000);
    SpinBottom = platform::MakeSpin(this, "SpinBottom", 0, Compact ? 70 : 3000);
    SpinLbc = platform::MakeSpin(this, "SpinLbc", 1, 15000);
    SpinValidate = platform::MakeSpin(this, "SpinValidate", 0, 100);
    SpinThickness = platform::MakeSpin(this, "SpinThickness", 1, 10);

    connect(CheckPriceChart, &QCheckBox::toggled, this, [this] { Repaint(); });
    // activated is emitted for a user's choice only, unlike toggled and valueChanged, which also
    // follow changes made by code.
    connect(ComboStyle, &QComboBox::activated, this, [this] { Repaint(); });
    connect(ListIndicators, &QListWidget::currentRowChanged, this, [this] { IndicatorSelected(); });
    connect(ListIndicators, &QListWidget::itemChanged, this, [this] { Repaint(); });
    connect(ColourGroup, &QButtonGroup::idClicked, this, [this](int Id) { ColourChosen(Id); });
    connect(SpinW, &QSpinBox::valueChanged, this, [this](int V) {
        const int slot = SelectedSlot();
        // The box is also set by IndicatorSelected when another row is chosen; with busy_ set such
        // a change is not written to the series.
        if (busy_ || slot < 0 || !Series) return;
        Series->SlotWidth[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(V);
        Repaint();
    });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(ButtonDelAll, &QPushButton::clicked, this, [this] { DelAllClick(); });
    connect(ButtonStats, &QPushButton::clicked, this, [this] { StatsClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveIndexClick(); });
    // The margin boxes write their global setting directly and need no series, so they work before
    // the dialog is connected to one.
    connect(SpinTop, &QSpinBox::valueChanged, this, [](int V) {
        Expand_MaxV_For_Close = V;
        Broadcast(platform::WM_REPAINT_CHARTS);
    });
    connect(SpinBottom, &QSpinBox::valueChanged, this, [](int V) {
        Expand_MinV_For_Close = V;
        Broadcast(platform::WM_REPAINT_CHARTS);
    });
    connect(SpinLbc, &QSpinBox::valueChanged, this, [](int V) {
        LBC_View_Left_Margin_For_MinV_MaxV = V;
        Broadcast(platform::WM_REPAINT_CHARTS);
    });
    connect(SpinValidate, &QSpinBox::valueChanged, this, [this] { ValidateChanged(); });
    connect(SpinThickness, &QSpinBox::valueChanged, this, [this] { Repaint(); });

    // Every 300 ms the timer brings the enabled state of two controls up to date, so the code that
    // changes the selection or the style need not do it.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
}

// Defined here, where platform::Timer is a complete type, as the unique_ptr in timer_ needs for
// deleting it.
TMainViewDialog::~TMainViewDialog() = default;

// Rows and slots differ because slots without a name get no row. With names in slots 0, 3 and 7
// the rows 0, 1 and 2 map to these, so row 2 gives 7. A row outside the table, such as the -1 of
// an empty selection, gives -1.
int TMainViewDialog::slotOfRow(int Row) const
{
    return Row >= 0 && Row < static_cast<int>(rowSlots_.size()) ? rowSlots_[static_cast<std::size_t>(Row)]
                                                                : -1;
}

// Also gives -1 when there is no series, so a caller that has tested for a negative slot may use
// Series without a test of its own.
int TMainViewDialog::SelectedSlot() const
{
    return Series ? slotOfRow(ListIndicators->currentRow()) : -1;
}

// Rebuilds the rows and the row-to-slot table together; they must always change as a pair, since
// Apply writes the check marks back through the table.
void TMainViewDialog::FillIndicatorList()
{
    Filling([this] {
        // The row number is remembered, not the slot. After a deletion the selection thus falls on
        // whatever now stands in that row, or on nothing if the list has become too short: row 4
        // of five rows is gone when four are left.
        const int remembered = ListIndicators->currentRow();
        // Without the block, clearing and filling would emit currentRowChanged and itemChanged,
        // and their handlers would work on a half-built list.
        const QSignalBlocker block(ListIndicators);
        ListIndicators->clear();
        rowSlots_.fill(-1);
        // Without a series the list stays empty and the whole table holds -1.
        if (!Series) return;
        int row = 0;
        for (int k = 0; k < 16; ++k) {
            const std::string& name = Series->SlotNames[static_cast<std::size_t>(k)];
            if (name.empty()) continue;
            auto* item = new QListWidgetItem(platform::ToUnicode(name), ListIndicators);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Series->ShownSlots.test(static_cast<std::size_t>(k)) ? Qt::Checked
                                                                                     : Qt::Unchecked);
            rowSlots_[static_cast<std::size_t>(row++)] = k;
        }
        if (remembered >= 0 && remembered < ListIndicators->count())
            ListIndicators->setCurrentRow(remembered);
    });
}

// Copies the settings into the shared controls. The derived versions call this first and then load
// their own controls.
void TMainViewDialog::LoadControls()
{
    Filling([this] {
        const QSignalBlocker b1(CheckPriceChart), b2(ComboStyle);
        CheckPriceChart->setChecked(PriceBarsShown);
        // A style with no entry in this dialog's list shows as no selection (-1), which Apply
        // takes as "leave the style alone".
        ComboStyle->setCurrentIndex(Series && Series->BarStyle < ComboStyle->count() ? Series->BarStyle : -1);
    });
    FillIndicatorList();
    // With signals live, each setValue could write a value cut to the box's range back into its
    // setting and start a broadcast.
    const QSignalBlocker b3(SpinTop), b4(SpinBottom), b5(SpinLbc), b6(SpinValidate), b7(SpinThickness);
    SpinTop->setValue(Expand_MaxV_For_Close);
    SpinBottom->setValue(Expand_MinV_For_Close);
    SpinLbc->setValue(LBC_View_Left_Margin_For_MinV_MaxV);
    SpinValidate->setValue(UseForVerify);
    SpinThickness->setValue(GraphStyle_Width);
}

// The reverse of LoadControls for the price chart box, line thickness, bar style and indicator
// check marks. The first two are global settings and are stored even without a series.
void TMainViewDialog::Apply()
{
    PriceBarsShown = CheckPriceChart->isChecked();
    GraphStyle_Width = static_cast<std::uint8_t>(SpinThickness->value());
    if (!Series) return;
    if (ComboStyle->currentIndex() >= 0)
        Series->BarStyle = static_cast<std::uint8_t>(ComboStyle->currentIndex());
    for (int row = 0; row < ListIndicators->count(); ++row) {
        const int slot = slotOfRow(row);
        // A slot may have lost its name since the list was filled; its old row must not switch the
        // slot on or off.
        if (slot < 0 || Series->SlotNames[static_cast<std::size_t>(slot)].empty()) continue;
        Series->ShownSlots.set(static_cast<std::size_t>(slot),
                               ListIndicators->item(row)->checkState() == Qt::Checked);
    }
}

// The common end of most edits: stores the controls, then asks the charts to redraw. While busy_
// is set it does nothing, because controls that are still being filled would be written back as if
// the user had set them.
void TMainViewDialog::Repaint()
{
    if (busy_) return;
    Apply();
    Broadcast(platform::WM_REPAINT_CHARTS);
}

// Loads the colour, width and panel of the newly selected slot into the controls below the list,
// then repaints.
void TMainViewDialog::IndicatorSelected()
{
    const int slot = SelectedSlot();
    if (slot < 0) {
        busy_ = false;
        return;
    }
    Filling([this, slot] {
        const auto s = static_cast<std::size_t>(slot);
        // Slots 0 to 6 cannot be deleted; DeleteClick tests the same limit.
        ButtonDelete->setEnabled(slot >= 7);
        const auto colour = static_cast<std::uint32_t>(Series->SlotColor[s]);
        const auto match = std::find(ViewGridColours.begin(), ViewGridColours.end(), colour);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all of them are cleared. A slot whose colour is not in the grid ends with
        // no button checked.
        ColourGroup->setExclusive(false);
        for (QToolButton* b : ColourGrid)
            b->setChecked(false);
        ColourGroup->setExclusive(true);
        if (match != ViewGridColours.end())
            ColourGrid[static_cast<std::size_t>(match - ViewGridColours.begin())]->setChecked(true);
        // The box starts at 1, so a stored width of 0 shows as 1.
        SpinW->setValue(std::max<int>(1, Series->SlotWidth[s]));
        // Only the tabbed dialog has a panel choice; in the compact one the cast gives null. The
        // clamp matches the six entries of the combo box.
        if (auto* main = dynamic_cast<TSS_S13_QV*>(this)) {
            main->ComboPanel->setCurrentIndex(std::clamp(Series->SlotPanel[s], 0, 5));
            main->ComboPanel->setVisible(slot != 4 && Series->SlotStyle[s] != 1);
        }
    });
    Repaint();
}

// Sets both colours of the slot to the same grid colour. It is reached through idClicked, so the
// setChecked calls in IndicatorSelected do not lead here.
void TMainViewDialog::ColourChosen(int Index)
{
    const int slot = SelectedSlot();
    if (slot < 0 || Index < 0 || Index >= 16) return;
    const auto colour = static_cast<std::int32_t>(ViewGridColours[static_cast<std::size_t>(Index)]);
    Series->SlotColor[static_cast<std::size_t>(slot)] = colour;
    Series->SlotColor2[static_cast<std::size_t>(slot)] = colour;
    Repaint();
}

void TMainViewDialog::DeleteClick()
{
    const int slot = SelectedSlot();
    // This one test covers three cases: no series, no selection (both -1) and the slots that
    // cannot be deleted.
    if (slot < 7) return;
    Series->RemoveIndicator(slot);
    // The list is refilled before Repaint, since Apply inside it would otherwise write the check
    // marks of the old rows to the slots as they are now.
    FillIndicatorList();
    Broadcast(platform::WM_INDICATORS_CHANGED);
    Repaint();
}

void TMainViewDialog::DelAllClick()
{
    if (!Series) return;
    // Nine calls for the nine slots 7 to 15. The index stays at 7, so the loop relies on each
    // removal moving the later indicators down.
    for (int i = 0; i < 9; ++i)
        Series->RemoveIndicator(7);
    FillIndicatorList();
    Broadcast(platform::WM_INDICATORS_CHANGED);
    Repaint();
}

// Shows the direction statistics of the selected slot; an empty text opens no message box.
void TMainViewDialog::StatsClick()
{
    const int slot = SelectedSlot();
    if (slot < 0) return;
    const std::string text = DirectionStatsText(SlotDirectionStats(*Series, slot));
    if (!text.empty()) platform::MessageBox(text, "", platform::MessageButtons::Ok);
}

// Copies the selected slot's values into a save form and runs it modally. The form receives a
// pointer to the series' time zone, so the series must stay in place until the form is closed.
void TMainViewDialog::SaveIndexClick()
{
    const int slot = SelectedSlot();
    if (slot < 0) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    form->TimeZone = &Series->TimeZone();
    for (int i = 1; i <= Series->Count(); ++i) {
        const double v = Series->Bar(i)->Values[static_cast<std::size_t>(slot)];
        // Bars without a usable value are left out, so the form may hold fewer points than the
        // series has bars.
        if (IsUsableValue(v)) form->Points.Add(Series->Bar(i)->Time, v, 0);
    }
    form->FormShow();
    platform::RunModal(*form);
}

// Saving needs a selected slot. The thickness box is enabled for style 1 (Bar) and, in the full
// dialog, also for style 3 (Colored Bar).
void TMainViewDialog::Timer1Timer()
{
    ButtonSave->setEnabled(SelectedSlot() >= 0);
    const int style = ComboStyle->currentIndex();
    SpinThickness->setEnabled(style == 1 || (!compact_ && style == 3));
}

// The new value is stored first, so that forms handling the three messages already find it. The
// test border message goes out before the repaint.
void TMainViewDialog::ValidateChanged()
{
    UseForVerify = SpinValidate->value();
    Broadcast(platform::WM_UPDATE_TEST_BORDER);
    Broadcast(platform::WM_REPAINT_CHARTS);
    Broadcast(platform::WM_MODEL_WINDOWS);
}

void TMainViewDialog::showEvent(QShowEvent* Event)
{
    // Loading on each show picks up settings that changed while the dialog was hidden.
    LoadControls();
    TOrvuFontForm::showEvent(Event);
}

void TMainViewDialog::OnMessage(int Message, platform::WParam WParam, platform::LParam LParam)
{
    // A hidden dialog can ignore the message, because showEvent reloads everything.
    if (Message == platform::WM_INDICATORS_CHANGED && isVisible()) {
        Filling([this] {
            const QSignalBlocker b1(CheckPriceChart), b2(ComboStyle);
            CheckPriceChart->setChecked(PriceBarsShown);
            // Unlike LoadControls, a style that this dialog does not list leaves the current
            // selection unchanged here.
            if (Series && Series->BarStyle < ComboStyle->count())
                ComboStyle->setCurrentIndex(Series->BarStyle);
        });
        FillIndicatorList();
    }
    TOrvuFontForm::OnMessage(Message, WParam, LParam);
}

// --- the main dialog ---

TSS_S13_QV::TSS_S13_QV() : TMainViewDialog(false)
{
    setObjectName(QStringLiteral("SS_S13_QV"));
    auto* root = new QVBoxLayout(this);
    Pages = Named(new QTabWidget(this), "Pages");
    root->addWidget(Pages);

    // The order matters: the pages take Pages as their parent, and the two Connect methods use
    // controls that the Build methods create, so they come after all of them.
    BuildIndicatorsPage();
    BuildViewPage();
    BuildProportionsPage();
    BuildBarsPage();
    BuildMousePage();
    BuildRsiPage();
    ConnectIndicatorsAndView();
    ConnectLayoutAndColours();
    FormCreated();
}

void TSS_S13_QV::BuildIndicatorsPage()
{
    // Indicators.
    auto* indicators = new QWidget(Pages);
    // The controls made by the base constructor start as children of the dialog. Adding them to a
    // layout of this page makes them children of the page, so they show and hide with its tab.
    auto* il = new QVBoxLayout(indicators);
    auto* top = new QHBoxLayout;
    top->addWidget(CheckPriceChart);
    top->addWidget(new QLabel(QStringLiteral("Style"), indicators));
    top->addWidget(ComboStyle);
    top->addStretch(1);
    il->addLayout(top);
    il->addWidget(ListIndicators, 1);
    auto* grid = new QGridLayout;
    // Two rows of eight: button 10 goes to row 1, column 2.
    for (int i = 0; i < 16; ++i)
        grid->addWidget(ColourGrid[static_cast<std::size_t>(i)], i / 8, i % 8);
    il->addLayout(grid);
    ComboPanel = Named(new QComboBox(indicators), "ComboPanel");
    ComboPanel->addItems({QStringLiteral("Main Panel"), QStringLiteral("Panel 1"), QStringLiteral("Panel 2"),
                          QStringLiteral("Panel 3"), QStringLiteral("Panel 4"), QStringLiteral("Panel 5")});
    auto* slotRow = new QHBoxLayout;
    slotRow->addWidget(new QLabel(QStringLiteral("W"), indicators));
    slotRow->addWidget(SpinW);
    slotRow->addWidget(ComboPanel);
    slotRow->addWidget(ButtonDelete);
    slotRow->addWidget(ButtonDelAll);
    slotRow->addWidget(ButtonStats);
    slotRow->addWidget(ButtonSave);
    il->addLayout(slotRow);
    auto* zur = new QGroupBox(QStringLiteral("ZUR"), indicators);
    auto* zl = new QHBoxLayout(zur);
    ComboZur = Named(new QComboBox(zur), "ComboZur");
    // The order of the entries is the stored value of ZUR_In_Main_Window, 0 to 2; the same holds
    // for the other combo boxes whose index is saved directly.
    ComboZur->addItems({QStringLiteral("No Draw"), QStringLiteral("Main Panel"), QStringLiteral("Separate")});
    ButtonZurColour = Named(new QPushButton(QStringLiteral("Color"), zur), "ButtonZurColour");
    SpinZurW = platform::MakeSpin(zur, "SpinZurW", 1, 10);
    zl->addWidget(ComboZur);
    zl->addWidget(ButtonZurColour);
    zl->addWidget(new QLabel(QStringLiteral("W"), zur));
    zl->addWidget(SpinZurW);
    il->addWidget(zur);
    Pages->addTab(indicators, QStringLiteral("Indicators"));
}

void TSS_S13_QV::BuildViewPage()
{
    // View.
    auto* view = new QWidget(Pages);
    auto* vl = new QVBoxLayout(view);
    auto* margins = new QGroupBox(QStringLiteral("Margins"), view);
    auto* ml = new QHBoxLayout(margins);
    for (auto [caption, spin] :
         {std::pair{"Top", SpinTop}, std::pair{"Bottom", SpinBottom}, std::pair{"LBC", SpinLbc}}) {
        ml->addWidget(new QLabel(QString::fromLatin1(caption), margins));
        ml->addWidget(spin);
    }
    vl->addWidget(margins);
    // The returned row is kept so that the label with the border's date and time can stand beside
    // the box; ValidateChanged fills it.
    auto* validate = Row(vl, "Validate Interval", SpinValidate);
    LabelValidate = Named(new QLabel(view), "LabelValidate");
    validate->addWidget(LabelValidate);
    ComboDate = Named(new QComboBox(view), "ComboDate");
    ComboDate->addItems({QStringLiteral("DD/MM/YYYY"), QStringLiteral("MM/DD/YYYY")});
    ComboTime = Named(new QComboBox(view), "ComboTime");
    ComboTime->addItems({QStringLiteral("21:45 (military)"), QStringLiteral("9:45pm")});
    Row(vl, "Date", ComboDate);
    Row(vl, "Time", ComboTime);
    CheckHeader = Named(new QCheckBox(QStringLiteral("Display Header"), view), "CheckHeader");
    vl->addWidget(CheckHeader);
    auto* scale = new QGroupBox(QStringLiteral("Time Scale"), view);
    auto* sl = new QVBoxLayout(scale);
    CheckGrids = Named(new QCheckBox(QStringLiteral("Grids"), scale), "CheckGrids");
    ComboGridStyle = Named(new QComboBox(scale), "ComboGridStyle");
    ComboGridStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                              QStringLiteral("DashDot"), QStringLiteral("DashDotDot")});
    ButtonGridColour = Named(new QPushButton(QStringLiteral("Color"), scale), "ButtonGridColour");
    SliderIncline = Named(new QSlider(Qt::Horizontal, scale), "SliderIncline");
    SliderIncline->setRange(0, 900);
    SliderDensity = Named(new QSlider(Qt::Horizontal, scale), "SliderDensity");
    // These limits belong to the 320 - V conversion in the handler: they add up to 320, so the
    // stored value covers 20 to 300 as well.
    SliderDensity->setRange(20, 300);
    ButtonWeekend = Named(new QPushButton(QStringLiteral("Weekend"), scale), "ButtonWeekend");
    Row(sl, nullptr, CheckGrids)->addWidget(ComboGridStyle);
    Row(sl, nullptr, ButtonGridColour)->addWidget(ButtonWeekend);
    Row(sl, "Incline", SliderIncline);
    Row(sl, "Density", SliderDensity);
    vl->addWidget(scale);
    auto* transparent = new QGroupBox(QStringLiteral("Transparent Windows"), view);
    auto* tl = new QHBoxLayout(transparent);
    CheckTransparent = Named(new QCheckBox(QStringLiteral("Use"), transparent), "CheckTransparent");
    SpinTransparency = platform::MakeSpin(transparent, "SpinTransparency", 50, 255);
    tl->addWidget(CheckTransparent);
    tl->addWidget(new QLabel(QStringLiteral("Transparency"), transparent));
    tl->addWidget(SpinTransparency);
    vl->addWidget(transparent);
    CheckSetLbc =
        Named(new QCheckBox(QStringLiteral("Set LBC to last bar when download"), view), "CheckSetLbc");
    vl->addWidget(CheckSetLbc);
    vl->addStretch(1);
    Pages->addTab(view, QStringLiteral("View"));
}

void TSS_S13_QV::BuildProportionsPage()
{
    // Proportions.
    auto* proportions = new QWidget(Pages);
    auto* pl = new QVBoxLayout(proportions);
    SpinScaleWidth = platform::MakeSpin(proportions, "SpinScaleWidth", 5, 120);
    ComboAlignment = Named(new QComboBox(proportions), "ComboAlignment");
    ComboAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
    SpinTimeFont = platform::MakeSpin(proportions, "SpinTimeFont", 1, 30);
    Row(pl, "Width", SpinScaleWidth)->addWidget(ComboAlignment);
    Row(pl, "Time Scale", SpinTimeFont);
    // The order is shared with the store calls in ConnectLayoutAndColours and the array in
    // LoadControls; a change in one place only would tie a box to the wrong height. The texts
    // serve as captions and as object names.
    const char* heights[5] = {"Main Panel", "Volume", "Indicators", "ZUR", "Solutions"};
    for (int i = 0; i < 5; ++i) {
        // The main panel may take 200 to 500, the other four 30 to 200.
        SpinHeights[static_cast<std::size_t>(i)] =
            platform::MakeSpin(proportions, heights[i], i == 0 ? 200 : 30, i == 0 ? 500 : 200);
        Row(pl, heights[i], SpinHeights[static_cast<std::size_t>(i)]);
    }
    pl->addStretch(1);
    Pages->addTab(proportions, QStringLiteral("Proportions"));
}

void TSS_S13_QV::BuildBarsPage()
{
    // Price bar and background.
    auto* bars = new QWidget(Pages);
    auto* bl = new QVBoxLayout(bars);
    ButtonBackground = Named(new QPushButton(QStringLiteral("Background"), bars), "ButtonBackground");
    ButtonTraining = Named(new QPushButton(QStringLiteral("Training"), bars), "ButtonTraining");
    ButtonTesting = Named(new QPushButton(QStringLiteral("Testing"), bars), "ButtonTesting");
    SpinVerifyDensity = platform::MakeSpin(bars, "SpinVerifyDensity", 0, 100);
    Row(bl, nullptr, ButtonBackground)->addWidget(ButtonTraining);
    Row(bl, nullptr, ButtonTesting);
    Row(bl, "Verifying Interval Dencity", SpinVerifyDensity);
    ButtonLine = Named(new QPushButton(QStringLiteral("Line"), bars), "ButtonLine");
    ButtonPlus = Named(new QPushButton(QStringLiteral("Close>Open"), bars), "ButtonPlus");
    ButtonMinus = Named(new QPushButton(QStringLiteral("Close<Open"), bars), "ButtonMinus");
    Row(bl, nullptr, ButtonLine)->addWidget(ButtonPlus);
    Row(bl, nullptr, ButtonMinus);
    // The box itself comes from the base class, which also connects it; the compact dialog places
    // the same control in its top row.
    Row(bl, "Line thickness", SpinThickness);
    SpinBarWidth = platform::MakeSpin(bars, "SpinBarWidth", 10, 200);
    Row(bl, "Bar Width", SpinBarWidth);
    CheckProlong = Named(new QCheckBox(QStringLiteral("Prolong last price bar"), bars), "CheckProlong");
    SpinProlong = platform::MakeSpin(bars, "SpinProlong", 1, 10000);
    Row(bl, nullptr, CheckProlong)->addWidget(SpinProlong);
    ButtonTextColour = Named(new QPushButton(QStringLiteral("Color"), bars), "ButtonTextColour");
    ComboCountdown = Named(new QComboBox(bars), "ComboCountdown");
    ComboCountdown->addItems({QStringLiteral("None"), QStringLiteral("Kind 1"), QStringLiteral("Kind 2")});
    Row(bl, nullptr, ButtonTextColour);
    Row(bl, "Countdown", ComboCountdown);
    bl->addStretch(1);
    Pages->addTab(bars, QStringLiteral("Price Bar/Background"));
}

void TSS_S13_QV::BuildMousePage()
{
    // Mouse.
    auto* mouse = new QWidget(Pages);
    auto* mol = new QVBoxLayout(mouse);
    SliderFocus = Named(new QSlider(Qt::Horizontal, mouse), "SliderFocus");
    SliderFocus->setRange(0, 100);
    SpinSpeed = platform::MakeSpin(mouse, "SpinSpeed", 50, 3000);
    SpinVerticalStep = platform::MakeSpin(mouse, "SpinVerticalStep", 1, 20);
    Row(mol, "Focus", SliderFocus);
    Row(mol, "Speed", SpinSpeed)->addWidget(new QLabel(QStringLiteral("msec"), mouse));
    Row(mol, "Vertical margins increment", SpinVerticalStep);
    mol->addStretch(1);
    Pages->addTab(mouse, QStringLiteral("Mouse"));
}

void TSS_S13_QV::BuildRsiPage()
{
    // RSI.
    auto* rsi = new QWidget(Pages);
    auto* rl = new QVBoxLayout(rsi);
    CheckRsi = Named(new QCheckBox(QStringLiteral("Point overbought/oversell"), rsi), "CheckRsi");
    rl->addWidget(CheckRsi);
    rl->addStretch(1);
    Pages->addTab(rsi, QStringLiteral("RSI"));
}

// Most handlers store a global setting and ask for a repaint. They bypass Repaint, so neither
// busy_ nor a missing series holds them back; when the controls are filled by code, the signal
// blockers in LoadControls keep them quiet.
void TSS_S13_QV::ConnectIndicatorsAndView()
{
    // --- wiring: each control its setting and message ---
    const auto repaintCharts = [] { Broadcast(platform::WM_REPAINT_CHARTS); };
    connect(ComboPanel, &QComboBox::activated, this, [this](int I) { PanelChosen(I); });
    connect(ComboZur, &QComboBox::activated, this, [repaintCharts](int I) {
        ZUR_In_Main_Window = I;
        repaintCharts();
    });
    // With false, a cancelled colour dialog causes no repaint; the Weekend button passes true and
    // repaints either way.
    connect(ButtonZurColour, &QPushButton::clicked, this, [this] { ColourButton(ZUR_Result_Color, false); });
    connect(SpinZurW, &QSpinBox::valueChanged, this, [repaintCharts](int V) {
        ZurLineWidth = V;
        repaintCharts();
    });
    connect(ComboDate, &QComboBox::activated, this, [repaintCharts](int I) {
        TextOptions().DateOrder = static_cast<std::uint8_t>(I);
        repaintCharts();
    });
    connect(ComboTime, &QComboBox::activated, this, [repaintCharts](int I) {
        TextOptions().AmPmDisplay = static_cast<std::uint8_t>(I);
        repaintCharts();
    });
    connect(CheckHeader, &QCheckBox::toggled, this, [repaintCharts](bool On) {
        ShowChartHeader = On;
        repaintCharts();
    });
    connect(CheckGrids, &QCheckBox::toggled, this, [repaintCharts](bool On) {
        DrawTimeGrid = On;
        repaintCharts();
    });
    connect(ComboGridStyle, &QComboBox::activated, this, [repaintCharts](int I) {
        DrawTimeGrid_Style = I;
        repaintCharts();
    });
    connect(ButtonGridColour, &QPushButton::clicked, this,
            [this] { ColourButton(DrawTimeGrid_Color, false); });
    connect(SliderIncline, &QSlider::valueChanged, this, [repaintCharts](int V) {
        AxisLabelAngle = V;
        repaintCharts();
    });
    // The density slider runs opposite to the stored value.
    connect(SliderDensity, &QSlider::valueChanged, this, [repaintCharts](int V) {
        // Slider positions 20 to 300 store 300 to 20, and position 100 stores 220. LoadControls
        // applies the same subtraction to get the position back.
        TimeLabelDensity = 320 - V;
        repaintCharts();
    });
    connect(ButtonWeekend, &QPushButton::clicked, this,
            [this] { ColourButton(Time_Scale_Weekend_Color, true); });
    connect(CheckTransparent, &QCheckBox::toggled, this, [](bool On) {
        QV_AlphaBlendValue_Use = On;
        // Transparency concerns the windows and not the chart content, so it has its own message
        // and sends no repaint.
        Broadcast(platform::WM_TRANSPARENCY_SETTINGS);
    });
    connect(SpinTransparency, &QSpinBox::valueChanged, this, [](int V) {
        QV_AlphaBlendValue = static_cast<std::uint8_t>(V);
        Broadcast(platform::WM_TRANSPARENCY_SETTINGS);
    });
    // Only stored: no message is sent for this option.
    connect(CheckSetLbc, &QCheckBox::toggled, this,
            [](bool On) { QV_Set_LBC_On_Last_Bar_When_Download = On; });
}

void TSS_S13_QV::ConnectLayoutAndColours()
{
    // The proportions, the price bars and background, the RSI marks and the mouse.
    const auto repaintCharts = [] { Broadcast(platform::WM_REPAINT_CHARTS); };
    // Connects a spin box to an integer setting. The inner handler keeps a reference to the
    // setting itself, so only variables that outlive the dialog may be passed, as the global ones
    // below do; a local variable would leave the reference dangling.
    const auto store = [this, repaintCharts](QSpinBox* Box, std::int32_t& Setting) {
        connect(Box, &QSpinBox::valueChanged, this, [&Setting, repaintCharts](int V) {
            Setting = V;
            repaintCharts();
        });
    };
    store(SpinScaleWidth, Screen_Proportions_Left_Digits);
    store(SpinTimeFont, Screen_Proportions_Time_HRect_FontSize);
    // Same order as the boxes were built in BuildProportionsPage.
    store(SpinHeights[0], Screen_Heights_Chart);
    store(SpinHeights[1], Screen_Heights_Volume);
    store(SpinHeights[2], Screen_Heights_Indicator);
    store(SpinHeights[3], Screen_Heights_SS);
    store(SpinHeights[4], Screen_Heights_Solutions);
    store(SpinVerifyDensity, VerifyingIntervalDensity);
    store(SpinBarWidth, Japanese_Density);
    connect(ComboAlignment, &QComboBox::activated, this, [repaintCharts](int I) {
        Screen_Proportions_Digits_Position = I;
        repaintCharts();
    });
    connect(ButtonBackground, &QPushButton::clicked, this,
            [this] { ColourButton(QV_Screen_BkGroundColor, true); });
    connect(ButtonTraining, &QPushButton::clicked, this, [this] { ColourButton(QV_LearningColor, true); });
    connect(ButtonTesting, &QPushButton::clicked, this, [this] { ColourButton(QV_TestingColor, true); });
    connect(ButtonLine, &QPushButton::clicked, this, [this] { ColourButton(StockColor, false); });
    // Differs from ColourButton in that it goes through Repaint, which also stores the shared
    // controls, and that a cancelled choice does nothing at all.
    const auto repaintOnOk = [this](std::uint32_t& Setting) {
        if (const auto c = platform::ChooseColor(Setting)) {
            Setting = *c;
            Repaint();
        }
    };
    connect(ButtonPlus, &QPushButton::clicked, this, [repaintOnOk] { repaintOnOk(GraphBarColorPlus); });
    connect(ButtonMinus, &QPushButton::clicked, this, [repaintOnOk] { repaintOnOk(GraphBarColorMinus); });
    connect(ButtonTextColour, &QPushButton::clicked, this,
            [repaintOnOk] { repaintOnOk(Screen_Proportions_TextColor); });
    connect(CheckProlong, &QCheckBox::toggled, this, [this](bool On) {
        Prolong_Last_Price_Bar = On;
        Repaint();
    });
    connect(SpinProlong, &QSpinBox::valueChanged, this, [this](int V) {
        Prolong_Last_Price_Bar_Width = V;
        Repaint();
    });
    connect(ComboCountdown, &QComboBox::activated, this, [this](int I) {
        Display_Count_Down = static_cast<std::uint8_t>(I);
        Repaint();
    });
    connect(CheckRsi, &QCheckBox::toggled, this, [repaintCharts](bool On) {
        MarkRsiExtremes = On;
        repaintCharts();
    });
    // Stored without a message, so moving this slider alone does not redraw the charts.
    connect(SliderFocus, &QSlider::valueChanged, this, [](int V) { View_Focus_Center = V; });
    // The main window's scroll timer takes the new speed on its message.
    connect(SpinSpeed, &QSpinBox::valueChanged, this, [](int V) {
        Mouse_Speed_Screen1 = V;
        Broadcast(platform::WM_SCROLL_REPEAT_CHANGED);
    });
    // No message is needed here: StepMargin reads the step each time it is called.
    connect(SpinVerticalStep, &QSpinBox::valueChanged, this, [](int V) { QV_Vertical_Scale_Step = V; });
}

// Loads the shared controls through the base class, then those of the tabbed pages.
void TSS_S13_QV::LoadControls()
{
    TMainViewDialog::LoadControls();
    // The blockers last until the end of the method. Without them the setters would run the
    // handlers, each storing its value again and broadcasting.
    const QSignalBlocker b1(ComboZur), b2(SpinZurW), b3(ComboDate), b4(ComboTime), b5(CheckGrids),
        b6(ComboGridStyle), b7(SliderIncline), b8(SliderDensity), b9(CheckTransparent), b10(SpinTransparency),
        b11(CheckSetLbc), b12(SpinScaleWidth), b13(ComboAlignment), b14(SpinTimeFont), b15(SpinVerifyDensity),
        b16(SpinBarWidth), b17(CheckProlong), b18(SpinProlong), b19(ComboCountdown), b20(SliderFocus),
        b21(SpinSpeed), b22(SpinVerticalStep), b23(CheckHeader);
    // The combo box settings are limited to the existing entries, so a stored 7 would select entry
    // 2 here. The setting itself is not corrected.
    ComboZur->setCurrentIndex(std::clamp(ZUR_In_Main_Window, 0, 2));
    SpinZurW->setValue(ZurLineWidth);
    ComboDate->setCurrentIndex(std::min<int>(TextOptions().DateOrder, 1));
    ComboTime->setCurrentIndex(std::min<int>(TextOptions().AmPmDisplay, 1));
    CheckHeader->setChecked(ShowChartHeader);
    CheckGrids->setChecked(DrawTimeGrid);
    ComboGridStyle->setCurrentIndex(std::clamp(DrawTimeGrid_Style, 0, 4));
    SliderIncline->setValue(AxisLabelAngle);
    SliderDensity->setValue(320 - TimeLabelDensity);
    CheckTransparent->setChecked(QV_AlphaBlendValue_Use);
    SpinTransparency->setValue(QV_AlphaBlendValue);
    CheckSetLbc->setChecked(QV_Set_LBC_On_Last_Bar_When_Download);
    SpinScaleWidth->setValue(Screen_Proportions_Left_Digits);
    ComboAlignment->setCurrentIndex(std::clamp(Screen_Proportions_Digits_Position, 0, 1));
    SpinTimeFont->setValue(Screen_Proportions_Time_HRect_FontSize);
    const std::int32_t heights[5] = {Screen_Heights_Chart, Screen_Heights_Volume, Screen_Heights_Indicator,
                                     Screen_Heights_SS, Screen_Heights_Solutions};
    for (std::size_t i = 0; i < SpinHeights.size(); ++i) {
        // A blocker for each box of the array, released at the end of its pass.
        const QSignalBlocker b(SpinHeights[i]);
        SpinHeights[i]->setValue(heights[i]);
    }
    SpinVerifyDensity->setValue(VerifyingIntervalDensity);
    SpinBarWidth->setValue(Japanese_Density);
    CheckProlong->setChecked(Prolong_Last_Price_Bar);
    SpinProlong->setValue(Prolong_Last_Price_Bar_Width);
    ComboCountdown->setCurrentIndex(std::min<int>(Display_Count_Down, 2));
    SliderFocus->setValue(View_Focus_Center);
    SpinSpeed->setValue(Mouse_Speed_Screen1);
    SpinVerticalStep->setValue(QV_Vertical_Scale_Step);
    CheckRsi->setChecked(MarkRsiExtremes);
}

// Moves the selected slot to another panel. The highest panel in use by the other slots is found
// first, and ChoosePanel decides from it and the wish which panel the slot gets.
void TSS_S13_QV::PanelChosen(int Index)
{
    const int slot = SelectedSlot();
    if (slot < 0 || Index < 0) return;
    Filling([this, slot, Index] {
        int largest = 0;
        for (int k = 0; k < 16; ++k) {
            const auto s = static_cast<std::size_t>(k);
            // Not counted are the slot being moved, hidden slots, slots with indicator kind -1 and
            // slots of style 1, the style for which IndicatorSelected hides the panel choice.
            if (k == slot || !Series->ShownSlots.test(s) || Series->Indicators[s].Kind == -1 ||
                Series->SlotStyle[s] == 1)
                continue;
            largest = std::max(largest, Series->SlotPanel[s]);
        }
        Series->SlotPanel[static_cast<std::size_t>(slot)] = ChoosePanel(Index, largest);
        const QSignalBlocker b(ComboPanel);
        // The panel stored may differ from the one picked, so the box is set to the stored value.
        ComboPanel->setCurrentIndex(Series->SlotPanel[static_cast<std::size_t>(slot)]);
    });
    Repaint();
}

// Lets the user choose a colour for a global setting; on cancel the setting keeps its value.
// Always asks for the repaint even then.
void TSS_S13_QV::ColourButton(std::uint32_t& Setting, bool Always)
{
    const auto chosen = platform::ChooseColor(Setting);
    if (chosen) Setting = *chosen;
    if (chosen || Always) Broadcast(platform::WM_REPAINT_CHARTS);
}

// Moves the top or bottom margin by one step, up or down, within 0 to 3000, the range of the boxes
// in this dialog. From 2995 a step of 10 up gives 3000.
void TSS_S13_QV::StepMargin(bool Top, bool Up)
{
    QSpinBox* box = Top ? SpinTop : SpinBottom;
    const std::int32_t now = Top ? Expand_MaxV_For_Close : Expand_MinV_For_Close;
    const int next = std::clamp(now + (Up ? QV_Vertical_Scale_Step : -QV_Vertical_Scale_Step), 0, 3000);
    // setValue emits valueChanged only when the number changes. If the box already shows the
    // target, for example 0 while the setting is 5 and the step down is 10, the handler would not
    // run, so the setting is stored and the repaint sent here. Otherwise the handler does both.
    if (box->value() == next) {
        (Top ? Expand_MaxV_For_Close : Expand_MinV_For_Close) = next;
        Broadcast(platform::WM_REPAINT_CHARTS);
    } else {
        box->setValue(next);
    }
}

// Adds to the base behaviour a label with the date and time of the test border. The base runs
// first, so the border index is requested only after the new value is stored and announced.
void TSS_S13_QV::ValidateChanged()
{
    TMainViewDialog::ValidateChanged();
    // With a value of 0, or before the dialog is connected to a session, there is no border to
    // show and the label is emptied.
    if (SpinValidate->value() == 0 || !Series || !FindDynamic || !Profile) {
        LabelValidate->clear();
        return;
    }
    // The path is from bar index to a time on the program's axis and from there to text in the
    // series' own format.
    const double t = FindDynamic->TOfIndex(Profile->CalcTestBorderIndex());
    LabelValidate->setText(platform::ToUnicode(Series->DateTimeText(1, true, t, false, false, 0)));
}

// --- the compact dialog ---

TSS_S13::TSS_S13() : TMainViewDialog(true)
{
    setObjectName(QStringLiteral("SS_S13"));
    // The shared controls go straight into the window without tabs. Those that only the tabbed
    // dialog has, such as the panel choice, are not created here.
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(CheckPriceChart);
    top->addWidget(new QLabel(QStringLiteral("Style"), this));
    top->addWidget(ComboStyle);
    top->addWidget(new QLabel(QStringLiteral("Line thickness"), this));
    top->addWidget(SpinThickness);
    root->addLayout(top);
    root->addWidget(ListIndicators, 1);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 16; ++i)
        grid->addWidget(ColourGrid[static_cast<std::size_t>(i)], i / 8, i % 8);
    root->addLayout(grid);
    auto* slotRow = new QHBoxLayout;
    slotRow->addWidget(new QLabel(QStringLiteral("W"), this));
    slotRow->addWidget(SpinW);
    slotRow->addWidget(ButtonDelete);
    slotRow->addWidget(ButtonDelAll);
    slotRow->addWidget(ButtonStats);
    slotRow->addWidget(ButtonSave);
    root->addLayout(slotRow);
    auto* margins = new QGroupBox(QStringLiteral("Margins"), this);
    auto* ml = new QHBoxLayout(margins);
    for (auto [caption, spin] :
         {std::pair{"Top", SpinTop}, std::pair{"Bottom", SpinBottom}, std::pair{"LBC", SpinLbc}}) {
        ml->addWidget(new QLabel(QString::fromLatin1(caption), margins));
        ml->addWidget(spin);
    }
    root->addWidget(margins);
    Row(root, "Validate Interval", SpinValidate);
    auto* candles = new QGroupBox(QStringLiteral("Candle Color"), this);
    auto* cl = new QHBoxLayout(candles);
    ButtonCandlePlus = Named(new QToolButton(candles), "ButtonCandlePlus");
    ButtonCandlePlus->setText(QStringLiteral("Close>Open"));
    ButtonCandleMinus = Named(new QToolButton(candles), "ButtonCandleMinus");
    ButtonCandleMinus->setText(QStringLiteral("Close<Open"));
    cl->addWidget(ButtonCandlePlus);
    cl->addWidget(ButtonCandleMinus);
    root->addWidget(candles);
    ButtonClose = Named(new QPushButton(QStringLiteral("Close"), this), "ButtonClose");
    root->addWidget(ButtonClose);

    // The swatch and the charts change only after a confirmed choice; a cancelled dialog leaves
    // the setting and the button as they were.
    const auto candle = [this](std::uint32_t& Setting, QToolButton* Button) {
        if (const auto c = platform::ChooseColor(Setting)) {
            Setting = *c;
            PaintSwatch(Button, Setting);
            Repaint();
        }
    };
    connect(ButtonCandlePlus, &QToolButton::clicked, this,
            [=] { candle(GraphBarColorPlus, ButtonCandlePlus); });
    connect(ButtonCandleMinus, &QToolButton::clicked, this,
            [=] { candle(GraphBarColorMinus, ButtonCandleMinus); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { CloseClick(); });
    // Called last, when all the controls exist and are connected.
    FormCreated();
}

// The candle buttons show their colours as background, so they are painted again on each load, as
// the tabbed dialog can change the same two settings.
void TSS_S13::LoadControls()
{
    TMainViewDialog::LoadControls();
    PaintSwatch(ButtonCandlePlus, GraphBarColorPlus);
    PaintSwatch(ButtonCandleMinus, GraphBarColorMinus);
}

// Stores the controls once more before closing and has the test border and the charts brought up
// to date, whether or not anything was changed.
void TSS_S13::CloseClick()
{
    Apply();
    Broadcast(platform::WM_UPDATE_TEST_BORDER);
    Broadcast(platform::WM_REPAINT_CHARTS);
    close();
}

// Makes both dialogs available by class name and adds the hooks for the tabbed one. The compact
// dialog has no hook here; the code that opens it sets its series.
void InstallMainViewWindows()
{
    platform::RegisterFormClass("TSS_S13_QV", [] { return new TSS_S13_QV; });
    platform::RegisterFormClass("TSS_S13", [] { return new TSS_S13; });
    ProgramWindowHooks().ConnectWindow["TSS_S13_QV"] = [](TAnalysisSession& Session, TMainWindowView&,
                                                          platform::Form& Window) {
        // The dialog gets plain pointers to objects the session owns. They must be set again if
        // the session replaces these objects. Without a FindDynamic the series is null, which the
        // dialog's methods allow for.
        if (auto* w = dynamic_cast<TSS_S13_QV*>(&Window)) {
            w->FindDynamic = Session.FindDynamic.get();
            w->Series = Session.FindDynamic ? &Session.FindDynamic->TimeSet : nullptr;
            w->Profile = Session.LbcProfile.get();
        }
    };
    // Steps a margin through the dialog, since StepMargin works with its spin boxes. If there is
    // no dialog yet, one is created but not shown.
    ProgramWindowHooks().StepViewMargin = [](TAnalysisSession& Session, TMainWindowView& View, bool Top,
                                             bool Up) {
        platform::Form* form = platform::FindFormOfClass("TSS_S13_QV");
        if (!form) form = platform::CreateFormOfClass("TSS_S13_QV");
        auto* w = dynamic_cast<TSS_S13_QV*>(form);
        if (!w) return;
        // A dialog created just above has no series yet, and an existing one may hold that of an
        // earlier state, so it is connected before the step. An empty hook is skipped.
        if (const auto& connect = ProgramWindowHooks().ConnectWindow["TSS_S13_QV"])
            connect(Session, View, *w);
        w->StepMargin(Top, Up);
    };
}

} // namespace qv
