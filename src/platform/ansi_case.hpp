// Letter case of the engine's single-byte (Windows-1252) texts: ASCII and the Windows-1252 letters
// that have a case pair (À..Þ/à..þ without × and ÷, Š/š, Œ/œ, Ž/ž, Ÿ/ÿ). Names of settings, records
// and formula variables are compared with these rules.
#pragma once

#include <string>
#include <string_view>

namespace platform {

char UpperCaseAnsi(char c);
char LowerCaseAnsi(char c);
std::string UpperCaseAnsi(std::string_view s);
std::string LowerCaseAnsi(std::string_view s);

// True when the two texts are equal without regard to letter case.
bool SameTextAnsi(std::string_view a, std::string_view b);

} // namespace platform
