// The model library of the neural-net panel: every command changes the list of input events, makes
// sure it holds the plain numeric event and then runs the common refresh.
#include "models/neural/panel/nn_panel_library.hpp"

#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "platform/file_error.hpp"
#include "platform/private_temp_file.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv {

TByteSet FamPlanets()
{
    return MakeByteSet({0, 2, 3, 4, 5});
}

TByteSet FamMoon()
{
    return MakeByteSet({1});
}

TByteSet FamPhasePlanets()
{
    return MakeByteSet({2, 3, 4, 5, 6, 7, 8, 9});
}

void ApplyInputsChange(TNNPanelModel& Model, bool Refresh)
{
    if (!Refresh) return;
    Model.InputEvents.SetOrbFields(1);
    Model.Inputs = std::make_unique<TInputs>(
        Model.InputEvents, Model.Net == nullptr || Model.Net->Description.SubOptimization < 2);
    if (Model.Net != nullptr) Model.Net->AttachInputs(Model.Inputs.get());
    Model.EventsCalculated = false;
    Model.RecreateNet();
    Model.ModelFileName.clear();
    if (Model.Services != nullptr) {
        Model.Services->RepaintMainChart();
        Model.Services->RepaintPlots();
    }
    Model.EffectiveInputs = 0;
}

void TakeInputEvents(TNNPanelModel& Model, const TEvList& Source, bool Replace, bool Refresh)
{
    if (Replace) Model.InputEvents.Clear();
    Model.InputEvents.AppendList(Source);
    Model.InputEvents.EnsurePlainNumericEvent();
    // The list changed: whatever the refresh does, the events of the old list no longer stand.
    Model.EventsCalculated = false;
    Model.ModelFileName.clear();
    ApplyInputsChange(Model, Refresh);
}

std::string MissingModelFileText(const std::string& FileName)
{
    std::string folder;
    try {
        folder = ProgramFolder("Lib");
    } catch (const platform::FileError&) {
        folder = "Lib\\";
    }
    return "Can not find file " + folder + FileName;
}

bool AddModelFile(TNNPanelModel& Model, const std::string& FileName, bool Refresh)
{
    std::filesystem::path file;
    try {
        // Only a plain file name of "Lib": a folder in the name does not lead elsewhere.
        const std::string base = std::filesystem::path(FileName).filename().string();
        if (!base.empty() && base != "." && base != ".." && base == FileName)
            file = ProgramPath(ProgramFolder("Lib") + base);
    } catch (const platform::FileError&) {
        file.clear();
    }
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        ShowUserMessage(MissingModelFileText(FileName));
        return false;
    }
    TEvList events;
    events.LoadFromFile(file.string(), "", 0);
    events.Header.clear();
    TakeInputEvents(Model, events, false, Refresh);
    return true;
}

void AddFamModel(TNNPanelModel& Model, const TByteSet& Bodies, std::uint8_t Kind, double Orb, bool Refresh)
{
    TEvList events;
    events.AddBodyDegreeEvents(Bodies, Kind, Orb);
    TakeInputEvents(Model, events, false, Refresh);
}

bool InputsFromEventsClipboard(TNNPanelModel& Model, bool Replace, bool Refresh)
{
    TEvList events;
    if (!EventsClipboardPaste(events)) return false;
    TakeInputEvents(Model, events, Replace, Refresh);
    return true;
}

bool InputsFromModelText(TNNPanelModel& Model, const std::string& Text, bool Refresh)
{
    TEvList events;
    try {
        const platform::PrivateTempFile file("nn-model");
        {
            std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
            std::string lines = Text;
            std::replace(lines.begin(), lines.end(), '\x01', '\n');
            out << lines;
            if (!out) return false;
        }
        events.LoadFromFile(file.Path().string(), "", 0);
    } catch (const platform::FileError&) {
        return false;
    }
    if (events.Count() == 0) return false;
    TakeInputEvents(Model, events, true, Refresh);
    return true;
}

void SetHiddenUnits(TNNPanelModel& Model, int Count)
{
    if (Model.Net == nullptr) return;
    Model.Net->Description.HiddenUnits2 = std::max(Count, 1);
    Model.RecreateNet();
    if (Model.Services != nullptr) Model.Services->RepaintMainChart();
}

} // namespace qv
