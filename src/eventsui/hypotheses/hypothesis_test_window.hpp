#pragma once
// "Hypothesis  Test" (TDD_Find): up to 12,000 hypotheses tested in one run on the selected intervals
// of the astro series object, with their ratio, band, "Stat" and special flags, filtered, marked,
// pruned, stored in hypothesis files of "DYN\" and passed to the knowledge base and the clipboard.
// Messages to every window: 1345 when it closes, 1346 when the list changed, 1347 when a run finished.
//
// The Events Model Editor and the criteria iterator are reached through HypothesisEditorHooks; while
// no editor is connected they answer "not available", and Add, Insert, Edit and "Choices of Criteria"
// do nothing.
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/hypotheses/hypothesis_drawing.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;
class TKnowledgeDB;
class TFlickerFreePaintBox;

inline constexpr int HypothesisWindowClosedMessage = 1345;
inline constexpr int HypothesisListChangedMessage = 1346;
inline constexpr int HypothesisTestFinishedMessage = 1347;

struct HypothesisEditorHooks
{
    // The event the Events Model Editor shows on its active page; none when no editor is open.
    std::function<std::optional<TEventDef>()> ActiveEvent;
};
// The program's hooks (empty: not available).
HypothesisEditorHooks& HypothesisEditor();
// The find dialog edits an event through the program's EditEventsModel (eventsui/editorlink) with
// names of up to this many characters.
inline constexpr int FindDialogNameLength = 255;

// The name (without folder) of the current hypothesis file.
inline std::string HypothesisFileName = "Orvundel.hyp";

class TDD_Find : public TOrvuFontForm
{
public:
    explicit TDD_Find(platform::Form* owner = nullptr);
    ~TDD_Find() override;

    // The astro series object (the program session's unless set) and the knowledge base items go to.
    TFindDynamic* Series = nullptr;
    TKnowledgeDB* Knowledge = nullptr;

    QTabWidget* TabbedNotebook1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn14 = nullptr,
                *BitBtn8 = nullptr, *BitBtn9 = nullptr, *BitBtn12 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* BitBtn10 = nullptr; // "Break"
    QLabel* Image1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label2 = nullptr;
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Show Info Charts"
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn7 = nullptr; // "Test !"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QPushButton* BitBtn13 = nullptr;     // "Del Unselected"
    QToolButton* SpeedButton4 = nullptr; // "Selected"
    QToolButton* SortButton = nullptr;   // "Sort": shows the hypothesis sort window
    QGroupBox* GroupBox1 = nullptr;      // "Hypothesis Filter"
    QLabel* Label7 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* Label8 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* BitBtn11 = nullptr; // "Select"
    QListWidget* ListBox3 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;

    // --- state ---
    THypothesisList* List() { return list_.get(); }
    bool Idle() const { return idle_; }
    bool Tested() const { return tested_; }
    bool Done() const { return done_; }
    int PriceBars() const { return priceBars_; }
    int MarkedBars() const { return markedBars_; }
    double UpLevel() const { return upLevel_; }
    double DownLevel() const { return downLevel_; }
    const std::array<double, 40>& BodyStatistic() const { return bodyMean_; }
    // Called between two hypotheses of a run (after the window's events are processed); tests use it
    // to press "Break" while a run goes on.
    std::function<void(int Index)> OnBetweenHypotheses;
    // The hypotheses tested together (in parts on every thread) between two looks at "Break"; 0: four
    // for every thread.
    int BlockItems = 0;

    // --- operations ---
    void FormShow();
    void BitBtn7Click();  // "Test !"
    void BitBtn10Click(); // "Break"
    void BitBtn11Click(); // "Select"
    void UpdateFilterInfo();
    bool Passes(const THypothesisItem& Item) const;
    void TrackBar1Change();
    void TrackBar2Change();
    void BitBtn6Click();  // add
    void BitBtn3Click();  // insert
    void BitBtn8Click();  // edit
    void BitBtn4Click();  // delete
    void BitBtn9Click();  // clear
    void BitBtn13Click(); // "Del Unselected"
    void BitBtn14Click(); // "Choices of Criteria"
    void BitBtn1Click();  // open
    void BitBtn5Click();  // save
    void BitBtn12Click(); // to clipboard
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SortButtonClick();
    void ListBox1DblClick(int Row);
    void CheckBox1Click();
    void BuildInfoCharts();
    void Timer1Timer();
    void DeleteHypothesis(int Index);
    void RefillSpecialEvents();
    // The event text of a row and its sentence.
    static std::string HypothesisText(const THypothesisItem& Item);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillRows();
    void ListChanged(bool ClearFigures);
    void ComputeBodyStatistic();
    void TestRun();
    TFindDynamic* SeriesObject() const;

    std::unique_ptr<THypothesisList> list_;
    std::unique_ptr<TSingleEventsList> work_;
    std::unique_ptr<platform::Timer> timer_;
    bool idle_ = true, tested_ = false, done_ = false, info_ = false;
    int priceBars_ = 0, markedBars_ = 0;
    double upLevel_ = 1.2, downLevel_ = 1 / 1.2;
    int leastOccurrences_ = 1;
    std::array<double, 40> bodyMean_{}, bodyCount_{};
    THypothesisItem infoItem_;
    InfoChartData infoChart_;
};

} // namespace qv
