/*
 * Lets the user pick one of several named figures and returns its index. ChooseFigureInWindow
 * fills the list in the order of the names, so a row number is also an index into them, and runs
 * the window modally. InstallFigureChoiceWindow registers that function as the series' figure
 * chooser, which keeps the price code free of any window class.
 */
#include "prices/ui/choose_figure_window.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qv {

TWWA_T_Set_Primitive::TWWA_T_Set_Primitive(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Choose Figure"));
    // CustomizeWindowHint drops the default title bar buttons and leaves the title alone.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(322, 160);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumHeight(109);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The heights fit together: a button of 45 with margins of 3 above and below gives 51, and
    // with the list's 109 the window's 160. Change them together.
    Panel1->setFixedHeight(51);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setFixedSize(105, 45);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 3, 0, 3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Panel1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // A double click on a name counts as choosing it and pressing OK.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(platform::mrOk); });

    FormCreated();
    move(QCursor::pos()); // beside the click
}

int ChooseFigureInWindow(const std::vector<std::string>& Names)
{
    auto window = std::make_unique<TWWA_T_Set_Primitive>();
    window->setFont(QApplication::font());
    for (const std::string& name : Names)
        window->ListBox1->addItem(platform::ToUnicode(name));
    // With a row selected from the start, OK at once returns 0. An empty list has no current row,
    // so OK then gives -1, the same as Cancel.
    if (!Names.empty()) window->ListBox1->setCurrentRow(0);
    const int result = platform::RunModal(*window);
    return result == platform::mrOk ? window->ListBox1->currentRow() : -1;
}

void InstallFigureChoiceWindow()
{
    SetFigureChooser(ChooseFigureInWindow);
}

} // namespace qv
