// The scenario editor's engine routines.
#include "models/neural/backtestrun/scenario_editing.hpp"

#include <algorithm>
#include <charconv>
#include <set>

namespace qv {

namespace {

// Splits at blanks, commas, semicolons and tabs for the three list parsers below; runs of
// separators give no empty words. The views point into Text, so they are valid only while its
// characters live.
std::vector<std::string_view> Words(std::string_view Text)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < Text.size()) {
        const std::size_t end = Text.find_first_of(" ,;\t", at);
        const std::string_view w =
            Text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!w.empty()) out.push_back(w);
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return out;
}

// True only when the whole word is one int: "12x", "+5", an empty word and an overflowing number
// all fail. Value may still have been written on failure ("12x" leaves 12), so callers set it
// again or drop it.
bool Integer(std::string_view W, int& Value)
{
    const auto r = std::from_chars(W.data(), W.data() + W.size(), Value);
    return r.ec == std::errc{} && r.ptr == W.data() + W.size();
}

// Compares without regard to case. The unsigned char parameter matters: toupper is undefined for
// negative char values, which names with non-ASCII bytes can hold.
bool IsSpectral(const std::string& Name)
{
    std::string upper = Name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    std::string wanted = SpectralNNModelName;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper == wanted;
}

void SetSpectral(TBT_Model_Info& M, double BI, double Overtones, double MinOvertone)
{
    FixedCycleOptionsRec& o = M.SpectrumCalcOptions;
    // The template's interval kind decides which field BI goes to: cycles keep the fraction, bars
    // drop it (20.7 becomes 20). With any other kind BI is not stored.
    if (o.BasicIntervalKind == 1) o.IntervalCycles = BI;
    if (o.BasicIntervalKind == 2) o.IntervalBars = static_cast<std::int32_t>(BI);
    o.Overtones = static_cast<std::int32_t>(Overtones);
    o.MinOvertone = static_cast<std::int32_t>(MinOvertone);
}

} // namespace

TTrainingLengths ParseTrainingLengths(std::string_view Text)
{
    // N1 and N2 grow together, so they stay equally long and one index reads a pair from both.
    // "1000;500:250 1,x" gives N1 {1000, 500} and N2 {1000, 250}.
    TTrainingLengths out;
    for (std::string_view w : Words(Text)) {
        const std::size_t colon = w.find(':');
        int a = -1;
        // Without a colon substr takes the whole word. The reset drops a partly read number, so
        // "12x" is skipped rather than taken as 12.
        if (!Integer(w.substr(0, colon), a)) a = -1;
        if (a <= 1) continue;
        int b = a;
        // The second number falls back to the first when it can't be read whole: "500:" and
        // "500:2x" both give 500.
        if (colon != std::string_view::npos && !Integer(w.substr(colon + 1), b)) b = a;
        out.N1.push_back(a);
        out.N2.push_back(b);
    }
    return out;
}

std::vector<int> ParseHorizons(std::string_view Text)
{
    std::vector<int> out;
    for (std::string_view w : Words(Text)) {
        int v = 0;
        if (Integer(w, v) && v > 0) out.push_back(v);
    }
    return out;
}

// The decimal sign is the point whatever the locale, as the comma separates words: "1,5" gives 1
// and 5. Zeros are kept here and left out when the combinations are made.
std::vector<double> ParseNumberList(std::string_view Text)
{
    std::vector<double> out;
    for (std::string_view w : Words(Text)) {
        double v = 0;
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        if (r.ec == std::errc{} && r.ptr == w.data() + w.size()) out.push_back(v);
    }
    return out;
}

std::string ChosenModelsText(const std::vector<std::string>& Ticked)
{
    std::string out;
    for (const std::string& t : Ticked)
        out += "|" + t;
    return out;
}

std::vector<TBT_Model_Info> MakeModelDefinitions(const TModelDefinitionRequest& R)
{
    std::vector<TBT_Model_Info> out;
    std::vector<std::string> files;
    // Splits at "|" and skips empty names, so the leading bar that ChosenModelsText writes does no
    // harm.
    for (std::size_t at = 0; at <= R.Files.size();) {
        const std::size_t end = R.Files.find('|', at);
        const std::string f = R.Files.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!f.empty()) files.push_back(f);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // Regime 0 uses at most the first length, any other regime all of them. Without lengths this
    // is 0 and no definition is made, which also keeps make from indexing empty lists.
    const std::size_t variants =
        R.Template.IntervalKind == 0 ? std::min<std::size_t>(1, R.Lengths.N1.size()) : R.Lengths.N1.size();
    const std::vector<double> bi = ParseNumberList(R.BI), over = ParseNumberList(R.Overtones),
                              minOver = ParseNumberList(R.MinOvertone);
    auto make = [&](const std::string& File, std::size_t V) {
        TBT_Model_Info m = R.Template;
        m.Name = File;
        m.Bars = R.Lengths.N1[V];
        m.ContinueBars = R.Lengths.N2[V];
        return m;
    };
    for (const std::string& f : files) {
        // Without the spectrum options a spectral file is handled like any other and keeps the
        // template's spectrum values.
        const bool spectral = IsSpectral(f) && R.SpectrumOptions;
        if (spectral && R.RandomDraws) {
            // pick needs at least one entry to choose from, since N - 1 would wrap around at 0.
            if (variants == 0 || bi.empty() || over.empty() || minOver.empty()) continue;
            // Kept per file, so two files may draw the same combination.
            std::set<std::string> used;
            auto pick = [&](std::size_t N) {
                const double u = R.Uniform ? R.Uniform() : 0.0;
                // Maps a draw from [0, 1) to an index: with N = 4, 0.6 gives 2. The limit keeps a
                // draw of exactly 1 inside the list.
                return std::min(N - 1, static_cast<std::size_t>(u * N));
            };
            for (int n = 0; n < R.DrawCount; ++n) {
                std::size_t v = 0, i = 0, j = 0, k = 0;
                std::string key;
                // Looks for a combination not drawn yet, but accepts a repeat after ten tries. The
                // loop therefore ends even when DrawCount exceeds the number of combinations; with
                // a single one, every draw gives the same definition.
                for (int attempt = 0; attempt < 10; ++attempt) {
                    v = pick(variants);
                    i = pick(bi.size());
                    j = pick(over.size());
                    k = pick(minOver.size());
                    key = std::to_string(R.Lengths.N1[v]) + "_" + std::to_string(i + 1) + "_" +
                          std::to_string(j + 1) + "_" + std::to_string(k + 1);
                    if (!used.contains(key)) break;
                }
                used.insert(key);
                // A draw that holds a 0 is used up and not replaced, so the file can end with
                // fewer than DrawCount definitions.
                if (bi[i] == 0 || over[j] == 0 || minOver[k] == 0) continue;
                TBT_Model_Info m = make(f, v);
                SetSpectral(m, bi[i], over[j], minOver[k]);
                out.push_back(m);
            }
            continue;
        }
        for (std::size_t v = 0; v < variants; ++v) {
            if (!spectral) {
                out.push_back(make(f, v));
                continue;
            }
            // Every combination for each length, the minimum overtone changing fastest: 2 lengths,
            // 3 BI, 2 overtones and 1 minimum without zeros give 12 definitions. An empty list
            // gives none.
            for (double b : bi)
                for (double o : over)
                    for (double mo : minOver) {
                        if (b == 0 || o == 0 || mo == 0) continue;
                        TBT_Model_Info m = make(f, v);
                        SetSpectral(m, b, o, mo);
                        out.push_back(m);
                    }
        }
    }
    return out;
}

std::vector<TBT_Test_Info> MakeCriteria(const TBT_Test_Info& Template, const std::vector<int>& Horizons)
{
    std::vector<TBT_Test_Info> out;
    const std::int32_t k = Template.Kind;
    // These kinds give exactly one criterion, even without horizons; further horizons are ignored.
    // The other kinds give none when the list is empty.
    const bool single = k == 1 || k == 3 || k == 5 || k == 7 || k == 8;
    if (single) {
        TBT_Test_Info t = Template;
        t.Horizon = Horizons.empty() ? 0 : Horizons.front();
        out.push_back(t);
        return out;
    }
    for (int h : Horizons) {
        TBT_Test_Info t = Template;
        t.Horizon = h;
        out.push_back(t);
    }
    return out;
}

int ModelKindFromBoxes(bool Network, bool Linear)
{
    if (Network && !Linear) return 1;
    if (Linear && !Network) return 2;
    return 0;
}

TStatusLine EditorTestingPointsStatus(const TBack_Testing_Info& Info, int Available)
{
    TStatusLine s;
    const std::int32_t t = Info.TotalSteps();
    const std::string marker = Info.NormalizeLBC == 1 ? "~ " : "";
    const std::string body =
        "Needs " + marker + std::to_string(t) + " testing points, available " + std::to_string(Available);
    if (t <= Available) {
        s.Text = body;
    } else {
        s.Text = "Not enough test points. " + body;
        s.Red = s.Bold = true;
    }
    const std::string missing = Info.ModelNamesText();
    // Missing files replace the text about points, whichever it was. Bold stays as set above, so
    // this message is bold only when points are short as well.
    if (!missing.empty()) {
        s.Red = true;
        s.Text = "Error! Can not find files: " + missing + "!";
    }
    return s;
}

TStatusLine ChooserStatus(const TBack_Testing_Info& Info, int Available, bool& BlocksOk)
{
    TStatusLine s;
    s.Bold = true;
    const std::int32_t t = Info.TotalSteps();
    if (t > Available) {
        s.Red = true;
        s.Text = "Back Testing needs " + std::to_string(t) + " testing points, while available " +
                 std::to_string(Available) + " testing points only!!!";
    } else {
        s.Text = "Back Testing needs " + std::to_string(t) + " testing points, available " +
                 std::to_string(Available);
    }
    const std::string missing = Info.ModelNamesText();
    // Written on every call, so the caller's earlier value doesn't matter. Too few points turn the
    // line red but don't set it; only missing files do.
    BlocksOk = !missing.empty();
    if (BlocksOk) {
        s.Red = true;
        s.Text = "Error! Can not find files: " + missing + "!";
    }
    return s;
}

int AvailableTestingPoints(const std::vector<double>& Axis, double LBC, int Bars)
{
    // Axis must be in ascending order for the binary search. For {10, 20, 30, 40}, LBC 25 and 4
    // bars, i is 1 and 2 bars remain; a moment equal to the LBC counts as not after it.
    const auto after = std::upper_bound(Axis.begin(), Axis.end(), LBC);
    const int i = static_cast<int>(after - Axis.begin()) - 1; // -1 when no moment is at or before
    // An axis that runs on past the bars can put i beyond the last bar; the limit then gives 0
    // instead of a negative count.
    return std::max(0, Bars - 1 - i);
}

} // namespace qv

namespace qv {

void AddLBCFilterDrag(std::vector<std::pair<double, double>>& Intervals, double V0, double V1, int Left,
                      int Right, int AnchorX, int ReleaseX, double FirstBar, double LastBar)
{
    // Linear from pixels to moments: with [0, 50] showing [100, 200], pixel 25 is 150. A window of
    // no width gives V0 rather than a division by zero.
    auto moment = [&](int X) { return Right == Left ? V0 : V0 + (V1 - V0) * (X - Left) / (Right - Left); };
    double t1 = moment(AnchorX), t2 = moment(ReleaseX);
    // A drag to the left gives the moments in reverse; they must be in order before the cut, or
    // the test below would take the drag for one outside the bars.
    if (t1 > t2) std::swap(t1, t2);
    t2 = std::min(t2, LastBar);
    t1 = std::max(t1, FirstBar);
    if (t1 > t2) return; // wholly outside the bars
    // The intervals pass through a pair list because its AddInterval does the merging. The
    // caller's vector is rebuilt from the result, and the early return above leaves it untouched.
    TOrvuDoubleAndDoubleList list;
    for (const auto& [from, to] : Intervals)
        list.Add(from, to, 0);
    list.AddInterval(t1, t2);
    Intervals.clear();
    for (int i = 0; i < list.Count(); ++i)
        Intervals.emplace_back(list.GetItem(i).X, list.GetItem(i).Y);
}

void UseAllLBCFilterPoints(std::vector<std::pair<double, double>>& Intervals, const std::vector<double>& Axis)
{
    // Replaces whatever was selected before; with an empty axis no interval remains.
    Intervals.clear();
    if (!Axis.empty()) Intervals.emplace_back(Axis.front(), Axis.back());
}

bool TestOutputDefinition(const TIndicatorDescriptor& T)
{
    // Kind decides which fields are read; those belonging to other kinds are ignored. An
    // oscillator also needs a period or window above 0 to count.
    switch (T.Kind) {
    case 0:
        return (T.ValueKind >= 19 && T.ValueKind <= 22) || T.ValueKind == 61 || T.ValueKind == 62;
    case 2:
        return T.OscField == 3 && T.OscPeriod > 0;
    case 3:
        return T.RpoField == 3 && T.RpoWin2 > 0;
    default:
        return false;
    }
}

std::string OutputListText(const std::string& Name, const TIndicatorDescriptor& Target)
{
    return TestOutputDefinition(Target) ? "(R) " + Name : Name;
}

} // namespace qv
