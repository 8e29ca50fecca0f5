/*
 * Lets the user pick the learning rate on a slider and writes it to the neural settings on OK. The
 * slider position is the only state: GetRate computes the rate from it, and SetRate, which the
 * preset buttons and the opening code use, turns a rate into a position. RateOfPosition and
 * PositionOfRate are inverses and must change together, along with the slider's range and the tick
 * positions.
 */
#include "models/neural/ui/training/learning_rate_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <memory>

namespace qv {

using platform::Named;

TWWQV_NN_Opt_LR::TWWQV_NN_Opt_LR(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(LearningRateCaption));
    resize(360, 170);
    auto* top = new QVBoxLayout(this);
    Label1 = Named(new QLabel(this), "Label1");
    top->addWidget(Label1);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setRange(10, 300);
    top->addWidget(TrackBar1);
    PaintBoxTicks = Named(new TFlickerFreePaintBox(this), "PaintBoxTicks");
    PaintBoxTicks->setFixedHeight(8);
    PaintBoxTicks->Color = platform::FromQColor(palette().color(QPalette::Window));
    // Rebuilds the slider's geometry so that the ticks fall under the handle's centre, which
    // travels only the width less one handle. With a width of 340 and a handle of 20, position 100
    // is 99 pixels into a span of 320, plus 10 for half the handle.
    PaintBoxTicks->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        QStyleOptionSlider option;
        option.initFrom(TrackBar1);
        option.minimum = TrackBar1->minimum();
        option.maximum = TrackBar1->maximum();
        const int handle = TrackBar1->style()->pixelMetric(QStyle::PM_SliderLength, &option, TrackBar1);
        const int span = std::max(1, TrackBar1->width() - handle);
        canvas.pen = platform::Pen{platform::clBlack};
        for (int position : TickPositions) {
            const int x = TrackBar1->x() - sender->x() + handle / 2 +
                          QStyle::sliderPositionFromValue(option.minimum, option.maximum, position, span);
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, sender->height());
        }
    };
    top->addWidget(PaintBoxTicks);

    auto* presets = new QHBoxLayout;
    auto preset = [&](QPushButton*& button, const char* name, const char* caption, double rate) {
        button = Named(new QPushButton(QString::fromLatin1(caption), this), name);
        // The rate is captured by value because the parameter is gone by the time the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, rate] { SetRate(rate); });
        presets->addWidget(button);
    };
    preset(SpeedButton1, "SpeedButton1", "Fast", 0.2);
    preset(SpeedButton2, "SpeedButton2", "Regular", 0.1);
    preset(SpeedButton3, "SpeedButton3", "Smooth", 0.05);
    preset(SpeedButton4, "SpeedButton4", "Gentle", 0.01);
    top->addLayout(presets);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddModalOkCancelRow(this, top, ok, cancel);
    BitBtn1 = ok;
    BitBtn2 = cancel;
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    TrackBar1Change();
}

// 290 steps cover 0.29, so one step is 0.001: position 10 is 0.01, 100 is 0.1 and 300 is 0.3.
double TWWQV_NN_Opt_LR::RateOfPosition(int Position)
{
    return 0.01 + (Position - 10) * 0.29 / 290.0;
}

// Rounds instead of truncating, since the floating-point result for 0.05 may fall just below 50.
int TWWQV_NN_Opt_LR::PositionOfRate(double Rate)
{
    return static_cast<int>(std::lround((Rate - 0.01) * 290.0 / 0.29 + 10.0));
}

double TWWQV_NN_Opt_LR::GetRate() const
{
    return RateOfPosition(TrackBar1->value());
}

// A rate outside 0.01..0.3 ends at the nearest end of the slider, as QSlider limits the value to
// its range. The label is refreshed directly because an unchanged position sends no signal.
void TWWQV_NN_Opt_LR::SetRate(double Rate)
{
    TrackBar1->setValue(PositionOfRate(Rate));
    TrackBar1Change();
}

void TWWQV_NN_Opt_LR::TrackBar1Change()
{
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", GetRate());
    Label1->setText(QStringLiteral("Learning Rate=") + QString::fromLatin1(text));
}

// The stored rate is the slider's, even if it was not moved: 0.1234 opens at position 123, and OK
// stores 0.123. Cancel leaves the setting untouched.
bool ExecuteLearningRateDialog()
{
    auto dialog = std::make_unique<TWWQV_NN_Opt_LR>();
    dialog->setFont(MainWindowQFont());
    dialog->SetRate(NeuralSettings().LearningRate);
    if (platform::RunModal(*dialog) != platform::mrOk) return false;
    NeuralSettings().LearningRate = dialog->GetRate();
    return true;
}

} // namespace qv
