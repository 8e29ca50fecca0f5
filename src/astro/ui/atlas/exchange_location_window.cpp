/*
 * Runs a modal form that edits a market's location and its zone history. Showing the form converts
 * the value members into unsigned fields with a side button each, and OK converts them back into
 * the members, from which ShowExchangeLocationWindow fills the caller's record. The history takes
 * another path: the buttons work directly on the caller's object through ZoneHistory, and the memo
 * is redrawn from it after each change. A 300 ms timer keeps the clock running and serves close
 * requests.
 */
#include "astro/ui/atlas/exchange_location_window.hpp"

#include "astro/atlas/atlas.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "core/chart/chart_records.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace qv {

using platform::Named;
using platform::ToUnicode;

namespace {

// A group with a masked edit and two exclusive choices.
QGroupBox* ChoiceGroup(QWidget* parent, const char* caption, const char* groupName, THEditMask*& edit,
                       const char* editName, THEditMaskType kind, QRadioButton*& first,
                       const char* firstCaption, const char* firstName, QRadioButton*& second,
                       const char* secondCaption, const char* secondName)
{
    // The edit and the buttons go back through the pointer references, while the group owns them
    // as their Qt parent. Radio buttons exclude each other only among siblings, so each pair needs
    // a group of its own. Neither button is checked until ShowFields runs.
    auto* group = Named(new QGroupBox(QString::fromLatin1(caption), parent), groupName);
    edit = Named(new THEditMask(group), editName);
    edit->SetEditMaskType(kind);
    first = Named(new QRadioButton(QString::fromLatin1(firstCaption), group), firstName);
    second = Named(new QRadioButton(QString::fromLatin1(secondCaption), group), secondName);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit, 1);
    row->addWidget(first);
    row->addWidget(second);
    return group;
}

std::string CutTo(const std::string& text, std::size_t length)
{
    // The length counts bytes, and a text that fits comes back unchanged.
    return text.size() > length ? text.substr(0, length) : text;
}

} // namespace

TSS_Data::TSS_Data(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString());
    resize(520, 430);
    // Only points at the program's record, so a new place name is written straight into it. An
    // opener can replace the pointer after construction.
    PlaceChart = &ChartRecords[EventChartIndex];

    GroupBox1 =
        ChoiceGroup(this, "Trading starts at", "GroupBox1", HEditMask1, "HEditMask1", THEditMaskType::H12,
                    RadioButton1, "am", "RadioButton1", RadioButton2, "pm", "RadioButton2");
    GroupBox2 = ChoiceGroup(this, "Time zone", "GroupBox2", HEditMask2, "HEditMask2", THEditMaskType::H24,
                            RadioButton3, "E", "RadioButton3", RadioButton4, "W", "RadioButton4");
    GroupBox3 = ChoiceGroup(this, "Latitude", "GroupBox3", HEditMask3, "HEditMask3", THEditMaskType::L90,
                            RadioButton5, "N", "RadioButton5", RadioButton6, "S", "RadioButton6");
    GroupBox4 = ChoiceGroup(this, "Longitude", "GroupBox4", HEditMask4, "HEditMask4", THEditMaskType::L180,
                            RadioButton7, "E", "RadioButton7", RadioButton8, "W", "RadioButton8");

    GroupBox5 = Named(new QGroupBox(QStringLiteral("Time zone history"), this), "GroupBox5");
    Memo1 = Named(new QPlainTextEdit(GroupBox5), "Memo1");
    Memo1->setReadOnly(true);
    BitBtn4 = Named(new QPushButton(QStringLiteral("Read"), GroupBox5), "BitBtn4");
    BitBtn5 = Named(new QPushButton(QStringLiteral("Clear"), GroupBox5), "BitBtn5");
    BitBtn6 = Named(new QPushButton(QStringLiteral("Save as default"), GroupBox5), "BitBtn6");
    auto* history = new QHBoxLayout(GroupBox5);
    history->addWidget(Memo1, 1);
    auto* historyButtons = new QVBoxLayout;
    historyButtons->addWidget(BitBtn4);
    historyButtons->addWidget(BitBtn5);
    historyButtons->addWidget(BitBtn6);
    historyButtons->addStretch();
    history->addLayout(historyButtons);

    BitBtn7 = Named(new QPushButton(QStringLiteral("Exchange Location"), this), "BitBtn7");
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Atlas"), this), "BitBtn3");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox2);
    auto* place = new QHBoxLayout;
    place->addWidget(GroupBox3, 1);
    place->addWidget(GroupBox4, 1);
    top->addLayout(place);
    top->addWidget(GroupBox5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn7);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(Panel1, 1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // The timer already ticks before the window is shown, which is why Timer1Timer checks
    // visibility before it closes anything.
    Timer1->SetEnabled(true);

    // The break key is seen whichever control has the focus.
    installEventFilter(this);
    // This finds only the controls that exist now, so it has to follow the creation of all of
    // them.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    FormCreated();
}

TSS_Data::~TSS_Data()
{
    // The hook is static and shared by all windows. One that never ran is dropped here, so it
    // cannot fire in the next window.
    ActivationHook = nullptr;
}

void TSS_Data::SetTradingStartEnabled(bool Enabled)
{
    // Disabling the group disables its edit and buttons too, but Fields still reads them and OK
    // still stores the trading start.
    GroupBox1->setEnabled(Enabled);
}

TExchangeLocationFields TSS_Data::Fields() const
{
    // The edits' values as their texts give them (a text that does not read keeps the last value).
    for (THEditMask* edit : {HEditMask1, HEditMask2, HEditMask3, HEditMask4})
        edit->IsValid();
    TExchangeLocationFields f;
    // With neither button of a pair checked, these tests give pm, E, S and W. After ShowFields one
    // button of each pair is checked, so this matters only before the first show.
    f.Start = HEditMask1->Value();
    f.Pm = !RadioButton1->isChecked();
    f.Zone = HEditMask2->Value();
    f.ZoneEast = !RadioButton4->isChecked();
    f.Latitude = HEditMask3->Value();
    f.North = RadioButton5->isChecked();
    f.Longitude = HEditMask4->Value();
    f.East = RadioButton7->isChecked();
    return f;
}

void TSS_Data::ShowFields(const TExchangeLocationFields& F)
{
    // Checking one button unchecks its partner. Clearing the partner instead would not work, since
    // an exclusive group keeps its checked button, so each line picks the button to check.
    HEditMask1->SetValue(F.Start);
    (F.Pm ? RadioButton2 : RadioButton1)->setChecked(true);
    HEditMask2->SetValue(F.Zone);
    (F.ZoneEast ? RadioButton3 : RadioButton4)->setChecked(true);
    HEditMask3->SetValue(F.Latitude);
    (F.North ? RadioButton5 : RadioButton6)->setChecked(true);
    HEditMask4->SetValue(F.Longitude);
    (F.East ? RadioButton7 : RadioButton8)->setChecked(true);
}

void TSS_Data::RefreshHistory()
{
    // Cleared before the null test, so that a window without a history shows an empty memo.
    Memo1->clear();
    if (ZoneHistory == nullptr) return;
    std::vector<std::string> lines;
    ZoneHistory->ListPeriods(lines);
    QStringList text;
    for (const std::string& line : lines)
        text << ToUnicode(line);
    Memo1->setPlainText(text.join('\n'));
}

void TSS_Data::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // Each show reloads the fields from the value members, so an opener has to set those
    // beforehand.
    FormShow();
}

void TSS_Data::FormShow()
{
    CloseRequest = false;
    ShowFields(ExchangeFieldsFromLocation({TradingStart, TimeZone, Latitude, Longitude}));
    BitBtn3->setEnabled(TDD_Towns::AtlasAvailable());
    RefreshHistory();
    PopupMenu1->clear();
    zoneEntries_.clear();
    try {
        zoneEntries_ = ExchangeZoneEntries(platform::ProgramFolder());
    } catch (const platform::FileError&) {
        // Without a program folder nothing is offered.
    }
    for (std::size_t i = 0; i < zoneEntries_.size(); ++i) {
        // "&" would mark a shortcut letter in a menu.
        QAction* action =
            PopupMenu1->addAction(ToUnicode(zoneEntries_[i].Caption).replace('&', QStringLiteral("&&")));
        // The action keeps an index and not a reference, because zoneEntries_ is rebuilt on every
        // show. The range check covers an index that no longer fits the list.
        connect(action, &QAction::triggered, this, [this, i] {
            if (i < zoneEntries_.size()) TZ_Click(zoneEntries_[i]);
        });
    }
    // Fills the clock at once instead of after the first 300 ms. It cannot close the window, as
    // the request was cleared above.
    Timer1Timer();
}

bool TSS_Data::event(QEvent* event)
{
    const bool handled = TOrvuFontForm::event(event);
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return handled;
}

void TSS_Data::FormActivate()
{
    if (!ActivationHook) return;
    // The hook is taken out and cleared before it runs. If it opens a dialog and this window is
    // activated again meanwhile, it does not run twice, and a new hook that it installs survives.
    // The explicit clearing is needed because a moved-from std::function has an unspecified state.
    const std::function<void(TSS_Data&)> hook = std::move(ActivationHook);
    ActivationHook = nullptr;
    hook(*this);
}

bool TSS_Data::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key is only noted. The base class decides the result, so the control with the focus
        // can still receive it.
        if (platform::IsBreakKey(key->key(), key->text())) platform::SetBreakFlag(true);
    }
    return TOrvuFontForm::eventFilter(watched, event);
}

void TSS_Data::BitBtn1Click()
{
    // The value members change only here, so leaving by Cancel keeps the opener's values. They are
    // stored before the modal result is set, since the opener reads them once that ends the
    // window.
    const TExchangeLocation l = ExchangeLocationFromFields(Fields());
    TradingStart = l.TradingStart;
    TimeZone = l.TimeZone;
    Latitude = l.Latitude;
    Longitude = l.Longitude;
    SetModalResult(platform::mrOk);
}

void TSS_Data::BitBtn3Click()
{
    std::string name;
    double zone = EmptyValue, longitude = EmptyValue, latitude = EmptyValue;
    const std::string placeName = PlaceChart != nullptr ? CutTo(PlaceChart->PlaceName, 90) : std::string();
    T_TZ placeHistory;
    // The history arrives in a local copy, so a cancelled search or an answer that
    // ApplyAtlasAnswer turns down changes nothing. Once accepted, the chart's place name and the
    // history are written at once, while the coordinates and the zone wait in the fields for OK.
    if (!AtlasFindPlace(font(), placeName, name, 0.99, zone, longitude, latitude, 90, &placeHistory)) return;
    TExchangeLocationFields f = Fields();
    if (!ApplyAtlasAnswer(f, latitude, longitude, zone)) return;
    if (PlaceChart != nullptr) PlaceChart->PlaceName = CutTo(name, ChartPlaceNameCapacity);
    ShowFields(f);
    // The zone history follows the place, as the zone field does.
    if (ZoneHistory != nullptr) {
        ZoneHistory->Assign(placeHistory);
        RefreshHistory();
    }
}

void TSS_Data::BitBtn4Click()
{
    if (ZoneHistory == nullptr) return;
    platform::FileDialogOptions options;
    options.filter = "Time Zone History|*.TZ";
    try {
        options.initialDir = platform::ProgramFolder().string();
    } catch (const platform::FileError&) {
    }
    const std::optional<std::string> file = platform::OpenFileName(options);
    if (!file) return;
    try {
        ZoneHistory->LoadFromFile(*file);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Runs after a failed load too, so the memo shows what the history holds now.
    RefreshHistory();
}

void TSS_Data::BitBtn5Click()
{
    if (ZoneHistory == nullptr) return;
    ZoneHistory->Clear();
    RefreshHistory();
}

void TSS_Data::BitBtn6Click()
{
    if (ZoneHistory == nullptr) return;
    try {
        SaveZoneHistoryAsDefault(*ZoneHistory);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_Data::BitBtn7Click()
{
    // popup returns at once; the choice arrives later through the actions' triggered signals and
    // TZ_Click.
    PopupMenu1->popup(QCursor::pos());
}

void TSS_Data::TZ_Click(const TExchangeZoneEntry& Entry)
{
    if (ZoneHistory == nullptr) return;
    // Loading starts from the fields as they stand, trading start included. If it throws, located
    // stays false and the fields are not redrawn, but the memo is.
    TExchangeLocationFields f = Fields();
    bool located = false;
    try {
        located = LoadExchangeZoneEntry(Entry, *ZoneHistory, f);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Entry refers to an element of zoneEntries_, which a show rebuilds, so it must not be used
    // once other events have run.
    platform::ProcessPendingEvents();
    if (located) ShowFields(f);
    RefreshHistory();
}

void TSS_Data::Timer1Timer()
{
    Panel1->setText(
        QString::fromStdString(qv::DateTimeToText(5, qv::LocalClockCenturies(platform::LocalTimeNow()))));
    // A hidden window leaves the request standing, and the next show clears it.
    if (CloseRequest && isVisible()) close();
}

bool ShowExchangeLocationWindow(TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled,
                                const QFont* Font)
{
    auto window = std::make_unique<TSS_Data>();
    window->setFont(Font != nullptr ? *Font : QApplication::font());
    window->TradingStart = Location.TradingStart;
    window->TimeZone = Location.TimeZone;
    window->Latitude = Location.Latitude;
    window->Longitude = Location.Longitude;
    // The window works on the caller's history itself, so its changes remain even when the result
    // is false. Location is written only after OK.
    window->ZoneHistory = &ZoneHistory;
    window->SetTradingStartEnabled(TradingStartEnabled);
    // Everything above has to be set before this call, because showing the window loads the
    // fields.
    if (platform::RunModal(*window) != platform::mrOk) return false;
    Location = {window->TradingStart, window->TimeZone, window->Latitude, window->Longitude};
    return true;
}

void InstallExchangeLocationWindow()
{
    SetExchangeLocationEditor([](TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled) {
        // No font is passed, so the window takes the application's font.
        return ShowExchangeLocationWindow(Location, ZoneHistory, TradingStartEnabled);
    });
}

} // namespace qv
