#pragma once
// Fundamental series: dated outside data (economic figures, reports, any dated numbers) that the
// fundamental events read. They come from the folder "Fundamentals" of the program folder:
//
// - continuous series, files "*.fnd": records of 16 bytes, no header, each two little-endian IEEE
//   doubles X (the moment, Julian centuries since 1900.0) and Y (the value); the value at any moment
//   is interpolated between the data points. A truncated last record is ignored.
// - discrete series, files "*.fnd_d": text, one data point a line, each an occurrence that falls into
//   one bar or none. Every line is upper-cased first. A line beginning with "/" is a comment;
//   "COL=n" sets the value word of the following lines (words counted from 1 over the whole line,
//   date and time included; a number that does not parse gives -1, the default word); "TIME=h" sets
//   the running time of day in decimal hours (12.0 when it does not parse). Any other line is a data
//   line of words separated by blanks: word 1 the date, month, day and year separated by "." or "/";
//   a word 2 with ":" is the time hh:mm (hh 12 and mm 0 when they do not parse), which also becomes
//   the running time, and the default value word is then word 3, else word 2 (the line takes the
//   running time, 12.0 at the start). The value word has its "%" removed and is read as a number, a
//   decimal comma accepted; a missing or unreadable value gives 1.0, so a file may list bare dates.
//   A line whose date is no calendar date (three whole numbers, month 1..12, day 1..31) is skipped
//   and changes nothing: a blank line or a typo adds no point at a made-up moment.
//
// A series' name is its file name without the folder, cut at the first ".": "cpi.fnd" is "CPI" to
// every look-up, which compares names upper-cased. Points keep their file order; when their X values
// never decrease (checked as the file is read) the look-ups bisect, otherwise they walk the points
// from the first; both give the first point or segment in file order.
//
// All series are loaded together, once per run, by LoadFundamentals (the event series evaluator calls
// it when it first meets a fundamental event); files added to the folder later are seen at the next
// run. Nothing is shown to the user: a missing folder or file gives no series (or an empty one), and
// events whose series is missing get the empty value 1e10.
#include "core/lists/pair_lists.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

// The folder of the series, inside the program folder.
inline constexpr std::string_view FundamentalsFolder = "Fundamentals";

// A continuous series.
class TOneFundamentalContinue : public TOrvuDoubleAndDoubleList
{
public:
    TOneFundamentalContinue() = default;
    // Sets Name from the file name (a program name, see program_paths.hpp) and reads the file when
    // it exists; a missing or unreadable file gives an empty series, a read error keeps the points
    // read before it.
    explicit TOneFundamentalContinue(const std::string& FileName);

    std::string Name; // at most 255 characters

    // Y at T, interpolated linearly between the two neighbouring points; 1e10 outside the series.
    double ValueAt(double T) const;
    // Y[i+1] - Y[i] of the first neighbours whose X enclose T (one of them may equal T); 1e10 when
    // none does.
    double ChangeAt(double T) const;

    // A series filled or changed otherwise than by reading its file walks its points until this
    // tells the look-ups that they may bisect.
    void CheckXOrder() { xIncreasing_ = XNonDecreasing(); }

private:
    bool xIncreasing_ = false;
};

// A discrete series.
class TOneFundamentalDisckret : public TOrvuDoubleAndDoubleList
{
public:
    TOneFundamentalDisckret() = default;
    // As the continuous series; the text is read line by line as described above.
    explicit TOneFundamentalDisckret(const std::string& FileName);

    std::string Name; // at most 255 characters

    // The Y of the first point with T <= X < T + W (the bar that begins at T and lasts W), its X
    // into XFound; 1e10, XFound unchanged, when no point falls into the span.
    double ValueInSpan(double T, double W, double& XFound) const;
    // The first point i from the second on with T <= X[i] < T + W: with Mode 1 the size of its rise
    // Y[i] - Y[i-1] when Y[i] > Y[i-1], with Mode 2 the size of its fall when Y[i] < Y[i-1];
    // otherwise 1e10. XFound receives X[i] with a result, else 1e10.
    double ChangeInSpan(int Mode, double T, double W, double& XFound) const;

    void CheckXOrder() { xIncreasing_ = XNonDecreasing(); }

    // Reads one line into the series (the reader of "*.fnd_d" files, line by line); the running
    // column and time live in the reader's state.
    struct LineState
    {
        int Column = -1;    // -1: the default word
        double Hour = 12.0; // the running time of day
    };
    void ReadLine(std::string_view Line, LineState& State);

private:
    int FirstInSpan(int From, double T, double W) const;

    bool xIncreasing_ = false;
};

// The program-wide list of every loaded series: the continuous ones in the order of their file
// names, then the discrete ones. Look-ups by name take the first series of that name and class.
class TFundamentalSeries
{
public:
    void Add(std::unique_ptr<TOneFundamentalContinue> Series);
    void Add(std::unique_ptr<TOneFundamentalDisckret> Series);

    int ContinuousCount() const { return static_cast<int>(continuous_.size()); }
    int DiscreteCount() const { return static_cast<int>(discrete_.size()); }
    const TOneFundamentalContinue& Continuous(int I) const
    {
        return *continuous_.at(static_cast<std::size_t>(I));
    }
    const TOneFundamentalDisckret& Discrete(int I) const
    {
        return *discrete_.at(static_cast<std::size_t>(I));
    }

    // The series of that name (compared upper-cased), nullptr when none.
    const TOneFundamentalContinue* FindContinuous(std::string_view Name) const;
    const TOneFundamentalDisckret* FindDiscrete(std::string_view Name) const;

private:
    std::vector<std::unique_ptr<TOneFundamentalContinue>> continuous_;
    std::vector<std::unique_ptr<TOneFundamentalDisckret>> discrete_;
    std::unordered_map<std::string, std::size_t> continuousByName_, discreteByName_;
};

// The list, nullptr until LoadFundamentals made it.
const TFundamentalSeries* FundamentalSeries();

// Makes the list and reads every "*.fnd", then every "*.fnd_d" file of the folder, each pattern in
// name order; nothing when the list exists already. A file that cannot be read gives an empty series
// and the other files are still read.
void LoadFundamentals();
// Frees the list and its series (at the end of the run; tests load again after it).
void FreeFundamentals();

// Look-ups by name; 1e10 when the list does not exist or has no series of that name and class.
double FundamentalValue(std::string_view Name, double T);
double FundamentalChange(std::string_view Name, double T);
double DiscreteFundamentalValue(std::string_view Name, double T, double W, double& XFound);
double DiscreteFundamentalChange(std::string_view Name, int Mode, double T, double W, double& XFound);

// The names other units use for the same routines (same arguments).
inline void LoadFundamentalSeries()
{
    LoadFundamentals();
}
inline double FundamentalValueAt(std::string_view Name, double T)
{
    return FundamentalValue(Name, T);
}
inline double FundamentalRateAt(std::string_view Name, double T)
{
    return FundamentalChange(Name, T);
}

} // namespace qv
