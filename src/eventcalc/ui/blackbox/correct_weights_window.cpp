/*
 * Shows and edits the weights of one aspect over the chosen bodies as an upper-triangular grid. A
 * showing picks the tables, bodies and first aspect in use, and FillGrid then draws the cells from
 * the tables. Edits go the other way: ReadGrid parses the cells back into the tables when the
 * current cell moves or the form is clicked, and the buttons write the tables directly and then
 * redraw. After either, Changed tells the other forms. SelectedAspect, Bodies and the direction
 * combo decide which table entries the grid stands for, so the grid must be refilled whenever one
 * of them changes.
 */
#include "eventcalc/ui/blackbox/correct_weights_window.hpp"

#include "core/aspects/aspects.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "eventcalc/blackbox/black_box_weights.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

// The widgets get this form, or a group inside it, as parent, so Qt deletes them with the form.
TSS_S1::TSS_S1()
{
    setWindowTitle("Correct Dynamic Weights");
    auto* root = new QVBoxLayout(this);
    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setFont(platform::WidgetFont(GlyphFontName));
    root->addWidget(StringGrid1, 1);
    auto* top = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox("Show Only Selected Aspects", this), "CheckBox1");
    ComboBoxBlackBoxAsp = Named(new QComboBox(this), "ComboBoxBlackBoxAsp");
    ComboBoxBlackBoxAsp->setFont(platform::WidgetFont(GlyphFontName));
    top->addWidget(CheckBox1);
    top->addWidget(ComboBoxBlackBoxAsp);
    root->addLayout(top);
    GroupBox1 = Named(new QGroupBox("Set to Value", this), "GroupBox1");
    auto* set = new QHBoxLayout(GroupBox1);
    LongEditMask1 = Named(new QSpinBox(GroupBox1), "LongEditMask1");
    LongEditMask1->setRange(-100, 100);
    LongEditMask1->setValue(1);
    BitBtn1 = Named(new QPushButton("All", GroupBox1), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Row", GroupBox1), "BitBtn2");
    BitBtn3 = Named(new QPushButton("Col", GroupBox1), "BitBtn3");
    for (QWidget* w : std::initializer_list<QWidget*>{LongEditMask1, BitBtn1, BitBtn2, BitBtn3})
        set->addWidget(w);
    root->addWidget(GroupBox1);
    Panel2 = Named(new QWidget(this), "Panel2");
    auto* dir = new QHBoxLayout(Panel2);
    dir->addWidget(Named(new QLabel("Aspect Direction", Panel2), "Label2"));
    ComboBox1 = Named(new QComboBox(Panel2), "ComboBox1");
    ComboBox1->addItems({"0-180", "180-360"});
    dir->addWidget(ComboBox1);
    root->addWidget(Panel2);
    CheckBox2 = Named(new QCheckBox("All Weights=Weigts of Conjunction", this), "CheckBox2");
    BitBtn4 = Named(new QPushButton("Set Conj. Weights", this), "BitBtn4");
    auto* conj = new QHBoxLayout;
    conj->addWidget(CheckBox2);
    conj->addWidget(BitBtn4);
    root->addLayout(conj);
    auto* use = new QHBoxLayout;
    use->addWidget(Named(new QLabel("Use Aspects :", this), "Label3"));
    Label4 = Named(new QLabel(this), "Label4");
    Label4->setFont(platform::WidgetFont(GlyphFontName));
    use->addWidget(Label4, 1);
    root->addLayout(use);

    // The activated and clicked signals come only from the user, not from setCurrentIndex or
    // setChecked. FormShow can therefore set the controls without running these handlers, and has
    // to call the aspect handler itself.
    connect(ComboBoxBlackBoxAsp, &QComboBox::activated, this, [this] { ComboBoxBlackBoxAspClick(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { FillGrid(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { FillGrid(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Leaving a cell is what stores its edit. Rebuilding the grid can also move the current cell,
    // and filling_ keeps a half-built grid from being read back into the weights and broadcast.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_) ReadGrid(), Changed();
    });
}

// FormShow runs at each show event, so the aspect and direction choices start afresh then.
void TSS_S1::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

// Reached by clicks on the form's own surface, not by those a child widget handles; it stores the
// cells without the current cell having to move.
void TSS_S1::mousePressEvent(QMouseEvent* event)
{
    ReadGrid();
    Changed();
    platform::Form::mousePressEvent(event);
}

void TSS_S1::mouseDoubleClickEvent(QMouseEvent* event)
{
    ReadGrid();
    Changed();
    platform::Form::mouseDoubleClickEvent(event);
}

int TSS_S1::Direction() const
{
    return ComboBox1->currentIndex() == 1 ? 1 : 0;
}

// Aspects count from 1, so the test for 0 (none) comes before the bit lookup. Without tables the
// answer is false.
bool TSS_S1::AspectInUse() const
{
    return Weights && SelectedAspect >= 1 &&
           Weights->AspectsInUse.test(static_cast<std::size_t>(SelectedAspect));
}

// Fills in whatever the caller left unset, then rebuilds the lists and the grid. The order
// matters: Bodies and SelectedAspect must be ready before the aspect handler draws from them.
void TSS_S1::FormShow()
{
    if (!Weights) Weights = ProgramBlackBoxWeights();
    if (!Status) Status = ProgramBlackBoxStatus();
    bool any = false;
    for (std::uint16_t f : BodyFlags)
        any = any || f != 0;
    // All flags zero means that no bodies were given. The flags copied from the first chart stay
    // in BodyFlags, so once one of them is set, later showings keep this choice instead of looking
    // at the chart again.
    if (!any)
        for (std::size_t b = 0; b < BodyFlags.size(); ++b)
            BodyFlags[b] = ChartRecords[0].BodyOn[b];
    if (!Weights) return;
    // 1.
    Label4->setText(QString::fromStdString(BodySetToText(Weights->AspectsInUse, 1)));
    // 2.
    Bodies.clear();
    for (int b = 0; b < BlackBoxBodies; ++b)
        if (BodyFlags[static_cast<std::size_t>(b)] != 0) Bodies.push_back(b);
    // 3.
    SelectedAspect = 0;
    // Takes the lowest aspect in use, or leaves 0 when there is none.
    for (int a = 1; a <= BlackBoxAspects; ++a)
        if (Weights->AspectsInUse.test(static_cast<std::size_t>(a))) {
            SelectedAspect = a;
            break;
        }
    // 4.
    ComboBox1->setCurrentIndex(0);
    ComboBoxBlackBoxAsp->clear();
    for (int a = 1; a <= BlackBoxAspects; ++a)
        ComboBoxBlackBoxAsp->addItem(QString::fromStdString(AspectGlyphs[static_cast<std::size_t>(a)]));
    // Item 0 stands for aspect 1, so aspect 3 selects item 2. With no aspect in use, max turns -1
    // into item 0.
    ComboBoxBlackBoxAsp->setCurrentIndex(std::max(0, SelectedAspect - 1));
    // 5.
    ComboBoxBlackBoxAspClick();
    CheckBox2->setChecked(BlackBoxConjunctionWeights != 0);
}

// Takes the aspect from the list and switches the grid between editable and view-only. An aspect
// not in use gets grey text, no cell editing, and neither the "Set to Value" nor the direction
// controls.
void TSS_S1::ComboBoxBlackBoxAspClick()
{
    // Item index plus 1 is the aspect. When FormShow found no aspect in use, this turns
    // SelectedAspect from 0 into 1, and the grid then shows aspect 1 as not in use.
    if (ComboBoxBlackBoxAsp->count() > 0) SelectedAspect = ComboBoxBlackBoxAsp->currentIndex() + 1;
    const bool inUse = AspectInUse();
    QPalette p = StringGrid1->palette();
    p.setColor(QPalette::Text, inUse ? palette().color(QPalette::ButtonText) : QColor(Qt::gray));
    StringGrid1->setPalette(p);
    StringGrid1->setEditTriggers(inUse ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
    GroupBox1->setVisible(inUse);
    Panel2->setVisible(inUse);
    FillGrid();
}

// Rebuilds the grid from the tables and never writes to them. Cell texts not yet taken over by
// ReadGrid are replaced.
void TSS_S1::FillGrid()
{
    filling_ = true;
    const int n = static_cast<int>(Bodies.size());
    StringGrid1->clear();
    StringGrid1->setRowCount(n);
    StringGrid1->setColumnCount(n);
    for (int k = 0; k < n; ++k) {
        const QString name =
            QString::fromStdString(BodyGlyphs[static_cast<std::size_t>(Bodies[static_cast<std::size_t>(k)])]);
        StringGrid1->setHorizontalHeaderItem(k, new QTableWidgetItem(name));
        StringGrid1->setVerticalHeaderItem(k, new QTableWidgetItem(name));
    }
    if (SelectedAspect != 0 && Weights && Status) {
        const bool inUse = AspectInUse();
        const BlackBoxTable& w = Weights->Direction(Direction());
        const BlackBoxTable& st = Status->Direction(Direction());
        // Only cells with column >= row get an item. With 3 bodies these are 3 + 2 + 1 = 6 of the
        // 9 cells; the rest stay without one, and ReadGrid passes over them.
        for (int r = 0; r < n; ++r)
            for (int c = r; c < n; ++c) {
                const int i = BlackBoxIndex(SelectedAspect, Bodies[static_cast<std::size_t>(c)],
                                            Bodies[static_cast<std::size_t>(r)]);
                QString text;
                if (CheckBox1->isChecked()) {
                    // A pair whose status is not 1 is left blank here. ReadGrid skips blank cells,
                    // so hiding a weight does not alter it.
                    if (st[static_cast<std::size_t>(i)] == 1)
                        text = QString::number(w[static_cast<std::size_t>(i)]);
                } else {
                    // The star stands in for the weights of an aspect not in use. ReadGrid returns
                    // early for such an aspect, so the star is not parsed as a weight.
                    text = inUse ? QString::number(w[static_cast<std::size_t>(i)]) : QStringLiteral("*");
                }
                StringGrid1->setItem(r, c, new QTableWidgetItem(text));
            }
    }
    filling_ = false;
}

// Stores all filled cells, changed or not, under the aspect and direction selected at the moment
// of the call. The grid must therefore still show that same selection.
void TSS_S1::ReadGrid()
{
    if (SelectedAspect == 0 || !Weights || !AspectInUse()) return;
    const int n = static_cast<int>(Bodies.size());
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c) {
            const QTableWidgetItem* item = StringGrid1->item(r, c);
            if (!item || item->text().isEmpty()) continue;
            Weights->SetPair(Direction(), SelectedAspect, Bodies[static_cast<std::size_t>(c)],
                             Bodies[static_cast<std::size_t>(r)],
                             ReadBlackBoxWeight(item->text().toStdString()));
        }
}

// Both message parameters are 0: a receiver learns that the weights changed, but not which.
void TSS_S1::Changed()
{
    platform::BroadcastToForms(BlackBoxWeightsChangedMessage, 0, 0);
}

// Sets the pairs of the current row's body with each listed body, itself included. For bodies 0,
// 3, 5 and row 1 these are 3-0, 3-3 and 3-5; the pair 3-0 appears above the diagonal in row 0,
// column 1, so cells outside the row change too. Qt gives row -1 when no cell is current, and then
// nothing happens.
void TSS_S1::BitBtn2Click()
{
    const int r = StringGrid1->currentRow();
    if (!Weights || SelectedAspect == 0 || r < 0 || r >= static_cast<int>(Bodies.size())) return;
    for (int other : Bodies)
        Weights->SetPair(Direction(), SelectedAspect, Bodies[static_cast<std::size_t>(r)], other,
                         LongEditMask1->value());
    FillGrid();
    Changed();
}

// Works like the row button but takes the body from the current column. With the cell at row 0,
// column 2 of bodies 0, 3, 5, "Row" sets the pairs of body 0 and "Col" those of body 5.
void TSS_S1::BitBtn3Click()
{
    const int c = StringGrid1->currentColumn();
    if (!Weights || SelectedAspect == 0 || c < 0 || c >= static_cast<int>(Bodies.size())) return;
    for (int other : Bodies)
        Weights->SetPair(Direction(), SelectedAspect, Bodies[static_cast<std::size_t>(c)], other,
                         LongEditMask1->value());
    FillGrid();
    Changed();
}

// Goes over all BlackBoxBodies slots, so pairs of bodies that are not in the grid get the value as
// well.
void TSS_S1::BitBtn1Click()
{
    if (!Weights || SelectedAspect == 0) return;
    const bool both = SelectedAspect == AspectConjunction || SelectedAspect == AspectOpposition;
    for (int d = 0; d < 2; ++d) {
        // Conjunction and opposition take the value in both directions, whichever one is shown;
        // other aspects take it only in the shown direction.
        if (!both && d != Direction()) continue;
        for (int x = 0; x < BlackBoxBodies; ++x)
            for (int y = 0; y < BlackBoxBodies; ++y)
                Weights->SetPair(d, SelectedAspect, x, y, LongEditMask1->value());
    }
    FillGrid();
    Changed();
}

// Copies the weights of aspect 1 over those of all higher aspects, in both directions, whether or
// not an aspect is in use. Only pairs among the listed bodies are touched. The loop starts at 2,
// so the source is not overwritten while it is being copied.
void TSS_S1::BitBtn4Click()
{
    if (!Weights) return;
    for (int d = 0; d < 2; ++d) {
        BlackBoxTable& t = Weights->Direction(d);
        for (int a = 2; a <= BlackBoxAspects; ++a)
            for (int x : Bodies)
                for (int y : Bodies) {
                    t[static_cast<std::size_t>(BlackBoxIndex(a, x, y))] =
                        t[static_cast<std::size_t>(BlackBoxIndex(1, x, y))];
                    t[static_cast<std::size_t>(BlackBoxIndex(a, y, x))] =
                        t[static_cast<std::size_t>(BlackBoxIndex(1, y, x))];
                }
    }
    FillGrid();
    Changed();
}

// Only the program-wide switch changes here; the weight tables keep their values, and the
// broadcast lets other forms react.
void TSS_S1::CheckBox2Click()
{
    BlackBoxConjunctionWeights = CheckBox2->isChecked() ? 1 : 0;
    FillGrid();
    Changed();
}

// Registers a factory under the class name; no window is created here.
void RegisterCorrectWeightsWindow()
{
    platform::RegisterFormClass("TSS_S1", [] { return new TSS_S1; });
}

} // namespace qv
