#pragma once
// 'Efficiency Test' (TSS_S8_QV): how the price moves around the occurrences of one instantaneous
// event. The window finds the occurrences over the loaded history, builds the move table of every
// offset -N..N (with a control curve around random moments) over the testing interval dragged on its
// strip, and draws the average move, the distribution of a selection and the strip. Several windows
// may be open at once; message 1352 (new history) closes them, 1374 resets the testing interval.
// "EffTest.ini" in the program folder keeps N ([OPTIONS] EffTest).
#include "eventcalc/efficiency/strategy_records.hpp"
#include "events/definition/event_def.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace qv {

class TPredictorProfile;
class TPrice_Ev_TTime_Set;

inline constexpr const char* EfficiencyTestSettingsFile = "EffTest.ini";

// The price-inclusion dialog the involved-prices button opens with the prices fixed to the Close;
// empty while the program has none.
std::function<void(QWidget* Owner)>& EfficiencyInvolvedPricesDialog();

class TSS_S8_QV : public TEfficiencyForm
{
public:
    explicit TSS_S8_QV(platform::Form* owner = nullptr);
    ~TSS_S8_QV() override;

    // Set by RunEventEfficiencyTest before the window is shown.
    TEventDef Definition{};
    TPrice_Ev_TTime_Set* PriceEventSet = nullptr;
    TPredictorProfile* Profile = nullptr;
    // The seed of the control moments; the showing takes it from the clock unless a test fixed it.
    std::optional<std::uint32_t> ControlSeed;

    QComboBox* ComboBox1 = nullptr;            // 'Time', 'Price Bars'
    QToolButton* SpeedButton1 = nullptr;       // involved prices
    QCheckBox* CheckBox1 = nullptr;            // 'Control'
    QPushButton* BitBtn2 = nullptr;            // 'Best Strategy'
    TFlickerFreePaintBox* PaintBox3 = nullptr; // 'Testing Interval'
    QPushButton* BitBtn3 = nullptr;            // 'All'
    QComboBox* ComboBox2 = nullptr;            // 'Scale': the occurrences and "#Before/After"
    QToolButton* SpeedButton2 = nullptr;       // events information
    QToolButton* SpeedButton3 = nullptr;       // chart panel mode
    QLabel* Panel2 = nullptr;                  // the verdict
    QLabel* HintPanel = nullptr;               // the offset under the mouse
    QGroupBox* GroupBox1 = nullptr;            // 'Simple Strategy', hidden until a search fills it
    QListWidget* ListBox2 = nullptr;           // one line per strategy record
    QPushButton* BitBtn4 = nullptr;            // 'Hide'
    QPushButton* BitBtn5 = nullptr;            // 'Recommended Strategy'
    QPushButton* BitBtn6 = nullptr;            // 'To Clipboard'

    // --- state ---
    std::vector<double> OccurrenceMoments; // the occurrence box's moments, the last 1e10
    std::vector<double> Occurrences;       // every occurrence found (1e10: empty)
    TChiSquareInfo ChiSquare;
    SelectionStatistics Statistics;                               // of the last selection
    std::vector<std::unique_ptr<TSimpleStrategyInfo>> Strategies; // the 'Simple Strategy' records
    bool PaintedCurve = false;

    void FormShow() override;
    void FormClose();
    void BitBtn1Click() override;
    // 'All'.
    void BitBtn3Click();
    void Timer1Timer() override;
    // The main diagram's mouse: a press picks the first offset, a release the second (or lists the
    // one-bar moves of the pressed offset), a move shows the hint.
    void PaintBox1MouseUp(int X, int Y) override;
    void PaintBox1MouseMove(int X, int Y) override;
    // The trades, counts and verdict of FromOffset..ToOffset as they stand (no mouse source).
    void Recompute();
    // The events-information button: an 'Events Information' window over the occurrences in the
    // testing interval and the selection, shown (the window keeps it as Information).
    void SpeedButton2Click();
    // An 'Events Information' window set up by its opening steps with this window's font, N, the
    // testing interval, the occurrences, the average move and the selected offsets; not shown.
    TSS_S34A* PrepareEventsInformation();
    // 'Best Strategy': the long pairs of -N..N optimised for the most wins over the occurrences in
    // the testing interval, through an 'Events Information' window driven here and freed after;
    // their records fill 'Simple Strategy' and the best pair is selected.
    void BitBtn2Click();
    // The 'Simple Strategy' group with these records, one line each, in their order.
    void ShowStrategies(std::vector<std::unique_ptr<TSimpleStrategyInfo>> Records);
    // A 'Simple Strategy' line: its offsets selected and recomputed.
    void ListBox2Click(int Row);
    // 'Recommended Strategy': the chosen record's transaction lines under "Simple Strategy".
    void BitBtn5Click();
    // Message 1374: the testing interval back to its start.
    void ResetTestingInterval();
    bool Instant() const override;
    EfficiencySettings ReadSettings() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PaintMain(platform::Canvas& Canvas) override;
    void PaintChart(platform::Canvas& Canvas) override;

private:
    // The builder's steps: the 'Simple Strategy' group with its list and buttons, hidden; the layout.
    void MakeStrategyGroup();
    void LayOut();
    void PaintStrip(platform::Canvas& Canvas);
    // Steps 1.-6. of a release (FromMouse) or a recompute.
    void SelectAt(bool FromMouse, int X, int Y);
    bool closed_ = false;
    QPoint dragAnchor_{-1000, 0};
    QPoint dragNow_;
};

// Opens a test on a copy of Definition over FindDynamic (and its price history) with the caller's
// font, the price events and the LBC profile (or none); the window is shown, not modal.
TSS_S8_QV* RunEventEfficiencyTest(const TEventDef& Definition, TFindDynamic* FindDynamic, QWidget* Caller,
                                  const QFont& CallerFont, TPrice_Ev_TTime_Set* PriceEventSet,
                                  TPredictorProfile* Profile, std::optional<std::uint32_t> ControlSeed = {});

// The Events Model Editor's "Efficiency Test" on its current definition (read from the pages): the
// instantaneous form tested, or the message that there is none; a state event the instant rule of
// the bar length lets in is tested as it is. Holder is the window that holds the editor.
void RunEditorEfficiencyTest(const TEventDef& Current, TFindDynamic* Series, QWidget* Holder,
                             const QFont& Font, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile);

// Registers the window class and the main window's efficiency test of the chosen event.
void InstallEfficiencyTestWindow();

} // namespace qv
