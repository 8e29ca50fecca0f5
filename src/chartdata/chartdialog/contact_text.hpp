#pragma once
// The contact block as the "Address" dialog shows it (an address edit and an e-mail memo), and the
// mail link to the person.
#include "core/chart/chart_record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The e-mail text split at carriage returns, one line per non-empty piece; the address cut to
// Capacity characters.
void ContactBlockToControls(const TContactBlock& Block, std::vector<std::string>& MemoLines,
                            std::string& Address, std::size_t Capacity = ContactAddressCapacity);
// The memo's lines each followed by a carriage return, cut to 69 characters; the address cut to 70.
void ControlsToContactBlock(const std::vector<std::string>& MemoLines, const std::string& Address,
                            TContactBlock& Block);

// The text with every occurrence of the one-character text's character replaced.
std::string ReplaceCharText(std::string_view Text, std::string_view OneChar, std::string_view Replacement);

// The "mailto:" link to one address (the e-mail text's first line, control characters and blanks
// dropped) with the subject and the body: every character outside the letters, digits and "-._~"
// (and "@" of the address) is percent-encoded, blanks as "%20", so no stored text adds a field.
std::string MailLink(std::string_view Address, std::string_view Subject, std::string_view Body);

} // namespace qv
