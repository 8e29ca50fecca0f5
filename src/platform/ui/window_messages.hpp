// The window messages that the program's windows send each other with BroadcastToForms or Perform.
// WParam is a signed 32-bit number, LParam pointer-sized (form.hpp); a message that carries a window
// passes it with LParamOfForm.
#pragma once

namespace platform {

// --- Messages the main window answers ---------------------------------------------------------

// The events model changed: the main window takes the editor's formula and refills its lists.
inline constexpr int WM_EVENTS_MODEL_CHANGED = 1343;
// Repaint the chart boxes.
inline constexpr int WM_REPAINT_CHARTS = 1349;
// The loaded history's indicators changed (an indicator was added to the chart).
inline constexpr int WM_INDICATORS_CHANGED = 1350;
// The loaded data are going away or being replaced (WParam 1 as the main window closes): every
// window lets go of what it holds of them.
inline constexpr int WM_DATA_RELEASED = 1352;
// A curve was handed to the strategy (the main window repaints).
inline constexpr int WM_STRATEGY_CURVE_ADDED = 1362;
// WParam OPEN_ZIGZAG_DIALOG: the zigzag dialog for the program-wide zigzag settings;
// WParam OPEN_PRICE_FILE_DIALOG: the simple price-file dialog for the loaded history.
inline constexpr int WM_OPEN_PRICE_DIALOG = 1363;
inline constexpr int OPEN_ZIGZAG_DIALOG = 100;
inline constexpr int OPEN_PRICE_FILE_DIALOG = 1000;
// The strategy list changed (the main window repaints).
inline constexpr int WM_STRATEGY_LIST_CHANGED = 1368;
// LParam = the identifier of an Auto Break Inspector window to show.
inline constexpr int WM_SHOW_BREAK_INSPECTOR = 1369;

// Between the model windows and the main window. WParam:
inline constexpr int WM_MODEL_WINDOWS = 1374;
inline constexpr int MODEL_WINDOWS_LBC_CHANGED = 0;     // the LBC changed
inline constexpr int MODEL_WINDOWS_RESTACK = 1;         // restack the service panels
inline constexpr int MODEL_WINDOWS_REPAINT = 2;         // repaint the main chart boxes
inline constexpr int MODEL_WINDOWS_TAKE_MOUSE = 3;      // LParam = the window taking the chart's mouse
inline constexpr int MODEL_WINDOWS_MOUSE_GONE = 5;      // the mouse-taking window has gone
inline constexpr int MODEL_WINDOWS_RELEASE_TOOLS = 100; // LParam 0 pointer, 1 magnifier
inline constexpr int MODEL_WINDOWS_CLOSE_ALL = 101;     // close every model window not kept open
inline constexpr int MODEL_WINDOWS_VIEW_CHANGED = 1001; // the view changed

// Two numbers the main window accepts and ignores.
inline constexpr int WM_IGNORED_1375 = 1375;
inline constexpr int WM_IGNORED_1377 = 1377;
// Recalculate the events (WParam 1: also run their efficiency test).
inline constexpr int WM_EVENT_TEST_REFRESH = 1376;
// Replace the main events model by the events clipboard.
inline constexpr int WM_ADOPT_EVENTS_CLIPBOARD = 1378;
// The LBC profile recomputes its test border.
inline constexpr int WM_UPDATE_TEST_BORDER = 1383;
// Open the events editor.
inline constexpr int WM_EDIT_EVENTS_MODEL = 1385;
// WParam 0 hides, 1 shows the main window's side panels.
inline constexpr int WM_SIDE_PANELS = 1388;
// Price records were added to the loaded history (the main window repaints).
inline constexpr int WM_PRICE_RECORDS_ADDED = 1389;
// The data feed delivered bars for the loaded history.
inline constexpr int WM_DATA_FEED_BARS = 1390;
// Open the neural-net window for a target (WParam packs the request's 32 bits).
inline constexpr int WM_NN_FOR_TARGET = 1402;
// Add or change a price indicator of the loaded history.
inline constexpr int WM_PRICE_INDICATOR = 1403;
// WParam 100: open a Bradley barometer window from the hypothesis clipboard.
inline constexpr int WM_OPEN_BRADLEY = 1404;
// The metrics file is missing: open the metric creation dialog.
inline constexpr int WM_METRICS_FILE_MISSING = 1407;
// A coordinate frame of a Chaos Theory window changed its series: every such window with "Auto
// recalculate" recalculates its phase space.
inline constexpr int WM_CHAOS_FRAME_CHANGED = 1409;

// "Mesa Wavelet"'s series frame: the user changed the series choice.
inline constexpr int WM_MESA_SERIES_CHANGED = 1400;
// Show the events clipboard window.
inline constexpr int WM_SHOW_EVENTS_CLIPBOARD = 1411;
// The naive forecast test on a "Neural Net" window over the scenario editor's scenario (LParam: the
// scenario, sent synchronously).
inline constexpr int WM_NN_NAIVE_TEST = 1412;
// Calculate the events model (the main window clicks "Calculate").
inline constexpr int WM_CALCULATE_EVENTS = 1421;
// The view buttons' repeat interval changed.
inline constexpr int WM_SCROLL_REPEAT_CHANGED = 1422;
// The LBC was placed: the status bar shows it.
inline constexpr int WM_LBC_PLACED = 1423;
// The main window's "Minimize": the program was minimised (WParam 0) or restored (WParam 1).
inline constexpr int WM_MAIN_WINDOW_MINIMIZED = 1424;
// LParam = a settings window: run the random-LBC test.
inline constexpr int WM_RANDOM_LBC_TEST = 1425;
// Clear the main events model.
inline constexpr int WM_CLEAR_EVENTS_MODEL = 1426;
// Open a simple events model window: WParam -1 from the editor's formula, else event WParam with
// colour LParam.
inline constexpr int WM_OPEN_SIMPLE_MODEL = 1428;
// The level mark changed: repaint and write the sibling link file.
inline constexpr int WM_LEVEL_MARK_CHANGED = 2348;
// The options changed: show or hide what depends on the feature flags.
inline constexpr int WM_OPTIONS_CHANGED = 5120;

// --- Messages between other windows -----------------------------------------------------------

// The mouse moved over a chart: the moment under it is the program's chart cursor moment.
inline constexpr int WM_CURSOR_MOMENT = 1351;
// A neural-net window took the results panel (WParam 1, LParam its results-panel button): the
// others release theirs.
inline constexpr int WM_NN_RESULTS_PANEL = 1386;
// A neural-net window's colour is LParam (sent to that window).
inline constexpr int WM_NN_WINDOW_COLOUR = 1406;
// Apply the program-wide transparency settings.
inline constexpr int WM_TRANSPARENCY_SETTINGS = 1408;
// A Bradley model changed (WParam 0 weights, 1 events, 2 terms and events, 3 terms' panels).
inline constexpr int WM_BRADLEY_MODEL_CHANGED = 1381;

// A base window restores (WParam 100) or re-reads its stored size.
inline constexpr int WM_CHANGE_FORM_SIZE = 1433;
// A "Dozaz Avivar" window takes the program-wide TurboModelTransfer into its settings.
inline constexpr int WM_TURBO_MODEL_TRANSFER = 1431;
// The outside atlas program has written its link file (WParam 1000) for the chart data dialog.
inline constexpr int WM_ASC_LINK = 1616;
// The eclipse finder fills its list of occulted bodies again.
inline constexpr int WM_ECLIPSE_BODIES = 2150;
// Repaint every chart picture of a window (the natal chart's wheel).
inline constexpr int WM_FULL_REPAINT = 2147;
// A progress window's gauge is set to WParam.
inline constexpr int WM_PROGRESS_GAUGE = 1797;
// The Break button of the shared progress window was pressed.
inline constexpr int WM_PROGRESS_BREAK = 1809;
// A house system was chosen in the House System dialog.
inline constexpr int WM_HOUSE_SYSTEM_CHOSEN = 2193;

} // namespace platform
