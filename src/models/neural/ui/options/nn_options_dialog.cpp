/*
 * Edits the neural-net options on three pages and writes them back on OK. General values such as
 * the learning rate live in NeuralSettings(), while activations, training choices and layer sizes
 * live in the Description of the net that was handed in. ExecuteNeuralNetOptions sets the dialog's
 * fields first, because showEvent runs FillControls, which reads them; the OK button runs
 * StoreControls. Two flags link these steps: loading_ keeps FillControls from counting as an edit,
 * and topologyChanged_ lets StoreControls write layer sizes only after a real one.
 */
#include "models/neural/ui/options/nn_options_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/ui/options/topology_diagram.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

// NumberField takes the decimals before the bounds, the reverse of the order here.
NumberField* NumberEdit(QWidget* parent, const char* Name, double Lo, double Hi, int Decimals)
{
    return Named(new NumberField(parent, Decimals, Lo, Hi), Name);
}

// A group of radio buttons with their ids 0, 1, ... in a column.
QGroupBox* RadioGroup(QWidget* parent, const char* Name, const char* Caption,
                      std::initializer_list<const char*> Items, QButtonGroup*& Buttons)
{
    // The ids follow the order of Items and are what the callers store or return, so moving a
    // caption changes the meaning of values already kept. Buttons is set to a new button group
    // that belongs to the box and goes with it.
    auto* group = Named(new QGroupBox(QString::fromLatin1(Caption), parent), Name);
    auto* column = new QVBoxLayout(group);
    Buttons = new QButtonGroup(group);
    int id = 0;
    for (const char* item : Items) {
        auto* b = new QRadioButton(QString::fromLatin1(item), group);
        // Gives names such as RadioGroupSchemeItem0 and RadioGroupSchemeItem1.
        b->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(Name)).arg(id));
        Buttons->addButton(b, id++);
        column->addWidget(b);
    }
    return group;
}

void Choose(QButtonGroup* Buttons, int Id)
{
    // An id without a button leaves the present choice as it is.
    if (auto* b = Buttons->button(Id)) b->setChecked(true);
}

// The closed padlock shown beside a locked topology.
QPixmap LockPicture()
{
    QPixmap picture(20, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 3));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse,
    // the bow of the lock.
    p.drawArc(4, 1, 12, 14, 0, 180 * 16);
    // The arc ends at half its height, y = 1 + 14 / 2 = 8; the two lines carry it down to the body
    // at y = 11.
    p.drawLine(4, 8, 4, 11);
    p.drawLine(16, 8, 16, 11);
    // Without a pen the body is filled only, with no thick grey outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 160, 40));
    p.drawRect(1, 11, 18, 12);
    return picture;
}

} // namespace

TTQV_NN_Opt::TTQV_NN_Opt(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(NNOptionsCaption));
    auto* top = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1);

    // "NN Training"
    auto* training = new QWidget(PageControl1);
    auto* tgrid = new QGridLayout(training);
    EditLearningRate = NumberEdit(training, "EditLearningRate", 0.0001, 1, 4);
    EditMomentum = NumberEdit(training, "EditMomentum", 0, 1, 2);
    EditNoise = NumberEdit(training, "EditNoise", 0, 0.1, 5);
    EditSigmoidGain = NumberEdit(training, "EditSigmoidGain", 0.01, 100, 4);
    tgrid->addWidget(new QLabel(QStringLiteral("Learning Rate"), training), 0, 0);
    tgrid->addWidget(EditLearningRate, 0, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Momentum"), training), 1, 0);
    tgrid->addWidget(EditMomentum, 1, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Noise"), training), 2, 0);
    tgrid->addWidget(EditNoise, 2, 1);
    CheckTrainNet = Named(new QCheckBox(QStringLiteral("Train Neural Net"), training), "CheckTrainNet");
    CheckTrainLinear =
        Named(new QCheckBox(QStringLiteral("Train Simple Linear Model"), training), "CheckTrainLinear");
    tgrid->addWidget(CheckTrainNet, 3, 0, 1, 2);
    tgrid->addWidget(CheckTrainLinear, 4, 0, 1, 2);
    RadioGroupSubOpt = RadioGroup(
        training, "RadioGroupSubOpt", "SubOptimization",
        {"NN SubOptimization", "Simple Linear SubOptimization", "No SubOptimization"}, SubOptButtons);
    RadioGroupScheme = RadioGroup(training, "RadioGroupScheme", "Error",
                                  {"Minimize absolute Error", "Inversions Scheme"}, SchemeButtons);
    tgrid->addWidget(RadioGroupSubOpt, 0, 2, 3, 2);
    tgrid->addWidget(RadioGroupScheme, 3, 2, 2, 2);
    // The item's position is the number kept in Description.Activation, so the three combo boxes
    // must list the same items in the same order.
    ComboBoxLayer2 =
        platform::MakeCombo(training, "ComboBoxLayer2", {"Sigmoid", "Linear", "Sigmoid-Linear"}, -1);
    ComboBoxLayer3 =
        platform::MakeCombo(training, "ComboBoxLayer3", {"Sigmoid", "Linear", "Sigmoid-Linear"}, -1);
    ComboBoxLayer4 =
        platform::MakeCombo(training, "ComboBoxLayer4", {"Sigmoid", "Linear", "Sigmoid-Linear"}, -1);
    LabelLayer4 = Named(new QLabel(QStringLiteral("Layer 3- Layer 4( 4L)"), training), "LabelLayer4");
    tgrid->addWidget(new QLabel(QStringLiteral("Layer 1-Layer 2"), training), 5, 0);
    tgrid->addWidget(ComboBoxLayer2, 5, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Layer 2- Layer 3"), training), 6, 0);
    tgrid->addWidget(ComboBoxLayer3, 6, 1);
    tgrid->addWidget(LabelLayer4, 7, 0);
    tgrid->addWidget(ComboBoxLayer4, 7, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Sigmoid Coof.="), training), 5, 2);
    tgrid->addWidget(EditSigmoidGain, 5, 3);
    PageControl1->addTab(training, QStringLiteral("NN Training"));

    // "NN Topology"
    auto* topology = new QWidget(PageControl1);
    auto* tcol = new QVBoxLayout(topology);
    auto* trow = new QHBoxLayout;
    GroupTopology = Named(new QGroupBox(QStringLiteral("Topology"), topology), "GroupTopology");
    auto* ggrid = new QGridLayout(GroupTopology);
    RadioOneHidden =
        Named(new QRadioButton(QStringLiteral("1 Hidden Layer"), GroupTopology), "RadioOneHidden");
    RadioTwoHidden =
        Named(new QRadioButton(QStringLiteral("2 Hidden Layers"), GroupTopology), "RadioTwoHidden");
    LayerButtons = new QButtonGroup(GroupTopology);
    // The id plus 3 is the LayerCount: 0 for three layers with one hidden, 1 for four layers with
    // two hidden.
    LayerButtons->addButton(RadioOneHidden, 0);
    LayerButtons->addButton(RadioTwoHidden, 1);
    SpinHidden2 = platform::MakeSpin(GroupTopology, "SpinHidden2", 2, 10000, 32);
    SpinHidden3 = platform::MakeSpin(GroupTopology, "SpinHidden3", 2, 10000, 16);
    LabelHidden3 =
        Named(new QLabel(QStringLiteral("3rd Layer: Number of Hidden Units"), GroupTopology), "LabelHidden3");
    ggrid->addWidget(RadioOneHidden, 0, 0);
    ggrid->addWidget(RadioTwoHidden, 1, 0);
    ggrid->addWidget(new QLabel(QStringLiteral("2nd Layer: Number of Hidden Units"), GroupTopology), 2, 0);
    ggrid->addWidget(SpinHidden2, 2, 1);
    ggrid->addWidget(LabelHidden3, 3, 0);
    ggrid->addWidget(SpinHidden3, 3, 1);
    ImageLock = Named(new QLabel(topology), "ImageLock");
    ImageLock->setPixmap(LockPicture());
    // Hidden until FillControls knows whether the topology may be edited.
    ImageLock->hide();
    trow->addWidget(GroupTopology, 1);
    trow->addWidget(ImageLock, 0, Qt::AlignTop);
    tcol->addLayout(trow);
    PaintBoxTopology = Named(new TFlickerFreePaintBox(topology), "PaintBoxTopology");
    PaintBoxTopology->setMinimumSize(320, 160);
    // ModelInputs is set only after construction, so it is tested at every paint; without inputs
    // no diagram is drawn.
    PaintBoxTopology->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (ModelInputs == nullptr || ModelInputs->Count() == 0) return;
        const std::vector<int> sizes = DiagramSizes();
        PaintTopologyDiagram(canvas, {0, 0, sender->width(), sender->height()}, sizes);
    };
    tcol->addWidget(PaintBoxTopology, 1);
    PageControl1->addTab(topology, QStringLiteral("NN Topology"));

    // "NN Advanced Options"
    auto* advanced = new QWidget(PageControl1);
    auto* agrid = new QGridLayout(advanced);
    LabelWarning =
        Named(new QLabel(QStringLiteral("Do not change these options !"), advanced), "LabelWarning");
    LabelWarning->setAutoFillBackground(true);
    LabelWarning->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
    EditOrbOptAvSum = NumberEdit(advanced, "EditOrbOptAvSum", 0.001, 10, 2);
    EditShiftOrbRatio = NumberEdit(advanced, "EditShiftOrbRatio", 0.001, 10, 2);
    SpinHalvingStep = platform::MakeSpin(advanced, "SpinHalvingStep", 100, 10000000, 100000);
    agrid->addWidget(LabelWarning, 0, 0, 1, 2);
    agrid->addWidget(new QLabel(QStringLiteral("OrbOpt_AvSum"), advanced), 1, 0);
    agrid->addWidget(EditOrbOptAvSum, 1, 1);
    agrid->addWidget(new QLabel(QStringLiteral("Shift_orb_ratio"), advanced), 2, 0);
    agrid->addWidget(EditShiftOrbRatio, 2, 1);
    agrid->addWidget(new QLabel(QStringLiteral("Recalcualte_LR_After_Global_Step"), advanced), 3, 0);
    agrid->addWidget(SpinHalvingStep, 3, 1);
    agrid->setRowStretch(4, 1);
    PageControl1->addTab(advanced, QStringLiteral("NN Advanced Options"));

    // BitBtn1 comes from this call, so it must stand before the connect below.
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { StoreControls(); });

    // Qt reports both the button that goes off and the one that goes on; taking only the latter
    // gives one call per change.
    connect(LayerButtons, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) TopologyEdited();
    });
    // Connected after the spin boxes got their starting values, so those do not count as edits.
    connect(SpinHidden2, &QSpinBox::valueChanged, this, [this] { TopologyEdited(); });
    connect(SpinHidden3, &QSpinBox::valueChanged, this, [this] { TopologyEdited(); });

    timer_ = new QTimer(this);
    // The enabled states that depend on the number of layers are refreshed by polling, so they
    // follow a click within about 0.3 seconds.
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
}

TTQV_NN_Opt::~TTQV_NN_Opt() = default;

// FillControls does not touch the scheme, so a value set here before the dialog is shown survives
// the loading.
void TTQV_NN_Opt::SetMinimizeScheme(int Scheme)
{
    Choose(SchemeButtons, Scheme);
}

int TTQV_NN_Opt::MinimizeScheme() const
{
    // QButtonGroup gives -1 when nothing is chosen; ExecuteNeuralNetOptions then leaves the
    // caller's value alone.
    return SchemeButtons->checkedId();
}

void TTQV_NN_Opt::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Each show event reloads the controls, so edits not yet stored are replaced by the current
    // settings.
    FillControls();
}

void TTQV_NN_Opt::FillControls()
{
    // The setters below emit the same signals as a user's edit; while this is set, TopologyEdited
    // ignores them.
    loading_ = true;
    EditLearningRate->setValue(NeuralSettings().LearningRate);
    EditMomentum->setValue(NeuralSettings().Momentum);
    EditNoise->setValue(NeuralSettings().Noise);
    EditSigmoidGain->setValue(NeuralSettings().SigmoidGain);
    EditOrbOptAvSum->setValue(NeuralSettings().OrbOptAvSum);
    EditShiftOrbRatio->setValue(NeuralSettings().ShiftOrbRatio);
    SpinHalvingStep->setValue(NeuralSettings().OrbOptHalvingStep);
    // Without a net the controls of this block keep the state they had.
    if (Net != nullptr) {
        const TNNDescription& block = Net->Description;
        ChooseItem(ComboBoxLayer2, block.Activation[0]);
        ChooseItem(ComboBoxLayer3, block.Activation[1]);
        ChooseItem(ComboBoxLayer4, block.Activation[2]);
        // The same state that Timer1Timer keeps up later, set here at once so the box does not
        // wait for the first tick.
        ComboBoxLayer4->setEnabled(block.LayerCount == 4);
        // A LayerCount of 3 chooses id 0 and 4 chooses id 1; for another count Choose finds no
        // button and changes nothing.
        Choose(LayerButtons, block.LayerCount - 3);
        SpinHidden2->setValue(block.HiddenUnits2);
        SpinHidden3->setValue(block.HiddenUnits3);
        CheckTrainNet->setChecked(block.TrainNeuralNet);
        CheckTrainLinear->setChecked(block.TrainLinearModel);
        Choose(SubOptButtons, block.SubOptimization);
    }
    // A locked topology can still be seen: the group is greyed out and the padlock appears beside
    // it.
    GroupTopology->setEnabled(TopologyEditable);
    ImageLock->setVisible(!TopologyEditable);
    // What was just loaded counts as unedited.
    topologyChanged_ = false;
    loading_ = false;
    // TopologyEdited returned early during the loading, so the diagram has not been repainted for
    // the new sizes.
    PaintBoxTopology->update();
}

// Writes the controls back in place, straight into NeuralSettings() and the net's Description. It
// is connected to the OK button alone, so leaving the dialog another way stores nothing.
void TTQV_NN_Opt::StoreControls()
{
    NeuralSettings().LearningRate = EditLearningRate->value();
    NeuralSettings().Momentum = EditMomentum->value();
    NeuralSettings().Noise = EditNoise->value();
    NeuralSettings().SigmoidGain = EditSigmoidGain->value();
    if (Net != nullptr) {
        TNNDescription& block = Net->Description;
        QComboBox* boxes[] = {ComboBoxLayer2, ComboBoxLayer3, ComboBoxLayer4};
        // A box without a choice has index -1, which the cast would turn into 255; the net keeps
        // its old value instead.
        for (int i = 0; i < 3; ++i)
            if (boxes[i]->currentIndex() >= 0)
                block.Activation[i] = static_cast<std::uint8_t>(boxes[i]->currentIndex());
        // As with the combo boxes, no choice leaves the stored value.
        if (SubOptButtons->checkedId() >= 0)
            block.SubOptimization = static_cast<std::uint8_t>(SubOptButtons->checkedId());
        block.TrainNeuralNet = CheckTrainNet->isChecked();
        block.TrainLinearModel = CheckTrainLinear->isChecked();
        // The spin boxes hold 2 to 10000, so a net with 0 units in an unused layer is displayed as
        // 2. Writing only after an edit keeps such a value from being altered by a plain OK.
        if (TopologyEditable && topologyChanged_) {
            // The reverse of FillControls: id 1 becomes 4 layers.
            block.LayerCount = LayerButtons->checkedId() + 3;
            block.HiddenUnits2 = SpinHidden2->value();
            block.HiddenUnits3 = SpinHidden3->value();
        }
    }
    NeuralSettings().OrbOptAvSum = EditOrbOptAvSum->value();
    NeuralSettings().ShiftOrbRatio = EditShiftOrbRatio->value();
    NeuralSettings().OrbOptHalvingStep = SpinHalvingStep->value();
}

void TTQV_NN_Opt::TopologyEdited()
{
    if (loading_) return;
    // Marks that something was edited, not that the values differ: going from 32 to 33 and back to
    // 32 still counts.
    if (TopologyEditable) topologyChanged_ = true;
    PaintBoxTopology->update();
}

void TTQV_NN_Opt::Timer1Timer()
{
    // With one hidden layer the controls of the second are only greyed out; their values stay and
    // are usable again when two layers are chosen.
    const bool two = LayerButtons->checkedId() == 1;
    SpinHidden3->setEnabled(two);
    LabelHidden3->setEnabled(two);
    ComboBoxLayer4->setEnabled(two);
    LabelLayer4->setEnabled(two);
}

std::vector<int> TTQV_NN_Opt::DiagramSizes() const
{
    // The layer sizes from input to output, read from the controls so that the diagram shows edits
    // before they are stored. With 12 inputs, 32 and 16 hidden units and 1 output this gives 12,
    // 32, 16, 1, or 12, 32, 1 with one hidden layer.
    std::vector<int> sizes;
    sizes.push_back(ModelInputs != nullptr ? ModelInputs->Count() : 0);
    sizes.push_back(SpinHidden2->value());
    if (LayerButtons->checkedId() == 1) sizes.push_back(SpinHidden3->value());
    sizes.push_back(OutputsCount);
    return sizes;
}

TNNOptionsResult ExecuteNeuralNetOptions(const TNNOptionsRequest& Request)
{
    auto dialog = std::make_unique<TTQV_NN_Opt>();
    dialog->setFont(MainWindowQFont());
    // All fields are filled before the dialog is shown. Net is held as a pointer and StoreControls
    // writes through it, so the net must outlive this call.
    dialog->TopologyEditable = Request.TopologyEditable;
    dialog->AstroSeries = Request.AstroSeries;
    dialog->Profile = Request.Profile;
    dialog->OutputsCount = Request.OutputsCount;
    dialog->ModelInputs = Request.ModelInputs;
    dialog->Inputs = Request.Inputs;
    dialog->Net = Request.Net;
    // MinimizeScheme is optional and serves both ways: it gives the first choice here and receives
    // the final one after OK.
    if (Request.MinimizeScheme != nullptr) dialog->SetMinimizeScheme(*Request.MinimizeScheme);
    PlaceControlAtCursor(dialog.get(), true, true);
    TNNOptionsResult result;
    // Any end other than OK returns the result as constructed and leaves the caller's scheme
    // untouched.
    if (platform::RunModal(*dialog) != platform::mrOk) return result;
    result.Ok = true;
    // The test for 0 keeps the -1 of an empty choice out of the caller's variable.
    if (Request.MinimizeScheme != nullptr && dialog->MinimizeScheme() >= 0)
        *Request.MinimizeScheme = dialog->MinimizeScheme();
    // Read while the dialog still exists; it is freed when this function returns.
    result.TopologyChanged = dialog->TopologyEditable && dialog->TopologyChanged();
    return result;
}

} // namespace qv
