#pragma once
// The program-wide settings of the neural networks, kept for the whole run: the network options
// dialog and the program options dialog edit them, the advanced options file keeps the last three.
// The variances of the random starting weights are NeuralNetRandomWeightsVariance and
// LinearModelRandomWeightsVariance of core/settings/run_options.hpp.
#include <cstdint>

namespace qv {

inline double NNLearningRate = 0.05; // "Learning Rate"
inline double NNMomentum = 0.8;      // "Momentum"
inline double NNNoise = 0.0;         // "Noise": amplitude of the noise added to the inputs
inline double NNSigmoidGain = 1.0;   // "Sigmoid Coof.="
// Intermediate refreshes of the results in a training run of fixed length, and the bars after the
// LBC that trade signals need (the back tests' trade-signal criteria look that far).
inline std::int32_t NNResultRedraws = 3;
inline std::int32_t NNTradeSignalBars = 100;
// What a training step or a pass over the bars reads of the settings above, taken once at the start
// of a run (on the window's thread): a change during the run ("LR", the options dialog) applies from
// the next run on, and the parts of a run never read the settings themselves.
struct TNNTrainingRates
{
    double LearningRate = 0.05;
    double Momentum = 0.8;
    double SigmoidGain = 1.0;
    double Noise = 0.0;
};
inline TNNTrainingRates CurrentTrainingRates()
{
    return {NNLearningRate, NNMomentum, NNSigmoidGain, NNNoise};
}
// Fixed: the linear model learns at NNLearningRate x LinearRateFactor; an empty or unseen input
// enters the net as NNDefaultInput.
inline constexpr double LinearRateFactor = 0.03;
inline constexpr double NNDefaultInput = 0.0;

// Suboptimisation of the inputs' orbs and shifts ("QVNN_Advanced_Opt2007.ini").
inline double ShiftOrbRatio = 0.1;              // "shift_orb_ratio"
inline double OrbOptAvSum = 0.01;               // "OrbOpt_AvSum"
inline std::int32_t OrbOptHalvingStep = 100000; // "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step"

} // namespace qv
