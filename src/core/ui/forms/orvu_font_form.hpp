// The base window of the program's tool and model windows.
//
// A window derives from TOrvuFontForm (or one of its three descendants, which behave alike), makes
// its controls in its constructor, and calls FormCreated() as the constructor's last step. That
// records the design size, applies the size stored in "FormSize.ini" (unless the window is
// maximized) and turns the list boxes, combo boxes and check lists whose font is "OrvuFont" into
// glyph-drawn lists. The destructor stores the size again (unless maximized). Message 1433 puts the
// design size back (WParam 100) or reads the stored size again.
//
// "FormSize.ini" in the program folder: section OPTIONS, keys "W_" and "H_" + the window's class
// name (the C++ class name without its namespace, e.g. W_TDD_Find).
//
// The model every window copies:
//
//     class TDD_Find : public qv::TAjustXForm
//     {
//     public:
//         explicit TDD_Find(platform::Form* owner = nullptr) : TAjustXForm(owner)
//         {
//             setWindowTitle("Find");
//             resize(320, 200);                    // the design size
//             ListBox1 = new QListWidget(this);    // controls named as the settings files name them
//             ListBox1->setObjectName("ListBox1");
//             ListBox1->setFont(platform::WidgetFont("OrvuFont"));
//             FormCreated();                       // stored size, glyph lists
//         }
//         QListWidget* ListBox1;
//     protected:
//         void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
//         {
//             TAjustXForm::OnMessage(message, wParam, lParam); // keeps message 1433
//             ...
//         }
//     };
//
// A check list is a QListWidget with the dynamic property "checkList" set to true; other
// QListWidgets are list boxes.
#pragma once

#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace qv {

inline constexpr const char* kFormSizeFileName = "FormSize.ini";

class TOrvuFontForm : public platform::Form
{
public:
    explicit TOrvuFontForm(platform::Form* owner = nullptr);
    ~TOrvuFontForm() override;

    // The last step of a window's constructor (see above); later calls do nothing.
    void FormCreated();
    bool Created() const { return created_; }

    int DesignWidth() const { return designWidth_; }
    int DesignHeight() const { return designHeight_; }
    // The class name under which the size is stored.
    const std::string& FormClassName() const { return className_; }

    // Message 1433.
    void F_Trader_Change_Form_Size(platform::WParam wParam);

    // Not 0: a model window ignores the request to close every model window.
    std::int32_t KeepOpen = 0;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    int designWidth_ = 0;
    int designHeight_ = 0;
    std::string className_;
    bool created_ = false;
};

class TAjustXForm : public TOrvuFontForm
{
public:
    using TOrvuFontForm::TOrvuFontForm;
};

class TAjustXYForm : public TOrvuFontForm
{
public:
    using TOrvuFontForm::TOrvuFontForm;
};

class TAjustXYAutoSaveForm : public TOrvuFontForm
{
public:
    using TOrvuFontForm::TOrvuFontForm;
};

// The C++ class name of a window, without namespaces.
std::string FormClassNameOf(const QWidget& window);

// Reads "W_"/"H_" + className from "FormSize.ini" (the current size as defaults) and resizes the
// window, keeping its left and top.
void LoadFormSize(QWidget& window, std::string_view className);
// Writes the window's width and height under those keys. A file that cannot be written is reported
// on stderr; the window closes all the same.
void SaveFormSize(const QWidget& window, std::string_view className);

// Turns the glyph-font lists of `window` into glyph-drawn lists (step 4 of the base window).
void PrepareGlyphControls(QWidget& window);

enum class GlyphItemKind { ListBox, ComboBox, CheckList };

// The item painter of the glyph lists.
//
// The font colour of a list-box item: dark red with the code 200 in the text, else dark blue with
// code 199, else the decimal colour written after the first code 1 (`fontColor` when it is not a
// number), else `fontColor`. Combo boxes draw in black, check lists in `fontColor`.
platform::TColor GlyphItemColor(GlyphItemKind kind, std::string_view text, platform::TColor fontColor);
// The part of the item text that is drawn: list boxes the text before the first code 1.
std::string GlyphItemText(GlyphItemKind kind, std::string_view text);
// The width the item painter needs for an item `text` of a list whose items are `itemHeight` high:
// the text's indent and the drawn part of it in the symbol font.
int GlyphItemWidth(GlyphItemKind kind, std::string_view text, int itemHeight);

struct GlyphItemState
{
    bool selected = false;
    bool focused = false;
};

// Paints one item into `rect` on `canvas` (whose brush is the list's background and whose font is
// the list's font): background (light blue when selected or focused), text at (Left + 5, Top) in
// the symbol font at the item height - 1, and the red focus triangle.
void ListBox1DrawItem(platform::Canvas& canvas, GlyphItemKind kind, std::string_view itemText,
                      const TRect& rect, GlyphItemState state, platform::TColor fontColor);
// The red filled triangle of a focused list line: (Left, Top), (Left + 4, middle), (Left, Bottom - 1).
void DrawFocusTriangle(platform::Canvas& canvas, const TRect& rect);

} // namespace qv
