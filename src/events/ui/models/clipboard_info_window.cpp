/*
 * Builds a small fixed-size notice in code: frame and size first, then the colours, then the one
 * label, and last the placement, which needs the final width.
 */
#include "events/ui/models/clipboard_info_window.hpp"

#include "platform/ui/desktop.hpp"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int NoticeWidth = 220;
constexpr int NoticeHeight = 56;

} // namespace

TWWW_Clipboard_Info::TWWW_Clipboard_Info() : platform::Form(nullptr)
{
    setObjectName("WWW_Clipboard_Info");
    setWindowTitle("Information");
    // CustomizeWindowHint drops the default title-bar buttons, so the notice has a title but
    // offers no close button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(NoticeWidth, NoticeHeight);

    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(yellow);
    setAutoFillBackground(true);

    Panel1 = new QLabel(QStringLiteral("Save into clipboard"), this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    QPalette red = Panel1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Panel1->setPalette(red);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    PlaceOnScreen();
}

void TWWW_Clipboard_Info::PlaceOnScreen()
{
    // On a screen 1920 pixels wide the left edge lands at 1920 - 220 - 5 = 1695.
    move(platform::ScreenSize().width() - width() - 5, 3);
}

} // namespace qv
