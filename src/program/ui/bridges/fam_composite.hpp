#pragma once
// The FAM window's composite page through the first composite version: the term of the selected pair
// and coordinate computed over the astro series (no composite window) and its term diagram painted.
namespace qv {

// Fills FamCompositeDiagram().
void InstallFamCompositeDiagram();

} // namespace qv
