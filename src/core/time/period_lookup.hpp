#pragma once
// Which of a list of periods is in force at a moment, found by halves whatever the order of the
// periods.
//
// The periods are given by their beginnings B[0..n-1] in list order. Period i < n-1 holds the
// moments B[i] <= X < B[i+1] (none when B[i+1] <= B[i]), the last period every moment from B[n-1]
// on. Where several hold X (beginnings out of order), the choice says which one is in force: the
// latest in list order (the last period first, then the last pair around X) or the earliest (the
// first pair around X, the last period only where no pair holds it). With ascending beginnings at
// most one period holds a moment and both choices agree.
//
// Between two neighbouring beginnings in value order the answer cannot change, so the lookup keeps
// the distinct beginnings in ascending order with the period in force from each of them on: a
// lookup is one binary search. Building sorts the beginnings once; a beginning appended at or after
// the others extends the table in constant time, any other rebuilds it.
#include <cstdint>
#include <vector>

namespace qv {

enum class PeriodChoice {
    Latest,   // the period latest in list order that holds the moment
    Earliest, // the period earliest in list order that holds the moment
};

class TPeriodLookup
{
public:
    explicit TPeriodLookup(PeriodChoice Choice = PeriodChoice::Latest) : choice_(Choice) {}
    TPeriodLookup(std::vector<double> Begins, PeriodChoice Choice);

    // The period in force at X; -1 before every period that can hold it, for NaN and for no periods.
    int At(double X) const;

    void Append(double Begin);
    void Clear();
    std::size_t Size() const { return begins_.size(); }
    // Whether every beginning is a number at or after the one before.
    bool Ascending() const { return ascending_; }

private:
    void Rebuild();

    PeriodChoice choice_;
    std::vector<double> begins_; // in list order
    bool ascending_ = true;
    std::vector<double> from_;         // the distinct beginnings that are numbers, ascending
    std::vector<std::int32_t> period_; // the period in force from from_[k] up to from_[k + 1]
};

} // namespace qv
