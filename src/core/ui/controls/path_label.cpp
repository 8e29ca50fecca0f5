/*
 * Keeps the whole path in path_, in the base label's text and in the tool tip, but paints a
 * shortened copy of its own, fitted to the present width each time.
 */
#include "core/ui/controls/path_label.hpp"

#include <QPainter>
#include <QStyle>

namespace qv {

namespace {
constexpr int ShortTextCharacters = 12;
} // namespace

TPathLabel::TPathLabel(QWidget* Parent) : QLabel(Parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TPathLabel::SetPath(const QString& Path)
{
    path_ = Path;
    setText(Path);
    setToolTip(Path);
    update();
}

QSize TPathLabel::sizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * ShortTextCharacters, QLabel::sizeHint().height());
}

QSize TPathLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label as far as it needs.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void TPathLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(path_, Qt::ElideLeft, r.width()));
}

} // namespace qv
