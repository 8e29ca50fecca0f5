#pragma once
// "Spectrum Committee" (TWSp_Committee): the program's standing window that draws the spectrum
// committee (models/spectrum/committee) on its logarithmic period axis, lists the members in their
// colours, zooms by its buttons or by a drag in "Magnify Mode", and marks period intervals by a drag
// otherwise. The spectrum analyzer adds members to it ("Add", "Many") and clears it.
#include "models/spectrum/committee/committee.hpp"
#include "platform/ui/form.hpp"

class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace qv {

class TFlickerFreePaintBox;

inline constexpr const char* SpectrumCommitteeClass = "TWSp_Committee";

class TWSp_Committee : public platform::Form
{
public:
    explicit TWSp_Committee(platform::Form* owner = nullptr);

    TSpectrumCommittee Committee;
    int PressX = -10000, PressY = 0, CurrentX = 0, CurrentY = 0;

    // AddCommitteeMember: a member with its ticked line, the full view, a repaint.
    void AddCommitteeMember(const TOrvuDoubleAndDoubleList& Pairs, const std::string& Name);
    void SpeedButton1Click(); // "Delete Spectrum Component"
    void SpeedButton2Click(); // "Clear"
    void SpeedButton4Click(); // "Clear Intervals"
    void SpeedButton8Click(); // all
    void Zoom(CommitteeZoom Button);
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y, bool Held);
    void MouseUp(int X, int Y, bool Left);
    bool MagnifyMode() const;
    void RebuildList();
    void Repaint();

    QListWidget* CheckListBox1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton10 = nullptr,
                *SpeedButton11 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Panel3 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
};

// The program's committee window (the standing one when it exists; otherwise made by its class).
TWSp_Committee* ProgramCommitteeWindow();

} // namespace qv
