#pragma once
// The description block of a network model: its topology, activation kinds, training switches and
// the model's other settings, stored as one 2844-byte block at the head of the ".nn3" file, so that
// a folder of models can be listed from the header and block alone (TNNInfo). Also the helpers over
// it: the model kind from the two training switches, which part drives suboptimisation, the text of
// the recommended strategy and the test for a training span that is too short.
#include "core/base/short_string.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int NNDescriptionSize = 2844;
inline constexpr int NNMemoCapacity = 1500;

struct TNNDescription
{
    std::int32_t LayerCount = 3;
    std::int32_t HiddenUnits2 = 32; // "2nd Layer: Number of Hidden Units"
    std::int32_t HiddenUnits3 = 16; // "3rd Layer: Number of Hidden Units" (4-layer nets)
    std::array<std::uint8_t, 4> Activation = {0, 1, 0, 0}; // kinds of layers 2..5
    bool TrainNeuralNet = true;                            // "Train Neural Net"
    bool TrainLinearModel = true;                          // "Train Simple Linear Model"
    std::uint8_t SubOptimization = 0;                      // 0 by the net, 1 by the linear model, 2 none
    std::int32_t ParameterCount = 0;                       // set when saving
    TShortText<255> PriceEvents;                           // the outputs, items separated by "@"
    std::int32_t InputsCount = 0;                          // set when saving
    TShortText<30> Topology;                               // set when saving ("12->32->3")
    TShortText<100> Author;
    TShortText<100> Created;
    std::string Memo;                        // lines each ended by CR, at most 1500 characters
    std::array<std::uint8_t, 26> Strategy{}; // "Recommended Strategy": bit i = item i
    std::int32_t RetrainSteps = 1000;        // "Recommended number of steps for re-traing NN"
    double TrainingMinDays = 1e10;           // "Training Min Interval"
    double TrainingOptimalDays = 1e10;       // "Training Optimal Interval"
    double TrainingMaxDays = 1e10;           // "Training Max Interval"
    TShortText<255> Security;                // the price history the net was trained on
    double TrainingFirst = 0;                // first and last moment of the training interval
    double TrainingLast = 0;
    std::array<std::uint8_t, 501> Reserved{};

    // The 2844 bytes (a memo beyond 1500 characters is cut).
    void Encode(std::uint8_t* Out) const;
    void Decode(const std::uint8_t* In);
};

// The names of the set strategy bits 0 to 3 ("Short", "Medium", "Long Term", "All") joined by ";".
std::string StrategyText(const std::array<std::uint8_t, 26>& Strategy);
// True when AvailableDays is below the minimum interval or, without one, below 0.66 x the optimal one.
bool TrainingSpanTooShort(const TNNDescription& Block, double AvailableDays);
// 0 both parts (also when both switches are off), 1 the net only, 2 the linear model only.
int ModelKindFromSwitches(const TNNDescription& Block);
// 0 both switches on, 1 the net only, 2 the linear model only; other kinds change nothing.
void SetModelKindSwitches(TNNDescription& Block, int Kind);
// Mode 0: true when the net is not trained; mode 1: true when the linear model is trained.
bool UseLinearForSubOptimization(const TNNDescription& Block);

} // namespace qv
