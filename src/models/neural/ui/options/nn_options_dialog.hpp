#pragma once
// "Neural Net Options" (TTQV_NN_Opt): the current model's topology, activation kinds, what is trained,
// the input suboptimisation and the regime's minimise scheme, with the program-wide learning values
// (nn_settings.hpp) and, on "NN Advanced Options", the three suboptimisation values that the advanced
// options file keeps. The controls are filled when the dialog shows; OK writes the program-wide
// values and the net's description block (its topology only while the topology is editable and was
// changed); Cancel changes nothing. The caller rebuilds the net when OK reports a changed topology.
#include "platform/ui/form.hpp"

#include <cstdint>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QCheckBox;

namespace qv {

class TEvList;
class TFindDynamic;
class TFlickerFreePaintBox;
class NumberField;
class TInputs;
class TNeuroNet;
class TPredictorProfile;
struct TNNDescription;

inline constexpr const char* NNOptionsCaption = "Neural Net Options";

class TTQV_NN_Opt : public platform::Form
{
public:
    explicit TTQV_NN_Opt(platform::Form* owner = nullptr);
    ~TTQV_NN_Opt() override;

    // Set by the caller before showing (not owned).
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;
    int OutputsCount = 0;           // the model's outputs list
    TEvList* ModelInputs = nullptr; // the model's events list: its count is the diagram's inputs
    TInputs* Inputs = nullptr;
    TNeuroNet* Net = nullptr; // its description block is edited
    bool TopologyEditable = true;

    // The choice of "Minimize absolute Error" (0) / "Inversions Scheme" (1).
    void SetMinimizeScheme(int Scheme);
    int MinimizeScheme() const;

    // Showing: the controls from the settings and the block.
    void FillControls();
    // OK: the controls into the settings and the block.
    void StoreControls();
    // What the 300 ms timer does: the third layer's controls only with "2 Hidden Layers".
    void Timer1Timer();
    // The layer sizes the diagram shows (inputs, hidden counts of the dialog, outputs).
    std::vector<int> DiagramSizes() const;

    bool Loading() const { return loading_; }
    bool TopologyChanged() const { return topologyChanged_; }

    QTabWidget* PageControl1 = nullptr;
    // "NN Training"
    NumberField* EditLearningRate = nullptr;
    NumberField* EditMomentum = nullptr;
    NumberField* EditNoise = nullptr;
    QCheckBox* CheckTrainNet = nullptr;    // "Train Neural Net"
    QCheckBox* CheckTrainLinear = nullptr; // "Train Simple Linear Model"
    QGroupBox* RadioGroupSubOpt = nullptr; // the three suboptimisation modes
    QButtonGroup* SubOptButtons = nullptr;
    QGroupBox* RadioGroupScheme = nullptr; // the minimise scheme
    QButtonGroup* SchemeButtons = nullptr;
    QComboBox* ComboBoxLayer2 = nullptr; // "Layer 1-Layer 2"
    QComboBox* ComboBoxLayer3 = nullptr; // "Layer 2- Layer 3"
    QComboBox* ComboBoxLayer4 = nullptr; // "Layer 3- Layer 4( 4L)"
    QLabel* LabelLayer4 = nullptr;
    NumberField* EditSigmoidGain = nullptr; // "Sigmoid Coof.="
    // "NN Topology"
    QGroupBox* GroupTopology = nullptr;
    QButtonGroup* LayerButtons = nullptr; // "1 Hidden Layer" (0) / "2 Hidden Layers" (1)
    QRadioButton* RadioOneHidden = nullptr;
    QRadioButton* RadioTwoHidden = nullptr;
    QSpinBox* SpinHidden2 = nullptr; // "2nd Layer: Number of Hidden Units"
    QSpinBox* SpinHidden3 = nullptr; // "3rd Layer: Number of Hidden Units"
    QLabel* LabelHidden3 = nullptr;
    QLabel* ImageLock = nullptr; // the lock picture, shown while the topology is locked
    TFlickerFreePaintBox* PaintBoxTopology = nullptr;
    // "NN Advanced Options"
    QLabel* LabelWarning = nullptr; // "Do not change these options !"
    NumberField* EditOrbOptAvSum = nullptr;
    NumberField* EditShiftOrbRatio = nullptr;
    QSpinBox* SpinHalvingStep = nullptr; // "Recalcualte_LR_After_Global_Step"
    QPushButton* BitBtn1 = nullptr;      // OK
    QPushButton* BitBtn2 = nullptr;      // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TopologyEdited();

    QTimer* timer_ = nullptr;
    bool loading_ = false;
    bool topologyChanged_ = false;
};

// What the neural-net window hands to the options action.
struct TNNOptionsRequest
{
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;
    int OutputsCount = 0;
    TEvList* ModelInputs = nullptr;
    TInputs* Inputs = nullptr;
    TNeuroNet* Net = nullptr;
    std::int32_t* MinimizeScheme = nullptr; // the model's regime's
    bool TopologyEditable = true;           // not locked against changes
};

struct TNNOptionsResult
{
    bool Ok = false;
    bool TopologyChanged = false; // the caller rebuilds the net from the block and marks it untrained
};

// The dialog at the mouse cursor in the main window's font, modally; on OK the minimise scheme goes
// into the regime's field.
TNNOptionsResult ExecuteNeuralNetOptions(const TNNOptionsRequest& Request);

} // namespace qv
