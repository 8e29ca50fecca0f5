#pragma once
// What a "Neural Net" panel holds of its model, to compare a model before it is saved with the
// model read back: the weights of every link in use and of the linear model, the steps trained, the
// inputs (the topology text "inputs(taking part)->hidden->outputs") and both lines of every output
// over the whole axis.
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace nnendtoend {

inline std::vector<double> NetWeights(const qv::TNeuroNet& Net)
{
    std::vector<double> w;
    for (int L = 1; L <= Net.LayerCount(); ++L)
        for (int j = 0; j < Net.LayerSize(L); ++j)
            for (int k = 0; k < Net.LinksInUse(L, j); ++k)
                w.push_back(Net.Link(L, j, k).Weight);
    if (Net.HasLinear())
        for (int i = 0; i < Net.InputCount(); ++i)
            for (int o = 0; o < Net.OutputCount(); ++o)
                w.push_back(Net.Linear(i, o));
    return w;
}

// FNV-1a over the bits of the values, as hexadecimal text.
inline std::string ValuesDigest(const std::vector<double>& Values)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const double v : Values) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int b = 0; b < 64; b += 8)
            h = (h ^ ((bits >> b) & 0xFF)) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The model as named texts without blanks (weights and lines as "count:digest" of their bits).
inline std::map<std::string, std::string> NetState(const qv::TNNPanelModel& Model)
{
    std::map<std::string, std::string> s;
    s["steps"] = std::to_string(Model.TotalSteps);
    s["topology"] = Model.TopologyText();
    s["inputs"] = std::to_string(Model.InputEvents.Count());
    s["outputs"] = std::to_string(Model.Outputs.size());
    if (Model.Net) {
        const std::vector<double> w = NetWeights(*Model.Net);
        s["weights"] = std::to_string(w.size()) + ":" + ValuesDigest(w);
    }
    for (std::size_t k = 0; k < Model.Outputs.size() && k < qv::NNOutputSlots; ++k) {
        const std::string n = std::to_string(k);
        s["nn_line" + n] =
            std::to_string(Model.NNLine[k].Count()) + ":" + ValuesDigest(Model.NNLine[k].Items());
        s["lin_line" + n] =
            std::to_string(Model.LinLine[k].Count()) + ":" + ValuesDigest(Model.LinLine[k].Items());
    }
    return s;
}

} // namespace nnendtoend
