// Layout pieces the small dialogs share.
#pragma once

#include "platform/ui/named.hpp"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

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

} // namespace qv
