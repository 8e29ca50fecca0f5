#pragma once
// "Main Window View" (TSS_S13_QV), the control panel of the main price chart, and its compact form
// (TSS_S13) that the magnifier's "Windows Property" opens: the indicator slots of the current price
// series (shown, colour, width, panel, removal, the "?" statistics, the export of a slot), the chart
// style, margins, date and time formats, the time scale's grid, panel heights, the intervals' and
// the price bars' colours and the mouse. Each control writes its program-wide setting at once and
// broadcasts the message the charts repaint on; the settings are kept with the trader options.
#include "core/ui/forms/orvu_font_form.hpp"

#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TTime_Set;

// The 16 colours of the indicator colour grid, 0x00BBGGRR.
inline constexpr std::array<std::uint32_t, 16> ViewGridColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// What the two dialogs share: the indicator list and its controls, "Price Chart", "Style", the
// margins and "Validate Interval".
class TMainViewDialog : public TOrvuFontForm
{
public:
    explicit TMainViewDialog(bool Compact);
    ~TMainViewDialog() override;

    // The current price series and what the test border is read from (the main window's).
    TTime_Set* Series = nullptr;
    TFindDynamic* FindDynamic = nullptr;
    const TPredictorProfile* Profile = nullptr;

    bool Busy() const { return busy_; }
    // The controls take their settings (the indicator list from the series).
    virtual void LoadControls();
    void FillIndicatorList();
    // "Price Chart", "Style", "Line thickness" and the shown slots into the series and settings.
    void Apply();
    // Apply and broadcast 1349, unless the dialog is filling its own controls.
    void Repaint();
    // The indicator page's handlers.
    void IndicatorSelected();
    void ColourChosen(int Index);
    void DeleteClick();
    void DelAllClick();
    void StatsClick();
    void SaveIndexClick();
    // The timer: "Save index into file" and "Line thickness" enabled as the selection and style allow.
    void Timer1Timer();
    // The slot of the selected row, -1 for none.
    int SelectedSlot() const;

    // --- controls ---
    QTabWidget* Pages = nullptr;          // null in the compact dialog
    QCheckBox* CheckPriceChart = nullptr; // "Price Chart"
    QComboBox* ComboStyle = nullptr;      // "Style"
    QListWidget* ListIndicators = nullptr;
    std::array<QToolButton*, 16> ColourGrid{};
    QButtonGroup* ColourGroup = nullptr;
    QSpinBox* SpinW = nullptr;           // "W"
    QPushButton* ButtonDelete = nullptr; // "Delete"
    QPushButton* ButtonDelAll = nullptr; // "Del All"
    QPushButton* ButtonSave = nullptr;   // "Save index into file"
    QPushButton* ButtonStats = nullptr;  // "?"
    QSpinBox* SpinTop = nullptr;         // "Top"
    QSpinBox* SpinBottom = nullptr;      // "Bottom"
    QSpinBox* SpinLbc = nullptr;         // "LBC"
    QSpinBox* SpinValidate = nullptr;    // "Validate Interval"
    QSpinBox* SpinThickness = nullptr;   // "Line thickness"

protected:
    void OnMessage(int Message, platform::WParam WParam, platform::LParam LParam) override;
    void showEvent(QShowEvent* Event) override;
    // "Validate Interval" changed.
    virtual void ValidateChanged();
    bool busy_ = false;
    bool compact_ = false;
    int slotOfRow(int Row) const;
    // Runs F with the busy flag set, whatever happens.
    template <class F> void Filling(F f)
    {
        const bool was = busy_;
        busy_ = true;
        f();
        busy_ = was;
    }

private:
    std::unique_ptr<platform::Timer> timer_;
    std::array<int, 16> rowSlots_{};
};

class TSS_S13_QV : public TMainViewDialog
{
public:
    TSS_S13_QV();
    void LoadControls() override;
    // The panel choice of the selected slot.
    void PanelChosen(int Index);
    // A colour button: the colour dialog on Setting; Always broadcasts 1349 also on Cancel.
    void ColourButton(std::uint32_t& Setting, bool Always);
    // The main window's margin buttons: the setting plus or minus the vertical step, into "Top" or
    // "Bottom".
    void StepMargin(bool Top, bool Up);

    QComboBox* ComboPanel = nullptr; // "Main Panel", "Panel 1" .. "Panel 5"
    QComboBox* ComboZur = nullptr;   // "No Draw", "Main Panel", "Separate"
    QPushButton* ButtonZurColour = nullptr;
    QSpinBox* SpinZurW = nullptr;
    QLabel* LabelValidate = nullptr; // the test border's date
    QComboBox* ComboDate = nullptr;
    QComboBox* ComboTime = nullptr;
    QCheckBox* CheckHeader = nullptr; // "Display Header"
    QCheckBox* CheckGrids = nullptr;
    QComboBox* ComboGridStyle = nullptr;
    QPushButton* ButtonGridColour = nullptr;
    QSlider* SliderIncline = nullptr;
    QSlider* SliderDensity = nullptr;
    QPushButton* ButtonWeekend = nullptr;
    QCheckBox* CheckTransparent = nullptr;
    QSpinBox* SpinTransparency = nullptr;
    QCheckBox* CheckSetLbc = nullptr;
    QSpinBox* SpinScaleWidth = nullptr;
    QComboBox* ComboAlignment = nullptr;
    QSpinBox* SpinTimeFont = nullptr;
    std::array<QSpinBox*, 5> SpinHeights{}; // "Main Panel", "Volume", "Indicators", "ZUR", "Solutions"
    QPushButton* ButtonBackground = nullptr;
    QPushButton* ButtonTraining = nullptr;
    QPushButton* ButtonTesting = nullptr;
    QSpinBox* SpinVerifyDensity = nullptr;
    QPushButton* ButtonLine = nullptr;
    QPushButton* ButtonPlus = nullptr;
    QPushButton* ButtonMinus = nullptr;
    QSpinBox* SpinBarWidth = nullptr;
    QCheckBox* CheckProlong = nullptr;
    QSpinBox* SpinProlong = nullptr;
    QPushButton* ButtonTextColour = nullptr;
    QComboBox* ComboCountdown = nullptr;
    QSlider* SliderFocus = nullptr;
    QSpinBox* SpinSpeed = nullptr;
    QSpinBox* SpinVerticalStep = nullptr;
    QCheckBox* CheckRsi = nullptr; // "Point overbought/oversell"

protected:
    void ValidateChanged() override;

private:
    // The builder's steps: one per page, then the handlers of the first two pages and of the others.
    void BuildIndicatorsPage();
    void BuildViewPage();
    void BuildProportionsPage();
    void BuildBarsPage();
    void BuildMousePage();
    void BuildRsiPage();
    void ConnectIndicatorsAndView();
    void ConnectLayoutAndColours();
};

class TSS_S13 : public TMainViewDialog
{
public:
    TSS_S13();
    void LoadControls() override;
    // "Close": apply, broadcast 1383 and 1349, close.
    void CloseClick();
    QPushButton* ButtonClose = nullptr;
    QToolButton* ButtonCandlePlus = nullptr;  // "Close>Open"
    QToolButton* ButtonCandleMinus = nullptr; // "Close<Open"
};

// Registers "TSS_S13_QV" and "TSS_S13" and the main window's hand-over of its series.
void InstallMainViewWindows();

} // namespace qv
