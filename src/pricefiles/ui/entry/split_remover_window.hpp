#pragma once
// "Split (Gap) Remover": lists the close-to-close jump of every pair of neighbouring bars of a price
// series (one line a pair, written when it is drawn), marks the jumps of at least "Min Gap" per cent
// in red, and removes a chosen jump by multiplying every earlier Open, High, Low and Close by the
// ratio "shares yesterday = " ... "today".
//
// The opener makes the window, sets Series, places it at the mouse cursor (PlaceControlAtCursor) and
// shows it modally (platform::RunModal); the bars are changed in place. Afterwards it frees the window
// and recomputes the series' ranges (TTime_Set::CalcRanges).
#include "core/lists/double_list.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>

class QLabel;
class QListView;
class QPushButton;
class QSpinBox;

namespace platform {
class Timer;
}

namespace qv {

class TTime_Set;
class TGapListModel;

class TFF_Open5_Splite : public TOrvuFontForm
{
public:
    explicit TFF_Open5_Splite(platform::Form* owner = nullptr);
    ~TFF_Open5_Splite() override; // FormDestroy: frees the gap list

    TTime_Set* Series = nullptr; // not owned; set before showing

    QSpinBox* SpinEdit3 = nullptr;           // "Min Gap" 10..90 %
    QSpinBox* SpinEdit1 = nullptr;           // shares yesterday 1..10000
    QSpinBox* SpinEdit2 = nullptr;           // today 1..10000
    QListView* ListBox1 = nullptr;           // the gaps
    QLabel* Panel4 = nullptr;                // the count of gaps
    QLabel* Panel5 = nullptr;                // yesterday's close
    QLabel* Panel6 = nullptr;                // that close times the ratio
    QLabel* Panel7 = nullptr;                // today's moment
    QPushButton* BitBtn2 = nullptr;          // "Next"
    QPushButton* BitBtn1 = nullptr;          // "Remove Split (Gap)"
    QPushButton* BitBtn4 = nullptr;          // "OK"
    QPushButton* BitBtn3 = nullptr;          // "Close"
    std::unique_ptr<platform::Timer> Timer1; // 300 ms: "Remove Split (Gap)" follows the selection

    // The gap list (item k: the jump from bar k + 1 to bar k + 2); none before the window is shown.
    const TOrvuDoubleList* Gaps() const { return gaps_.get(); }
    // The selected line, -1 when none; selecting -1 clears the selection.
    int ItemIndex() const;
    void SetItemIndex(int Index);

    void FormShow(); // makes the gap list, then FindGaps
    void FindGaps();
    void ListBox1Click(); // the read-outs of the selected gap
    void BitBtn1Click();  // "Remove Split (Gap)"
    void BitBtn2Click();  // "Next"
    void BitBtn4Click();  // "OK": FindGaps again
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double Ratio() const;

    std::unique_ptr<TOrvuDoubleList> gaps_;
    std::string closeFormat_;
    TGapListModel* model_ = nullptr;
};

} // namespace qv
