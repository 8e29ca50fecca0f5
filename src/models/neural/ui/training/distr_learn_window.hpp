#pragma once
// "Training Regime" (TMM_NN_DistrLearn): the neural-net window's training regime: its kind, its bar
// count (with how long that many bars last, for kind 1), its market memory and, for "Manually", the
// importance of every moment of the network's time axis, painted as bands under the price bars.
// A drag over the editor sets the pressed importance code on the moments between its ends, or (zoom
// mode) shows the dragged bars. The importance list is the regime's own and is edited in place:
// Cancel keeps those edits and drops only the kind, bar count and memory.
#include "core/ui/forms/orvu_font_form.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TOrvuDoubleList;
class TPredictorProfile;
class TTrainingRegime;

inline constexpr const char* TrainingRegimeCaption = "Training Regime";
inline constexpr int TrainingRegimeHeightWithEditor = 477;
inline constexpr int TrainingRegimeHeightWithoutEditor = 165;

// The colours of the importance codes 0 "De-Emphasize", 1 "Regular", 2 "Emphasize".
platform::TColor ImportanceColor(int Code);

class TMM_NN_DistrLearn : public TOrvuFontForm
{
public:
    explicit TMM_NN_DistrLearn(platform::Form* owner = nullptr);

    // Set by the neural-net window before showing.
    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;
    const TOrvuDoubleList* TimeAxis = nullptr;
    std::vector<std::int32_t>* Importance = nullptr; // one code per time-axis moment
    int FirstBar = 1;
    int LastBar = 1;
    // The drag's first and current corner; DragX1 = NoDrag while none is under way.
    static constexpr int NoDrag = -1000;
    int DragX1 = NoDrag, DragY1 = 0, DragX2 = 0, DragY2 = 0;

    // The controls from the regime (its importance list bound) and, after OK, kind, bars and memory
    // back into it; the editor shows bars 1 .. BarCount. True on OK.
    bool Edit(TTrainingRegime& Regime);

    int BarCount() const;
    // The page of the kind: its panels shown and the window's height.
    void ComboBox1Change();
    int PageIndex() const { return pageIndex_; }
    // The duration of SpinEdit1 bars (kind 1), cut to 25 characters.
    void UpdateDuration();
    // The last index of the run of equal codes that begins at Index.
    int RunEnd(int Index) const;
    // The runs of at least two moments over Rect showing T1..T2, each from one bar period before its
    // first moment to one after its last.
    void DrawImportanceBands(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const;
    void PaintEditor(platform::Canvas& Canvas, const TRect& Rect) const;
    // The mouse over the editor (pixels of PaintBox1).
    void EditorMouseDown(int X, int Y);
    void EditorMouseMove(int X, int Y);
    void EditorMouseUp(int X, int Y);
    // The code of the pressed importance button.
    int PressedCode() const;
    void SetAllClick(); // "Set All to"
    // The view buttons.
    void FullView();
    void ZoomOut();
    void ZoomIn();
    void ShiftRight();
    void ShiftLeft();
    // First..Last taken when it keeps 1 <= First, Last <= BarCount and Last - First >= 5.
    bool SetShownRange(int First, int Last);

    QComboBox* ComboBox1 = nullptr;       // the kind
    QWidget* Panel1 = nullptr;            // "Use Last" .. "Price Bars" (kinds 1, 2)
    QSpinBox* SpinEdit1 = nullptr;        // 7 .. 10,000,000
    QLabel* PanelDuration = nullptr;      // kind 1
    QWidget* Panel2 = nullptr;            // "Stock Market Memory" (kind 3)
    QDoubleSpinBox* FloatEdit1 = nullptr; // 1 .. 1000, three decimals
    QWidget* Panel3 = nullptr;            // the importance editor (kind 4)
    QLabel* PanelCursor = nullptr;        // the moment under the pointer
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* SpeedButtonSet = nullptr;  // set mode (down at opening)
    QPushButton* SpeedButtonZoom = nullptr; // zoom mode
    QPushButton* SpeedButtonDe = nullptr;   // "De-Emphasize"
    QPushButton* SpeedButtonReg = nullptr;  // "Regular"
    QPushButton* SpeedButtonEmp = nullptr;  // "Emphasize"
    QPushButton* SpeedButtonSetAll = nullptr;
    QPushButton* SpeedButtonFull = nullptr;
    QPushButton* SpeedButtonZoomOut = nullptr;
    QPushButton* SpeedButtonZoomIn = nullptr;
    QPushButton* SpeedButtonRight = nullptr;
    QPushButton* SpeedButtonLeft = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    double MomentOfIndex(double Index) const;
    int IndexOfX(int X) const;
    int pageIndex_ = 0;
};

} // namespace qv
