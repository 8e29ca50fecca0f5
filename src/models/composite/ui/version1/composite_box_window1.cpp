#include "models/composite/ui/version1/composite_box_window1.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/version1/sum_chart1.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TSS_S22NNN_SumNew1::TSS_S22NNN_SumNew1(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Composite Box");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(707, 460);
    auto* top = new QHBoxLayout(this);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& Canvas) {
        composite1::DrawSumChart(Box, Box.BuySellPoints, nullptr, Canvas,
                                 TRect{0, 0, w->width(), w->height()}, true);
    };
    top->addWidget(PaintBox1, 2);
    auto* right = new QVBoxLayout;
    Panel1 = Named(new QLabel("0 Terms", this), "Panel1");
    ComboBox1 = NamedComboBox(this, "ComboBox1", {"A", "B", "A+B", "C", "B+C", "$"}, 3);
    Panel8 = Named(new QLabel(this), "Panel8");
    CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
    auto* files = new QHBoxLayout;
    SpeedButtonOpen = Named(new QToolButton(this), "SpeedButtonOpen");
    SpeedButtonOpen->setText("Open");
    SpeedButtonOpen->setToolTip("Open Composite Terms List File");
    SpeedButtonSave = Named(new QToolButton(this), "SpeedButtonSave");
    SpeedButtonSave->setText("Save");
    SpeedButtonSave->setToolTip("Save Composite Terms List File");
    files->addWidget(SpeedButtonOpen);
    files->addWidget(SpeedButtonSave);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, ComboBox1, Panel8, CheckListBox1})
        right->addWidget(w);
    right->addLayout(files);
    top->addLayout(right, 1);
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(SpeedButtonOpen, &QToolButton::clicked, this, [this] { OpenClick(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        Box.IntervalItem = i;
        Box.CorrelationReadout(i);
        Panel8->setText(platform::U(Box.CorrelationText));
    });
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ListClicked(CheckListBox1->row(item)); });
    FormCreated();
}

void TSS_S22NNN_SumNew1::Link(TFindDynamic* Series, const TPredictorProfile* Profile)
{
    Box.Box.FindDynamic = Series;
    Box.Box.Profile = Profile;
    Box.Box.EnsureSizes();
    Box.Box.ViewFirstBar = 1;
    Box.Box.ViewLastBar = Box.Bars();
    if (Series) {
        Box.Box.ViewFirstT = Series->TMin;
        Box.Box.ViewLastT = Series->TMax;
    }
    Box.ResetSelection();
}

void TSS_S22NNN_SumNew1::AddTerm(std::unique_ptr<composite::TCompTerm> Term)
{
    Box.AddTerm(std::move(Term));
    RefreshTermList();
}

void TSS_S22NNN_SumNew1::RecalcSum()
{
    Box.RecalcSum();
    Panel8->setText(platform::U(Box.CorrelationText));
    PaintBox1->update();
}

void TSS_S22NNN_SumNew1::RefreshTermList()
{
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    const std::vector<std::string> lines = Box.TermLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CheckListBox1->AddItem(lines[i]);
        CheckListBox1->SetChecked(static_cast<int>(i), Box.Box.Terms[i]->Selected);
    }
    Panel1->setText(QString::number(static_cast<int>(lines.size())) + " Terms");
    Panel8->setText(platform::U(Box.CorrelationText));
    PaintBox1->update();
}

void TSS_S22NNN_SumNew1::ListClicked(int Row)
{
    if (Row < 0 || Row >= static_cast<int>(Box.Box.Terms.size())) return;
    Box.Box.Terms[static_cast<std::size_t>(Row)]->Selected = CheckListBox1->Checked(Row);
    RecalcSum();
}

bool TSS_S22NNN_SumNew1::SaveTerms(const std::string& FileName)
{
    std::string error;
    if (Box.SaveToFile(FileName, "", error)) return true;
    platform::ShowMessage(error);
    return false;
}

bool TSS_S22NNN_SumNew1::OpenTerms(const std::string& FileName)
{
    std::string error;
    if (!Box.LoadFromFile(FileName, "", false, error)) {
        platform::ShowMessage(error);
        return false;
    }
    RecalcSum();
    RefreshTermList();
    return true;
}

void TSS_S22NNN_SumNew1::SaveClick()
{
    platform::FileDialogOptions options;
    options.title = "Save Composite Terms List File";
    options.filter = "Composite Terms (*.cmss)|*.cmss";
    options.initialDir = ProgramPath(ProgramFolder("Solutions")).string();
    if (const auto name = platform::SaveFileName(options)) SaveTerms(*name);
}

void TSS_S22NNN_SumNew1::OpenClick()
{
    platform::FileDialogOptions options;
    options.title = "Open Composite Terms List File";
    options.filter = "Composite Terms (*.cmss)|*.cmss";
    options.initialDir = ProgramPath(ProgramFolder("Solutions")).string();
    if (const auto name = platform::OpenFileName(options)) OpenTerms(*name);
}

} // namespace qv
