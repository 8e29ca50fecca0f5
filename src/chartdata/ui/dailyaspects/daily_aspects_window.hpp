#pragma once
// "Daily Aspects": the aspects, ingresses, changes of direction and planetary hours of a day (or up
// to 30 days) at a place, each with its local time; future events in black, past ones in grey; an
// alarm that warns a set number of minutes before each armed event; the interpretation of natal
// aspects from "Daytr.lst"; the settings in "DayAspects.ini".
#include "chartdata/dailyaspects/daily_aspects.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace platform {
class Timer;
}

namespace qv {

class THEditMask;

class TD_History : public TAjustXYAutoSaveForm
{
public:
    explicit TD_History(platform::Form* owner = nullptr);
    ~TD_History() override;

    QComboBox* ComboBox1 = nullptr; // the month
    QSpinBox* SpinEdit1 = nullptr;  // the year
    QCalendarWidget* Calendar1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // natal/transit
    QCheckBox* CheckBox2 = nullptr; // transit/transit
    QCheckBox* CheckBox3 = nullptr; // sign ingress
    QCheckBox* CheckBox4 = nullptr; // house ingress
    QCheckBox* CheckBox5 = nullptr; // change of direction
    QCheckBox* CheckBox7 = nullptr; // planetary hours
    QPushButton* BitBtn3 = nullptr; // "Natal Objects"
    QPushButton* BitBtn4 = nullptr; // "Transit Objects"
    QPushButton* BitBtn2 = nullptr; // "Aspects"
    QSpinBox* SpinEdit2 = nullptr;  // days
    QPushButton* BitBtn1 = nullptr; // "Calculate"
    QPushButton* BitBtn7 = nullptr; // "Break"
    QProgressBar* Gauge1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    THEditMask* GreenEdit = nullptr;
    QRadioButton* RadioButton1 = nullptr; // zone E
    QRadioButton* RadioButton2 = nullptr; // zone W
    THEditMask* LatEdit = nullptr;
    QRadioButton* RadioN = nullptr;
    QRadioButton* RadioS = nullptr;
    THEditMask* LongEdit = nullptr;
    QRadioButton* RadioE = nullptr;
    QRadioButton* RadioW = nullptr;
    QPushButton* BitBtn6 = nullptr; // atlas
    QCheckBox* CheckBox6 = nullptr; // "Alarm Clock "
    QSpinBox* SpinEdit3 = nullptr;  // minutes before
    QPushButton* BitBtn5 = nullptr; // table export
    QPushButton* BitBtn8 = nullptr; // HTML export
    QLabel* Panel4 = nullptr;       // the clock
    QPlainTextEdit* Memo1 = nullptr;

    DailyAspectsSettings Settings;
    std::vector<DailyEvent> Events;
    DailyFlags Flags;
    TMemoInfo Texts;
    bool Break = false;

    DailyPlace Place() const;
    void SetPlace(const DailyPlace& Place);
    void BitBtn1Click(); // the calculation
    void BitBtn7Click(); // Break
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void ComboBox1Change();
    // The month list and the year follow the day chosen in the calendar.
    void Calendar1Change();
    void ListBox1Click();
    void ListBox1DblClick(int Row);
    void Timer1Timer(); // the alarm
    void Timer2Timer(); // the clock
    void RepaintList();
    // The listed lines as text for the exports: the bodies, signs and aspects by name.
    std::vector<std::string> ReadableLines() const;

protected:
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void ReadSettingsIntoControls();
    void ControlsIntoSettings();
    std::unique_ptr<platform::Timer> Timer1, Timer2;
};

inline constexpr const char* DailyAspectsIni = "DayAspects.ini";
inline constexpr int DailyLineHeight = 18; // the list's item height
inline constexpr const char* DailyTextsFile = "Daytr.lst";

// The main command "SpeedButton20Click".
void InstallDailyAspects();

} // namespace qv
