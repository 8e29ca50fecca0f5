#pragma once
// The first version's composite report: the composite window's sweep (every body and pair in every
// chosen coordinate and harmonic, the kept terms' pictures, texts, events and ranking, the document
// built in memory with its inserted texts escaped) under the first version's rules: Planetary Phase
// has pair sections, the In Mundo pairs have a picture infix of their own, every combination is
// computed and counted, and "Break" is noticed after the term's calculation and drops the section
// under way.
#include "models/composite/report/report_run.hpp"

#include <array>
#include <string>

namespace qv::composite1 {

// Geo Longitude, Helio Longitude, Declination, Planetary Phase, Geo Latitude, In Mundo.
extern const std::array<composite::ReportSectionInfo, 6> ReportSections1;
composite::ReportSweepRules ReportRules1();

// The sum over the chosen coordinates of (bodies + pairs x angle kinds) x the harmonics of the
// coordinate (one for Declination and Geo Latitude).
int ReportTermsToDo(const composite::ReportOptions& Options, int Bodies);
// Trunc(100 x done / to do); 0 with nothing to do.
int ReportGauge(int Done, int ToDo);
// "  (T " + the upper-cased duration of the synodic period (divided by H for the harmonic
// coordinates) + ")", or nothing without a period.
std::string ReportSynodicSuffix(int BodyA, int BodyB, int Code, double H);
// The document's base name of a run: "Temp/CompositeTemp.htm" for "Create", the chosen file with the
// extension ".htm" for "Save into File".
std::string ReportDocumentFile(int Action, const std::string& TempFolder, const std::string& DialogFileName);

composite::ReportRunResult RunReport1(const composite::ReportOptions& Options, const TByteSet& BodySet,
                                      const std::string& Base, const std::string& PictureFolder,
                                      const composite::ReportPageInfo& Info, composite::ReportHost& Host);

} // namespace qv::composite1
