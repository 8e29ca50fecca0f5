#pragma once
// "Square of Nine" (TWWQV_Sq9): the spiral of cells with their numbers or dates, the marks, the
// planets of a transit chart as rays from the centre, read-outs of the cell under the mouse, and the
// support/resistance lines that marking makes, drawn across the main chart with the level of the cell
// under the mouse and its ring's bounds. Squares are kept as ".sq9" files; the controls' settings in
// "SQ9_1.ini". "Turning Points" (TWWQV_Sq9_Add) is the picker behind "Auto".
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/chart/chart_record.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/similarity/square9/square9.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TTempArray;
class TTime_Set;

inline constexpr const char* Sq9Class = "TWWQV_Sq9";
inline constexpr const char* Sq9Caption = "Square of Nine";
inline constexpr const char* Sq9SettingsFile = "SQ9_1.ini";

// The turning points of a zigzag series: bar i (2..Count-1) whose value z is set, and whose
// neighbours are set, with (z(i) - z(i+1))(z(i) - z(i-1)) > 0; X the bar's moment, Y +High for a top
// and -Low for a bottom.
void ZigzagTurningPoints(const TTime_Set& History, const TTempArray& Zigzag,
                         TOrvuDoubleAndDoubleList& Points);

class TWWQV_Sq9_Add : public platform::Form
{
public:
    explicit TWWQV_Sq9_Add(TFindDynamic* Series, platform::Form* owner = nullptr);
    ~TWWQV_Sq9_Add() override;

    TFindDynamic* AstroSeries = nullptr;
    TOrvuDoubleAndDoubleList Points;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;

    void BitBtn1Click(); // "Calculate Turning Points"
    void FillList();
    // The ticked points' cells coloured in the boxes' colours.
    void ColourSquare(TSquareOfNine& Square) const;
};

class TWWQV_Sq9 : public TPredictorForm
{
public:
    explicit TWWQV_Sq9(platform::Form* owner = nullptr);
    ~TWWQV_Sq9() override;

    // Set by the opener.
    TFindDynamic* AstroSeries = nullptr;
    MainViewLink MainView;
    double* ViewPriceLo = nullptr;
    double* ViewPriceHi = nullptr;
    TEEServePanel* ServePanel = nullptr;

    TSquareOfNine Square;
    int CurrentCell = -1, CurrentRing = -1;
    int MouseX = -10000, MouseY = 0;
    double MouseAngle = 1e10;
    double CurrentPrice = 1e10;
    TChartRecord Transit;
    double TransitMoment = 1e10;
    platform::TColor CloseCatchColour = 0xFF00FF;
    std::string PatternText = "72 144 216 288";

    QWidget* Panel1 = nullptr;
    QLabel *Panel3 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr, *Panel2 = nullptr, *Panel5 = nullptr;
    QLabel* InfoShape = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr, *ComboBox6 = nullptr, *ComboBox7 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr,
             *SpinEdit5 = nullptr, *SpinEdit6 = nullptr, *SpinEdit7 = nullptr, *SpinEdit8 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QListWidget *CheckListBox1 = nullptr, *ListBox1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // The build parameters from the controls.
    TSq9Params Params() const;
    void Rebuild();       // SpinEdit2Change: built anew and repainted
    void ValuesChanged(); // Initial, Step or Scale: every mark cleared, no rebuild
    void RefreshLines();  // ListBox1 from the lines
    void RepaintAll();    // the square and the main chart
    void PaintSquare(platform::Canvas& Canvas, const TRect& Rect);
    void MouseMove(int X, int Y);
    void MouseDown(int X, int Y, bool Right);
    // The popup menu's commands on the current cell.
    void MarkDivisions(int Degrees);
    void MarkPattern();
    void MarkCycle();
    void MarkCell();
    void UnmarkCell();
    // Message 2348: the level mark's moment.
    void Catch(double T);
    void Auto();
    void TransitData();
    void SetTransitMoment(double T);
    bool ReadSquareFile(const std::string& File);
    bool WriteSquareFile(const std::string& File) const;
    void ReadSettings();
    void WriteSettings() const;
    void SaveAsPicture();
    // The label of the current cell as the coded text draws it (codes included).
    std::string CurrentLabel() const;

    void CreateServicePanel(QWidget* Column);
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override { return ServePanel; }
    bool IsInSeparatePanel() const override { return false; }

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    std::vector<QObject*> settingControls() const;
    const TTime_Set* history() const;
    TSq9Zone zone() const;
    bool shown_ = false;
    bool building_ = false;
};

} // namespace qv
