#include "models/composite/ui/report_options_dialog.hpp"

#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/ui/sample_kind_combo.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

using compositeui::Num;

} // namespace

TSS_S22_AddSum1A::TSS_S22_AddSum1A(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Report");
    setObjectName(ReportOptionsClass);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* top = new QGridLayout(this);
    auto* zodiacs = new QGroupBox("Zodiacs", this);
    auto* zl = new QVBoxLayout(zodiacs);
    CheckBox15 = platform::MakeCheck(zodiacs, "CheckBox15", "Angle Difference", true);
    CheckBox16 = platform::MakeCheck(zodiacs, "CheckBox16", "Middle Points", false);
    CheckBox1 = platform::MakeCheck(zodiacs, "CheckBox1", "Geo Longitude", true);
    CheckBox8 = platform::MakeCheck(zodiacs, "CheckBox8", "Helio Longitude", false);
    CheckBox10 = platform::MakeCheck(zodiacs, "CheckBox10", "Planetary Phase", true);
    CheckBox9 = platform::MakeCheck(zodiacs, "CheckBox9", "Declination", false);
    CheckBox18 = platform::MakeCheck(zodiacs, "CheckBox18", "Geo Latitude", false);
    CheckBox6 = platform::MakeCheck(zodiacs, "CheckBox6", "In Mundo", false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox15, CheckBox16, CheckBox1, CheckBox8,
                                                      CheckBox10, CheckBox9, CheckBox18, CheckBox6})
        zl->addWidget(w);
    auto* use = new QHBoxLayout;
    BitBtn3 = Named(new QPushButton(zodiacs), "BitBtn3");
    use->addWidget(new QLabel("Use", zodiacs));
    use->addWidget(BitBtn3, 1);
    zl->addLayout(use);
    top->addWidget(zodiacs, 0, 0);
    auto* harmonics = new QGroupBox("Harmonics", this);
    auto* hl = new QVBoxLayout(harmonics);
    CheckListBox1 = Named(new TCheckListBox(harmonics), "CheckListBox1");
    hl->addWidget(CheckListBox1);
    top->addWidget(harmonics, 0, 1);
    GroupBoxReport = Named(new QGroupBox("Report", this), "GroupBoxReport");
    auto* rl = new QVBoxLayout(GroupBoxReport);
    ComboBox2 =
        platform::MakeCombo(GroupBoxReport, "ComboBox2", {"Do not Create", "Create", "Save into File"}, 1);
    auto* action = new QHBoxLayout;
    action->addWidget(new QLabel("Action", GroupBoxReport));
    action->addWidget(ComboBox2, 1);
    rl->addLayout(action);
    PanelReportOptions = Named(new QWidget(GroupBoxReport), "PanelReportOptions");
    auto* pl = new QGridLayout(PanelReportOptions);
    CheckBox2 = platform::MakeCheck(PanelReportOptions, "CheckBox2", "Comments", true);
    CheckBox3 = platform::MakeCheck(PanelReportOptions, "CheckBox3", "Predictable Zones", true);
    CheckBox4 = platform::MakeCheck(PanelReportOptions, "CheckBox4", "Active Zones", true);
    ComboBox3 = platform::MakeCombo(PanelReportOptions, "ComboBox3",
                                    {"No Stat Info", "Brief Stat Info", "Detailed Stat Info"}, 0);
    pl->addWidget(CheckBox2, 0, 0);
    pl->addWidget(CheckBox3, 1, 0);
    pl->addWidget(CheckBox4, 2, 0);
    pl->addWidget(ComboBox3, 3, 0, 1, 2);
    rl->addWidget(PanelReportOptions);
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, GroupBoxReport), "ScrollBar1");
    ScrollBar1->setRange(5, 100);
    ScrollBar1->setValue(90);
    SpinEdit1 = platform::MakeSpin(GroupBoxReport, "SpinEdit1", 50, 2000, 500);
    SpinEdit2 = platform::MakeSpin(GroupBoxReport, "SpinEdit2", 50, 2000, 350);
    auto* pictures = new QGridLayout;
    pictures->addWidget(new QLabel("Pictures Quality", GroupBoxReport), 0, 0);
    pictures->addWidget(ScrollBar1, 0, 1);
    pictures->addWidget(new QLabel("Width", GroupBoxReport), 1, 0);
    pictures->addWidget(SpinEdit1, 1, 1);
    pictures->addWidget(new QLabel("Height", GroupBoxReport), 2, 0);
    pictures->addWidget(SpinEdit2, 2, 1);
    rl->addLayout(pictures);
    top->addWidget(GroupBoxReport, 1, 0);
    auto* filters = new QGroupBox("Filters Options", this);
    auto* fl = new QGridLayout(filters);
    NumInp2 = Num(filters, "NumInp2", 0, 100, 1.5, 2);
    fl->addWidget(new QLabel("Min number Cycles (A)", filters), 0, 0);
    fl->addWidget(NumInp2, 0, 1);
    ComboBox1 = platform::MakeCombo(filters, "ComboBox1",
                                    {"All Terms", "Correlation Is Positive", "Predictable Composite ",
                                     "Correlation is positive and Predictable", "Active Zone Present (AZ)",
                                     "Predict and AZ", "Corr and AZ", "Corr and Predict and AZ",
                                     "Predict OR AZ", "Corr and (Predict OR AZ)"},
                                    1);
    fl->addWidget(new QLabel("Filter", filters), 1, 0);
    fl->addWidget(ComboBox1, 1, 1);
    Label10 = Named(new QLabel("Calculates correlation on", filters), "Label10");
    ComboBox10 = platform::MakeCombo(filters, "ComboBox10", {"A", "B", "A+B", "C", "B+C", "S", "$"}, 0);
    ComboBox10->setItemDelegate(new ComboItemPainterDelegate(ComboBox10, DrawOwnerComboItem));
    ComboBox10->setEnabled(false);
    fl->addWidget(Label10, 2, 0);
    fl->addWidget(ComboBox10, 2, 1);
    NumInpMinCorrelation = Num(filters, "NumInpMinCorrelation", -1, 100, 0, 3);
    fl->addWidget(new QLabel("Min Correlation (0..1)", filters), 3, 0);
    fl->addWidget(NumInpMinCorrelation, 3, 1);
    Memo1 = Named(new QPlainTextEdit(filters), "Memo1");
    Memo1->setReadOnly(true);
    fl->addWidget(Memo1, 4, 0, 1, 2);
    top->addWidget(filters, 1, 1);
    auto* model = Named(new QGroupBox(this), "GroupBox3");
    auto* ml = new QHBoxLayout(model);
    CheckBox12 = platform::MakeCheck(model, "CheckBox12", "Add to Composite Box", true);
    CheckBoxNN = platform::MakeCheck(model, "CheckBoxNN", "Run Neural Net", false);
    CheckBoxNN->hide();
    Panel2 = Named(new QWidget(model), "Panel2");
    auto* p2 = new QHBoxLayout(Panel2);
    NumInp1 = Num(Panel2, "NumInp1", 0.1, 1, 0.5, 2);
    CheckBox7 = platform::MakeCheck(Panel2, "CheckBox7", "PZ Only", false);
    p2->addWidget(new QLabel("XF", Panel2));
    p2->addWidget(NumInp1);
    p2->addWidget(CheckBox7);
    Panel2->hide();
    BitBtn1 = Named(new QPushButton("OK", model), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", model), "BitBtn2");
    BitBtn5 = Named(new QPushButton("Save", model), "BitBtn5");
    BitBtn5->setToolTip("Save as Default");
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox12, CheckBoxNN, Panel2})
        ml->addWidget(w);
    ml->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn5, BitBtn1, BitBtn2})
        ml->addWidget(w);
    top->addWidget(model, 2, 0, 1, 2);
    connect(ComboBox1, &QComboBox::activated, this, [this] { UpdateFilterState(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(CheckBoxNN, &QCheckBox::clicked, this, [this] { CheckBoxNNClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Save1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

std::vector<QObject*> TSS_S22_AddSum1A::DefaultControls() const
{
    return {ComboBox2,     CheckBox2,           CheckBox3, CheckBox4,  ComboBox3, ScrollBar1, SpinEdit1,
            SpinEdit2,     CheckBox12,          CheckBox7, NumInp1,    NumInp2,   ComboBox1,  CheckBox15,
            CheckBox16,    CheckBox1,           CheckBox8, CheckBox10, CheckBox9, CheckBox18, CheckBox6,
            CheckListBox1, NumInpMinCorrelation};
}

void TSS_S22_AddSum1A::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    UpdateFilterState();
    ComboBox10->setCurrentIndex(IntervalIndex);
    ReadDefaults(platform::A(QString::fromStdString(ProgramPath(ReportOptionsFile).string())));
    ShowBodies();
}

void TSS_S22_AddSum1A::ReadDefaults(const std::string& FileName)
{
    try {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(FileName), ec)) return;
        platform::ProcessPendingEvents();
        const TSpecIniFile ini{std::filesystem::path(FileName)};
        // Automated runs keep the action and the neural-net choice they were given.
        const int action = ComboBox2->currentIndex();
        ReadControls(ini, "OPTIONS", DefaultControls());
        if (AutomatedStart) ComboBox2->setCurrentIndex(action);
    } catch (const std::exception&) {
        return; // an unreadable file leaves the values
    }
    bool any = false;
    for (int i = 0; i < CheckListBox1->Count(); ++i)
        any = any || CheckListBox1->Checked(i);
    if (!any && CheckListBox1->Count() > 0) CheckListBox1->SetChecked(0, true);
    UpdateFilterState();
    ComboBox2Change();
}

void TSS_S22_AddSum1A::WriteDef(const std::string& FileName)
{
    TSpecIniFile ini{std::filesystem::path(FileName)};
    WriteControls(ini, "OPTIONS", DefaultControls());
    ini.WriteByteSet("OPTIONS", "OBJECTS", BodySet ? *BodySet : TByteSet{});
    ini.UpdateFile();
}

void TSS_S22_AddSum1A::Save1Click()
{
    try {
        WriteDef(ProgramPath(ReportOptionsFile).string());
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_S22_AddSum1A::UpdateFilterState()
{
    const int filter = ComboBox1->currentIndex();
    const composite::FilterState s = composite::FilterStateOf(
        filter, CorrelationComputable, PredictableComputed, IntervalIndex, IntervalName);
    const bool corr = composite::FilterTestsCorrelation(filter);
    ComboBox10->setVisible(corr);
    Label10->setVisible(corr);
    Memo1->clear();
    if (s.Usable) {
        Memo1->setStyleSheet("color: rgb(0, 128, 0)");
        Memo1->setPlainText(platform::U(composite::FilterDescription(filter, IntervalName)));
        BitBtn1->setEnabled(true);
        return;
    }
    Memo1->setStyleSheet("color: rgb(255, 0, 0)");
    QStringList lines;
    lines << platform::U(s.Line1);
    if (!s.Hint.empty()) lines << platform::U(s.Hint);
    lines << platform::U(s.Line2);
    Memo1->setPlainText(lines.join('\n'));
    BitBtn1->setEnabled(false);
}

void TSS_S22_AddSum1A::ComboBox2Change()
{
    const int action = ComboBox2->currentIndex();
    PanelReportOptions->setVisible(action == 1 || action == 2);
}

void TSS_S22_AddSum1A::CheckBoxNNClick()
{
    Panel2->setVisible(CheckBoxNN->isChecked());
}

void TSS_S22_AddSum1A::BitBtn3Click()
{
    if (!BodySet) return;
    TByteSet offered;
    if (FindDynamic) FindDynamic->GetBodySet(offered);
    SelectObjectSet(*BodySet, offered, "Objects", 0, -6);
    ShowBodies();
}

void TSS_S22_AddSum1A::ShowBodies()
{
    std::string text;
    if (BodySet) BodySetToText(*BodySet, 0, text);
    BitBtn3->setText(compositeui::SymbolLine(BitBtn3, text));
}

std::vector<bool> TSS_S22_AddSum1A::CheckedHarmonics() const
{
    std::vector<bool> v;
    for (int i = 0; i < CheckListBox1->Count(); ++i)
        v.push_back(CheckListBox1->Checked(i));
    return v;
}

bool TSS_S22_AddSum1A::ReportWanted() const
{
    return ComboBox2->currentIndex() == 1 || ComboBox2->currentIndex() == 2;
}

composite::ReportOptions TSS_S22_AddSum1A::Options() const
{
    composite::ReportOptions o;
    o.Action = ComboBox2->currentIndex();
    o.Comments = CheckBox2->isChecked();
    o.PredictableZones = CheckBox3->isChecked();
    o.ActiveZones = CheckBox4->isChecked();
    o.StatLevel = ComboBox3->currentIndex();
    o.Quality = ScrollBar1->value();
    o.Width = SpinEdit1->value();
    o.Height = SpinEdit2->value();
    o.AddToBox = CheckBox12->isChecked();
    o.PZOnly = CheckBox7->isChecked();
    o.XF = NumInp1->Value();
    o.MinCycles = NumInp2->Value();
    o.Filter = ComboBox1->currentIndex();
    o.AngleDifference = CheckBox15->isChecked();
    o.MiddlePoints = CheckBox16->isChecked();
    o.Geo = CheckBox1->isChecked();
    o.Helio = CheckBox8->isChecked();
    o.Phase = CheckBox10->isChecked();
    o.Decl = CheckBox9->isChecked();
    o.GeoLat = CheckBox18->isChecked();
    o.InMundo = CheckBox6->isChecked();
    o.InMundoEnabled = CheckBox6->isEnabled();
    o.Harmonics = CheckedHarmonics();
    o.MinCorrelation = NumInpMinCorrelation->Value();
    o.RunNeuralNet = CheckBoxNN->isChecked();
    return o;
}

void TSS_S22_AddSum1A::SetHarmonics(const std::vector<std::string>& Lines)
{
    CheckListBox1->clear();
    for (const std::string& l : Lines)
        CheckListBox1->AddItem(l);
    if (CheckListBox1->Count() > 0) {
        CheckListBox1->SetChecked(0, true);
        CheckListBox1->setCurrentRow(0);
    }
}

} // namespace qv
