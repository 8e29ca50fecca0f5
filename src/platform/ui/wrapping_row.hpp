// A row of controls that wraps: a horizontal box layout while its controls fit the width at their
// own sizes, and otherwise as many rows as they need, each control at its own size, in order, so
// that no caption is cut. Its height follows the width (height for width). Stretches count only
// while the controls fit in one row. It is a QHBoxLayout in every other respect (insert, index,
// remove), so code that builds a tool bar with one keeps working.
#pragma once

#include <QHBoxLayout>

namespace platform {

class WrappingRow : public QHBoxLayout
{
public:
    using QHBoxLayout::QHBoxLayout;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // True when the shown controls fit one row of the width.
    bool FitsOneRow(int width) const;

private:
    // The rows' height for the width; with Apply, the controls placed in Rect.
    int Flow(const QRect& rect, bool apply) const;
};

} // namespace platform
