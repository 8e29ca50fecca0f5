#include "events/models/model_services.hpp"

namespace qv {

namespace {

EventsModelServices* gInstalled = nullptr;

} // namespace

EventsModelServices& ModelServices()
{
    static EventsModelServices none;
    return gInstalled != nullptr ? *gInstalled : none;
}

void SetModelServices(EventsModelServices* Services)
{
    gInstalled = Services;
}

} // namespace qv
