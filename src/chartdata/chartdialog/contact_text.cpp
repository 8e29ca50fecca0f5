/*
 * Converts the contact block to and from the dialog's controls, and builds mail links. The block's
 * EMail text holds the memo lines, each closed by a carriage return; the reading side splits at
 * that character and the writing side adds it.
 */
#include "chartdata/chartdialog/contact_text.hpp"

#include "core/base/short_string.hpp"

#include <cstdio>

namespace qv {

void ContactBlockToControls(const TContactBlock& Block, std::vector<std::string>& MemoLines,
                            std::string& Address, std::size_t Capacity)
{
    Address = CutToCapacity(Block.Address, Capacity);
    MemoLines.clear();
    std::string piece;
    for (char c : Block.EMail) {
        if (c == '\r') {
            // Empty pieces are dropped, so blank memo lines do not survive a round trip: "a\r\rb"
            // gives two lines.
            if (!piece.empty()) MemoLines.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Keeps a last line that has no closing carriage return, as when the text was cut to capacity.
    if (!piece.empty()) MemoLines.push_back(piece);
}

void ControlsToContactBlock(const std::vector<std::string>& MemoLines, const std::string& Address,
                            TContactBlock& Block)
{
    std::string text;
    for (const std::string& line : MemoLines)
        text += line + '\r';
    Block.EMail = CutToCapacity(text, ContactEMailCapacity);
    Block.Address = CutToCapacity(Address, ContactAddressCapacity);
}

std::string ReplaceCharText(std::string_view Text, std::string_view OneChar, std::string_view Replacement)
{
    if (OneChar.empty()) return std::string(Text);
    std::string out;
    for (char c : Text) {
        // Only the first character of OneChar is compared; inserted text is not searched again.
        if (c == OneChar[0])
            out += Replacement;
        else
            out += c;
    }
    return out;
}

namespace {

std::string Encode(std::string_view Text, bool Address)
{
    std::string out;
    // Unsigned, so that bytes from 128 up format as two hex digits: 0xE9 gives "%E9", which with
    // its terminator fills hex exactly.
    for (unsigned char c : Text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || (Address && c == '@');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

std::string MailLink(std::string_view Address, std::string_view Subject, std::string_view Body)
{
    // The explicit length 5 keeps the zero byte and what follows it in the set. Without a
    // separator the whole address is taken.
    const std::size_t end = Address.find_first_of(std::string_view("\r\n\0,;", 5));
    std::string one;
    // Blanks and control characters are dropped, so "x y@z, w" yields "xy@z".
    for (char c : Address.substr(0, end))
        if (static_cast<unsigned char>(c) > 32 && c != 127) one += c;
    // Encoding turns "&" in the subject or body into "%26", so it cannot begin another link
    // parameter.
    return "mailto:" + Encode(one, true) + "?subject=" + Encode(Subject, false) +
           "&body=" + Encode(Body, false);
}

} // namespace qv
