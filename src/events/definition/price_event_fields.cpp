/*
 * Copies the price fields of an events-model definition into the record the price events work
 * with, choosing the source fields by the kind byte.
 */
#include "events/definition/price_event_fields.hpp"

namespace qv {

// The kind byte is copied unchanged, so the build stops unless both models number these two kinds
// alike.
static_assert(EventKind::PriceMove == PriceValueEventKind && EventKind::PriceBarShape == PriceShapeEventKind);

TPriceEventDef PriceEventOf(const TEventDef& Definition)
{
    TPriceEventDef p;
    p.Kind = Definition._T;
    if (Definition._T == EventKind::PriceMove) {
        const TPriceMoveParams& m = Definition.PriceMove;
        p.Lag = m.PRICE0;
        p.Span = m.PRICE2;
        p.ValueKind = m.PRICE5;
        p.Conditions[0] = m.PRICE3;
    } else if (Definition._T == EventKind::PriceBarShape) {
        const TPriceBarShapeParams& s = Definition.PriceBarShape;
        p.Lag = s.PRICE1;
        p.Conditions = {s.PRICE3, s.PRICE5, s.PRICE7};
    }
    return p;
}

} // namespace qv
