#pragma once
// The bar table's allocation with the shared progress window, as the main window and the Time Frame
// window rebuild the grid.
namespace qv {

class TFindDynamic;

inline constexpr const char* AllocationProgressCaption = "Allocate memory ...";

// TFindDynamic::Allocate for NewN bars and the object's block count; while the program's progress
// display is on, under the shared progress window ("Allocate memory ...", with its gauge, the memory
// load and Cancel). The result is Allocate's.
bool AllocateWithProgress(TFindDynamic& Object, int NewN);

} // namespace qv
