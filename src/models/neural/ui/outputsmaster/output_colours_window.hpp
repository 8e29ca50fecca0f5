#pragma once
// "NN Outputs Colors" (TWWQV_NN_Out_Col): the three line colours of one output of a network model,
// each a swatch and a button that opens the colour dialog. A chosen colour goes into the output at
// once; Cancel puts the colours the output had when the window was shown back, OK keeps the changes.
#include "platform/ui/form.hpp"

#include <array>
#include <cstdint>

class QFrame;
class QPushButton;

namespace qv {

class TStockEventStruct;

inline constexpr const char* OutputColoursCaption = "NN Outputs Colors";

class TWWQV_NN_Out_Col : public platform::Form
{
public:
    explicit TWWQV_NN_Out_Col(platform::Form* owner = nullptr);

    // Set by the caller before showing.
    TStockEventStruct* Output = nullptr;

    // Row 0 "NN Results Line", 1 "Linear Model Line", 2 "Target Line".
    std::int32_t& Colour(int Row);
    void PaintSwatches();
    // The colour dialog for a row, preset with its colour.
    void ChooseClick(int Row);
    void OkClick();
    void CancelClick();
    // The colours the output had when the window was shown.
    void RestoreColours();

    std::array<QFrame*, 3> Swatches{};
    std::array<QPushButton*, 3> Buttons{};
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<std::int32_t, 3> saved_{};
};

// The neural-net window's "colours" of its selected output: the caption followed by ": " and the
// output's short name, at the mouse cursor; true on OK (the caller repaints its plots).
bool ExecuteOutputColours(TStockEventStruct& Output);

} // namespace qv
