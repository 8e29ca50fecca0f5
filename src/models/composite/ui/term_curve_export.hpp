#pragma once
// The term curve of either composite window handed to "Save Time Series", one point a bar.

namespace qv {

class TDArray;
class TFindDynamic;

// Shows "Save Time Series" modally with the non-empty values of TermCurve at the moments of the
// series' bars 1..TableBars (as far as the curve reaches).
void ExportTermCurve(TFindDynamic& FindDynamic, const TDArray& TermCurve);

} // namespace qv
