/*
 * Builds a small frameless window filled by one label and centres it on the primary screen. The
 * constructor does all of this but doesn't show the window.
 */
#include "app/ui/mainwindow/closing_window.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace qv {

TWWQV_Closing::TWWQV_Closing() : platform::Form(nullptr)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(300, 60);
    Panel1 = new QLabel(QString::fromLatin1(SavingParametersText), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::red);
    Panel1->setPalette(palette);
    QFont font = Panel1->font();
    font.setBold(true);
    font.setPointSize(12);
    Panel1->setFont(font);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    // The size must be set before this point: at 300 by 60, rect().center() is (149, 29), and
    // taking it from the screen's centre gives the top left corner. Without a primary screen no
    // position is set.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace qv
