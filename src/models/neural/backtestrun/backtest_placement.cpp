// LBC placement of the back-testing steps, the zoom around the LBC and the report's names.
#include "models/neural/backtestrun/backtest_placement.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <algorithm>
#include <filesystem>

namespace qv {

namespace {

// Turns a step number into a position for the LBC and builds the names of the run's output files.
// PlaceBackTestLBC picks one of three ways: a plain offset from the base, a walk that counts bars
// inside the hour window, or random draws tested against the indicator, the hour window or the
// used positions, and the filter. The caller keeps the Used list between calls, and the random
// modes read it to avoid repeats. The zoom and name functions hold no state.
bool HourMatches(const TBack_Testing_Info& Info, double Hour)
{
    return Info.LBC0H - 0.01 <= Hour && Hour <= Info.LBC24H + 0.01;
}

// The product is zero or negative when t lies between the two ends, in whichever order they are
// given: for 10 and 20, t = 15 gives -5 * 5 = -25. Positions from the last axis index on pass, so
// that the range check in PlaceBackTestLBC reports them.
bool InFilter(const TBackTestPlacementInput& In, int P)
{
    if (P >= In.AxisCount - 1) return true;
    const double t = In.Moment(P);
    for (const auto& [from, to] : In.FilterIntervals)
        if ((from - t) * (to - t) <= 0) return true;
    return false;
}

bool NearUsed(const std::vector<int>& Used, int P)
{
    for (int u : Used)
        if (std::abs(u - P) <= 2) return true;
    return false;
}

std::string LastComponent(const std::string& Name)
{
    std::string base = Name;
    const std::size_t cut = base.find_last_of("/\\");
    if (cut != std::string::npos) base = base.substr(cut + 1);
    return base;
}

} // namespace

bool BackTestHourWindowActive(const TBack_Testing_Info& Info)
{
    return !(Info.LBC0H == 0.0 && Info.LBC24H == 24.0);
}

TBackTestPlacement PlaceBackTestLBC(const TBack_Testing_Info& Info, int Step,
                                    const TBackTestPlacementInput& In, std::vector<int>& Used)
{
    TBackTestPlacement out;
    const int A = In.AxisCount;
    int p = In.BaseIndex + Info.IncrementShift * Step;
    const bool hours = BackTestHourWindowActive(Info);
    if (hours && Info.NormalizeLBC == 0) {
        // Walk from the base in steps of Shift to the (Step + 1)-th bar in the hour window; a walk
        // that runs out of bars has no such bar.
        int matches = 0;
        bool reached = false;
        p = In.BaseIndex;
        const int shift = std::max(Info.IncrementShift, 1);
        // With Step = 2 the walk stops at the third matching bar, counting the base itself if it
        // matches. The attempt limit bounds the loop.
        for (int attempt = 0; attempt < 20000; ++attempt, p += shift) {
            if (p >= A - 3) break;
            if (HourMatches(Info, In.LocalHour(p)) && ++matches == Step + 1) {
                reached = true;
                break;
            }
        }
        if (!reached) {
            out.Position = p;
            out.Error = BTNoManyBarsText;
            return out;
        }
    }
    const int mode = Info.NormalizeLBC;
    if (mode >= 1 && mode <= 3) {
        auto I = [&](int Bar) { return In.Indicator ? In.Indicator(Bar) : EmptyValue; };
        // Draws end early enough to leave Horizon bars and four more before the last price bar.
        const int last = In.LastBarIndex - 4 - In.Horizon;
        bool accepted = false;
        for (int draw = 0; draw < 10000 && !accepted; ++draw) {
            const double r = In.Uniform();
            p = ValueToPixel(In.BaseIndex, last, 0.0, 1.0, r);
            const int b = p + 1;
            const bool used = std::find(Used.begin(), Used.end(), p) != Used.end();
            bool ok = false;
            if (mode == 1) {
                // With p = 50, b is 51 and the bars compared are 49 and 50: a change of sign, or a
                // zero on either bar, qualifies.
                const double i2 = I(b - 2), i1 = I(b - 1);
                ok = i2 != EmptyValue && i1 != EmptyValue && i2 * i1 <= 0 && !used && !NearUsed(Used, p);
            } else if (mode == 2) {
                ok = !used;
                if (ok && hours) ok = p < A && HourMatches(Info, In.LocalHour(p));
            } else {
                // The middle bar must be strictly above or strictly below both neighbours: 1, 3, 2
                // gives 2 * 1 > 0, while a flat side gives 0 and fails.
                const double i0 = I(b - 1), i1 = I(b), i2 = I(b + 1);
                ok = i0 != EmptyValue && i1 != EmptyValue && i2 != EmptyValue && (i1 - i0) * (i1 - i2) > 0 &&
                     !used && !NearUsed(Used, p);
            }
            accepted = ok && InFilter(In, p);
        }
        if (!accepted) out.Error = BTNotEnoughPointsText;
    }
    out.Position = p;
    // Being last, this check replaces an earlier error text and returns before p enters Used.
    if (p >= A - 1) {
        out.Error = BTOutOfRangeText;
        return out;
    }
    Used.push_back(p);
    return out;
}

std::pair<int, int> BackTestZoomRange(int I, int Horizon, const std::vector<int>& MarkPositions,
                                      int LeftMargin, int RightMargin, int AxisCount)
{
    // For I = 500, Horizon = 10, one mark at 520 and zero margins, h grows from 12 to 50 and the
    // range is 475 to 550.
    int h = Horizon + 2;
    for (int k : MarkPositions)
        h = std::max(h, k - I + 30);
    // Keeps the upper bound of clamp from falling below its lower bound on an empty axis.
    const int top = std::max(AxisCount - 1, 0);
    return {std::clamp(I - std::max(h / 2, LeftMargin), 0, top),
            std::clamp(I + std::max(h, RightMargin), 0, top)};
}

std::string BackTestReportBaseName(const std::string& ReportName)
{
    std::string out;
    for (char c : LastComponent(ReportName)) {
        static const std::string removed = " !\"#%&()*+,-.:;@^";
        if (removed.find(c) == std::string::npos) out += c;
    }
    if (out.empty() || out == "..") return {};
    return out + ".htm";
}

std::string BackTestPictureName(const std::string& ReportBaseName, int StepNumber)
{
    const std::string base = LastComponent(ReportBaseName);
    // "Mytest.htm" with step 3 gives "Mytest_3.jpg"; a name without a dot is used whole.
    return base.substr(0, base.find('.')) + "_" + std::to_string(StepNumber) + ".jpg";
}

std::string BackTestBackupBaseName(const std::string& BackupName)
{
    std::string base = LastComponent(BackupName);
    if (base.empty() || base == "." || base == "..") base = "backup";
    // Just the last extension is replaced: "run.a.b" becomes "run.a.bt_result".
    return std::filesystem::path(base).replace_extension(".bt_result").string();
}

} // namespace qv
