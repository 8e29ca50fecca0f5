/*
 * Builds the dialog, restores its last settings on construction and writes them back on
 * destruction, however it was closed. The object and aspect sets are not held by the window: the
 * set buttons, the captions, the settings file and the generator call all work on the same
 * program-wide sets. On OK the typed input is checked, the controls are gathered into one settings
 * value, and the generator appends events to the caller's list through Events, which has to be set
 * before the window runs.
 */
#include "models/astromodels/ui/ptolemy/ptolemy_window.hpp"

#include "app/options/option_table.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/generators/aspects_model.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

constexpr const char* OptionsSection = "OPTIONS";
constexpr const char* ControlsSection = "CONTROLS";
constexpr const char* OrbSection = "OPTION";
constexpr int SelectorGreatest = 200;
// The same kind value goes to the caption text and to the selector dialog, so the two must agree
// on each set.
constexpr int BodiesKind = 0;
constexpr int AspectsKind = 1;

THEditMask* OrbEdit(QWidget* parent, const char* name, double degrees)
{
    auto* edit = Named(new THEditMask(parent), name);
    edit->SetEditMaskType(THEditMaskType::L90);
    edit->SetValue(degrees);
    return edit;
}

// The minimum just above zero keeps a longevity of 0 days out of the accepted range. The limits
// are set before the value.
TNumInp* DaysInput(QWidget* parent, const char* name, double days, double most)
{
    auto* input = Named(new TNumInp(parent), name);
    input->SetDecimals(2);
    input->SetMin(0.00001L);
    input->SetMax(most);
    input->SetValue(days);
    return input;
}

} // namespace

// The starting values given to the controls here double as the fallbacks when the settings file
// lacks an entry, because FormCreate passes the current orb values as defaults. FormCreate comes
// after all controls exist and are connected, since restoring ComboBox2 can already fire
// ComboBox2Change, which touches both group boxes.
TDD_Ptolemy::TDD_Ptolemy(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(PtolemyCaption));
    auto* top = new QVBoxLayout(this);
    auto* sets = new QGridLayout;
    Label1 = Named(new QLabel("Objects", this), "Label1");
    BitBtn1 = Named(new QPushButton(this), "BitBtn1");
    Label4 = Named(new QLabel("Aspects", this), "Label4");
    BitBtn4 = Named(new QPushButton(this), "BitBtn4");
    // RefreshCaptions fills these two buttons with symbol text, which needs the symbol font to
    // show as glyphs.
    for (QPushButton* b : {BitBtn1, BitBtn4})
        b->setFont(platform::WidgetFont(platform::kSymbolDrawingFamily));
    sets->addWidget(Label1, 0, 0);
    sets->addWidget(BitBtn1, 0, 1);
    sets->addWidget(Label4, 1, 0);
    sets->addWidget(BitBtn4, 1, 1);
    top->addLayout(sets);

    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // The item order carries meaning: index 1 is tested in Choices and ComboBox2Change as the
    // longevity mode.
    ComboBox2->addItem("Use the same orb");
    ComboBox2->addItem("Average longevity");
    ComboBox2->setCurrentIndex(0);
    top->addWidget(ComboBox2);

    GroupBox2 = Named(new QGroupBox("Orb", this), "GroupBox2");
    auto* orbs = new QGridLayout(GroupBox2);
    HEditMask1 = OrbEdit(GroupBox2, "HEditMask1", 15);
    HEditMask2 = OrbEdit(GroupBox2, "HEditMask2", 60);
    orbs->addWidget(new QLabel("for planets", GroupBox2), 0, 0);
    orbs->addWidget(HEditMask1, 0, 1);
    orbs->addWidget(new QLabel("for Moon", GroupBox2), 1, 0);
    orbs->addWidget(HEditMask2, 1, 1);
    top->addWidget(GroupBox2);

    GroupBox1 = Named(new QGroupBox("Aspects longevity", this), "GroupBox1");
    auto* days = new QGridLayout(GroupBox1);
    NumInp1 = DaysInput(GroupBox1, "NumInp1", 10, 1000);
    NumInp2 = DaysInput(GroupBox1, "NumInp2", 5, 300);
    days->addWidget(new QLabel("for planets", GroupBox1), 0, 0);
    days->addWidget(NumInp1, 0, 1);
    days->addWidget(new QLabel("days", GroupBox1), 0, 2);
    days->addWidget(new QLabel("for Moon", GroupBox1), 1, 0);
    days->addWidget(NumInp2, 1, 1);
    days->addWidget(new QLabel("days", GroupBox1), 1, 2);
    top->addWidget(GroupBox1);

    auto* coordinates = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox("Geo", this), "CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox2 = Named(new QCheckBox("Helio", this), "CheckBox2");
    coordinates->addWidget(CheckBox1);
    coordinates->addWidget(CheckBox2);
    coordinates->addStretch(1);
    top->addLayout(coordinates);

    auto* more = new QGridLayout;
    Label3 = Named(new QLabel("Direction", this), "Label3");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItem("No Back/Front separation");
    // Choices turns index 1, this item, into FrontBack.
    ComboBox1->addItem("With Back/Front separation");
    ComboBox1->setCurrentIndex(1);
    Label2 = Named(new QLabel("Lags", this), "Label2");
    // The lags are not among the stored controls, so each new window starts with "0".
    Edit1 = Named(new QLineEdit("0", this), "Edit1");
    more->addWidget(Label3, 0, 0);
    more->addWidget(ComboBox1, 0, 1);
    more->addWidget(Label2, 1, 0);
    more->addWidget(Edit1, 1, 1);
    top->addLayout(more);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = Named(new QPushButton("OK", this), "BitBtn2");
    BitBtn3 = Named(new QPushButton("Cancel", this), "BitBtn3");
    BitBtn2->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    top->addLayout(buttons);

    // The object-set dialog belongs to a later layer; without it both set buttons stay disabled.
    BitBtn1->setEnabled(ObjectSetSelectorInstalled());
    BitBtn4->setEnabled(ObjectSetSelectorInstalled());
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Cancel only ends the modal run. Changes to the controls and sets are kept and still saved by
    // the destructor.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreate();
    FormCreated();
}

TDD_Ptolemy::~TDD_Ptolemy()
{
    // The child controls are still alive here, as Qt deletes them later in the base destructor, so
    // their values can be read for saving.
    FormDestroy();
}

std::string TDD_Ptolemy::SettingsFileName()
{
    return ProgramPath(ProgramFolder() + PtolemySettingsFile).string();
}

// Reading and writing share this list, which keeps the two in step. The orb fields are absent
// because they are stored separately under ORB and ORBMOON.
std::vector<QObject*> TDD_Ptolemy::StoredControls() const
{
    return {CheckBox1, CheckBox2, ComboBox1, ComboBox2, NumInp1, NumInp2};
}

void TDD_Ptolemy::FormCreate()
{
    try {
        const TSpecIniFile ini(SettingsFileName());
        // Settings are taken only when this returns true; otherwise the constructor's values and
        // the present program-wide sets stand.
        if (ReportUnreadableOptionsFile(ini)) {
            TByteSet& objects = AspectsModelObjectSet();
            TByteSet& aspects = AspectsModelAspectSet();
            // The set is both the target and the source of the default, so the default is passed
            // as a separate copy that writing the target cannot alter.
            ini.ReadByteSet(OptionsSection, "ObjSet", objects, TByteSet(objects));
            ini.ReadByteSet(OptionsSection, "AspSet", aspects, TByteSet(aspects));
            ReadControls(ini, ControlsSection, StoredControls());
            HEditMask1->SetValue(ini.ReadDouble(OrbSection, "ORB", HEditMask1->Value()));
            HEditMask2->SetValue(ini.ReadDouble(OrbSection, "ORBMOON", HEditMask2->Value()));
        }
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Called explicitly because restoring index 0 over the initial 0 sends no change signal, and
    // both orb groups would then stay visible.
    ComboBox2Change();
}

void TDD_Ptolemy::FormDestroy()
{
    try {
        TSpecIniFile ini(SettingsFileName());
        ini.WriteByteSet(OptionsSection, "ObjSet", AspectsModelObjectSet());
        ini.WriteByteSet(OptionsSection, "AspSet", AspectsModelAspectSet());
        WriteControls(ini, ControlsSection, StoredControls());
        ini.WriteDouble(OrbSection, "ORB", HEditMask1->Value());
        ini.WriteDouble(OrbSection, "ORBMOON", HEditMask2->Value());
        SaveOptionsFile(ini); // a failure is shown, and the old file stays
    } catch (const platform::FileError& e) {
        // Handled here because this runs inside the destructor, where an escaping exception would
        // end the program.
        platform::ShowMessage(e.what());
    }
}

void TDD_Ptolemy::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    RefreshCaptions();
}

void TDD_Ptolemy::RefreshCaptions()
{
    BitBtn1->setText(platform::SymbolText(BodySetToText(AspectsModelObjectSet(), BodiesKind)));
    BitBtn4->setText(platform::SymbolText(BodySetToText(AspectsModelAspectSet(), AspectsKind)));
}

void TDD_Ptolemy::BitBtn1Click()
{
    SelectObjectSet(AspectsModelObjectSet(), ByteSetRange(0, LongevityLastBody), "Objects", BodiesKind,
                    SelectorGreatest);
    // The captions are rebuilt from the set itself, whichever way the selector was closed.
    RefreshCaptions();
}

void TDD_Ptolemy::BitBtn4Click()
{
    SelectObjectSet(AspectsModelAspectSet(), ByteSetRange(1, 20), "Aspects", AspectsKind, SelectorGreatest);
    RefreshCaptions();
}

void TDD_Ptolemy::ComboBox2Change()
{
    // Any index other than 1, including -1 for no selection, counts as the same-orb mode, matching
    // the test in Choices.
    const bool sameOrb = ComboBox2->currentIndex() != 1;
    GroupBox2->setVisible(sameOrb);
    GroupBox1->setVisible(!sameOrb);
}

// Orbs and longevities are both copied whichever group is visible; AverageLongevity tells the
// generator which mode applies.
AspectsModelSettings TDD_Ptolemy::Choices() const
{
    AspectsModelSettings s;
    s.Objects = AspectsModelObjectSet();
    s.Aspects = AspectsModelAspectSet();
    s.AverageLongevity = ComboBox2->currentIndex() == 1;
    s.Orb = HEditMask1->RealValue();
    s.MoonOrb = HEditMask2->RealValue();
    s.Longevity = static_cast<double>(NumInp1->Value());
    s.MoonLongevity = static_cast<double>(NumInp2->Value());
    s.Geo = CheckBox1->isChecked();
    s.Helio = CheckBox2->isChecked();
    s.FrontBack = ComboBox1->currentIndex() == 1;
    return s;
}

void TDD_Ptolemy::BitBtn2Click()
{
    // The typed numbers first: a refused one leaves the list as it was and the window open.
    if (!CheckNumberInputs(this)) return;
    std::vector<std::int32_t> lags;
    std::string bad;
    if (!ParseAspectLags(platform::FromUnicode(Edit1->text()), lags, bad)) {
        platform::ShowMessage("'" + bad + "' is not a valid lag: a lag is a whole number of bars");
        return;
    }
    const AspectsModelSettings settings = Choices();
    TEvList scratch;
    // Without a caller's list the events go into a local one and are dropped on return, while the
    // window still closes as usual.
    TEvList& list = Events ? *Events : scratch;
    // The longevity run processes pending events, so an enabled window could take a second OK
    // click and start a nested run.
    setEnabled(false);
    bool completed = true;
    if (!settings.AverageLongevity) {
        AddAspectsModelEvents(settings, lags, ChartRecords[0], ProgramChartComputeOptions(), list);
    } else {
        ProgressStart("", "Calculate ...", true);
        WorkMonitor monitor = ProgressWorkMonitor();
        // The original callback is copied out first and captured by value. Calling
        // monitor.onProgress from inside its own replacement would recurse without end.
        const auto show = monitor.onProgress;
        monitor.onProgress = [show](double fraction) {
            show(fraction);
            // The calculation holds the interface thread, so events are handled at each progress
            // report to let the progress window repaint and its Cancel button respond.
            platform::ProcessPendingEvents();
        };
        completed = AddAspectsModelEvents(settings, lags, ChartRecords[0], ProgramChartComputeOptions(), list,
                                          monitor);
        ProgressDone();
    }
    setEnabled(true);
    // The fixed-orb branch leaves completed true, so only a longevity run that returns false
    // closes with Cancel.
    SetModalResult(completed ? platform::mrOk : platform::mrCancel);
}

bool ExecutePtolemyDialog(TEvList& List)
{
    // The window is local, so its settings are saved as this function returns, after the modal
    // result has been compared.
    TDD_Ptolemy window;
    PlaceControlAtCursor(&window, true, true);
    window.Events = &List;
    window.setFont(MainWindowQFont());
    return platform::RunModal(window) == platform::mrOk;
}

} // namespace qv
