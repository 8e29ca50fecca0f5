// The standard graded-speed events models: one event per body and speed class (stationary, slow,
// fast) in the transit chart, Mercury to Pluto, with the Moon first in "stand_graded_speed.hyp" and
// without it in "stand_graded_speed_no_moon.hyp".
//   graded_speed_models <folder>
#include "core/chart/chart_record.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Write(const std::filesystem::path& File, bool WithMoon)
{
    qv::TEvList list;
    const qv::TEventDef base = qv::DefaultEventDefs()[static_cast<std::size_t>(qv::EventKind::Motion)];
    const int first = WithMoon ? qv::SlotMoon : qv::SlotMercury;
    for (int body = first; body <= qv::SlotPluto; ++body)
        for (int speed = 0; speed < 3; ++speed) {
            qv::TEventDef d = base;
            d.Motion.V0 = 1; // the transit chart
            d.Motion.V1 = qv::MakeByteSet({body});
            d.Motion.V2 = static_cast<qv::TSmallSet>(1U << speed);
            d.Motion.V3 = 0;
            d.Motion.V4 = 0;
            list.AddEvent(d, "", 1.0, 1e10, 1e10, 2.7);
        }
    return list.SaveToFile(File.string(), "");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: graded_speed_models <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    if (!Write(folder / "stand_graded_speed.hyp", true) ||
        !Write(folder / "stand_graded_speed_no_moon.hyp", false)) {
        std::fprintf(stderr, "graded_speed_models: cannot write into %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}
