#pragma once
// The "Options" window of the objects in use (TUUQV_UseObj): what the astro series computes for every
// bar besides the planets. Its first two boxes are themselves the options that the main calculation
// reads (the asteroids and additional objects, the eclipse points); the other two show and set the
// program-wide PlanetaryHoursOption and LunarDaysOption (app/options/objects_in_use.hpp).
//
// The window is made once at program start (reading the defaults of "Ini\QV_UseObj1.ini") and lives
// until the program ends. "use Lunar Days" takes effect at once; OK takes "use Planetary Hours";
// Cancel (or closing the window) puts the two object boxes back as they were when it was shown and
// leaves the planetary-hours option; "As Default" stores the two object boxes and the planetary-hours
// box as the defaults of the next start.
#include "core/ui/forms/orvu_font_form.hpp"

class QCheckBox;
class QPushButton;
class QShowEvent;

namespace qv {

class TUUQV_UseObj : public TOrvuFontForm
{
public:
    explicit TUUQV_UseObj(platform::Form* owner = nullptr);

    QCheckBox* CheckBox1 = nullptr; // "use Asteroids (and Additional objects)"
    QCheckBox* CheckBox2 = nullptr; // "use Eclipse points"
    QCheckBox* CheckBox3 = nullptr; // "use Planetary Hours"
    QCheckBox* CheckBox4 = nullptr; // "use Lunar Days"
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn3 = nullptr; // "As Default"

    // The two options that the main calculation reads.
    bool UseAsteroids() const;
    bool UseEclipsePoints() const;

    // Shows the window modally and gives its modal result (platform::mrOk after OK); any other end
    // is a Cancel.
    int ShowModal();

    void FormCreate();
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownAsteroids_ = false;
    bool shownEclipsePoints_ = false;
};

} // namespace qv
