#pragma once
// The objects of other layers that live as long as the main window's analysis (the layers that own
// them put their routines in; an empty entry does nothing).
#include <functional>
#include <vector>

namespace qv {

class KnowledgeSeriesSource;
class TAnalysisSession;

struct AnalysisObjectHooks
{
    // Made after the session's own objects (the Bradley event list over the astro series object,
    // the black-box weights, the chart kinds read from "Orvundel.scn") and freed before its own go.
    std::vector<std::function<void(TAnalysisSession&)>> CreateObjects;
    std::vector<std::function<void(TAnalysisSession&)>> FreeObjects;
    // The formula series over the astro series object that the knowledge base computes with.
    std::function<KnowledgeSeriesSource*(TAnalysisSession&)> KnowledgeSeries;
    // Frees the main window's two objects of chart figures as it closes.
    std::function<void(TAnalysisSession&)> FreeFigureObjects;
};
AnalysisObjectHooks& ProgramAnalysisObjectHooks();

} // namespace qv
