// Scoring of back-testing results, the best and worst cells, the early stop, the sizes a scenario
// needs and every text of models, criteria and results.
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/char_set.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "events/models/ev_list.hpp"
#include "events/statistics/chi_square.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "platform/ansi_case.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace qv {

namespace {

// These marks are control characters below 32, which is why Plain() can take them out of a
// finished text without knowing which of them were used.
constexpr char kRed = '\x02';
constexpr char kBold = '\x15';
constexpr char kBlack = '\x05';
const std::string kEmphasis = {kRed, kBold};

std::string Int(std::int64_t Value)
{
    return std::to_string(Value);
}

std::string F(const char* Format, double Value)
{
    return FormatFloatText(Format, Value);
}

std::string Plain(std::string_view Text)
{
    // Line breaks and tabs go as well, so any break that must survive has to be added after this
    // call.
    std::string out;
    for (char c : Text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

std::string UnitWord(const TBT_Model_Info& M)
{
    return M.LengthUnit == 1 ? "epoh" : "steps";
}

std::string SpectralCaption(const TBT_Model_Info& M)
{
    // The caption is empty for every other kind of model, so callers may join it unconditionally
    // or test it with empty().
    return IsSpectralNNModel(M) ? " (" + SpectrumCalcOptionsCaption(M.SpectrumCalcOptions) + ")"
                                : std::string{};
}

std::string AstroCaption(const TBT_Model_Info& M)
{
    return IsAstroNNModel(M) ? " (" + AstroCycleCriteriaCaption(M.SpectrumModelOptions) + ")" : std::string{};
}

std::string WithText(std::int32_t With)
{
    switch (With) {
    case 1:
        return "with close";
    case 2:
        return "(reconstr.-close)";
    default:
        return "with index";
    }
}

// The model file of a definition inside "Lib", or nothing for a name that is not a plain file name
// or a file that does not exist.
std::optional<std::filesystem::path> LibraryModelFile(const std::string& Name)
{
    // This test comes before any path is built, because the name may come from a scenario file and
    // must not lead out of "Lib".
    if (!IsPlainModelFileName(Name)) return std::nullopt;
    try {
        const std::filesystem::path file = ProgramPath(ProgramFolder("Lib") + Name);
        std::error_code error;
        // The overload with the error code makes a failed query count as "no such file" instead of
        // throwing. A FileError from building the path ends in the same empty result.
        if (std::filesystem::is_regular_file(file, error)) return file;
    } catch (const platform::FileError&) {
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Sizes and lengths.

std::int32_t CriterionHorizon(const TBT_Test_Info& C, std::int32_t TradeSignalBars)
{
    switch (C.Kind) {
    case btNextTradeTarget:
        return 1;
    case btTradeSignals:
        return TradeSignalBars;
    case btTwoSignals:
        // The default Window of 10 gives 20 bars here. MaxCriterionHorizon does not use this
        // value; it counts Window + 3 for the same kind.
        return C.Window + 10;
    default:
        return C.Horizon;
    }
}

// Adds the longest criterion horizon to the bars the steps take up, which depend on the
// normalization. With S = 5, a shift of 20 and a horizon of 10, modes 0 and 9 give 5 * 20 + 10 =
// 110, modes 1, 3 and 4 give 9 * 5 + 10 = 55, and mode 2 gives 5 + 10 = 15. Any other mode gives
// 0, without the horizon.
std::int32_t TBack_Testing_Info::TotalSteps() const
{
    std::int32_t h = 0;
    // Trade signals are left out, so the 0 passed for their bars never reaches the result.
    for (const TBT_Test_Info& c : Criteria)
        if (c.Kind != btTradeSignals) h = std::max(h, CriterionHorizon(c, 0));
    const std::int32_t s = IncrementLBCTimes;
    switch (NormalizeLBC) {
    case 0:
    case 9:
        return s * IncrementShift + h;
    case 1:
    case 3:
    case 4:
        return 9 * s + h;
    case 2:
        return s + h;
    default:
        return 0;
    }
}

std::int32_t TBack_Testing_Info::MaxCriterionHorizon(bool WithTradeSignals,
                                                     std::int32_t TradeSignalBars) const
{
    // The minimum of 1 covers the next-trade kinds 1, 3 and 5, which fall to the default branch
    // and fail its range test.
    std::int32_t result = 1;
    for (const TBT_Test_Info& c : Criteria) {
        switch (c.Kind) {
        case btCorrelation:
        case btCoincidenceTarget:
        case btCoincidenceClose:
        case btDirection:
            result = std::max(result, c.Horizon);
            break;
        case btTwoSignals:
            result = std::max(result, c.Window + 3);
            break;
        case btTradeSignals:
            if (WithTradeSignals) {
                result = std::max(result, TradeSignalBars);
                // The signal bars are added on top of the maximum reached so far. With 30 signal
                // bars and nothing longer before, 30 becomes 60.
                if (c.ExcludeFirstBar == 1) result += TradeSignalBars;
            }
            break;
        default:
            // Only kinds 9 to 20 bring their own horizon here. The next-trade kinds and unknown
            // kinds above 20 leave the maximum alone.
            if (c.Kind >= btVariance && c.Kind <= 20) result = std::max(result, c.Horizon);
            break;
        }
    }
    return result;
}

std::int32_t TBack_Testing_Info::TrainingLength() const
{
    // An index outside the model list gives length 0 rather than an access beyond the vector.
    if (CurrentModel < 0 || CurrentModel >= ModelCount()) return 0;
    const TBT_Model_Info& m = Models[static_cast<std::size_t>(CurrentModel)];
    // A step is trained in full when it is the first one, when weights are randomized, or in modes
    // 1, 2 and 3. Otherwise the shorter continuation length applies.
    const bool full =
        CurrentStep == 0 || Randomize || NormalizeLBC == 1 || NormalizeLBC == 2 || NormalizeLBC == 3;
    // In unit 1 the length counts passes over the bars and is multiplied out: 200 passes over 500
    // bars are 100000 steps. With Bars at 0 this unit gives 0. The continuation below uses
    // ContinueBars, not Bars, in the same way.
    if (full) return m.LengthUnit == 1 ? m.TrainLength * m.Bars : m.TrainLength;
    return m.LengthUnit == 1 ? m.ContinueLength * m.ContinueBars : m.ContinueLength;
}

std::int32_t TBack_Testing_Info::TrainingLength(std::int32_t Model, std::int32_t Step)
{
    // The arguments stay behind as the current model and step, so a later call of the overload
    // without arguments refers to them. That is why this one is not const.
    CurrentModel = Model;
    CurrentStep = Step;
    return TrainingLength();
}

std::int64_t ModelCost(const TBT_Model_Info& Model)
{
    // The cast comes before the product so that it is computed in 64 bits; two 32-bit factors
    // could overflow.
    const std::int64_t work = static_cast<std::int64_t>(Model.TrainLength) * Model.Hidden;
    const std::string name = UpperCaseAscii(Model.Name);
    if (name == UpperCaseAscii(SpectralNNModelName)) return 320 * work;
    if (name == UpperCaseAscii(AstroNNModelName) || name == UpperCaseAscii(CurrentModelName))
        return 500 * work;
    const std::optional<std::filesystem::path> file = LibraryModelFile(Model.Name);
    if (!file) return 0;
    // Event handlers may run here and again after the loading. The name has already been resolved
    // to a path and the work computed, so Model is not read again from this point on.
    platform::ProcessPendingEvents();
    platform::ProcessPendingEvents();
    TEvList events;
    // The whole model file is loaded just to count its events, so asking for the cost of a library
    // model is far slower than for the named kinds above.
    events.LoadFromFile(file->string(), "", 0);
    for (int i = 0; i < 3; ++i)
        platform::ProcessPendingEvents();
    return static_cast<std::int64_t>(events.Count()) * work;
}

std::string TBack_Testing_Info::ModelNamesText() const
{
    std::string text;
    for (const TBT_Model_Info& m : Models) {
        // These models have no file in "Lib" and would otherwise be reported as missing. The
        // comparison with "Current Model" is exact here, while ModelCost ignores case.
        if (m.Name == CurrentModelName || IsBuiltinNNModel(m)) continue;
        // A name that is not a plain file name is listed too, since LibraryModelFile finds nothing
        // for it.
        if (!LibraryModelFile(m.Name)) text += m.Name + ";";
    }
    return CutToCapacity(text);
}

// ---------------------------------------------------------------------------------------------------
// Scoring.

void ClearScore(TBT_Score& Score)
{
    Score = TBT_Score{};
}

void ScoreChiSquare(TBT_Score& Score)
{
    Score.ChiSq = 0.0;
    // Only a surplus of right verdicts is scored; a balanced or mostly wrong cell keeps 0 and so
    // cannot become the best by chi-square. For 60 right and 40 wrong the expected count is 50.
    // The cast keeps the sum from overflowing an int.
    if (Score.Wrong < Score.Right) {
        const double expected = (static_cast<double>(Score.Right) + Score.Wrong) / 2.0;
        Score.ChiSq = ChiSquareTerm(Score.Right, expected);
    }
}

double ScoreDisplayValue(const TBT_Score& Score, std::uint8_t DisplayMode)
{
    switch (DisplayMode) {
    case 0:
        // An empty value tells "no verdicts at all" from a real chi-square of 0. Variance cells,
        // which never get verdicts, are therefore always empty in this mode.
        return Score.Right + Score.Wrong == 0 ? EmptyValue : Score.ChiSq;
    case 1:
        return Score.Average;
    default:
        return Score.Average2;
    }
}

// Turns the outcomes in Values into one score per cell and marks the best cell. The result arrays
// must be allocated for the present lists, as each index is checked and throws. Only cells the
// filter admits are cleared and scored again; the others keep what an earlier call left, the Best
// mark included. Count returns the largest number of non-empty outcomes found in one scored cell.
void TBack_Testing_Info::ScoreResults(const TBack_Testing_Info_Filter* Filter, std::int32_t& Count,
                                      TOrvuDoubleList* StepScores)
{
    const int s = IncrementLBCTimes;
    // The list gets an entry for every step 0..S before scoring, because verdicts are later added
    // by step number. Steps the filter leaves out stay at 0.
    if (StepScores) {
        StepScores->Clear();
        for (int l = 0; l <= s; ++l)
            StepScores->Add(0.0);
    }
    int first = 0, last = s;
    bool useNetwork = true, useLinear = true;
    if (Filter) {
        if (Filter->Page == TBack_Testing_Info_Filter::PageFirst && Filter->FirstSteps != -1)
            last = std::min(Filter->FirstSteps, s);
        // A first step of -1 means no selection, and the whole range 0..S stays in force.
        if (Filter->Page == TBack_Testing_Info_Filter::PageSelected && Filter->SelectedFirst != -1) {
            first = Filter->SelectedFirst;
            last = Filter->SelectedLast;
        }
        useNetwork = Filter->UseNetwork;
        useLinear = Filter->UseLinear;
    }
    // Steps outside 0..S hold nothing.
    const int from = std::max(first, 0), to = std::min(last, s);
    // Without a filter, models and criteria with an index above 200 are not scored. With one,
    // exactly one model is.
    auto modelAllowed = [&](int i) { return Filter ? i == Filter->Model : i <= 200; };
    auto criterionAllowed = [&](int m) {
        // The bound is tested first so that the set is never asked about an index beyond a byte.
        return Filter ? m <= 255 && Filter->Criteria.test(static_cast<std::size_t>(m)) : m <= 200;
    };
    // The range is measured before it is clamped to 0..S. At most four steps, such as 0..3, count
    // as short; the best cell is then the one with the highest single outcome instead of the
    // highest chi-square. The default S of 5 gives 5 - 0 = 5, which is not short.
    const bool shortRange = last - first < 4;

    Count = 0;
    TBTCellIndex best;
    // Both comparisons below are strict, so the first cell in loop order wins a tie, and a long
    // range in which no cell has a chi-square above 0 has no best cell.
    double bestChiSq = 0.0, bestOutcome = -10000.0;
    for (int i = 0; i < ModelCount(); ++i) {
        if (!modelAllowed(i)) continue;
        for (int j = 0; j < OutputCount(); ++j)
            for (int k = 0; k < 2; ++k) {
                if ((k == 0 && !useNetwork) || (k == 1 && !useLinear)) continue;
                for (int m = 0; m < CriteriaCount(); ++m) {
                    if (!criterionAllowed(m)) continue;
                    const std::int32_t kind = Criteria[static_cast<std::size_t>(m)].Kind;
                    TBT_Score& score = Scores(i, j, k, m);
                    ClearScore(score);
                    int countA = 0, countB = 0, valid = 0;
                    for (int l = from; l <= to; ++l) {
                        if (Filter && !Filter->Accepts(StepMoments.at(static_cast<std::size_t>(l)))) continue;
                        const TBTOutcome& cell = Values(i, j, k, l, m);
                        const double v = cell.first;
                        // Steps that have not been tested hold the empty value. It has to be
                        // skipped before anything is counted, or it would enter the sums as a
                        // number.
                        if (v == EmptyValue) continue;
                        ++valid;
                        int verdict = 0; // 1 right, -1 wrong
                        // The sums are collected in the score itself and divided after the step
                        // loop. The two averages have separate counters because a cell's second
                        // value may be empty while its first is not.
                        auto average = [&](double amount) {
                            score.Average += amount;
                            ++countA;
                        };
                        auto average2 = [&] {
                            if (cell.second == EmptyValue) return;
                            score.Average2 += cell.second;
                            ++countB;
                        };
                        switch (kind) {
                        case btCorrelation:
                            verdict = v > 0 ? 1 : (v < 0 ? -1 : 0);
                            average(v);
                            average2();
                            break;
                        case btNextTradeTarget:
                        case btNextTradeClose:
                        case btNextTradeReconstruction:
                            verdict = v == 1.0 ? 1 : -1;
                            average(verdict);
                            break;
                        case btCoincidenceTarget:
                        case btCoincidenceClose:
                        case btTradeSignals:
                        case btTwoSignals:
                            // These outcomes are percentages. Exactly 50 gives no verdict but
                            // still enters the average and the number of valid steps.
                            verdict = v > 50 ? 1 : (v < 50 ? -1 : 0);
                            average(v);
                            break;
                        case btDirection:
                            verdict = v == 1.0 ? 1 : (v == -1.0 ? -1 : 0);
                            // Only verdicts are averaged, so the average is the surplus of right
                            // ones: 6 right and 2 wrong give (6 - 2) / 8 = 0.5. A value other than
                            // 1 or -1 leaves it unchanged.
                            if (verdict != 0) average(verdict);
                            break;
                        // Variance is averaged without a verdict, so Right, Wrong and the
                        // chi-square of such a cell stay 0.
                        case btVariance:
                            average(v);
                            average2();
                            break;
                        // Criteria of the remaining kinds add to the valid steps only.
                        default:
                            break;
                        }
                        if (verdict == 1) ++score.Right;
                        if (verdict == -1) ++score.Wrong;
                        // Each step's entry sums the verdicts of all scored cells, so it rises by
                        // 1 for a right one and falls by 1 for a wrong one.
                        if (StepScores && verdict != 0)
                            StepScores->SetItem(l, StepScores->GetItem(l) + verdict);
                        if (shortRange && v > bestOutcome) {
                            bestOutcome = v;
                            best = {i, j, k, m};
                        }
                    }
                    Count = std::max(Count, valid);
                    // Dividing by a count of 0 would give NaN, which no later comparison with the
                    // empty value could recognize.
                    score.Average = countA == 0 ? EmptyValue : score.Average / countA;
                    score.Average2 = countB == 0 ? EmptyValue : score.Average2 / countB;
                    ScoreChiSquare(score);
                    if (!shortRange && score.ChiSq > bestChiSq) {
                        bestChiSq = score.ChiSq;
                        best = {i, j, k, m};
                    }
                }
            }
    }
    // All four are -1 when no best cell was found, so they must be checked before they serve as
    // indexes.
    InputLBest = best.Model;
    OutputLBest = best.Output;
    NNBBBest = best.Part;
    CriteriaBest = best.Criterion;
    // The mark is set after the loops because clearing a score also clears its mark. Without the
    // test, -1 would turn into a huge index and throw.
    if (best.Model >= 0) Scores(best.Model, best.Output, best.Part, best.Criterion).Best = 1;
}

// Counts right and wrong afresh from Values over all steps, both parts and no filter, so the
// result does not depend on ScoreResults having run or on the filter it had.
TBTCell TBack_Testing_Info::RankCell(int Model, bool Best) const
{
    TBTCell found;
    if (Model < 0 || Model >= ModelCount()) return found;
    // Shares lie between 0 and 1, so the first cell with a verdict always replaces the start
    // value. Later cells must be strictly better, or strictly worse, to take its place.
    double share = Best ? -10000.0 : 10000.0;
    for (int j = 0; j < OutputCount(); ++j)
        for (int k = 0; k < 2; ++k)
            for (int m = 0; m < CriteriaCount(); ++m) {
                const std::int32_t kind = Criteria[static_cast<std::size_t>(m)].Kind;
                if (kind == btVariance) continue;
                // Percent scores count against 50, signed scores (the next-bar kinds' 100/10/-10/-100
                // among them) by their sign.
                const double threshold = (kind == btCoincidenceTarget || kind == btCoincidenceClose ||
                                          kind == btTradeSignals || kind == btTwoSignals)
                                             ? 50.0
                                             : 0.0;
                int r = 0, w = 0;
                for (int l = 0; l <= IncrementLBCTimes; ++l) {
                    const double v = Values(Model, j, k, l, m).first;
                    if (v == EmptyValue) continue;
                    // An outcome equal to the threshold counts on neither side and is missing from
                    // Samples too.
                    if (v > threshold) ++r;
                    if (v < threshold) ++w;
                }
                // A cell without verdicts has no share; going on would divide 0 by 0.
                if (r + w == 0) continue;
                const double p = static_cast<double>(r) / (r + w);
                if (Best ? p > share : p < share) {
                    share = p;
                    // The share is kept as a fraction and returned in per cent: 27 right and 9
                    // wrong give 0.75, thus 75 with 36 samples.
                    found = {true, r, w, r + w, 100.0 * p, j, k, m};
                }
            }
    return found;
}

TBTCell TBack_Testing_Info::BestCell(int Model) const
{
    return RankCell(Model, true);
}

TBTCell TBack_Testing_Info::WorstCell(int Model) const
{
    return RankCell(Model, false);
}

bool TBack_Testing_Info::AutoBreakHit(int Model) const
{
    if (!AutoBreak) return false;
    const TBTCell best = BestCell(Model);
    // True means that even the model's best cell does not exceed the limit, on enough samples.
    // With the defaults of 54 per cent and 100 samples, 53 right of 100 is a hit and 55 of 100 is
    // not, while 20 of 40 is too few to decide. Exactly 54 per cent is still a hit.
    if (!best.Found || best.Percentage > AutoBreakMinPercentage) return false;
    return best.Samples >= AutoBreakMinSampleSize;
}

// ---------------------------------------------------------------------------------------------------
// Texts.

std::string ScoreText(const TBT_Score& Score, std::uint8_t Mode, bool WithAverage)
{
    const std::int64_t total = static_cast<std::int64_t>(Score.Right) + Score.Wrong;
    // A cell without verdicts shows only the asterisks, even if it has an average, and the
    // division below never meets a 0.
    if (total == 0) return "***";
    std::string text;
    if (Mode != 0) {
        text = "+" + Int(Score.Right) + "/-" + Int(Score.Wrong) + "(" +
               TrimShort(F("%4.1f", 100.0 * Score.Right / static_cast<double>(total))) + "%)";
        if (Score.ChiSq != 0.0 && total >= 9000) text += " ChSq=" + F("%3.1f", Score.ChiSq);
    }
    if (WithAverage && Score.Average != 0.0 && Score.Average != EmptyValue) {
        const std::string average = TrimShort(F("%5.3f", Score.Average));
        // Mode 0 shows the average alone and is left empty when there is none to show. Mode 1
        // appends it to the counts, as in "+30/-10(75.0%)  r=0.125". Other modes show the counts
        // only.
        if (Mode == 0) text = average;
        if (Mode == 1) text += "  r=" + average;
    }
    return CutToCapacity(text);
}

std::string BackTestModelText(const TBT_Model_Info& M, int Mode)
{
    const std::string f = platform::LowerCaseAnsi(ExtractFileName(M.Name));
    const std::string x = SpectralCaption(M), y = AstroCaption(M), u = UnitWord(M);
    // The closing bracket matches the one opened by the interval texts of modes 0 and 1.
    const std::string train = Int(M.TrainLength) + " " + u + ")";
    std::string text;
    if (Mode == 0 || Mode == 1) {
        text = kEmphasis + f + x + y + kBlack;
        switch (M.IntervalKind) {
        case 0:
            text += " (TI=All bars " + train;
            break;
        case 1:
            text += " (TI=" + Int(M.Bars) + " bars before LBC " + train;
            break;
        case 2:
            text += " (nn multiframe sm=" + F("%f", M.Smoothing) + " " + train;
            break;
        default:
            break;
        }
        static const char* const kinds[] = {" ; NN+LIN)", " ; NN)", " ; LIN)"};
        // The range test protects the table, which has an entry for kinds 0 to 2 only.
        if (M.ModelKind >= 0 && M.ModelKind <= 2) text += " (hidden=" + Int(M.Hidden) + kinds[M.ModelKind];
        if (Mode == 1) text = Plain(text);
    } else if (Mode == 100) {
        text = f + x + y;
    } else if (Mode == 101) {
        text = Int(M.Hidden) + " hidden";
    } else if (Mode == 102) {
        if (M.IntervalKind == 0) text = " all bars";
        if (M.IntervalKind == 1) text = " " + Int(M.Bars) + " before LBC";
        if (M.IntervalKind == 2) text = " multiframe sm=" + F("%f", M.Smoothing);
        text += "<br> train " + train;
    } else if (Mode == 108) {
        text = "<b>Topology:</b> " + Int(M.Hidden) + " hidden units";
        if (M.IntervalKind == 0) text += "; <b>Training interval:</b> all available points before LBC; ";
        if (M.IntervalKind == 1)
            text += "; <b>Training interval:</b> last " + Int(M.Bars) + " price points before LBC; ";
        if (M.IntervalKind == 2) text += "; <b>Training interval:</b> multiframe sm=" + F("%f", M.Smoothing);
        text += "<b>Train:</b> train " + train;
    } else if (Mode == 1001) {
        // SearchModelCells compares its display name with this form, so changing it changes which
        // models are found. Hidden units and interval are not part of it: models that differ only
        // in these share one display name and are searched together.
        text = f;
        if (!x.empty()) text += "<br>" + x;
        if (!y.empty()) text += "<br>" + y;
    } else {
        // Every other mode number ends here, among them the 2 that BestWorstText passes. The
        // result is a compact form such as "name ;h20;bi=500".
        text = f + x + y + " ;h" + Int(M.Hidden);
        if (M.IntervalKind == 1) text += ";bi=" + Int(M.Bars);
        if (M.IntervalKind == 2) text += ";sm=" + F("%f", M.Smoothing);
    }
    return CutToCapacity(text);
}

void BackTestCriterionText(const TBT_Test_Info& C, std::uint8_t Mode, std::string& Text)
{
    const std::string h = Int(C.Horizon);
    const std::string after = h + " bars after LBC";
    switch (C.Kind) {
    case btCorrelation:
        Text = kEmphasis + "Correlation " + WithText(C.With) + " " + kBlack + after;
        break;
    case btNextTradeTarget:
        Text = kEmphasis + "Next trade (Projection<->Target)" + kBlack + " price movement";
        break;
    case btCoincidenceTarget:
        Text = kEmphasis + "Coincidence (Projection<->Target)" + kBlack + after;
        break;
    case btNextTradeClose:
        Text = kEmphasis + "Next trade (Projection<->Close)" + kBlack + " price movement";
        break;
    case btCoincidenceClose:
        Text = kEmphasis + "Coincidence (Projection<->Close)" + kBlack + after;
        break;
    case btNextTradeReconstruction:
        Text = kEmphasis + "Next trade (Reconstruction Close<->Close)" + kBlack + " price movement";
        break;
    case btDirection:
        Text = kEmphasis + DirectionMethodName(C.Method) + kBlack + after;
        break;
    case btTradeSignals:
        Text = kEmphasis + Int(C.Signals) + " Trade signals (Swing=" + FloatToCompactText(false, C.Swing) +
               (C.ExcludeFirstBar == 1 ? "%, exclude first bar" : "%") +
               (C.Inversion == 1 ? " ,Inversion" : "") + ")" + kBlack + " ";
        break;
    case btTwoSignals:
        Text = kEmphasis + "2 Trade signals within " + Int(C.Window) + kBlack + " bars after LBC";
        break;
    case btVariance:
        Text = kEmphasis + "Variance " + WithText(C.With) + " " + kBlack + after;
        break;
    default:
        break;
    }
    // This step and the cut also apply to kinds outside 0..9, whose text is otherwise left as the
    // caller passed it.
    if (Mode == 1) Text = Plain(Text);
    Text = CutToCapacity(Text);
}

std::string BackTestCriterionText(const TBT_Test_Info& Criterion, std::uint8_t Mode)
{
    // Starting from an empty text makes unknown kinds return an empty string.
    std::string text;
    BackTestCriterionText(Criterion, Mode, text);
    return text;
}

std::string TBack_Testing_Info::BestWorstText(int Model) const
{
    const bool all = Model == -1;
    // The text is rewritten whenever a model beats the share reached so far, so what remains
    // describes the best or worst cell of all models looked at. On equal percentages the earlier
    // model stays.
    auto line = [&](bool best) {
        std::string text;
        double share = best ? -10000.0 : 10000.0;
        for (int i = 0; i < ModelCount(); ++i) {
            if (!all && i != Model) continue;
            const TBTCell cell = best ? BestCell(i) : WorstCell(i);
            if (!cell.Found || !(best ? cell.Percentage > share : cell.Percentage < share)) continue;
            share = cell.Percentage;
            text = F("%5.2f", cell.Percentage) + "% (+" + Int(cell.Right) + "/-" + Int(cell.Wrong) + ") " +
                   BackTestCriterionText(Criteria[static_cast<std::size_t>(cell.Criterion)], 0) +
                   "  Criteria:" + Outputs[static_cast<std::size_t>(cell.Output)]->FullName;
            if (all) text += "  Model:" + BackTestModelText(Models[static_cast<std::size_t>(i)], 2);
            text += cell.Part == 0 ? " NN " : " LIN ";
            // The criterion text was fetched with its marks, which are removed here for the whole
            // line at once.
            text = Plain(text);
        }
        return text;
    };
    std::string text = line(true);
    const std::string worst = line(false);
    // The line break is added after Plain() has run, since that would remove it. A best and a
    // worst cell exist for the same models, so the text never begins with the break.
    if (!worst.empty()) text += "\r\n" + worst;
    return text;
}

std::string TBack_Testing_Info::ResultCellText(std::uint8_t DisplayMode, int Model, double Value,
                                               int Criterion, int Part, int Output) const
{
    const TBT_Model_Info& model = Models.at(static_cast<std::size_t>(Model));
    const TBT_Test_Info& criterion = Criteria.at(static_cast<std::size_t>(Criterion));
    const TBT_Score& score = Scores(Model, Output, Part, Criterion);
    const std::int32_t c = criterion.Kind;
    // The counts come from the stored scores, so ScoreResults must have run for them to mean
    // anything. Value is supplied by the caller and is not compared with the score.
    const std::string counts = " (+" + Int(score.Right) + "/-" + Int(score.Wrong) + ")";
    std::string text = Part == 0 ? "Neural Net (" + Int(model.Hidden) + " hidden)" : "Linear Model";
    if (model.IntervalKind == 1) text += "<br>train " + Int(model.Bars) + " bars before LBC";
    if (model.IntervalKind == 2) text += "<br>multiframe sm=" + F("%f", model.Smoothing);
    // Criteria of these kinds show no forecast length, and their value appears in mode 0 only.
    if (c == 1 || c == 3 || c == 5 || c == 6 || c > 9) {
        if (c == 1) text += "<br>Next Day Forecast";
        if (c == 6) text += "<br>Primary Movement Direction";
        if (DisplayMode == 0) text += "<br>Chi Sq=" + F("%5.4f", Value) + counts;
    } else if (c == 9) {
        text += "<br>forecast on " + Int(criterion.Horizon) + " bars";
        if (DisplayMode == 1) text += "<br>Av. Variance=" + F("%5.4f", Value);
        if (DisplayMode == 2) text += "<br>Norm. Deviation=" + F("%5.4f", Value);
        // Variance has no chi-square, so the whole text is dropped, including the model lines
        // already written.
        if (DisplayMode == 0) text.clear();
    } else {
        text += "<br>forecast on " + Int(criterion.Horizon) + " bars";
        if (DisplayMode == 0) text += "<br>Chi Sq=" + F("%5.1f", Value) + counts;
        if (DisplayMode == 1) text += "<br>Av. Correlation=" + F("%5.4f", Value) + counts;
        if (DisplayMode == 2) text += "<br>Norm. Deviation=" + F("%5.4f", Value);
    }
    return CutToCapacity(text);
}

// Walks the cells of every model with the given display name and returns the leading one, leaving
// out the cell in Skip if there is one. When nothing qualifies, Found holds -1 indexes and Result
// keeps its start value, so Found is what tells whether Result is a score.
void TBack_Testing_Info::SearchModelCells(std::string_view DisplayName, std::uint8_t DisplayMode,
                                          double InitialLow, const TBTCellIndex* Skip, TBTCellIndex& Found,
                                          double& Result) const
{
    const std::string wanted = UpperCaseAscii(DisplayName);
    double bestVariance = 1e20;
    Result = DisplayMode == 2 ? InitialLow : -10000.0;
    Found = {};
    for (int i = 0; i < ModelCount(); ++i) {
        if (UpperCaseAscii(BackTestModelText(Models[static_cast<std::size_t>(i)], 1001)) != wanted) continue;
        for (int j = 0; j < OutputCount(); ++j)
            for (int k = 0; k < 2; ++k)
                for (int m = 0; m < CriteriaCount(); ++m) {
                    const TBTCellIndex here{i, j, k, m};
                    if (Skip && here == *Skip) continue;
                    const double v = ScoreDisplayValue(Scores(i, j, k, m), DisplayMode);
                    if (v == EmptyValue) continue;
                    if (Criteria[static_cast<std::size_t>(m)].Kind == btVariance) {
                        // For variance the smaller value is better, hence a limit of its own that
                        // starts very high.
                        if (v < bestVariance) {
                            bestVariance = v;
                            Result = v;
                            Found = here;
                        }
                    } else if (DisplayMode == 2 ? v < Result : v > Result) {
                        Result = v;
                        Found = here;
                    }
                }
    }
}

double TBack_Testing_Info::BestValueOfModel(std::string_view DisplayName, std::uint8_t DisplayMode) const
{
    TBTCellIndex found;
    double result = 0.0;
    // Without a match the search hands back its start value, 1e14 in mode 2 and -10000 in the
    // other modes.
    SearchModelCells(DisplayName, DisplayMode, 1e14, nullptr, found, result);
    return result == EmptyValue ? -1000.0 : result;
}

TBTBestTwo TBack_Testing_Info::BestTwoOfModel(std::uint8_t DisplayMode, std::string_view DisplayName) const
{
    TBTBestTwo two;
    double value = EmptyValue;
    SearchModelCells(DisplayName, DisplayMode, 1e18, nullptr, two.First, value);
    two.Value = value;
    if (two.First.Model < 0) return two;
    // The second search runs over the same cells without the first one found, so the runner-up may
    // belong to the same model with another output, part or criterion.
    SearchModelCells(DisplayName, DisplayMode, 1e18, &two.First, two.Second, value);
    // Value is that of the second cell when there is one, else that of the first. The test is
    // needed because a search without a match overwrites value with its start value.
    if (two.Second.Model >= 0) two.Value = value;
    return two;
}

} // namespace qv
