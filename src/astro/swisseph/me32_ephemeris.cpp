/*
 * Holds the program-wide choice of ephemeris library as a plain pointer and answers calls to the
 * scripted fake from its table.
 */
#include "astro/swisseph/me32_ephemeris.hpp"

namespace qv {

namespace {

Me32Ephemeris*& Current()
{
    static Me32Ephemeris* current = nullptr;
    return current;
}

} // namespace

bool Me32ScriptedFake::Calc(std::int32_t body, double julianDay, std::int32_t mode,
                            const Me32Observer& observer, std::int32_t& status, Me32Buffer& buffer)
{
    // Recorded before the lookup, so calls without a scripted answer also appear in Calls().
    calls_.push_back({body, julianDay, mode, observer});
    const auto it = answers_.find({body, mode});
    if (it == answers_.end()) return false;
    const Answer& a = it->second;
    buffer.words[4] = a.rightAscension;
    buffer.words[5] = a.declination;
    buffer.words[6] = a.longitude;
    buffer.words[7] = a.latitude;
    status = a.status;
    return true;
}

Me32Ephemeris& Me32Library()
{
    static Me32NotAvailable notAvailable;
    Me32Ephemeris* current = Current();
    // The reference points to the caller's own object, which must outlive its use.
    return current ? *current : notAvailable;
}

void SetMe32Library(Me32Ephemeris* library)
{
    Current() = library;
}

} // namespace qv
