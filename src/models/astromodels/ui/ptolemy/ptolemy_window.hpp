#pragma once
// "Aspects Model" (TDD_Ptolemy): aspect events between the bodies of the program-wide object set, for
// the aspects of the program-wide aspect set, appended to an events model the caller owns
// (models/astromodels/generators/aspects_model.hpp). The orbs are fixed ("Use the same orb") or
// derived per pair from the aspects' longevity ("Average longevity", with the shared progress window
// and its Cancel). The settings live in "D_Ptolemy.ini" in the program folder: read when the window
// is made, saved when it goes.
//
// The lags are read before anything is generated: a word that is no whole number is named in a
// message and the window stays open with nothing added. A cancelled longevity run closes the window
// with Cancel and leaves the list as it was.
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class TEvList;
class THEditMask;
class TNumInp;
struct AspectsModelSettings;

inline constexpr const char* PtolemyCaption = "Aspects Model";
inline constexpr const char* PtolemySettingsFile = "D_Ptolemy.ini";

class TDD_Ptolemy : public TOrvuFontForm
{
public:
    explicit TDD_Ptolemy(platform::Form* owner = nullptr);
    ~TDD_Ptolemy() override;

    TEvList* Events = nullptr; // the caller's; not owned

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // the object set
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn4 = nullptr; // the aspect set
    QComboBox* ComboBox2 = nullptr; // orb mode
    QGroupBox* GroupBox2 = nullptr; // "Orb"
    THEditMask* HEditMask1 = nullptr;
    THEditMask* HEditMask2 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Aspects longevity"
    TNumInp* NumInp1 = nullptr;
    TNumInp* NumInp2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Geo"
    QCheckBox* CheckBox2 = nullptr; // "Helio"
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // direction
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;     // lags
    QPushButton* BitBtn2 = nullptr; // OK
    QPushButton* BitBtn3 = nullptr; // Cancel

    static std::string SettingsFileName();
    void FormCreate();
    void FormDestroy();
    void RefreshCaptions();
    void BitBtn1Click();
    void BitBtn4Click();
    void ComboBox2Change();
    // Reads the lags, appends the events and closes with OK (Cancel after a cancelled longevity run).
    void BitBtn2Click();
    AspectsModelSettings Choices() const;
    std::vector<QObject*> StoredControls() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the window modally over List; true when it closed with OK.
bool ExecutePtolemyDialog(TEvList& List);

} // namespace qv
