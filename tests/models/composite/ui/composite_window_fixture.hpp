// The composite window over a grid of 400 daily bars with moving bodies, a price history of 360
// days and the LBC at bar 300, for the window's tests.
#pragma once

#include "../composite_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/angles.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/ui/dialogs.hpp"

#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

// Builds the data a composite window works on and opens the window over it. SetUp() fills the grid
// before the profile and the view, which take their values from it. Open() gives the window plain
// pointers to all three, so TearDown() deletes the window while they still exist.
class CompositeWindowTest : public ::testing::Test
{
protected:
    static constexpr int N = 400;
    void SetUp() override
    {
        std::vector<double> closes;
        for (int i = 1; i <= 360; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 180) + 0.01 * i);
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            // Body s moves (1 + s) * 0.5 degrees a bar: over 400 bars body 0 covers 199.5 degrees,
            // less than one turn.
            for (int s = 0; s < 15; ++s)
                b.Body(s, AngleMod(360, (i - 1.0) * (1 + s) * 0.5), std::sin(i * 0.01 * (s + 1)), 1);
            b.HelioLongitude(4, AngleMod(360, 0.5 * i)).HelioLatitude(4, 1.5 * std::sin(i * 0.02));
        });
        for (int s = 0; s < 15; ++s)
            grid->BodyFlags[static_cast<std::size_t>(s)] = 1;
        profile = std::make_unique<TPredictorProfile>(&*grid);
        profile->SetLBC(grid->TOfIndex(300));
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = N;
        view.ViewFirstBar = 1;
        view.ViewLastBar = grid->TimeSet.BarTimes.Count() - 1;
    }
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    void TearDown() override { delete window.data(); }
    TSS_S22_NewNew& Open()
    {
        window = new TSS_S22_NewNew;
        window->FindDynamic = &*grid;
        window->Profile = profile.get();
        window->View = &view;
        window->CreateServePanel();
        // Showing runs the first calculation, so the pointers must be set before it.
        window->show();
        return *window;
    }
    gridtest::Grid grid;
    std::unique_ptr<TPredictorProfile> profile;
    TViewedInterval view;
    QPointer<TSS_S22_NewNew> window;
    platform::DialogScript script;
};

} // namespace
