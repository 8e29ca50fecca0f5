#pragma once
// The model library of the neural-net panel: the input events taken from a standard model file of
// "Lib", the events clipboard, a model text, or a fixed FAM set, replacing the inputs or appended to
// them, and the common refresh of the inputs and the net that follows every such change.
//
// Refresh tells whether the "NN Criteria Master" button is visible and enabled; while it is not, the
// list of input events changes but the inputs, the net and the screen are not rebuilt.
#include "core/lists/byte_set.hpp"

#include <cstdint>
#include <string>

namespace qv {

class TEvList;
class TNNPanelModel;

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

// "Model from Events Clipboard" (Replace) and "Add Model from Clipboard". False when the clipboard
// refused the paste (nothing changes).
bool InputsFromEventsClipboard(TNNPanelModel& Model, bool Replace, bool Refresh);

// The events model of a model text (its file's lines, each followed by the character of code 1, as
// TEvList::ModelToText writes it) in place of the inputs. False, nothing changed, when the text holds
// no event.
bool InputsFromModelText(TNNPanelModel& Model, const std::string& Text, bool Refresh);

// The net's hidden units (at least 1), the net rebuilt.
void SetHiddenUnits(TNNPanelModel& Model, int Count);

} // namespace qv
