#pragma once
// "Magnify Window" (TDD_Sel1): the whole program time axis drawn into one large picture stretched by
// the X and Y factors, in a scroll box, with an overview of the whole below; a drag across the
// picture adds the bars under it to the selected intervals (left button) or removes them (right).
#include "core/ui/forms/orvu_font_form.hpp"

#include <QImage>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace qv {

class TFindDynamic;
class TSS_S13;

// The factors kept for the run: X 1..200 (10), Y 100..2000 % (100).
inline std::int32_t MagnifyXFactor = 10;
inline std::int32_t MagnifyYFactor = 100;

class TDD_Sel1 : public TAjustXYForm
{
public:
    explicit TDD_Sel1(TFindDynamic* FindDynamic = nullptr);
    TFindDynamic* FindDynamic = nullptr;
    QSpinBox *SpinX = nullptr, *SpinY = nullptr; // "X multiply factor=", "Y multiply factor"
    QPushButton* ButtonRedraw = nullptr;
    QPushButton* ButtonProperty = nullptr; // hint "Windows Property"
    QScrollArea* ScrollBox = nullptr;
    QLabel* PaintBox = nullptr; // the large picture
    QLabel* Overview = nullptr;
    QImage Picture;
    // The picture's base height: the scroll box's client height less 25.
    int BaseHeight() const;
    // Draws the picture at the factors; false when it cannot be made.
    bool Render();
    // "Redraw": the factors from the controls; "Not enough memory !" and the old factors on failure.
    void RedrawClick();
    // "Windows Property": the compact "Main Window View" over this window's series, shown.
    TSS_S13* PropertyClick();
    // A drag from X1 to X2 across the picture: Add sets the bars, else clears them.
    void DragSelect(int X1, int X2, bool Add);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int dragStartX_ = -1000;
};

} // namespace qv
