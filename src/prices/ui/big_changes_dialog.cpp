/*
 * Asks for the unit and the smallest size of a big change and writes the answer into an indicator
 * descriptor. The list's index decides both the unit label beside the number and the stored
 * BigUnit, so the two agree as long as the constructor, ComboBox1Change and
 * ExecuteBigChangesDialog keep the same order of entries. The descriptor is written only after OK;
 * a cancelled dialog leaves it as it was.
 */
#include "prices/ui/big_changes_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TII_I5::TII_I5(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QStringLiteral("II_I5"));
    setWindowTitle(QStringLiteral("Big Changes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(260, 120);

    ComboBox1 = platform::MakeCombo(this, "ComboBox1", {"Absolute Changes", "% Changes"}, 1);
    Label1 = Named(new QLabel(QStringLiteral("Min Changes"), this), "Label1");
    Edit1 = Named(new NumberField(this, 4, 0, 10000), "Edit1");
    Edit1->setValue(1);
    Label2 = Named(new QLabel(this), "Label2");

    auto* top = new QVBoxLayout(this);
    top->addWidget(ComboBox1);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Edit1);
    row->addWidget(Label2);
    top->addLayout(row);
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // The list got its default entry before the signal was connected, so the label must be filled
    // once by hand or it would open blank.
    ComboBox1Change();
    FormCreated();
}

void TII_I5::ComboBox1Change()
{
    Label2->setText(ComboBox1->currentIndex() == 0 ? QStringLiteral("points") : QStringLiteral("%"));
}

bool ExecuteBigChangesDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor)
{
    TII_I5 window;
    window.setFont(Owner ? Owner->font() : QApplication::font());
    if (platform::RunModal(window) != platform::mrOk) return false;
    // Index 0 is stored as 0 for points, anything else as 1 for per cent.
    Descriptor.BigUnit = static_cast<std::uint8_t>(window.ComboBox1->currentIndex() == 0 ? 0 : 1);
    Descriptor.BigThreshold = window.Edit1->value();
    return true;
}

} // namespace qv
