#pragma once
// The standard chart data base: "Dav_db.kvr" in the program folder (found there without regard to
// case), a .KVR data base of scrambled records whose names read name "@" category. It is data that
// may come with the program; the program runs without it.
//
// The charts are read the one way every data base is read (ChartBaseReadFile): records that cannot
// be read are left out both when the charts are listed and when the checked ones are collected, so
// rows and records stay in step.
#include "astro/chartbase/chart_base_record.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* StandardDbFileName = "Dav_db.kvr";

// The category rows of the selection by criteria, in their order.
inline constexpr std::array<const char*, 20> StandardDbCategories = {"MI,Military man",
                                                                     "MU,Musician",
                                                                     "PH,Philosopher; wise man",
                                                                     "MA,Painter",
                                                                     "X,Various cases",
                                                                     "AR,Artist (general)",
                                                                     "WS,Scientist",
                                                                     "MN,Manager",
                                                                     "A,Astrologer",
                                                                     "KX,Anomalies; organic diseases",
                                                                     "J,Journalist",
                                                                     "TR,Terrorist; resistance fighter",
                                                                     "RF,Religious leader",
                                                                     "MO,Murderer",
                                                                     "ED,Event related date only",
                                                                     "SE,Sensitive",
                                                                     "PS,Pop-Star",
                                                                     "KR,Criminal",
                                                                     "HO,Homosexual; lesbian",
                                                                     "KP,Psychological diseases; drugs"};

// The standard data base's file on the disk (where it would be when absent).
std::filesystem::path StandardDbPath();
bool StandardDbExists();

// The category of a chart name: the text after the first "@" up to the next one; empty without "@".
std::string StandardDbCategory(std::string_view Name);

// The charts of the data base in file order; false (and none) when it cannot be read.
bool ReadStandardDb(std::vector<TChartBaseRecord>& Out);

// Checks (Select true) or unchecks every row whose name's category equals one of the categories
// exactly (same case, whole text); the number of rows so changed or confirmed.
int SelectStandardByCriteria(const std::vector<std::string>& Names,
                             const std::vector<std::string>& Categories, bool Select,
                             std::vector<bool>& Checked);

// The records of the checked rows, in order (rows past the checks' end are unchecked).
std::vector<TChartBaseRecord> CheckedStandardCharts(const std::vector<TChartBaseRecord>& Records,
                                                    const std::vector<bool>& Checked);

} // namespace qv
