#pragma once
// The text form of a rectangle, as settings files keep it: Left, Top, Right and Bottom in decimal,
// joined by the character of code 1. Records of four integers (the line style of drawing objects)
// share the form.
#include "core/geometry/rect.hpp"

#include <string>
#include <string_view>

namespace qv {

std::string RectToStr(const TRect& Rect);
// The first four words between characters of code 1 replace Left, Top, Right and Bottom in turn; a
// field whose word is missing or not a 32-bit integer (blanks around it allowed) keeps its value.
void StrToRect(std::string_view Text, TRect& Rect);

} // namespace qv
