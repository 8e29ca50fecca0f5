#pragma once
// The spectrum layer's install function, called by the program's InstallProgramServices: the
// "Spectrum Analyzer" window class, the main window's "Spectrum" command (side panel "Solutions",
// SpeedButtonSpectrumClick), the random-LBC run's "Recalculate Spectrum" step and the criteria frame
// of the style editor.

namespace qv {

class TForm1;
class TSS_S29N1;
class TTQV_Pl_Terms;

void InstallSpectrumAnalyzer();
// The reader of the cycle a drag from an analyzer's list of extracted cycles carries (DraggedCycle,
// models/common), for the other families' windows; part of InstallSpectrumAnalyzer.
void InstallDraggedCycleReader();

// Opens a new analyzer on the main window's astro series object and LBC profile and shows it.
TSS_S29N1* OpenSpectrumAnalyzer(TForm1& Main);

// Every open analyzer that is not calculating and whose gauge is hidden recalculates.
void RecalculateSpectrumAnalyzers();

// "Revealing Astronomical Cycles" on the main window's astro series object and LBC profile, shown.
TTQV_Pl_Terms* OpenPlanetaryTerms(TForm1& Main);

} // namespace qv
