// A percentage gauge: a bar in ForeColor over BackColor with the percentage written in its middle.
#pragma once

#include "platform/canvas/canvas.hpp"

#include <QWidget>

namespace qv {

class TGauge : public QWidget
{
public:
    explicit TGauge(QWidget* parent = nullptr);

    int Progress() const { return progress_; }
    void SetProgress(int value); // limited to MinValue..MaxValue
    int MinValue = 0;
    int MaxValue = 100;
    platform::TColor ForeColor = platform::clBlack;
    platform::TColor BackColor = platform::clWhite;
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
};

} // namespace qv
