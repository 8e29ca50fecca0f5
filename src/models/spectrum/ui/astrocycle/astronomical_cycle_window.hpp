#pragma once
// "Astronomical Cycle" (TWWQV_Annual): the standing dialog that collects an astronomical cycle (the
// synodic cycle of two bodies in one coordinate) and how to project it, after checking how many such
// cycles the history before the LBC holds. It computes no projection itself.
#include "platform/ui/form.hpp"

#include <cstdint>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TColorGrid;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;

inline constexpr const char* AstronomicalCycleClass = "TWWQV_Annual";

class TWWQV_Annual : public platform::Form
{
public:
    explicit TWWQV_Annual(platform::Form* owner = nullptr);

    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    int ProjectionMode = 0;
    std::uint32_t FirstColor = 0x0000FF;
    std::uint32_t SecondColor = 0xFF0000;

    QComboBox* ComboBox1 = nullptr; // first body
    QComboBox* ComboBox2 = nullptr; // second body
    QComboBox* ComboBox5 = nullptr; // coordinate
    QPushButton* BitBtn1 = nullptr; // "Single Projection"
    QDoubleSpinBox* NumInp1 = nullptr;
    TColorGrid* ColorGrid1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;  // "Width"
    QPushButton* BitBtn3 = nullptr; // "Committee"
    QSpinBox* SpinEdit2 = nullptr;  // "Amount Intervals"
    QComboBox* ComboBox3 = nullptr; // basis kind
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // Cancel
    QLabel* Panel1 = nullptr;       // status

    // The coordinate kind of each item of ComboBox5.
    static int CoordinateKindOf(int Item);
    double SynodicPeriodOfSelection() const;
    // The body lists from the astro series object's set, the first items and "Geo" ("In Mundo" for
    // intraday bars), then the status.
    void FormShow();
    void ComboBox2Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers the form class of the start-up table.
void InstallAstronomicalCycle();

} // namespace qv
