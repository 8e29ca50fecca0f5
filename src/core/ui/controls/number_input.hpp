#pragma once
// The one check of a number typed into a box, for every window. A text that is no number (letters,
// an empty box) is refused with "'<text>' is no valid numeric input.", a number outside Min..Max with
// "Value must be between <Min> and <Max>", both in the input controls' error box (ControlErrorBox);
// the control, when given, then gets the focus with its text selected, and Value is left as it was.
// A decimal comma reads as a point; blanks around the number are ignored. Nothing is ever read as 0
// in place of what was typed.
#include <climits>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QWidget;

namespace qv {

inline constexpr double AnyNumber = std::numeric_limits<double>::infinity();

bool ReadNumberInput(const std::string& Text, double& Value, QWidget* Control = nullptr,
                     double Min = -AnyNumber, double Max = AnyNumber);
bool ReadIntegerInput(const std::string& Text, int& Value, QWidget* Control = nullptr, int Min = INT_MIN,
                      int Max = INT_MAX);
// The same for the text of an edit (or a spin box's line edit).
bool ReadNumberInput(QLineEdit* Edit, double& Value, double Min = -AnyNumber, double Max = AnyNumber);
bool ReadIntegerInput(QLineEdit* Edit, int& Value, int Min = INT_MIN, int Max = INT_MAX);

// A list of numbers typed into a box: the words between Separators (a run of separators makes no
// empty word), each read and checked as above with the same messages, the first refused word named
// in its message. Values gets the list only when every word is taken; an empty list is refused as an
// empty box is, unless AllowEmpty.
inline constexpr std::string_view NumberListSeparators = " ,;\t";
bool ReadNumberListInput(const std::string& Text, std::vector<double>& Values, QWidget* Control = nullptr,
                         std::string_view Separators = NumberListSeparators, double Min = -AnyNumber,
                         double Max = AnyNumber, bool AllowEmpty = false);
bool ReadIntegerListInput(const std::string& Text, std::vector<int>& Values, QWidget* Control = nullptr,
                          std::string_view Separators = NumberListSeparators, int Min = INT_MIN,
                          int Max = INT_MAX, bool AllowEmpty = false);
// The words of a list as the readers above split it.
std::vector<std::string> NumberListWords(const std::string& Text, std::string_view Separators);

// Every enabled number box (TNumInp, NumberField, and the whole-number boxes TLongEditMask) inside
// Window whose text was typed since its value was set is checked as on leaving it, with the messages
// above in the box; false at the first that is refused, which keeps the focus. Call it first in OK,
// Calculate and the like, so that a number still being typed is neither dropped for the old value nor
// taken out of its range.
bool CheckNumberInputs(QWidget* Window);

// Makes CheckNumberInputs the check of every form that closes with OK (platform::SetModalAcceptCheck):
// a modal form whose typed number is refused stays open.
void InstallNumberInputCheck();

} // namespace qv
