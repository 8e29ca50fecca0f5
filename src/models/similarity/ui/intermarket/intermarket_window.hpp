#pragma once
// "Intermarket Analysis" (TMM_Intermarket): the model window over the intermarket lag correlation. The
// user adds other instruments (price files, worksheets), one row of controls each; "Calculate" scans
// their lags against the loaded history and the chosen lag's curve of each shown instrument is drawn on
// the main chart or in a separate panel. The instruments and eight controls are kept in an
// ".intermarket" file and in the worksheet as a record "INTERMARKET_MODEL_" k.
#include "app/ui/predictor/predictor_form.hpp"
#include "models/similarity/intermarket/intermarket.hpp"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace qv {

class TEEServePanel;
class TPredictorProfile;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* IntermarketCaption = "Intermarket Analysis";
inline constexpr const char* IntermarketRecordPrefix = "INTERMARKET_MODEL_";

// The instrument colours in the order they are handed out on ties: red, blue, fuchsia, teal, lime,
// olive, maroon.
inline constexpr platform::TColor IntermarketColors[] = {0x0000FF, 0xFF0000, 0xFF00FF, 0x808000,
                                                         0x00FF00, 0x008080, 0x000080};
// The least used colour of the table among InUse.
platform::TColor LeastUsedIntermarketColor(const std::vector<platform::TColor>& InUse);
// The window's opacity (0..255) for a transparency of 0..100: 255 down to 50.
int IntermarketOpacity(int Transparency);
// The sign image of lag L and score v: 1 (L 0, v > 0), 2 (L 0), 3 (L < 0, v > 0), 4 (L < 0), 5, 6.
int IntermarketSignImage(int Lag, double Score);

// One instrument's row of controls.
struct TIntermarketRow
{
    QWidget* Panel = nullptr;
    TServeShape* ColorShape = nullptr;
    QLabel* Percent = nullptr;
    QLabel* Sign = nullptr;
    QCheckBox* Show = nullptr;
    QPushButton* Settings = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* Results = nullptr;
    QPushButton* Info = nullptr;
    QPushButton* Delete = nullptr;
    platform::TColor Color = 0;
    int SignImage = 0;
};

struct TIntermarketInstrument
{
    TSmallTickArray1 Data;
    TIntermarketRow Row;
    // After a calculation that found no lag: why (IntermarketNoLagReason), for the message and the
    // lag table.
    std::string NoLagReason;
};

// The folder "From File" opens in, for the whole run: the program folder's "Intermarket" while empty,
// else the last "Default directory" given there.
inline std::string IntermarketDefaultDirectory;

class TMM_Intermarket : public TPredictorForm
{
public:
    explicit TMM_Intermarket(platform::Form* owner = nullptr);
    ~TMM_Intermarket() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* History = nullptr;
    TPredictorProfile* Profile = nullptr;
    TViewedInterval* View = nullptr;
    TRect* ChartRect = nullptr;
    QPointer<QWidget> ChartBox;
    TTickFeedServices Feed;

    // --- own state ---
    std::vector<std::unique_ptr<TIntermarketInstrument>> Instruments;
    int DeleteIndex = -1;
    TEEServePanel* ServePanel = nullptr;
    // The last failure of Calculate ("" when it ran through).
    std::string LastError;
    // Hears each lag of each instrument as Calculate scans it (empty: nothing); a failure thrown from
    // it stops the calculation like any other.
    std::function<void()> OnCalculationStep;

    // --- controls ("Model", "Algorithm") ---
    QTabWidget* PageControl1 = nullptr;
    TServeShape* InfoShape = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr, *BitBtn6 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *FromFile1 = nullptr, *FromSimilarityLibrary1 = nullptr, *FromQVWorksheet1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr;
    QSlider *TrackBar1 = nullptr, *TrackBar2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Panel3 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* ScrollBox1 = nullptr;
    QVBoxLayout* RowsLayout = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- the model ---
    TIntermarketSettings Settings() const;
    // Loads Source (or the instrument of Line) keeping KeepLast bars; the new instrument or none.
    TIntermarketInstrument* AddInstrument(const std::string& Line, const TTickSource& Source, int KeepLast);
    void LoadModel(const std::string& FileName, int KeepLast);
    // False when the file could not be written (the old file is left).
    bool SaveModel(const std::string& FileName);
    // The lag scan of every instrument; a failure is told and leaves the controls enabled. With
    // TellEmpty, every instrument left without a lag is named with the reason.
    void Calculate(bool TellEmpty = false);
    // "Calculate" and "OK": the calculation, or a message when there is no instrument.
    void CalculateClick();
    void FreeInstruments();
    void RestackRows();
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();
    // The eight stored controls in their order.
    std::vector<QObject*> StoredControls() const;
    // Fills the result combo of instrument I and selects its first line.
    void FillResultCombo(int I);
    void SelectResult(int I);
    // "LAG  CORRELATION" and the accepted lags, or the reason why there is none.
    std::vector<std::string> LagTable(int I) const;

    // --- handlers ---
    void FromFile1Click();
    void FromQVWorksheet1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void TransparencyChange();
    void Timer1Timer();

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;
    int GetSeparatePanelPercent() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void BuildRow(TIntermarketInstrument& Instrument, platform::TColor Color);
    void DrawInstrument(platform::Canvas& Canvas, bool Scale, const TRect& A, const TRect& B,
                        TIntermarketInstrument& Instrument, bool BarAxis);
    int IndexOf(const TIntermarketInstrument* Instrument) const;
};

// "Intermarket": how many bars to take from worksheets.
class TMMM_Intermarket_LastNBars : public QDialog
{
public:
    explicit TMMM_Intermarket_LastNBars(QWidget* parent = nullptr);
    QComboBox* ComboBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    // The spin value for "Download last", else -1.
    int Result() const;
};
// Shows the dialog modally; its answer however it was closed.
int AskIntermarketLastNBars();

} // namespace qv
