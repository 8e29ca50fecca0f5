#pragma once
// The neural-net commands of scenario scripts. "RUN_NN@n" opens a "Neural Net" window with n hidden
// units; the run context holds it for the run and every later network command of the run acts on
// it (without one, they do nothing). The window stays open after the run.
#include <string>

namespace qv {

class TWWQV_NN;

// The window the run's "RUN_NN" opened (nullptr before, after the run, or when it was closed).
TWWQV_NN* ScriptNeuralNetWindow();

// Registers "RUN_NN", "NN_MODEL_FROM_CLIPBOARD", "NN_GET_OUTPUTS", "NN_SET_VISIBLE_TARGETS",
// "NN_SET_CAPTION", "NN_GET_QV_OPTIONS_SPECTRUM", "NN_HIGHLIGHT_FIRST_BARS", "NN_TRAIN",
// "NN_TRAIN_WITH_PZ", "NN_HIDE_INFO_PANEL", "NN_TO_MAIN_WINDOW", "NN_MINIMIZE",
// "NN_SET_VISIBLE_COLORS", "NN_SET_DRAWBUTTOM", "NN_DISABLE_BSS", "UNLOCK_ALL",
// "NN_ADD_MODEL_FROM_FILE", "NN_MODEL_FROM_STRING", "NN_SET_TRAIN_LAST_N_POINTS" and
// "NN_SET_FAM_INPUTS[definition]" (the FAM window's description of one cell, "SUN,MOON,GEO,10":
// its events added to the inputs; a definition that does not read shows FamDefinitionErrorText and
// changes nothing).
void RegisterNeuralNetScriptCommands();

std::string FamDefinitionErrorText(const std::string& Definition);

} // namespace qv
