#pragma once
// The HTML pages of the back-testing results viewer: the ranking of the model definitions by
// chi-square, average correlation and normalised deviation (the statistic report "bt$view.htm",
// also written as "Reports/<report>_results.htm"), and the full report of every output, criterion
// and model kind. Every text that comes from scenario or model files is escaped; the markers of the
// table cells become font tags.
#include "models/neural/btresults/bt_tables.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TBack_Testing_Info;

inline constexpr const char* BTReportTitle = "Quorvane Back Testing Report";
inline constexpr const char* BTStatisticReportFile = "bt$view.htm";

// The lines of the three ranking tables (statistics 0 chi-square, 1 average correlation, 2
// normalised deviation), in that order.
std::vector<std::string> RankingLines(const TBack_Testing_Info& Info);
// The whole page: the report header, the lines, the footer.
std::string RankingPage(const std::vector<std::string>& Lines);

// A text escaped for HTML with its "<br>" line breaks kept.
std::string EscapeKeepingBreaks(std::string_view Text);

// The first Rows rows (-1: all) of a table as the report's HTML table: column 0 and rows 0..2
// shaded, markers as font colours, "<br>" kept.
std::string GridHtmlTable(const TBTTable& Grid, int Rows);

// The full report as text. ForEach is called before each combination's tables are made, with the
// combination in selector order (outputs outer, then criteria, then the two model kinds).
std::string FullReportText(const TBack_Testing_Info& Info, const std::string& PriceFileName,
                           const std::vector<std::string>& Ranking,
                           const std::function<void(const TBTSelection&)>& ForEach = {});

// The item texts of the selectors.
std::string OutputItemText(const TBack_Testing_Info& Info, int Output);
std::string CriterionItemText(const TBack_Testing_Info& Info, int Criterion);

} // namespace qv
