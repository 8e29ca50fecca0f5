/*
 * Forwards the paste to the events clipboard's own function.
 */
#include "events/models/events_clipboard.hpp"
#include "program/ui/bridges/nn_model_builders.hpp"

namespace qv {

void PasteEventsClipboardInto(TEvList& Events)
{
    EventsClipboardPaste(Events);
}

} // namespace qv
