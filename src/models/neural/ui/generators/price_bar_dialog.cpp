/*
 * Builds the price-bar form in code, keeps its labels in step with the controls and turns the
 * controls into one settings record. Settings() is where that record is made: the event count, the
 * signature and the words finally appended all come from it, so they agree with each other. The
 * constructor creates the controls first, then loads the stored values over the defaults, and only
 * then starts the timers and refreshes the labels. GeneratePriceBarInputs runs the form, stores
 * its controls and, after OK, hands the record to the generator.
 */
#include "models/neural/ui/generators/price_bar_dialog.hpp"

#include "core/drawing/text_placement.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "models/neural/ui/generators/divisors_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

QPlainTextEdit* Memo(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* memo = Named(new QPlainTextEdit(Text, Parent), Name);
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    return memo;
}

// A grade's spin box and its button to the fuzzification grade dialog.
QPushButton* GradeButton(QWidget* Parent, const char* Name, QSpinBox* Spin)
{
    auto* button = platform::MakeButton(Parent, Name, "...");
    // The grade dialog works on the local count, so the spin box changes only when the dialog
    // gives true. Parent is the context of the connection, which therefore ends with the form that
    // also owns the spin box.
    QObject::connect(button, &QPushButton::clicked, Parent, [Spin] {
        int count = Spin->value();
        if (EditFuzzificationGrade(count, Spin->maximum())) Spin->setValue(count);
    });
    return button;
}

// The algorithm list writes its words in their colours, in bold.
class TAlgorithmItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The state is a set of flags, so a chosen row is found by masking; the same answer picks
        // both the fill and the base text colour, which keeps the text readable on the highlight.
        const bool selected = Option.state & QStyle::State_Selected;
        // The view draws its rows with one painter, so the font, pen and brush set here must be
        // undone by the restore at the end, or they would leak into the next row.
        P->save();
        P->fillRect(Option.rect, selected ? Option.palette.highlight() : Option.palette.base());
        platform::Canvas canvas(P);
        canvas.font.Name = "Arial";
        canvas.font.SetSize(9);
        canvas.font.Bold = true;
        canvas.font.Color = selected ? platform::clWhite : platform::clBlack;
        canvas.brush.Style = platform::BrushStyle::Clear;
        // The row number is taken as the algorithm itself. The combo box must therefore list the
        // algorithms in the order of the enumeration, unsorted, as the constructor does.
        const auto algorithm = static_cast<TPriceBarAlgorithm>(Index.row());
        TextOutWithCodes(canvas, Option.rect.left() + 2, Option.rect.top() + 1,
                         PriceBarAlgorithmCodedText(algorithm));
        P->restore();
    }
};

} // namespace

// Every control gets its default here before ReadSettings may replace it. A new control must be
// made above that call, because ReadSettings, Settings and both refreshes use the pointers without
// testing them.
TSS_S50_AddPrice1_QV::TSS_S50_AddPrice1_QV(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Price Bar Proportions (HLOC)"));
    auto* top = new QVBoxLayout(this);
    // The text shown follows the program-wide choice of the body proportion: kind 1 divides by the
    // close, any other value by the bar's range. It is read once, when the form is made.
    const QString coFormula = BarBodyProportionKind == 1 ? QStringLiteral("(Close-Open)/Close")
                                                         : QStringLiteral("(Close-Open)/(High-Low)");
    MemoHL = Memo(this, "MemoHL", QStringLiteral("HL = (HIGH-LOW)/CLOSE"));
    MemoCO = Memo(this, "MemoCO", QStringLiteral("CO = @").replace(QLatin1Char('@'), coFormula));
    MemoOL = Memo(this, "MemoOL", QStringLiteral("OL = (OPEN-LOW)/(HIGH-LOW)"));
    SpinGradeHL = platform::MakeSpin(this, "SpinGradeHL", 1, 20, 4);
    SpinGradeCO = platform::MakeSpin(this, "SpinGradeCO", 1, 20, 3);
    SpinGradeOL = platform::MakeSpin(this, "SpinGradeOL", 1, 20, 3);
    LabelCOLower = Named(new QLabel(this), "LabelCOLower");
    ButtonGradeHL = GradeButton(this, "ButtonGradeHL", SpinGradeHL);
    ButtonGradeCO = GradeButton(this, "ButtonGradeCO", SpinGradeCO);
    ButtonGradeOL = GradeButton(this, "ButtonGradeOL", SpinGradeOL);
    auto* grades = new QGridLayout;
    grades->addWidget(MemoHL, 0, 0, 1, 4);
    grades->addWidget(new QLabel(QStringLiteral("HL Fuzzy grade is between 0..."), this), 1, 0);
    grades->addWidget(SpinGradeHL, 1, 2);
    grades->addWidget(ButtonGradeHL, 1, 3);
    grades->addWidget(MemoCO, 2, 0, 1, 4);
    grades->addWidget(new QLabel(QStringLiteral("CO Fuzzy grade between"), this), 3, 0);
    grades->addWidget(LabelCOLower, 3, 1);
    grades->addWidget(SpinGradeCO, 3, 2);
    grades->addWidget(ButtonGradeCO, 3, 3);
    grades->addWidget(MemoOL, 4, 0, 1, 4);
    grades->addWidget(new QLabel(QStringLiteral("OL Fuzzy grade between 0 ..."), this), 5, 0);
    grades->addWidget(SpinGradeOL, 5, 2);
    grades->addWidget(ButtonGradeOL, 5, 3);
    top->addLayout(grades);

    ComboAlgorithm = Named(new QComboBox(this), "ComboAlgorithm");
    // The items 0 to 4 are the enumeration values in order; Settings casts the chosen index back
    // and the delegate casts the row. A sixth algorithm needs this bound and the clamp in Settings
    // raised together.
    for (int a = 0; a < 5; ++a)
        ComboAlgorithm->addItem(
            QString::fromStdString(PriceBarAlgorithmText(static_cast<TPriceBarAlgorithm>(a))));
    ComboAlgorithm->setCurrentIndex(4);
    // The delegate draws only the rows of the drop-down list, not the closed box. A view does not
    // take ownership of its delegate, so the combo box is made its parent and deletes it.
    ComboAlgorithm->view()->setItemDelegate(new TAlgorithmItemDelegate(ComboAlgorithm));
    ComboSeparation = Named(new QComboBox(this), "ComboSeparation");
    ComboSeparation->addItems({QStringLiteral("No separation"), QStringLiteral("Week separation"),
                               QStringLiteral("Hour separtation")});
    CheckListSeparated = Named(new QListWidget(this), "CheckListSeparated");
    for (const char* c : {"HL", "CO", "OL"}) {
        // Giving the list as parent also inserts the item, so the rows are HL 0, CO 1 and OL 2.
        // Settings reads the ticks by these numbers.
        auto* item = new QListWidgetItem(QString::fromLatin1(c), CheckListSeparated);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    CheckListSeparated->setMaximumHeight(64);
    top->addWidget(new QLabel(QStringLiteral("Algorithm"), this));
    top->addWidget(ComboAlgorithm);
    top->addWidget(ComboSeparation);
    top->addWidget(CheckListSeparated);

    // The default mask is 38 ones, which uses every position it covers; a stored mask replaces it
    // in ReadSettings.
    EditMask = Named(new QLineEdit(QString(38, QLatin1Char('1')), this), "EditMask");
    EditMask->setMaxLength(255);
    SpinOrder = platform::MakeSpin(this, "SpinOrder", 1, 500, 15);
    auto* order = new QGridLayout;
    order->addWidget(new QLabel(QStringLiteral("Mask (1 use,0 not use)     LBC"), this), 0, 0, 1, 3);
    order->addWidget(EditMask, 1, 0, 1, 3);
    order->addWidget(new QLabel(QStringLiteral("This figure has impact on"), this), 2, 0);
    order->addWidget(SpinOrder, 2, 1);
    order->addWidget(new QLabel(QStringLiteral("bars ahead"), this), 2, 2);
    top->addLayout(order);
    LabelCount = Named(new QLabel(this), "LabelCount");
    LabelHorizon = Named(new QLabel(this), "LabelHorizon");
    EditSignature = Named(new QLineEdit(this), "EditSignature");
    EditSignature->setVisible(false);
    top->addWidget(LabelCount);
    top->addWidget(LabelHorizon);
    top->addWidget(EditSignature);
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);

    // The stored values are loaded before any signal is connected, so loading causes no refresh of
    // its own; the two calls at the end show the loaded state at once, without waiting for the
    // first timer tick.
    ReadSettings();
    // The spin boxes, the mask and the ticks have no connection of their own to the labels: this
    // timer picks up their changes within about 300 ms. Both timers are children of the form and
    // end with it.
    auto* counts = new QTimer(this);
    connect(counts, &QTimer::timeout, this, [this] { RefreshCount(); });
    counts->start(300);
    auto* signature = new QTimer(this);
    connect(signature, &QTimer::timeout, this, [this] { RefreshSignature(); });
    signature->start(1000);
    for (QComboBox* c : {ComboAlgorithm, ComboSeparation})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { RefreshCount(); });
    RefreshCount();
    RefreshSignature();
}

// Reads the controls as they stand and changes nothing, so the timers may call it at any moment,
// and it still works after the form has closed while the object lives.
TPriceBarSettings TSS_S50_AddPrice1_QV::Settings() const
{
    TPriceBarSettings s;
    s.GradeHL = SpinGradeHL->value();
    s.GradeCO = SpinGradeCO->value();
    s.GradeOL = SpinGradeOL->value();
    s.Order = SpinOrder->value();
    s.Mask = EditMask->text().toStdString();
    // A combo box with nothing chosen gives -1, which the clamp turns into the first algorithm;
    // the separation below is guarded in the same way.
    s.Algorithm = static_cast<TPriceBarAlgorithm>(std::clamp(ComboAlgorithm->currentIndex(), 0, 4));
    // The factor by which separation multiplies the events: none 1, by weekday 7, by hour 24.
    // Index 1, for example, gives 7.
    const int separation[] = {1, 7, 24};
    s.Separation = separation[std::clamp(ComboSeparation->currentIndex(), 0, 2)];
    s.SeparateHL = CheckListSeparated->item(0)->checkState() == Qt::Checked;
    s.SeparateCO = CheckListSeparated->item(1)->checkState() == Qt::Checked;
    s.SeparateOL = CheckListSeparated->item(2)->checkState() == Qt::Checked;
    return s;
}

// Everything shown comes from one snapshot of the settings. With 10 words per lag, week separation
// and order 15 the label reads 10 * 7 * 15 = 1050 events.
void TSS_S50_AddPrice1_QV::RefreshCount()
{
    const TPriceBarSettings s = Settings();
    LabelCount->setText(QString::number(PriceBarWordsPerLag(s) * s.Separation * s.Order) +
                        QStringLiteral(" Events"));
    LabelHorizon->setText(QString::fromStdString(PredictionHorizonText(s.Order)));
    // The CO grade runs to both sides of zero, so a grade of 3 shows -3 as the lower bound.
    LabelCOLower->setText(QString::number(-s.GradeCO));
    // The ticks matter to the user only for single figures with a week or hour separation. Hiding
    // the list does not change them: Settings still reports them.
    CheckListSeparated->setVisible(s.Algorithm == TPriceBarAlgorithm::Singles && s.Separation > 1);
}

void TSS_S50_AddPrice1_QV::RefreshSignature()
{
    EditSignature->setText(QString::fromStdString(PriceBarSignature(Settings())));
}

void TSS_S50_AddPrice1_QV::keyPressEvent(QKeyEvent* event)
{
    // The key only raises the shared break flag, which long work has to look at by itself; the
    // event then goes on to the base form as usual.
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    platform::Form::keyPressEvent(event);
}

void TSS_S50_AddPrice1_QV::ReadSettings()
{
    try {
        const TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        // The separation and its ticks are not in this list, so each new form starts with no
        // separation and all three ticked. The list must match the one in WriteSettings, or a
        // control would be stored and not read back.
        ReadControls(ini, PriceBarSection,
                     {SpinGradeHL, SpinGradeCO, SpinGradeOL, SpinOrder, ComboAlgorithm, EditMask});
    } catch (const platform::FileError&) {
        // Without a settings file the defaults stay.
    }
}

void TSS_S50_AddPrice1_QV::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        WriteControls(ini, PriceBarSection,
                      {SpinGradeHL, SpinGradeCO, SpinGradeOL, SpinOrder, ComboAlgorithm, EditMask});
        // The controls are put into the file object first and UpdateFile comes last, so that it
        // covers all of them.
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings are only kept when they can be.
    }
}

// The window object outlives the modal run, which lets its controls be read after it has closed.
// Cancel gives 0 and leaves List alone, though the controls have been stored by then.
int GeneratePriceBarInputs(TEvList& List)
{
    auto window = std::make_unique<TSS_S50_AddPrice1_QV>();
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    window->WriteSettings();
    return ok ? AppendPriceBarInputs(window->Settings(), List) : 0;
}

} // namespace qv
