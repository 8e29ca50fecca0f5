#pragma once
// The lines of a plain-text box as the engine's single-byte strings, and texts with CR LF line ends
// put into a box.
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace qv {

// One string a line; the line end after the last line adds no empty line; an empty box has none.
std::vector<std::string> TextBoxLines(const QPlainTextEdit& Box);
// The box's text := Text (CR LF, LF or CR line ends); AppendToTextBox adds it after the text there.
void SetTextBoxText(QPlainTextEdit& Box, std::string_view Text);
void AppendToTextBox(QPlainTextEdit& Box, std::string_view Text);

} // namespace qv
