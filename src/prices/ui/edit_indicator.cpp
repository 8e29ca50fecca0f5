/*
 * Adds an indicator to a price series: finds a free value slot, asks for the settings, calculates
 * the values and sets up how the slot is shown. AskKind turns the menu index into a Choice by way
 * of the dialog for that kind, and EditIndicator applies the Choice only when it was accepted. The
 * moving average and oscillator dialogs start from shared settings, which an accepted dialog
 * updates for the next one. A slot counts as taken once it has a name, so the name is what claims
 * it.
 */
#include "prices/ui/edit_indicator.hpp"

#include "core/base/empty_value.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "platform/ui/form.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/ui/big_changes_dialog.hpp"
#include "prices/ui/moving_average_dialog.hpp"
#include "prices/ui/rpo_dialog.hpp"
#include "prices/ui/smooth_momentum_dialog.hpp"
#include "prices/ui/volatility_dialog.hpp"

#include <string>

namespace qv {

namespace {

// The search starts here, so slots 0 to 6 are never given to an indicator.
constexpr int FirstIndicatorSlot = 7;
// The suffix is cut to 30 first and the whole name to 50 after that: a long name of 25 with a
// suffix of 40 becomes 55, then 50.
constexpr std::size_t SuffixLength = 30;
constexpr std::size_t NameLength = 50;

std::string Cut(std::string text, std::size_t n)
{
    if (text.size() > n) text.resize(n);
    return text;
}

// A field number outside the slots gives an empty text instead of an access past the array.
std::string SlotName(const TTime_Set& S, int Slot)
{
    return Slot >= 0 && Slot < ValueSlotCount ? S.SlotNames[static_cast<std::size_t>(Slot)] : std::string();
}

// Delphi's "%f": two decimals.
std::string TwoDecimals(double v)
{
    return FloatToFixedText(0, 2, v);
}

// What the dialog of a kind gave: the descriptor, the scale group and the name's suffix.
struct Choice
{
    bool Accepted = false;
    TIndicatorDescriptor Descriptor;
    std::uint8_t Style = 0;
    std::string Suffix;
};

// The period dialog of RSI, ADX and the Hurst exponent: the period alone.
bool AskPeriod(QWidget* owner, const char* title, int& period)
{
    // Only the period matters here; -1 goes in for method and field, and whatever comes back in
    // them is dropped.
    int method = -1, field = -1;
    return ExecuteMovingAverageDialog(owner, title, period, method, field, title);
}

Choice AskMovingAverage(const TTime_Set& S, QWidget* owner, bool oscillator)
{
    Choice c;
    const char* title = oscillator ? "Oscillator=Price-Moving Average" : "Moving Average";
    int period = SmoothPeriod, method = N_I_0_Smooth_Method, field = N_I_0_Smooth_Field;
    if (!ExecuteMovingAverageDialog(owner, title, period, method, field, title)) return c;
    // Stored only after OK. Method and field are shared with the relative oscillator, so a choice
    // made here is also that dialog's next default.
    SmoothPeriod = period;
    N_I_0_Smooth_Method = method;
    N_I_0_Smooth_Field = field;
    TIndicatorDescriptor& d = c.Descriptor;
    if (oscillator) {
        d.OscPeriod = period;
        d.OscMethod = method;
        d.OscField = field;
        c.Style = 0;
    } else {
        d.MaPeriod = period;
        d.MaMethod = method;
        d.MaField = field;
        // Fields 0 to 3 are Open, High, Low and Close, whose average gets style 1; from field 4
        // (Volume) on it is 0.
        c.Style = field < 4 ? 1 : 0;
    }
    c.Suffix = "(W=" + std::to_string(period) + "," + SlotName(S, field) + ")";
    c.Accepted = true;
    return c;
}

Choice AskRelativeOscillator(TTime_Set& S, QWidget* owner, std::size_t slot)
{
    Choice c;
    int w1 = N_I_0_Smooth_Win1_Relative, w2 = N_I_0_Smooth_Win2_Relative, w3 = N_I_0_Smooth_Win3_Relative;
    int method = N_I_0_Smooth_Method, field = N_I_0_Smooth_Field;
    std::int32_t color = S.SlotColor[slot];
    int width = S.SlotWidth[slot];
    if (!ExecuteRpoDialog(owner, "Relative Price Oscillator", w1, w2, w3, method, field, color, width))
        return c;
    N_I_0_Smooth_Win1_Relative = w1;
    N_I_0_Smooth_Win2_Relative = w2;
    N_I_0_Smooth_Win3_Relative = w3;
    N_I_0_Smooth_Method = method;
    N_I_0_Smooth_Field = field;
    // Colour and width go straight into the series and not through the Choice, so this function
    // needs the slot number and a series it may change.
    S.SlotColor[slot] = color;
    S.SlotWidth[slot] = static_cast<std::uint8_t>(width);
    TIndicatorDescriptor& d = c.Descriptor;
    d.RpoWin1 = w1;
    d.RpoWin2 = w2;
    d.RpoWin3 = w3;
    d.RpoMethod = method;
    d.RpoField = field;
    // Fields 6 and 7 stand for averages of prices and get a written formula; other fields are
    // named after their slot.
    const std::string source = field == 6 ? "(H+L+C)/3" : field == 7 ? "(H+L)/2" : SlotName(S, field);
    c.Suffix = "(" + std::to_string(w1) + "," + std::to_string(w2) + "," + std::to_string(w3) + "," + source +
               IndicatorMethodSuffix(method) + ")";
    c.Accepted = true;
    return c;
}

Choice AskZigzag(platform::Form* owner)
{
    Choice c;
    // The zigzag window is opened by a message to the owner, and its answer comes back through the
    // shared ZigzagAccepted and ZigzagSettings, not as a return value.
    if (owner) owner->Perform(OpenZigzagWindowMessage, platform::OPEN_ZIGZAG_DIALOG, 0);
    if (!(ZigzagAccepted > 0)) return c;
    c.Descriptor = ZigzagSettings;
    c.Descriptor.Kind = 5;
    // A ZzPercent of 5 gives " (5.00%)"; the trim removes the padding of the fixed width.
    c.Suffix = " (" + TrimShort(FloatToFixedText(6, 2, c.Descriptor.ZzPercent)) + "%)";
    c.Accepted = true;
    return c;
}

Choice AskKind(TTime_Set& S, platform::Form* owner, int index, std::size_t slot)
{
    Choice c;
    // The reference stays good when a case assigns a whole new Choice to c, because the assignment
    // fills the same object.
    TIndicatorDescriptor& d = c.Descriptor;
    switch (index) {
    case 0:
    case 1:
        c = AskMovingAverage(S, owner, index == 1);
        break;
    case 2:
        c = AskRelativeOscillator(S, owner, slot);
        break;
    case 3:
    case 5:
        // These two kinds have no settings to ask for and go on with the descriptor's defaults.
        c.Accepted = true;
        break;
    case 4:
        c = AskZigzag(owner);
        break;
    case 6:
        c.Accepted = ExecuteVolatilityDialog(owner, d);
        // The suffix is built even after a cancel, which does no harm because EditIndicator then
        // ignores the Choice.
        if (d.VxMethod == 0) c.Suffix = "(C=" + TwoDecimals(d.VxAlpha) + ")";
        if (d.VxMethod == 1) c.Suffix = "(relative,a=" + TwoDecimals(d.VxAlpha) + ")";
        break;
    case 7: {
        int period = 14;
        c.Accepted = AskPeriod(owner, "RSI", period);
        d.RsiPeriod = period;
        c.Style = 100;
        break;
    }
    case 8:
        c.Accepted = ExecuteBigChangesDialog(owner, d);
        break;
    case 9: {
        int period = 14;
        c.Accepted = AskPeriod(owner, "ADX", period);
        d.AdxPeriod = period;
        c.Style = 100;
        c.Suffix = " (" + std::to_string(period) + ")";
        break;
    }
    case 10: {
        int window = 28;
        c.Accepted = AskPeriod(owner, "Hurst Exponent", window);
        d.HurstWindow = window;
        d.HurstKind = 0;
        c.Suffix = "Hurst (" + std::to_string(window) + ")";
        break;
    }
    default: {
        c.Accepted = ExecuteSmoothMomentumDialog(owner, d);
        // Set before the caption is made, so that IndicatorCaption gets a descriptor that already
        // carries its kind; the common line below gives the same 12 for index 11.
        d.Kind = 12;
        std::string caption;
        IndicatorCaption(d, caption);
        c.Suffix = caption;
        break;
    }
    }
    // Kinds count from 1 and menu indexes from 0, so index 4, the zigzag, becomes kind 5, the
    // number EditIndicator tests for.
    c.Descriptor.Kind = index + 1;
    return c;
}

} // namespace

int FirstFreeIndicatorSlot(const TTime_Set& Series)
{
    for (int s = FirstIndicatorSlot; s < ValueSlotCount; ++s)
        if (Series.SlotNames[static_cast<std::size_t>(s)].empty()) return s;
    return -1;
}

int EditIndicator(TTime_Set& Series, platform::Form* Owner, int Index)
{
    if (Index < 0 || Index > 11) return -1;
    const int slot = FirstFreeIndicatorSlot(Series);
    if (slot < 0) return -1;
    const auto s = static_cast<std::size_t>(slot);
    // Bars count from 1. The slot is emptied before the dialog opens, so it holds no old values
    // whether or not the user accepts.
    for (int i = 1; i <= Series.Count(); ++i)
        Series.Bar(i)->Values[s] = EmptyValue;

    const Choice c = AskKind(Series, Owner, Index, s);
    // A cancel returns the slot number too. The slot still has no name and stays free, so a caller
    // cannot tell from the result that an indicator was added; -1 means a bad index or no free
    // slot.
    if (!c.Accepted) return slot;

    const TIndicatorDescriptor& d = c.Descriptor;
    {
        // The values are calculated aside and then copied into the slot; the block releases the
        // array before the rest is set.
        TTempArray values;
        CalcIndicator(Series, d, &values);
        values.StoreToSlot(Series, slot);
    }
    Series.Indicators[s] = d;
    Series.SlotStyle[s] = c.Style;
    // A zigzag in modes 1 to 10 has its own scale. In another mode it is drawn over the prices and
    // takes the style of slot 3, Close.
    if (d.Kind == 5) Series.SlotStyle[s] = d.ZzMode >= 1 && d.ZzMode <= 10 ? 0 : Series.SlotStyle[3];
    Series.SlotNames[s] = Cut(std::string(IndicatorKindLongNames[static_cast<std::size_t>(d.Kind)]) +
                                  Cut(c.Suffix, SuffixLength),
                              NameLength);
    Series.ShownSlots.set(s);
    Series.CalcRanges();
    if (d.Kind == 5) {
        // Done after CalcRanges so that these limits are the ones that remain and slot 3's are up
        // to date when copied. Mode 4 runs from 0 to 1, the other modes up to 10 from -1 to 1.
        if (d.ZzMode >= 1 && d.ZzMode <= 10) {
            Series.SlotMin[s] = d.ZzMode == 4 ? 0 : -1;
            Series.SlotMax[s] = 1;
        } else {
            Series.SlotMin[s] = Series.SlotMin[3];
            Series.SlotMax[s] = Series.SlotMax[3];
        }
    }
    return slot;
}

} // namespace qv
