/*
 * Lets the user choose how volatility is measured and smoothed, and copies the choice into an
 * indicator descriptor. The constructor builds the form and ties the period box, the OK button and
 * a timer to UpdateAlpha, so the shown coefficient follows the period. ExecuteVolatilityDialog
 * runs the form modally and writes to the descriptor after an OK.
 */
#include "prices/ui/volatility_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TII_I4::TII_I4(platform::Form* owner)
    : TOrvuFontForm(owner), timer_(std::make_unique<platform::Timer>(this, 50))
{
    setObjectName(QStringLiteral("II_I4"));
    setWindowTitle(QStringLiteral("Volatility"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(380, 200);

    Label1 = Named(new QLabel(QStringLiteral("Kind"), this), "Label1");
    ComboBox1 = platform::MakeCombo(
        this, "ComboBox1",
        {"Historical Volatility (based on True Range)", "Historical Volatility (based on Close changes)"}, 1);
    Label2 = Named(new QLabel(QStringLiteral("MA Method"), this), "Label2");
    ComboBox2 = platform::MakeCombo(this, "ComboBox2", {"Simple", "Exponent", "Symmetric", "New Symmetric"});
    Label3 = Named(new QLabel(QStringLiteral("Smoothed Period"), this), "Label3");
    // The minimum of 1 keeps alpha inside the 0..1 range of Edit1: period 1 gives 2 / 2 = 1, the
    // default 15 gives 2 / 16 = 0.125.
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 1, 10000, 15);
    Label4 = Named(new QLabel(QStringLiteral("Alpha="), this), "Label4");
    Edit1 = Named(new NumberField(this, 6, 0, 1), "Edit1");
    Edit1->setReadOnly(true);
    Label5 = Named(new QLabel(QStringLiteral("If Volatility less than"), this), "Label5");
    Edit2 = Named(new NumberField(this, 2, 0, 100), "Edit2");
    Edit2->setValue(0);
    Label6 = Named(new QLabel(QStringLiteral("% set to zero"), this), "Label6");

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(SpinEdit1, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Edit1, 3, 1);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(Edit2, 4, 1);
    grid->addWidget(Label6, 4, 2);
    top->addLayout(grid);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    BitBtn1->setDefault(true);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateAlpha(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        UpdateAlpha();
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    timer_->OnTimer = [this] { UpdateAlpha(); };
    timer_->SetEnabled(true);
    UpdateAlpha();
    FormCreated();
}

// Defined here, where platform::Timer is a complete type; the header merely declares it, and the
// unique_ptr needs the full type to delete it.
TII_I4::~TII_I4() = default;

void TII_I4::UpdateAlpha()
{
    Edit1->setValue(2.0 / (SpinEdit1->value() + 1));
}

// Computed from the period again instead of being read from Edit1, so the result does not depend
// on how the field holds or rounds its number.
double TII_I4::Alpha() const
{
    return 2.0 / (SpinEdit1->value() + 1);
}

bool ExecuteVolatilityDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor)
{
    TII_I4 window;
    window.setFont(Owner ? Owner->font() : QApplication::font());
    // Every result other than mrOk leaves Descriptor untouched.
    if (platform::RunModal(window) != platform::mrOk) return false;
    window.UpdateAlpha();
    // The list positions themselves are stored, so reordering the combo items would change the
    // meaning of VxSource and VxMethod.
    Descriptor.VxSource = window.ComboBox1->currentIndex();
    Descriptor.VxMethod = window.ComboBox2->currentIndex();
    Descriptor.VxAlpha = window.Alpha();
    Descriptor.VxFloor = window.Edit2->value();
    return true;
}

} // namespace qv
