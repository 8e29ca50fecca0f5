/*
 * Builds the windows' Qt controls with two small helpers, one for the object name and one for the
 * tooltip, which hand back the control in its own type so that calls can be nested. The fuller
 * factories call the plainer ones and then add range, value or items. Starting values are set
 * before the control is returned, so handlers that the caller connects afterwards do not see those
 * changes.
 */
#include "platform/ui/controls.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace platform {

namespace {

template <class T> T* Name(T* control, const char* name)
{
    if (name) control->setObjectName(QString::fromLatin1(name));
    return control;
}

template <class T> T* Hint(T* control, const char* hint)
{
    if (hint && *hint) control->setToolTip(QString::fromLatin1(hint));
    return control;
}

} // namespace

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    return Hint(Name(new QPushButton(QString::fromLatin1(caption), parent), name), hint);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& caption, const char* hint)
{
    auto* button = Name(new QToolButton(parent), name);
    button->setText(caption);
    return Hint(button, hint);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    return MakeToolButton(parent, name, QString::fromLatin1(caption), hint);
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption, bool checked)
{
    auto* box = Name(new QCheckBox(QString::fromLatin1(caption), parent), name);
    box->setChecked(checked);
    return box;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int lo, int hi)
{
    auto* spin = Name(new QSpinBox(parent), name);
    // A new spin box holds 0, and setRange moves that to the nearest bound: 5..20 shows 5, and
    // -9..-3 shows -3.
    spin->setRange(lo, hi);
    return spin;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int lo, int hi, int value, int step)
{
    auto* spin = MakeSpin(parent, name, lo, hi);
    spin->setSingleStep(step);
    // The value must follow the range, because a new spin box spans 0..99: 250 set first would be
    // cut to 99 and stay there.
    spin->setValue(value);
    return spin;
}

QDoubleSpinBox* MakeNumber(QWidget* parent, const char* name, double lo, double hi, double value,
                           int decimals, double step)
{
    auto* number = Name(new QDoubleSpinBox(parent), name);
    // Decimals and range come before the value, since setValue rounds to the places in force and
    // clamps to the range. With 4 decimals wanted, 0.1234 set first would be kept as 0.12.
    number->setDecimals(decimals);
    number->setRange(lo, hi);
    number->setSingleStep(step);
    number->setValue(value);
    return number;
}

QComboBox* MakeCombo(QWidget* parent, const char* name)
{
    return Name(new QComboBox(parent), name);
}

QComboBox* MakeCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items, int index)
{
    auto* box = MakeCombo(parent, name);
    for (const char* item : items)
        box->addItem(QString::fromLatin1(item));
    // Chosen only once the items are in, because the index is checked against the present count.
    // It also undoes Qt's own choice of the first item when the index is -1.
    ChooseItem(box, index);
    return box;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, int index)
{
    auto* box = MakeCombo(parent, name);
    box->addItems(items);
    ChooseItem(box, index);
    return box;
}

void ChooseItem(QComboBox* box, int index)
{
    // With three items, 2 chooses the last, while 3 chooses none; an empty list has no valid
    // index.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption)
{
    return Name(new QLabel(QString::fromLatin1(caption), parent), name);
}

} // namespace platform
