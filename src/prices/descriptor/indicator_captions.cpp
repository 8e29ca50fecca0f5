/*
 * Builds the display caption of an indicator from its descriptor, in a long and a short form. Both
 * public caption functions call Caption, which switches on the kind, assembles the text in a local
 * string and assigns it at the end. The helpers turn field numbers, windows and methods into text
 * and give an empty string for numbers outside their tables.
 */
#include "prices/descriptor/indicator_captions.hpp"

#include "core/stockindex/stock_index.hpp"
#include "core/text/number_text.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <array>

namespace qv {

namespace {

// The range test comes before the index, so a field number from settings that has no name yields
// an empty text.
std::string FieldName(int Field)
{
    return Field >= 0 && Field < static_cast<int>(PriceFieldNames.size())
               ? PriceFieldNames[static_cast<std::size_t>(Field)]
               : "";
}

std::string Fixed(double Value, int Decimals)
{
    return FloatToFixedText(5, static_cast<std::uint8_t>(Decimals), Value);
}

std::string I(std::int32_t v)
{
    return std::to_string(v);
}

// "W1,W2,W3" of the relative price oscillator.
std::string RpoWindows(const TIndicatorDescriptor& d)
{
    return I(d.RpoWin1) + "," + I(d.RpoWin2) + "," + I(d.RpoWin3);
}

// Text is assigned only after a caption has been built. An unknown kind or zigzag mode returns
// early and leaves the caller's text as it was, so a caller that reuses a string must clear it
// first.
void Caption(const TIndicatorDescriptor& d, bool Short, std::string& Text)
{
    std::string t;
    const std::string percent = Fixed(d.ZzPercent, 2);
    switch (d.Kind) {
    case 0:
        t = ValueKindName(Short ? ValueKindShortNames : ValueKindNames, d.ValueKind);
        break;
    case 1:
        t = "MA(" + FieldName(d.MaField) + " W=" + I(d.MaPeriod) + ")";
        break;
    case 2:
        t = Short ? "OSC(W=" + I(d.OscPeriod) + ")"
                  : "Osc.(" + FieldName(d.OscField) + " W=" + I(d.OscPeriod) + ")";
        break;
    case 3:
        if (Short) {
            t = "RPO(" + RpoWindows(d) + IndicatorMethodSuffix(d.RpoMethod) + ")";
        } else {
            // Fields 6 and 7 are averages and are spelled out as formulas; others go through
            // FieldName. Windows 5, 10 and 20 with field 7 and method 1 give "Rel. Osc.(5,10,20
            // (H+L)/2,Exp)".
            const std::string field = d.RpoField == 7   ? " (H+L)/2"
                                      : d.RpoField == 6 ? " (H+L+C)/3"
                                                        : " " + FieldName(d.RpoField);
            t = "Rel. Osc.(" + RpoWindows(d) + field + IndicatorMethodSuffix(d.RpoMethod) + ")";
        }
        break;
    case 4:
        t = Short ? "MACD" : "MACD(12,26,9)";
        break;
    case 5:
        switch (d.ZzMode) {
        case 0:
            t = (Short ? "ZIGZAG (" : "Zigzag (") + percent + "%)";
            break;
        case 1:
            // The short form shows the curvature with 2 decimals, the long form with 3.
            t = Short ? "DETR ZIGZAG(" + percent + "% Curv=" + Fixed(d.ZzCurvature, 2) + ")"
                      : "Detr. Zig.(" + percent + "%), Curv=" + Fixed(d.ZzCurvature, 3) + ")";
            break;
        case 2:
            t = (Short ? "UP/DOWN TR. ZONES (" : "Up/Down Trend Zones (") + percent + "%)";
            break;
        case 3:
            t = (Short ? "HALF WAY TR. ZONES (" : "Half way zones (") + percent + "%)";
            break;
        case 4:
            t = (Short ? "TREND PHASE (" : "Trend Phase (") + percent + "%)";
            break;
        default:
            // Leaves the function, not just the inner switch, so Text stays unchanged.
            return;
        }
        break;
    case 6:
        t = Short ? "Intr Ch" : "Intraday Change";
        break;
    case 7:
        t = Short ? "VX" : "Volatility";
        break;
    case 8:
        t = "RSI(" + I(d.RsiPeriod) + ")";
        break;
    case 9:
        t = (Short ? "Big Ch (" : "Big Changes (") + Fixed(d.BigThreshold, 2);
        if (d.BigUnit == 0)
            t += " pt)";
        else if (d.BigUnit == 1)
            t += "%)";
        break;
    case 10:
        t = "ADX " + I(d.AdxPeriod);
        break;
    case 11:
        t = (Short ? "HURST " : "Hurst ") + I(d.HurstWindow);
        break;
    case 12:
        t = Short ? "SM MOMENT(" + I(d.SmPeriod) + "," + I(d.SmLag) + ")"
                  : "Smooth Momentum(MA=" + I(d.SmPeriod) + " ,Lag=" + I(d.SmLag) + ")";
        break;
    default:
        return;
    }
    // Limits the caption to 255 bytes by cutting off the end.
    if (t.size() > 255) t.resize(255);
    Text = t;
}

} // namespace

// The suffix brings its own comma, so callers append it directly after the preceding text. Method
// 0 and numbers outside 0..3 add nothing. The limit 4 in the test must match the size of the
// table.
std::string IndicatorMethodSuffix(int Method)
{
    static constexpr std::array<const char*, 4> Suffixes = {"", ",Exp", ",Sym1", ",Sym2"};
    return Method >= 0 && Method < 4 ? Suffixes[static_cast<std::size_t>(Method)] : "";
}

void IndicatorCaption(const TIndicatorDescriptor& Descriptor, std::string& Text)
{
    Caption(Descriptor, false, Text);
}

// The form used by the chart legend, which shortens it further: "UP/DOWN TR. ZONES (5.00%)" is
// still longer than the 14 characters allowed there.
void IndicatorShortCaption(const TIndicatorDescriptor& Descriptor, std::string& Text)
{
    Caption(Descriptor, true, Text);
}

} // namespace qv
