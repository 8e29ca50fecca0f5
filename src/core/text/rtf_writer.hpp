#pragma once
// Rich Text Format of simple documents: paragraphs of runs, each run with a colour (0x00BBGGRR) and
// a bold flag, in one font. The colour table holds every colour used, in order of first use; text
// is Windows-1252, with "\", "{" and "}" escaped and characters above 127 as \'hh.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TRtfRun
{
    std::string Text;
    std::uint32_t Colour = 0;
    bool Bold = false;
};
using TRtfParagraph = std::vector<TRtfRun>;

// The whole document text, starting "{\rtf1".
std::string RtfDocument(const std::vector<TRtfParagraph>& Paragraphs, std::string_view FontName = "Arial",
                        int FontHalfPoints = 20);

} // namespace qv
