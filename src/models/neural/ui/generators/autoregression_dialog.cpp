/*
 * Lets the user set up past bar values as network inputs and generates the events from that setup.
 * The constructor builds the controls, loads the stored settings and only then connects the
 * signals, so one explicit refresh at its end replaces the refreshes that loading would have
 * caused. Settings() turns the widgets into a plain structure, which feeds the live count, the
 * signature and the final generation alike. ExecuteAutoregressionInputs drives the whole sequence:
 * construct, limit the lag, run modally, store the settings, then generate on OK.
 */
#include "models/neural/ui/generators/autoregression_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "models/neural/ui/generators/divisors_dialog.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

// Item data slot holding the kind number; the delegate and Settings() both read the kind from
// here.
constexpr int KindRole = Qt::UserRole;

// A kind's line: its check box, the glyph of its class (oscillator or price level) and its name in
// bold Arial.
class KindLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole line by hand, so the layout follows from the row height alone. With a row 18
    // pixels high, side is 16: the box starts at left + 1, the glyph at left + 19 and the text at
    // left + 38.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option arrives const; the copy is filled from the index so that it carries the
        // item's own font, palette and state.
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        // The view draws its other items with the same painter, so the font and pen set below must
        // be undone by restore().
        painter->save();
        if (o.state & QStyle::State_Selected) painter->fillRect(o.rect, o.palette.highlight());
        const int side = o.rect.height() - 2;
        QStyleOptionButton check;
        check.rect = QRect(o.rect.left() + 1, o.rect.top() + 1, side, side);
        // The tick is taken from the item's check state on each paint, so a click that changes the
        // state shows at the next repaint.
        check.state =
            QStyle::State_Enabled |
            (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, o.widget);
        const bool oscillator = !IsPriceLevelKind(index.data(KindRole).toInt());
        style->standardIcon(oscillator ? QStyle::SP_MediaSeekForward : QStyle::SP_ArrowUp)
            .paint(painter, QRect(o.rect.left() + side + 3, o.rect.top() + 1, side, side));
        QFont font = platform::WidgetFont(o.font, "Arial");
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color()
                                                         : o.palette.text().color());
        painter->drawText(o.rect.adjusted(2 * side + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// The one list of controls that are kept between sessions, shared by reading and writing so that
// both cover the same set. A new setting has to be added here to persist. EditSignature is left
// out because RefreshCount derives it.
std::vector<QObject*> Stored(const TSS_S50_AddPrice3_QV& w)
{
    return {w.SpinMomentumLag, w.SpinFuzzyGrade, w.SpinOrder, w.CheckListKinds, w.ComboNeurons, w.EditMask};
}

} // namespace

// Builds the window in the order description list, order and mask, neuron mode, fuzzy options,
// results. Widgets belong to the Qt parent tree, so the public pointers must not be deleted by
// callers.
TSS_S50_AddPrice3_QV::TSS_S50_AddPrice3_QV(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("AutoRegerssion Model"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Use Idicators "), this));
    CheckListKinds = Named(new QListWidget(this), "CheckListKinds");
    CheckListKinds->setProperty("checkList", true);
    CheckListKinds->setViewMode(QListView::ListMode);
    CheckListKinds->setFlow(QListView::TopToBottom);
    // Wrapping with a top-to-bottom flow makes the list run into further columns once a column is
    // full; Adjust lays it out again when the dialog is resized.
    CheckListKinds->setWrapping(true);
    CheckListKinds->setResizeMode(QListView::Adjust);
    // A view does not take ownership of its delegate, so the list is passed as the parent that
    // frees it.
    CheckListKinds->setItemDelegate(new KindLineDelegate(CheckListKinds));
    // Items are added in kind order, so row k holds kind k. The description handler below relies
    // on this, as it uses the row directly as the kind.
    for (int k = 0; k < ValueKindCount; ++k) {
        auto* item =
            new QListWidgetItem(platform::ToUnicode(ValueKindName(ValueKindNames, k)), CheckListKinds);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(KindRole, k);
    }
    // 4 columns: the rows of a column as many as a quarter of the kinds.
    CheckListKinds->setMinimumHeight(
        ((ValueKindCount + 3) / 4) * (CheckListKinds->fontMetrics().height() + 2) + 8);
    // The stretch factor of 1 gives the spare height of the dialog to the list. For 111 kinds the
    // minimum set above is (111 + 3) / 4 = 28 rows, the division rounding up so that a last
    // partial column still fits.
    top->addWidget(CheckListKinds, 1);
    LabelDescription = Named(new QLabel(this), "LabelDescription");
    top->addWidget(LabelDescription);

    auto* grid = new QGridLayout;
    SpinOrder = platform::MakeSpin(this, "SpinOrder", 1, 1000, 15);
    // The mask starts as 38 ones; its text is passed on as typed, with no validator here beyond
    // the length limit.
    EditMask = Named(new QLineEdit(QString(38, QLatin1Char('1')), this), "EditMask");
    EditMask->setMaxLength(255);
    grid->addWidget(new QLabel(QStringLiteral("Order"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("This figure has impact on "), this), 0, 1);
    grid->addWidget(SpinOrder, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("bars ahead"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Mask (1 use,0 not use)     LBC"), this), 1, 0, 1, 4);
    grid->addWidget(EditMask, 2, 0, 1, 4);
    top->addLayout(grid);

    ComboNeurons = Named(new QComboBox(this), "ComboNeurons");
    ComboNeurons->addItems(
        {QStringLiteral("Create Fuzzy Neurons"), QStringLiteral("Use Indicators as itself")});
    top->addWidget(ComboNeurons);
    auto* groups = new QHBoxLayout;
    GroupMomentumLag = Named(new QGroupBox(QStringLiteral("Maximum Momentum Lag"), this), "GroupMomentumLag");
    SpinMomentumLag = platform::MakeSpin(GroupMomentumLag, "SpinMomentumLag", 1, 10, 2);
    (new QHBoxLayout(GroupMomentumLag))->addWidget(SpinMomentumLag);
    GroupFuzzyGrade = Named(new QGroupBox(QStringLiteral("Fuzzy Grade"), this), "GroupFuzzyGrade");
    SpinFuzzyGrade = platform::MakeSpin(GroupFuzzyGrade, "SpinFuzzyGrade", 2, 10, 4);
    ButtonFuzzyGrade = Named(new QPushButton(QStringLiteral("..."), GroupFuzzyGrade), "ButtonFuzzyGrade");
    auto* gradeRow = new QHBoxLayout(GroupFuzzyGrade);
    gradeRow->addWidget(SpinFuzzyGrade);
    gradeRow->addWidget(ButtonFuzzyGrade);
    groups->addWidget(GroupMomentumLag);
    groups->addWidget(GroupFuzzyGrade);
    top->addLayout(groups);
    LabelCount = Named(new QLabel(this), "LabelCount");
    LabelHorizon = Named(new QLabel(this), "LabelHorizon");
    EditSignature = Named(new QLineEdit(this), "EditSignature");
    EditSignature->setVisible(false);
    top->addWidget(LabelCount);
    top->addWidget(LabelHorizon);
    top->addWidget(EditSignature);
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);

    // Must come after all stored controls exist and before the connections, otherwise each
    // restored tick and value would run the counting pass.
    ReadSettings();
    connect(ButtonFuzzyGrade, &QPushButton::clicked, this, [this] {
        // The grade is edited in a local copy, so the spin box changes only when the editor
        // returns true; setValue then triggers the refresh through valueChanged.
        int grade = SpinFuzzyGrade->value();
        if (EditFuzzificationGrade(grade, SpinFuzzyGrade->maximum())) SpinFuzzyGrade->setValue(grade);
    });
    // The row is -1 when the list has no current item, which clears the description instead of
    // indexing the names with it.
    connect(CheckListKinds, &QListWidget::currentRowChanged, this, [this](int Row) {
        LabelDescription->setText(Row < 0 ? QString()
                                          : platform::ToUnicode(ValueKindName(ValueKindFullNames, Row)));
    });
    // One handler serves the spins, the list, the combo and the timer. The mask has no connection
    // of its own, so an edit there reaches the signature with the next timer tick, within about a
    // second.
    const auto changed = [this] { RefreshCount(); };
    for (QSpinBox* s : {SpinOrder, SpinFuzzyGrade, SpinMomentumLag})
        connect(s, &QSpinBox::valueChanged, this, changed);
    connect(CheckListKinds, &QListWidget::itemChanged, this, changed);
    connect(ComboNeurons, &QComboBox::currentIndexChanged, this, changed);
    auto* horizon = new QTimer(this);
    connect(horizon, &QTimer::timeout, this, [this] { RefreshHorizon(); });
    horizon->start(700);
    auto* count = new QTimer(this);
    connect(count, &QTimer::timeout, this, changed);
    count->start(1000);
    // Fills both labels at once; without these calls they would stay blank until the first timer
    // ticks.
    RefreshHorizon();
    RefreshCount();
}

// Takes a snapshot of the widgets without changing them. Kinds come out in ascending order, since
// the rows are in kind order: ticks on rows 7 and 3 give {3, 7}.
TAutoregressionSettings TSS_S50_AddPrice3_QV::Settings() const
{
    TAutoregressionSettings s;
    s.FuzzyGrade = SpinFuzzyGrade->value();
    s.MomentumLag = SpinMomentumLag->value();
    s.Order = SpinOrder->value();
    s.Mask = EditMask->text().toStdString();
    // Index 0 is "Create Fuzzy Neurons", so reordering the combo's entries would invert the
    // meaning.
    s.FuzzyNeurons = ComboNeurons->currentIndex() == 0;
    for (int i = 0; i < CheckListKinds->count(); ++i)
        if (CheckListKinds->item(i)->checkState() == Qt::Checked)
            s.Kinds.push_back(CheckListKinds->item(i)->data(KindRole).toInt());
    return s;
}

void TSS_S50_AddPrice3_QV::RefreshHorizon()
{
    LabelHorizon->setText(QString::fromStdString(PredictionHorizonText(SpinOrder->value())));
}

// Runs on the timer as well as on changes, so whatever is added here is repeated every second
// while the dialog is open.
void TSS_S50_AddPrice3_QV::RefreshCount()
{
    const TAutoregressionSettings s = Settings();
    const bool fuzzy = s.FuzzyNeurons;
    // The lag and the grade matter to the user only in fuzzy mode. Hiding the groups keeps their
    // values, which still go into Settings() and the settings file.
    GroupMomentumLag->setVisible(fuzzy);
    GroupFuzzyGrade->setVisible(fuzzy);
    // The null list asks for the counting pass; the same generator appends the events when it is
    // given a list, so the label and the result come from one piece of code.
    LabelCount->setText(QString::number(GenerateAutoregressionInputs(s, nullptr)) +
                        QStringLiteral(" Events"));
    // The names are collected in the order of s.Kinds, so names[i] belongs to s.Kinds[i].
    std::vector<std::string> names;
    for (int k : s.Kinds)
        names.push_back(ValueKindName(ValueKindNames, k));
    EditSignature->setText(platform::ToUnicode(AutoregressionSignature(s, names)));
}

// Raises the break flag and still hands the key to the base class, so normal dialog keys keep
// working. Qt delivers a key here only if the focused child did not accept it; an X typed into the
// mask stays in the mask.
void TSS_S50_AddPrice3_QV::keyPressEvent(QKeyEvent* event)
{
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    platform::Form::keyPressEvent(event);
}

void TSS_S50_AddPrice3_QV::ReadSettings()
{
    try {
        const TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        ReadControls(ini, AutoregressionSection, Stored(*this));
    } catch (const platform::FileError&) {
        // Without a settings file the defaults stay.
    }
}

// Writes its own section of the file that the divisors dialog also uses; UpdateFile comes last,
// after the controls have been put into the ini object.
void TSS_S50_AddPrice3_QV::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        WriteControls(ini, AutoregressionSection, Stored(*this));
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings are only kept when they can be.
    }
}

int ExecuteAutoregressionInputs(TEvList& List)
{
    auto window = std::make_unique<TSS_S50_AddPrice3_QV>();
    window->setFont(MainWindowQFont());
    // The constructor has already restored the stored lag, so the lower maximum clamps it: a
    // stored 7 becomes 2, and 2 is what WriteSettings saves afterwards.
    window->SpinMomentumLag->setMaximum(2);
    PlaceControlAtCursor(window.get(), true, true);
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    window->WriteSettings();
    // The window object outlives the modal run, so its widgets can still be read here. Cancel
    // gives 0 and leaves List untouched.
    return ok ? GenerateAutoregressionInputs(window->Settings(), &List) : 0;
}

} // namespace qv
