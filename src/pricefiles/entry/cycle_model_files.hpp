#pragma once
// What the price-file windows read of the files of the astrological cycle models: the Bradley model
// file (".BMD" in the BRADLEY folder, with a ".TXT" text and a ".BMP" picture of the same name beside
// it) and the cycle model of the Williams-McWhirter analyzer (".CYC" in the DYN folder, its events in
// sections "Event0", "Event1", ...). The cycle-model windows will own these names when they come.
#include <string>

namespace qv {

inline constexpr const char* CycleModelOptionsSection = "OPTIONS";
// Bradley model: the price file it was built on, the index analysed and the testing interval.
inline constexpr const char* BradleyStockFileKey = "STOCK_FILE";
inline constexpr const char* BradleyAnalyzingIndexKey = "ANALYZING_INDEX";
inline constexpr const char* BradleyTestingIntervalKey = "TESTING_INTERVAL";
// Cycle model: the cycle type (see CycleTypeText).
inline constexpr const char* CycleTypeKey = "CycType";

// The sentence of a cycle type 0..8 ("We are analysing the charts for new moon" for 1); any other
// value gives an empty text.
std::string CycleTypeText(int CycleType);

} // namespace qv
