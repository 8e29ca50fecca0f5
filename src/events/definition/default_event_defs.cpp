/*
 * Builds one table of starting definitions, indexed by kind, on first use and hands out the same
 * constant reference from then on. The two wave templates start as copies of its numeric-series
 * entry; they stay writable, so a field set through a returned reference is seen by later callers.
 */
#include "events/definition/default_event_defs.hpp"

namespace qv {

namespace {

std::array<TEventDef, EventKindCount> MakeDefaultEventDefs()
{
    std::array<TEventDef, EventKindCount> defs;
    for (int k = 0; k < EventKindCount; ++k) {
        TEventDef& d = defs[static_cast<std::size_t>(k)];
        d._C = 255;
        d._COF = 100;
        // The constructor leaves this at 1, so the zero has to be written.
        d.UVL1 = 0;
        d._T = static_cast<std::uint8_t>(k);
    }
    defs[51]._T = EventKind::Parallax;

    TAspectParams& a = defs[EventKind::Aspect].Aspect;
    a.A0 = 1;
    a.A1 = MakeByteSet({0});
    a.A2 = MakeByteSet({1});
    a.A3 = 1;
    a.A4 = MakeByteSet({1});
    a.A5 = MakeSmallSet({0, 1});
    a.A6 = 4;
    a.A9 = 1;

    TAngleParams& an = defs[EventKind::Angle].Angle;
    an.AN1 = 1;
    an.AN2 = MakeByteSet({0});
    an.AN3 = 1;
    an.AN4 = MakeByteSet({2});
    an.AN5 = 17;
    an.AN6 = 1;
    an.AN8 = MakeSmallSet({0, 1});

    TTowardsFromParams& ct = defs[EventKind::TowardsFrom].TowardsFrom;
    ct.CT1 = 1;
    ct.CT2 = MakeByteSet({2});
    ct.CT3 = 1;
    ct.CT7 = 1;

    // DAY1 stays 0, the weekday form, so Monday in DAY2 is what applies at first; the other fields
    // hold starting values for the other forms.
    TCalendarParams& day = defs[EventKind::Calendar].Calendar;
    day.DAY2 = MakeByteSet({1});
    day.DAY3 = MakeByteSet({1});
    day.DAY4 = MakeByteSet({1});
    day.DAY6 = 60;
    day.DAY7 = MakeByteSet({8});

    TNumericSeriesParams& nev = defs[EventKind::NumericSeries].NumericSeries;
    nev.NEV1 = 1;
    nev.NEV2 = 1;
    nev.NEV3 = 30;
    nev.NEV9 = 1;

    defs[EventKind::Wave].Wave.UWAVE = DefaultWaveDef();
    return defs;
}

} // namespace

const std::array<TEventDef, EventKindCount>& DefaultEventDefs()
{
    static const std::array<TEventDef, EventKindCount> defs = MakeDefaultEventDefs();
    return defs;
}

namespace {

TEventDef TimeCycleTemplate(std::uint8_t Subtype)
{
    // A copy, so the shared table stays as it is; fields not set below, such as the colour, come
    // from the table.
    TEventDef d = DefaultEventDefs()[EventKind::NumericSeries];
    d._T = EventKind::NumericSeries;
    TNumericSeriesParams& n = d.NumericSeries;
    n.NEV1 = Subtype;
    n.NEV2 = 1;
    n.NEV3 = 30;
    n.NEV4 = 0;
    n.NEV9 = 1;
    return d;
}

} // namespace

TEventDef& SineWaveEventTemplate()
{
    static TEventDef d = TimeCycleTemplate(4);
    return d;
}

TEventDef& StepWaveEventTemplate()
{
    static TEventDef d = TimeCycleTemplate(25);
    return d;
}

} // namespace qv
