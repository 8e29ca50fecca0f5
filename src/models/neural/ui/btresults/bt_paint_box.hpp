/*
 * Hands mouse events to plain callbacks in whole pixels of the widget.
 */
#pragma once
// A paint box of the results viewer that passes its mouse on to the window.
#include "core/ui/forms/flicker_free_paint_box.hpp"

#include <QMouseEvent>
#include <functional>

namespace qv::btview {

class MousePaintBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    // A callback left unset is skipped, since calling an empty std::function would throw.
    std::function<void(int, int)> OnMouseDown, OnMouseUp;
    // The bool is true while some button is held. Without mouse tracking Qt reports moves only
    // during such a press.
    std::function<void(int, int, bool)> OnMouseMove;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnMouseDown) OnMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMouseMove)
            OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y(),
                        e->buttons() != Qt::NoButton);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnMouseUp) OnMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    }
};

} // namespace qv::btview
