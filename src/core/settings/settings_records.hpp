#pragma once
// The program's settings as one record per family, owned by one ProgramSettings. The options windows
// and the option tables read and write the program's record; an engine is handed the record of its
// family (a copy taken at the start of its run) and never reads the program's record from a part.
#include "core/settings/backtest_settings.hpp"
#include "core/settings/fast_ephemeris_settings.hpp"
#include "core/settings/involved_price_rules.hpp"
#include "core/settings/neural_settings.hpp"
#include "core/settings/text_settings.hpp"
#include "core/settings/turbo_settings.hpp"

namespace qv {

struct ProgramSettings
{
    BackTestSettings BackTest;
    FastEphemerisSettings FastEphemeris;
    InvolvedPriceRules InvolvedPrices;
    NeuralNetSettings Neural;
    TextSettings Text;
    TurboSettings Turbo;
};

// The program's settings (their defaults until the options files or a window set them).
ProgramSettings& TheProgramSettings();

// The program's back-testing settings (the "Back Testing Options" dialog edits them).
inline BackTestSettings& BackTestOptions()
{
    return TheProgramSettings().BackTest;
}

// The program's settings of the date, time and price texts (the trader options and the program
// options set them).
inline TextSettings& TextOptions()
{
    return TheProgramSettings().Text;
}

} // namespace qv
