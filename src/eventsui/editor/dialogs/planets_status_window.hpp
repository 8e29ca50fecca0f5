#pragma once
// 'Planets Status' (TW_EdEvStatus): the status a planet of an event may have to be in, in which signs,
// in which houses, which houses it rules or does not rule, its direction, the parts joined by OR or AND.
#include "events/definition/ruler_condition.hpp"
#include "platform/ui/form.hpp"

#include <memory>

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class TW_EdEvStatus : public platform::Form
{
public:
    TW_EdEvStatus();
    ~TW_EdEvStatus() override;

    // The condition shown on the controls; both copies take it.
    void SetCondition(const TRulerCondition& Condition);

    TRulerCondition Working;
    TRulerCondition Saved;

    void BitBtn1Click(); // the signs' "..."
    void BitBtn2Click(); // the houses' "..."
    void BitBtn3Click(); // the ruled houses' "..."
    void BitBtn4Click(); // OK
    void BitBtn5Click(); // Cancel
    void BitBtn6Click(); // "Clear Status"
    // The logic word on the three labels.
    void ShowLogic();
    // The "..." captions from the sets, every 300 ms.
    void Timer1Timer();

    QCheckBox* CheckBox1 = nullptr; // "Use" of the signs
    QCheckBox* CheckBox2 = nullptr; // of the houses
    QCheckBox* CheckBox3 = nullptr; // of the rulership
    QCheckBox* CheckBox4 = nullptr; // of the velocity
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the house row's natal/transit
    QComboBox* ComboBox2 = nullptr; // velocity
    QComboBox* ComboBox3 = nullptr; // the rulership row's natal/transit
    QComboBox* ComboBox4 = nullptr; // logic
    QComboBox* ComboBox5 = nullptr; // "Rules the house", "Not Rules"
    QLabel* Labels[3] = {};
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;

private:
    void PickSet(TRulerSet& Set, int Mode);
    std::unique_ptr<platform::Timer> timer_;
};

// Shows 'Planets Status' on the condition with the caller's font: OK replaces it, Cancel leaves it.
void EditRulerCondition(TRulerCondition& Condition, const QFont& Font);

} // namespace qv
