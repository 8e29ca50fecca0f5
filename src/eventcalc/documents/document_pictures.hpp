#pragma once
// The events document's two pictures, drawn into a rectangle of any canvas (a paint box, a bitmap
// file, the clipboard, a printer page): the event picture (the chosen item's curve over the time axis)
// and the condition picture (a row per event, the condition's double row and the price bars).
#include "core/geometry/rect.hpp"

#include <string>

namespace platform {
class Canvas;
}

namespace qv {

class TEventsList;
class TFindDynamic;
struct EventDocument;

// The event picture: grey for "ALL CULMINATIONS"; else the time axis in the lower 40% and the item's
// curve (the condition's in the program's condition colour) in the upper 60% with ItemText in the
// symbol font at its top left. Axis and curve are left out at 50,000 list lines or more.
void DrawDocumentEventPicture(platform::Canvas& Canvas, const TRect& R, const TFindDynamic& Series,
                              const EventDocument& Document, const std::string& ItemText);

// The check boxes of the condition picture.
struct DocumentPictureRows
{
    bool Items = true;     // "Logical Items"
    bool Condition = true; // "Logical Condition"
    bool DataSet = false;  // "Data Set"
};

// The condition picture: the time axis in the lower 25%; in the upper 75% one row per event from the
// bottom (with "Logical Items") and above them a double row (with "Logical Condition" or "Data Set")
// holding the condition's curve and label and the price bars. Curves are left out at 50,000 list
// lines or more, and while the series is not computed.
void DrawDocumentConditionPicture(platform::Canvas& Canvas, const TRect& R, const TFindDynamic& Series,
                                  const TEventsList& Events, const std::string& Condition,
                                  const DocumentPictureRows& Rows, int ListLines);

// The rows of the condition picture: n per event with "Logical Items", 2 more with "Logical
// Condition" or "Data Set".
int DocumentPictureRowCount(const DocumentPictureRows& Rows, int Events);

} // namespace qv
