#pragma once
// "Train all Neural Nets" (TTQV_Train_All_NN): the open model windows that can train now (the
// neural nets first, then the "Simple Models" windows), one ticked line each; OK trains the ticked
// ones in turn for "Train" thousand steps, Cancel stops the window in hand and the windows after it.
// A kind takes part through its hooks (ModelKind::CanTrain, Train, StopTraining).
#include "platform/ui/form.hpp"

#include <QPointer>
#include <cstdint>
#include <vector>

class QPushButton;
class QGroupBox;

namespace qv {

class NumberField;
class TCheckListBox;

// The kinds whose windows the list holds, in its order.
inline constexpr const char* TrainableKinds[] = {"TWWQV_NN", "TMM_ZUR1"};

class TTQV_Train_All_NN : public platform::Form
{
public:
    TTQV_Train_All_NN();

    NumberField* SpinEdit1 = nullptr; // "Train" (1..10000) "K steps"
    QGroupBox* GroupBox1 = nullptr;   // "Neural Nets and Simple ZUR modules"
    TCheckListBox* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    std::uint8_t StopFlag = 0;
    QPointer<platform::Form> Training; // the window being trained now
    // The window of each line.
    std::vector<QPointer<platform::Form>> LineWindows;

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace qv
