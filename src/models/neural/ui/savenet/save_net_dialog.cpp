/*
 * Asks for the details to be stored with a neural net and copies them into its description block.
 * ExecuteSaveNeuralNetDialog sets the creation time and the training span, runs the dialog and,
 * only on OK, has WriteSaveDialogFields fill the block. The three intervals are kept as days in
 * the dialog's members, while the buttons merely show them as text, so a change to a member needs
 * a Refresh to be seen.
 */
#include "models/neural/ui/savenet/save_net_dialog.hpp"

#include "core/base/short_string.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "models/neural/net/nn_description.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::A;
using platform::Named;
using platform::U;

namespace {

// Returned in place of a minimum or maximum interval whose "Use" box is not checked.
constexpr double EmptyInterval = 1e10;

// Days refers to the dialog's own member. The Refresh afterwards brings the button's text in line
// with whatever the member then holds.
void EditInterval(TWWQV_NN_Write& Dialog, double& Days, const char* Caption)
{
    EditTimeInterval(Days, Caption);
    Dialog.Refresh();
}

} // namespace

TWWQV_NN_Write::TWWQV_NN_Write(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(SaveNeuralNetCaption));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    EditAuthor = Named(new QLineEdit(this), "EditAuthor");
    EditCreated = Named(new QLineEdit(this), "EditCreated");
    grid->addWidget(new QLabel(QStringLiteral("Author"), this), 0, 0);
    grid->addWidget(EditAuthor, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Created"), this), 1, 0);
    grid->addWidget(EditCreated, 1, 1);
    top->addLayout(grid);

    auto* strategy = Named(new QGroupBox(QStringLiteral("Recommended Strategy"), this), "GroupStrategy");
    auto* scol = new QVBoxLayout(strategy);
    CheckListStrategy = Named(new QListWidget(strategy), "CheckListStrategy");
    for (const char* name : NNStrategyNames) {
        // Passing the list to the constructor adds the item and gives the list its ownership. The
        // order of the names matters: an item's row becomes its bit number in the saved strategy.
        auto* item = new QListWidgetItem(QString::fromLatin1(name), CheckListStrategy);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws no check box for an item until it has a check state, so even the unchecked
        // state must be set.
        item->setCheckState(Qt::Unchecked);
    }
    CheckListStrategy->setMaximumHeight(80);
    scol->addWidget(CheckListStrategy);
    top->addWidget(strategy);

    auto* steps = new QHBoxLayout;
    SpinRetrainSteps = platform::MakeSpin(this, "SpinRetrainSteps", 0, 100000, 5000);
    steps->addWidget(new QLabel(QStringLiteral("Recommended number of steps for re-traing NN"), this));
    steps->addWidget(SpinRetrainSteps);
    steps->addWidget(new QLabel(QStringLiteral("steps"), this));
    top->addLayout(steps);

    top->addWidget(new QLabel(QStringLiteral("Memo"), this));
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    top->addWidget(Memo1, 1);

    auto* intervals = Named(new QGroupBox(QStringLiteral("Training Intervals"), this), "GroupIntervals");
    auto* igrid = new QGridLayout(intervals);
    SpeedButtonMin = Named(new QPushButton(intervals), "SpeedButtonMin");
    SpeedButtonOptimal = Named(new QPushButton(intervals), "SpeedButtonOptimal");
    SpeedButtonMax = Named(new QPushButton(intervals), "SpeedButtonMax");
    CheckUseMin = Named(new QCheckBox(QStringLiteral("Use"), intervals), "CheckUseMin");
    CheckUseMax = Named(new QCheckBox(QStringLiteral("Use"), intervals), "CheckUseMax");
    CheckUseMin->setChecked(true);
    CheckUseMax->setChecked(true);
    igrid->addWidget(new QLabel(QStringLiteral("Training Min Interval"), intervals), 0, 0);
    igrid->addWidget(SpeedButtonMin, 0, 1);
    igrid->addWidget(CheckUseMin, 0, 2);
    igrid->addWidget(new QLabel(QStringLiteral("Training Optimal Interval"), intervals), 1, 0);
    igrid->addWidget(SpeedButtonOptimal, 1, 1);
    igrid->addWidget(new QLabel(QStringLiteral("Training Max Interval"), intervals), 2, 0);
    igrid->addWidget(SpeedButtonMax, 2, 1);
    igrid->addWidget(CheckUseMax, 2, 2);
    top->addWidget(intervals);

    connect(SpeedButtonMin, &QPushButton::clicked, this, [this] { SpeedButtonMinClick(); });
    connect(SpeedButtonOptimal, &QPushButton::clicked, this, [this] { SpeedButtonOptimalClick(); });
    connect(SpeedButtonMax, &QPushButton::clicked, this, [this] { SpeedButtonMaxClick(); });
    // clicked is not emitted when code calls setChecked, so such a change needs its own Refresh to
    // enable or disable the button.
    connect(CheckUseMin, &QCheckBox::clicked, this, [this] { Refresh(); });
    connect(CheckUseMax, &QCheckBox::clicked, this, [this] { Refresh(); });

    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    // Refresh touches all three buttons and both check boxes, so it can run only after they have
    // been created.
    Refresh();
}

// Picks up members and check boxes changed between construction and showing.
void TWWQV_NN_Write::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    Refresh();
}

// Derives the outer intervals from the optimal one: 100 days give a minimum of 66 and a maximum of
// 150. This happens only here; editing the optimal interval later leaves the other two as they
// are.
void TWWQV_NN_Write::SetTrainingSpan(double Days)
{
    OptimalDays = Days;
    MinDays = 0.66 * Days;
    MaxDays = 1.5 * Days;
    Refresh();
}

// Clearing "Use" does not lose the value: MinDays stays and counts again once the box is checked.
// MaxInterval works the same way, while the optimal interval has no such box.
double TWWQV_NN_Write::MinInterval() const
{
    return CheckUseMin->isChecked() ? MinDays : EmptyInterval;
}

double TWWQV_NN_Write::OptimalInterval() const
{
    return OptimalDays;
}

double TWWQV_NN_Write::MaxInterval() const
{
    return CheckUseMax->isChecked() ? MaxDays : EmptyInterval;
}

void TWWQV_NN_Write::Refresh()
{
    SpeedButtonMin->setText(U(DurationToText(0, MinDays)));
    SpeedButtonOptimal->setText(U(DurationToText(0, OptimalDays)));
    SpeedButtonMax->setText(U(DurationToText(0, MaxDays)));
    SpeedButtonMin->setEnabled(CheckUseMin->isChecked());
    SpeedButtonMax->setEnabled(CheckUseMax->isChecked());
}

void TWWQV_NN_Write::SpeedButtonMinClick()
{
    EditInterval(*this, MinDays, "Training Min Interval");
}

void TWWQV_NN_Write::SpeedButtonOptimalClick()
{
    EditInterval(*this, OptimalDays, "Training Optimal Interval");
}

void TWWQV_NN_Write::SpeedButtonMaxClick()
{
    EditInterval(*this, MaxDays, "Training Max Interval");
}

// Local time, day first, on a 24-hour clock. It only prefills the field, and the block later gets
// whatever text the user left there.
std::string CreatedNowText()
{
    return A(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

void WriteSaveDialogFields(const TWWQV_NN_Write& Dialog, TNNDescription& Block, const std::string& Security,
                           double TrainingFirst, double TrainingLast)
{
    Block.Author.Assign(A(Dialog.EditAuthor->text()));
    Block.Created.Assign(A(Dialog.EditCreated->text()));
    // The bits are only ever switched on below, so those from an earlier save must be cleared
    // first.
    Block.Strategy.fill(0);
    const int bits = static_cast<int>(Block.Strategy.size()) * 8;
    // Row i goes to bit i % 8 of byte i / 8: row 10 sets bit 2 of byte 1, which adds 4. Rows
    // beyond the field's last bit are left out.
    for (int i = 0; i < Dialog.CheckListStrategy->count() && i < bits; ++i)
        if (Dialog.CheckListStrategy->item(i)->checkState() == Qt::Checked)
            Block.Strategy[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(1u << (i % 8));
    Block.RetrainSteps = Dialog.SpinRetrainSteps->value();
    // The memo's lines, each ended by CR, within the field's capacity.
    std::string memo;
    const QString text = Dialog.Memo1->toPlainText();
    if (!text.isEmpty()) {
        QStringList lines = text.split(QLatin1Char('\n'));
        // A final line break leaves an empty last part, which is dropped: "a", break, "b", break
        // becomes a CR b CR. A memo of one line break still keeps one empty line.
        if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
        for (const QString& line : lines) {
            memo += A(line);
            memo += '\r';
            // Stops converting once the field is full; the line that crossed the limit is cut
            // below.
            if (memo.size() >= static_cast<std::size_t>(NNMemoCapacity)) break;
        }
    }
    // The cut counts bytes in the program's code page, so a full memo may end without its closing
    // CR.
    if (memo.size() > static_cast<std::size_t>(NNMemoCapacity)) memo.resize(NNMemoCapacity);
    Block.Memo = memo;
    Block.TrainingMinDays = Dialog.MinInterval();
    Block.TrainingOptimalDays = Dialog.OptimalInterval();
    Block.TrainingMaxDays = Dialog.MaxInterval();
    Block.Security.Assign(Security);
    Block.TrainingFirst = TrainingFirst;
    Block.TrainingLast = TrainingLast;
}

// Returns false and leaves Block untouched unless the user presses OK. Lbc serves both as the end
// of the span offered and as the block's TrainingLast.
bool ExecuteSaveNeuralNetDialog(TNNDescription& Block, const std::string& Security, double TrainingFirst,
                                double Lbc)
{
    auto dialog = std::make_unique<TWWQV_NN_Write>();
    dialog->setFont(MainWindowQFont());
    dialog->EditCreated->setText(U(CreatedNowText()));
    // The times are in Julian centuries of 36525 days: a difference of 0.01 is 365.25 days, which
    // offers about 241 days as minimum and 548 as maximum.
    dialog->SetTrainingSpan((Lbc - TrainingFirst) * DaysPerJulianCentury);
    if (platform::RunModal(*dialog) != platform::mrOk) return false;
    WriteSaveDialogFields(*dialog, Block, Security, TrainingFirst, Lbc);
    return true;
}

} // namespace qv
