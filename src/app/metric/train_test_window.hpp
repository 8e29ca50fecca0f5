#pragma once
// The walk-back window of cycle verification: the astro-cycle windows test a cycle of period p on
// earlier stretches of the history. Step k = 0 is the testing stretch of V periods (the criteria's
// verification cycles) that ends at the LBC; k = 1 the stretch before it, and so on: each step moves
// the window back by V periods, and the training stretch of C periods (the projection cycles) lies
// just before its testing stretch. No moment is taken earlier than the criteria's restriction in
// bars before the LBC.
#include "app/metric/composite_criteria.hpp"

namespace qv {

class TFindDynamic;

// Price bars (nearest to each moment) of the window of step k >= 0 for a period of PeriodDays days
// before the LBC moment LBC: the training start, training end and testing end. With algorithm 0 the
// training always starts at bar 1. False for an empty period (1e10 or 0), when a bar cannot be found,
// the training stretch is shorter than 25 bars, the testing stretch shorter than 10, or the training
// moments span fewer than two periods.
bool FindTrainTestWindow(const CompositeCriteriaRec& Criteria, const TFindDynamic& D, double LBC,
                         double PeriodDays, int K, int& TrainStart, int& TrainEnd, int& TestEnd);
// The same in grid indices of the astro series object (-1 for a moment outside its grid).
bool FindTrainTestWindowJD(const CompositeCriteriaRec& Criteria, const TFindDynamic& D, double LBC,
                           double PeriodDays, int K, int& TrainStart, int& TrainEnd, int& TestEnd);

} // namespace qv
