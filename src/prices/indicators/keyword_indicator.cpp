/*
 * Turns a colon-separated keyword text into one oscillator value per bar. The text is capitalised
 * and split into words; the first picks the calculation, the others give its lengths. RSI copies
 * the closes into a 1-based array for RsiOfCloses, while the three stochastic keywords share
 * FastStochastic and differ only in the smoothing passes that follow. Both routes fill one 1-based
 * result, which is copied to the 0-based output list at the end.
 */
#include "prices/indicators/keyword_indicator.hpp"

#include "core/lists/double_list.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "prices/indicators/rsi.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"

#include <deque>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Has(double v)
{
    return v != E;
}

// The stochastic %K of every bar (1-based): the lowest Low and highest High of the N bars ending at
// it (fewer at the start) by two monotone queues, so that the cost does not grow with N.
void FastStochastic(const std::vector<const TSingle_Time_Set*>& Bars, int N, TTempArray& K)
{
    const int n = static_cast<int>(Bars.size());
    K.SetCount(n);
    K.Fill(E);
    if (N <= 0) return;
    std::deque<int> lows, highs; // indices of present Lows rising, of present Highs falling
    for (int i = 1; i <= n; ++i) {
        const TSingle_Time_Set& b = *Bars[static_cast<std::size_t>(i - 1)];
        if (Has(b.Low())) {
            // An older Low that is equal or higher can never be the minimum again, since the newer
            // one stays in the window longer.
            while (!lows.empty() && Bars[static_cast<std::size_t>(lows.back() - 1)]->Low() >= b.Low())
                lows.pop_back();
            lows.push_back(i);
        }
        if (Has(b.High())) {
            while (!highs.empty() && Bars[static_cast<std::size_t>(highs.back() - 1)]->High() <= b.High())
                highs.pop_back();
            highs.push_back(i);
        }
        // With N = 3 at bar 5, indices up to 2 leave, so bars 3 to 5 remain.
        while (!lows.empty() && lows.front() <= i - N)
            lows.pop_front();
        while (!highs.empty() && highs.front() <= i - N)
            highs.pop_front();
        // Tested after the queues are updated, so a bar without a Close still lends its Low and
        // High to later windows.
        if (lows.empty() || highs.empty() || !Has(b.Close())) continue;
        const double L = Bars[static_cast<std::size_t>(lows.front() - 1)]->Low();
        const double H = Bars[static_cast<std::size_t>(highs.front() - 1)]->High();
        // A flat window stays empty rather than dividing by zero. With L = 10, H = 20 and a Close
        // of 15, %K is 50.
        if (H != L) K[i] = (b.Close() - L) * 100.0 / (H - L);
    }
}

// The default replaces only unreadable text: "RSI:0" passes 0 on, which leaves every value empty.
int NumberOr(std::string_view Word, int Default)
{
    std::int32_t v = 0;
    return TextToIntOk(Word, v) ? v : Default;
}

} // namespace

bool CalcKeywordIndicator(const std::vector<const TSingle_Time_Set*>& Bars, std::string_view Text,
                          TOrvuDoubleList& Values)
{
    const int n = static_cast<int>(Bars.size());
    Values.Clear();
    // Filled before the keyword is examined, so the early false return already leaves one empty
    // value per bar.
    for (int i = 0; i < n; ++i)
        Values.Add(E);
    const std::string upper = UpperCaseAscii(Text);
    const CharSet colon = MakeCharSet(":");
    const std::string word = ExtractWord(1, upper, colon);
    const std::string second = ExtractWord(2, upper, colon);
    const std::string third = ExtractWord(3, upper, colon);

    std::vector<double> result(static_cast<std::size_t>(n) + 1, E); // 1-based
    if (word == "RSI") {
        std::vector<double> closes(static_cast<std::size_t>(n) + 1, E);
        for (int i = 1; i <= n; ++i)
            closes[static_cast<std::size_t>(i)] = Bars[static_cast<std::size_t>(i - 1)]->Close();
        RsiOfCloses(closes, NumberOr(second, 14), result);
    } else if (word == "KFAST" || word == "DFAST" || word == "DSLOW") {
        TTempArray k, work;
        FastStochastic(Bars, NumberOr(second, 5), k);
        if (word == "DFAST") k.Smooth(NumberOr(third, 3), 0, work);
        if (word == "DSLOW") {
            k.Smooth(3, 0, work);
            k.Smooth(NumberOr(third, 3), 0, work);
        }
        for (int i = 1; i <= n; ++i)
            result[static_cast<std::size_t>(i)] = k[i];
    } else {
        return false;
    }
    for (int i = 1; i <= n; ++i)
        Values.SetItem(i - 1, result[static_cast<std::size_t>(i)]);
    return true;
}

} // namespace qv
