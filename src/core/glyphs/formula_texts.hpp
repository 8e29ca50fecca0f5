#pragma once
// Readable texts of formulas. General formula texts use the glyph characters themselves as codes
// (a body glyph names the body, "#" is retrograde, code 247 an arrow, ...); position formulas use
// body slot numbers and the codes 250 (plus), 251 (minus), 254 (constant) and 253 (yearly rate).
#include <string>

namespace qv {

// The readable text of one code character of a general formula:
// 1. a digit gives itself;
// 2. a body glyph (except the letters "A".."Z") gives the body's name and a blank (at most 15);
// 3. a sign glyph the sign's name and a blank (at most 13), else an aspect glyph the aspect's name
//    and a blank (at most 11);
// 4. "@" and "?" give an empty text, a house glyph "H1".."H12" and a blank;
// 5. "$", "!" give themselves, "<" "nat ", "=" "p ", "#" "Rx ", code 254 "* ", codes 244 and 245 a
//    blank, 247 "->", 246 " in ", 200 "<->", a Uranian point's code its name and a blank; any other
//    character gives itself.
void CodeCharToText(char Code, std::string& Text);
std::string CodeCharToText(char Code);

// CodeCharToText of every code, joined (at most 255 characters).
void FormulaToText(const std::string& Formula, std::string& Text);

// "+" for 250, "-" for 251, the body glyph for a slot code 0..39; an empty text for other codes.
void BodyCodeGlyph(unsigned char Code, std::string& Text);

// A position formula as text: outside the markers every code as BodyCodeGlyph gives it; inside,
// 250 and 251 give "+" and "-" and every other code (a digit) itself; the markers write nothing, and
// the end of a rate appends " PERIOD".
void PositionFormulaToText(const std::string& Formula, std::string& Text);

} // namespace qv
