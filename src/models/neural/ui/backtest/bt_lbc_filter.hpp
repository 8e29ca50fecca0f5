#pragma once
// TWWQV_NN_BT_LBC_Filter "LBC Filter": the LBC filter intervals of the "Neural Net" window drawn as
// red bars over [LBC, last bar]; a drag over the drawing adds the dragged interval (shown by a
// rubber-band overlay while dragging); "Use All Points", "Clear", "Delete". Changes take effect at
// once; there is no Cancel.
#include "platform/ui/form.hpp"

#include <utility>
#include <vector>

class QListWidget;
class QPushButton;
class QRubberBand;

namespace qv {

class TFindDynamic;
class TOrvuDoubleList;
class TPredictorProfile;

class TWWQV_NN_BT_LBC_Filter : public platform::Form
{
public:
    TWWQV_NN_BT_LBC_Filter(TFindDynamic* Series, const TOrvuDoubleList* Axis,
                           std::vector<std::pair<double, double>>* Intervals,
                           const TPredictorProfile* Profile, platform::Form* owner = nullptr);

    void RefreshList();
    // The drag on the drawing, in its pixels.
    void PaintBoxMouseDown(int X, int Y);
    void PaintBoxMouseMove(int X, int Y);
    void PaintBoxMouseUp(int X, int Y);
    void BitBtn1Click(); // "Use All Points"
    void BitBtn2Click(); // "Clear"
    void BitBtn3Click(); // "Delete"

    QWidget* PaintBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    double V0 = 0, V1 = 1;

private:
    TFindDynamic* series_;
    const TOrvuDoubleList* axis_;
    std::vector<std::pair<double, double>>* intervals_;
    QRubberBand* band_ = nullptr;
    int anchorX_ = -10000, anchorY_ = 0;
};

} // namespace qv
