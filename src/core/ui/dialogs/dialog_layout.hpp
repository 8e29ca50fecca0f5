// Layout pieces the small dialogs share.
#pragma once

#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/named.hpp"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <initializer_list>

namespace qv {

// The dialog's "OK" (BitBtn1) and "Cancel" (BitBtn2) buttons, right-aligned in a row at the end of
// its top layout.
inline void AddOkCancelRow(QWidget* dialog, QBoxLayout* top, QPushButton*& ok, QPushButton*& cancel)
{
    auto* row = new QHBoxLayout;
    ok = platform::Named(new QPushButton("OK", dialog), "BitBtn1");
    cancel = platform::Named(new QPushButton("Cancel", dialog), "BitBtn2");
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    top->addLayout(row);
}

// The same row for a form that closes with OK (the default button, modal result mrOk) or Cancel
// (mrCancel).
inline void AddModalOkCancelRow(platform::Form* form, QBoxLayout* top, QPushButton*& ok, QPushButton*& cancel)
{
    AddOkCancelRow(form, top, ok, cancel);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, form, [form] { form->SetModalResult(platform::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form,
                     [form] { form->SetModalResult(platform::mrCancel); });
}

// A named spin box of the range Lo..Hi showing Value.
inline QSpinBox* NamedSpinBox(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* s = platform::Named(new QSpinBox(parent), name);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// Chooses item Index of the list; an index outside it chooses none.
inline void ChooseItem(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// A named list of the given items with item Current chosen.
inline QComboBox* NamedComboBox(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                                int current = 0)
{
    auto* box = platform::Named(new QComboBox(parent), name);
    for (const char* item : items)
        box->addItem(QString::fromLatin1(item));
    ChooseItem(box, current);
    return box;
}

} // namespace qv
