#pragma once
// The root of the chart drawing objects. The low layers hold and pass drawing objects through this
// base: a price series owns its figures as TPrimitiveAbstract and asks them, through the virtual
// operations below, for their distance to a mouse point, tells them where they were grabbed, shows
// their kind's name and stores them in settings sections. The chart subsystem's TPrimitive gives
// these operations their meaning and the one byte of state kept here its use; the base answers
// neutrally (no distance, no name, nothing stored or read).
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>

namespace qv {

class TSpecIniFile;

// "Enable/Disable High/Low Auto Catching": a figure's tracked point is caught on the high or the low
// of the bar under it.
inline bool HighLowAutoCatching = false;

class TPrimitiveAbstract
{
public:
    TPrimitiveAbstract() = default;
    virtual ~TPrimitiveAbstract() = default;
    TPrimitiveAbstract(const TPrimitiveAbstract&) = delete;
    TPrimitiveAbstract& operator=(const TPrimitiveAbstract&) = delete;

    // Computes the figure's distance in pixels to the point (X, Y) of a chart rectangle that shows
    // the moments T1..T2 from left to right and the prices P1..P2 from bottom to top, stores it in
    // Distance and returns it; the empty value 1e10 when the figure cannot be picked there.
    virtual double ComputeDistance(const TRect& Rect, int X, int Y, double T1, double T2, double P1,
                                   double P2)
    {
        (void)Rect, (void)X, (void)Y, (void)T1, (void)T2, (void)P1, (void)P2;
        Distance = EmptyValue;
        return Distance;
    }

    // The figure was taken with the mouse at moment T and price Price; Flags are the caller's
    // mouse and key flags.
    virtual void GrabAt(double T, double Price, int Flags) { (void)T, (void)Price, (void)Flags; }

    // The display name of the figure's kind (the list that lets the user choose among figures).
    virtual std::string GetKindName() const { return {}; }

    // Writes the figure's keys into the section, and reads them back (Flag: the caller's reading
    // option).
    virtual void SaveToIni(TSpecIniFile& Ini, const std::string& Section) const { (void)Ini, (void)Section; }
    virtual void LoadFromIni(const TSpecIniFile& Ini, const std::string& Section, bool Flag)
    {
        (void)Ini, (void)Section, (void)Flag;
    }

    // The history lost its Count oldest bars: anchors held as bar numbers move back by Count.
    virtual void ShiftBars(int Count) { (void)Count; }

    // --- drawing and editing with the chart's mouse tools ---
    // Positions are moments on a time axis (AxisKind 0) and fractional bars of the bar-time list on
    // a bar axis (1). The base figure takes no clicks and is complete at once.
    // The point of the figure's next click (ClickKind 0 press, 1 release; a figure placed by
    // dragging registers only on the release).
    virtual void RegisterClick(int AxisKind, int ClickKind, double Position, double Price)
    {
        (void)AxisKind, (void)ClickKind, (void)Position, (void)Price;
    }
    // The clicks registered so far, and the first point placed (false while there is none).
    virtual int ClickCount() const { return 0; }
    virtual bool FirstPoint(double& Position, double& Price) const
    {
        (void)Position, (void)Price;
        return false;
    }
    // All points placed; complete with two equal points for a kind that needs two distinct ones.
    virtual bool IsComplete() const { return true; }
    virtual bool IsDegenerate() const { return false; }
    // The next point follows the mouse.
    virtual void TrackMouse(int AxisKind, double Price, double Position)
    {
        (void)AxisKind, (void)Price, (void)Position;
    }
    // The grabbed control point follows the mouse (KeyState: the mouse tools' key and button bits;
    // with Shift or Alt some kinds move as a whole); EndDrag lets it go.
    virtual void DragTo(int KeyState, double Position, double Price)
    {
        (void)KeyState, (void)Position, (void)Price;
    }
    virtual void EndDrag() {}
    // A locked figure's points cannot be dragged away (nor the figure deleted by dragging).
    virtual bool IsLocked() const { return false; }
    // The hint shown while the figure is being drawn.
    virtual std::string CreationHint() const { return {}; }
    // Set on creation: the figure's properties dialog opens when it is complete ("Fast Charting"
    // clears it).
    bool AskPropertiesOnCompletion = true;

    std::uint8_t State = 0;       // defined by TPrimitive
    double Distance = EmptyValue; // the last ComputeDistance
};

} // namespace qv
