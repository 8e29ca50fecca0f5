#pragma once
// TEnhRombButtons: four diamond-shaped push buttons in a cross (up, left, down, right) in one small
// square control. A button is pressed with the mouse or its arrow key, fires its event once and is
// drawn sunken until released; clicks in the gaps along the diagonals press nothing. The bevel
// colours follow the palette (button face, light and dark).
#include <QWidget>
#include <array>
#include <functional>

namespace qv {

enum TEnhRombButtonPressed : std::uint8_t { erbNone = 0, erbUp = 1, erbLeft = 2, erbDown = 3, erbRight = 4 };

class TEnhRombButtons : public QWidget
{
public:
    using TNotifyEvent = std::function<void(TEnhRombButtons* Sender)>;

    explicit TEnhRombButtons(QWidget* parent = nullptr);

    bool DrawContur() const { return drawContur_; }
    void SetDrawContur(bool Value);
    // The gap parameter, kept within 2 .. Width div 6.
    int ButtonSpace() const { return buttonSpace_; }
    void SetButtonSpace(int Value);
    bool FullPression() const { return fullPression_; }
    void SetFullPression(bool Value);
    bool WithArrows() const { return withArrows_; }
    void SetWithArrows(bool Value);
    bool SignalFocus = true;
    TEnhRombButtonPressed ButtonDown() const { return static_cast<TEnhRombButtonPressed>(pressed_); }
    // Draws the button pressed (erbNone: none) without firing its event.
    void SetButtonDown(TEnhRombButtonPressed Value);

    TNotifyEvent OnLeftClick, OnRightClick, OnUpClick, OnDownClick;

    // The button a press at (X, Y) chooses, erbNone in the gaps (the geometry of the current size).
    TEnhRombButtonPressed ButtonAt(int X, int Y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Geometry
    {
        int dx = 0, dy = 0;
        std::array<int, 5> X{}, Y{};
    };
    Geometry Compute() const;
    void Press(TEnhRombButtonPressed Button);

    bool drawContur_ = true;
    int buttonSpace_ = 2;
    bool fullPression_ = true;
    bool withArrows_ = true;
    std::int32_t pressed_ = erbNone;
    std::uint16_t lastKey_ = 0;
    bool focused_ = false;
};

} // namespace qv
