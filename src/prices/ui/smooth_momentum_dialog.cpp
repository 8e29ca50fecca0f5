/*
 * Asks for the four smooth-momentum parameters and stores them in the descriptor. A new window is
 * built for a call and the descriptor is written but not read, so the dialog opens with its own
 * starting values and not with earlier ones. It derives straight from TOrvuFontForm and has no
 * unit record, so the close request and deferred action of the other indicator dialogs do not
 * apply to it.
 */
#include "prices/ui/smooth_momentum_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TII_I_Sm_RCO::TII_I_Sm_RCO(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QStringLiteral("II_I_Sm_RCO"));
    setWindowTitle(QStringLiteral("Smooth Momentum"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(250, 180);

    Label1 = Named(new QLabel(QStringLiteral("Index"), this), "Label1");
    ComboBox1 = platform::MakeCombo(
        this, "ComboBox1", {"Open", "High", "Low", "Close", "Volume", "Open Interest", "(H+L+C)/3"}, 6);
    Label2 = Named(new QLabel(QStringLiteral("Smooth Win"), this), "Label2");
    // The smoothing window may be 0, whereas the lag below starts at 1.
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 0, 1000, 2);
    Label3 = Named(new QLabel(QStringLiteral("Method"), this), "Label3");
    ComboBox2 = platform::MakeCombo(this, "ComboBox2", {"Simple", "Exp", "Sym1", "Sym2"});
    Label4 = Named(new QLabel(QStringLiteral("Momentum Lag"), this), "Label4");
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 1, 1000, 5);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(SpinEdit1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(SpinEdit2, 3, 1);
    top->addLayout(grid);
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    FormCreated();
}

bool ExecuteSmoothMomentumDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor)
{
    TII_I_Sm_RCO window;
    window.setFont(Owner ? Owner->font() : QApplication::font());
    if (platform::RunModal(window) != platform::mrOk) return false;
    // Reached only after OK, so the four fields change together or not at all. The combo boxes
    // give row numbers: "Close" with "Exp" stores SmField 3 and SmMethod 1, and "(H+L+C)/3" is
    // field 6.
    Descriptor.SmField = window.ComboBox1->currentIndex();
    Descriptor.SmPeriod = window.SpinEdit1->value();
    Descriptor.SmMethod = window.ComboBox2->currentIndex();
    Descriptor.SmLag = window.SpinEdit2->value();
    return true;
}

} // namespace qv
