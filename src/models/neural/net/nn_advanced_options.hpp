#pragma once
// The advanced options file "QVNN_Advanced_Opt2007.ini" of the program folder: the three settings of
// the inputs' suboptimisation (nn_settings.hpp), read once at launch and written once at shut-down.
// The two doubles stand in section "OTIONS", the integer in "OPTIONS" (the names are kept as the
// files have always had them).
#include <string>

namespace qv {

inline constexpr const char* NNAdvancedOptionsFileName = "QVNN_Advanced_Opt2007.ini";

// A missing file, section or key, or a value that is no number, leaves the setting as it is.
void LoadNNAdvancedOptions();
// Replaces the file atomically; a file that cannot be written is left as it was, nothing reported.
void SaveNNAdvancedOptions();
// Puts the two routines into the start-up's services.
void InstallNNAdvancedOptions();

} // namespace qv
