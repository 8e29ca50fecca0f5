/*
 * Builds a small modal window with a hint, a list and two buttons, and turns the picked row into
 * the program's house system setting. The constructor lays out the widgets and ties the buttons to
 * modal results; AskPolarHouseSystem fills the list, runs the window and stores the choice. Row
 * and system numbers differ by a fixed 5, which filling and reading back must share.
 */
#include "core/ui/dialogs/house_system_dialog.hpp"

#include "core/settings/house_system.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace qv {

TDD_AfterPolar::TDD_AfterPolar(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("House System"));
    resize(255, 246);

    Label1 = new QLabel(
        QStringLiteral(
            "For high latitudes (near the Polar circle) we recommend to use one of these house system :"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(panel);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    FormCreated();
    // Uses the screen area left free by taskbars. Without a primary screen the window keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool AskPolarHouseSystem()
{
    auto window = std::make_unique<TDD_AfterPolar>();
    window->setFont(QApplication::font());
    // Row r holds system r + 5: row 0 is system 5, row 5 is system 10.
    for (int system = 5; system <= 10; ++system)
        window->ListBox1->addItem(platform::ToUnicode(HouseSystemName(system)));
    // Row 4 stands for system 9.
    window->ListBox1->setCurrentRow(4);
    window->FormShow();
    const int result = platform::RunModal(*window);
    bool chosen = false;
    // currentRow is -1 when nothing is selected, which would otherwise be stored as system 4.
    if (result == platform::mrOk && window->ListBox1->currentRow() >= 0) {
        SetHouseSystemSetting(window->ListBox1->currentRow() + 5);
        // Sent after the setting is stored, so a form that reads it on this message gets the new
        // system.
        platform::BroadcastToForms(platform::WM_HOUSE_SYSTEM_CHOSEN, 0, 0);
        chosen = true;
    }
    return chosen;
}

} // namespace qv
