#pragma once
// The model library of the neural-net panel: the input events taken from a standard model file of
// "Lib", the events clipboard, a model text, or a fixed FAM set, replacing the inputs or appended to
// them, and the common refresh of the inputs and the net that follows every such change.
//
// Refresh tells whether the "NN Criteria Master" button is visible and enabled; while it is not, the
// list of input events changes but the inputs, the net and the screen are not rebuilt.
#include "core/lists/byte_set.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TEvList;
class TNNPanelModel;
struct TBT_Model_Info;
struct TOutputDefinition;

// Body sets of the fixed FAM models: the planets, the Moon, the phase planets.
TByteSet FamPlanets();
TByteSet FamMoon();
TByteSet FamPhasePlanets();

// The common input refresh (only with Refresh): orb fields on, new inputs, the events not calculated,
// a new net, no model file, the main chart and the plots repainted, no effective inputs.
void ApplyInputsChange(TNNPanelModel& Model, bool Refresh);

// Replace (the inputs emptied first) or append; then the plain numeric event and the refresh.
void TakeInputEvents(TNNPanelModel& Model, const TEvList& Source, bool Replace, bool Refresh);

// "Can not find file " + folder + name: the message a missing standard model file shows.
std::string MissingModelFileText(const std::string& FileName);

// A standard model file of the program folder's "Lib" appended. A missing file shows the message
// above (ShowUserMessage) and changes nothing: false.
bool AddModelFile(TNNPanelModel& Model, const std::string& FileName, bool Refresh);

// A fixed FAM set appended: per body of the set, in ascending order, the angle events of the body
// with itself at 0, Orb, 2 Orb, ... below 360 degrees, with that orb and coordinate Kind (0 geo, 2
// helio, 7 phase); weight 1, empty ranges.
void AddFamModel(TNNPanelModel& Model, const TByteSet& Bodies, std::uint8_t Kind, double Orb, bool Refresh);

// The events of one FAM definition as the FAM window describes a ticked cell: two bodies by name,
// the grid ("GEO", "HELIO", "PHASE" for the in mundo grid, "DYNAMIC") and the orb, separated by
// commas ("SUN,MOON,GEO,10"; letter case and blanks around the words do not matter, a decimal comma
// in the orb is read as a point). The angle events of the pair at 0, orb, 2 orb, ... in the grid's
// coordinates (0, 2, 8), or for "DYNAMIC" the towards/from events of the first body against the
// second, are appended to Out. False, nothing added, for a text that is no such definition.
bool AddFamDefinition(const std::string& Definition, TEvList& Out);

// "Model from Events Clipboard" (Replace) and "Add Model from Clipboard". False when the clipboard
// refused the paste (nothing changes).
bool InputsFromEventsClipboard(TNNPanelModel& Model, bool Replace, bool Refresh);

// The inputs of a network request (message 1402): the events clipboard in place of the input events
// with the plain numeric event (only that one when the clipboard is empty), both parts of the net on,
// the inputs and the net rebuilt (whatever "NN Criteria Master" shows).
void InputsForNetworkRequest(TNNPanelModel& Model);

// The events model of a model text (its file's lines, each followed by the character of code 1, as
// TEvList::ModelToText writes it) in place of the inputs. False, nothing changed, when the text holds
// no event.
bool InputsFromModelText(TNNPanelModel& Model, const std::string& Text, bool Refresh);

// The net's hidden units (at least 1), the net rebuilt. A count above what a layer can hold
// (NNMaxNeurons) is refused with a message: false, the net unchanged.
bool SetHiddenUnits(TNNPanelModel& Model, int Count);

// ----- the back test's built-in models -----

// The builders of "Spectral NN Model" (BuildSpectralModelInputs: the analyzer's cycles appended) and
// "Astro NN Model" (BuildAstroModelInputs: the list replaced by the terms of the planetary term
// search) over the panel, the model's record D, the output's definition O and, for the spectral one,
// the preview flag; installed by the spectrum windows (empty: the model cannot be built).
struct TNNModelBuilderHooks
{
    std::function<void(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition& O,
                       bool Preview, TEvList& Events)>
        Spectral;
    std::function<void(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition& O,
                       TEvList& Events)>
        Astro;
};
TNNModelBuilderHooks& NNModelBuilders();

// The builders ApplyModelInputs takes for one model of a back test over the installed hooks (each
// empty while its hook is). The panel, record and definition must outlive the call.
TNNPanelModel::TModelBuilders ModelBuildersFor(TNNPanelModel& Panel, const TBT_Model_Info& D,
                                               const TOutputDefinition& O, bool Preview);

// ----- commands of the window over the model -----

// The points of the exported projection line of output K: per axis index in order its moment and
// R1 + (R2 - R1) x v of the net's line (the linear model's when the non-linear part is off), R1 and
// R2 the output's target range (v itself for a target without a range, R1 = R2, as the event
// targets are); empty values are left out, and with AfterLBCOnly the moments before
// the LBC (a moment equal to it is kept). Nothing for an output that is not there.
std::vector<std::pair<double, double>> ProjectionLinePoints(const TNNPanelModel& Model, int K,
                                                            bool AfterLBCOnly);

// The line the strategy module takes for output K: per axis index its moment and the value, negated
// with Inverse ("Inverse Projection Line" down); the net's line when the non-linear part is on, the
// linear model's when only that is on, none with both off; empty values stay out.
std::vector<std::pair<double, double>> StrategyLinePoints(const TNNPanelModel& Model, int K, bool Inverse);

// 'Sort Inputs' over the one-hot outputs of the active inputs (in their order): each weight is its
// output less the mean of all; the order is by descending absolute weight (adjacent exchanges, equal
// values keep their order). Gives (position in Outputs, weight) pairs in the sorted order.
std::vector<std::pair<int, double>> RankInputs(const std::vector<double>& OneHotOutputs);

// 'Sort Inputs': the active inputs with their weights of RankInputs from output 0 of the net's pass
// at the LBC index with only that input on, sorted, into Out (emptied first; the field InitAngleEvent
// fills with 65280 cleared). The input events stay as they are. False without a net or inputs.
bool SortInputs(TNNPanelModel& Model, TEvList& Out);

// 'Astro Box': a copy of the input events into Out, each item's weight the linear model's trained
// coefficient of its input for output 0, the groups rebuilt by body pairs. False (Out empty) without
// a net with a linear part and an output.
bool AstroBoxEvents(const TNNPanelModel& Model, TEvList& Out);

// Output 0's net-line colour (and, with only the linear model shown, its linear-line colour) becomes
// the swatch's; nothing without outputs.
void RefreshOutputColors(TNNPanelModel& Model, std::int32_t Swatch, bool ShowNN, bool ShowLinear);

} // namespace qv
