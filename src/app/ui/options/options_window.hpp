#pragma once
// The "Options" dialog (TSS_MTOptions): the program-wide settings that belong to no single model, on
// the pages "Fonts", "Price Chart" (never shown), "Astronomy", "Trade Days (Hours)", "ZUR", "Neural
// Net", "Spectrum", "Memory and Fast ephemeris" and "e-Signal". The controls map onto
// TOptionsDialogValues (app/options/options_dialog_values.hpp), which holds the rules.
//
// The font chosen on "Fonts" is previewed on the main window at once; "Use Astro" changes the feature
// set at once and broadcasts 5120. OK writes a changed bar capacity to its file, notes whether the
// astro series must be recomputed (AstroChanged) and stores every value. Cancel, or closing the
// window, puts back only the time style and the main window's font family, as they were when the
// dialog was made; a size or bold style previewed stays.
#include "app/options/options_dialog_values.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QPointer>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace qv {

// Asked on OK when the change closes the model windows (the cost follows it).
inline constexpr const char* AstroChangeQuestion =
    "The astronomy options changed: the events are computed again. Close the model windows and apply them?";

class TTime_Set;

class TSS_MTOptions : public TOrvuFontForm
{
public:
    // MainWindow and ChartBox are repainted on OK and Cancel and MainWindow takes the font preview;
    // History is the price history whose trade days the "Trade Days (Hours)" button edits. Any may be
    // nullptr.
    TSS_MTOptions(QWidget* MainWindow, QWidget* ChartBox, TTime_Set* History,
                  platform::Form* owner = nullptr);

    // Shows the dialog modally; any end but OK runs Cancel's restoring.
    int ShowModal();

    // Set when a setting that the astro series depends on was changed (also by "Rulership").
    bool AstroChanged = false;

    void FormCreate();
    void FormShow();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel
    void FontChanged();  // the font list, "Font Size", "Bold"
    void CheckBoxUseAstroClick();
    void CapacityChanged();
    void EclipseSearchChanged();
    void BitBtnRulershipClick();
    // The orbs and the astrological fonts dialogs (AstrologySettingsDialogs()).
    void BitBtnOrbisClick();
    void BitBtnAstroFontClick();
    void BitBtnPictureFormulaClick(); // the planetary picture formula editor
    void BitBtnTradeDaysClick();
    void BitBtnCheckAllClick();
    void BitBtnUncheckAllClick();
    void BitBtnFuzzyOkClick();
    void BitBtnRecreateClick();

    // The controls as the record gives them, and the record as they stand.
    void LoadControls(const TOptionsDialogValues& Values);
    TOptionsDialogValues ReadControls() const;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetFonts = nullptr;
    QWidget* TabSheetPriceChart = nullptr;
    QWidget* TabSheetAstronomy = nullptr;
    QWidget* TabSheetTradeDays = nullptr;
    QWidget* TabSheetZur = nullptr;
    QWidget* TabSheetNeuralNet = nullptr;
    QWidget* TabSheetSpectrum = nullptr;
    QWidget* TabSheetMemory = nullptr;
    QWidget* TabSheetESignal = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // "Fonts".
    QListWidget* ListBoxFonts = nullptr;
    QSpinBox* SpinEditFontSize = nullptr; // "Font Size", 8..17
    QCheckBox* CheckBoxBold = nullptr;
    QCheckBox* CheckBoxChinese = nullptr; // "Chinese Windows"
    QCheckBox* CheckBoxUseAstro = nullptr;
    QCheckBox* CheckBoxMac = nullptr;      // "this is MAC"
    QSpinBox* SpinEditFontScale = nullptr; // never shown

    // "Astronomy".
    QComboBox* ComboBoxHouseSystem = nullptr;
    QCheckBox* CheckBoxParallax = nullptr;
    QCheckBox* CheckBoxAberration = nullptr;
    QComboBox* ComboBoxMoonNode = nullptr;
    QComboBox* ComboBoxSidereal = nullptr;
    QComboBox* ComboBoxPlanetaryHours = nullptr;
    QCheckBox* CheckBoxRefraction = nullptr;
    QComboBox* ComboBoxEclipseSearch = nullptr;
    QSpinBox* SpinEditCoverage = nullptr; // "Min coverage", 5..99
    QWidget* PanelEclipseKinds = nullptr;
    std::array<QCheckBox*, 4> CheckBoxEclipseKinds{}; // "Total", "Annual", "Partial", "Hybrid"
    QLabel* LabelLastEclipse = nullptr;
    QLabel* LabelNextEclipse = nullptr;
    QPushButton* BitBtnRulership = nullptr;
    QPushButton* BitBtnSwissEphemeris = nullptr;
    QPushButton* BitBtnPictureFormula = nullptr;
    QPushButton* BitBtnOrbisFigure = nullptr;
    QPushButton* BitBtnOrbis = nullptr;
    QPushButton* BitBtnAstroFont = nullptr;
    QPushButton* BitBtnPricePoints = nullptr;

    // "Trade Days (Hours)".
    QCheckBox* CheckBoxTradeDaysNN = nullptr;
    QPushButton* BitBtnTradeDays = nullptr;

    // "ZUR".
    QComboBox* ComboBoxBarProportions = nullptr;
    QComboBox* ComboBoxEfficiency = nullptr;
    QListWidget* CheckListIndexes = nullptr; // "Use Indexes": the 111 value kinds
    QPushButton* BitBtnCheckAll = nullptr;
    QPushButton* BitBtnUncheckAll = nullptr;

    // "Neural Net".
    std::array<QDoubleSpinBox*, 4> SpinEditNoise{};
    QComboBox* ComboBoxFuzzy = nullptr;
    QDoubleSpinBox* SpinEditMFImp = nullptr;
    QLineEdit* EditFuzzyId = nullptr;
    QPushButton* BitBtnFuzzyOk = nullptr;
    QDoubleSpinBox* SpinEditVarianceNN = nullptr;
    QDoubleSpinBox* SpinEditVarianceLinear = nullptr;
    QComboBox* ComboBoxSpectrumFast = nullptr;
    QCheckBox* CheckBoxWavelets = nullptr;
    QGroupBox* GroupBoxModels = nullptr;
    std::array<QComboBox*, 3> ComboBoxModelVersions{};

    // "Spectrum".
    QComboBox* ComboBoxSpectrumLbc = nullptr;

    // "Memory and Fast ephemeris".
    QSpinBox* SpinEditCapacity = nullptr;
    QLabel* LabelCapacityMillions = nullptr;
    QLabel* LabelCapacityMemory = nullptr;
    QSpinBox* SpinEditSince = nullptr;
    QSpinBox* SpinEditTill = nullptr;
    QPushButton* BitBtnRecreate = nullptr;

    // "e-Signal".
    QCheckBox* CheckBoxSpecificTime = nullptr;
    QTimeEdit* TimeEditMin = nullptr;
    QTimeEdit* TimeEditMax = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildFontsPage();
    void BuildAstronomyPage();
    void BuildOtherPages();
    void ShowAstronomyControls();
    void RepaintMainWindow();

    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> chartBox_;
    TTime_Set* history_ = nullptr;
    std::uint8_t savedTimeStyle_ = 0;
    std::string savedFontName_;
    bool loading_ = true;
    bool restored_ = false;
    // The values as loaded, and the fields whose range cannot show them as they were shown: an
    // untouched field keeps the loaded value.
    TOptionsDialogValues loaded_;
    int shownCoverage_ = 0;
    int shownCapacity_ = 0;
};

} // namespace qv
