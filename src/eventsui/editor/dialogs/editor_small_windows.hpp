#pragma once
// Three small windows of the Events Model Editor: 'Model Profile' (TWW_EdEv_W_View), the body pairs
// an events model uses; 'Harmonics' (TSS_S50_Master_PickH), harmonics 1 to N to tick; 'Clipboard'
// (TWW_EdEvA2), one event of the program's events clipboard to pick.
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"
#include "events/editor/model_profile.hpp"
#include "platform/ui/form.hpp"

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qv {

class TCheckListBox;
class TEvList;

class TWW_EdEv_W_View : public platform::Form
{
public:
    TWW_EdEv_W_View();
    // The five grids filled from the model (FillModelProfile) with the glyph headers.
    void ShowProfile(const TEvList& Model);

    TByteSet BodyFilter = ByteSetRange(0, 9);
    std::array<QTableWidget*, ProfileGridCount> Grids{};
    QLabel* Panel1 = nullptr; // under the towards/from grid
};

// Shows 'Model Profile' for the model, modally.
void ShowModelProfile(const TEvList& Model);

class TSS_S50_Master_PickH : public platform::Form
{
public:
    TSS_S50_Master_PickH();
    TCheckListBox* CheckListBox1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// 'Harmonics' with rows "H 1" .. "H N", ticked for the set's members; OK replaces the set with the
// ticked harmonics (below 256), Cancel leaves it.
void PickHarmonics(int N, TByteSet& Harmonics);

class TWW_EdEvA2 : public platform::Form
{
public:
    TWW_EdEvA2();
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// 'Clipboard': true with the chosen event of the events clipboard on OK with a row selected.
bool PickFromEventsClipboard(TEventDef& Def);

} // namespace qv
