#pragma once
// Text placement on a canvas: text shrunk until it fits a box, text centred or aligned in a
// rectangle, text whose control characters switch colour and style, and text rotated by 90 degrees.
// In the multi-line routines "&" separates the lines; empty pieces are no lines.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The program-wide label font face.
inline std::string LabelFontName = "Arial";

// A font style set.
enum FontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// True when every line is at most MaxWidth wide and the line count times the tallest line height is
// at most MaxHeight.
bool TextFitsInBox(std::string_view Text, platform::Canvas& Canvas, int MaxWidth, int MaxHeight);
// The largest text height of the 256 one-character strings in the current font.
int MaxCharHeight(platform::Canvas& Canvas);
// A font height at which the tallest character is about N pixels high; the canvas font height
// becomes |N| on the way.
int FontHeightForPixels(int N, platform::Canvas& Canvas);
// Multi-line text in the label font, shrunk until it fits Rect and centred line by line. SizeLimit
// > 0 caps the tallest character in pixels, SizeLimit <= 0 caps the point size at |SizeLimit|.
void DrawTextFitted(platform::Canvas& Canvas, const TRect& Rect, int SizeLimit, std::string_view Text,
                    TFontStyles Style);
// The font height, reduced from 300 by repeated division by Divisor, at which Text fits
// MaxWidth x MaxHeight; the canvas font is left at that height.
int FitFontHeight(int MaxHeight, int MaxWidth, std::string_view Text, platform::Canvas& Canvas,
                  double Divisor);
// Multi-line text centred in Rect: Mode 0 clipped to the rectangle, Mode 1 on a transparent
// background, put above the rectangle in Color when it is too tall. Other modes draw nothing.
void DrawTextLinesCentered(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text, int Mode,
                           platform::TColor Color);
// One line, vertically centred: Align 0 centred, 1 left, 2 right; other values draw nothing.
void DrawTextInRect(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text, int Align);
// The first of the alternatives narrower than Rect, centred and clipped to Rect.
void DrawFirstFittingText(platform::Canvas& Canvas, const TRect& Rect, const std::vector<std::string>& Texts);

// Control characters of TextOutWithCodes.
inline constexpr char CodeFontColor = 0, CodeBlue = 1, CodeRed = 2, CodeLime = 3, CodeGreen = 4,
                      CodeBlack = 5, CodeWhite = 6, CodeUnderline = 20, CodeBold = 21, CodePlain = 22;

// Writes Text character by character from (X, Y), one pixel wider than normal text; the codes
// 0..6 switch the colour, 20 adds underline, 21 bold, 22 makes the style plain. Each run of codes
// after drawn text starts again from the font the canvas had when the call began, and that font
// is the canvas font again at the end.
void TextOutWithCodes(platform::Canvas& Canvas, int X, int Y, std::string_view Text);

// Text rotated by 90 degrees (running upwards), in FontName at Size points, on a transparent
// background; the canvas font is the same afterwards except that its size is Size.
// At the left edge of the canvas, centred in the band from 15 pixels to the height of Rect.
void DrawVerticalCaption(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text,
                         std::string_view FontName, int Size);
// Beside the vertical line at X: Side 0 left of it, 1 right of it; VAlign 0 begins at Rect.Bottom,
// 1 ends at Rect.Top, 2 centred. Other values draw nothing.
void DrawVerticalText(platform::Canvas& Canvas, int X, const TRect& Rect, std::string_view Text,
                      std::string_view FontName, int Size, int VAlign, int Side);
// The same; Width receives the length of the rotated text whatever the alignment.
void DrawVerticalTextMeasured(platform::Canvas& Canvas, int X, const TRect& Rect, std::string_view Text,
                              std::string_view FontName, int Size, int VAlign, int Side, int& Width);
// The length (Width) and thickness (Height) of Text as DrawVerticalText writes it, without writing
// it: from its place (x, y) the rotated text covers about x..x + Height and y - Width..y. The canvas
// font is the same afterwards except that its size is Size.
void MeasureVerticalText(platform::Canvas& Canvas, std::string_view Text, std::string_view FontName, int Size,
                         int& Width, int& Height);

// A copy of the canvas font made into the rotated logical font: the given face and pixel height,
// escapement in tenths of a degree, normal weight, no italic, underline or strike-out.
platform::Font RotatedFont(const platform::Font& Base, std::string_view FontName, int Height, int Escapement);

} // namespace qv
