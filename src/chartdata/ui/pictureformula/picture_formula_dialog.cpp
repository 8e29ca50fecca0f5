/*
 * Builds a formula string step by step from button presses and hands it back to the program only
 * on OK. The plus and minus buttons append a body, an angle or a circle to the dialog's own
 * Formula, while the calculator replaces the whole Formula with the circle found from two moments
 * and two longitudes. Timer1Timer redraws the formula and enables or disables the Calculate
 * button, both after a change and on a timer. The moments are edited by lending the scratch chart
 * record to the chart data dialog, so that record is overwritten along the way.
 */
#include "chartdata/ui/pictureformula/picture_formula_dialog.hpp"

#include "chartdata/pictureformula/picture_formula_editing.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int EventChart = 2;   // the program's current event chart
// An index counted from 0. The chart data dialog is given the chart number instead, so EditMoment
// passes 5 + 1 = 6.
constexpr int ScratchChart = 5; // chart number 6

// Returns the same pointer with its own type, so a control can be created, named and stored in one
// expression.
template <class W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

QFont SymbolFont(int Pixels)
{
    QFont f(QString::fromLatin1(platform::kSymbolDrawingFamily));
    f.setPixelSize(Pixels);
    return f;
}

// Copies date, time and place. The source's name is dropped after GetChartPlace hands it out, and
// To is written back with the name it already had.
void CopyBlock(TChartRecord& To, const TChartRecord& From)
{
    std::string name;
    DateTimePlaceRecord place;
    GetChartPlace(From, place, name);
    SetChartPlace(To, place, To.ChartName);
}

} // namespace

TDD_Planetary_Picture::TDD_Planetary_Picture()
{
    setObjectName(QStringLiteral("DD_Planetary_Picture"));
    setWindowTitle(QStringLiteral("Planetary Picture Formula Editor"));
    resize(440, 305);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    LabelGlyph = Named(new QLabel(this), "LabelGlyph");
    LabelGlyph->setFont(SymbolFont(20));
    LabelGlyph->setText(platform::SymbolText(BodyGlyphs[34]));
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setEnabled(false);
    Edit1->setFont(SymbolFont(14));
    top->addWidget(LabelGlyph);
    top->addWidget(new QLabel(QStringLiteral("="), this));
    top->addWidget(Edit1, 1);
    root->addLayout(top);

    auto* row1 = new QHBoxLayout;
    BitBtn4 = Named(new QPushButton(QStringLiteral("+"), this), "BitBtn4");
    BitBtn3 = Named(new QPushButton(QStringLiteral("-"), this), "BitBtn3");
    ComboBoxBody = Named(new QComboBox(this), "ComboBoxBody");
    ComboBoxBody->setFont(SymbolFont(14));
    BodyCodes = PictureFormulaBodyCodes();
    // Items are added in the order of BodyCodes because SelectedBody turns the combo index back
    // into a code by position. Sorting or filtering one without the other would put the wrong body
    // into the formula.
    for (int b : BodyCodes)
        ComboBoxBody->addItem(platform::SymbolText(BodyGlyphs[static_cast<std::size_t>(b)]));
    ComboBoxBody->setCurrentIndex(0);
    BitBtn5 = Named(new QPushButton(QStringLiteral("Clear"), this), "BitBtn5");
    // The list type is spelled out because the controls have different pointer types, from which a
    // plain braced list could not deduce one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn3, ComboBoxBody, BitBtn5})
        row1->addWidget(w);
    root->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    BitBtn6 = Named(new QPushButton(QStringLiteral("+"), this), "BitBtn6");
    EditAngle = platform::MakeNumber(this, "EditAngle", 0, 90, 1, 4);
    ComboBoxSign = Named(new QComboBox(this), "ComboBoxSign");
    ComboBoxSign->setFont(SymbolFont(14));
    // The glyph table is read from entry 1 to 12 while the combo counts from 0: sign 1 is item 0
    // and sign 12 is item 11.
    for (int s = 1; s <= 12; ++s)
        ComboBoxSign->addItem(platform::SymbolText(SignGlyphs[static_cast<std::size_t>(s)]));
    ComboBoxSign->setCurrentIndex(0);
    row2->addWidget(BitBtn6);
    row2->addWidget(EditAngle);
    row2->addWidget(ComboBoxSign);
    root->addLayout(row2);
    root->addWidget(new QLabel(QStringLiteral("Regular Circle (0 Aries -1.1.2000;0:00GMT)"), this));

    auto* row4 = new QHBoxLayout;
    BitBtn7 = Named(new QPushButton(QStringLiteral("+"), this), "BitBtn7");
    BitBtn8 = Named(new QPushButton(QStringLiteral("-"), this), "BitBtn8");
    EditRate = platform::MakeNumber(this, "EditRate", 0, 10000, 100, 4);
    row4->addWidget(BitBtn7);
    row4->addWidget(BitBtn8);
    row4->addWidget(EditRate);
    row4->addWidget(new QLabel(QStringLiteral("deg/year"), this));
    root->addLayout(row4);

    auto* calculator = Named(new QGroupBox(QStringLiteral("Circle Calculator"), this), "GroupBoxCalculator");
    auto* grid = new QGridLayout(calculator);
    EditL1 = platform::MakeNumber(calculator, "EditL1", 0, 360, 10, 4);
    EditL2 = platform::MakeNumber(calculator, "EditL2", 0, 360, 30, 4);
    BitBtn9 = Named(new QPushButton(QStringLiteral("T1"), calculator), "BitBtn9");
    BitBtn10 = Named(new QPushButton(QStringLiteral("T2"), calculator), "BitBtn10");
    BitBtn11 = Named(new QPushButton(QStringLiteral("Calculate"), calculator), "BitBtn11");
    auto* special = Named(new QGroupBox(QStringLiteral("Special"), calculator), "GroupBoxSpecial");
    auto* specialLayout = new QHBoxLayout(special);
    BitBtn12 = Named(new QPushButton(QStringLiteral("GC"), special), "BitBtn12");
    BitBtn12->setToolTip(QStringLiteral("Galactic Center"));
    specialLayout->addWidget(BitBtn12);
    grid->addWidget(new QLabel(QStringLiteral("L1="), calculator), 0, 0);
    grid->addWidget(EditL1, 0, 1);
    grid->addWidget(BitBtn9, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("L2="), calculator), 1, 0);
    grid->addWidget(EditL2, 1, 1);
    grid->addWidget(BitBtn10, 1, 2);
    grid->addWidget(BitBtn11, 0, 3);
    grid->addWidget(special, 1, 3);
    root->addWidget(calculator);

    auto* bottom = new QHBoxLayout;
    BitBtnOk = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtnOk");
    BitBtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtnCancel");
    bottom->addStretch(1);
    bottom->addWidget(BitBtnOk);
    bottom->addWidget(BitBtnCancel);
    root->addLayout(bottom);

    // Besides the direct calls, the display is refreshed five times a second (1000 / 200), which
    // also picks up changes made to the public fields from outside the click handlers.
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    Timer1Timer();
}

// Falls back to code 0 when the combo has no current item (index -1) or the index lies outside
// BodyCodes, so the vector is not read out of range.
int TDD_Planetary_Picture::SelectedBody() const
{
    const int i = ComboBoxBody->currentIndex();
    return i >= 0 && i < static_cast<int>(BodyCodes.size()) ? BodyCodes[static_cast<std::size_t>(i)] : 0;
}

// The last argument is the sign of the term: true here for plus, false in BitBtn3Click for minus.
void TDD_Planetary_Picture::BitBtn4Click()
{
    AppendPictureBody(Formula, SelectedBody(), true);
    Timer1Timer();
}

void TDD_Planetary_Picture::BitBtn3Click()
{
    AppendPictureBody(Formula, SelectedBody(), false);
    Timer1Timer();
}

void TDD_Planetary_Picture::BitBtn5Click()
{
    Formula.clear();
    Timer1Timer();
}

// The sign is passed as an index from 0. With no current item the index is -1, which max turns
// into 0, the first sign.
void TDD_Planetary_Picture::BitBtn6Click()
{
    AppendPictureAngle(Formula, std::max(0, ComboBoxSign->currentIndex()), EditAngle->value());
    Timer1Timer();
}

// The rate is read at the moment of the click, so changing EditRate later does not alter circles
// already appended.
void TDD_Planetary_Picture::BitBtn7Click()
{
    AppendPictureCircle(Formula, EditRate->value(), true);
    Timer1Timer();
}

void TDD_Planetary_Picture::BitBtn8Click()
{
    AppendPictureCircle(Formula, EditRate->value(), false);
    Timer1Timer();
}

// Block goes out to the scratch chart, is edited there and comes back only when the chart data
// dialog confirms. T is then derived from Block, so the two describe the same moment. Without
// confirmation, or without an editor, T stays as it was.
void TDD_Planetary_Picture::EditMoment(double& T, TChartRecord& Block, const char* Name)
{
    // A moment not chosen yet starts from the current event chart. If the user cancels, T still
    // holds the empty marker and the next call starts from the event chart again.
    if (T == PictureMomentEmpty) CopyBlock(Block, ChartRecords[EventChart]);
    TChartRecord& scratch = ChartRecords[ScratchChart];
    CopyBlock(scratch, Block);
    // CopyBlock leaves the target's name alone, so the moment's name is set separately. For the
    // same reason it does not reach Block on the way back.
    scratch.ChartName = Name;
    if (!ChartDataEditor()) {
        platform::ShowMessage(ChartDataDialogNotAvailableText);
        return;
    }
    TChartDataDialogOptions options;
    options.ShowDataBase = false;
    options.MailButton = false;
    options.PersonPanel = false;
    options.ComputerLocation = true;
    options.DateOnly = false;
    if (!ChartDataEditor()(scratch, ScratchChart + 1, Name, options)) return;
    CopyBlock(Block, scratch);
    T = LocalDateTimeToJC(ChartPlaceRecord(Block));
    Timer1Timer();
}

void TDD_Planetary_Picture::BitBtn9Click()
{
    EditMoment(T1, Block1, "TMin");
}

void TDD_Planetary_Picture::BitBtn10Click()
{
    EditMoment(T2, Block2, "TMax");
}

void TDD_Planetary_Picture::BitBtn11Click()
{
    const PictureCircle circle = CalculatePictureCircle(T1, T2, EditL1->value(), EditL2->value());
    // With no result, the input fields and the old formula stay as they are.
    if (!circle.Done) return;
    EditRate->setValue(circle.RateDms);
    EditAngle->setValue(circle.AngleDms);
    ComboBoxSign->setCurrentIndex(circle.SignIndex);
    // The formula comes from the result itself and is not rebuilt from the boxes above, which
    // receive its rate, angle and sign for display and further use.
    Formula = circle.Formula;
    Timer1Timer();
}

// Loads the galactic centre preset into the calculator and then runs the same step as the
// Calculate button, so both moments and both longitudes must be set before the last call.
void TDD_Planetary_Picture::BitBtn12Click()
{
    T1 = GalacticCenterT1;
    T2 = GalacticCenterT2;
    // Each moment is also written into its block as local time for that block's own place. This
    // keeps T1 with Block1 and T2 with Block2 in step for a later edit through the T1 or T2
    // button.
    DateTimePlaceRecord place = ChartPlaceRecord(Block1);
    JCToLocalDateTime(place, T1);
    SetChartPlace(Block1, place, Block1.ChartName);
    place = ChartPlaceRecord(Block2);
    JCToLocalDateTime(place, T2);
    SetChartPlace(Block2, place, Block2.ChartName);
    EditL1->setValue(GalacticCenterL1Dms);
    EditL2->setValue(GalacticCenterL2Dms);
    BitBtn11Click();
}

void TDD_Planetary_Picture::Timer1Timer()
{
    Edit1->setText(platform::SymbolText(FormulaToDisplayText(Formula)));
    // The button depends on the two moments alone; L1 and L2 play no part in this test.
    BitBtn11->setEnabled(PictureCircleCalculable(T1, T2));
}

bool ExecutePlanetaryPictureEditor(const QFont& Font)
{
    TDD_Planetary_Picture dialog;
    dialog.setFont(Font);
    // The dialog works on a copy, so leaving without OK keeps the program-wide formula. A string
    // shorter than the capacity, or an empty one, passes through substr whole.
    dialog.Formula = PictureFormula.substr(0, PictureFormulaCapacity);
    // The constructor drew the display before Formula was assigned, so it has to be drawn again
    // here.
    dialog.Timer1Timer();
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    // Cut again on the way out, so the stored formula keeps its limit whatever the dialog holds:
    // with 50 codes allowed, 53 would lose the last three.
    PictureFormula = dialog.Formula.substr(0, PictureFormulaCapacity);
    return true;
}

} // namespace qv
