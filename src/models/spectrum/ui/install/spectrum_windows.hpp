#pragma once
// The spectrum layer's install function, called by the program's InstallProgramServices: the
// "Spectrum Analyzer" window class, the main window's "Spectrum" command (side panel "Solutions",
// SpeedButtonSpectrumClick), the random-LBC run's "Recalculate Spectrum" step and the criteria frame
// of the style editor.

namespace qv {

class TAnalysisSession;
class TMainWindowView;
class TSS_S29N1;
class TTQV_Pl_Terms;

void InstallSpectrumAnalyzer();
// The reader of the cycle a drag from an analyzer's list of extracted cycles carries (DraggedCycle,
// models/common), for the other families' windows; part of InstallSpectrumAnalyzer.
void InstallDraggedCycleReader();

// Opens a new analyzer on the session's astro series object and LBC profile, with the font of the
// view's window, and shows it.
TSS_S29N1* OpenSpectrumAnalyzer(TAnalysisSession& Session, TMainWindowView& Main);

// Every open analyzer that is not calculating and whose gauge is hidden recalculates.
void RecalculateSpectrumAnalyzers();

// "Revealing Astronomical Cycles" on the session's astro series object and LBC profile, shown.
TTQV_Pl_Terms* OpenPlanetaryTerms(TAnalysisSession& Session, TMainWindowView& Main);

} // namespace qv
