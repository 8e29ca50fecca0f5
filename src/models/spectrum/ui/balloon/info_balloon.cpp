/*
 * Shows a short text in a small rounded window at the mouse pointer and returns once the window
 * has closed, by itself or by the user. ShowInfoHelp derives the display time from the text
 * length, places the balloon on the pointer's screen and runs it modally, while a 100 ms timer
 * counts Elapsed up to ShowTime. "Next" only closes the balloon; "Break" also sets the platform's
 * break flag, which a caller showing several balloons can test.
 */
#include "models/spectrum/ui/balloon/info_balloon.hpp"

#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

constexpr int PanelHeight = 36;

QString Latin(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The text of the balloon: word-wrapped, bold red on the panel's light yellow, inset by half the
// corner radius at the left, top and right.
class TBalloonText : public QWidget
{
public:
    TBalloonText(QWidget* Parent, const TWW_InfoHelp& Balloon) : QWidget(Parent), balloon_(Balloon) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 128));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::red);
        const int inset = balloon_.CornerRadius / 2;
        p.drawText(rect().adjusted(inset, inset, -inset, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   Latin(balloon_.Text));
    }

private:
    // A reference, because CornerRadius is set only after this widget has been made; it is read at
    // each paint.
    const TWW_InfoHelp& balloon_;
};

QPushButton* Flat(QWidget* Parent, const char* Name, const char* Text)
{
    auto* b = platform::MakeButton(Parent, Name, Text);
    b->setFlat(true);
    return b;
}

} // namespace

// In milliseconds, before the caller's factor: 14 characters give 2000, 15 give 3000 and 151 give
// 7000.
int InfoHelpBaseTime(int Length)
{
    if (Length < 15) return 2000;
    if (Length <= 70) return 3000;
    if (Length <= 100) return 4000;
    if (Length <= 150) return 5000;
    return 7000;
}

// The balloon hangs right and down from the point and flips to the other side on an axis where it
// would reach the edge. At X 900 with width 200 on a screen 1024 wide, 1100 is past the edge, so
// Left becomes 700.
BalloonPlace PlaceBalloon(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight)
{
    BalloonPlace p{X, Y};
    if (X + Width >= ScreenWidth) p.Left = X - Width;
    if (Y + Height >= ScreenHeight) p.Top = Y - Height;
    return p;
}

TWW_InfoHelp::TWW_InfoHelp(const std::string& TheText, platform::Form* owner)
    : platform::Form(owner), Text(TheText.substr(0, InfoHelpTextLimit))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    PaintBox1 = new TBalloonText(this, *this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    root->addWidget(PaintBox1, 1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QWidget#Panel1 { background: rgb(255, 255, 128); }"));
    auto* buttons = new QHBoxLayout(Panel1);
    SpeedButton3 = Flat(Panel1, "SpeedButton3", "Pause");
    SpeedButton3->setCheckable(true);
    SpeedButton2 = Flat(Panel1, "SpeedButton2", "Break (X)");
    SpeedButton1 = Flat(Panel1, "SpeedButton1", "Next (N)");
    buttons->addWidget(SpeedButton3);
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    root->addWidget(Panel1);

    // FormCreate: the height of the wrapped text in the box's width, the rounded mask.
    const int width = InfoHelpWidth;
    // The text is measured at the width it is painted in: a width of 200 would give a radius of
    // 20, an inset of 10 at each side and 180 for the text. With a text height of 60 the window is
    // then 20 + 36 + 60 = 116 high, which leaves 10 above and below the text.
    CornerRadius = width / 10;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // (The main window's font is the application's.)
    const QRect measured = QFontMetrics(bold).boundingRect(QRect(0, 0, width - CornerRadius, 100000),
                                                           Qt::TextWordWrap, Latin(Text));
    const int height = width / 10 + PanelHeight + measured.height();
    setFixedSize(width, height);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), CornerRadius / 2.0, CornerRadius / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    Elapsed = 0;

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // Ticks arrive only while an event loop runs, so ShowInfoHelp can still set ShowTime after
    // construction.
    Timer1 = std::make_unique<platform::Timer>(this, 100);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
}

TWW_InfoHelp::~TWW_InfoHelp() = default;

bool TWW_InfoHelp::Paused() const
{
    return SpeedButton3->isChecked();
}

void TWW_InfoHelp::Finish()
{
    Timer1->SetEnabled(false);
    // The mark -1 makes a late tick or a release of "Pause" do nothing.
    Elapsed = -1;
    close();
}

void TWW_InfoHelp::Timer1Timer()
{
    if (Elapsed == -1) return;
    Elapsed += 100;
    // While paused the countdown goes on; the window closes when the pause ends.
    if (Elapsed >= ShowTime && !Paused()) Finish();
}

void TWW_InfoHelp::KeyChar(int Code)
{
    // N ends this balloon alone. X sets the break flag and moves Elapsed to the end, so that the
    // timer closes the window at its next tick unless it is paused.
    if (Code == 'N' || Code == 'n') {
        close();
    } else if (Code == 'X' || Code == 'x' || Code == 247 || Code == 215) {
        platform::SetBreakFlag(true);
        Elapsed = ShowTime;
    }
}

void TWW_InfoHelp::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    if (!t.isEmpty()) KeyChar(t.at(0).unicode());
    platform::Form::keyPressEvent(event);
}

void TWW_InfoHelp::SpeedButton1Click()
{
    close();
}

void TWW_InfoHelp::SpeedButton2Click()
{
    platform::SetBreakFlag(true);
    close();
}

void TWW_InfoHelp::SpeedButton3Click()
{
    // The button has already toggled when its click arrives, so Paused() is the new state. With a
    // ShowTime of 3000, a pause released at 5000 closes the balloon at once; released at 2000, the
    // balloon still closes at 3000.
    if (Paused()) {
        SpeedButton3->setText(QStringLiteral("Continue"));
        return;
    }
    SpeedButton3->setText(QStringLiteral("Pause"));
    if (Elapsed != -1 && Elapsed >= ShowTime) Finish();
}

void ShowInfoHelp(const std::string& Text, double Factor)
{
    const QPoint cursor = QCursor::pos();
    TWW_InfoHelp balloon(Text);
    // 80 characters with a factor of 1.5 give 4000 * 1.5 = 6000 ms.
    balloon.ShowTime =
        static_cast<int>(std::nearbyint(InfoHelpBaseTime(static_cast<int>(Text.size())) * Factor));
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The right() and bottom() of a QRect are the last pixels inside it, so one is added to get
    // the edges PlaceBalloon compares with.
    const BalloonPlace p = PlaceBalloon(cursor.x(), cursor.y(), balloon.width(), balloon.height(),
                                        area.right() + 1, area.bottom() + 1);
    balloon.move(p.Left, p.Top);
    platform::RunModal(balloon);
}

} // namespace qv
