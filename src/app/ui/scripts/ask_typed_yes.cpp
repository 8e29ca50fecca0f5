/*
 * Shows a red modal dialog whose edit field turns typing into capitals, and accepts the answer
 * only when OK was pressed and the field holds exactly YES.
 */
#include "app/ui/scripts/ask_typed_yes.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/ui/dialogs.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TWWAsk_Yes::TWWAsk_Yes(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWAsk_Yes"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(palette);

    Panel1 = new QLabel(QStringLiteral("Please type YES to confirm your decision"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& Text) {
        // setText puts the cursor at the end, so its place is kept and restored: typing "e"
        // between Y and S leaves it after the E. setText does not emit textEdited, so this handler
        // is not entered again.
        const int cursor = Edit1->cursorPosition();
        Edit1->setText(Text.toUpper());
        Edit1->setCursorPosition(cursor);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Edit1);
    AddModalOkCancelRow(this, layout, BitBtn1, BitBtn2);
    resize(320, 130);
}

bool AskTypedYes()
{
    TWWAsk_Yes dialog;
    dialog.setFont(MainWindowQFont());
    const bool ok = platform::RunModal(dialog) == platform::mrOk;
    // Nothing is trimmed, so "YES " with a trailing space counts as a refusal.
    return ok && dialog.Edit1->text() == QStringLiteral("YES");
}

} // namespace qv
