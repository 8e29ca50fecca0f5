#pragma once
// The settings of the neural networks, kept for the whole run: the network options dialog and the
// program options dialog edit them, the advanced options file keeps the last three. A training run
// or a pass over the bars takes what it reads of them once at its start (TNNTrainingRates).
#include <cstdint>

namespace qv {

struct NeuralNetSettings
{
    double LearningRate = 0.05; // "Learning Rate"
    double Momentum = 0.8;      // "Momentum"
    double Noise = 0.0;         // "Noise": amplitude of the noise added to the inputs
    double SigmoidGain = 1.0;   // "Sigmoid Coof.="
    // Intermediate refreshes of the results in a training run of fixed length, and the bars after
    // the LBC that trade signals need (the back tests' trade-signal criteria look that far).
    std::int32_t ResultRedraws = 3;
    std::int32_t TradeSignalBars = 100;
    // Suboptimisation of the inputs' orbs and shifts ("QVNN_Advanced_Opt2007.ini").
    double ShiftOrbRatio = 0.1;              // "shift_orb_ratio"
    double OrbOptAvSum = 0.01;               // "OrbOpt_AvSum"
    std::int32_t OrbOptHalvingStep = 100000; // "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step"
    // Variance of the random starting weights of a neural net and of a linear model (program options).
    double RandomWeightsVariance = 0.03;
    double LinearRandomWeightsVariance = 0.005;

    bool operator==(const NeuralNetSettings&) const = default;
};

} // namespace qv
