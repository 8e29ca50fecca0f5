/*
 * Shows how far a scenario run has come and lets the user break or continue it. Window and run
 * share flags through pointers: the buttons and closing write them, while a timer polls them to
 * show or hide buttons and to close the window after a break. ShowStage moves the list's current
 * row one step on, and the delegate styles each row by its place before, at or after that row.
 * Stage texts are not matched with the items, so the list must be filled in the order the stages
 * are reached.
 */
#include "app/ui/scripts/stage_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int ItemHeight = 17;

// The two images before an item: 0 a stage done (a tick), 1 the current stage (an arrow).
void DrawStageImage(QPainter& P, const QRect& R, int Image)
{
    P.save();
    P.setRenderHint(QPainter::Antialiasing);
    // The 14 pixel box starts 1 pixel down, so it ends inside the 17 pixel row, and 2 pixels in,
    // so it ends before the text, which starts at 19.
    const QRect box(R.left() + 2, R.top() + 1, 14, 14);
    if (Image == 0) {
        P.setPen(QPen(QColor(0, 128, 128), 2));
        P.drawPolyline(
            QPolygon({QPoint(box.left() + 2, box.center().y()), QPoint(box.left() + 5, box.bottom() - 2),
                      QPoint(box.right() - 2, box.top() + 2)}));
    } else {
        P.setPen(Qt::NoPen);
        P.setBrush(QColor(255, 255, 0));
        P.drawPolygon(
            QPolygon({QPoint(box.left() + 2, box.top() + 2), QPoint(box.right() - 2, box.center().y()),
                      QPoint(box.left() + 2, box.bottom() - 2)}));
    }
    P.restore();
}

class StageDelegate : public QStyledItemDelegate
{
public:
    // The list is also the parent, because setItemDelegate takes no ownership: the delegate is
    // deleted with the list and list_ does not outlive it.
    explicit StageDelegate(QListWidget* List) : QStyledItemDelegate(List), list_(List) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override
    {
        return {Option.rect.width(), ItemHeight};
    }

    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The current row is -1 until the first stage is reached, and then no row gets an image or
        // colour. With current row 2, rows 0 and 1 are ticked, row 2 has the arrow and row 3 stays
        // black on white.
        const int current = list_->currentRow();
        const int row = Index.row();
        QColor text(0, 0, 0), back(255, 255, 255);
        int image = -1;
        QFont font = Option.font;
        font.setPixelSize(14);
        if (row == current) {
            text = QColor(255, 255, 0);
            back = QColor(255, 0, 0);
            font.setBold(true);
            image = 1;
        } else if (current >= 0 && row < current) {
            text = QColor(0, 128, 128);
            back = QColor(255, 222, 211);
            image = 0;
        }
        const QRect r = Option.rect;
        P->save();
        // The base paint is not called, so the style's own selection and hover marks do not
        // appear; the row's place alone decides its look.
        P->fillRect(r, back);
        if (image >= 0) DrawStageImage(*P, r, image);
        P->setFont(font);
        P->setPen(text);
        P->drawText(QRect(r.left() + 19, r.top() + 1, r.width() - 19, r.height() - 1),
                    Qt::AlignLeft | Qt::AlignTop, Index.data().toString());
        P->restore();
    }

private:
    QListWidget* list_;
};

} // namespace

TWWQV_Q_Solutions::TWWQV_Q_Solutions(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Q_Solutions"));
    // CustomizeWindowHint drops the default title bar buttons, and WindowTitleHint brings back
    // just the title bar.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(412, 286);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 255, 128));
    setPalette(palette);

    GroupBox1 = new QGroupBox(QStringLiteral("Stages"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setItemDelegate(new StageDelegate(ListBox1));
    // Lets the list measure one item for all, which holds because sizeHint gives the same height
    // for every row.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(ListBox1);

    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Break");
    BitBtn1->setFixedSize(95, 47);
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Continue");
    BitBtn2->setFixedSize(95, 40);
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Help");
    BitBtn3->setFixedSize(95, 38);
    BitBtn2->setVisible(false);
    BitBtn3->setVisible(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedHeight(22);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Panel1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The timer runs from construction, before the runner has set its pointers, so the flag
    // pointers start on the window's own members and must not be null.
    Timer1->start();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    SetMode(false);
}

void TWWQV_Q_Solutions::ShowStage(const std::string& Text)
{
    const std::string text = LeftChars(Text, 255);
    // An empty text clears CurrentStage but leaves the marked row where it is.
    if (!text.empty()) {
        ReachedStages.push_back(text);
        // Starts at -1, so the first stage marks row 0.
        ++StageIndex;
        ListBox1->setCurrentRow(StageIndex);
    }
    CurrentStage = text;
    // A row's look depends on the current row and not on its own data, so the whole viewport is
    // repainted.
    ListBox1->viewport()->update();
}

void TWWQV_Q_Solutions::SetMode(bool FinalForecast)
{
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, FinalForecast ? QColor(255, 0, 0) : QColor(0, 0, 255));
    palette.setColor(QPalette::WindowText, FinalForecast ? QColor(255, 255, 0) : QColor(255, 255, 255));
    Panel1->setPalette(palette);
    Panel1->setText(FinalForecast ? QStringLiteral("Final Forecast Mode")
                                  : QStringLiteral("Back Testing Mode"));
}

void TWWQV_Q_Solutions::SetBreak()
{
    *BreakFlag = true;
    // Unlike the other flags this one may be null, and it is by default.
    if (BreakFlag2) *BreakFlag2 = true;
    *Waiting = false;
}

void TWWQV_Q_Solutions::BitBtn1Click()
{
    SetBreak();
    // Handles queued events inside the click, so a timer tick that is due can close the window
    // before this returns.
    platform::ProcessPendingEvents();
}

void TWWQV_Q_Solutions::BitBtn2Click()
{
    *Waiting = false;
}

void TWWQV_Q_Solutions::BitBtn3Click()
{
    if (HelpTopic->empty()) return;
    OpenHelpPage(ProgramPath(ProgramFolder("Help") + *HelpTopic).string(), false, 1);
}

void TWWQV_Q_Solutions::Timer1Timer()
{
    BitBtn2->setVisible(*Waiting);
    BitBtn3->setVisible(!HelpTopic->empty());
    // close() leads to closeEvent, which sets the same flags again without further effect. The
    // visibility test keeps later ticks from closing a window that is already hidden.
    if (*BreakFlag && isVisible()) close();
}

void TWWQV_Q_Solutions::closeEvent(QCloseEvent* event)
{
    // However the window is closed, the run is told to break. The flags are set before the base
    // class handles the event, so the break stands whatever it decides.
    SetBreak();
    platform::Form::closeEvent(event);
}

} // namespace qv
