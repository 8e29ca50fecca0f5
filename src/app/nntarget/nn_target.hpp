#pragma once
// A neural net for a target: what an analysis window asks of the main window with message 1402, the
// target record the new "Neural Net" window is given, the scenario target file "Target.out" of the
// folder "Solutions", and how long the new network trains.
//
// The neural-net window itself belongs to the network layer; the main window reaches it through
// TNeuralNetTargetWindow, opened by NeuralNetTargetWindowOpener (empty: there is no such window, and
// a request does nothing).
#include "core/stockindex/indicator_descriptor.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv {

// --- the request ---
struct TNNRequest
{
    std::uint8_t ShowNN = 0;        // 1: the network part is on
    std::uint8_t ShowBB = 0;        // 1: the linear part is on
    std::uint16_t ToAstroModel = 0; // 1: the trained inputs go to the astro model
    std::uint16_t RegimeKind = 0;   // the training regime's kind (its low byte is used)
    std::uint16_t RegimeBars = 0;   // the regime's bar count; 0 keeps the window's own
    double RegimeFactor = 0;        // the regime's multiframe factor
    std::int16_t HiddenNeurons = 0;
    std::string Title; // at most 255 characters
};
// The fields that travel outside the message, filled by the sender just before it sends.
struct TNNRequestFields
{
    double RegimeFactor = 0;
    std::int16_t HiddenNeurons = 0;
    std::string Title;
};
inline TNNRequestFields NNRequestFields;

// WParam: bits 0-7 ShowNN, 8-15 ShowBB, 16-31 ToAstroModel; LParam: bits 0-15 regime kind, 16-31
// regime bars. The title (cut to 255), hidden neurons and factor go to NNRequestFields.
void PackNNRequest(const TNNRequest& Request, std::int32_t& WParam, std::intptr_t& LParam);
TNNRequest UnpackNNRequest(std::int32_t WParam, std::intptr_t LParam);

// --- the target ---
inline constexpr std::size_t NNOutputSettingsSize = 32;
using TNNOutputSettings = std::array<std::uint8_t, NNOutputSettingsSize>;
// The program's default output settings of a network output.
inline TNNOutputSettings DefaultNNOutputSettings{};

struct TNNOutputDefinition
{
    std::uint8_t OutKind = 2;
    std::int32_t Kind = 4;
    TIndicatorDescriptor Descriptor;
    TNNOutputSettings Settings = DefaultNNOutputSettings;
    std::string FullName;  // at most 100 characters
    std::string ShortName; // at most 100 characters
    std::int32_t NNLineColor = 255;
    std::int32_t BBLineColor = 16711680;
    std::int32_t TargetLineColor = 0;
};

// The main window's default target: the relative price oscillator with windows 1, 25 and 25,
// exponential, of Close; and its caption "Rel. Osc. (1,25,25)".
TIndicatorDescriptor DefaultNNTargetDescriptor();
std::string DefaultNNTargetCaption();
// The scenario target file: "Target.out" in the program's folder "Solutions".
std::string ScenarioTargetFile();
// The target of a new window: the default descriptor and caption, or the descriptor of section
// "OUTPUT0" of "Target.out" with its captions when that file exists; the other fields as the record
// starts.
TNNOutputDefinition NNTargetForRequest();
// Writes "Target.out": section "OPTIONS" "Count" 1; section "OUTPUT0" with the descriptor's keys,
// "OutKind" 2, "Kind" 4, "FullName", "ShortName", and the three line colours; the file's other keys
// and sections stay; the file replaced atomically (throws platform::FileError when it cannot be
// written).
void WriteScenarioTarget(const TIndicatorDescriptor& Descriptor);

// The model's name of a window captioned Caption: its first 50 characters (the caption stays whole).
inline constexpr std::size_t NNModelNameCapacity = 50;
std::string NNModelNameFromCaption(const std::string& Caption);

// Training steps for a history of Bars bars: mode 1 (network part on) 15000 up to 7000 bars, 20000
// up to 15000, 25000 above; mode 2 (off) 12000, 15000, 20000.
int NNTrainingSteps(int Mode, int Bars);

// --- the window ---
class TNeuralNetTargetWindow
{
public:
    virtual ~TNeuralNetTargetWindow() = default;
    virtual void ClearInputs() = 0;
    // The window's caption, the network's model name (50 characters) and the service panel's header.
    virtual void SetTitle(const std::string& Caption) = 0;
    // The network's flags and their check boxes.
    virtual void SetShowNN(bool On) = 0;
    virtual void SetShowBB(bool On) = 0;
    virtual bool ShowNN() const = 0;
    // The training regime.
    virtual void SetRegimeKind(std::uint8_t Kind) = 0;
    virtual void SetRegimeFactor(double Factor) = 0;
    virtual void SetRegimeBars(int Bars) = 0;
    virtual void SetHiddenNeurons(int Count) = 0;
    // The target output, its colours refreshed and the chart box repainted.
    virtual void SetTargetOutput(const TNNOutputDefinition& Target) = 0;
    // Trains Steps steps around the LBC.
    virtual void RunTraining(int Steps) = 0;
    virtual bool Trained() const = 0;
    // "Astro Box", "Main Window", and the results panel taken off the main chart.
    virtual void AstroBox() = 0;
    virtual void MainWindow() = 0;
    virtual void HideResultsPanel() = 0;
};
// Opens a new "Neural Net" window as the main window's button does; nullptr when there is none.
inline std::function<TNeuralNetTargetWindow*()> NeuralNetTargetWindowOpener;

// The answer to 1402: a new window given the target and the request's settings, trained for the
// history's Bars, then its result on the main chart. Nothing without a window.
void AnswerNNForTarget(std::int32_t WParam, std::intptr_t LParam, int Bars);

} // namespace qv
