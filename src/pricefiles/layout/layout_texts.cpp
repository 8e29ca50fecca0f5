#include "pricefiles/layout/layout_texts.hpp"

namespace qv {

const std::array<std::string_view, DateLayoutCount> DateLayoutLabels = {
    "YYMMDD%s  OHLC Vol O.I.",           "MM/DD/YY%s   OHLC Vol O.I.",
    "DD/MM/YY%s   OHLC Vol O.I.",        "MM.DD.YY%s   OHLC Vol O.I.",
    "DD.MM.YY%s   OHLC Vol O.I.",        "MM/DD/YYYY%s  OHLC Vol O.I.",
    "DD/MM/YYYY%s  OHLC Vol O.I.",       "MM.DD.YYYY%s  OHLC Vol O.I.",
    "DD.MM.YYYY%s  OHLC Vol O.I.",       "DD January, YYYY%s  OHLC Vol O.I.",
    "January DD, YYYY%s  OHLC Vol O.I.", "DD January, YY%s  OHLC Vol O.I.",
    "YYYY/MM/DD%s  OHLC Vol O.I.",       "YYYY/DD/MM%s  OHLC Vol O.I.",
    "YYYYMMDD%s    OHLC Vol O.I.",       "M / D/YYYY%s  OHLC Vol O.I.",
    "D / M/YYYY%s  OHLC Vol O.I.",       "January, YY%s  OHLC Vol O.I.",
    "January , YYYY%s  OHLC Vol O.I.",   "YYYY%s OHLC Vol O.I.",
    "YYYY,MM%s OHLC Vol O.I.",           "MM,YYYY%s OHLC Vol O.I.",
};

const std::array<std::string_view, TimeLayoutCount> TimeLayoutItems = {
    "Not Indicated", "DATE;21:45:15", "DATE;9:45pm", "DATE  21:45:15",
    "DATE  9:45pm",  "DATE  2145",    "DATE;21:45",  "DATE;214515",
};

const std::array<std::string_view, TimeLayoutCount> TimeLayoutSuffixes = {
    "", ";hh:mm:ss", ";hh:mm:ss(am,pm)", " hh:mm:ss", " hh:mm:ss(am,pm)", " hhmm", ";hh;mm", ";214515",
};

const std::array<std::string_view, PrefixFormatCount> PrefixFormatItems = {
    "####", "smth,####", "smth,smth,####", "smth ####", "smth smth ####", "space+digit grouping ",
};

namespace {

constexpr std::array<std::string_view, DateLayoutCount> DateSamples = {
    " =  790131",
    " =  1/31/79",
    " =  31/1/79",
    " =  1.31.79",
    " =  31.1.79",
    " =  1/31/1979",
    " =  31/1/1979",
    " =  1.31.1979",
    " =  31.1.1979",
    " =  31 January, 1979",
    " =  January 31, 1979",
    " =  31 January, 79",
    " =  1979/1/31",
    " =  1979/31/1",
    " =  19790131",
    " =  1 /31/1979",
    " =  31/ 1/1979",
    " =  Jan 79",
    " =  Jan 1979",
    "",
    "",
    "",
};

constexpr std::array<std::string_view, TimeLayoutCount> TimeSamples = {
    "", ";21:45:15", ";9:45:15pm", " 21:45:15", " 9:45:15pm", " 2145", ";21:45", ";214515",
};

bool IsDateCode(int code)
{
    return code >= 0 && code < DateLayoutCount;
}

bool IsTimeCode(int code)
{
    return code >= 0 && code < TimeLayoutCount;
}

} // namespace

std::string DateLayoutText(int DateLayout, int TimeLayout)
{
    if (!IsDateCode(DateLayout)) return {};
    const std::string_view label = DateLayoutLabels[static_cast<std::size_t>(DateLayout)];
    const std::string_view suffix = IsTimeCode(TimeLayout)
                                        ? TimeLayoutSuffixes[static_cast<std::size_t>(TimeLayout)]
                                        : std::string_view();
    const std::size_t slot = label.find("%s");
    std::string text(label.substr(0, slot));
    text += suffix;
    text += label.substr(slot + 2);
    return text;
}

std::array<std::string, DateLayoutCount> RefillDateLayoutLabels(int TimeLayout)
{
    std::array<std::string, DateLayoutCount> texts;
    for (int d = 0; d < DateLayoutCount; ++d)
        texts[static_cast<std::size_t>(d)] = DateLayoutText(d, TimeLayout);
    return texts;
}

std::string_view DateLayoutSample(int DateLayout)
{
    return IsDateCode(DateLayout) ? DateSamples[static_cast<std::size_t>(DateLayout)] : std::string_view();
}

std::string_view TimeLayoutSample(int TimeLayout)
{
    return IsTimeCode(TimeLayout) ? TimeSamples[static_cast<std::size_t>(TimeLayout)] : std::string_view();
}

std::string LayoutSampleCaption(int DateLayout, int TimeLayout, std::string_view Current)
{
    if (!IsDateCode(DateLayout) || DateLayout >= 19) return std::string(Current);
    const std::string_view time = TimeLayoutSample(TimeLayout);
    std::string caption = DateLayout == 17 || DateLayout == 18 ? "Date/Time Format (1 Jan 1979 "
                                                               : "Date/Time Format (31 Jan 1979 ";
    caption += time;
    caption += DateLayoutSample(DateLayout);
    caption += time;
    caption += ")";
    return caption;
}

} // namespace qv
