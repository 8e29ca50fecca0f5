#pragma once
// The rules of the main window's view options and of the magnifier, without windows: the panel a
// slot may take, the "?" statistics of a slot against the close, the magnifier's bands, picture
// size and the bars under a drag.
#include <string>

namespace qv {

class TTime_Set;

// The panel of a slot chosen as Chosen (0 the main panel, 1..5): no panel is left empty between
// used ones, so at most one past the largest panel LargestOther that the other shown indicator
// slots off the price scale use (0 when none).
int ChoosePanel(int Chosen, int LargestOther);

// The bar pairs in which the close and the slot's value move the same way (both strictly up or
// both strictly down) and the opposite way; a pair with an empty or unchanged value counts in neither.
struct TDirectionStats
{
    int Same = 0, Opposite = 0;
};
TDirectionStats SlotDirectionStats(const TTime_Set& Series, int Slot);
// "In N (p%) points the same next bar direction," + line break + "M (q%) opposite"; empty when no
// pair counts.
std::string DirectionStatsText(const TDirectionStats& S);

// The row of the cursor price P in a band Top..Bottom showing Lo..Hi (Lo at the bottom); none when
// it does not lie strictly inside the box Top..Bottom or cannot be mapped.
bool CursorPriceRow(double P, double Lo, double Hi, int Top, int Bottom, int& Row);

// The magnifier's bands of a picture H pixels high, in per cent: price, volume and indicators.
struct TMagnifySplit
{
    double Price = 50, Volume = 25, Indicators = 25;
};
TMagnifySplit MagnifySplit(int H);
// The large picture's size for the scroll box's base height (client height - 25) and the factors.
struct TPictureSize
{
    long long Width = 0, Height = 0;
};
TPictureSize MagnifyPictureSize(int BaseHeight, int XFactor, int YFactorPercent);
// The bar indices i1 <= i2 under a drag from X1 to X2 across a box whose client runs Left..Right,
// mapped linearly onto 1..N and rounded.
void DragBarRange(int X1, int X2, int Left, int Right, int N, int& I1, int& I2);

} // namespace qv
