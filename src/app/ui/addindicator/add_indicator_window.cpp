/*
 * Lets the user pick an indicator or a value kind and adds it to the price series, with a trial
 * version on the chart while the window is open. AddIndicatorCommand runs the window modally,
 * takes the trial away and adds the final choice on OK. During the run the clicks end in
 * ApplyPreview, which broadcasts a message; the trial slot itself is filled by
 * PreviewIndicatorOnMainWindow, installed as a hook. That function finds the window through
 * openWindow and records the slot in PreviewSlot, where -1 means no trial. The colour and width
 * controls act on this slot alone.
 */
#include "app/ui/addindicator/add_indicator_window.hpp"

#include "app/mainchart/series_value_slot.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/ui/edit_indicator.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

namespace qv {

namespace {

using platform::Named;

constexpr const char* SettingsFile = "Ini\\AddIndexWin.ini";
constexpr const char* SettingsSection = "OPTIONS";

// The window the opener runs (there is at most one).
TSS_AddIndex* openWindow = nullptr;

// Two messages, because a change of the indicators concerns more than the drawing. A mere change
// of colour or width sends only the second one, from ColorGrid1Click.
void Repaint()
{
    platform::BroadcastToForms(platform::WM_INDICATORS_CHANGED, 0, 0);
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

// Adds the window's choice to the series: the kind's indicator (its dialog may ask), or a free slot
// filled with the chosen value kind. The slot, or -1 when none is free or the dialog was cancelled.
int AddChoice(const TSS_AddIndex& W, TTime_Set& Series, platform::Form* Owner)
{
    if (W.Choice() == TSS_AddIndex::MoreItem) {
        const int slot = FirstFreeIndicatorSlot(Series);
        if (slot < 0) return -1;
        // The second list starts at value kind 7, so row 0 stands for kind 7 and row 3 for kind
        // 10.
        SetSeriesValueSlot(Series, slot, W.ListBox2->currentRow() + 7);
        return slot;
    }
    const int slot = EditIndicator(Series, Owner, W.Choice());
    if (slot < 0) return -1;
    // A cancelled parameter dialog leaves the slot free.
    if (Series.SlotNames[static_cast<std::size_t>(slot)].empty()) return -2;
    return slot;
}

std::filesystem::path SettingsPath()
{
    return ProgramPath(ProgramFolder() + SettingsFile);
}

} // namespace

const std::array<unsigned, 16>& TSS_AddIndex::GridColors()
{
    // Black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime, yellow, blue, fuchsia,
    // aqua, white (0x00BBGGRR).
    static const std::array<unsigned, 16> colors = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return colors;
}

TSS_AddIndex::TSS_AddIndex()
{
    setWindowTitle("Add Indicator");
    auto* root = new QHBoxLayout(this);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    // The twelve indicator kinds by their names, then "More ...".
    for (int kind = 1; kind <= 12; ++kind)
        ListBox1->addItem(IndicatorKindLongNames[static_cast<std::size_t>(kind)]);
    ListBox1->addItem("More ...");
    root->addWidget(ListBox1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("More ...", this));
    ListBox2 = Named(new QListWidget(this), "ListBox2");
    for (int k = 7; k < ValueKindCount; ++k)
        ListBox2->addItem(QString::fromStdString(ValueKindNames[static_cast<std::size_t>(k)]));
    right->addWidget(ListBox2, 1);
    CheckBox1 = Named(new QCheckBox("Preview", this), "CheckBox1");
    CheckBox1->setChecked(true);
    right->addWidget(CheckBox1);
    ColorGrid1 = Named(new QWidget(this), "ColorGrid1");
    auto* grid = new QGridLayout(ColorGrid1);
    grid->setSpacing(1);
    for (int i = 0; i < 16; ++i) {
        auto* cell = new QToolButton(ColorGrid1);
        const unsigned c = GridColors()[static_cast<std::size_t>(i)];
        // The table keeps red in the low byte while a style sheet wants it first, so the bytes are
        // written from the lowest up: maroon, 0x000080, becomes "#800000".
        cell->setStyleSheet(QString("background-color: #%1%2%3")
                                .arg(c & 0xFF, 2, 16, QChar('0'))
                                .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
                                .arg((c >> 16) & 0xFF, 2, 16, QChar('0')));
        cell->setFixedSize(16, 16);
        ColorCells[static_cast<std::size_t>(i)] = cell;
        // Two rows of eight: colour 10 goes to row 1, column 2.
        grid->addWidget(cell, i / 8, i % 8);
        connect(cell, &QToolButton::clicked, this, [this, i] {
            // Must be set before the call, as ColorGrid1Click takes the colour from ColorIndex.
            ColorIndex = i;
            ColorGrid1Click();
        });
    }
    right->addWidget(ColorGrid1);
    Label1 = Named(new QLabel("Width", this), "Label1");
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(1, 10);
    SpinEdit1->setValue(1);
    auto* width = new QHBoxLayout;
    width->addWidget(Label1);
    width->addWidget(SpinEdit1);
    right->addLayout(width);
    BitBtnOk = Named(new QPushButton("OK", this), "BitBtnOk");
    BitBtnCancel = Named(new QPushButton("Cancel", this), "BitBtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    right->addLayout(buttons);
    root->addLayout(right);

    // The item and check box signals used here come from the user's clicks, not from setCurrentRow
    // or setChecked. Code that changes a selection must therefore call the handler itself, as
    // showEvent and AddIndicatorCommand do.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // Width and colour share one handler, which writes both to the trial slot each time.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ColorGrid1Click(); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // The preview hook is not given the window, so it is published here for as long as it lives.
    openWindow = this;
}

TSS_AddIndex::~TSS_AddIndex()
{
    // Cleared only if it still points to this window, so that the entry of another one would
    // survive.
    if (openWindow == this) openWindow = nullptr;
}

int TSS_AddIndex::Choice() const
{
    return ListBox1->currentRow();
}

bool TSS_AddIndex::ChoiceHasPreview() const
{
    const int c = Choice();
    // Rows count from 0, so rows 3 and 5 are the indicator kinds 4 and 6 of the name table. The
    // other kinds are added only after OK, without a trial.
    return c == 3 || c == 5 || c == MoreItem;
}

void TSS_AddIndex::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    try {
        const std::filesystem::path file = SettingsPath();
        if (std::filesystem::exists(file)) {
            const TSpecIniFile ini(file);
            ReadControls(ini, SettingsSection, {ListBox1, ListBox2});
            // Setting the lists by code sends no click, so the handler is run by hand to bring the
            // second list and the trial in line with the rows just read. It comes after the
            // opener's own selection and replaces it when a settings file exists.
            ListBox1Click();
        }
    } catch (const std::exception&) {
    }
}

void TSS_AddIndex::closeEvent(QCloseEvent* event)
{
    try {
        TSpecIniFile ini(SettingsPath());
        WriteControls(ini, SettingsSection, {ListBox1, ListBox2});
        ini.UpdateFile();
    } catch (const std::exception&) {
    }
    platform::Form::closeEvent(event);
}

void TSS_AddIndex::ListBox1Click()
{
    ListBox2->setEnabled(Choice() == MoreItem);
    if (CheckBox1->isChecked()) ApplyPreview();
}

void TSS_AddIndex::ListBox2Click()
{
    if (CheckBox1->isChecked()) ApplyPreview();
}

void TSS_AddIndex::RemovePreview(bool Broadcast)
{
    // The slot is given back to the series before its number is forgotten. With no trial there is
    // nothing to remove, but a wanted broadcast is still sent. AddIndicatorCommand passes false
    // because it repaints once at its end.
    if (PreviewSlot != -1 && PriceData) PriceData->RemoveIndicator(PreviewSlot);
    PreviewSlot = -1;
    if (Broadcast) Repaint();
}

void TSS_AddIndex::ApplyPreview()
{
    // A kind without a trial must still clear the one left by the kind chosen before it, or the
    // chart would show an indicator that is no longer selected.
    if (ChoiceHasPreview())
        platform::BroadcastToForms(platform::WM_PRICE_INDICATOR, 0, 0);
    else
        RemovePreview(true);
    // The box is disabled but keeps its check mark, so previews resume when a kind that has one is
    // chosen again.
    CheckBox1->setEnabled(ChoiceHasPreview());
    // The casts give the list one element type, without which it could not be deduced.
    for (QWidget* w : {ColorGrid1, static_cast<QWidget*>(Label1), static_cast<QWidget*>(SpinEdit1)})
        w->setVisible(CheckBox1->isEnabled());
}

void TSS_AddIndex::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        ApplyPreview();
    else
        RemovePreview(true);
}

void TSS_AddIndex::ShowSlotStyle()
{
    // Does nothing until a trial slot is recorded, so PreviewSlot has to be set before this is
    // called.
    if (PreviewSlot == -1 || !PriceData) return;
    const auto slot = static_cast<std::size_t>(PreviewSlot);
    const auto color = static_cast<unsigned>(PriceData->SlotColor[slot]);
    const auto& colors = GridColors();
    // The slot's colour is looked up among the sixteen of the grid. One that is not there leaves
    // both the colour index and the width box as they were.
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == color) {
            ColorIndex = static_cast<int>(i);
            // Without the blocker setValue would run ColorGrid1Click, which would write the slot
            // again and send another repaint while its style is only being shown.
            const QSignalBlocker quiet(SpinEdit1);
            SpinEdit1->setValue(PriceData->SlotWidth[slot]);
            return;
        }
}

void TSS_AddIndex::ColorGrid1Click()
{
    if (PreviewSlot == -1 || !PriceData) return;
    const auto slot = static_cast<std::size_t>(PreviewSlot);
    const auto color = static_cast<std::int32_t>(GridColors()[static_cast<std::size_t>(ColorIndex)]);
    PriceData->SlotColor[slot] = color;
    PriceData->SlotColor2[slot] = color;
    // The box is limited to 1..10, so the value fits the byte.
    PriceData->SlotWidth[slot] = static_cast<std::uint8_t>(SpinEdit1->value());
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

// Replaces the trial rather than adding to it, so browsing through the kinds occupies one slot at
// most. Any trial is dropped first, which also frees its slot for the new one. If the new choice
// is cancelled or finds no slot, PreviewSlot stays -1, and the closing Repaint still shows that
// the old trial is gone.
void PreviewIndicatorOnMainWindow(TAnalysisSession& Session, TMainWindowView& Main)
{
    TSS_AddIndex* w = openWindow;
    if (!w || !Session.FindDynamic) return;
    TTime_Set& history = Session.FindDynamic->TimeSet;
    // 1.
    if (w->PreviewSlot != -1) {
        history.RemoveIndicator(w->PreviewSlot);
        w->PreviewSlot = -1;
    }
    // 2. and 3.
    const int k = AddChoice(*w, history, &Main.Window());
    if (k >= 1) {
        // The ranges are worked out again before the repaint, so that the charts are drawn with
        // those that include the new slot.
        history.CalcRanges();
        Main.RepaintChartBoxes();
        w->PreviewSlot = k;
        w->ShowSlotStyle();
    }
    // 4.
    Repaint();
}

void AddIndicatorCommand()
{
    TMainWindowView* main = ProgramMainWindow();
    TAnalysisSession* session = ProgramSession();
    if (!main || !session || !session->FindDynamic) return;
    TTime_Set& history = session->FindDynamic->TimeSet;
    TSS_AddIndex window;
    window.setFont(main->Window().font());
    PlaceControlAtCursor(&window, true, true);
    // Row 2 has no trial, so the ListBox1Click below adds nothing to the chart and only sets the
    // controls to match. The price series is handed over before that call, because the handlers
    // reach the slots through PriceData.
    window.ListBox1->setCurrentRow(2);
    window.PriceData = &history;
    window.ListBox2->setCurrentRow(0);
    window.ListBox1Click();
    const int result = platform::RunModal(window);
    window.close(); // writes the choices
    // Has to come before the final AddChoice: the trial's slot is then free again, and the same
    // indicator does not end up in the series twice.
    window.RemovePreview(false);
    if (result == platform::mrOk) {
        const int k = AddChoice(window, history, &main->Window());
        if (k == -1) {
            platform::MessageBox("Too Many Index", "");
        } else if (k >= 1) {
            history.CalcRanges();
            main->RepaintChartBoxes();
        }
    }
    // Runs after Cancel too, since a removed trial has to vanish from the charts.
    Repaint();
}

void InstallAddIndicatorWindow()
{
    // The command is offered as soon as there is a main window; whether a session with a series
    // exists is checked only when it runs.
    RegisterMainCommand("SpeedButton25Click", AddIndicatorCommand,
                        [] { return ProgramMainWindow() != nullptr; });
    ProgramWindowHooks().PreviewIndicator = [](TAnalysisSession& Session, TMainWindowView& Main) {
        PreviewIndicatorOnMainWindow(Session, Main);
    };
}

} // namespace qv
