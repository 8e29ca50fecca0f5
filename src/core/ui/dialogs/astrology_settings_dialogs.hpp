#pragma once
// The astrology settings dialogs that the options window opens: the orbs, the astrological fonts, the
// planetary picture formula and the customised objects. The chart data layer installs them; an entry
// left empty means the dialog is not built on this system, and its button stays disabled. (The Swiss
// Ephemeris options, the orb figure and the price points belong to the events layer, which the
// options window calls directly.)
#include <QFont>
#include <functional>

namespace qv {

struct AstrologySettingsDialogTable
{
    // Each shows its dialog modally with the caller's font; true when the user confirmed.
    std::function<bool(const QFont& Font)> Orbs;
    std::function<bool(const QFont& Font)> Fonts;
    std::function<bool(const QFont& Font)> PictureFormula;
    std::function<bool(const QFont& Font)> CustomizeObjects;
};

inline AstrologySettingsDialogTable& AstrologySettingsDialogs()
{
    static AstrologySettingsDialogTable table;
    return table;
}

} // namespace qv
