#include "program/ui/bridges/fam_composite.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/fam/fam_window.hpp"
#include "models/composite/version1/painting/term_diagram.hpp"
#include "models/composite/version1/term_calculation.hpp"

#include <algorithm>
#include <memory>

namespace qv {

namespace {

// The last term computed, kept while the pair, coordinate, series and LBC stay the same (a repaint
// does not compute it again).
struct FamTerm
{
    const TFindDynamic* Series = nullptr;
    int Bars = -1;
    composite1::TermSettings Settings;
    std::unique_ptr<composite1::TermCalculation> Calc;
};

bool SameTerm(const FamTerm& T, const TFindDynamic* Series, const composite1::TermSettings& S)
{
    return T.Calc && T.Series == Series && T.Bars == Series->TableBars() && T.Settings.BodyA == S.BodyA &&
           T.Settings.BodyB == S.BodyB && T.Settings.CoordinateItem == S.CoordinateItem &&
           T.Settings.LBCIndex == S.LBCIndex && T.Settings.LBC == S.LBC;
}

} // namespace

void InstallFamCompositeDiagram()
{
    FamCompositeDiagram() = [](platform::Canvas& Canvas, const TRect& Rect, TFindDynamic* Series,
                               TPredictorProfile* Profile, int Body1, int Body2, int Coordinate) {
        if (!Series || !Series->TableComputed) return;
        static FamTerm term;
        composite1::TermSettings s;
        s.BodyA = Body1;
        s.BodyB = Body2;
        s.CoordinateItem = Coordinate == 2 ? 2 : 0; // "Helio" or "Geo" of the coordinate list
        s.Index = DefaultRpoDescriptor;
        if (Profile) {
            s.LBC = Profile->GetLBC();
            s.LBCIndex = std::max(Profile->CalcLBCIndex(), 1);
            s.TestBorderIndex = Profile->CalcTestBorderIndex();
        }
        if (!SameTerm(term, Series, s)) {
            term.Series = Series;
            term.Bars = Series->TableBars();
            term.Settings = s;
            term.Calc = std::make_unique<composite1::TermCalculation>(Series->TableBars());
            term.Calc->CalcTerm(Series, term.Settings);
        }
        composite1::TermDiagramState state;
        state.Calc = term.Calc.get();
        state.Settings = &term.Settings;
        state.Series = Series;
        // Another window's picture: cleared white, the active-zones band allowed, no title line.
        composite1::PaintTermDiagram(state, Canvas, Rect, true, true, true);
    };
}

} // namespace qv
