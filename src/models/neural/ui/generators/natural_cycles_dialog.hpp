#pragma once
// "Natural Cycles": the Sun's year and the Moon's phases in sectors, the days of the month and of the
// week and the minutes of the day as network inputs. The settings are the section "OPTIONS" of
// "Ini\natural_cycles.ini", read when the dialog is made and written when it closes (OK or Cancel).
// "Hour of Day" is enabled only for intraday prices (the stored tick may change, the enabling not);
// its granularity boxes are enabled only while it is ticked.
#include "models/neural/generators/cycle_inputs.hpp"
#include "platform/ui/form.hpp"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace qv {

class TEvList;

inline constexpr const char* NaturalCyclesFile = "Ini\\natural_cycles.ini";
inline constexpr const char* NaturalCyclesSection = "OPTIONS";

class TQV_NN_Inputs_Sesonal : public platform::Form
{
public:
    // Intraday: the loaded prices are intraday ("Hour of Day" ticked and enabled).
    explicit TQV_NN_Inputs_Sesonal(bool Intraday = false, platform::Form* owner = nullptr);

    TNaturalCyclesSettings Settings() const;
    void ReadSettings();
    void WriteSettings() const;
    // The granularity boxes follow "Hour of Day".
    void RefreshGranularity();

    QCheckBox* CheckAnnual = nullptr;
    QComboBox* ComboAnnualAccuracy = nullptr;
    QCheckBox* CheckDaysOfMonth = nullptr;
    QCheckBox* CheckDaysOfWeek = nullptr;
    QCheckBox* CheckHourOfDay = nullptr;
    QCheckBox* CheckHour = nullptr;
    QCheckBox* Check30Min = nullptr;
    QCheckBox* Check20Min = nullptr;
    QCheckBox* Check10Min = nullptr;
    QCheckBox* CheckMoonPhases = nullptr;
    QComboBox* ComboMoonAccuracy = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// Shows the dialog modally (the main window's font, at the mouse cursor); OK appends its events to
// List. The settings are written either way. Gives the number of events added.
int ExecuteNaturalCycleInputs(TEvList& List, bool Intraday);

} // namespace qv
