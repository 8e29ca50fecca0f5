#pragma once
// The events clipboard: the program's own clipboard for events models, independent of the system
// clipboard. One window copies its model into it, any other pastes it into its own model; pasting
// leaves it as it is, so one copy can be pasted any number of times. Copying and clearing tell every
// window with message 1410 whether it holds a model (WParam 1) or is empty (WParam 0).
//
// Pending window events run between the steps of each operation (as window code may expect); while
// one operation runs, another one started by a handler in between is refused, and a copy takes the
// source model's contents before the first of those steps.
#include "events/models/ev_list.hpp"

#include <string>
#include <string_view>

namespace qv {

inline constexpr int EventsClipboardChangedMessage = 1410;

// The program-wide model (made on first use, kept until the program ends).
TEvList& EventsClipboard();

// Clear of the clipboard, Assign of Source into it, message 1410 with WParam 1. False when refused.
bool EventsClipboardCopy(const TEvList& Source);
// Clear of Target, Assign of the clipboard into it (Target's FileName, Style and CycType stay); no
// message. False when refused.
bool EventsClipboardPaste(TEvList& Target);
// Clear of the clipboard (formula and group count stay, as Clear keeps them), message 1410 with
// WParam 0. False when refused.
bool EventsClipboardClear();

// The program-wide name of the events clipboard's model (at most 50 characters), "ZUR" when unset;
// a committee of cycle models names each of its models here and sets it back to "ZUR".
inline constexpr const char* DefaultClipboardModelName = "ZUR";
std::string& CurrentModelName();
// Name cut to 50 characters.
void SetCurrentModelName(std::string_view Name);

// The file through which the main window hands the events clipboard to a new barometer window (which
// reads the model from it): a private temporary file (mode 0600), made on the first call and removed
// when the program ends; the same name for the whole run. Empty when it cannot be made.
std::string EventsClipboardHandOverFile();
// True when Name is that file (TEvList::SaveToFile shows its notice while writing it).
bool IsEventsClipboardHandOverFile(std::string_view Name);

} // namespace qv
