#pragma once
// "Learning Rate" (TWWQV_NN_Opt_LR): the program-wide learning rate of back-propagation on a slider
// from 10 to 300 (rates 0.01 to 0.3), ticks at 0.05, 0.1 and 0.2, and four preset buttons.
#include "platform/ui/form.hpp"

#include <array>

class QLabel;
class QPushButton;
class QSlider;

namespace qv {

class TFlickerFreePaintBox;

inline constexpr const char* LearningRateCaption = "Learning Rate";

class TWWQV_NN_Opt_LR : public platform::Form
{
public:
    explicit TWWQV_NN_Opt_LR(platform::Form* owner = nullptr);

    // 0.01 + (position - 10) x 0.29 / 290; SetRate the nearest position.
    double GetRate() const;
    void SetRate(double Rate);
    static double RateOfPosition(int Position);
    static int PositionOfRate(double Rate);
    // "Learning Rate=" + "%5.3f".
    void TrackBar1Change();

    // The tick marks: the positions of 0.05, 0.1 and 0.2.
    static constexpr std::array<int, 3> TickPositions = {50, 100, 200};

    QSlider* TrackBar1 = nullptr;
    TFlickerFreePaintBox* PaintBoxTicks = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Fast" 0.2
    QPushButton* SpeedButton2 = nullptr; // "Regular" 0.1
    QPushButton* SpeedButton3 = nullptr; // "Smooth" 0.05
    QPushButton* SpeedButton4 = nullptr; // "Gentle" 0.01
    QPushButton* BitBtn1 = nullptr;      // OK
    QPushButton* BitBtn2 = nullptr;      // Cancel
};

// The window on LearningRate; on OK the rate it shows becomes LearningRate. True on OK.
bool ExecuteLearningRateDialog();

} // namespace qv
