#pragma once
// "Reconstruction Close" (TWWQV_NN_Experiment2A): the closes rebuilt from a network's forecast beside
// the real ones, as text lines and a chart; "Save" writes the dates and rebuilt closes as text. The
// window holds copies, stays on top and frees itself when closed.
#include "models/neural/panel/nn_panel_model.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

class QPushButton;
class QTextEdit;

namespace qv {

class TFlickerFreePaintBox;

class TWWQV_NN_Experiment2A : public platform::Form
{
public:
    explicit TWWQV_NN_Experiment2A(TReconstructionTable Table, platform::Form* owner = nullptr);

    // Writes the save lines to File; false with the message shown when it cannot be written.
    bool SaveLines(const std::string& File);
    void SpeedButton1Click();
    void PaintChart(platform::Canvas& Canvas, int Width, int Height) const;

    TReconstructionTable Table;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
};

// Opens the window on output Output's forecast A entries after the LBC (not modal).
TWWQV_NN_Experiment2A* ShowReconstructClose(TNNPanelModel& Model, int A, int Output,
                                            const TNNPanelSettings& Settings);

} // namespace qv
