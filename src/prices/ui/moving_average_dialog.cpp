/*
 * One window serves indicators with different parameters: the caller passes -1 for a parameter its
 * indicator lacks, and that row is hidden, not filled and not written back. A call builds a fresh
 * window, fills it, runs it modally and copies the controls back after OK, so a cancelled dialog
 * leaves the caller's variables untouched. Method and field travel as combo box row numbers, which
 * makes the order of the item lists part of their meaning.
 */
#include "prices/ui/moving_average_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/code_page.hpp"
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

// Created at the first call and then shared by the windows of this class. They hold a reference to
// it and still use it in their destructor, so it has to outlive them.
TIndicatorDialogUnit& MovingAverageDialogUnit()
{
    static TIndicatorDialogUnit unit;
    return unit;
}

TII_I1::TII_I1(platform::Form* owner) : TIndicatorDialogForm(owner, MovingAverageDialogUnit())
{
    setObjectName(QStringLiteral("II_I1"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(230, 170);

    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    Panel1->setMinimumHeight(24);

    Label1 = Named(new QLabel(QStringLiteral("Period"), this), "Label1");
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 1, 25000, 10);
    Label2 = Named(new QLabel(QStringLiteral("Method"), this), "Label2");
    ComboBox1 = platform::MakeCombo(this, "ComboBox1", {"Simple", "Exponent", "Symmetric1", "Symmetric2"});
    Label3 = Named(new QLabel(QStringLiteral("Price Field"), this), "Label3");
    ComboBox2 =
        platform::MakeCombo(this, "ComboBox2", {"Open", "High", "Low", "Close", "Volume", "Open Interest"});

    auto* top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    top->addLayout(grid);
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    FormCreated();
}

namespace {

// Label and control are hidden together, so the layout gives up the whole row when the window is
// sized afterwards.
void ShowValue(QLabel* label, QWidget* control, int value)
{
    label->setVisible(value != -1);
    control->setVisible(value != -1);
}

} // namespace

// Example: Period 14, Method -1 and Field 3 show two rows, with "Close" as the field; entering 20
// and pressing OK gives 20, -1 and 3.
bool ExecuteMovingAverageDialog(QWidget* Owner, std::string_view Caption, int& Period, int& Method,
                                int& Field, std::string_view Title, int)
{
    TII_I1 window;
    window.setFont(Owner ? Owner->font() : QApplication::font());
    window.setWindowTitle(platform::ToUnicode(Caption));
    window.Panel1->setText(platform::ToUnicode(Title));
    ShowValue(window.Label1, window.SpinEdit1, Period);
    ShowValue(window.Label2, window.ComboBox1, Method);
    ShowValue(window.Label3, window.ComboBox2, Field);
    // The spin box holds values to its range, so a Period of 0 shows as 1 and 30000 as 25000, and
    // OK hands back the limited number.
    if (Period != -1) window.SpinEdit1->setValue(Period);
    if (Method != -1) ChooseItem(window.ComboBox1, Method);
    if (Field != -1) ChooseItem(window.ComboBox2, Field);
    // Sizing comes after the rows are hidden and before the placement, which subtracts the
    // window's width from the pointer position.
    window.adjustSize();
    PlaceBesideCursor(window);
    // A close request picked up by the base window's timer ends the run with mrCancel and so
    // counts as a refusal here.
    if (platform::RunModal(window) != platform::mrOk) return false;
    // The parameters have not been written since the rows were chosen, so the tests for -1 pick
    // the same controls as above.
    if (Period != -1) Period = window.SpinEdit1->value();
    if (Method != -1) Method = window.ComboBox1->currentIndex();
    if (Field != -1) Field = window.ComboBox2->currentIndex();
    return true;
}

} // namespace qv
