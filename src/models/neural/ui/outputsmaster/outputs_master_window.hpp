#pragma once
// "Price-Events Master (Neural Net Outputs) " (TDSS_50Add_New): one new output of a network model
// defined on one of three pages ("Up/Down Percent", "Turning Points", "Price Indices"), previewed
// on the loaded history by "Try" and handed to the caller as a definition record. OK stays disabled
// until a preview gave a usable result (checked every 1500 ms); an event output without bars is
// refused. "Default" keeps the page's choices in "Ini\NN_Outputs_Def.ini", read back at each
// showing. The X key asks long work to stop.
#include "models/neural/outputs/output_definition.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class Canvas;
}

namespace qv {

class TDArray;
class TFindDynamic;
class TFrame_Stock_Index;
class TNumInp;
class TOrvuDoubleList;
class TOrvuIntegerList;
struct TRect;

inline constexpr const char* OutputsMasterCaption = "Price-Events Master (Neural Net Outputs) ";
inline constexpr const char* OutputsDefaultsFile = "Ini\\NN_Outputs_Def.ini";
inline constexpr const char* OutputsIndexSection = "Stand_Index";
inline constexpr const char* OutputsControlsSection = "Controls";
inline constexpr const char* OutputsPageSection = "NoteBook";
// The kinds the price-series frame offers (bit k: kind k).
inline constexpr int OutputsFrameKindMask = 1399;
// The preview's band behind a series (0x00BBGGRR).
inline constexpr unsigned OutputsPreviewBandColor = 0xE9F3FF;

enum OutputsMasterPage { PercentPage = 0, TurningPointsPage = 1, PriceIndicesPage = 2 };

// The caption part of a figure: two decimals.
std::string OutputFigureText(double Value);

class TDSS_50Add_New : public platform::Form
{
public:
    explicit TDSS_50Add_New(platform::Form* owner = nullptr);
    ~TDSS_50Add_New() override;

    // Given by the caller before showing.
    TFindDynamic* AstroSeries = nullptr;
    const TOrvuDoubleList* TimeAxis = nullptr;
    int OutputCount = 0;

    TOutputDefinition Definition;
    double FirstMoment = 0, LastMoment = 0;
    // Made when shown; OK keeps the one of the current mode.
    std::unique_ptr<TOrvuIntegerList> Bars;
    std::unique_ptr<TDArray> Series;

    // The active page gives a series ("Price Indices"; "Turning Points" with trend changes or the
    // detrended zigzag) rather than event bars.
    bool SeriesMode() const;
    // "Try": the preview of the active page; true when it gave a usable result.
    bool TryClick();
    bool TryPercent();
    bool TryTurningPoints();
    bool TryPriceIndex();
    // What the timer does: OK follows the result of the current mode.
    bool ResultUsable() const;
    void RefreshOk();
    void OkClick();
    void CancelClick();
    void DefaultClick();
    // From the settings file, when it exists.
    void ReadDefaults();
    void Prepare();
    // The preview chart into Rect.
    void PaintPreview(platform::Canvas& Canvas, const TRect& Rect) const;

    QTabWidget* Pages = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Up", "Down"
    TNumInp* NumInp1 = nullptr;     // the percent figure
    QComboBox* ComboBox3 = nullptr; // "Prior Close to Current Close", "Open and Close"
    // "Turning Points Kind": tops, bottoms, absolute trend changes, trend changes, detrended zigzag.
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    TFrame_Stock_Index* Frame = nullptr;
    QPushButton* BitBtn6 = nullptr; // "Try"
    QPushButton* BitBtn2 = nullptr; // OK
    QPushButton* BitBtn3 = nullptr; // Cancel
    QPushButton* BitBtn7 = nullptr; // "Default"
    QWidget* PaintBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StatusBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetCommon();
    QToolButton* ShapeButton(int Index) const;
};

// What ExecuteOutputsMaster gives besides the window's definition record.
struct TOutputsMasterResult
{
    TOutputsMasterResult();
    ~TOutputsMasterResult();
    std::unique_ptr<TOrvuIntegerList> Bars; // event outputs
    std::unique_ptr<TDArray> Series;        // series outputs
    std::string LongName, ShortName;
    std::int32_t Code = 0;
    std::int32_t Direction = 0;
    double Percent = 0;
    bool TopDown = false, BottomDown = false;
};

// Shows the window (made by the caller, its output count stored and placed at the mouse cursor)
// modally over TimeAxis and Series; PriceIndices offers the "Price Indices" page. True when the user
// confirmed with OK and the result is usable; an event output with no bars is false.
bool ExecuteOutputsMaster(TDSS_50Add_New& Window, const TOrvuDoubleList& TimeAxis, bool PriceIndices,
                          const QFont& Font, TFindDynamic* Series, TOutputsMasterResult& Result);

} // namespace qv
