#pragma once
// The two captions of an indicator descriptor: the long one of legends and lists, and the short one
// of narrow places. An empty descriptor and a kind outside 0..12 leave the caller's text as it is;
// so do a zigzag mode outside 0..4 and, for the closing part only, a big-changes unit other than
// 0 (points) or 1 (per cent). A stored index outside its name table (a field, a method, a value kind)
// shows as an empty name.
#include "core/stockindex/indicator_descriptor.hpp"

#include <string>

namespace qv {

// At most 255 characters.
void IndicatorCaption(const TIndicatorDescriptor& Descriptor, std::string& Text);
void IndicatorShortCaption(const TIndicatorDescriptor& Descriptor, std::string& Text);

// The smoothing method's part of a caption: "" (simple), ",Exp", ",Sym1", ",Sym2"; "" for another
// method.
std::string IndicatorMethodSuffix(int Method);

} // namespace qv
