// Layout pieces the small dialogs share.
#pragma once

#include "platform/ui/controls.hpp"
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

using platform::ChooseItem;

} // namespace qv
