#include "events/ui/install/events_windows.hpp"

#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/ui/knowledge/knowledge_edit_dialog.hpp"
#include "events/ui/models/events_model_services.hpp"
#include "events/userobjects/user_object_storage.hpp"

namespace qv {
namespace {

// The wave events reach the program's planetary-time object through the events layer's hook.
class ProgramPlanetaryTime : public PlanetaryTimeSource
{
public:
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                     int Kind) const override
    {
        return GlobalPlanetaryTime().PairAngle(Body1, Body2, Longitude, Latitude, T, Kind);
    }
    double PairPeriod(int Body1, int Body2, int Kind) const override
    {
        return GlobalPlanetaryTime().PairPeriod(Body1, Body2, Kind);
    }
    double PairAverageStep(int Body1, int Body2, int Kind) const override
    {
        const TPlanetaryMetric* m = GlobalPlanetaryTime().GetMetric(Body1, Body2, Kind);
        return m ? m->AvStep : EmptyValue;
    }
};

} // namespace

void InstallEventsWindows()
{
    // The events models show their progress, messages and notices in windows.
    InstallEventsModelServices();
    // The knowledge base asks for an item's status and note, and shows its messages, in windows.
    InstallKnowledgeServices();
    // The user objects are read and written with the glyph-font options and the ".cust" files.
    InstallUserObjectsStorage();
    // The planetary-time object exists for the whole run and loads its metrics file on first use.
    static ProgramPlanetaryTime planetaryTime;
    SetPlanetaryTimeSource(&planetaryTime);
}

} // namespace qv
