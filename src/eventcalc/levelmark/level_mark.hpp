#pragma once
// The level mark: the moment the user marked on the main chart, and the interval of grid bars the
// main chart selects; one program-wide record. Also the price under the cursor on the main chart.
#include "core/base/empty_value.hpp"

#include <cstdint>

namespace qv {

struct TLevelMark
{
    std::int32_t Index = -1; // grid index of the marked moment; -1 when none
    std::int32_t First = 0;  // first and last grid index of a selected interval
    std::int32_t Last = 0;
    std::int32_t Kind = 0;
    double Value = EmptyValue; // the marked moment; 1e10 when none
};

inline TLevelMark LevelMark;
// The price under the cursor on the main chart; 1e10 while none.
inline double MousePrice = EmptyValue;
// The moment under the mouse on a chart of the grid (the windows broadcast 1351 after setting it);
// 1e10 while none.
inline double ChartCursorMoment = EmptyValue;
// The main chart's mouse tools' name for it.
inline double& MouseMoment = ChartCursorMoment;

// Index, Kind and Value; First and Last stay.
inline void SetLevelMark(TLevelMark& Mark, std::int32_t Index, std::int32_t Kind, double Value)
{
    Mark.Index = Index;
    Mark.Kind = Kind;
    Mark.Value = Value;
}

inline double GetLevelMark(const TLevelMark& Mark)
{
    return Mark.Value;
}

} // namespace qv
