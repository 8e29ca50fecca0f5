/*
 * Edits one price-change condition through a small row of controls. A mode list decides which of
 * the others show: a size with its unit, a grade panel, and a minus/plus list. SetCondition
 * spreads a TChangeCondition over the controls and GetCondition reads them back, with size and
 * sign held apart on screen and joined again in the signed Value or Grade. Both rely on row
 * numbers being the data itself: the mode list's row is the mode, the grade list's row is the
 * grade, and sign row 0 is minus. DoWhenFormCreate settles the options and the sign texts, then
 * loads the default condition.
 */
#include "eventsui/editor/changes/change_frame.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "events/definition/change_condition.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

constexpr platform::TColor SelectedRow = 0xFFA128;

// The mode list: bold Arial on the selection colour, the mode's picture at the left.
class ModeRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row number picks the picture, so the list's order has to match the mode numbers used in
    // DrawModePicture.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        platform::Canvas canvas(painter);
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        canvas.brush.Color = selected ? SelectedRow : platform::clWhite;
        // QRect::right() and bottom() give the last pixel inside (left + width - 1), so 1 is added
        // to cover the full row.
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        DrawModePicture(canvas, index.row(), r.left() + 1, r.top() + 1, r.height() - 2);
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.font.Name = "Arial";
        canvas.font.Bold = true;
        canvas.font.Color = platform::clBlack;
        canvas.font.SetHeight(r.height() - 1);
        // The picture starts 1 pixel in and is at most 15 wide, so text at 18 stays clear of it.
        canvas.TextOut(r.left() + 18, r.top(), platform::FromUnicode(index.data().toString()));
    }

    // The pictures of the modes: points a bar, percent a circle, grades steps, none a cross.
    static void DrawModePicture(platform::Canvas& Canvas, int Mode, int X, int Y, int Size)
    {
        // The side is held between 6 and 15 pixels whatever the row height; at 6 the thirds used
        // below are still 2 pixels wide.
        const int s = std::max(6, std::min(Size, 15));
        Canvas.pen.Color = platform::RGBColor(0, 0, 128);
        Canvas.pen.Width = 1;
        switch (Mode) {
        case ChangeInPoints:
            Canvas.brush.Color = platform::RGBColor(0, 0, 160);
            Canvas.FillRect(X + s / 3, Y, X + 2 * s / 3, Y + s);
            break;
        case ChangeInPercent:
            Canvas.brush.Color = platform::RGBColor(0, 128, 0);
            Canvas.Ellipse(X, Y, X + s, Y + s);
            break;
        case ChangeFuzzyGrade:
            Canvas.brush.Color = platform::RGBColor(160, 0, 0);
            // Three bars stand on a common base and rise by a third each. With s = 15 they span x
            // 0-5, 5-10 and 10-15, and their tops lie at y 10, 5 and 0.
            for (int step = 0; step < 3; ++step)
                Canvas.FillRect(X + step * s / 3, Y + s - (step + 1) * s / 3, X + (step + 1) * s / 3, Y + s);
            break;
        default:
            Canvas.MoveTo(X, Y), Canvas.LineTo(X + s, Y + s);
            Canvas.MoveTo(X + s, Y), Canvas.LineTo(X, Y + s);
            break;
        }
    }
};

// The sign list: a coloured box with an arrow down (minus) or up (plus), then the side's text.
class SignRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        platform::Canvas canvas(painter);
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        canvas.brush.Color = selected ? SelectedRow : platform::clWhite;
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        canvas.font.Name = "Arial";
        canvas.font.Bold = true;
        canvas.font.SetSize(8);
        canvas.font.Color = platform::clBlack;
        const int textHeight = 15;
        canvas.brush.Style = platform::BrushStyle::Clear;
        // The text is centred by a fixed height of 15: a row 21 high starts it 3 pixels down. It
        // begins at 12 to leave room for the 10-pixel sign box.
        canvas.TextOut(r.left() + 12, r.top() + (r.height() - textHeight) / 2,
                       platform::FromUnicode(index.data().toString()));
        const bool minus = index.row() == 0;
        // The brush was cleared for the text, so it is made solid again before the box is filled.
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = minus ? 0xFFC38E : 0xC1C3FF;
        canvas.FillRect(r.left(), r.top(), r.left() + 10, r.bottom() + 1);
        canvas.pen.Color = minus ? 0xFF0000 : 0x0000FF;
        canvas.pen.Width = 1;
        const int x = r.left() + 5;
        if (minus)
            DrawArrow(canvas, x, r.top() + 2, x, r.bottom(), 0.7, 30);
        else
            DrawArrow(canvas, x, r.bottom(), x, r.top() + 2, 0.7, 30);
    }
};

// The program-wide default condition: a fuzzy grade 1 of 5.
TChangeCondition DefaultCondition()
{
    TChangeCondition c;
    c.Mode = ChangeFuzzyGrade;
    c.Value = 1.0;
    c.Grade = 1;
    c.MaxGrade = 5;
    return c;
}

// Upper limit of the grade count; BitBtn3Click hands it to the dialog through the spin box's
// maximum.
constexpr int GradeCountMaximum = 10;

} // namespace

TFFr_Changes::TFFr_Changes(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FFr_Changes"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Changes in points"), QStringLiteral("Changes in %"),
                         QStringLiteral("Fuzzy Grade"), QStringLiteral("Non Active")});
    ComboBox1->setItemDelegate(new ModeRowDelegate(ComboBox1));
    row->addWidget(ComboBox1);
    NumInp1 = new TNumInp(this);
    NumInp1->setObjectName(QStringLiteral("NumInp1"));
    NumInp1->SetDatatype(dtDouble);
    NumInp1->SetDecimals(5);
    NumInp1->SetDigits(12);
    NumInp1->SetMin(0);
    NumInp1->SetMax(1e9);
    row->addWidget(NumInp1);
    Label1 = new QLabel(QStringLiteral("pt"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    row->addWidget(Label1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* grades = new QHBoxLayout(Panel1);
    grades->setContentsMargins(0, 0, 0, 0);
    ComboBox3 = new QComboBox(Panel1);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    SpinEdit2 = new QSpinBox(Panel1);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(2, GradeCountMaximum);
    SpinEdit2->setValue(5);
    // The user cannot type or step the count here. It changes through the grade dialog or
    // SetCondition, which also refill the grade list to match.
    SpinEdit2->setReadOnly(true);
    BitBtn3 = new QPushButton(QStringLiteral("..."), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    grades->addWidget(ComboBox3);
    grades->addWidget(SpinEdit2);
    grades->addWidget(BitBtn3);
    row->addWidget(Panel1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("-"), QStringLiteral("+")});
    ComboBox2->setItemDelegate(new SignRowDelegate(ComboBox2));
    row->addWidget(ComboBox2);
    // activated fires for a user's choice only, not for setCurrentIndex, so code that sets the
    // mode has to call ComboBox1Change itself, as SetCondition does.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TFFr_Changes::DoWhenFormCreate(int FrameTag, QWidget* FrameOwner, bool WithSign, bool WithNonActive,
                                    const std::string& PlusText, const std::string& MinusText)
{
    // Loading the default runs ComboBox1Change and with it OnModeChange, if one is set; the flag
    // lets a handler tell this from a user's change.
    Loading = true;
    Tag = FrameTag;
    Owner = FrameOwner;
    ShowSign = WithSign;
    ComboBox2->setVisible(ShowSign);
    KeepNonActive = WithNonActive;
    // "Non Active" is the last row, so removing it leaves the other modes' row numbers intact. The
    // count check makes a second call harmless, but a later call with WithNonActive true does not
    // bring the row back.
    if (!KeepNonActive && ComboBox1->count() > ChangeNotUsed) ComboBox1->removeItem(ChangeNotUsed);
    ComboBox2->setItemText(0, platform::ToUnicode(MinusText));
    ComboBox2->setItemText(1, platform::ToUnicode(PlusText));
    SetCondition(DefaultCondition());
    Loading = false;
}

// With no mode selected (index -1) the size, unit and grade panel are hidden, while the sign list
// still follows ShowSign.
void TFFr_Changes::ComboBox1Change()
{
    const int mode = ComboBox1->currentIndex();
    if (mode == ChangeInPoints) Label1->setText(QStringLiteral("pt"));
    if (mode == ChangeInPercent) Label1->setText(QStringLiteral("%"));
    const bool size = mode == ChangeInPoints || mode == ChangeInPercent;
    Label1->setVisible(size);
    NumInp1->setVisible(size);
    Panel1->setVisible(mode == ChangeFuzzyGrade);
    ComboBox2->setVisible(mode != ChangeNotUsed && ShowSign);
    if (OnModeChange) OnModeChange();
}

// Gives N + 1 rows, so that row g is grade g: N = 5 fills rows 0 to 5. Clearing loses the
// selection, so callers select a row afterwards.
void TFFr_Changes::FillGrades(int N)
{
    ComboBox3->clear();
    for (int g = 0; g <= N; ++g)
        ComboBox3->addItem(platform::ToUnicode(ChangeGradeText(N, g)));
}

void TFFr_Changes::SetCondition(const TChangeCondition& Condition)
{
    // Rows past the list (an unlisted mode) show no mode.
    ComboBox1->setCurrentIndex(Condition.Mode < ComboBox1->count() ? Condition.Mode : -1);
    // Called by hand because setting the index does not raise activated. OnModeChange therefore
    // runs here, before the size, sign and grades below are filled in.
    ComboBox1Change();
    const bool size = Condition.Mode == ChangeInPoints || Condition.Mode == ChangeInPercent;
    NumInp1->SetValue(size ? std::fabs(Condition.Value) : 1.0);
    // Points of -2.5 show as 2.5 with the minus row; zero counts as plus. The hidden grade panel
    // is reset to grade 1 of 2, which is what appears if the user then switches to a fuzzy grade.
    if (Condition.Mode != ChangeFuzzyGrade) {
        NumInp1->SetValue(std::fabs(Condition.Value));
        ComboBox2->setCurrentIndex(Condition.Value >= 0 ? 1 : 0);
        SpinEdit2->setValue(2);
        FillGrades(2);
        ComboBox3->setCurrentIndex(1);
        return;
    }
    if (ShowSign) ComboBox2->setCurrentIndex(Condition.Grade >= 0 ? 1 : 0);
    SpinEdit2->setValue(Condition.MaxGrade);
    FillGrades(Condition.MaxGrade);
    // The list holds magnitudes only: grade -3 of 5 selects row 3, and the sign list, when shown,
    // carries the minus.
    ComboBox3->setCurrentIndex(std::abs(Condition.Grade));
}

void TFFr_Changes::GetCondition(TChangeCondition& Condition) const
{
    const int mode = ComboBox1->currentIndex();
    // Without this return the missing mode, -1, would be stored as 255 in the 8-bit field.
    if (mode < 0) return;
    Condition.Mode = static_cast<std::uint8_t>(mode);
    if (mode == ChangeInPoints || mode == ChangeInPercent) {
        Condition.Value = static_cast<double>(NumInp1->Value());
        if (ComboBox2->currentIndex() == 0) Condition.Value = -Condition.Value;
    } else if (mode == ChangeFuzzyGrade) {
        Condition.Grade = ComboBox3->currentIndex();
        Condition.MaxGrade = SpinEdit2->value();
        // Row 3 with the minus side gives -3. Without the sign choice the grade is stored as the
        // plain row number.
        if (ShowSign && ComboBox2->currentIndex() == 0) Condition.Grade = -Condition.Grade;
    }
}

int TFFr_Changes::CombinationCount(bool FirstFrame) const
{
    TChangeCondition c;
    // GetCondition leaves the mode alone when none is selected, so this preset makes that case
    // count as 1.
    c.Mode = ChangeNotUsed;
    GetCondition(c);
    switch (c.Mode) {
    case ChangeInPoints:
    case ChangeInPercent:
        return 2;
    case ChangeFuzzyGrade:
        // With 5 grades and the sign choice the first frame counts 10 and a later one 11; without
        // the sign choice they count 5 and 6.
        return c.MaxGrade * (ShowSign ? 2 : 1) + (FirstFrame ? 0 : 1);
    default:
        return 1;
    }
}

void TFFr_Changes::BitBtn3Click()
{
    int n = SpinEdit2->value();
    if (EditFuzzificationGrade(n, SpinEdit2->maximum())) SpinEdit2->setValue(n);
    // The row is read before FillGrades clears the list. With row 4 selected, going from 5 grades
    // to 8 keeps row 4, while going to 3 leaves rows 0 to 3 and selects row 3.
    const int row = ComboBox3->currentIndex();
    FillGrades(SpinEdit2->value());
    ComboBox3->setCurrentIndex(row >= 0 && row < ComboBox3->count() ? row : ComboBox3->count() - 1);
}

} // namespace qv
