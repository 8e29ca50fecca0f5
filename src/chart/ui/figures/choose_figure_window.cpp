/*
 * Lets the user pick one of several figures by hiding all but the one on the selected line.
 * ChooseFigureInWindow drives the steps in a fixed order: SetCandidates fills the list, FormShow
 * saves each figure's Use flag and hides the others, the modal loop runs, and FormClose writes the
 * saved flags back. The rows of the list, figures_ and shown_ share one index, so they must be
 * filled in the same order. The figures are not owned here and must outlive the window.
 */
#include "chart/ui/figures/choose_figure_window.hpp"

#include "core/objectbases/drawing_object_base.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

constexpr int RedrawChartsMessage = 1349;

} // namespace

TWWA_T_Set_Primitive::TWWA_T_Set_Primitive(platform::Form* owner) : TOrvuFontForm(owner)
{
    // Taken before the window can move the pointer, as the destructor puts the pointer back here.
    cursor_ = QCursor::pos();
    setWindowTitle(QStringLiteral("Choose Figure"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(322, 160);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumHeight(109);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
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
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(platform::mrOk); });
    // Arrow keys and clicks both arrive here, so the chart follows the selection however it moves.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) ListBox1Click();
    });

    FormCreated();
    move(QCursor::pos()); // beside the click
}

TWWA_T_Set_Primitive::~TWWA_T_Set_Primitive()
{
    // The pointer returns to the spot that was clicked.
    QCursor::setPos(cursor_);
}

void TWWA_T_Set_Primitive::SetCandidates(const std::vector<TFigureCandidate>& Candidates)
{
    // Selecting the first row emits currentRowChanged. Without this flag ShowOnlySelected would
    // change the Use flags before FormShow has saved them, and FormClose would then restore the
    // wrong visibility.
    filling_ = true;
    ListBox1->clear();
    figures_.clear();
    for (const TFigureCandidate& c : Candidates) {
        ListBox1->addItem(platform::ToUnicode(c.Name));
        figures_.push_back(c.Figure);
    }
    if (!Candidates.empty()) ListBox1->setCurrentRow(0);
    filling_ = false;
}

void TWWA_T_Set_Primitive::FormShow()
{
    // Every candidate's visibility is kept, however many there are.
    shown_.clear();
    // A null figure is saved as hidden, so that shown_ keeps the same indexes as figures_.
    for (const TPrimitiveAbstract* f : figures_)
        shown_.push_back(f && f->Use);
    ShowOnlySelected();
}

void TWWA_T_Set_Primitive::ShowOnlySelected()
{
    // With no row selected this is -1, which matches no index, so all candidates are hidden.
    const int selected = ListBox1->currentRow();
    for (std::size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i]) figures_[i]->Use = static_cast<int>(i) == selected;
    platform::BroadcastToForms(RedrawChartsMessage, 0, 0);
}

void TWWA_T_Set_Primitive::FormClose()
{
    for (std::size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i]) figures_[i]->Use = i < shown_.size() && shown_[i];
    platform::BroadcastToForms(RedrawChartsMessage, 0, 0);
}

int ChooseFigureInWindow(const std::vector<TFigureCandidate>& Candidates)
{
    auto window = std::make_unique<TWWA_T_Set_Primitive>();
    window->setFont(QApplication::font());
    window->SetCandidates(Candidates);
    window->FormShow();
    const int result = platform::RunModal(*window);
    // The row is read while the window still exists. An OK without a selected row also gives -1,
    // the same answer as Cancel.
    const int chosen = result == platform::mrOk ? window->ListBox1->currentRow() : -1;
    // Runs after OK and Cancel alike, since the choice itself must not leave the other figures
    // hidden.
    window->FormClose();
    return chosen;
}

void InstallFigureChoiceWindow()
{
    SetFigureChooser(ChooseFigureInWindow);
}

} // namespace qv
