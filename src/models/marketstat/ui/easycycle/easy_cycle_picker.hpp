#pragma once
// "Duvo Duzod" (TWW_EdEv_PickCycle): the period picker of the events editor's "Create Cycle!". A drag
// over the price chart marks one period of a cycle from the chosen feature to the next ("Draw
// Cycle"); "Zoom" narrows the view to a rubber band, "Shift Cycle" moves the picked cycle; OK hands
// the cycle event to the editor (PickEasyCycle).
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "models/marketstat/easycycle/cycle_pick.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace platform {
class Timer;
class TrackingOverlay;
} // namespace platform

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;

inline constexpr const char* EasyCyclePickerClass = "TWW_EdEv_PickCycle";

class TWW_EdEv_PickCycle : public platform::Form
{
public:
    explicit TWW_EdEv_PickCycle(platform::Form* owner = nullptr);
    ~TWW_EdEv_PickCycle() override;

    // --- the references (not owned); the price events and the profile are kept, not read ---
    TFindDynamic* Series = nullptr;
    TPrice_Ev_TTime_Set* PriceEvents = nullptr;
    TPredictorProfile* Profile = nullptr;

    TCyclePick Pick;
    int OriginX = -9999, OriginY = 0, CurrentX = 0, CurrentY = 0;

    // --- controls ---
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr; // the modes
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr; // widen, narrow, later, earlier
    QToolButton* SpeedButton8 = nullptr; // the whole range
    QComboBox* ComboBoxViewTime = nullptr;
    QLabel* Panel2 = nullptr; // the period
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QLabel* Label1 = nullptr; // "Drag mouse to create cycle"
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Mouse Action"
    QPushButton* BitBtn1 = nullptr; // OK
    QLabel* Panel1 = nullptr;       // the read-out
    std::unique_ptr<platform::Timer> Timer1;
    platform::TrackingOverlay* Overlay = nullptr;

    void FormShow();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y, bool Held);
    void PaintBox1MouseUp(int X, int Y);
    // Reset, widen, narrow, later, earlier.
    void SpeedButton8Click();
    void MoveView(int Sign1, int Sign2);
    void Timer1Timer();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SyncPick();
    void ToggleRubber();
    bool DataRange(double& Lo, double& Hi, double& Span) const;
    bool shown_ = false;
};

// The picker over the series, modal, in the main window's font; true with the definition filled on
// OK with a picked cycle. The window is freed in every case.
bool PickEasyCycleWindow(TFindDynamic& Series, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile,
                         TEventDef& Def);

} // namespace qv
