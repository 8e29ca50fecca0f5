// The window messages that the program's windows send each other with BroadcastToForms.
#pragma once

namespace platform {

// The loaded data are going away or being replaced (WParam 1 as the main window closes): every
// window lets go of what it holds of them.
inline constexpr int WM_DATA_RELEASED = 1352;
// Between the model windows and the main window; WParam MODEL_WINDOWS_CLOSE_ALL closes every model
// window that is not kept open.
inline constexpr int WM_MODEL_WINDOWS = 1374;
inline constexpr int MODEL_WINDOWS_CLOSE_ALL = 101;
// A base window restores (WParam 100) or re-reads its stored size.
inline constexpr int WM_CHANGE_FORM_SIZE = 1433;
// A progress window's gauge is set to WParam.
inline constexpr int WM_PROGRESS_GAUGE = 1797;
// The Break button of the shared progress window was pressed.
inline constexpr int WM_PROGRESS_BREAK = 1809;
// A house system was chosen in the House System dialog.
inline constexpr int WM_HOUSE_SYSTEM_CHOSEN = 2193;

} // namespace platform
