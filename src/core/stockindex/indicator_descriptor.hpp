#pragma once
// The indicator descriptor: the fixed-size record that names one indicator (its kind and each
// kind's parameters). A price series keeps one per value slot; the series selector and the model
// windows keep their own for their targets and inputs. The fields of the kinds other than the
// record's own keep whatever they hold, so a copy carries them along.
//
// A value-initialised record is the empty descriptor (kind -1, every parameter 0). The program's
// default indicator, the relative price oscillator that new selectors and model targets start
// from, is the separate program-wide record DefaultRpoDescriptor.
#include <cstdint>

namespace qv {

struct TIndicatorDescriptor
{
    // -1 empty; 0 value kind; 1 moving average; 2 oscillator (price minus its moving average);
    // 3 relative price oscillator; 4 MACD; 5 zigzag family; 6 intraday change; 7 volatility; 8 RSI;
    // 9 big changes; 10 ADX; 11 Hurst exponent; 12 smooth momentum. 100 is a mark of the
    // planetary-terms window that no computation handles.
    std::int32_t Kind = -1;
    std::int32_t ValueKind = 0; // kind 0: the bar value kind 0..110
    // Kind 1: window in bars (0 = no smoothing), smoothing method (0 simple, 1 exponential,
    // 2 symmetric, 3 new symmetric) and the value kind of the source (0 Open .. 6 RSI).
    std::int32_t MaPeriod = 0;
    std::int32_t MaMethod = 0;
    std::int32_t MaField = 0;
    // Kind 2: the same for the oscillator's moving average.
    std::int32_t OscPeriod = 0;
    std::int32_t OscMethod = 0;
    std::int32_t OscField = 0;
    // Kind 3: fast, slow and normalising windows (RpoWin3 0 = no normalising), method, and the
    // source: 0..5 the stored slots Open..Open Int, 6 (H+L+C)/3, 7 (H+L)/2.
    std::int32_t RpoWin1 = 0;
    std::int32_t RpoWin2 = 0;
    std::int32_t RpoWin3 = 0;
    std::int32_t RpoMethod = 0;
    std::int32_t RpoField = 0;
    // Kind 5: swings from High and Low (1) or of one series (0), the swing series' value kind, the
    // smoothing window applied before turning points are taken, the minimum swing in percent, the
    // mode (0 zigzag, 1 detrended zigzag, 2 up/down trend zones, 3 half way zones, 4 trend phase),
    // the detrended curve's exponent, a flag the zigzag window keeps (nothing computes with it), and
    // the high/low zigzag's threshold mode (0, 1), tail extension (non-zero = on) and tail percent
    // (100 = no tail walk).
    std::uint8_t ZzHighLow = 0;
    std::int32_t ZzField = 0;
    std::int32_t ZzPasses = 0;
    double ZzPercent = 0;
    std::int32_t ZzMode = 0;
    double ZzCurvature = 0;
    std::uint8_t ZzFlag = 0;
    std::uint8_t ZzThresholdMode = 0;
    std::uint8_t ZzExtendTail = 0;
    std::uint8_t ZzTailPercent = 0;
    // Kind 7: 0 historical volatility from the true range, 1 from close changes; smoothing method;
    // smoothing coefficient (window 2 / alpha - 1, rounded); values below VxFloor become 0.
    std::int32_t VxSource = 0;
    std::int32_t VxMethod = 0;
    double VxAlpha = 0;
    double VxFloor = 0;
    std::int32_t RsiPeriod = 0; // kind 8
    // Kind 9: 0 points, 1 percent; the smallest change that counts.
    std::uint8_t BigUnit = 0;
    double BigThreshold = 0;
    std::int32_t AdxPeriod = 0; // kind 10
    // Kind 11: window in bars; HurstKind is kept, nothing computes with it.
    std::int32_t HurstWindow = 0;
    std::int32_t HurstKind = 0;
    // Kind 12: source as RpoField, moving-average window (0 = no smoothing), method, momentum lag.
    std::int32_t SmField = 0;
    std::int32_t SmPeriod = 0;
    std::int32_t SmMethod = 0;
    std::int32_t SmLag = 0;

    // Field by field (the indicator comparison of the price series compares only a kind's fields).
    bool operator==(const TIndicatorDescriptor&) const = default;
};

// The series selector's name of the record.
using TStockIndexRec = TIndicatorDescriptor;

// The relative price oscillator with windows 1, 50 and 50, exponential, of Close (until the
// indicator defaults of the trader options are loaded over it).
inline TIndicatorDescriptor MakeDefaultRpoDescriptor()
{
    TIndicatorDescriptor d;
    d.Kind = 3;
    d.RpoWin1 = 1;
    d.RpoWin2 = 50;
    d.RpoWin3 = 50;
    d.RpoMethod = 1;
    d.RpoField = 3;
    return d;
}

// The program-wide default indicator: every series selector shows it when it is initialised, and
// model windows take copies of it for their targets.
inline TIndicatorDescriptor DefaultRpoDescriptor = MakeDefaultRpoDescriptor();

// The zigzag of the turning-points window before it is first confirmed: swings of High and Low of at
// least 5 per cent on the Close, unsmoothed, the zigzag line itself, curvature 1, tail percent 70.
inline TIndicatorDescriptor MakeDefaultZigzagSettings()
{
    TIndicatorDescriptor d;
    d.Kind = 5;
    d.ZzHighLow = 1;
    d.ZzField = 3;
    d.ZzPasses = 0;
    d.ZzPercent = 5.0;
    d.ZzMode = 0;
    d.ZzCurvature = 1.0;
    d.ZzFlag = 0;
    d.ZzThresholdMode = 0;
    d.ZzExtendTail = 0;
    d.ZzTailPercent = 70;
    return d;
}

// The program-wide zigzag settings that the turning-points window edits and the indicator command
// takes, and the window's verdict: above 0 when the settings are to be used.
inline TIndicatorDescriptor ZigzagSettings = MakeDefaultZigzagSettings();
inline double ZigzagAccepted = 2.0;

} // namespace qv
