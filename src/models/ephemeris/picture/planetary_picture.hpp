#pragma once
// The planetary picture of the "Planetary Picture Time" window: a signed, weighted sum of continuous
// body positions (2 x Jupiter - Saturn + Sun / 3), its value series at half-day steps over the astro
// series object's range and at the moments of the bars, and the search for the picture times: the
// moments at which the value reaches a ladder of targets one step apart from one or two anchors,
// with their colours and labels.
//
// Positions come through a function (body, moment) -> continuous degrees or 1e10; the window passes
// the program's planetary-time object, tests their own. The window's controls that the search reads
// and writes back travel in TPictureSettings.
#include "core/lists/byte_set.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TPlanetary_T;

// Half a day in Julian centuries: 1 / 73050.
inline constexpr double PictureStep = 1.0 / 73050.0;
// One day in Julian centuries.
inline constexpr double PictureDay = 2.737850787e-05;

struct TPictureTerm
{
    double Coefficient = 1;
    int Body = 0;
};

using PicturePositions = std::function<double(int Body, double T)>;
// The positions of the program's planetary-time object for a source (0 geocentric, 1 heliocentric)
// at the exchange's place (decimal degrees).
PicturePositions PlanetaryTimePositions(TPlanetary_T& Object, int Source, double Longitude, double Latitude);

// The controls the search reads and the three it fills after a variable-step search.
struct TPictureSettings
{
    int StepMode = 0;      // 0 "Variable step", 1 "Fixes step"
    double StepDms = 30;   // packed D.MMSS degrees
    double InitialDms = 0; // degrees within a sign, packed D.MMSS
    int SignIndex = 0;     // 0 Aries .. 11 Pisces
    int BackSteps = 10, ForwardSteps = 10;
    int LabelKind = 0; // 0 "point step", 1 "point posit."
    platform::TColor BackColour = platform::RGBColor(0, 0, 255);
    platform::TColor ForwardColour = platform::RGBColor(255, 0, 0);
    platform::TColor ShadowColour = 0xC080FF;
};

struct TPictureTime
{
    double T = 0;
    platform::TColor Colour = 0;
    std::string Label;
};

class TPlanetaryPicture
{
public:
    std::vector<TPictureTerm> Terms;
    // The picture is defined when a term uses a body.
    bool Defined() const { return !Terms.empty(); }
    TByteSet BodySet() const;

    // Sum of coefficient x position over the terms whose position is not empty; not reduced.
    double PictureValue(const PicturePositions& Positions, double T) const;

    // The half-day series from TMin to the first sample past TMax, then the bar values (entry 0
    // empty, entry i at BarMoments[i - 1]). Progress hears 0..100 every 90 samples and bars.
    void BuildSeries(const PicturePositions& Positions, double TMin, double TMax,
                     const std::vector<double>& BarMoments, const std::function<void(int)>& Progress = {});
    void ClearSeries();
    double T0 = 0;
    std::vector<double> Samples;
    std::vector<double> BarValues;

    // The value at T through the parabola of samples i, i + 1, i + 2 (i = trunc((T - T0) / h)); 1e10
    // outside 0 <= i <= count - 3.
    double ValueAt(double T) const;
    // Every crossing of the target in series order (a target equal to a sample is met twice).
    std::vector<double> Crossings(double Target) const;
    double NearestCrossing(double TRef, double Target) const;
    double NearestAngleCrossing(double TRef, double Target) const;

    // The times list: the two anchors first.
    std::vector<TPictureTime> Times;
    double T1 = 1e10, T2 = 1e10;
    int B1 = 0, B2 = 0;

    void AddCrossings(platform::TColor Colour, const std::string& Label, double Target,
                      const TPictureSettings& S);
    void AddAnchors(double V2, double V1, double AnchorT2, double AnchorT1, const TPictureSettings& S);
    // The searches; they write the step, initial degrees and sign of a variable-step search into S.
    void TimesByVariableStep(double AnchorT2, double AnchorT1, TPictureSettings& S);
    void TimesByFixedStep(double Step, double T2Ref, double AnchorT1, const TPictureSettings& S);
    void BeginAtAngle(double Step, double Angle, double TRef, const TPictureSettings& S);
    // The one entry after a change: the bar positions of the anchors (BarPosition: the rounded
    // fractional bar of a moment), the search of the step mode; with KeepControls false the three
    // controls a variable-step search writes are put back afterwards.
    void RecalcTimes(bool KeepControls, double AnchorT2, double AnchorT1, TPictureSettings& S,
                     const std::function<int(double)>& BarPosition = {});

    // The label of a position: the zodiacal text of style 201 of the value reduced to 0..360 plus
    // 0.00001.
    static std::string PositionLabel(double Value);
    // The label of an offset: degrees and minutes (style 1).
    static std::string StepLabel(double Offset);
};

} // namespace qv

namespace qv {

// A picture as the library and the settings file keep it: the formula text (at most 255 characters),
// the display text, the terms and the body set.
struct TPictureDefinition
{
    std::string Formula;
    std::string Display;
    std::vector<TPictureTerm> Terms;
    TByteSet Bodies;
};

// Fields separated and ended by character 1: formula, display, the terms (body, character 2, the
// compact coefficient, character 3 each), the body set (each member 0..100 and character 2). An empty
// formula gives the empty text.
std::string PictureToText(const TPictureDefinition& Picture);
// The inverse; an unreadable coefficient reads as 0, and a term or set member whose body number is no
// integer is dropped.
TPictureDefinition PictureFromText(const std::string& Text);

} // namespace qv
