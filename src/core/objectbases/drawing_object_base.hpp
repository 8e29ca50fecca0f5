#pragma once
// The root of the chart drawing objects. The low layers hold and pass drawing objects through this
// base: a price series owns its figures as TPrimitiveAbstract and asks them, through the virtual
// operations below, for their distance to a mouse point, tells them where they were grabbed, shows
// their kind's name and stores them in settings sections; the main chart's mouse tools feed a new
// figure its clicks. The chart subsystem's TPrimitive gives these operations their meaning; the base
// answers neutrally (no distance, no name, nothing stored or read, no clicks needed).
//
// Times are in the figure's own unit: moments (Julian centuries) on a chart whose time axis shows
// dates (time unit 0), fractional bar numbers on one that shows bars (time unit 1).
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>

namespace qv {

class TSpecIniFile;

// "Enable/Disable High/Low Auto Catching": a figure's placed or dragged point is caught on the high
// or the low of a bar near it.
inline bool HighLowAutoCatching = false;

class TPrimitiveAbstract
{
public:
    TPrimitiveAbstract() = default;
    virtual ~TPrimitiveAbstract() = default;
    TPrimitiveAbstract(const TPrimitiveAbstract&) = delete;
    TPrimitiveAbstract& operator=(const TPrimitiveAbstract&) = delete;

    // The pixel distance of the figure from the mouse point (X, Y) of a chart rectangle that shows
    // the times T1..T2 from left to right and the prices P1..P2 from bottom to top; 1e10 when the
    // figure cannot be picked there (another time unit, not complete).
    virtual double HitDistance(const TRect& Rect, int X, int Y, int TimeUnit, double T1, double T2, double P1,
                               double P2)
    {
        (void)Rect, (void)X, (void)Y, (void)TimeUnit, (void)T1, (void)T2, (void)P1, (void)P2;
        return EmptyValue;
    }
    // The figure was picked with the mouse at Time and Price: the anchor point nearest to it (within
    // the pick tolerance) is grabbed.
    virtual void GrabPoint(const TRect& Rect, int TimeUnit, double Time, double Price, double T1, double T2,
                           double P1, double P2)
    {
        (void)Rect, (void)TimeUnit, (void)Time, (void)Price, (void)T1, (void)T2, (void)P1, (void)P2;
    }

    // The display name of the figure's kind (the list that lets the user choose among figures).
    virtual std::string GetKindName() const { return {}; }

    // Writes the figure's keys into the section, and reads them back (ReadRatios: the Fibonacci ratio
    // table is read too).
    virtual void SaveToIni(TSpecIniFile& Ini, const std::string& Section) const { (void)Ini, (void)Section; }
    virtual void LoadFromIni(const TSpecIniFile& Ini, const std::string& Section, bool ReadRatios)
    {
        (void)Ini, (void)Section, (void)ReadRatios;
    }

    // The history lost its Count oldest bars: anchors held as bar numbers move back by Count.
    virtual void ShiftBars(int Count) { (void)Count; }

    // --- placement and editing with the chart's mouse tools ---
    // One mouse button event while the figure is placed (Flag 0 press, 1 release).
    virtual void ProcessClick(int TimeUnit, int Flag, double Price, double Time)
    {
        (void)TimeUnit, (void)Flag, (void)Price, (void)Time;
    }
    // The mouse moved while the figure is placed: its next point follows.
    virtual void TrackMouse(int TimeUnit, double Price, double Time)
    {
        (void)TimeUnit, (void)Price, (void)Time;
    }
    // The first point placed (false while there is none): the 45-degree guide starts there.
    virtual bool FirstPoint(double& Time, double& Price) const
    {
        (void)Time, (void)Price;
        return false;
    }
    // All points placed; complete with its first two points equal (a figure to discard).
    virtual bool IsComplete() const { return ClickProceessed == ClickCount; }
    virtual bool IsDegenerate() const { return false; }
    // The grabbed point follows the mouse (Shift: the mouse tools' key bits; with Shift or Alt the
    // figure moves as a whole); EndDrag lets it go.
    virtual void DragTo(int Shift, double Price, double Time) { (void)Shift, (void)Price, (void)Time; }
    virtual void EndDrag() {}
    // The status-bar hint while the figure is placed.
    virtual std::string PlacementHint() const { return {}; }

    bool Use = true;                  // shown and pickable
    bool Locked = false;              // its points cannot be moved with the mouse; no handles
    bool Edit_On_Complete = true;     // its properties dialog opens when placement completes
    double Hit_Distance = EmptyValue; // written for every figure of the series by each pick
    std::int32_t ClickCount = 0;      // the anchor points placed with the mouse
    std::int32_t ClickProceessed = 0; // the anchor points placed so far
};

} // namespace qv
