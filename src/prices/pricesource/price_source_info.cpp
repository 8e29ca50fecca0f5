#include "prices/pricesource/price_source_info.hpp"

namespace qv {

void ClearPriceSourceInfo(TDataFeed_Info& Record)
{
    Record.FromFile.Folder.clear();
    Record.FromFile.FileName.clear();
    Record.Symbol.clear();
    Record.FurtherFileName.clear();
    Record.Bar = "D";
}

} // namespace qv
