#pragma once
// The first composite version's part of the program: the window class "TSS_S22_New" and its Box's
// class, and the main window's composite command for any CompositeModelVersion but 1: one
// program-wide window, shown again on a second press, made anew after it was closed.
namespace qv {

class TSS_S22_New;
struct ModelWindowLinks;

void InstallCompositeVersion1Window();

// The program-wide window (none before the first press and after it was closed).
TSS_S22_New* CompositeVersion1Window();
// The composite command's first-version opening: made, linked, given the main window's font, shown,
// all bars in view; a second press shows the same window.
TSS_S22_New* OpenCompositeVersion1Window(const ModelWindowLinks& Links);

} // namespace qv
