#pragma once
// "Correct Dynamic Weights" (TSS_S1): the black-box weights of one aspect as a grid of body pairs
// (the cells on and above the diagonal), edited in place in the chosen direction, with "All", "Row",
// "Col" and "Set Conj. Weights". Every change is broadcast (1342). No command opens it; it edits the
// program's tables unless others are given, over the bodies given (else those on in chart 1).
#include "platform/ui/form.hpp"

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace qv {

class TBlackBoxVeights;
class TBlackBoxVeightsStatus;

inline constexpr int BlackBoxWeightsChangedMessage = 1342;

class TSS_S1 : public platform::Form
{
public:
    TSS_S1();

    // What the window edits (the program's tables when none are given at the showing).
    TBlackBoxVeights* Weights = nullptr;
    TBlackBoxVeightsStatus* Status = nullptr;
    std::array<std::uint16_t, 40> BodyFlags{}; // non-zero: the body takes part
    std::vector<int> Bodies;                   // the taking-part bodies, in slot order
    int SelectedAspect = 0;                    // 0 none

    QTableWidget* StringGrid1;
    QCheckBox* CheckBox1; // "Show Only Selected Aspects"
    QComboBox* ComboBoxBlackBoxAsp;
    QGroupBox* GroupBox1; // "Set to Value"
    QSpinBox* LongEditMask1;
    QPushButton* BitBtn1; // "All"
    QPushButton* BitBtn2; // "Row"
    QPushButton* BitBtn3; // "Col"
    QWidget* Panel2;      // "Aspect Direction"
    QComboBox* ComboBox1; // "0-180", "180-360"
    QCheckBox* CheckBox2; // "All Weights=Weigts of Conjunction"
    QPushButton* BitBtn4; // "Set Conj. Weights"
    QLabel* Label4;       // the aspects in use

    void FormShow();
    void FillGrid();
    // Every non-empty cell on or above the diagonal into both orders of its pair.
    void ReadGrid();
    void ComboBoxBlackBoxAspClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void CheckBox2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int Direction() const;
    bool AspectInUse() const;
    void Changed();
    bool filling_ = false;
};

// Registers the window's class for the start-up and makes the program's tables with the main window.
void RegisterCorrectWeightsWindow();

} // namespace qv
