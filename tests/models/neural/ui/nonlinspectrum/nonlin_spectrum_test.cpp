// The nonlinear spectrum: the wavelet inputs grouped by exact period with their probed responses and
// RMS, no wavelet inputs giving an empty plot, the smoothing passes, the drag zoom and the fit button.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum_window.hpp"
#include "support/window_test_support.hpp"

#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Appends one input of the given kind. The period is stored only for a wavelet, in INTERACT_1, so
// with another kind the Period argument has no effect.
void AddInput(TEvList& List, std::uint8_t Kind, double Period)
{
    TEventDef d;
    d._T = Kind;
    if (Kind == EventKind::Wavelet) d.Wavelet.INTERACT_1 = Period;
    List.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
}

// Linear inputs -> one hidden neuron -> one output: input k alone gives Weights[k].
void LinearNet(TNeuroNet& Net, const std::vector<double>& Weights)
{
    // The single hidden neuron takes a link from each of the n inputs, hence the n in the middle
    // of caps; an input and the output take one link each. The 0.3 on an input's own link does not
    // scale the responses: the tests below get Weights[k] back, not 0.3 times it.
    const int n = static_cast<int>(Weights.size());
    const int sizes[] = {n, 1, 1};
    const int caps[] = {1, n, 1};
    Net.BuildLayers(sizes, caps);
    for (int k = 0; k < n; ++k) {
        Net.Connect(1, k, 1, k, 0.3);
        Net.Connect(1, k, 2, 0, Weights[static_cast<std::size_t>(k)]);
    }
    Net.Connect(2, 0, 3, 0, 1.0);
    Net.Description.Activation = {3, 3, 0, 0};
}

} // namespace

TEST(NonLinearSpectrum, WaveletInputsByExactPeriodWithTheirResponsesAndRMS)
{
    TEvList inputs;
    AddInput(inputs, EventKind::Wavelet, 10.0);
    AddInput(inputs, 4, 0); // not a wavelet: passed over
    AddInput(inputs, EventKind::Wavelet, 10.0);
    // 1e-9 is far wider than the spacing of doubles near 10, so this is a distinct period.
    // Grouping with a tolerance would merge it with the other two.
    AddInput(inputs, EventKind::Wavelet, 10.0 + 1e-9);
    TNeuroNet net;
    // The 0.9 sits on the input that is not a wavelet. If it were counted, the largest RMS would
    // no longer be the 0.3536 checked below.
    LinearNet(net, {0.3, 0.9, -0.4, 0.2});
    const TNonLinSpectrum s = FillNonLinearSpectrum(inputs, net);
    ASSERT_EQ(s.Infos.size(), 2u) << "periods compared exactly";
    const TNonLinSpectrInfo& ten = *s.Infos[0];
    EXPECT_EQ(ten.Period, 10.0);
    ASSERT_EQ(ten.Inputs.Count(), 2);
    EXPECT_NEAR(ten.Inputs.GetItem(0).Value, 0.3, 1e-12);
    // Int1 is the input's position in the whole list, not among the wavelets: the second member of
    // this group is input 2, because input 1 was skipped.
    EXPECT_EQ(ten.Inputs.GetItem(0).Int1, 0);
    EXPECT_NEAR(ten.Inputs.GetItem(1).Value, 0.4, 1e-12) << "the absolute response";
    EXPECT_EQ(ten.Inputs.GetItem(1).Int1, 2);
    // The mean is taken over the group's inputs: sqrt((0.09 + 0.16) / 2) = sqrt(0.125). A group of
    // one, as the next period has, gives its own response, 0.2.
    EXPECT_NEAR(ten.RMS, std::sqrt(0.125), 1e-12);
    EXPECT_NEAR(ten.RMS, 0.3536, 5e-5);
    EXPECT_NEAR(s.Infos[1]->RMS, 0.2, 1e-12);
    EXPECT_EQ(s.MinPeriod, 10.0);
    EXPECT_EQ(s.MaxPeriod, 10.0 + 1e-9);
    EXPECT_NEAR(s.MinRMS, 0.2, 1e-12);
    EXPECT_NEAR(s.MaxRMS, std::sqrt(0.125), 1e-12);
}

TEST(NonLinearSpectrum, NoWaveletInputsGiveAnEmptyPlot)
{
    TEvList inputs;
    AddInput(inputs, 4, 0);
    TNeuroNet net;
    LinearNet(net, {0.5});
    TWWQV_NN_NonLinSpectr w;
    w.SetSpectrum(FillNonLinearSpectrum(inputs, net));
    EXPECT_TRUE(w.Spectrum.Infos.empty());
    EXPECT_EQ(w.Points.Count(), 0);
    w.PaintBox1->resize(200, 100);
    const QImage picture = w.PaintBox1->RenderPicture();
    // A grid of every seventh pixel is enough to catch an axis, a scale or a curve drawn over a
    // large part of the box.
    for (int x = 0; x < 200; x += 7)
        for (int y = 0; y < 100; y += 7)
            ASSERT_EQ(picture.pixelColor(x, y), QColor(Qt::white)) << x << " " << y;
}

TEST(NonLinearSpectrum, SmoothingPassesDragZoomAndFit)
{
    TNonLinSpectrum s;
    for (const auto& [period, rms] : {std::pair{5.0, 1.0}, std::pair{10.0, 4.0}, std::pair{20.0, 1.0}}) {
        s.Infos.push_back(std::make_unique<TNonLinSpectrInfo>(period));
        s.Infos.back()->RMS = rms;
    }
    s.MinPeriod = 5;
    s.MaxPeriod = 20;
    s.MinRMS = 1;
    s.MaxRMS = 4;
    TWWQV_NN_NonLinSpectr w;
    // The infos are held by unique pointers, so the spectrum has to be moved in, and s must not be
    // read afterwards.
    w.SetSpectrum(std::move(s));
    EXPECT_EQ(w.Points.GetItem(1).Y, 4.0) << "factor 0 keeps the values";
    // One pass replaces the middle value by the mean of three, (1 + 4 + 1) / 3 = 2. The end points
    // keep their values, and the periods on X do not move.
    w.SpinEdit1->setValue(1);
    EXPECT_EQ(w.Points.GetItem(0).Y, 1.0);
    EXPECT_EQ(w.Points.GetItem(1).Y, 2.0);
    EXPECT_EQ(w.Points.GetItem(2).Y, 1.0);
    EXPECT_EQ(w.Points.GetItem(2).X, 20.0);

    // 300 pixels over 5..20: 0.05 a pixel; dragged right to left, ordered.
    w.PaintBox1->resize(300, 100);
    const QImage picture = w.PaintBox1->RenderPicture();
    int red = 0, redBelow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (picture.pixelColor(x, y) == QColor(Qt::red)) ++(y < 66 ? red : redBelow);
    EXPECT_GT(red, 50) << "the curve in the upper band";
    EXPECT_EQ(redBelow, 0) << "the scale's band has no curve";
    // Pixel 200 stands for 5 + 200 * 0.05 = 15 and pixel 100 for 10. The drag starts at the larger
    // one, so the release has to swap them before they become the view's bounds.
    w.PlotMouseDown(200);
    w.PlotMouseMove(100);
    EXPECT_EQ(w.DragToX, 100);
    w.PlotMouseUp(100);
    EXPECT_DOUBLE_EQ(w.ViewMinPeriod, 10.0);
    EXPECT_DOUBLE_EQ(w.ViewMaxPeriod, 15.0);
    EXPECT_EQ(w.DragX, TWWQV_NN_NonLinSpectr::NoDrag);
    w.BitBtn1->click();
    EXPECT_EQ(w.ViewMinPeriod, 5.0);
    EXPECT_EQ(w.ViewMaxPeriod, 20.0);
    EXPECT_EQ(w.ViewMinRMS, 1.0);
    // The fit uses the points on show, whose peak is 2 after smoothing, and not the MaxRMS of 4
    // that came with the spectrum.
    EXPECT_EQ(w.ViewMaxRMS, 2.0) << "the bounds of the smoothed points";
}

TEST(NonLinearSpectrum, TheWindowIsOnTopNotModalAndFreedOnClose)
{
    TEvList inputs;
    AddInput(inputs, EventKind::Wavelet, 7.0);
    TNeuroNet net;
    LinearNet(net, {0.25});
    // The window deletes itself, so it is held by a QPointer, which turns null when the object is
    // gone. A plain pointer would dangle and the last check would mean nothing.
    QPointer<TWWQV_NN_NonLinSpectr> w = ShowNonLinearSpectrum(inputs, net);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "NonLinear Spectrum");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->Points.Count(), 1);
    w->close();
    QApplication::processEvents();
    // Outside a running event loop, processEvents does not deliver deferred deletions, so they are
    // sent explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}
