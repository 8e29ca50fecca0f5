/*
 * Builds a frameless black window from a drawn emblem, five text panels and an OK button, and
 * formats the texts it shows. The constructor fills only the fixed panels; ShowProgramTexts and
 * SetStatistics supply the rest and can be called again at a later time. A click on the button and
 * a key press take the same way out, through BitBtn1Click.
 */
#include "app/ui/about/about_window.hpp"

#include "app/startup/startup_sequence.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

std::string Megabytes(double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%10.3f", Value);
    std::string s = text;
    // The format pads to ten characters: 0.314 arrives as five blanks and "0.314", and the blanks
    // are cut here.
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The emblem: a wheel of twelve sectors on the black ground.
QPixmap Emblem(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(230, 190, 80);
    p.setPen(QPen(gold, 2));
    const QPointF c(size / 2.0, size / 2.0);
    // The margin of 3 keeps the pen, 2 wide, inside the pixmap. At size 96 the outer radius is 45
    // and the inner one 27.9.
    const double outer = size / 2.0 - 3, inner = outer * 0.62;
    p.drawEllipse(c, outer, outer);
    p.drawEllipse(c, inner, inner);
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6.0;
        // The spokes stand 30 degrees apart and run only between the two circles. The sine is
        // subtracted because y grows downwards on the pixmap.
        p.drawLine(QPointF(c.x() + inner * std::cos(a), c.y() - inner * std::sin(a)),
                   QPointF(c.x() + outer * std::cos(a), c.y() - outer * std::sin(a)));
    }
    // Set only now, so that the two large circles stay outlines and just the hub is filled.
    p.setBrush(gold);
    p.drawEllipse(c, inner * 0.25, inner * 0.25);
    return pixmap;
}

QLabel* TextPanel(QWidget* parent, const char* name, const QColor& color)
{
    auto* label = platform::MakeLabel(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

std::string AboutStatisticsText(int Bars, int GridBars)
{
    if (Bars <= 0) return {};
    // 1000 bars and 500 grid bars give "1000 bars (0.314 mbytes)  500 astro charts (0.318
    // mbytes)". The record size is made a double before the product, since an int would overflow
    // above some 6.8 million bars.
    return std::to_string(Bars) + " bars (" +
           Megabytes(Bars * static_cast<double>(AboutBarRecordBytes) * 0.000001) + " mbytes)  " +
           std::to_string(GridBars) + " astro charts (" +
           Megabytes(GridBars * static_cast<double>(AboutAstroRecordBytes) * 0.000001) + " mbytes)";
}

std::string AboutBuildText(const std::string& BuildText)
{
    std::string text;
    for (char ch : BuildText)
        if (ch != '(' && ch != ')') text += ch;
    return text;
}

TTQV_About::TTQV_About() : platform::Form(nullptr)
{
    setObjectName(QStringLiteral("TQV_About"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    resize(440, 300);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(Emblem(96));

    Panel1 = TextPanel(this, "Panel1", Qt::white);
    QFont title = platform::WidgetFont("Arial");
    title.setPixelSize(19);
    title.setBold(true);
    Panel1->setFont(title);
    Panel2 = TextPanel(this, "Panel2", Qt::white);
    Panel3 = TextPanel(this, "Panel3", QColor(200, 200, 200));
    Panel3->setText(QStringLiteral("Astronomical cycles, statistics and neural networks"));
    Panel4 = TextPanel(this, "Panel4", QColor(200, 200, 200));
    Panel4->setText(QStringLiteral("for the turns of the markets"));
    Panel5 = TextPanel(this, "Panel5", Qt::gray);
    // A hidden panel takes no room in the layout, so no gap shows until SetStatistics has a text.
    Panel5->hide();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel3);
    layout->addWidget(Panel4);
    layout->addWidget(Panel5);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // Relies on the resize above, as rect() must already have the final size for its centre to
    // match that of the screen. Without a screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTQV_About::ShowProgramTexts()
{
    Panel1->setText(QString::fromLatin1(ProgramTitle));
    Panel2->setText(platform::ToUnicode(AboutBuildText(ProgramBuildText())));
}

void TTQV_About::SetStatistics(const std::string& Text)
{
    Panel5->setText(platform::ToUnicode(Text));
    Panel5->setVisible(!Text.empty());
}

void TTQV_About::BitBtn1Click()
{
    // A modal run is ended by its result, which the caller receives; a window shown without one
    // has nobody waiting for a result and is just closed.
    if (isModal())
        SetModalResult(platform::mrOk);
    else
        close();
}

void TTQV_About::FormKeyPress()
{
    BitBtn1Click();
}

void TTQV_About::keyPressEvent(QKeyEvent* event)
{
    // Every key that reaches the window closes it, whichever it is. The base class is not called,
    // so its own key handling does not run as well.
    FormKeyPress();
    event->accept();
}

} // namespace qv
