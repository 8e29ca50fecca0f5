#pragma once
// What the neural networks' passes read of the program's network settings (NeuralNetSettings of
// core/settings/neural_settings.hpp, in the program's settings record, the variances of the random
// starting weights among them), and the fixed values.
#include "core/settings/settings_records.hpp"

namespace qv {

// The program's network settings (the options dialogs and the advanced options file change them).
inline NeuralNetSettings& NeuralSettings()
{
    return TheProgramSettings().Neural;
}
// What a training step or a pass over the bars reads of the settings, taken once at the start of a
// run (on the window's thread): a change during the run ("LR", the options dialog) applies from the
// next run on, and the parts of a run never read the settings themselves.
struct TNNTrainingRates
{
    double LearningRate = 0.05;
    double Momentum = 0.8;
    double SigmoidGain = 1.0;
    double Noise = 0.0;
    // The orb suboptimisation's: the shift's share of the orb's rate, the mean step above which the
    // rate is cut (below a hundredth of it raised), the global step from which it is halved.
    double ShiftOrbRatio = 0.1;
    double OrbOptAvSum = 0.01;
    std::int32_t OrbOptHalvingStep = 100000;
};
// The rates of a settings record; a run takes them from the record it is handed at its start.
inline TNNTrainingRates TrainingRatesOf(const NeuralNetSettings& S)
{
    return {S.LearningRate,  S.Momentum,    S.SigmoidGain,      S.Noise,
            S.ShiftOrbRatio, S.OrbOptAvSum, S.OrbOptHalvingStep};
}
// The same of the program's settings as they are now (a pass outside any run).
inline TNNTrainingRates CurrentTrainingRates()
{
    return TrainingRatesOf(NeuralSettings());
}
// Fixed: the linear model learns at the learning rate x LinearRateFactor; an empty or unseen input
// enters the net as NNDefaultInput.
inline constexpr double LinearRateFactor = 0.03;
inline constexpr double NNDefaultInput = 0.0;

} // namespace qv
