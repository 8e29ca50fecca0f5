#include "eventsui/editor/changes/change_frame.hpp"

#include "core/ui/controls/num_inp.hpp"
#include "events/definition/change_condition.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "platform/code_page.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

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
    row->addWidget(ComboBox2);
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TFFr_Changes::DoWhenFormCreate(int FrameTag, QWidget* FrameOwner, bool WithSign, bool WithNonActive,
                                    const std::string& PlusText, const std::string& MinusText)
{
    Loading = true;
    Tag = FrameTag;
    Owner = FrameOwner;
    ShowSign = WithSign;
    ComboBox2->setVisible(ShowSign);
    KeepNonActive = WithNonActive;
    if (!KeepNonActive && ComboBox1->count() > ChangeNotUsed) ComboBox1->removeItem(ChangeNotUsed);
    ComboBox2->setItemText(0, platform::ToUnicode(MinusText));
    ComboBox2->setItemText(1, platform::ToUnicode(PlusText));
    SetCondition(DefaultCondition());
    Loading = false;
}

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
    ComboBox1Change();
    const bool size = Condition.Mode == ChangeInPoints || Condition.Mode == ChangeInPercent;
    NumInp1->SetValue(size ? std::fabs(Condition.Value) : 1.0);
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
    ComboBox3->setCurrentIndex(std::abs(Condition.Grade));
}

void TFFr_Changes::GetCondition(TChangeCondition& Condition) const
{
    const int mode = ComboBox1->currentIndex();
    if (mode < 0) return;
    Condition.Mode = static_cast<std::uint8_t>(mode);
    if (mode == ChangeInPoints || mode == ChangeInPercent) {
        Condition.Value = static_cast<double>(NumInp1->Value());
        if (ComboBox2->currentIndex() == 0) Condition.Value = -Condition.Value;
    } else if (mode == ChangeFuzzyGrade) {
        Condition.Grade = ComboBox3->currentIndex();
        Condition.MaxGrade = SpinEdit2->value();
        if (ShowSign && ComboBox2->currentIndex() == 0) Condition.Grade = -Condition.Grade;
    }
}

int TFFr_Changes::CombinationCount(bool FirstFrame) const
{
    TChangeCondition c;
    c.Mode = ChangeNotUsed;
    GetCondition(c);
    switch (c.Mode) {
    case ChangeInPoints:
    case ChangeInPercent:
        return 2;
    case ChangeFuzzyGrade:
        return c.MaxGrade * (ShowSign ? 2 : 1) + (FirstFrame ? 0 : 1);
    default:
        return 1;
    }
}

void TFFr_Changes::BitBtn3Click()
{
    int n = SpinEdit2->value();
    if (EditFuzzificationGrade(n, SpinEdit2->maximum())) SpinEdit2->setValue(n);
    const int row = ComboBox3->currentIndex();
    FillGrades(SpinEdit2->value());
    ComboBox3->setCurrentIndex(row >= 0 && row < ComboBox3->count() ? row : ComboBox3->count() - 1);
}

} // namespace qv
