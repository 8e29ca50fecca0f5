/*
 * Provides an embeddable frame for a training regime and registers it with the style editor
 * through three hooks. The editor creates frames and moves records in and out by way of SetChoice
 * and GetChoice, without knowing the frame's class. ApplyKind keeps the visible panels in step
 * with the chosen kind.
 */
#include "models/neural/ui/training/regime_frame.hpp"

#include "app/ui/style/style_editor_window.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TFFr_Training_Regime::TFFr_Training_Regime(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FFr_Training_Regime"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    for (const char* name : RegimeKindNames)
        ComboBox1->addItem(QString::fromLatin1(name));
    top->addWidget(ComboBox1);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto* bars = new QHBoxLayout(Panel1);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(new QLabel(QStringLiteral("Use Last"), Panel1));
    SpinEdit1 = platform::MakeSpin(Panel1, "SpinEdit1", 7, 10000000, 100);
    bars->addWidget(SpinEdit1);
    bars->addWidget(new QLabel(QStringLiteral("Price Bars"), Panel1));
    top->addWidget(Panel1);

    Panel2 = Named(new QWidget(this), "Panel2");
    auto* memory = new QHBoxLayout(Panel2);
    memory->setContentsMargins(0, 0, 0, 0);
    memory->addWidget(new QLabel(QStringLiteral("Stock Market Memory"), Panel2));
    FloatEdit1 = Named(new QDoubleSpinBox(Panel2), "FloatEdit1");
    FloatEdit1->setRange(2, 1000);
    FloatEdit1->setDecimals(1);
    memory->addWidget(FloatEdit1);
    top->addWidget(Panel2);

    auto* hidden = new QHBoxLayout;
    hidden->addWidget(new QLabel(QStringLiteral("Hidden Units"), this));
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 1, 10000, 32);
    hidden->addWidget(SpinEdit2);
    top->addLayout(hidden);

    // Connected once the items and both panels exist; the call below then sets the panels for the
    // initial selection, which sent no signal to this handler.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ApplyKind(); });
    ApplyKind();
}

// The spin boxes limit what they take, so GetChoice may return other values than were set: 3 bars
// become 7, and a memory of 1.5 becomes 2.
void TFFr_Training_Regime::SetChoice(const TrainingRegimeRec& Choice)
{
    ChooseItem(ComboBox1, Choice.Kind);
    SpinEdit1->setValue(Choice.Bars);
    FloatEdit1->setValue(Choice.MarketMemory);
    SpinEdit2->setValue(Choice.HiddenUnits);
    ApplyKind();
}

// Reads the hidden panels too, so the bar count and memory survive while another kind is selected.
void TFFr_Training_Regime::GetChoice(TrainingRegimeRec& Choice) const
{
    Choice.Kind = ComboBox1->currentIndex();
    Choice.Bars = SpinEdit1->value();
    Choice.MarketMemory = FloatEdit1->value();
    Choice.HiddenUnits = SpinEdit2->value();
}

void TFFr_Training_Regime::ApplyKind()
{
    const int kind = ComboBox1->currentIndex();
    Panel1->setVisible(kind == 1 || kind == 2);
    Panel2->setVisible(kind == 3);
}

// Has to run before the style editor uses its regime hooks. The lambdas capture nothing and so
// depend on no object's lifetime.
void InstallTrainingRegimeFrame()
{
    StyleEditorHooks& hooks = StyleEditorServices();
    // The new frame belongs to Parent, which deletes it under Qt's ownership rules.
    hooks.CreateRegimeFrame = [](QWidget* Parent) -> QWidget* { return new TFFr_Training_Regime(Parent); };
    hooks.SetRegime = [](QWidget& Frame, const TrainingRegimeRec& Choice) {
        if (auto* f = dynamic_cast<TFFr_Training_Regime*>(&Frame)) f->SetChoice(Choice);
    };
    hooks.GetRegime = [](QWidget& Frame) {
        TrainingRegimeRec choice;
        // A widget of another class leaves the record as constructed; SetRegime likewise ignores
        // such a widget.
        if (const auto* f = dynamic_cast<const TFFr_Training_Regime*>(&Frame)) f->GetChoice(choice);
        return choice;
    };
}

} // namespace qv
