#pragma once
// The astrology settings dialogs that the options window opens: the orbs, the astrological fonts, the
// planetary picture formula, the customised objects and the Swiss Ephemeris options. The chart data layer
// installs them; an entry left empty means the dialog is not built on this system, and its button stays
// disabled.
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
    std::function<bool(const QFont& Font)> SwissEphemeris;
};

inline AstrologySettingsDialogTable& AstrologySettingsDialogs()
{
    static AstrologySettingsDialogTable table;
    return table;
}

} // namespace qv
