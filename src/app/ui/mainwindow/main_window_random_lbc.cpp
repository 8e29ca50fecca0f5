// The main window's random-LBC step (message 1425) and the Auto Break Inspector (1369).
#include "app/lbc/predictor_profile.hpp"
#include "app/timeframe/time_frame.hpp"
#include "app/ui/autobreak/auto_break_inspector.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/numbers.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/window_messages.hpp"

#include <algorithm>

namespace qv {

// Opens the inspector for one message and, for the other, lets a program hook turn the message
// parameter into a request and runs it. A run places or shifts the LBC in the session, derives an
// entry window around it and makes that window the session's view. Status text, repaint and
// optional recalculation come after the hold has ended, so they see the finished state.
void TForm1::WMShowBreakInspector(platform::WParam, platform::LParam lParam)
{
    ShowAutoBreakInspector(lParam, font());
}

void TForm1::WMRandomLbcTest(platform::WParam, platform::LParam lParam)
{
    const auto& read = ProgramWindowHooks().ReadRandomLbcWindow;
    RandomLbcRequest request;
    if (!read || !read(lParam, request)) return;
    RunRandomLBC(request);
}

void TForm1::RunRandomLBC(const RandomLbcRequest& Request)
{
    if (!Session.FindDynamic || !Session.LbcProfile) return;
    TTime_Set& history = Session.FindDynamic->TimeSet;
    const int C = history.Count();
    const int M = history.BarTimes.Count();
    // Without bars, the ranges from 1 to C used below would be empty.
    if (C < 1) return;
    int first = 1, last = 1;
    {
        // The LBC and the view around it are told together, once both stand (1374/1001).
        const TAnalysisSession::NoticeHold hold(Session);
        // 1.
        if (Request.Mode == 0) {
            // With C = 100, b = 95, Before = 10 and After = 20, the window runs from 85 to 100,
            // because 115 is cut to the last bar.
            const int b = RandomLbcBar(C, Request.Percent, Random());
            first = ClampInt(1, C, b - Request.Before);
            last = ClampInt(1, C, b + Request.After);
            Session.PlaceLbc(history.Bar(b)->Time, TLbcNotice::ModelWindows);
        } else {
            Session.ShiftLbc(Request.EvenShift, TLbcNotice::ModelWindows);
            // Read only after the shift, so the window surrounds the new LBC. The limit comes from
            // BarTimes here, and max keeps it at 1 for a list of fewer than two entries.
            const int at = Session.LbcProfile->GetLBCIndex();
            first = ClampInt(1, std::max(1, M - 1), at - Request.Before);
            last = ClampInt(1, std::max(1, M - 1), at + Request.After);
        }
        // 3. The list entries' moments (bars in mode 0 are entries of the list too).
        auto moment = [&](int Entry) {
            if (Entry >= 1 && Entry < M) return history.BarTimes.GetItem(Entry);
            return history.Bar(ClampInt(1, C, Entry))->Time;
        };
        const int N = GlobalBarCount;
        TViewedInterval v = Session.View;
        v.ViewFirstIdx = ClampInt(1, std::max(1, N), Session.FindDynamic->IndexOfTClamped(moment(first)));
        v.ViewLastIdx = ClampInt(1, std::max(1, N), Session.FindDynamic->IndexOfTClamped(moment(last)));
        // Taken back from the clamped indices, not from moment(), so the view's times and indices
        // agree; the bar limits then follow from these times.
        v.ViewTMin = Session.FindDynamic->TOfIndex(v.ViewFirstIdx);
        v.ViewTMax = Session.FindDynamic->TOfIndex(v.ViewLastIdx);
        v.ViewFirstBar = history.NearestTimeIndex(0, v.ViewTMin);
        v.ViewLastBar = history.NearestTimeIndex(0, v.ViewTMax);
        // 4.
        Session.ChangeView(v);
    }
    // 2.
    StatusBar1->SetPanelText(
        1, "LBC: " + history.DateTimeTextFull(0, false, false, false, false, Session.LbcProfile->LBC));
    if (PaintBoxM) PaintBoxM->update();
    // 5.
    if (Request.RecalcSpectrum)
        if (const auto& recalculate = ProgramWindowHooks().RecalculateSpectrumWindows) recalculate();
}

} // namespace qv
