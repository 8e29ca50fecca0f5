#pragma once
// "Select Intervals" (TDD_Select): the program's selected intervals edited over one slot of the
// current price series: bars added where the slot's values meet a condition, or by a drag across
// the curve (the left button adds, the right one removes); "Undo" returns to the selection before
// the last "Select". The intervals live in the astro series object; the window keeps only the
// undo copy.
#include "core/ui/forms/orvu_font_form.hpp"

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRubberBand;
class QSpinBox;

namespace qv {

class TFindDynamic;

class TDD_Select : public TAjustXYForm
{
public:
    explicit TDD_Select(TFindDynamic* FindDynamic = nullptr);
    ~TDD_Select() override;

    TFindDynamic* FindDynamic = nullptr;
    std::vector<std::uint8_t> UndoMask; // entry b - 1 for bar b, as the astro series object keeps it

    QComboBox* ListSlots = nullptr;      // the named slots; SlotOfRow gives each row's slot
    QComboBox* ListConditions = nullptr; // "Increases  on " .. "Trend changes"
    QLineEdit* EditPercent = nullptr;    // " 1.0 " (%)
    QSpinBox* SpinWindow = nullptr;      // "±" 1..200 "ticks"
    QPushButton *ButtonSelect = nullptr, *ButtonUnSelect = nullptr, *ButtonUndo = nullptr,
                *ButtonMagnify = nullptr, *ButtonOK = nullptr;
    QCheckBox* CheckBoxStrategy = nullptr;
    QLabel* LabelInformation = nullptr;
    QProgressBar* GaugeResource = nullptr; // "Use Resource"
    QProgressBar* GaugeProgress = nullptr;
    QWidget* PaintBox = nullptr;
    std::vector<int> SlotOfRow;

    // Show: the slots listed (row 3 chosen), condition 0, the information, the undo copy.
    void FormShow();
    void SelectClick();
    void UnSelectClick();
    void UndoClick();
    void ConditionChosen(int Row);
    void UpdateInformation();
    // A drag across the drawing area from X1 to X2 (its client columns): Add true sets the bars.
    void DragSelect(int X1, int X2, bool Add);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PaintCurve();
    int dragStartX_ = -1000, dragStartY_ = 0;
    QRubberBand* band_ = nullptr;
};

} // namespace qv
