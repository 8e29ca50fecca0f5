/*
 * Lets the user edit the Swiss Ephemeris settings in a modal form. ShowOptions copies the chart
 * options into the controls, the buttons work on the control texts, and OkClick copies them back.
 * The folder search and the asteroid count run on the UI thread and process events from their
 * callbacks, so their Break buttons work by setting a flag that the callback reads at its next
 * step. SearchIdle is both that flag for the search and the state from which UpdateControls, also
 * run by a timer, sets the search buttons.
 */
#include "events/ui/dialogs/swiss_options_dialog.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/editor/asteroid_check.hpp"
#include "events/ui/dialogs/swiss_folders.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

// The options and the folder tests take byte strings, so texts leave the edits through this one
// conversion; ToUnicode is the way back.
std::string TextOf(const QLineEdit* Edit)
{
    return platform::FromUnicode(Edit->text());
}

} // namespace

TWW_Swess::TWW_Swess()
{
    setObjectName(QStringLiteral("WW_Swess"));
    setWindowTitle(QStringLiteral("Swiss Ephemeris"));
    auto* root = new QVBoxLayout(this);
    TitlePanel = Named(new QLabel(this), "PanelTitle");
    root->addWidget(TitlePanel);
    UseMode = Named(new QComboBox(this), "ComboBoxUseMode");
    UseMode->addItems(
        {QStringLiteral("Do not use"), QStringLiteral("Use only for Pluto"), QStringLiteral("Use any case")});
    root->addWidget(UseMode);

    auto* grid = new QGridLayout;
    DirectoryLabel = Named(new QLabel(QStringLiteral("Swiss Ephemeris directory"), this), "LabelDirectory");
    DirectoryEdit = Named(new QLineEdit(this), "EditDirectory");
    CheckBtn = platform::MakeButton(this, "BitBtnCheck", "Check");
    grid->addWidget(DirectoryLabel, 0, 0);
    grid->addWidget(DirectoryEdit, 0, 1);
    grid->addWidget(CheckBtn, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Swiss Ephemeris add. directory"), this), 1, 0);
    AdditionalEdit = Named(new QLineEdit(this), "EditAdditionalDirectory");
    CheckAdditionalBtn = platform::MakeButton(this, "BitBtnCheckAdditional", "Check");
    ClearAdditionalBtn = platform::MakeButton(this, "BitBtnClearAdditional", "Clear");
    grid->addWidget(AdditionalEdit, 1, 1);
    grid->addWidget(CheckAdditionalBtn, 1, 2);
    grid->addWidget(ClearAdditionalBtn, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Drive"), this), 2, 0);
    DriveEdit = Named(new QLineEdit(QStringLiteral("/"), this), "EditDrive");
    FindBtn = platform::MakeButton(this, "BitBtnFindDirectory", "Find Directory");
    FindBreakBtn = platform::MakeButton(this, "BitBtnFindBreak", "Break");
    grid->addWidget(DriveEdit, 2, 1);
    grid->addWidget(FindBtn, 2, 2);
    grid->addWidget(FindBreakBtn, 2, 3);
    root->addLayout(grid);

    ResultList = Named(new QListWidget(this), "ListBoxResult");
    // Hidden until the first search; UpdateControls hides both set buttons with it.
    ResultList->hide();
    root->addWidget(ResultList, 1);
    auto* setRow = new QHBoxLayout;
    SetThisBtn = platform::MakeButton(this, "BitBtnSetThis", "Set this directory");
    SetAdditionalBtn = platform::MakeButton(this, "BitBtnSetAdditional", "Set as additional directory");
    setRow->addWidget(SetThisBtn);
    setRow->addWidget(SetAdditionalBtn);
    root->addLayout(setRow);

    auto* countRow = new QHBoxLayout;
    CountBtn = platform::MakeButton(this, "BitBtnCount", "Count available asteroids");
    CountPanel = Named(new QLabel(this), "PanelCount");
    CountBreakBtn = platform::MakeButton(this, "BitBtnCountBreak", "Break");
    CountBreakBtn->hide();
    countRow->addWidget(CountBtn);
    countRow->addWidget(CountPanel, 1);
    countRow->addWidget(CountBreakBtn);
    root->addLayout(countRow);

    StatusBar = Named(new QLabel(this), "StatusBar1");
    root->addWidget(StatusBar);
    auto* okRow = new QHBoxLayout;
    OKBtn = platform::MakeButton(this, "BitBtnOk", "OK");
    CancelBtn = platform::MakeButton(this, "BitBtnCancel", "Cancel");
    okRow->addStretch(1);
    okRow->addWidget(OKBtn);
    okRow->addWidget(CancelBtn);
    root->addLayout(okRow);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckDirectory(false); });
    connect(CheckAdditionalBtn, &QPushButton::clicked, this, [this] { CheckDirectory(true); });
    connect(ClearAdditionalBtn, &QPushButton::clicked, this, [this] { AdditionalEdit->clear(); });
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindDirectory(); });
    // Only the flag changes here: FindDirectory is still running further down the call stack,
    // stops at its next folder and updates the buttons itself.
    connect(FindBreakBtn, &QPushButton::clicked, this, [this] { SearchIdle = true; });
    connect(SetThisBtn, &QPushButton::clicked, this, [this] { SetThisDirectory(); });
    connect(ResultList, &QListWidget::itemDoubleClicked, this, [this] { SetThisDirectory(); });
    connect(SetAdditionalBtn, &QPushButton::clicked, this, [this] { SetAsAdditionalDirectory(); });
    connect(CountBtn, &QPushButton::clicked, this, [this] { CountAsteroids(); });
    connect(CountBreakBtn, &QPushButton::clicked, this, [this] { CountBreak = true; });
    connect(ResultList, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });

    // Created without a parent, so timer_ alone owns the timer and it is not deleted twice.
    timer_ = std::make_unique<QTimer>();
    connect(timer_.get(), &QTimer::timeout, this, [this] { UpdateControls(); });
    timer_->start(300);
    resize(560, 380);
}

// Defined here, where QTimer is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
TWW_Swess::~TWW_Swess() = default;

void TWW_Swess::ShowOptions()
{
    LibraryLoaded = ChartOptions.Swiss_Ephem_Loaded;
    // Without the library OK is disabled too, so the stored options cannot be changed with that
    // button.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DirectoryEdit, DirectoryLabel, OKBtn, CheckBtn, UseMode})
        w->setEnabled(LibraryLoaded);
    TitlePanel->setText(LibraryLoaded ? QStringLiteral("The Swiss Ephemeris is available")
                                      : QStringLiteral("It's impossible to use Swiss Ephemeris"));
    // A stored mode outside 0..2, say 5, selects nothing (-1), and OkClick then leaves the stored
    // value alone unless the user picks a mode.
    UseMode->setCurrentIndex(ChartOptions.Use_Swiss_Ephem_Status >= 0 &&
                                     ChartOptions.Use_Swiss_Ephem_Status <= 2
                                 ? ChartOptions.Use_Swiss_Ephem_Status
                                 : -1);
    // An empty setting stands for the default folder and is shown as its path; OkClick turns that
    // path back into the empty setting.
    DirectoryEdit->setText(platform::ToUnicode(
        ChartOptions.Swess_Path.empty() ? std::string(QUORVANE_SWE_DEFAULT_PATH) : ChartOptions.Swess_Path));
    AdditionalEdit->setText(platform::ToUnicode(ChartOptions.Swess_Path_Add));
    SearchIdle = true;
    UpdateControls();
}

void TWW_Swess::OkClick()
{
    if (UseMode->currentIndex() >= 0) ChartOptions.Use_Swiss_Ephem_Status = UseMode->currentIndex();
    // The system's data folder stays the empty setting, so the options files name no folder until the
    // user chooses one.
    const std::string folder = TextOf(DirectoryEdit);
    ChartOptions.Swess_Path = folder == QUORVANE_SWE_DEFAULT_PATH ? std::string() : folder;
    ChartOptions.Swess_Path_Add = TextOf(AdditionalEdit);
    // With the folders set, whether asteroid aspects can hold.
    RefreshAsteroidsAvailable();
    SetModalResult(platform::mrOk);
}

// Tests the text now in the edit, saved or not. Each folder is tested alone, and an empty edit
// gets the "incorrect" message because SwissFolderWorks refuses an empty name.
void TWW_Swess::CheckDirectory(bool Additional)
{
    const std::string folder = TextOf(Additional ? AdditionalEdit : DirectoryEdit);
    platform::MessageBox(SwissFolderWorks(folder, LibraryLoaded)
                             ? "The directory is correct!"
                             : "The directory is incorrect! Please check it again",
                         "");
}

void TWW_Swess::FindDirectory()
{
    ResultList->clear();
    ResultList->show();
    // Must be false before the search starts, since the visit callback returns !SearchIdle and
    // would otherwise stop it at the first folder.
    SearchIdle = false;
    UpdateControls();
    const bool loaded = LibraryLoaded;
    const auto found = FindSwissFolders(
        std::filesystem::path(TextOf(DriveEdit)),
        [loaded](const std::string& Folder) { return SwissFolderWorks(Folder, loaded); },
        [this](const std::string& Folder) {
            StatusBar->setText(platform::ToUnicode(Folder));
            // Lets the Break click and the timer through while the search holds the UI thread; the
            // flag is read right after, so a break takes effect before this folder is tested.
            QApplication::processEvents();
            return !SearchIdle;
        });
    // The list is filled after the search ends, so it stays empty meanwhile; a broken-off search
    // still lists what it found.
    for (const std::string& folder : found)
        ResultList->addItem(platform::ToUnicode(folder));
    SearchIdle = true;
    UpdateControls();
}

void TWW_Swess::SetThisDirectory()
{
    if (!ResultList->currentItem()) return;
    // Changes the edit only; the option is written by OkClick.
    DirectoryEdit->setText(ResultList->currentItem()->text());
    platform::ShowMessage("Restart the program now !\r\nThese options will be enabled after restarting.");
}

void TWW_Swess::SetAsAdditionalDirectory()
{
    // As the program always did: the chosen folder goes into the directory edit.
    if (ResultList->currentItem()) DirectoryEdit->setText(ResultList->currentItem()->text());
}

// Counts for the folder in the edit, read once at the start, so typing during the count does not
// affect it.
void TWW_Swess::CountAsteroids()
{
    CountBreak = false;
    CountBreakBtn->show();
    CountSwissAsteroids(TextOf(DirectoryEdit), LibraryLoaded, CountLast, [this](int Number, int Count) {
        // The panel changes at multiples of 50 but the flag is checked at each number: a break at
        // 149 leaves the text for 100 standing.
        if (Number % 50 == 0) CountPanel->setText(platform::ToUnicode(SwissAsteroidCountText(Count, Number)));
        QApplication::processEvents();
        return !CountBreak;
    });
    CountBreakBtn->hide();
}

void TWW_Swess::UpdateControls()
{
    FindBreakBtn->setVisible(!SearchIdle);
    FindBtn->setEnabled(SearchIdle);
    // isHidden tells whether the list itself was hidden, whereas isVisible would also be false
    // while the dialog is not yet shown, as when ShowOptions calls this.
    const bool chosen = !ResultList->isHidden() && ResultList->currentRow() >= 0;
    SetThisBtn->setVisible(chosen);
    SetAdditionalBtn->setVisible(chosen);
    SetAdditionalBtn->setEnabled(LibraryLoaded);
}

bool EditSwissEphemerisOptions(const QFont& Font)
{
    TWW_Swess dialog;
    dialog.setFont(Font);
    // Fills the controls before the dialog is shown; the constructor does not read the stored
    // settings.
    dialog.ShowOptions();
    return platform::RunModal(dialog) == platform::mrOk;
}

void EditSwissEphemerisOptions()
{
    EditSwissEphemerisOptions(MainWindowQFont());
}

} // namespace qv
