/*
 * Builds the texts the chart dialog needs outside its own fields: a token, a notes file name,
 * option lines and a refusal message. The functions keep no state and return new strings; the
 * notes name is the one that chains steps, joining name and date, escaping them and then cutting
 * to length.
 */
#include "chartdata/chartdialog/chart_dialog_names.hpp"

#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"

namespace qv {

namespace {

constexpr std::size_t FileNameMax = 255; // NAME_MAX of the Linux file systems
constexpr const char* NotesExtension = ".NTS";

// Returns nullptr for a character that stays as it is. "$" has its own escape because every escape
// begins and ends with it.
const char* Escape(char c)
{
    switch (c) {
    case '"':
        return "$Rtyh$";
    case '#':
        return "$Perc$";
    case '$':
        return "$Dol$";
    case '%':
        return "$Prc$";
    case '*':
        return "$TTYY$";
    case '/':
        return "$RegSl$";
    case ':':
        return "$DblPt$";
    case '?':
        return "$Qst$";
    case '\\':
        return "$BkSl$";
    default:
        return nullptr;
    }
}

} // namespace

std::string CaptionToToken(std::string_view Caption)
{
    if (Caption.empty()) return "Data";
    std::string out(Caption);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

// Works in one pass over the source, so the dollars of an inserted escape are not escaped again:
// "a/b$" becomes "a$RegSl$b$Dol$".
std::string EscapeFileName(std::string_view Name)
{
    std::string out;
    for (char c : Name) {
        if (const char* e = Escape(c))
            out += e;
        else
            out += c;
    }
    return out;
}

std::string NotesFileName(std::string_view ChartName, int Year, int Month, int Day)
{
    // The "@" and "_" separators have no escape and come through unchanged.
    std::string stem = EscapeFileName(std::string(ChartName) + "@" + IntToShortText(Year) + "_" +
                                      IntToShortText(Month) + "_" + IntToShortText(Day));
    const std::size_t room = FileNameMax - std::char_traits<char>::length(NotesExtension);
    // Cut after escaping, because escapes lengthen the text: 255 less the extension's 4 leaves 251
    // bytes, and the extension always follows whole.
    if (stem.size() > room) stem.resize(room);
    return stem + NotesExtension;
}

std::vector<std::string> HeadersLines(const std::vector<std::string>& Rows)
{
    std::vector<std::string> lines;
    for (const std::string& row : Rows) {
        std::string text;
        // Each source character is replaced once, so the "&" of an inserted entity stays intact:
        // "a<b" becomes "a&lt;b".
        for (char c : TrimShort(row)) {
            switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            case '"':
                text += "&quot;";
                break;
            default:
                text += c;
            }
        }
        // An empty row still gives a line, which keeps line and row positions equal.
        lines.push_back("<option>" + text + "</option>");
    }
    return lines;
}

std::string ImpossibleDateText(std::string_view ChartName, int Day, int Month, int Year)
{
    const std::string date = std::to_string(Day) + "." + std::to_string(Month) + "." + std::to_string(Year);
    if (ChartName.empty()) return "The date " + date + " does not exist: please correct it.";
    return "The chart " + std::string(ChartName) + " has the date " + date +
           ", which does not exist: it is not taken into the fields.";
}

} // namespace qv
