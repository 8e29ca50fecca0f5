#pragma once
// The similarity tools' windows in the program: the "Similar Periods Finder" window class, its model
// kind (so the main window's "Similar Periods Finder" button opens it) and its worksheet kind
// "SIMILARITY_MODEL_".
namespace qv {

void InstallSimilarityWindows();

} // namespace qv
