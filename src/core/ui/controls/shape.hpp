#pragma once
// TShape: a filled rectangle whose brush colour the settings windows use as a colour sample.
#include <QWidget>
#include <cstdint>

namespace qv {

class TShape : public QWidget
{
public:
    explicit TShape(QWidget* parent = nullptr);

    // The brush colour in the platform's blue-green-red order (0x000000FF is red).
    std::uint32_t BrushColor() const { return brushColor_; }
    void SetBrushColor(std::uint32_t Color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t brushColor_ = 0x00FFFFFF;
};

} // namespace qv
