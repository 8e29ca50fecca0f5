#pragma once
// Start and end of the astro series unit's program-wide values: the level mark, the portfolio list,
// the price under the cursor and the colours of the training and testing intervals.
namespace qv {

// Once at program start, before any window: the level mark empty (Index -1, Value 1e10), the
// portfolio loaded from "Portfolio.pdl" when it exists, MousePrice 1e10, and the training and
// testing colours made from their colour bytes (the trader options may change them later).
void AstroSeriesUnitStart();
// Once at program exit: the portfolio saved to "Portfolio.pdl" and emptied; the stock folder text
// cleared.
void AstroSeriesUnitEnd();

} // namespace qv
