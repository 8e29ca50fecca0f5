// A chart figure for the mouse tools' tests: it needs Points clicks (every press and release counts
// as a click; points are kept as (time, price)), is degenerate when two equal points complete it, lies near
// the pixel of its first point, and records what the tools asked of it.
#pragma once

#include "core/objectbases/drawing_object_base.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace chartmousetest {

class FakeFigure : public qv::TPrimitiveAbstract
{
public:
    explicit FakeFigure(int Kind = 0, int SubKind = 0, int Axis = 0, int Points = 2)
        : Kind(Kind), SubKind(SubKind), Axis(Axis), points_(Points)
    {
    }
    void ProcessClick(int TimeUnit, int Flag, double Price, double Time) override
    {
        (void)TimeUnit, (void)Flag;
        Clicks.emplace_back(Time, Price);
        ClickProceessed = static_cast<int>(Clicks.size());
    }
    bool FirstPoint(double& Time, double& Price) const override
    {
        if (Clicks.empty()) return false;
        Time = Clicks.front().first;
        Price = Clicks.front().second;
        return true;
    }
    bool IsComplete() const override { return static_cast<int>(Clicks.size()) >= points_; }
    bool IsDegenerate() const override { return IsComplete() && points_ == 2 && Clicks[0] == Clicks[1]; }
    void TrackMouse(int TimeUnit, double Price, double Time) override
    {
        (void)TimeUnit;
        Tracked.emplace_back(Time, Price);
    }
    void DragTo(int Shift, double Price, double Time) override
    {
        (void)Shift;
        Dragged.emplace_back(Time, Price);
    }
    void EndDrag() override { ++Ends; }
    std::string GetKindName() const override { return "Fake"; }
    double HitDistance(const qv::TRect& R, int X, int Y, int TimeUnit, double T1, double T2, double P1,
                       double P2) override
    {
        (void)TimeUnit;
        if (Clicks.empty() || T2 == T1 || P2 == P1) return qv::EmptyValue;
        const double x = R.Left + (Clicks[0].first - T1) / (T2 - T1) * (R.Right - R.Left);
        const double y = R.Bottom + (Clicks[0].second - P1) / (P2 - P1) * (R.Top - R.Bottom);
        return std::hypot(x - X, y - Y);
    }

    int Kind, SubKind, Axis;
    std::vector<std::pair<double, double>> Clicks, Tracked, Dragged;
    int Ends = 0;

private:
    int points_;
};

} // namespace chartmousetest
