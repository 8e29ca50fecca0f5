#pragma once
// Names the chart data dialog makes: its caption, the notes file of a chart and the lines of
// "Headers.txt".
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The caption with every blank written as "_"; "Data" for an empty caption.
std::string CaptionToToken(std::string_view Caption);

// Each character a file name cannot hold written as its escape ('"' "$Rtyh$", "#" "$Perc$", "$"
// "$Dol$", "%" "$Prc$", "*" "$TTYY$", "/" "$RegSl$", ":" "$DblPt$", "?" "$Qst$", "\" "$BkSl$").
std::string EscapeFileName(std::string_view Name);

// The notes file's name of a chart (without folder): EscapeFileName of name "@" year "_" month "_"
// day, then ".NTS"; the escaped part is cut so that the whole stays within the system's 255 bytes.
std::string NotesFileName(std::string_view ChartName, int Year, int Month, int Day);

// The refusal of a date the calendar does not have: for the typed fields (no name) "The date
// 31.4.1990 does not exist: please correct it.", for a chart of a list "The chart Bad has the date
// 45.13.1991, which does not exist: it is not taken into the fields."
std::string ImpossibleDateText(std::string_view ChartName, int Day, int Month, int Year);

// The lines of "Headers.txt" for the list's rows: "<option>" + the row without leading and trailing
// blanks, with &, <, > and '"' escaped, + "</option>".
std::vector<std::string> HeadersLines(const std::vector<std::string>& Rows);

} // namespace qv
