#pragma once
// Horary evaluation: the neighbouring moments of a bar are not the real ones but the current
// positions moved on by each body's nominal daily motion, so that an aspect is judged from the
// bodies' motion at the moment alone.
#include "core/chart/chart_record.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <array>

namespace qv {

// Nominal daily motions in degrees per day by body slot: Sun 1, Moon 12, Mercury 2, Venus 1.5, Mars 0.5,
// Jupiter 0.3, Saturn 0.2, Uranus 0.1, Neptune 0.07, Pluto 0.05; slots 10..39 do not move.
inline constexpr std::array<double, ChartSlotCount> HorarySpeeds = {1.0, 12.0, 2.0, 1.5,  0.5,
                                                                    0.3, 0.2,  0.1, 0.07, 0.05};

// Working copies of the previous, next and second-next records of both sides of a context, with the
// ecliptic longitude of every body whose current longitude L is not empty replaced by L - v s, L + v s
// and L + 2 v s reduced to 0..360 (v its HorarySpeeds entry, s ChartStepDays on the natal side and
// BarStepDays on the transit side; transit longitudes stored back as 6-byte reals). Every other value
// is the original's, and the current records are the caller's own. Context() is the context the
// evaluation reads; the object stays where it was made while that context is used.
class HoraryRecords
{
public:
    explicit HoraryRecords(const EvaluationContext& Original);
    HoraryRecords(const HoraryRecords&) = delete;
    HoraryRecords& operator=(const HoraryRecords&) = delete;

    const EvaluationContext& Context() const { return context_; }

private:
    TBarPositions prevBar_, nextBar_, nextBar2_;
    TChartRecord chartPrev_, chartNext_, chartNext2_;
    EvaluationContext context_;
};

} // namespace qv
