#pragma once
// The "Adviser" (TW_AdvisorZIVuv): a small guide kept on top, whose buttons announce a choice to every
// window (message 2145: WParam the choice, LParam the button). "Do not show me this again" is kept
// between runs as the empty marker file "AdvisorZIVuv.inf" of the program folder. No command opens it.
#include "platform/ui/form.hpp"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace qv {

inline constexpr int AdviserChoiceMessage = 2145;
inline constexpr const char* AdviserMarkerFile = "AdvisorZIVuv.inf";

// The Adviser's button pressed last.
inline QWidget* LastAdviserButton = nullptr;

class TW_AdvisorZIVuv : public platform::Form
{
public:
    TW_AdvisorZIVuv();

    QTabWidget* PageControl1; // "Let's Start.", "Prediction  Techniques"
    QPushButton* BitBtn1;     // "Let's begin": 1
    QPushButton* BitBtn4;     // Dove Zededo: 2
    QPushButton* BitBtn5;     // Neuro Net: 4
    QPushButton* BitBtn6;     // Vedadozuv Uridavad: 3
    QPushButton* BitBtn3;     // without astronomy: 45
    QCheckBox* CheckBox1;     // "Do not show me this again"
    QPushButton* BitBtn7;     // "Close"

    void Choose(QPushButton* Button, int Code);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

void RegisterAdviserWindow();

} // namespace qv
