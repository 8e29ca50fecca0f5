#pragma once
// What the planetary-lines windows share about their price chart: the chart's margins inside a
// picture, the price window the lines are computed and drawn for, the zoom and scroll steps of the
// shown bars, and the scale list's captions.
#include <string>

namespace qv {

// The chart inside a picture: from 12 % of the width, above the lowest 15 % of the height.
inline constexpr int ChartMarginLeftPercent = 12;
inline constexpr int ChartMarginBottomPercent = 15;

// The Close range widened for the lines: d = (High - Low) / 100; High + 12 d and Low - 7 d, the latter
// raised to 0 when negative.
void WidenLinePriceRange(double& Low, double& High);

// The zoom and scroll buttons over the shown bars First..Last of 1..N: d = round(0.06 (Last - First));
// zoom out and the two scrolls move a bound that d leaves unchanged by one more bar. The new Last is
// limited to N and the new First to at least 1; the change is made (true) only when at least 5 bars
// apart.
enum class LineViewStep { ZoomOut, ZoomIn, Later, Earlier };
bool StepLineView(LineViewStep Step, int& First, int& Last, int N);

// One scale-list item from its template (with its "@" and "#" marks): H = 1 drops both marks; H > 1
// puts "H x " at "#" when Multiply, else at "@".
std::string ScaleCaption(const std::string& Template, int H, bool Multiply);

} // namespace qv
