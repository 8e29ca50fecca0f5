#include "models/astromodels/ui/terms/terms_window.hpp"

#include "app/options/option_table.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "models/astromodels/generators/dignity_events.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

constexpr const char* OptionsSection = "OPTIONS";
constexpr const char* ControlsSection = "CONTROLS";
constexpr int HarmonicsLimit = 250;
constexpr int SelectorGreatest = 200;
constexpr int BodiesKind = 0;

QCheckBox* Box(QWidget* parent, const char* caption, const char* name, bool ticked)
{
    auto* box = Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    box->setChecked(ticked);
    return box;
}

QComboBox* RulerCombo(QWidget* parent, const char* name)
{
    auto* combo = Named(new QComboBox(parent), name);
    for (const char* item : {"Classical", "Modern", "Both"})
        combo->addItem(QString::fromLatin1(item));
    combo->setCurrentIndex(0);
    return combo;
}

RulerTable TableOf(const QComboBox* Combo)
{
    const int i = Combo->currentIndex();
    return i == 1 ? RulerTable::Modern : i == 2 ? RulerTable::Both : RulerTable::Classical;
}

} // namespace

TWWEv_TermsA::TWWEv_TermsA(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(TermsCaption));
    auto* top = new QVBoxLayout(this);

    auto* objects = new QHBoxLayout;
    Label1 = Named(new QLabel("Transit Objects", this), "Label1");
    BitBtn3 = Named(new QPushButton(this), "BitBtn3");
    BitBtn3->setFont(platform::WidgetFont(platform::kSymbolDrawingFamily));
    objects->addWidget(Label1);
    objects->addWidget(BitBtn3, 1);
    top->addLayout(objects);

    Panel1 = Named(new QLabel("The planetary POSITION is ruled by other planet", this), "Panel1");
    top->addWidget(Panel1);
    auto* positions = new QGridLayout;
    CheckBox17 = Box(this, "Position - Triplicity, Cardinality, Hemispheres,Day/Night", "CheckBox17", true);
    CheckBox2 = Box(this, "Position - Domicile (Rulership)", "CheckBox2", true);
    ComboBox2 = RulerCombo(this, "ComboBox2");
    CheckBox3 = Box(this, "Position - Detriment", "CheckBox3", true);
    CheckBox15 = Box(this, "Position - Exaltation", "CheckBox15", true);
    CheckBox16 = Box(this, "Position - Fall", "CheckBox16", true);
    CheckBox4 = Box(this, "Position - Egyptian Terms", "CheckBox4", true);
    CheckBox5 = Box(this, "Position - Ptolemy's Terms", "CheckBox5", true);
    CheckBox6 = Box(this, "Position - Faces (10 deg)", "CheckBox6", true);
    CheckBox13 = Box(this, "Position - Decanates (10 deg)", "CheckBox13", true);
    CheckBox18 = Box(this, "Duads (2.5 deg)", "CheckBox18", false);
    ComboBox3 = RulerCombo(this, "ComboBox3");
    int row = 0;
    positions->addWidget(CheckBox17, row++, 0, 1, 2);
    positions->addWidget(CheckBox2, row, 0);
    positions->addWidget(ComboBox2, row++, 1);
    for (QCheckBox* box : {CheckBox3, CheckBox15, CheckBox16, CheckBox4, CheckBox5, CheckBox6, CheckBox13})
        positions->addWidget(box, row++, 0, 1, 2);
    positions->addWidget(CheckBox18, row, 0);
    positions->addWidget(ComboBox3, row++, 1);
    top->addLayout(positions);

    Panel2 = Named(new QLabel("The ANGLE between planets is ruled by other planet", this), "Panel2");
    top->addWidget(Panel2);
    CheckBox9 = Box(this, "Angle - Egyptian Terms", "CheckBox9", false);
    CheckBox8 = Box(this, "Angle - Ptolemy's Terms", "CheckBox8", false);
    CheckBox7 = Box(this, "Angle - Faces", "CheckBox7", false);
    CheckBox14 = Box(this, "Angle - Decanates", "CheckBox14", false);
    for (QCheckBox* box : {CheckBox9, CheckBox8, CheckBox7, CheckBox14})
        top->addWidget(box);

    auto* coordinates = new QHBoxLayout;
    CheckBox10 = Box(this, "Geo", "CheckBox10", true);
    CheckBox11 = Box(this, "Helio", "CheckBox11", false);
    CheckBox12 = Box(this, "In Mundo", "CheckBox12", false);
    for (QCheckBox* box : {CheckBox10, CheckBox11, CheckBox12})
        coordinates->addWidget(box);
    coordinates->addStretch(1);
    top->addLayout(coordinates);

    auto* lower = new QHBoxLayout;
    GroupBox1 = Named(new QGroupBox("Harmonics", this), "GroupBox1");
    auto* harmonics = new QHBoxLayout(GroupBox1);
    BitBtn4 = Named(new QPushButton("1", GroupBox1), "BitBtn4");
    harmonics->addWidget(BitBtn4);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItem("Own rulership");
    ComboBox1->addItem("Mutual rulership");
    ComboBox1->setCurrentIndex(0);
    lower->addWidget(GroupBox1, 1);
    lower->addWidget(ComboBox1);
    top->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    CheckBox1 = Box(this, "Add To List", "CheckBox1", false);
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    BitBtn1->setDefault(true);
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);

    // The object-set dialog belongs to a later layer; without it the button stays disabled.
    BitBtn3->setEnabled(ObjectSetSelectorInstalled());
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    TransitObjects = ByteSetRange(0, 6);
    Harmonics = MakeByteSet({1});
    FormCreated();
}

TWWEv_TermsA::~TWWEv_TermsA()
{
    if (shown_) FormDestroy();
}

std::string TWWEv_TermsA::SettingsFileName()
{
    return ProgramPath(ProgramFolder() + TermsSettingsFile).string();
}

std::vector<QObject*> TWWEv_TermsA::StoredControls() const
{
    return {CheckBox2,  CheckBox3,  CheckBox4, CheckBox5,  CheckBox6,  CheckBox13, CheckBox10,
            CheckBox11, CheckBox9,  CheckBox8, CheckBox7,  CheckBox14, CheckBox15, CheckBox16,
            ComboBox1,  CheckBox17, ComboBox2, CheckBox18, ComboBox3};
}

void TWWEv_TermsA::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    if (!shown_) FormShow();
}

void TWWEv_TermsA::FormShow()
{
    shown_ = true;
    TransitObjects = ByteSetRange(0, 6);
    Harmonics = MakeByteSet({1});
    try {
        const TSpecIniFile ini(SettingsFileName());
        if (ReportUnreadableOptionsFile(ini)) {
            ini.ReadByteSet(OptionsSection, "PLANTES", TransitObjects, ByteSetRange(0, 6));
            ini.ReadByteSet(OptionsSection, "HARMONICS", Harmonics, MakeByteSet({1}));
            ReadControls(ini, ControlsSection, StoredControls());
        }
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    RefreshCaptions();
}

void TWWEv_TermsA::FormDestroy()
{
    try {
        TSpecIniFile ini(SettingsFileName());
        ini.WriteByteSet(OptionsSection, "PLANTES", TransitObjects);
        ini.WriteByteSet(OptionsSection, "HARMONICS", Harmonics);
        WriteControls(ini, ControlsSection, StoredControls());
        SaveOptionsFile(ini); // a failure is shown, and the old file stays
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TWWEv_TermsA::RefreshCaptions()
{
    BitBtn3->setText(platform::SymbolText(BodySetToText(TransitObjects, BodiesKind)));
    std::string text;
    for (int h = 1; h <= HarmonicsLimit; ++h)
        if (Harmonics.test(static_cast<std::size_t>(h))) text += std::to_string(h) + ";";
    BitBtn4->setText(QString::fromLatin1(text.c_str()));
}

void TWWEv_TermsA::BitBtn3Click()
{
    TByteSet reference = ByteSetRange(0, 9);
    if (Series) Series->GetBodySet(reference);
    SelectObjectSet(TransitObjects, reference, "", BodiesKind, SelectorGreatest);
    RefreshCaptions();
}

void TWWEv_TermsA::BitBtn4Click()
{
    PickHarmonics(HarmonicsLimit, Harmonics);
    RefreshCaptions();
}

DignityEventSettings TWWEv_TermsA::Choices() const
{
    DignityEventSettings s;
    s.TransitObjects = TransitObjects;
    s.Harmonics = Harmonics;
    s.SignGroups = CheckBox17->isChecked();
    s.Domicile = CheckBox2->isChecked();
    s.Detriment = CheckBox3->isChecked();
    s.Exaltation = CheckBox15->isChecked();
    s.Fall = CheckBox16->isChecked();
    s.EgyptianTerms = CheckBox4->isChecked();
    s.PtolemyTerms = CheckBox5->isChecked();
    s.Faces = CheckBox6->isChecked();
    s.Decanates = CheckBox13->isChecked();
    s.Duads = CheckBox18->isChecked();
    s.AngleEgyptianTerms = CheckBox9->isChecked();
    s.AnglePtolemyTerms = CheckBox8->isChecked();
    s.AngleFaces = CheckBox7->isChecked();
    s.AngleDecanates = CheckBox14->isChecked();
    s.Geo = CheckBox10->isChecked();
    s.Helio = CheckBox11->isChecked();
    s.InMundo = CheckBox12->isEnabled() && CheckBox12->isChecked();
    s.MutualRulership = ComboBox1->currentIndex() == 1;
    s.DomicileRulers = TableOf(ComboBox2);
    s.DuadRulers = TableOf(ComboBox3);
    s.BarPeriod = Series ? Series->TimeSet.BarPeriod : 0;
    return s;
}

void TWWEv_TermsA::BitBtn1Click()
{
    if (Events) AddDignityEvents(Choices(), *Events);
    SetModalResult(platform::mrOk);
}

bool ExecuteTermsAdvDialog(TFindDynamic* Series, TEvList& List, bool Intraday, std::int32_t& AddToList)
{
    TWWEv_TermsA window;
    window.Series = Series;
    window.Events = &List;
    window.setFont(MainWindowQFont());
    window.CheckBox12->setEnabled(Intraday);
    if (!Intraday) window.CheckBox12->setChecked(false);
    const bool askAdd = AddToList != -1;
    window.CheckBox1->setVisible(askAdd);
    PlaceControlAtCursor(&window, true, true);
    const bool ok = platform::RunModal(window) == platform::mrOk;
    if (askAdd) AddToList = window.CheckBox1->isChecked() ? 1 : 0;
    return ok;
}

} // namespace qv
