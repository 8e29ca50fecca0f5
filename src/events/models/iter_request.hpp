#pragma once
// The request record that a caller passes to the criteria iterator (in and out).
#include <cstdint>

namespace qv {

struct TIterRequest
{
    std::uint8_t Copies = 0;      // a generator may add an event again when an equal one is listed
    std::uint8_t ExtendedOrb = 0; // the extended orb optimisation is offered
    std::int32_t CombineMode = 0; // 0 summation, 1 multiplication
};

// All three fields 0.
inline void InitIterRequest(TIterRequest& Request)
{
    Request = TIterRequest{};
}

} // namespace qv
