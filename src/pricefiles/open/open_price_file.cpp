/*
 * Forwards the two entry points to runner functions that the window layer registers, so callers
 * need no link to the window. The runners must be set before the first call that is to open a
 * window.
 */
#include "pricefiles/open/open_price_file.hpp"

#include <utility>

namespace qv {
namespace {

TOpenPriceFileRunner& Runner()
{
    // Made on first use, so registering works even during the start-up of other static objects.
    static TOpenPriceFileRunner runner;
    return runner;
}

TOpenPriceFileSimpleRunner& SimpleRunner()
{
    static TOpenPriceFileSimpleRunner runner;
    return runner;
}

} // namespace

void SetOpenPriceFileRunners(TOpenPriceFileRunner Runner_, TOpenPriceFileSimpleRunner SimpleRunner_)
{
    Runner() = std::move(Runner_);
    SimpleRunner() = std::move(SimpleRunner_);
}

bool ExecuteOpenPriceFile(const std::string& FileName, TCalcRange& Range, TTime_Set& TimeSet,
                          const TOpenPriceFileOptions& Options)
{
    return Runner() ? Runner()(FileName, Range, TimeSet, Options) : false;
}

bool ExecuteOpenPriceFileSimple(TCalcRange& Range, TTime_Set& TimeSet, const std::string& InitialFolder,
                                TDataFeed_Info& Info)
{
    return SimpleRunner() ? SimpleRunner()(Range, TimeSet, InitialFolder, Info) : false;
}

} // namespace qv
