/*
 * Lays out controls in one row while they fit and in several rows when they do not. FitsOneRow
 * makes that choice for both heightForWidth and setGeometry, so the height asked for matches the
 * rows placed. Beyond one row, Flow does both jobs: it measures, and it places when told to apply.
 */
#include "platform/ui/wrapping_row.hpp"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A control that takes room: a shown widget or a nested layout, not a stretch.
bool TakesRoom(QLayoutItem* item)
{
    // The item of a hidden widget reports itself empty, so hidden controls leave no gap.
    if (!item || item->spacerItem() || item->isEmpty()) return false;
    return true;
}

} // namespace

bool WrappingRow::FitsOneRow(int width) const
{
    const QMargins m = contentsMargins();
    int needed = m.left() + m.right();
    int shown = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (!TakesRoom(item)) continue;
        needed += item->sizeHint().width();
        ++shown;
    }
    needed += std::max(0, shown - 1) * std::max(0, spacing());
    return needed <= width;
}

int WrappingRow::Flow(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int gap = std::max(0, spacing());
    // First the rows: which items each holds and its height.
    struct Row
    {
        int first = 0, last = -1, height = 0;
    };
    std::vector<Row> rows;
    Row row;
    int x = area.left();
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (!TakesRoom(item)) continue;
        const QSize size = item->sizeHint();
        // QRect::right() is left + width - 1, hence the + 1. With width 100, gap 6 and three
        // controls of 40, the third would end at 132 and starts row two. The test on row.last
        // keeps an over-wide control from leaving an empty row before it.
        if (row.last >= 0 && x + size.width() > area.right() + 1) {
            rows.push_back(row);
            row = Row{i, -1, 0};
            x = area.left();
        }
        if (row.last < 0) row.first = i;
        row.last = i;
        row.height = std::max(row.height, size.height());
        x += size.width() + gap;
    }
    if (row.last >= 0) rows.push_back(row);
    int y = area.top();
    for (const Row& r : rows) {
        int at = area.left();
        for (int i = r.first; i <= r.last; ++i) {
            QLayoutItem* item = itemAt(i);
            // A row's index range can enclose stretches and hidden items, so the first pass's test
            // is repeated.
            if (!TakesRoom(item)) continue;
            const QSize size = item->sizeHint();
            if (apply)
                item->setGeometry(QRect(at, y + (r.height - size.height()) / 2,
                                        std::min(size.width(), area.width()), size.height()));
            at += size.width() + gap;
        }
        y += r.height + gap;
    }
    if (!rows.empty()) y -= gap;
    return y - area.top() + m.top() + m.bottom();
}

int WrappingRow::heightForWidth(int width) const
{
    if (FitsOneRow(width)) return sizeHint().height();
    return Flow(QRect(0, 0, width, 0), false);
}

QSize WrappingRow::minimumSize() const
{
    // The widest control alone on its row.
    const QMargins m = contentsMargins();
    QSize least;
    for (int i = 0; i < count(); ++i)
        if (QLayoutItem* item = itemAt(i); TakesRoom(item)) least = least.expandedTo(item->sizeHint());
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrappingRow::setGeometry(const QRect& rect)
{
    if (FitsOneRow(rect.width())) {
        QHBoxLayout::setGeometry(rect);
        return;
    }
    // Records the rectangle without the box layout's own arranging, which would squeeze everything
    // into one row.
    QLayout::setGeometry(rect);
    Flow(rect, true);
}

} // namespace platform
