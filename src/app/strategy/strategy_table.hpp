#pragma once
// The trader's strategy: a program-wide table of 1000 slots (1-based) of strategy elements, the
// curves and figures that analysis windows hand over, which the strategy windows list, draw and sum,
// the main chart draws and widens its price scale to, and a worksheet stores.
//
// Every element lives on two grids: the astro bars 1..N of the astro series object (TFindDynamic:
// TOfIndex, IndexOfT) and the price-bar positions 0..Count - 1 of the price series' bar moments
// (TTime_Set::BarTimes). A curve over the astro bars is a TDArray over 1..N, one over the price bars a
// TDArray over 0..Count - 1 + 10; 1e10 marks a bar without a value.
//
// The curve file of a TCurveElement (the worksheet's "QV_STRATEGY_" record holds the same bytes),
// little-endian, no header:
//   0    151     name: length byte (0..150), the characters, padding
//   151  4       Color (int32)     155  4  Width (int32)     159  4  ScaleSlot (int32)
//   163  4       N (int32), the number of records (the bar count when the element was built)
//   167  16 x N  record i: moment of astro bar i (double), the curve's value there (double; 1e10 empty)
#include "astro/darray/d_array.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/pair_lists.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TCurveSummary;
class TFindDynamic;
struct TKeptCurveDrawing;
// The last two drawings of one curve kept for repainting them (the latest first).
using TKeptCurveDrawings = std::array<std::shared_ptr<TKeptCurveDrawing>, 2>;

inline constexpr int StrategySlotCount = 1000;
// The longest element name; longer names are cut.
inline constexpr std::size_t StrategyNameLength = 120;
// The curve file's name field (length byte and 150 characters) and its header.
inline constexpr std::size_t CurveFileNameField = 151;
inline constexpr std::size_t CurveFileHeaderBytes = 167;
inline constexpr std::size_t CurveFileRecordBytes = 16;
// A curve file that is too short for its header, announces a name longer than its field or a
// negative record count.
inline constexpr const char* DamagedCurveFileMessage = "The strategy curve file is damaged.";

// Progress of a curve file's reading or writing: the text Caption + "(" + percent + "%)", given every
// 1000 records (the window side shows it and lets waiting window messages run).
using StrategyProgress = std::function<void(const std::string& Text)>;

// One element of the strategy.
class TStrategyElement
{
public:
    TStrategyElement() = default;
    // Name cut to 120 characters, Selected true; Color and Width 0 until the caller sets them.
    TStrategyElement(TFindDynamic* FindDynamic, std::string_view Name, int ScaleSlot);
    virtual ~TStrategyElement() = default;

    // The whole element into Rect; Series 0 the curve over the astro bars, 1 the one over the price
    // bars. The base draws nothing.
    virtual void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series);
    // Bars FirstBar..LastBar (inclusive) across Rect.
    virtual void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                           int Series);
    // The element's stored form (the curve file of a curve element); the base stores nothing.
    virtual void SaveToStream(std::vector<std::uint8_t>& Stream) const;
    // True for a curve element (the only kind a worksheet stores).
    virtual bool IsCurveElement() const { return false; }
    // True for the three curve kinds the 'Sum' window sums (TCurveElement, TCurveDoubleScaleElement,
    // TCurveTScaleElement).
    virtual bool IsSummableCurve() const { return false; }
    // The element's value at astro bar i for the sum and the exports; 1e10 where it has none.
    virtual double ValueAtBar(int /*Bar*/) const { return 1e10; }

    void SetName(std::string_view Text);

    std::string Name;
    std::uint32_t Color = 0;
    std::int32_t Width = 0;
    TFindDynamic* FindDynamic = nullptr; // not owned
    bool Selected = true;
    // -1: an own value scale; 0..15: the scale of that value slot of the price series (3: prices).
    std::int32_t ScaleSlot = -1;

protected:
    // The pen takes the element's colour and width.
    void TakePen(platform::Canvas& Canvas) const;
};

// A curve over the astro bars handed over by an analysis window, with its resampling onto the price
// bars and two optional bands (not allocated when not given; an absent band reads as empty).
class TCurveElement : public TStrategyElement
{
public:
    // Values: one entry per astro bar (entry i - 1 is bar i; 1e10 empty); Band1 and Band2 the same
    // form or nullptr.
    static std::unique_ptr<TCurveElement> CreateFromCurve(TFindDynamic* FindDynamic,
                                                          const std::vector<float>& Values,
                                                          std::string_view Name, int ScaleSlot,
                                                          const std::vector<float>* Band1 = nullptr,
                                                          const std::vector<float>* Band2 = nullptr);
    // The same from a curve indexed by bar (entry 0 unused, entry i bar i), as the windows keep theirs.
    static std::unique_ptr<TCurveElement> CreateFromBars(TFindDynamic* FindDynamic,
                                                         const std::vector<float>& Bars,
                                                         std::string_view Name, int ScaleSlot);
    // Source: a curve over the astro bars (copied bar by bar); no bands.
    static std::unique_ptr<TCurveElement> Create(TFindDynamic* FindDynamic, const TDArray& Source,
                                                 std::string_view Name, int ScaleSlot);
    // The curve file's bytes; nullptr with Error set for a damaged file. A file shorter than its N
    // records ends at its last whole record.
    static std::unique_ptr<TCurveElement> CreateFromBytes(TFindDynamic* FindDynamic, std::string_view Bytes,
                                                          std::string* Error = nullptr,
                                                          const StrategyProgress& Progress = {},
                                                          const std::string& Caption = {});
    // The same from a file; a file that cannot be read throws platform::FileError.
    static std::unique_ptr<TCurveElement>
    CreateFromFile(TFindDynamic* FindDynamic, const std::string& FileName, std::string* Error = nullptr,
                   const StrategyProgress& Progress = {}, const std::string& Caption = {});
    // Writes the curve file atomically (platform::FileError when it cannot be written).
    void SaveToFile(const std::string& FileName, const StrategyProgress& Progress = {},
                    const std::string& Caption = {}) const;
    void SaveToStream(std::vector<std::uint8_t>& Stream) const override;
    // The bytes with progress (SaveToStream without it).
    void WriteCurveFile(std::vector<std::uint8_t>& Stream, const StrategyProgress& Progress,
                        const std::string& Caption) const;

    void SetDrawRange(double Min, double Max, double NewOffset);

    void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series) override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                   int Series) override;
    bool IsCurveElement() const override { return true; }
    bool IsSummableCurve() const override { return true; }
    double ValueAtBar(int Bar) const override { return AstroCurve.GetValue(Bar); }

    TDArray AstroCurve{1, 0};
    TDArray PriceCurve{0, -1};
    std::unique_ptr<TDArray> Band1Curve, Band2Curve;           // astro bars; null: not given
    std::unique_ptr<TDArray> Band1PriceCurve, Band2PriceCurve; // price bars; null: not given
    double FixedMin = 0, FixedMax = 0, Offset = 0;

    TCurveElement(TFindDynamic* FindDynamic, std::string_view Name, int ScaleSlot);

    // The lowest and highest value of AstroCurve (Series 0) or PriceCurve (1) over First..Last; 1e22
    // and -1e22 without any.
    void ValueRange(int Series, int First, int Last, double& Low, double& High) const;
    // Drops the block summaries the drawing keeps (after the curves' values were changed).
    void CurvesChanged();

private:
    // The price curves from the astro curves (every price position whose moment has an astro bar).
    void ResamplePriceCurves();
    const TCurveSummary* SummaryOf(const TDArray& Curve) const;
    mutable std::shared_ptr<TCurveSummary> astroSummary_, priceSummary_;
    // The kept drawings: DrawRange's of the curve and its two bands for Series 0 and then 1, Draw's of
    // the curve for Series 0 and 1.
    static constexpr int KeptRange = 0, KeptWhole = 6;
    std::array<TKeptCurveDrawings, 8> kept_;
};

// A curve on its own time scale: (moment, value) points in the order added. ScaleSlot -1.
class TCurveTScaleElement : public TStrategyElement
{
public:
    TCurveTScaleElement(TFindDynamic* FindDynamic, std::string_view Name);
    // Appends the pair (tag 0) unless the moment or the value is 1e10.
    void AddPoint(double Moment, double Value);
    // PriceCurve from the points: position j (1..Count - 1, moment not empty) takes point j - 1; the
    // points' own moments are not read (only the price-bar drawing uses the curve).
    void BuildSeries();

    void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series) override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                   int Series) override;
    bool IsSummableCurve() const override { return true; }
    double ValueAtBar(int Bar) const override;

    TOrvuDoubleAndDoubleList Points;
    TDArray PriceCurve{0, -1};
};

// Two curves over the astro bars on one common value scale.
class TCurveDoubleScaleElement : public TStrategyElement
{
public:
    TCurveDoubleScaleElement(TFindDynamic* FindDynamic, std::string_view Name, int ScaleSlot);

    void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series) override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                   int Series) override;
    bool IsSummableCurve() const override { return true; }
    double ValueAtBar(int Bar) const override { return AstroCurve.GetValue(Bar); }

    TDArray AstroCurve{1, 0};
    TDArray SecondCurve{1, 0};

private:
    // Both curves' range over First..Last when the second's minimum lies below the first's maximum,
    // else the first's own.
    bool CommonRange(int First, int Last, double& Low, double& High);
};

// A line figure of a line list (the planetary lines derive from it): drawn between two moments
// across a rectangle (clipped to it), in its own colour, and copied for the strategy.
class TLineFigure
{
public:
    virtual ~TLineFigure() = default;
    virtual void DrawBetween(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const = 0;
    // A copy of this figure for a strategy element; nullptr for a kind the strategy does not keep.
    virtual std::unique_ptr<TLineFigure> Copy() const = 0;
    bool InUse = true;
    std::uint32_t Color = 0;
};

// An owned list of line figures.
class TLineList
{
public:
    void Add(std::unique_ptr<TLineFigure> Line) { Items.push_back(std::move(Line)); }
    int Count() const { return static_cast<int>(Items.size()); }
    // Every figure in use, in its colour, clipped to Rect.
    void Draw(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const;

    std::vector<std::unique_ptr<TLineFigure>> Items;
};

// Planetary lines handed over by the planetary-lines window (copies of its lines).
class TPlanetsLineElement : public TStrategyElement
{
public:
    TPlanetsLineElement(int ScaleSlot, TFindDynamic* FindDynamic, std::string_view Name,
                        const TLineList& Source);

    void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series) override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                   int Series) override;

    TLineList Lines;
};

// One level of the golden-mean figure: its proportion (0 anchor A, 1 anchor B) and its own flag.
struct TProportionLevel
{
    double Proportion = 0;
    bool Shown = false;
};
inline constexpr int ProportionLevelCount = 33;

// The figure of the golden-mean (proportion) analyzer; ScaleSlot 3.
class TUlvaricProportionElement : public TStrategyElement
{
public:
    TUlvaricProportionElement(std::string_view Name, TFindDynamic* FindDynamic);
    void SetFigure(const std::array<TProportionLevel, ProportionLevelCount>& NewLevels,
                   const std::array<bool, ProportionLevelCount>& Enabled, double NewTimeA, double NewTimeB,
                   double NewPriceA, double NewPriceB, bool PriceLevels, bool TimeLevels);

    void Draw(platform::Canvas& Canvas, const TRect& Rect, int Series) override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                   int Series) override;

    double TimeA = 1e10, TimeB = 1e10; // 1e10: no figure
    double PriceA = 0, PriceB = 0;
    bool ShowPriceLevels = false, ShowTimeLevels = false;
    std::array<TProportionLevel, ProportionLevelCount> Levels{};
    std::array<bool, ProportionLevelCount> LevelEnabled{};
};

class TStrategyTable
{
public:
    // The element in slot 1..1000, or nullptr (also outside the slots).
    TStrategyElement* Element(int Slot) const;
    // Puts the element into slot 1..1000 (freeing the one there); false outside the slots.
    bool SetElement(int Slot, std::unique_ptr<TStrategyElement> Element);
    // The first free slot 1..1000, -1 when every slot holds an element.
    int FindFreeSlot() const;
    // Frees every element; the element count becomes 0.
    void FreeAll();
    // Frees the element of slot 1..1000 and empties the slot; when the next slot holds an element,
    // every later element moves down by one slot (the table stays compact). False for an empty slot
    // or one outside the table.
    bool Delete(int Slot);
    // The number of filled slots as the callers count them (raised after filling a slot).
    int Count = 0;

private:
    std::vector<std::unique_ptr<TStrategyElement>> slots_; // slot s at s - 1, grown by use
};

TStrategyTable& ProgramStrategyTable();

// The program-wide table's first free slot (1..1000), -1 when all are used.
int FindFreeStrategySlot();
// Frees every element of the program-wide table.
void FreeAllStrategyElements();
// Puts the element into the program-wide table's first free slot and counts it; the slot, or -1 (the
// element dropped) when every slot is used. Nothing is broadcast.
int AddStrategyElement(std::unique_ptr<TStrategyElement> Element);

// The name the events model gives the formula's curve it hands to the strategy.
inline std::string StrategyCurveName = "ZUR";

// Widens the price series' displayed and full ranges of the named slots of scale group 1 so that they
// also cover every curve element of scale slot 3 between the moments FromT and ToT (Series 0 over the
// astro bars, 1 over the price bars); nothing changes without two different values there.
void StrategyCurvesRange(const TStrategyTable& Table, TFindDynamic& FindDynamic, int Series, double FromT,
                         double ToT);
void StrategyCurvesRange(TFindDynamic& FindDynamic, int Series, double FromT, double ToT);

// The ".fnd" series of a curve: one 16-byte record (moment, value; little-endian doubles) per astro bar
// 1..N with a value, the moment of bar i the first bar moment plus (i - 1) / (N - 1) of the span.
std::string FundamentalSeriesBytes(const TStrategyElement& Element, const TFindDynamic& FindDynamic);
// The (moment, value) pairs the export window gets: a point curve's points with a value, a bar curve's
// bars with a value.
std::vector<std::pair<double, double>> StrategyExportPairs(const TStrategyElement& Element,
                                                           const TFindDynamic& FindDynamic);

} // namespace qv
