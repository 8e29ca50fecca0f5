#pragma once
// "Planetary Lines" (TMM_Pl_Lines): edits one planetary price line at a time (the preview, rebuilt
// from the controls after every change), keeps a box of finished lines, and draws the preview and
// the visible box lines on the main chart. Its settings and box are kept in "PL_Def.ini" (the "Ini"
// folder), in the worksheet, and the box alone in ".pl_lines" files.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/similarity/planetlines/pl_lines.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qv {

class TCheckListBox;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* PlLinesCaption = "Planetary Lines";
inline constexpr const char* PlLinesDefaultsFile = "Ini\\PL_Def.ini";
inline constexpr const char* PlLinesRecordPrefix = "PLANETARY_LINES_";

// Single-byte texts of the window (symbol-font glyphs, the degree sign 176 and the division sign
// 247) as the list shows them.
QString PlLineDisplayText(std::string_view Text);

class TMM_Pl_Lines : public TPredictorForm
{
public:
    explicit TMM_Pl_Lines(platform::Form* owner = nullptr);
    ~TMM_Pl_Lines() override;

    // Set by the opener.
    TTime_Set* History = nullptr;
    TViewedInterval* View = nullptr;
    double* ViewPriceLo = nullptr;
    double* ViewPriceHi = nullptr;
    MainViewLink MainView;
    bool FromWorksheet = false;
    TEEServePanel* ServePanel = nullptr;

    std::unique_ptr<TPlLine> Preview;
    TPlLineList Box;
    bool Updating = false;
    std::string PreviewStatus;

    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr;
    QComboBox *ComboBox7 = nullptr, *ComboBox2 = nullptr, *ComboBox8 = nullptr, *ComboBox1 = nullptr,
              *ComboBox3 = nullptr, *ComboBox10 = nullptr, *ComboBox4 = nullptr, *ComboBox5 = nullptr,
              *ColorBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QDoubleSpinBox *NumInp1 = nullptr, *NumInp2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "ok" of page "Shift"
    QTabWidget* PageControl1 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    QLabel *Panel1 = nullptr, *Shape1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // The controls as a line definition.
    TPlLineDef ReadDef() const;
    // The preview made anew from the controls (nothing while Updating) and the chart repainted.
    void RebuildPreview();
    // The arrow: a line from the controls appended to the box.
    void AddToBox();
    void RefreshBoxList();
    void DeleteSelected();
    void ClearBox();
    // The selected line's colour and width edited in place.
    void EditSelectedLine();
    // The settings file: controls, toggles, colour and box; ReadSettings leaves the controls when
    // BoxOnly (a ".pl_lines" file) and replaces the box.
    void WriteSettings(const std::string& File) const;
    void ReadSettings(const std::string& File);
    bool SaveBoxFile(const std::string& File) const;
    bool OpenBoxFile(const std::string& File);
    // The toggles' state, captions and colours.
    void SetSignDown(bool Down);
    void SetMidpointDown(bool Down);
    void SetWindowColor(platform::TColor Color);
    platform::TColor WindowColor() const;
    // Every line's values again (message 1389).
    void RecomputeAll();
    // The moment the natal bodies are taken at: chart 0's.
    static double NatalMoment();

    void CreateServicePanel(QWidget* Column);
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override { return ServePanel; }
    bool IsInSeparatePanel() const override { return false; }

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* Event) override;

private:
    std::vector<QObject*> settingControls() const;
    void fillLists();
    void refreshScaleList();
    void repaintChart() const;
    bool shown_ = false;
};

} // namespace qv
