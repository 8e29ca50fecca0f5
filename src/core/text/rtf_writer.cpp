/*
 * Builds the text in two passes over the runs: the first collects the distinct colours, because
 * the colour table has to stand in the header before the text, and the second writes each run as a
 * group naming its colour by table position. The font name and the run texts go through the same
 * escaping, so a brace in them cannot open or close a group.
 */
#include "core/text/rtf_writer.hpp"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

void AppendEscaped(std::string& Out, std::string_view Text)
{
    for (char ch : Text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            Out += '\\';
            Out += ch;
        } else if (c == '\t') {
            Out += "\\tab ";
        } else if (c >= 128) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            Out += hex;
        } else if (c >= 32) {
            // Control codes other than the tab are dropped, line breaks included; a new line needs
            // a new paragraph.
            Out += ch;
        }
    }
}

} // namespace

std::string RtfDocument(const std::vector<TRtfParagraph>& Paragraphs, std::string_view FontName,
                        int FontHalfPoints)
{
    std::vector<std::uint32_t> colours;
    for (const TRtfParagraph& p : Paragraphs)
        for (const TRtfRun& r : p)
            if (std::find(colours.begin(), colours.end(), r.Colour) == colours.end())
                colours.push_back(r.Colour);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss ";
    AppendEscaped(out, FontName);
    out += ";}}\r\n{\\colortbl ;";
    for (std::uint32_t c : colours)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" + std::to_string(FontHalfPoints) + " ";
    for (const TRtfParagraph& p : Paragraphs) {
        for (const TRtfRun& r : p) {
            // The leading ";" of the table is entry 0, so the first colour collected has index 1.
            const std::size_t index =
                static_cast<std::size_t>(std::find(colours.begin(), colours.end(), r.Colour) -
                                         colours.begin()) +
                1;
            // The blank ends the control word; without it a run starting with "5" would turn \cf1
            // into \cf15.
            out += "{\\cf" + std::to_string(index) + (r.Bold ? "\\b " : " ");
            AppendEscaped(out, r.Text);
            out += "}";
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace qv
