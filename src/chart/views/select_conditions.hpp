#pragma once
// The interval selection's conditions over the values of one slot at the program's bar indices
// 1..N: rises, falls or changes by a percentage between neighbours, turning points of the values or
// of their smoothed curve, and zero crossings. Marks go into a mask of one byte per bar index
// (Mask[k] for bar k, entry 0 unused), which only gains bars.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int SelectConditionCount = 10;
// The condition list's texts, in its order.
extern const char* const SelectConditionNames[SelectConditionCount];

// Marks the bars that meet condition Condition (0..9) in Mask (sized N + 1 at least): Values[k] is
// v(k) for k = 1..N (Values[0] unused; 1e10 empty). Percent p of conditions 0..2; Window w of the
// others (bars k - w + 1 .. k + w - 1 marked, cut to 1..N). Conditions 7..9 read Smoothed (the
// values smoothed, same layout) instead of Values. Progress (may be empty) gets k x 100 / N every
// fifth k.
void MarkSelectCondition(const std::vector<double>& Values, const std::vector<double>* Smoothed,
                         int Condition, double Percent, int Window, std::vector<std::uint8_t>& Mask,
                         const std::function<void(int)>& Progress = {});
// The values smoothed by the centred weighted mean of the window (TDArray's method 2); the same
// layout (entry 0 unused).
std::vector<double> SmoothSelectValues(const std::vector<double>& Values, int Window);
// The answer to "Window=" read as a whole number of at least 0 (cut to 20 characters); false when
// it is not one, so the question is asked again.
bool ReadSmoothWindow(const std::string& Answer, int& Window);
// "3 intervals  occupied 12%": the interval count and the per cent of the N bars they hold; empty
// without intervals.
std::string SelectInformationText(int Intervals, int Occupied, int N);

} // namespace qv
