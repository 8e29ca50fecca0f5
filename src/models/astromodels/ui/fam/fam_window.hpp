#pragma once
// "Astronomical Cycles (Floating Angle Model - FAM)" (TWWEv_FAM): the four cycle grids of the
// floating angle model, each pair's cycle period against the price periodogram, the cycles library,
// the style by e-mail and the export; OK builds the events model into the caller's list.
// ExecuteFAMDialog opens it modally (the event-batch dialogs' entry).
#include "core/stockindex/stock_index.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/astromodels/fam/fam_model.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace qv {

class TEvList;
class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
class TPredictorProfile;

inline constexpr const char* FamCaption = "Astronomical Cycles (Floating Angle Model - FAM)";
inline constexpr const char* FamProfileFile = "FAM_Profile.ini";
inline constexpr const char* FamMailBlockName = "QV_FAM_FORM";
// The composite page's painter: the first composite version's term diagram of the two bodies in the
// coordinate (0 geo, 2 helio) over the astro series, into the rectangle. Empty while that diagram is
// not part of the program: the page stays hidden and "Use Composite" disabled.
using FamCompositePainter =
    std::function<void(platform::Canvas& Canvas, const TRect& Rect, TFindDynamic* Series,
                       TPredictorProfile* Profile, int Body1, int Body2, int Coordinate)>;
FamCompositePainter& FamCompositeDiagram();

class TWWEv_FAM : public TOrvuFontForm
{
public:
    explicit TWWEv_FAM(platform::Form* owner = nullptr);
    ~TWWEv_FAM() override;

    TFindDynamic* Series = nullptr;
    TPredictorProfile* Profile = nullptr;
    TEvList* Events = nullptr;

    TFamBodyLists Lists;
    TFamGrids Grids;
    std::vector<std::string> Description;
    TFamLibrary Library;
    std::vector<double> Periodogram;
    double PeriodMin = 0, PeriodMax = 0; // days
    double SelectedPeriod = 1e10;        // days
    int SelectedGrid = -1, SelectedColumn = -1, SelectedRow = -1;

    std::array<QGroupBox*, FamGridCount> GridGroups{};
    std::array<QTableWidget*, FamGridCount> GridTables{};  // StringGridGeo, ..Helio, ..Phase, ..Dynamic
    std::array<QPushButton*, FamGridCount> ClearButtons{}; // BitBtn3, 4, 5, 7
    QLabel *Label1 = nullptr, *Panel2 = nullptr;
    QDoubleSpinBox* NumInp1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn8 = nullptr, *BitBtn6 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *BitBtnSed = nullptr,
                *BitBtnFromEMail = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *SpectrumPage = nullptr, *CompositePage = nullptr;
    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr; // the price series of the periodogram
    QGroupBox *GroupBox5 = nullptr, *GroupBox6 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QPushButton *BitBtn9 = nullptr, *BitBtn10 = nullptr, *BitBtn11 = nullptr, *BitBtn12 = nullptr,
                *BitBtn13 = nullptr, *BitBtn14 = nullptr, *BitBtn15 = nullptr, *BitBtn16 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Body lists and grids from the astro series' bodies, headers in glyphs.
    void PrepareGrids();
    // The grids' cells shown again (texts, "use" in Version 2, colours).
    void RefreshGrids();
    void SelectCell(int Grid, int Column, int Row);
    void DoubleClickCell(int Grid, int Column, int Row);
    // The events model (and the description) from the grids into the caller's list.
    void BuildModel();
    void ExportModel();
    void SendStyle();
    void GetStyleFromMail();
    void ComputePeriodogram();
    void PaintSpectrum(platform::Canvas& Canvas, const TRect& Rect) const;
    // The library's commands.
    void OpenLibrary();
    void NewLibrary();
    void SaveLibrary();
    void AddModelToLibrary();
    void DeleteFromLibrary();
    void LoadFromLibrary();
    void MakeDefaultLibrary();
    void RefreshLibraryGrid();
    // The changed library offered for saving; false when the question was not answered (never here).
    void OfferToSaveLibrary();
    void ReadProfile();
    void WriteProfile() const;
    void Timer1Timer();
    // Closing: the changed library offered for saving and the profile written (once).
    void FinishClosing();
    std::string StyleText() const { return FamStyleText(Grids, Lists); }
    bool Intraday() const;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    TFamBuildSettings buildSettings() const;
    bool shown_ = false;
    bool closed_ = false;
    IndicatorSlots slots_;
};

// Opens the window modally over the series: AddToList -1 hides "Add To List" and comes back -1,
// otherwise it comes back 1 when the box was ticked and 0 when not; on OK the model is built into
// List and Description (when given) receives the description lines. True for OK.
bool ExecuteFAMDialog(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& List,
                      std::int32_t& AddToList, std::vector<std::string>* Description);

} // namespace qv
