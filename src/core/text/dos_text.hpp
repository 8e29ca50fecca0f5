#pragma once
// Conversion between the DOS Cyrillic code page 866 and Windows-1251, character by character through
// one 256-entry table each way. Both keep the codes 00..7F; DosToWinText turns the pseudo-graphics
// into blanks, WinToDosText every code from 80 to BF that is no letter or known sign.
#include <string>

namespace qv {

void DosToWinText(const std::string& Text, std::string& Out);
void WinToDosText(const std::string& Text, std::string& Out);

} // namespace qv
