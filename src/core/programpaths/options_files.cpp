/*
 * Builds the two options file names from fixed parts, without any folder.
 */
#include "core/programpaths/options_files.hpp"

namespace qv {

std::string OptionsIniFileName()
{
    return std::string("Quorvane_ini1b_") + "0" + ".ini";
}

std::string StockIndexIniFileName()
{
    return std::string("QV_StockIndex1_") + "0" + ".ini";
}

} // namespace qv
