#pragma once
// A price event of the events model as the price events read it.
#include "events/definition/event_def.hpp"
#include "prices/eventdef/price_event_def.hpp"

namespace qv {

// Kind 34: PRICE0 as the lag, PRICE2 the span, PRICE5 the value kind and PRICE3 the condition; kind
// 35: PRICE1 as the lag and PRICE3, PRICE5, PRICE7 the three conditions. Any other kind gives its
// kind byte and nothing else.
TPriceEventDef PriceEventOf(const TEventDef& Definition);

} // namespace qv
