// The windows of modal work (core/base/modal_work.hpp): while an engine's long task runs, every
// window of the program is disabled and a progress window shows what happens: the gauge-only
// progress picture, or a window with the task's caption, its lines, the progress text and "Break".
// Pending window messages run between steps (at most every 50 ms), so the windows repaint and the
// Break button and the X key are seen. Afterwards the windows are enabled again, the first of them
// gets the focus, and the closing message or the error of a failed task is shown.
#pragma once

#include "core/notify/modal_work.hpp"
#include "platform/ui/form.hpp"

#include <vector>

class QLabel;
class QPushButton;

namespace qv {

class TModalWorkWindow : public platform::Form
{
public:
    explicit TModalWorkWindow(const ModalWorkWindow& texts);

    std::vector<QLabel*> Lines;
    QLabel* Panel1 = nullptr;       // the progress text
    QPushButton* BitBtn1 = nullptr; // "Break"
    bool BreakPressed = false;
};

// The runner the program installs.
bool RunModalWorkInWindows(const ModalWorkWindow& window, const ModalWork& work);
void InstallModalWorkWindows();

} // namespace qv
