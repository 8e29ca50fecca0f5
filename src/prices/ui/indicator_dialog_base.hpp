#pragma once
// What the indicator dialogs share: the base window of the moving-average and relative-oscillator
// dialogs, which keep their shown instance in a unit variable, set the program-wide break flag on the
// X key, close themselves when a scenario run asks them to (a 500 ms timer watches the request,
// which each showing clears) and run a pending deferred action once when activated; the colour grid
// of the 16 standard colours; and the placement beside the mouse pointer.
#include "core/ui/forms/orvu_font_form.hpp"

#include <QListWidget>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Timer;
}

namespace qv {

// The unit variables of one dialog class.
struct TIndicatorDialogUnit
{
    QPointer<QWidget> Shown;              // the instance on the screen, none otherwise
    bool CloseRequest = false;            // honoured by the shown instance's timer
    std::function<void()> DeferredAction; // run once at the next activation, then cleared
};

class TIndicatorDialogForm : public TOrvuFontForm
{
public:
    TIndicatorDialogForm(platform::Form* owner, TIndicatorDialogUnit& unit);
    ~TIndicatorDialogForm() override;

    // The 500 ms timer's step: a pending close request closes the window (Cancel).
    void Timer1Timer();
    // The activation step: a pending deferred action runs once.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    TIndicatorDialogUnit& unit_;
    std::unique_ptr<platform::Timer> timer_;
};

// The 16 standard colours in the colour grid's order: black, maroon, green, olive, navy, purple,
// teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white.
extern const std::array<std::uint32_t, 16> StandardGridColors;

// A colour grid of the 16 standard colours, 8 by 2; the current row is the chosen colour (so that the
// control settings store it as a list's row).
class TColorGrid : public QListWidget
{
public:
    explicit TColorGrid(QWidget* parent = nullptr);
    // The entry of the colour, or -1 when the table has none.
    static int IndexOfColor(std::uint32_t color);
    // Chooses the entry equal to the colour (none when no entry is).
    void SetColor(std::uint32_t color);
    // The chosen entry's colour, or `fallback` when none is chosen.
    std::uint32_t Color(std::uint32_t fallback) const;
};

// Puts the window's left edge at the pointer less its width and its top 10 pixels below the pointer.
void PlaceBesideCursor(QWidget& window);

} // namespace qv
