/*
 * Edits a trading-hours record and a holiday list in one modal window. Showing the window loads
 * the controls from Record and HolidayTable; OK reads them back into the same two, and Cancel
 * skips that step. The chosen kind decides which group of hours is visible, while a timer keeps
 * the second session's controls in step with its check box. Each time box is paired with the text
 * and the exact value last put into it, so an hour the user leaves alone comes back unchanged.
 * EditTradeTime wraps all this for callers and works on a copy of their record.
 */
#include "pricefiles/ui/entry/trade_days_window.hpp"

#include "core/text/dms.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

constexpr const char* kMilitaryTime = "Use Military Time (0..24)";

THEditMask* TimeBox(QWidget* parent, const char* name)
{
    auto* edit = Named(new THEditMask(parent), name);
    edit->SetEditMaskType(THEditMaskType::H24);
    return edit;
}

// The row number is stored as the day index in TTradeDaysFields, so the order of TradeWeekdayItems
// is part of the data's meaning and not just of the display.
QComboBox* WeekdayList(QWidget* parent, const char* name)
{
    auto* list = platform::MakeCombo(parent, name);
    for (const char* day : TradeWeekdayItems)
        list->addItem(QString::fromLatin1(day));
    return list;
}

} // namespace

TDD_TradeDays::TDD_TradeDays(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Trade Days (Hours)"));
    resize(470, 420);

    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setAutoFillBackground(true);
    QPalette yellow = Panel1->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, QColor(0, 0, 0));
    Panel1->setPalette(yellow);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setMargin(4);

    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // The row number serves as KindIndex and as the argument of TradeDaysVisibility, so these
    // items have to keep the order both expect.
    for (const char* kind : TradeKindItems)
        ComboBox1->addItem(QString::fromLatin1(kind));
    CheckBox8 = Named(new QCheckBox(QStringLiteral("Exclude Saturday, Sunday"), this), "CheckBox8");

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Trade Hours"), this), "GroupBox1");
    Label1 = Named(new QLabel(QStringLiteral("from"), GroupBox1), "Label1");
    HEditMask1 = TimeBox(GroupBox1, "HEditMask1");
    Label2 = Named(new QLabel(QStringLiteral("to"), GroupBox1), "Label2");
    HEditMask2 = TimeBox(GroupBox1, "HEditMask2");
    CheckBox1 = Named(new QCheckBox(QStringLiteral("And"), GroupBox1), "CheckBox1");
    Label3 = Named(new QLabel(QStringLiteral("from"), GroupBox1), "Label3");
    HEditMask3 = TimeBox(GroupBox1, "HEditMask3");
    Label4 = Named(new QLabel(QStringLiteral("to"), GroupBox1), "Label4");
    HEditMask4 = TimeBox(GroupBox1, "HEditMask4");
    auto* daily = new QGridLayout(GroupBox1);
    daily->addWidget(Named(new QLabel(QString::fromLatin1(kMilitaryTime), GroupBox1), "Label5"), 0, 0, 1, 4);
    daily->addWidget(Label1, 1, 0);
    daily->addWidget(HEditMask1, 1, 1);
    daily->addWidget(Label2, 1, 2);
    daily->addWidget(HEditMask2, 1, 3);
    daily->addWidget(CheckBox1, 2, 0, 1, 4);
    daily->addWidget(Label3, 3, 0);
    daily->addWidget(HEditMask3, 3, 1);
    daily->addWidget(Label4, 3, 2);
    daily->addWidget(HEditMask4, 3, 3);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("Trade Hours"), this), "GroupBox2");
    ComboBox2 = WeekdayList(GroupBox2, "ComboBox2");
    HEditMask5 = TimeBox(GroupBox2, "HEditMask5");
    ComboBox3 = WeekdayList(GroupBox2, "ComboBox3");
    HEditMask6 = TimeBox(GroupBox2, "HEditMask6");
    auto* weekly = new QGridLayout(GroupBox2);
    weekly->addWidget(Named(new QLabel(QString::fromLatin1(kMilitaryTime), GroupBox2), "Label6"), 0, 0, 1, 3);
    weekly->addWidget(Named(new QLabel(QStringLiteral("Start"), GroupBox2), "Label7"), 1, 0);
    weekly->addWidget(ComboBox2, 1, 1);
    weekly->addWidget(HEditMask5, 1, 2);
    weekly->addWidget(Named(new QLabel(QStringLiteral("End"), GroupBox2), "Label8"), 2, 0);
    weekly->addWidget(ComboBox3, 2, 1);
    weekly->addWidget(HEditMask6, 2, 2);

    Panel2 = Named(new QLabel(QStringLiteral("mm;dd"), this), "Panel2");
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setAlignment(Qt::AlignCenter);
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* holidays = new QVBoxLayout;
    holidays->addWidget(Panel2);
    holidays->addWidget(Memo1, 1);

    auto* hours = new QVBoxLayout;
    hours->addWidget(ComboBox1);
    hours->addWidget(CheckBox8);
    hours->addWidget(GroupBox1);
    hours->addWidget(GroupBox2);
    hours->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(hours, 3);
    middle->addLayout(holidays, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(middle, 1);
    AddOkCancelRow(this, layout, BitBtn1, BitBtn2);
    BitBtn1->setDefault(true);

    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ComboBox1Change(); });
    // OK goes through BitBtn1Click so that the controls are stored before the modal result is set.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    FormCreated();
}

// Defaulted here, where platform::Timer is a complete type, as the unique_ptr in Timer1 needs that
// to delete it.
TDD_TradeDays::~TDD_TradeDays() = default;

// An empty caption hides the yellow strip altogether instead of leaving a blank bar.
void TDD_TradeDays::SetCaption(std::string_view Caption)
{
    Panel1->setText(platform::ToUnicode(Caption));
    Panel1->setVisible(!Caption.empty());
}

void TDD_TradeDays::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Reloads every control, so Record and HolidayTable have to be filled before the window is shown,
// and showing it again drops edits that were not confirmed with OK.
void TDD_TradeDays::FormShow()
{
    QStringList lines;
    for (const std::string& line : HolidayLines(HolidayTable))
        lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    ShowFields(TradeDaysFieldsFromRecord(Record));
    // Called directly because setCurrentIndex sends no signal when the index stays the same, and
    // the groups would then keep their former visibility.
    ComboBox1Change();
    // Sets the second session's controls at once instead of leaving them wrong until the first
    // tick, 300 ms later.
    Timer1Timer();
}

// The order is the numbering used by ShowHours and ReadHours: 0 and 1 are the first session, 2 and
// 3 the second, 4 and 5 the week's start and end. Fields and ShowFields rely on it, and so do
// shownTexts_ and shownHours_.
std::array<THEditMask*, 6> TDD_TradeDays::TimeBoxes() const
{
    return {HEditMask1, HEditMask2, HEditMask3, HEditMask4, HEditMask5, HEditMask6};
}

// Remembers the exact hours beside the text the box made of them. The text is read back from the
// box, not built here, so that ReadHours compares like with like. Box has to be 0..5; it is not
// checked.
void TDD_TradeDays::ShowHours(int Box, double Hours)
{
    const auto i = static_cast<std::size_t>(Box);
    THEditMask* edit = TimeBoxes()[i];
    edit->SetValue(DecimalToDms(Hours));
    shownTexts_[i] = edit->Text();
    shownHours_[i] = Hours;
}

double TDD_TradeDays::ReadHours(int Box) const
{
    const auto i = static_cast<std::size_t>(Box);
    THEditMask* edit = TimeBoxes()[i];
    if (edit->Text() == shownTexts_[i]) return shownHours_[i];
    edit->IsValid(); // a text that does not read keeps the last value
    return edit->RealValue();
}

// The counterpart of ShowFields: both have to use the same box number for the same field, or hours
// would change places between showing and OK.
TTradeDaysFields TDD_TradeDays::Fields() const
{
    TTradeDaysFields f;
    f.KindIndex = ComboBox1->currentIndex();
    f.ExcludeWeekends = CheckBox8->isChecked();
    f.OpenHour = ReadHours(0);
    f.CloseHour = ReadHours(1);
    f.SecondSession = CheckBox1->isChecked();
    f.Open2Hour = ReadHours(2);
    f.Close2Hour = ReadHours(3);
    f.WeekOpenDayIndex = ComboBox2->currentIndex();
    f.WeekOpenHour = ReadHours(4);
    f.WeekCloseDayIndex = ComboBox3->currentIndex();
    f.WeekCloseHour = ReadHours(5);
    return f;
}

void TDD_TradeDays::ShowFields(const TTradeDaysFields& F)
{
    ComboBox1->setCurrentIndex(F.KindIndex);
    CheckBox8->setChecked(F.ExcludeWeekends);
    ShowHours(0, F.OpenHour);
    ShowHours(1, F.CloseHour);
    CheckBox1->setChecked(F.SecondSession);
    ShowHours(2, F.Open2Hour);
    ShowHours(3, F.Close2Hour);
    ComboBox2->setCurrentIndex(F.WeekOpenDayIndex);
    ShowHours(4, F.WeekOpenHour);
    ComboBox3->setCurrentIndex(F.WeekCloseDayIndex);
    ShowHours(5, F.WeekCloseHour);
}

// Only visibility changes here. Hidden controls keep their values, and Fields still reads them
// whatever the kind.
void TDD_TradeDays::ComboBox1Change()
{
    const TTradeDaysVisibility v = TradeDaysVisibility(ComboBox1->currentIndex());
    CheckBox8->setVisible(v.Weekends);
    GroupBox1->setVisible(v.DailyHours);
    GroupBox2->setVisible(v.WeeklyHours);
}

// Stores the holidays first, then the record, and sets the modal result last. Blank memo lines are
// kept by split, so HolidaysFromLines receives them too; an empty memo arrives as one empty line.
void TDD_TradeDays::BitBtn1Click()
{
    std::vector<std::string> lines;
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(platform::FromUnicode(line));
    HolidaysFromLines(HolidayTable, lines);
    TTradeDaysFields f = Fields();
    TradeDaysFieldsToRecord(f, Record);
    // f is read again after the conversion, so the check box shows the second-session flag as
    // TradeDaysFieldsToRecord left it.
    CheckBox1->setChecked(f.SecondSession);
    SetModalResult(platform::mrOk);
}

void TDD_TradeDays::Timer1Timer()
{
    const bool second = CheckBox1->isChecked();
    // The casts give the list one element type; labels and time boxes have different pointer
    // types, and the loop could not deduce a common one.
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(HEditMask3),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(HEditMask4)})
        w->setEnabled(second);
}

// The window edits its own copy, so the caller's Record changes only on OK, when the answer is
// true. The holidays do not pass through this function; BitBtn1Click writes them.
bool EditTradeTime(TTradeTime& Record, std::string_view Caption)
{
    auto window = std::make_unique<TDD_TradeDays>();
    window->Record = Record;
    window->SetCaption(Caption);
    window->setFont(QApplication::font());
    if (platform::RunModal(*window) != platform::mrOk) return false;
    Record = window->Record;
    return true;
}

} // namespace qv
