// The display setup of a series' value slots: backups, removing an indicator slot, the slots of a
// chart panel, the panel numbering, the clickable legend, picking a chart figure and the per-phase
// linear predictor.
#include "core/geometry/interpolation.hpp"
#include "core/geometry/linear_solver.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/short_text.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/descriptor/indicator_kinds.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace qv {

namespace {

// Manages the value slots as parallel tables indexed by slot number, where an empty name marks a
// free slot. Slots are backed up, filled, emptied or moved here; the panel and legend methods then
// read the descriptors, styles, panels and shown flags to decide what appears where. Figure
// picking asks a chooser held in one program-wide hook when several figures lie near the pointer.
// The predictor at the end stands apart from the slots: it reads bar values by kind and solves a
// small linear system.
constexpr int FirstIndicatorSlot = 7;
constexpr int LegendCaptionLength = 14;
constexpr int LastCompactedPanel = 10;

// A function-local static is built on first use, so a chooser can be installed even during another
// file's static initialisation.
TFigureChooser& ChooserHook()
{
    static TFigureChooser chooser;
    return chooser;
}

} // namespace

void SetFigureChooser(TFigureChooser Chooser)
{
    ChooserHook() = std::move(Chooser);
}

// Without an installed chooser the answer is -1, which PrimitiveAt treats as nothing picked.
int ChooseFigure(const std::vector<TFigureCandidate>& Candidates)
{
    return ChooserHook() ? ChooserHook()(Candidates) : -1;
}

// There is one level of backup: a second save overwrites the first. Names, shown flags and bar
// values are not included, so RestoreSlotSetup does not bring those back.
void TTime_Set::SaveSlotSetup()
{
    IndicatorsBackup = Indicators;
    SlotStyleBackup = SlotStyle;
    SlotColorBackup = SlotColor;
    SlotColor2Backup = SlotColor2;
    SlotWidthBackup = SlotWidth;
    SlotPanelBackup = SlotPanel;
}

void TTime_Set::RestoreSlotSetup()
{
    Indicators = IndicatorsBackup;
    SlotStyle = SlotStyleBackup;
    SlotColor = SlotColorBackup;
    SlotColor2 = SlotColor2Backup;
    SlotWidth = SlotWidthBackup;
    SlotPanel = SlotPanelBackup;
}

// Clearing the name takes the slot out of the range sharing and price margins. Style, colours,
// panel and bar values stay until something overwrites them.
void TTime_Set::EmptySlot(int Slot)
{
    if (Slot < 0 || Slot >= ValueSlotCount) return;
    const auto s = static_cast<std::size_t>(Slot);
    SlotNames[s].clear();
    Indicators[s] = TIndicatorDescriptor{};
    ShownSlots.reset(s);
}

// This does not call CalcRanges itself, so a caller that needs the slot's range must see to it
// after the fill.
void TTime_Set::FillSlotFromValueKind(int Slot, int Kind)
{
    BarsChanged();
    if (Slot < 0 || Slot >= ValueSlotCount) return;
    const auto s = static_cast<std::size_t>(Slot);
    for (int i = 1; i <= Count(); ++i)
        Bar(i)->Values[s] = Bar(i)->GetValue(Kind);
    std::string name = ValueKindName(ValueKindNames, Kind);
    if (name.size() > SlotNameCapacity) name.resize(SlotNameCapacity);
    SlotNames[s] = std::move(name);
}

void TTime_Set::RemoveIndicator(int Slot)
{
    BarsChanged();
    if (!IndicatorEditingEnabled) return;
    if (Slot >= FirstIndicatorSlot) EmptySlot(Slot);
    // One upward pass carries the hole behind the filled slots: with 9 emptied and 10 and 11
    // filled, j = 9 moves 10 into 9, then j = 10 moves 11 into 10. A slot below 7 is not emptied,
    // but the pass still runs.
    for (int j = FirstIndicatorSlot; j < ValueSlotCount - 1; ++j) {
        const auto a = static_cast<std::size_t>(j), b = a + 1;
        if (!SlotNames[a].empty() || SlotNames[b].empty()) continue;
        std::swap(SlotNames[a], SlotNames[b]);
        std::swap(Indicators[a], Indicators[b]);
        std::swap(SlotStyle[a], SlotStyle[b]);
        std::swap(SlotColor[a], SlotColor[b]);
        std::swap(SlotWidth[a], SlotWidth[b]);
        for (int i = 1; i <= Count(); ++i)
            std::swap(bars_[static_cast<std::size_t>(i)]->Values[a],
                      bars_[static_cast<std::size_t>(i)]->Values[b]);
        // The ranges travel with the values they were computed from.
        std::swap(SlotMin[a], SlotMin[b]);
        std::swap(SlotMax[a], SlotMax[b]);
        std::swap(SlotMinNoMargin[a], SlotMinNoMargin[b]);
        std::swap(SlotMaxNoMargin[a], SlotMaxNoMargin[b]);
        ShownSlots.reset(b);
        ShownSlots.set(a);
    }
}

// Bit s stands for slot s, so slots 7 and 9 give 128 + 512 = 640. Style 1, the price scale group,
// is left out.
std::uint16_t TTime_Set::SlotsInPanel(int Panel) const
{
    std::uint16_t mask = 0;
    for (int s = 0; s < ValueSlotCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (ShownSlots.test(k) && Indicators[k].Kind != -1 && SlotStyle[k] != 1 && SlotPanel[k] == Panel)
            mask = static_cast<std::uint16_t>(mask | (1u << s));
    }
    return mask;
}

// Unlike SlotsInPanel, this asks the descriptor and ignores both the style and the assigned panel
// number.
TByteSet TTime_Set::SlotsByPanelFlag(bool OwnPanel) const
{
    TByteSet set;
    for (int s = 0; s < ValueSlotCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (ShownSlots.test(k) && Indicators[k].Kind != -1 && IndicatorInOwnPanel(Indicators[k]) == OwnPanel)
            set.set(k);
    }
    return set;
}

bool TTime_Set::HasShownOwnPanelIndicator() const
{
    return SlotsByPanelFlag(true).any();
}

void TTime_Set::CompactPanels()
{
    auto qualifies = [&](std::size_t k) {
        return ShownSlots.test(k) && Indicators[k].Kind != -1 && SlotStyle[k] != 1;
    };
    auto panelsInUse = [&] {
        TByteSet used;
        // The set is indexed by panel number, so numbers outside 0..255 must be kept out of it.
        for (std::size_t k = 0; k < ValueSlotCount; ++k)
            if (qualifies(k) && SlotPanel[k] >= 0 && SlotPanel[k] < 256)
                used.set(static_cast<std::size_t>(SlotPanel[k]));
        return used;
    };
    TByteSet used = panelsInUse();
    // Panels 1, 3, 5 become 1, 2, 4 at p = 3 and 1, 2, 3 at p = 4, which is why the used set is
    // rebuilt after each shift. Starting at 2 means no panel is lowered to 0.
    for (int p = 2; p <= LastCompactedPanel; ++p) {
        if (!used.test(static_cast<std::size_t>(p)) || used.test(static_cast<std::size_t>(p - 1))) continue;
        for (std::size_t k = 0; k < ValueSlotCount; ++k)
            if (qualifies(k) && SlotPanel[k] >= p) --SlotPanel[k];
        used = panelsInUse();
    }
}

void TTime_Set::DrawSlotLegend(platform::Canvas& Canvas, const TRect& Rect,
                               std::vector<TActive_Rect>* ActiveRects, int Panel) const
{
    // Cleared before the panel test, so panel 0 leaves no clickable areas from an earlier drawing.
    if (ActiveRects) ActiveRects->clear();
    if (Panel == 0) return;
    Canvas.font.Name = "Arial";
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    Canvas.font.Escapement = 0;
    Canvas.font.SetSize(8);
    const platform::BrushStyle brush = Canvas.brush.Style;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    int y = Rect.Top;
    const std::uint16_t inPanel = SlotsInPanel(Panel);
    for (int s = 0; s < ValueSlotCount; ++s) {
        if ((inPanel & (1u << s)) == 0) continue;
        Canvas.font.Color = static_cast<platform::TColor>(SlotColor[static_cast<std::size_t>(s)]);
        std::string caption;
        IndicatorShortCaption(Indicators[static_cast<std::size_t>(s)], caption);
        const std::string text = ShortenWithDots(caption, LegendCaptionLength);
        Canvas.TextOut(Rect.Left + 1, y, text);
        const int height = Canvas.TextHeight(text);
        // Each area carries its slot number, and its height equals the row step, so neighbouring
        // rows do not overlap.
        if (ActiveRects)
            ActiveRects->push_back(
                TActive_Rect{Rect.Left, y, Rect.Left + Canvas.TextWidth(text) + 5, y + height, s});
        y += height;
    }
    Canvas.brush.Style = brush;
    Canvas.font.Color = platform::clBlack; // the program's text colour
}

// Returns a pointer to a figure still owned by Figures, or null. Every figure's Hit_Distance is
// refreshed, including those not picked; candidates keep the order of Figures, not of distance.
TPrimitiveAbstract* TTime_Set::PrimitiveAt(const TRect& Rect, int X, int Y, int TimeUnit, double T1,
                                           double T2, double P1, double P2)
{
    std::vector<TFigureCandidate> candidates;
    for (const auto& figure : Figures) {
        // A hidden figure is not picked.
        figure->Hit_Distance =
            figure->Use ? figure->HitDistance(Rect, X, Y, TimeUnit, T1, T2, P1, P2) : EmptyValue;
        const double d = figure->Hit_Distance;
        if (d != EmptyValue && d <= Primitive_D_Selected)
            candidates.push_back({figure->GetKindName(), figure.get()});
    }
    if (candidates.empty()) return nullptr;
    TPrimitiveAbstract* taken = candidates.front().Figure;
    if (candidates.size() > 1) {
        const int chosen = ChooseFigure(candidates);
        if (chosen < 0 || chosen >= static_cast<int>(candidates.size())) return nullptr;
        taken = candidates[static_cast<std::size_t>(chosen)].Figure;
    }
    const double t = static_cast<double>(LinearInterp(T1, T2, Rect.Left, Rect.Right, X));
    // Pixel rows grow downwards, so P1 belongs to Bottom: with Bottom 200, Top 100 and prices 10
    // to 20, Y = 150 gives 15.
    const double price = static_cast<double>(LinearInterp(P1, P2, Rect.Bottom, Rect.Top, Y));
    taken->GrabPoint(Rect, TimeUnit, t, price, T1, T2, P1, P2);
    return taken;
}

// Sums all windows of the same phase into one equation, giving Order equations for Order weights.
// With Order 2 and bars 1..6, windows starting at 1 and 3 form row 1 and those at 2 and 4 form row
// 2. Weights is left untouched on failure.
bool TTime_Set::FitPhasePredictor(int FromBar, int ToBar, std::vector<double>& Weights, int Kind,
                                  int Order) const
{
    const int P = Order;
    if (P < 1 || P > LinearSystemMaxSize || Count() == 0) return false;
    FromBar = std::clamp(FromBar, 1, Count());
    ToBar = std::clamp(ToBar, 1, Count());
    auto A = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector b, w;
    std::vector<double> x(static_cast<std::size_t>(P));
    // The target is the bar just after the window, k + P, so the last start is ToBar - P.
    for (int k = FromBar; k <= ToBar - P; ++k) {
        const int phase = (k - FromBar) % P + 1;
        bool present = true;
        for (int m = 0; m < P && present; ++m) {
            x[static_cast<std::size_t>(m)] = bars_[static_cast<std::size_t>(k + m)]->GetValue(Kind);
            present = x[static_cast<std::size_t>(m)] != EmptyValue;
        }
        const double y = bars_[static_cast<std::size_t>(k + P)]->GetValue(Kind);
        // A skipped window does not shift later phases, since the phase comes from the bar's
        // position.
        if (!present || y == EmptyValue) continue;
        for (int m = 0; m < P; ++m)
            (*A)(phase, m + 1) += x[static_cast<std::size_t>(m)];
        b(phase) += y;
    }
    std::uint8_t error = LinearSystemOk;
    SolveLinearSystem(P, *A, b, error, w);
    if (error != LinearSystemOk) return false;
    Weights.assign(w.Cells.begin(), w.Cells.begin() + P);
    return true;
}

} // namespace qv
