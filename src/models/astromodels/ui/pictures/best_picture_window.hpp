#pragma once
// "QV Add-On: The Best Planetary Picture" (TWAdd_Ons_2): runs the best planetary picture search over
// the astro series object, shows a found picture's model curve over the price bars, collects pictures
// into a "Pictures Box" whose summed curve is verified against a target of its own, and hands the box
// curve to the trader's strategy.
#include "core/lists/double_list.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/astromodels/pictures/planetary_pictures.hpp"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
class TPredictorProfile;
class TTFrame_Composite_Criteria;

inline constexpr const char* BestPictureClass = "TWAdd_Ons_2";
inline constexpr const char* BestPictureCaption = "QV Add-On: The Best Planetary Picture";
inline constexpr const char* BestPictureCommand = "BestPlanetaryPicture1Click";
inline constexpr const char* PictureBoxStrategyName = "Planetary Picture Box  ";
inline constexpr platform::TColor PictureLeftBackground = 16761796;
inline constexpr platform::TColor PictureRightBackground = 12829695;

// A term of the Pictures Box: the picture, its fit and a copy of its model curve when it was added.
struct TATerm
{
    TPlanetaryPicture Picture;
    TPictureFit Fit;
    std::vector<double> Curve;
};

class TWAdd_Ons_2 : public TOrvuFontForm
{
public:
    explicit TWAdd_Ons_2(platform::Form* owner = nullptr);
    ~TWAdd_Ons_2() override;

    TFindDynamic* Series = nullptr;
    TPredictorProfile* Profile = nullptr;
    int ViewFirst = 1, ViewLast = 1;
    int AnchorX = -10000, AnchorY = 0, CurrentX = 0, CurrentY = 0;
    std::vector<TA_Info> Results;
    TPlanetaryPicture Current;
    TPictureFit CurrentFit;
    std::vector<double> CurrentCurve;
    std::vector<TATerm> Box;
    std::vector<double> BoxCurve;
    std::vector<double> BoxTarget; // over the price bars
    double BoxValid = 1e10, BoxTest = 1e10;
    std::array<std::vector<double>, PictureTargetCount> Targets; // over the price bars
    std::atomic<bool> BreakFlag{false};

    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
                *ToolButton4 = nullptr, *ToolButton5 = nullptr;
    QCheckBox *CheckBoxTarget = nullptr, *CheckBoxView = nullptr, *CheckBoxBoxView = nullptr;
    QComboBox *ComboBoxMode = nullptr, *ComboBoxTarget = nullptr, *ComboBoxSlot = nullptr;
    QPushButton *BitBtnFind = nullptr, *BitBtnBreak = nullptr, *BitBtnAdd = nullptr, *BitBtnDel = nullptr,
                *BitBtnClear = nullptr, *BitBtnExport = nullptr, *BitBtnOk = nullptr;
    QListWidget *ListBoxResults = nullptr, *ListBoxBox = nullptr;
    std::array<QCheckBox*, 4> TermBoxes{};
    QToolButton* SpeedButtonFilter = nullptr; // "Use Filter"
    std::array<QCheckBox*, 3> RatingBoxes{};  // training, validate, testing
    TTFrame_Composite_Criteria* Criteria = nullptr;
    TFrame_Stock_Index* BoxTargetFrame = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    std::array<QLabel*, 3> StatusPanels{};
    QProgressBar* Gauge = nullptr;
    QTimer* Timer1 = nullptr;
    IndicatorSlots BoxTargetSlots;

    int BarCount() const;
    PictureSearchSettings Settings() const;
    // The five oscillators and the index slot over the price bars.
    void ComputeTargets();
    void FindClick();
    // The current picture from the selected result (while "View" is ticked).
    void MakeCurrent();
    void AddClick();
    void DelClick();
    void ClearClick();
    void RebuildBox();
    void ExportClick();
    void TimerTick();
    void ClearResults();
    // The view buttons: 0 all, 1 wider, 2 narrower, 3 right, 4 left.
    void ViewButton(int Which);
    void Paint(platform::Canvas& Canvas, const TRect& R);
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y, bool Held);
    void MouseUp(int X);

protected:
    void showEvent(QShowEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::unique_ptr<PictureContext> Context() const;
    bool shown_ = false;
};

} // namespace qv
