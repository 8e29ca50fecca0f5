#pragma once
// The data-feed file the user chose through the simple Open File window (message 1363 with
// WParam 1000 to the main window): the data-feed settings copy it from here.
#include "prices/pricesource/price_source_info.hpp"

namespace qv {

inline TDataFeed_Info FeedFileChoice;
// Whether the last choice was confirmed.
inline bool FeedFileChosen = false;

} // namespace qv
