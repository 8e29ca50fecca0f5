// The names of the two options files.
#pragma once

#include <string>

namespace qv {

// "Quorvane_ini1b_0.ini": the main options file.
std::string OptionsIniFileName();
// "QV_StockIndex1_0.ini": the stock-index options file.
std::string StockIndexIniFileName();

} // namespace qv
