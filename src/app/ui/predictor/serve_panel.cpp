/*
 * Builds a small fixed-size panel from a text header, two painted shapes, a row of tool buttons
 * and a check box. The base class supplies the frame and the helpers; the derived constructors
 * call MakeHeader and RowButton and place the children at fixed pixel positions. Colours start
 * from the Color field, and SetColor later carries a change to the swatch and header. No signal is
 * connected here.
 */
#include "app/ui/predictor/serve_panel.hpp"

#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qv {

TServeShape::TServeShape(QWidget* parent, Kind kind, platform::TColor brush, platform::TColor pen)
    : QWidget(parent), BrushColor(brush), PenColor(pen), kind_(kind)
{
}

// Stores the colour and schedules a repaint; assigning BrushColor directly would leave the old
// fill on screen until something else repaints the shape.
void TServeShape::SetBrushColor(platform::TColor color)
{
    BrushColor = color;
    update();
}

void TServeShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::Canvas canvas(&painter);
    canvas.pen.Color = PenColor;
    canvas.brush.Color = BrushColor;
    if (kind_ == Kind::Circle)
        canvas.Ellipse(0, 0, width(), height());
    else
        canvas.RoundRect(0, 0, width(), height(), 4, 4);
}

TServePanel::TServePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFixedSize(PanelWidth, PanelHeight);
}

// The text takes Color as it stands at this call, so a later colour has to come through SetColor.
void TServePanel::MakeHeader(bool bold)
{
    Header = new QLabel(QStringLiteral("YES"), this);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setGeometry(0, 0, PanelWidth, 16);
    QFont font = platform::WidgetFont("Arial");
    font.setPointSize(8);
    font.setBold(bold);
    Header->setFont(font);
    Header->setAutoFillBackground(true);
    QPalette palette = Header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, platform::ToQColor(Color));
    Header->setPalette(palette);
    Header->setAlignment(Qt::AlignCenter);
    // Moves the panel itself, not the header: x becomes 1 and y is kept.
    move(1, y());
}

QToolButton* TServePanel::RowButton(const char* name, const char* hint, int left, int width, bool toggle)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    b->setAutoRaise(true);
    b->setCheckable(toggle);
    // The row covers pixels 17 to 38, which leaves one free below the 16-high header and one at
    // the bottom of the 40-high panel.
    b->setGeometry(left, 17, width, 22);
    return b;
}

// Color is stored even while the swatch and header are null, so a MakeHeader that follows picks it
// up.
void TServePanel::SetColor(platform::TColor color)
{
    Color = color;
    if (Swatch) Swatch->SetBrushColor(color);
    if (Header) {
        QPalette palette = Header->palette();
        palette.setColor(QPalette::WindowText, platform::ToQColor(color));
        Header->setPalette(palette);
    }
}

void TServePanel::SetCaption(const std::string& caption)
{
    if (Header) Header->setText(platform::ToUnicode(caption));
}

TEEServePanel::TEEServePanel(QWidget* parent) : TServePanel(parent)
{
    setObjectName(QStringLiteral("TEEServePanel"));
    MakeHeader(true);
    Swatch = new TServeShape(this, TServeShape::Kind::RoundSquare, Color, platform::clBlack);
    Swatch->setGeometry(1, 21, 15, 15);
    Marker = new TServeShape(this, TServeShape::Kind::Circle, platform::clWhite, platform::clYellow);
    Marker->setGeometry(17, 23, 10, 10);
    ShowButton = RowButton("ShowButton", "Show Window", 27, 27, false);
    SeparateButton = RowButton("SeparateButton", "Separate Panel", 54, 27, true);
    ShowBox = new QCheckBox(QStringLiteral("<"), this);
    ShowBox->setObjectName(QStringLiteral("ShowBox"));
    ShowBox->setGeometry(82, 17, 100, 22);
    // Set before the constructor returns, so a slot connected afterwards gets no toggled signal
    // for this first state.
    ShowBox->setChecked(true);
}

TNNServePanel::TNNServePanel(QWidget* parent) : TServePanel(parent)
{
    setObjectName(QStringLiteral("TNNServePanel"));
    MakeHeader(false);
    Swatch = new TServeShape(this, TServeShape::Kind::RoundSquare, Color, platform::clBlack);
    Swatch->setGeometry(1, 21, 12, 12);
    Marker = new TServeShape(this, TServeShape::Kind::Circle, platform::clWhite, platform::clYellow);
    Marker->setGeometry(14, 23, 7, 7);
    ShowButton = RowButton("ShowButton", "Show Window", 21, 22, false);
    SeparateButton = RowButton("SeparateButton", "Separate Panel", 43, 22, true);
    // The buttons adjoin: 21 + 22 = 43, 43 + 22 = 65, 65 + 18 = 83; the last ends at 83 + 18 =
    // 101, one pixel before the box at 102.
    TargetButton = RowButton("TargetButton", "Show Target (Price Events)", 65, 18, true);
    InverseButton = RowButton("InverseButton", "Inverse Projection Line", 83, 18, true);
    ShowBox = new QCheckBox(QStringLiteral("<"), this);
    ShowBox->setObjectName(QStringLiteral("ShowBox"));
    ShowBox->setGeometry(102, 17, 50, 22);
    QFont font = platform::WidgetFont("Arial");
    font.setPointSize(8);
    ShowBox->setFont(font);
    ShowBox->setChecked(true);
}

} // namespace qv
