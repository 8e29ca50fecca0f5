#pragma once
// TOrvuDoubleList: the program's list of doubles (bar values, model outputs, selections), with its
// statistics, smoothing, angle series and zigzag turns. An item equal to 1e10 is empty: the list
// operations store, move and sort it like any number; the statistics skip it and answer 1e10 for
// "no result".
#include <cstdint>
#include <vector>

namespace qv {

class TOrvuIntegerList;

class TOrvuDoubleList
{
public:
    TOrvuDoubleList();
    static TOrvuDoubleList CreateCopy(const TOrvuDoubleList& Source);
    TOrvuDoubleList(const TOrvuDoubleList&) = default;
    TOrvuDoubleList& operator=(const TOrvuDoubleList&) = default;
    virtual ~TOrvuDoubleList() = default;

    // --- storage and list operations ---
    virtual void Add(double Value);
    virtual void Clear();
    virtual void Delete(int Index);       // std::out_of_range outside 0..Count-1
    void Insert(int Index, double Value); // std::out_of_range outside 0..Count
    int Count() const { return static_cast<int>(items_.size()); }
    double GetItem(int Index) const; // std::out_of_range outside 0..Count-1
    void SetItem(int Index, double Value);
    void Fill(double Value);
    void CopyFrom(const TOrvuDoubleList& Source);
    // Inserts Value at the front, then drops the last item (one at most) when Count exceeds Max.
    void PushFrontBounded(int Max, double Value);
    // -1 ascending, 1 descending, anything else leaves the list as it is. Stable: equal items keep
    // their order. Empty items sort as the number 1e10.
    void Sort(std::int8_t Direction);

    const std::vector<double>& Items() const { return items_; }
    int ElementSize() const { return elementSize_; }
    double EmptyValueField() const { return emptyValue_; }

    // --- extremes ---
    void MinMax(double& Min, double& Max) const;
    void MinMaxExcluding(double& Min, double& Max, double Skip) const;
    void MinMaxInRange(double& Min, double& Max, double Skip, int From, int To) const;
    // Extremes of the central Percent percent: repeatedly drops the smallest and the largest item.
    void MinMaxTrimmed(std::uint8_t Percent, int MaxRemoved, double& Min, double& Max) const;

    // --- counts and means ---
    double PositivePercent(int& Positives, int& Negatives) const;
    int CountNonZeroRuns() const;
    double Mean() const;
    double MeanAbs() const;
    double MeanInRange(int From, int To) const;
    double TrimmedMeanAbs(std::uint8_t Percent) const;
    double StdDev(std::uint8_t Kind) const; // Kind 0 divides by n, Kind 1 by n - 1
    double AutoCovariance(int Lag, std::uint8_t Kind) const;
    void SkewnessKurtosis(long double& Skewness, long double& Kurtosis, std::uint8_t Kind) const;

    // --- trend, range and entropy ---
    bool LinearTrend(double& Slope, double& Intercept) const;
    double RescaledRange() const;
    double CumulativeTrendRms() const;
    double TotalVariation() const;
    double EntropyCore() const;
    double Entropy(std::uint8_t Kind) const;
    double PredictNextLinear(int Order) const;

    // --- angles ---
    double AngularTravel() const;
    void UnwrapAngles();

    // --- transforms, searches and turning points ---
    void Smooth(int Period, int Kind);
    void SignFlipFilter(int Window, int Limit);
    void BestSignFlip(int MaxWindow, int& BestWindow, int& BestLimit) const;
    // Marks gets Count items: -1 at a low, 1 at a high, 0 elsewhere.
    void ZigzagTurns(int From, int To, TOrvuIntegerList& Marks, double Threshold) const;

protected:
    std::vector<double> items_;

private:
    int elementSize_ = 8;
    double emptyValue_ = 1e10;
};

} // namespace qv
