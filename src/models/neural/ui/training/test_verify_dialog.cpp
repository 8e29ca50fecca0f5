/*
 * Lets the user shift the LBC and the verifying share while watching how many points fall into
 * each interval. Edits go straight into VerifyingPercent and the caller's Profile, so the dialog
 * works on live data and relies on the snapshot taken in FormShow to undo them. The edit handlers
 * end in UpdateCounts, which recounts, repaints and marks the verifying label; the timer later
 * reads that mark back from the label to decide whether OK is enabled. ExecuteTestVerifyDialog
 * must fill the public fields before the modal run, because FormShow reads them.
 */
#include "models/neural/ui/training/test_verify_dialog.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

// The red state is kept on the label as a dynamic property, so LabelIsRed need not compare
// colours. A label that was never marked has no such property and reads as false.
constexpr const char* RedProperty = "shortOfPoints";

void Swatch(QLabel* Shape, platform::TColor Colour)
{
    Shape->setFixedSize(24, 16);
    Shape->setAutoFillBackground(true);
    QPalette p = Shape->palette();
    p.setColor(QPalette::Window, platform::ToQColor(Colour));
    Shape->setPalette(p);
}

// Black (bold when Checked) or red, bold and underlined.
void MarkCount(QLabel* Label, bool Checked, bool Short)
{
    QFont f = Label->font();
    f.setBold(Checked);
    f.setUnderline(Checked && Short);
    Label->setFont(f);
    QPalette p = Label->palette();
    p.setColor(QPalette::WindowText, Checked && Short ? Qt::red : Qt::black);
    Label->setPalette(p);
    Label->setProperty(RedProperty, Checked && Short);
}

} // namespace

TWW_TestVerify::TWW_TestVerify(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(TestVerifyCaption));
    resize(460, 300);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Verifying Interval"), this), 0, 0);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 0, 100, 70);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("LBC Position"), this), 1, 0);
    FloatEdit1 = Named(new QDoubleSpinBox(this), "FloatEdit1");
    FloatEdit1->setRange(10, 100);
    FloatEdit1->setDecimals(3);
    FloatEdit1->setSuffix(QStringLiteral(" %"));
    grid->addWidget(FloatEdit1, 1, 1);
    BitBtn3 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn3");
    grid->addWidget(BitBtn3, 1, 2);
    BitBtnAuto = Named(new QPushButton(QStringLiteral("Auto"), this), "BitBtnAuto");
    grid->addWidget(BitBtnAuto, 1, 3);
    top->addLayout(grid);

    auto count = [&](QLabel*& shape, QLabel*& label, const char* shapeName, const char* labelName) {
        auto* row = new QHBoxLayout;
        shape = Named(new QLabel(this), shapeName);
        label = Named(new QLabel(this), labelName);
        row->addWidget(shape);
        row->addWidget(label, 1);
        top->addLayout(row);
    };
    count(Shape1, Label1, "Shape1", "Label1");
    count(Shape2, Label2, "Shape2", "Label2");
    count(Shape3, Label3, "Shape3", "Label3");

    GroupBox1 = Named(new QGroupBox(QStringLiteral("All Available Price Points"), this), "GroupBox1");
    auto* g = new QVBoxLayout(GroupBox1);
    PaintBox1 = Named(new TFlickerFreePaintBox(GroupBox1), "PaintBox1");
    PaintBox1->setMinimumHeight(36);
    // Profile is looked up at each paint, not captured here, because the caller assigns it only
    // after construction. Until then the strip stays blank.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (Profile != nullptr) Profile->DrawIntervalStrip(canvas, {0, 0, sender->width(), sender->height()});
    };
    g->addWidget(PaintBox1);
    top->addWidget(GroupBox1, 1);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddOkCancelRow(this, top, ok, cancel);
    BitBtn1 = ok;
    BitBtn2 = cancel;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtnAuto, &QPushButton::clicked, this, [this] { BitBtnAutoClick(); });
    // Connected after the spin box has its starting value, so building the dialog does not write
    // 70 into VerifyingPercent.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TWW_TestVerify::showEvent(QShowEvent* event)
{
    // The snapshot is taken on show, not in the constructor, so that Profile is already set when
    // FormShow reads the LBC from it.
    platform::Form::showEvent(event);
    FormShow();
}

void TWW_TestVerify::FormShow()
{
    // Both values must be saved before any control is touched. Without a profile the 1e10 is just
    // a filler, since RestoreSaved then leaves the LBC alone.
    SavedVerifyingPercent = VerifyingPercent;
    SavedLBC = Profile != nullptr ? Profile->GetLBC() : 1e10;
    {
        // Without the blocker setValue could run SpinEdit1Change, which would write the percentage
        // back and move the test border before the user has changed anything.
        const QSignalBlocker block(SpinEdit1);
        SpinEdit1->setValue(VerifyingPercent);
    }
    // No blocker is needed here: nothing listens to this field, and its value reaches the profile
    // only through BitBtn3Click.
    if (Profile != nullptr) FloatEdit1->setValue(Profile->LBCPercent());
    UpdateCounts();
}

void TWW_TestVerify::UpdateCounts()
{
    Swatch(Shape1, TrainingIntervalColor());
    Swatch(Shape2, VerifyingIntervalColor());
    Swatch(Shape3, TestingIntervalColor());
    auto countOf = [this](int Mode) {
        return Profile != nullptr ? Profile->CountBarsInInterval(Mode, 0, 0, 0, 0) : 0;
    };
    const int training = countOf(0), verifying = countOf(1), testing = countOf(3);
    Label1->setText(QString::number(training) + QStringLiteral(" Training Points"));
    Label2->setText(QString::number(verifying) + QStringLiteral(" Verifying Points"));
    Label3->setText(QString::number(testing) + QStringLiteral(" Testing Points"));
    // The comparison is strict. With a least number of 50, 40 points turn the label red, while
    // exactly 50 leave it bold and black; -1 switches the marking off.
    MarkCount(Label2, LeastVerifyingPoints != -1, verifying < LeastVerifyingPoints);
    PaintBox1->update();
}

void TWW_TestVerify::SpinEdit1Change()
{
    VerifyingPercent = SpinEdit1->value();
    if (Profile != nullptr) Profile->UpdateTestBorder();
    UpdateCounts();
}

void TWW_TestVerify::BitBtn3Click()
{
    if (Profile == nullptr) return;
    Profile->SetLBCAtPercent(FloatEdit1->value());
    UpdateCounts();
}

void TWW_TestVerify::BitBtnAutoClick()
{
    if (Profile == nullptr || BarsNeededAfterLBC < 0) return;
    Profile->SetLBCBarsBeforeEnd(BarsNeededAfterLBC);
    Profile->UpdateTestBorder();
    // Shows the position that the bar count led to, so that a later press of BitBtn3 starts from
    // the current LBC and not from the older text.
    FloatEdit1->setValue(Profile->LBCPercent());
    UpdateCounts();
}

bool TWW_TestVerify::LabelIsRed(const QLabel& Label)
{
    return Label.property(RedProperty).toBool();
}

void TWW_TestVerify::Timer1Timer()
{
    BitBtn1->setEnabled(!LabelIsRed(*Label2) && !LabelIsRed(*Label3));
}

void TWW_TestVerify::RestoreSaved()
{
    // Needs FormShow to have run, or the defaults 50 and 1e10 would be written. Calling it twice
    // does no harm: Cancel does so, once in BitBtn2Click and once in ExecuteTestVerifyDialog.
    VerifyingPercent = SavedVerifyingPercent;
    if (Profile != nullptr) Profile->SetLBC(SavedLBC);
}

void TWW_TestVerify::BitBtn2Click()
{
    RestoreSaved();
    SetModalResult(platform::mrCancel);
}

bool ExecuteTestVerifyDialog(int BarsNeededAfterLBC, int LeastVerifyingPoints, TPredictorProfile* Profile)
{
    if (platform::Form* view = platform::FindFormOfClass("TSS_S13_QV"); view && view->isVisible())
        view->close();
    auto dialog = std::make_unique<TWW_TestVerify>();
    dialog->setFont(MainWindowQFont());
    dialog->BarsNeededAfterLBC = BarsNeededAfterLBC;
    dialog->LeastVerifyingPoints = LeastVerifyingPoints;
    dialog->Profile = Profile;
    const int bars =
        Profile != nullptr && Profile->FindDynamic() != nullptr ? Profile->FindDynamic()->TimeSet.Count() : 0;
    // With 100 bars needed the product is 120, so 121 bars enable the button and 120 do not.
    // Without a profile or series the bar count is 0 and it stays disabled.
    dialog->BitBtnAuto->setEnabled(BarsNeededAfterLBC != -1 && BarsNeededAfterLBC * 1.2 < bars);
    dialog->Timer1Timer();
    // Closing the window by its frame does not pass through BitBtn2Click, so the restore is done
    // here for every result other than mrOk.
    if (platform::RunModal(*dialog) != platform::mrOk) {
        dialog->RestoreSaved();
        return false;
    }
    return true;
}

} // namespace qv
