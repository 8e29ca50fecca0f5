#pragma once
// The Events Model Editor's pages: one page per event kind (the page index is the kind), their
// captions, the categories of the "View" filter, and the program-wide page definitions, the working
// copy of every page that the editor shows and reads and that other windows write a definition into
// before they hand it to the editor.
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"

#include <array>

namespace qv {

// The captions of the 52 pages, in page order.
extern const std::array<const char*, EventKindCount> EditorPageCaptions;

// The items of the "View" check list, in order; a kind's category is the index of one of them.
inline constexpr int EditorCategoryCount = 5;
extern const std::array<const char*, EditorCategoryCount> EditorCategoryNames;
inline constexpr int NoEditorCategory = -1;
// The category of a kind (0 "Astronomy" .. 4 "Price"), NoEditorCategory for the kinds without one
// (22, 28, 36, 38) and for numbers outside 0..51.
int EventKindCategory(int Kind);

// The kinds that cannot be edited (the "Under Constr." pages): EditEventsModel refuses them.
bool EditorRefusesKind(int Kind);

// The bodies the editor's body-item lists offer: slots 0..35, 38 and 39.
TByteSet TransitBodySet();

// Each page's definition as the program begins (lag 0, colour red, the kind's own defaults). Entry k
// has the kind byte k, except entry 51, which carries 50: the kind of an edited definition is always
// its page index.
std::array<TEventDef, EventKindCount> InitialEditorPageEvents();
// The program-wide page definitions, made from InitialEditorPageEvents on first use.
std::array<TEventDef, EventKindCount>& EditorPageEvents();

} // namespace qv
