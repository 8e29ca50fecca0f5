/*
 * Lets the user choose how many grades a fuzzy change has and previews each grade's name in
 * colour. EditFuzzificationGrade builds the form, loads the caller's count into the spin box and
 * fills the list before running the form modally. While the form is open, each change of the spin
 * box goes through SpinEdit1Change into Count, and FillGrades rebuilds the list from it. The
 * caller's variable is written only after OK.
 */
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/definition/change_condition.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

// The lowest byte is red and the third byte is blue, so 0xFF0000 becomes QColor(0, 0, 255), pure
// blue.
QColor ToQColor(std::uint32_t C)
{
    return QColor(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                  static_cast<int>((C >> 16) & 0xFF));
}

} // namespace

TDFuzzy_Grade::TDFuzzy_Grade()
{
    setObjectName(QStringLiteral("DFuzzy_Grade"));
    setWindowTitle(QStringLiteral("Fuzzification Grade"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Max Grade"), this));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The lower bound of 2 keeps the colour span 0 to Count - 1 in FillGrades at least one step
    // wide. EditFuzzificationGrade replaces the upper bound with its Maximum.
    SpinEdit1->setRange(2, 20);
    SpinEdit1->setValue(2);
    row->addWidget(SpinEdit1);
    root->addLayout(row);
    auto* group = new QGroupBox(QStringLiteral("Grades Signature"), this);
    auto* groupLayout = new QVBoxLayout(group);
    ListBox1 = new QListWidget(group);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    groupLayout->addWidget(ListBox1);
    root->addWidget(group);
    auto* buttons = new QHBoxLayout;
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    root->addLayout(buttons);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

void TDFuzzy_Grade::FillGrades()
{
    ListBox1->clear();
    for (int g = 1; g <= Count; ++g) {
        // Passing ListBox1 to the constructor appends the row and gives the list ownership, so the
        // clear() above deletes the old items.
        auto* item = new QListWidgetItem(platform::ToUnicode(ChangeGradeText(Count, g)), ListBox1);
        // The names run from blue to red.
        item->setForeground(ToQColor(InterpolateColor(0xFF0000, 0x0000FF, 0, Count - 1, g - 1)));
    }
}

void TDFuzzy_Grade::SpinEdit1Change()
{
    Count = SpinEdit1->value();
    FillGrades();
}

bool EditFuzzificationGrade(int& Count, int Maximum)
{
    auto dialog = std::make_unique<TDFuzzy_Grade>();
    PlaceControlAtCursor(dialog.get(), true, true);
    platform::TakeMainFormFont(*dialog);
    // Signals stay blocked so that these two setters do not each run SpinEdit1Change; the list is
    // filled once, below.
    dialog->SpinEdit1->blockSignals(true);
    dialog->SpinEdit1->setMaximum(Maximum);
    dialog->SpinEdit1->setValue(Count);
    dialog->SpinEdit1->blockSignals(false);
    // Read back from the spin box because it clamps: Count 9 with Maximum 7 becomes 7, and the
    // list must show that number of rows.
    dialog->Count = dialog->SpinEdit1->value();
    dialog->FillGrades();
    if (platform::RunModal(*dialog) != platform::mrOk) return false;
    Count = dialog->Count;
    return true;
}

} // namespace qv
