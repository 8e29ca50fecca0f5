#pragma once
// A label for a folder or file name of any length: it asks for no more width than a short text, so
// a deep folder never widens its window, and draws the name cut at the left ("...e/charts/base")
// when it does not fit; the whole name is its tool tip.
#include <QLabel>

namespace qv {

class TPathLabel : public QLabel
{
public:
    explicit TPathLabel(QWidget* Parent = nullptr);
    void SetPath(const QString& Path);
    QString Path() const { return path_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString path_;
};

} // namespace qv
