#pragma once
// "Rulers/Detriments/Terms/Faces" (TWWEv_TermsA): the user chooses transit bodies, harmonics,
// coordinates and dignity groups; OK appends the dignity events (models/astromodels/generators/
// dignity_events.hpp) to an events model the caller owns. The choices live in "NN_Terms_Fases9.ini"
// in the program folder, saved whenever the window goes (after OK or Cancel); "In Mundo" and
// "Add To List" are not stored.
#include "core/lists/byte_set.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qv {

class TEvList;
class TFindDynamic;
struct DignityEventSettings;

inline constexpr const char* TermsCaption = "Rulers/Detriments/Terms/Faces";
inline constexpr const char* TermsSettingsFile = "NN_Terms_Fases9.ini";

class TWWEv_TermsA : public TOrvuFontForm
{
public:
    explicit TWWEv_TermsA(platform::Form* owner = nullptr);
    ~TWWEv_TermsA() override;

    TByteSet TransitObjects;
    TByteSet Harmonics;
    TFindDynamic* Series = nullptr; // not owned; may be absent
    TEvList* Events = nullptr;      // the caller's; not owned

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // transit objects
    QLabel* Panel1 = nullptr;
    QCheckBox *CheckBox17 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox15 = nullptr,
              *CheckBox16 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr,
              *CheckBox13 = nullptr, *CheckBox18 = nullptr;
    QComboBox* ComboBox2 = nullptr; // domicile and detriment rulers
    QComboBox* ComboBox3 = nullptr; // duad rulers
    QLabel* Panel2 = nullptr;
    QCheckBox *CheckBox9 = nullptr, *CheckBox8 = nullptr, *CheckBox7 = nullptr, *CheckBox14 = nullptr;
    QCheckBox *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* BitBtn4 = nullptr; // harmonics
    QComboBox* ComboBox1 = nullptr; // own or mutual rulership
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QCheckBox* CheckBox1 = nullptr; // "Add To List"

    // The settings file on the disk.
    static std::string SettingsFileName();
    // The defaults, then the settings file; then the captions.
    void FormShow();
    // Writes the two sets and the nineteen controls.
    void FormDestroy();
    void RefreshCaptions();
    void BitBtn3Click();
    void BitBtn4Click();
    // Appends the events, then closes with OK.
    void BitBtn1Click();
    // The generator's settings as the controls stand.
    DignityEventSettings Choices() const;
    std::vector<QObject*> StoredControls() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

// Opens the window modally over List (see EventBatchDialogTable::ExecuteTermsAdvDialog).
bool ExecuteTermsAdvDialog(TFindDynamic* Series, TEvList& List, bool Intraday, std::int32_t& AddToList);

} // namespace qv
