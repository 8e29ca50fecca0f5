#pragma once
// Three small dialogs other windows open: 'Time Interval' (a length of time in a chosen unit),
// 'Orb Figure' (the program-wide curve of an aspect's strength against its orb) and 'Algorithm to
// calculate price points' (the bar prices an event takes when its moment falls between bars). Each
// is made for its call with the main window's font, placed at the mouse cursor and freed after.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QPoint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class TFlickerFreePaintBox;

class TTimeIntervalDialog : public platform::Form
{
public:
    TTimeIntervalDialog();
    QDoubleSpinBox* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the unit
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// True with the interval converted back from the chosen unit on OK ("Bars" gives the number negated);
// Cancel leaves it.
bool EditTimeInterval(double& Days, const std::string& Caption);

class TOrbFigureDialog : public platform::Form
{
public:
    TOrbFigureDialog();
    ~TOrbFigureDialog() override;

    QComboBox* ComboBox1 = nullptr;     // the kind
    QLabel* Label1 = nullptr;           // "Sigmoid Coof="
    QDoubleSpinBox* Edit1 = nullptr;    // the coefficient
    QCheckBox* CheckBox1 = nullptr;     // "Strength(Orb)=0"
    QPushButton* BitBtnApply = nullptr; // the inner "OK"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // The coefficient's controls enabled for the kinds that use it (every 300 ms).
    void Timer1Timer();
    // The picture of the five curves.
    void PaintPreview(platform::Canvas& Canvas, const TRect& Rect) const;
    // Where point I (0..200) of value V of a curve lies in the picture.
    static QPoint PreviewPoint(int I, double V, const TRect& Rect);

private:
    std::unique_ptr<platform::Timer> timer_;
};

// On OK the orb figure's kind (0..5), coefficient and zero-at-orb flag take the dialog's values; on
// Cancel all three keep theirs.
void EditOrbFigure();

class TInvolvedPricesDialog : public platform::Form
{
public:
    explicit TInvolvedPricesDialog(bool PricesFixed);

    QComboBox* ComboBox1 = nullptr; // the left rule
    QComboBox* ComboBox2 = nullptr; // the right rule
    QComboBox* ComboBox3 = nullptr; // the left price kind
    QComboBox* ComboBox4 = nullptr; // the right price kind
    QLabel* Panel1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    void PaintPicture(platform::Canvas& Canvas, const TRect& Rect) const;
    // Where a sample (position 0..5, price 0..7) lies in the picture.
    static QPoint PicturePoint(double Position, double Price, const TRect& Rect);
    static constexpr platform::TColor ArrowColour = 0x008000;
};

// The price-point rules and kinds: on OK each list with a selection sets its setting; with fixed
// prices both kinds show "Close", disabled, and keep their values.
void EditInvolvedPrices(bool PricesFixed);

} // namespace qv
