/*
 * Builds the widget that shows a CompositeCriteriaRec and reads it back, and registers it with the
 * style editor. SetSettings loads a record and GetSettings collects one; between them the controls
 * hold the values, except the object set, which lives in Bodies and is merely pictured on the
 * BitBtn5 button. SetSettings keeps the combo's signal quiet, so its caller has to run
 * ComboBox1Change afterwards to bring the enabled states in line. The style editor reaches the
 * frame through three hooks that know it only as a QWidget.
 */
#include "models/common/ui/criteria/criteria_frame.hpp"

#include "app/ui/style/style_editor_window.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/forms/combo_marks.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/controls.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

namespace {

template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Makes an angle field preset from decimal degrees. DecimalToDmsRounded converts on the way in,
// here and in SetSettings, and RealValue is the way back in GetSettings.
THEditMask* Orb(QWidget* Parent, const char* Name, double Degrees)
{
    auto* e = Named(new THEditMask(Parent), Name);
    e->SetEditMaskType(THEditMaskType::L90);
    e->SetValue(DecimalToDmsRounded(Degrees));
    return e;
}

} // namespace

TTFrame_Composite_Criteria::TTFrame_Composite_Criteria(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("TFrame_Composite_Criteria1"));
    auto* root = new QVBoxLayout(this);
    auto* calc = new QGroupBox(QStringLiteral("Projection Line Calculation"), this);
    auto* cl = new QGridLayout(calc);
    ComboBox1 = Named(new QComboBox(calc), "ComboBox1");
    // The order of the items is part of the record: the index is stored as Algorithm, and
    // ComboBox1Change takes index 1 for "Last Cycles (Multi Frame)".
    ComboBox1->addItem(QStringLiteral("All Points"));
    ComboBox1->addItem(QStringLiteral("Last Cycles (Multi Frame)"));
    ComboBox1->setItemDelegate(new ComboItemPainterDelegate(ComboBox1, DrawPointsRangeComboItem));
    Label1 = Named(new QLabel(QStringLiteral("To Calculate Projection Line Use"), calc), "Label1");
    NumInp1 = platform::MakeNumber(calc, "NumInp1", 2, 10000, 6);
    Label3 = Named(new QLabel(QStringLiteral("cycles (stock market memory)"), calc), "Label3");
    SpinEdit1 = platform::MakeSpin(calc, "SpinEdit1", 3, 36, 12);
    SpinEdit7 = platform::MakeSpin(calc, "SpinEdit7", 1, 1000, 5);
    cl->addWidget(new QLabel(QStringLiteral("Algorithm"), calc), 0, 0);
    cl->addWidget(ComboBox1, 0, 1, 1, 2);
    cl->addWidget(Label1, 1, 0);
    cl->addWidget(NumInp1, 1, 1);
    cl->addWidget(Label3, 1, 2);
    cl->addWidget(new QLabel(QStringLiteral("Use"), calc), 2, 0);
    cl->addWidget(SpinEdit1, 2, 1);
    cl->addWidget(new QLabel(QStringLiteral("overtones"), calc), 2, 2);
    cl->addWidget(new QLabel(QStringLiteral("Min overtone"), calc), 3, 0);
    cl->addWidget(SpinEdit7, 3, 1);
    cl->addWidget(new QLabel(QStringLiteral("ticks"), calc), 3, 2);
    root->addWidget(calc);

    auto* verify = new QGroupBox(QStringLiteral("Projection Line Verification"), this);
    auto* vl = new QGridLayout(verify);
    NumInp2 = platform::MakeNumber(verify, "NumInp2", 0.5, 10000, 1.2);
    NumInp3 = platform::MakeNumber(verify, "NumInp3", 0, 0.99, 0.15);
    SpinEdit2 = platform::MakeSpin(verify, "SpinEdit2", 1, 10, 1);
    // The records of the styles allow more bars than the form's 1,000,000 (their default is
    // 10,000,000), so the box holds what a record brings.
    SpinEdit3 = platform::MakeSpin(verify, "SpinEdit3", 100, 100'000'000, 50000);
    vl->addWidget(new QLabel(QStringLiteral("To Verify Use"), verify), 0, 0);
    vl->addWidget(NumInp2, 0, 1);
    vl->addWidget(new QLabel(QStringLiteral("cycles"), verify), 0, 2);
    vl->addWidget(new QLabel(QStringLiteral("Critical Correlation"), verify), 1, 0);
    vl->addWidget(NumInp3, 1, 1);
    vl->addWidget(new QLabel(QStringLiteral("Provide verification on"), verify), 2, 0);
    vl->addWidget(SpinEdit2, 2, 1);
    vl->addWidget(new QLabel(QStringLiteral("independent intervals"), verify), 2, 2);
    vl->addWidget(new QLabel(QStringLiteral("Restriction"), verify), 3, 0);
    vl->addWidget(SpinEdit3, 3, 1);
    root->addWidget(verify);

    auto* fam = new QGroupBox(QStringLiteral("FAM Model"), this);
    auto* fl = new QGridLayout(fam);
    HEditMask1 = Orb(fam, "HEditMask1", 15);
    HEditMask2 = Orb(fam, "HEditMask2", 10);
    HEditMask3 = Orb(fam, "HEditMask3", 30);
    BitBtn5 = Named(new QPushButton(QStringLiteral("Objects"), fam), "BitBtn5");
    QFont font = platform::WidgetFont("OrvuFont");
    // ShowBodies measures its text with this font, taken from the button, so the font has to be
    // set before the first caption is made.
    font.setBold(true);
    BitBtn5->setFont(font);
    fl->addWidget(new QLabel(QStringLiteral("Accuracy (Orb)"), fam), 0, 0);
    fl->addWidget(HEditMask1, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Accuracy for Sun-Mercury,Venus"), fam), 1, 0);
    fl->addWidget(HEditMask2, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("Accuracy for Moon"), fam), 2, 0);
    fl->addWidget(HEditMask3, 2, 1);
    fl->addWidget(BitBtn5, 3, 0, 1, 2);
    root->addWidget(fam);

    // Connected after the items were added, because the first item moves the index from -1 to 0
    // and would already run the handler. The cycle controls therefore stay enabled until
    // ComboBox1Change is run.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    UpdateObjectsButton();
}

// Overwrites the fields of Rec listed here from the controls and Bodies. Nothing is checked, since
// the spin boxes keep their own ranges.
void TTFrame_Composite_Criteria::GetSettings(CompositeCriteriaRec& Rec) const
{
    // With nothing selected the index is -1, which the cast to an unsigned byte would turn into
    // 255; the lower bound makes it 0.
    Rec.Algorithm = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()));
    Rec.ProjectionCycles = NumInp1->value();
    Rec.Overtones = SpinEdit1->value();
    Rec.MinOvertone = SpinEdit7->value();
    Rec.VerificationCycles = NumInp2->value();
    Rec.CriticalCorrelation = NumInp3->value();
    Rec.VerificationIntervals = SpinEdit2->value();
    Rec.Restriction = SpinEdit3->value();
    Rec.Objects = Bodies;
    Rec.FamAccuracy = HEditMask1->RealValue();
    Rec.AccuracySunMercuryVenus = HEditMask2->RealValue();
    Rec.AccuracyMoon = HEditMask3->RealValue();
}

void TTFrame_Composite_Criteria::SetSettings(const CompositeCriteriaRec& Rec, TFindDynamic* D)
{
    // Borrowed, and used later by BitBtn5Click, so the series has to outlive its use here or be
    // replaced by another call. Null is accepted.
    AstroSeries = D;
    // The enabled states are the caller's to refresh (ComboBox1Change).
    const QSignalBlocker block(ComboBox1);
    // An Algorithm beyond the two items leaves the combo without a selection, and GetSettings then
    // returns 0 for it.
    ComboBox1->setCurrentIndex(Rec.Algorithm);
    // The number boxes clamp to their ranges, so an outlying value changes by being shown: a
    // Restriction of 50 appears as 100 and is read back as 100.
    NumInp1->setValue(Rec.ProjectionCycles);
    SpinEdit1->setValue(Rec.Overtones);
    SpinEdit7->setValue(Rec.MinOvertone);
    NumInp2->setValue(Rec.VerificationCycles);
    NumInp3->setValue(Rec.CriticalCorrelation);
    SpinEdit2->setValue(Rec.VerificationIntervals);
    SpinEdit3->setValue(Rec.Restriction);
    // The set has no control that holds it, so it is kept in the member and the button caption is
    // rebuilt from it.
    Bodies = Rec.Objects;
    ShowBodies();
    HEditMask1->SetValue(DecimalToDmsRounded(Rec.FamAccuracy));
    HEditMask2->SetValue(DecimalToDmsRounded(Rec.AccuracySunMercuryVenus));
    HEditMask3->SetValue(DecimalToDmsRounded(Rec.AccuracyMoon));
    UpdateObjectsButton();
}

void TTFrame_Composite_Criteria::ComboBox1Change()
{
    const bool lastCycles = ComboBox1->currentIndex() == 1;
    NumInp1->setEnabled(lastCycles);
    Label1->setEnabled(lastCycles);
    Label3->setEnabled(lastCycles);
}

// Puts the symbols of the chosen bodies on the button, with the button's font metrics passed to
// SymbolText. An empty set shows the word "Objects" so that the button does not go blank.
void TTFrame_Composite_Criteria::ShowBodies()
{
    const std::string text = BodySetToText(Bodies, 0);
    const QFontMetrics metrics(BitBtn5->font());
    BitBtn5->setText(text.empty() ? QStringLiteral("Objects") : platform::SymbolText(text, &metrics));
}

void TTFrame_Composite_Criteria::UpdateObjectsButton()
{
    BitBtn5->setEnabled(ObjectSetSelectorInstalled());
}

void TTFrame_Composite_Criteria::BitBtn5Click()
{
    // The method is public and can be called while the button is disabled, so it checks for the
    // dialog itself.
    if (!ObjectSetSelectorInstalled()) return;
    // Stays empty without a series; the dialog then gets no computed bodies as its reference.
    TByteSet reference;
    if (AstroSeries) AstroSeries->GetBodySet(reference);
    // The caption is rebuilt only when the dialog reports a change of Bodies by returning true.
    if (SelectObjectSet(Bodies, reference, InvolvedObjectsCaption, 0, -6)) ShowBodies();
}

void InstallCriteriaFrameInStyleEditor()
{
    // Fills the editor's shared hook table, so this has to run before the editor asks for a
    // criteria frame. The lambdas capture nothing and work on the widget they are given.
    StyleEditorHooks& hooks = StyleEditorServices();
    hooks.CreateCriteriaFrame = [](QWidget* Parent, TFindDynamic* D) -> QWidget* {
        // Parent owns the new frame through Qt's parent and child rule, so the returned pointer is
        // not for the caller to delete.
        auto* frame = new TTFrame_Composite_Criteria(Parent);
        frame->AstroSeries = D;
        return frame;
    };
    hooks.SetCriteria = [](QWidget& Frame, const CompositeCriteriaRec& Rec) {
        if (auto* f = dynamic_cast<TTFrame_Composite_Criteria*>(&Frame)) {
            // SetSettings replaces the series pointer, so the frame's own one is passed back in to
            // keep it.
            f->SetSettings(Rec, f->AstroSeries);
            // Needed because SetSettings blocks the combo's signal; without it the cycle controls
            // would keep the enabled state of the former record.
            f->ComboBox1Change();
        }
    };
    hooks.GetCriteria = [](QWidget& Frame) {
        CompositeCriteriaRec rec;
        // A widget of another type yields a default record instead of an error.
        if (auto* f = dynamic_cast<TTFrame_Composite_Criteria*>(&Frame)) f->GetSettings(rec);
        return rec;
    };
}

} // namespace qv
