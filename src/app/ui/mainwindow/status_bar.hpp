#pragma once
// The main window's status bar: six panels side by side, each framed, with a text. Panels may be
// owner-drawn: OnDrawPanel, when given, paints them instead of their text. Tag holds the text colour
// of panel 0 (0x00BBGGRR). OnMouseUp hears a left-button release with its position in the bar.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

namespace qv {

class TStatusBar : public QWidget
{
public:
    static constexpr int PanelCount = 6;

    explicit TStatusBar(QWidget* parent = nullptr);

    struct Panel
    {
        std::string Text; // Windows-1252
        int Width = 100;  // the last panel takes the rest
        bool OwnerDrawn = false;
    };
    std::array<Panel, PanelCount> Panels;
    std::int32_t Tag = 0;

    // Paints an owner-drawn panel into its rectangle (inside the frame).
    std::function<void(platform::Canvas& Canvas, int Index, const TRect& Rect)> OnDrawPanel;
    std::function<void(int X, int Y)> OnMouseUp;

    void SetPanelText(int Index, const std::string& Text);
    const std::string& PanelText(int Index) const { return Panels.at(static_cast<std::size_t>(Index)).Text; }
    // The rectangle of a panel inside the bar (its frame included).
    TRect PanelRect(int Index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace qv
