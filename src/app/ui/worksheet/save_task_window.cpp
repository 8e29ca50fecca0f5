/*
 * Edits the task fields of a price series before a worksheet is saved, and shows progress while
 * one is written or opened. ExecuteSaveTaskDialog copies the fields from the series into the
 * controls, runs the window modally and copies them back after OK. A timer keeps the OK button in
 * step with the file name. The progress window has no loop of its own: the code doing the work
 * calls Step, which also lets pending events run so that the new text appears.
 */
#include "app/ui/worksheet/save_task_window.hpp"

#include "app/worksheet/worksheet_file.hpp"
#include "core/text/file_names.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace qv {

// The controls are built before FormCreate runs, because that fills FFr_DF1 and sets BitBtn1 from
// the text of Edit1.
TWTSK_Save::TWTSK_Save(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Save Task"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(this);

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("Save to File"), this));
    Edit1 = platform::Named(new QLineEdit(this), "Edit1");
    file->addWidget(Edit1, 1);
    SpeedButton1 = platform::Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    file->addWidget(SpeedButton1);
    layout->addLayout(file);

    auto* horizon = new QHBoxLayout;
    horizon->addWidget(new QLabel(QStringLiteral("Forecast Horizon"), this));
    SpinEdit1 = platform::Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(10, 1000000);
    SpinEdit1->setValue(1000);
    horizon->addWidget(SpinEdit1);
    horizon->addWidget(new QLabel(QStringLiteral("bars"), this));
    horizon->addStretch();
    layout->addLayout(horizon);

    auto* place = new QHBoxLayout;
    BitBtn12 = platform::Named(new QPushButton(QStringLiteral("Exchange Time Zone"), this), "BitBtn12");
    BitBtn3 = platform::Named(new QPushButton(QStringLiteral("Objects"), this), "BitBtn3");
    place->addWidget(BitBtn12);
    place->addWidget(BitBtn3);
    place->addStretch();
    layout->addLayout(place);
    CheckBox2 =
        platform::Named(new QCheckBox(QStringLiteral("Set LBC to last price bar"), this), "CheckBox2");
    layout->addWidget(CheckBox2);

    GroupBox1 = platform::Named(new QGroupBox(QStringLiteral("Update"), this), "GroupBox1");
    auto* update = new QVBoxLayout(GroupBox1);
    CheckBox1 =
        platform::Named(new QCheckBox(QStringLiteral("Update Automatically"), GroupBox1), "CheckBox1");
    update->addWidget(CheckBox1);
    FFr_DF1 = platform::Named(new TFFr_DF(GroupBox1), "FFr_DF1");
    update->addWidget(FFr_DF1);
    layout->addWidget(GroupBox1, 1);

    auto* script = new QHBoxLayout;
    script->addWidget(new QLabel(QStringLiteral("Run Solution"), this));
    Edit2 = platform::Named(new QLineEdit(this), "Edit2");
    script->addWidget(Edit2, 1);
    SpeedButton2 = platform::Named(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("..."));
    script->addWidget(SpeedButton2);
    layout->addLayout(script);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = platform::Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // QCheckBox emits clicked for the user's clicks but not for setChecked, so code that sets this
    // box must show or hide FFr_DF1 itself.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    FormCreated();
    // Without a screen the window keeps its default place. The subtraction turns the centre into a
    // top left corner: on a free area of 1920 by 1040 at the origin, a 460 by 420 window goes to
    // (959 - 229, 519 - 209) = (730, 310).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

// Defined here because the header only declares platform::Timer, and the unique_ptr needs the
// complete type to delete it.
TWTSK_Save::~TWTSK_Save() = default;

void TWTSK_Save::FormCreate()
{
    FFr_DF1->FillBarList();
    FFr_DF1->ShowParts(false, true);
    // Sets OK at once, so it is not enabled for the first 500 ms while the name is still empty.
    Timer1Timer();
}

// Only emptiness is tested here; folder and extension are completed by WorksheetFileName after OK.
void TWTSK_Save::Timer1Timer()
{
    BitBtn1->setEnabled(!Edit1->text().isEmpty());
}

void TWTSK_Save::CheckBox1Click()
{
    FFr_DF1->setVisible(CheckBox1->isChecked());
}

void TWTSK_Save::SpeedButton1Click()
{
    platform::FileDialogOptions options;
    options.filter = "QV Worksheet|*.wqv";
    options.initialDir = ProgramFolderOnDisk(WorksheetFolder);
    // Cancelling the file dialog gives no value and leaves the text as it was. Otherwise the
    // extension is replaced, so "gold.txt" becomes "gold.wqv".
    if (const std::optional<std::string> name = platform::SaveFileName(options))
        Edit1->setText(platform::ToUnicode(ChangeFileExt(*name, WorksheetExtension)));
}

void TWTSK_Save::SpeedButton2Click()
{
    platform::FileDialogOptions options;
    options.filter = "Solutions|*.qv";
    options.initialDir = ProgramFolderOnDisk("Solutions");
    if (const std::optional<std::string> name = platform::SaveFileName(options))
        Edit2->setText(platform::ToUnicode(ChangeFileExt(*name, ".qv")));
}

// Works on the series at once instead of waiting for OK, and Cancel does not undo it. Series is
// null unless the creator of the window set it.
void TWTSK_Save::BitBtn12Click()
{
    if (Series) MoveHistoryToExchangeZone(*Series);
}

void TWTSK_Save::BitBtn3Click()
{
    if (auto* objects = platform::FindFormOfClass("TUUQV_UseObj")) platform::RunModal(*objects);
}

// The window lives only within this call, so its pointer to the series cannot outlast the
// reference. The fields are taken before any file is written, so they keep the new values even if
// the caller's write fails.
bool ExecuteSaveTaskDialog(TTime_Set& Series)
{
    TWTSK_Save window;
    window.Series = &Series;
    window.Edit1->setText(platform::ToUnicode(Series.TaskFile));
    window.FFr_DF1->SetSettings(Series.DataFeeding);
    window.CheckBox1->setChecked(Series.DoAutoUpdate != 0);
    // setChecked does not run CheckBox1Click, so the visibility is set here to agree with the box.
    window.FFr_DF1->setVisible(Series.DoAutoUpdate != 0);
    // QSpinBox holds the value within 10 to 1000000: a horizon of 0 is shown as 10, and OK then
    // stores 10.
    window.SpinEdit1->setValue(Series.Horizon);
    window.CheckBox2->setChecked(Series.SetLbcOnLastBar != 0);
    window.Edit2->setText(platform::ToUnicode(Series.RunScenario));
    // The file name was set after the constructor's own check, so OK is brought up to date before
    // the window appears.
    window.Timer1Timer();
    const bool ok = platform::RunModal(window) == platform::mrOk;
    // Only OK takes the values: after Cancel the task fields stay as they were.
    if (!ok) return false;
    window.FFr_DF1->GetSettings(Series.DataFeeding);
    // The Data Feeding window, if there is one, gets the same source, so both show the settings
    // just accepted.
    if (TWW_DataFeed* feed = DataFeedWindow()) feed->FFr_DF1->SetSettings(Series.DataFeeding);
    // The completed name is stored, because SaveWorksheet takes the path to write straight from
    // TaskFile.
    Series.TaskFile = WorksheetFileName(platform::FromUnicode(window.Edit1->text()));
    // The flags are kept as 0 or 1, while reading them above takes any value other than 0 as on.
    Series.DoAutoUpdate = window.CheckBox1->isChecked() ? 1 : 0;
    Series.Horizon = window.SpinEdit1->value();
    Series.SetLbcOnLastBar = window.CheckBox2->isChecked() ? 1 : 0;
    Series.RunScenario = platform::FromUnicode(window.Edit2->text());
    return true;
}

TWTSK_Process::TWTSK_Process(platform::Form* owner) : TOrvuFontForm(owner)
{
    // CustomizeWindowHint switches off the default title bar buttons, so only those named here
    // appear. The close button is left out and the user cannot end the window that way while work
    // is running.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(420, 110);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // 8454143 is 0x80FFFF; read as blue, green, red this is blue 0x80, green 0xFF and red 0xFF,
    // hence the order of the arguments.
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80)); // 8454143 as 0x00BBGGRR
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    // Builds one centred label with the window as its parent, so Qt deletes it together with the
    // window.
    auto panel = [this, layout](const char* Name) {
        auto* p = platform::Named(new QLabel(this), Name);
        // A QLabel does not fill its own background by default; without this the yellow would not
        // be seen.
        p->setAutoFillBackground(true);
        QPalette yellow = p->palette();
        yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
        yellow.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
        p->setPalette(yellow);
        QFont font = platform::WidgetFont("Arial");
        font.setBold(true);
        p->setFont(font);
        p->setAlignment(Qt::AlignCenter);
        layout->addWidget(p, 0, Qt::AlignHCenter);
        return p;
    };
    Panel1 = panel("Panel1");
    Panel2 = panel("Panel2");
    FormCreated();
    FormCreate();
}

void TWTSK_Process::FormCreate()
{
    // The width is taken once, when the window is built: 420 - 36 = 384. Making the window larger
    // later does not widen the panels, which stay centred.
    Panel1->setFixedWidth(width() - 36);
    Panel2->setFixedWidth(width() - 36);
}

void TWTSK_Process::Step(const std::string& Text)
{
    Panel1->setText(platform::ToUnicode(Text));
    // The caller is busy and does not return to the event loop, so the text is painted from here.
    // Handlers of other windows can run during this call too, which is why SaveWorksheet disables
    // the main window around its steps.
    platform::ProcessPendingEvents();
}

} // namespace qv
