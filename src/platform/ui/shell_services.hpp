// Shell services: opening a document or address with the desktop's default application, and plain
// text on the clipboard. Texts are the engine's single-byte strings (Windows-1252), converted here.
//
// Tests install a ShellScript: while it lives nothing reaches the desktop or the system clipboard;
// the script records what was opened and holds the clipboard's text itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace platform {

// Opens an existing file of the disk, or else an address (a web page, "mailto:", a file URL), with
// the desktop's default application. True when the desktop accepted it.
bool OpenDocument(std::string_view address);
// The same, telling a failure through Failed (on the window thread): at once when the desktop does
// not accept the address, or later when the desktop's opener (xdg-open) was started but ends within
// half a minute saying that it could not open it (no browser, no application for the file), which
// the desktop's first answer does not show.
bool OpenDocument(std::string_view address, const std::function<void()>& Failed);

// Puts the text on the clipboard as plain text; false when the program has no clipboard.
bool SetClipboardText(std::string_view text);
// The clipboard's plain text (empty when there is none).
std::string ClipboardText();
// Puts the picture on the clipboard; false when the program has no clipboard.
bool SetClipboardImage(const QImage& image);

class ShellScript
{
public:
    ShellScript();
    ~ShellScript();
    ShellScript(const ShellScript&) = delete;
    ShellScript& operator=(const ShellScript&) = delete;

    std::vector<std::string> opened; // every address given to OpenDocument, in order
    bool openSucceeds = true;        // what OpenDocument answers
    bool failsLater = false;         // the opener reports its failure after the start (told at once)
    std::string clipboard;           // the clipboard's text
    int clipboardWrites = 0;         // how often SetClipboardText put a text there
    int clipboardImages = 0;         // how often SetClipboardImage put a picture there

private:
    ShellScript* previous_ = nullptr;
};

} // namespace platform
