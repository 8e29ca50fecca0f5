#pragma once
// "Swiss Ephemeris": whether the program uses the library, the folder of its data files and a second
// folder. The dialog tests a folder, searches for folders that work and counts the asteroids the data
// files provide, each with settings of its own; only OK changes the program's options.
#include "platform/ui/form.hpp"

#include <memory>
#include <string>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace qv {

inline constexpr int SwissCountLast = 500'000;

class TWW_Swess : public platform::Form
{
public:
    TWW_Swess();
    ~TWW_Swess() override;

    // Whether the library may be used (the chart option Swiss_Ephem_Loaded).
    bool LibraryLoaded = true;
    // How far "Count available asteroids" goes.
    int CountLast = SwissCountLast;

    void ShowOptions();
    void OkClick();
    void CheckDirectory(bool Additional);
    void FindDirectory();
    void SetThisDirectory();
    void SetAsAdditionalDirectory();
    void CountAsteroids();
    void UpdateControls(); // what the timer keeps up to date

    QLabel* TitlePanel = nullptr;
    QComboBox* UseMode = nullptr; // "Do not use", "Use only for Pluto", "Use any case"
    QLabel* DirectoryLabel = nullptr;
    QLineEdit* DirectoryEdit = nullptr;
    QPushButton* CheckBtn = nullptr;
    QLineEdit* AdditionalEdit = nullptr;
    QPushButton* CheckAdditionalBtn = nullptr;
    QPushButton* ClearAdditionalBtn = nullptr;
    QLineEdit* DriveEdit = nullptr; // the folder the search starts from
    QPushButton* FindBtn = nullptr;
    QPushButton* FindBreakBtn = nullptr;
    QListWidget* ResultList = nullptr;
    QPushButton* SetThisBtn = nullptr;
    QPushButton* SetAdditionalBtn = nullptr;
    QPushButton* CountBtn = nullptr;
    QLabel* CountPanel = nullptr;
    QPushButton* CountBreakBtn = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool SearchIdle = true;
    bool CountBreak = false;

private:
    std::unique_ptr<QTimer> timer_;
};

// Shows the dialog modally with the main window's font (or the caller's); OK stores the settings, and
// the second form tells whether OK was pressed.
void EditSwissEphemerisOptions();
bool EditSwissEphemerisOptions(const QFont& Font);

} // namespace qv
