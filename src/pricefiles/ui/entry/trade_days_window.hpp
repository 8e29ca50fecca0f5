#pragma once
// "Trade Days (Hours)": the kind of trading of a trade-time record (end-of-day data, daily sessions
// of intraday data, one weekly period), its hours, and the program-wide holiday table as memo lines
// "mm;dd". OK replaces the holiday table and gives the record back; Cancel changes neither.
#include "core/time/trade_time.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "pricefiles/entry/trade_days.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class THEditMask;

class TDD_TradeDays : public TOrvuFontForm
{
public:
    explicit TDD_TradeDays(platform::Form* owner = nullptr);
    ~TDD_TradeDays() override;

    TTradeTime Record; // set before showing; the edited record after OK

    QLabel* Panel1 = nullptr;       // the caption (yellow; hidden when empty)
    QComboBox* ComboBox1 = nullptr; // the kind
    QCheckBox* CheckBox8 = nullptr; // "Exclude Saturday, Sunday"
    QGroupBox* GroupBox1 = nullptr; // "Trade Hours" of the daily sessions
    QLabel* Label1 = nullptr;       // "from"
    THEditMask* HEditMask1 = nullptr;
    QLabel* Label2 = nullptr; // "to"
    THEditMask* HEditMask2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "And": the second session
    QLabel* Label3 = nullptr;       // "from"
    THEditMask* HEditMask3 = nullptr;
    QLabel* Label4 = nullptr; // "to"
    THEditMask* HEditMask4 = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Trade Hours" of the weekly period
    QComboBox* ComboBox2 = nullptr; // the start day
    THEditMask* HEditMask5 = nullptr;
    QComboBox* ComboBox3 = nullptr; // the end day
    THEditMask* HEditMask6 = nullptr;
    QLabel* Panel2 = nullptr;                // "mm;dd"
    QPlainTextEdit* Memo1 = nullptr;         // the holidays
    QPushButton* BitBtn1 = nullptr;          // OK
    QPushButton* BitBtn2 = nullptr;          // Cancel
    std::unique_ptr<platform::Timer> Timer1; // 300 ms: the second session follows "And"

    // The caption of the yellow panel.
    void SetCaption(std::string_view Caption);

    void FormShow();
    void ComboBox1Change(); // visibility by kind
    void BitBtn1Click();    // OK
    void Timer1Timer();

    // The controls' values and showing them. A time box reads its text, except that a box whose text
    // is still the one it was shown with gives back the hours it was shown (so a time the box cannot
    // show exactly, such as 24:00 or a fraction of a second, is not changed by looking at it).
    TTradeDaysFields Fields() const;
    void ShowFields(const TTradeDaysFields& Fields);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The six time boxes: first session from and to, second session from and to, weekly start and end.
    std::array<THEditMask*, 6> TimeBoxes() const;
    void ShowHours(int Box, double Hours);
    double ReadHours(int Box) const;

    std::array<std::string, 6> shownTexts_;
    std::array<double, 6> shownHours_{};
};

// Shows "Trade Days (Hours)" for the record with the caption (in the yellow panel; none hides it), in
// the program's window font; on OK the record takes the window's and the answer is true.
bool EditTradeTime(TTradeTime& Record, std::string_view Caption);

} // namespace qv
