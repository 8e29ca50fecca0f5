/*
 * Runs the modal window that turns check boxes, combos and two byte sets into a
 * DignityEventSettings for the event generator. ExecuteTermsAdvDialog hands over the borrowed
 * Series and Events pointers and prepares the controls before the first show, which then loads the
 * settings file over the defaults. The two picker buttons edit TransitObjects and Harmonics, and
 * RefreshCaptions must follow such an edit because the captions are only a rendering of the sets.
 * OK generates the events while the window is still open; the destructor writes the choices back
 * to the file.
 */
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
#include "platform/ui/controls.hpp"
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
// Bounds both the harmonics picker and the loop that builds the caption, so what can be picked can
// also be shown. A higher limit must stay within what TByteSet::test accepts.
constexpr int HarmonicsLimit = 250;
constexpr int SelectorGreatest = 200;
constexpr int BodiesKind = 0;

// Depends on the item order "Classical", "Modern", "Both" given to both ruler combos in the
// constructor. An index of -1 (nothing selected) falls through to Classical, as 0 does.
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
    // RefreshCaptions writes the chosen bodies here as symbol text, hence the symbol drawing font.
    BitBtn3->setFont(platform::WidgetFont(platform::kSymbolDrawingFamily));
    objects->addWidget(Label1);
    objects->addWidget(BitBtn3, 1);
    top->addLayout(objects);

    Panel1 = Named(new QLabel("The planetary POSITION is ruled by other planet", this), "Panel1");
    top->addWidget(Panel1);
    auto* positions = new QGridLayout;
    CheckBox17 = platform::MakeCheck(this, "CheckBox17",
                                     "Position - Triplicity, Cardinality, Hemispheres,Day/Night", true);
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Position - Domicile (Rulership)", true);
    ComboBox2 = platform::MakeCombo(this, "ComboBox2", {"Classical", "Modern", "Both"});
    CheckBox3 = platform::MakeCheck(this, "CheckBox3", "Position - Detriment", true);
    CheckBox15 = platform::MakeCheck(this, "CheckBox15", "Position - Exaltation", true);
    CheckBox16 = platform::MakeCheck(this, "CheckBox16", "Position - Fall", true);
    CheckBox4 = platform::MakeCheck(this, "CheckBox4", "Position - Egyptian Terms", true);
    CheckBox5 = platform::MakeCheck(this, "CheckBox5", "Position - Ptolemy's Terms", true);
    CheckBox6 = platform::MakeCheck(this, "CheckBox6", "Position - Faces (10 deg)", true);
    CheckBox13 = platform::MakeCheck(this, "CheckBox13", "Position - Decanates (10 deg)", true);
    CheckBox18 = platform::MakeCheck(this, "CheckBox18", "Duads (2.5 deg)", false);
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {"Classical", "Modern", "Both"});
    // The row number moves on only after the last widget of a row: CheckBox17 takes row 0,
    // CheckBox2 and ComboBox2 share row 1, the seven boxes of the loop fill rows 2 to 8, and
    // CheckBox18 shares row 9 with ComboBox3.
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
    CheckBox9 = platform::MakeCheck(this, "CheckBox9", "Angle - Egyptian Terms", false);
    CheckBox8 = platform::MakeCheck(this, "CheckBox8", "Angle - Ptolemy's Terms", false);
    CheckBox7 = platform::MakeCheck(this, "CheckBox7", "Angle - Faces", false);
    CheckBox14 = platform::MakeCheck(this, "CheckBox14", "Angle - Decanates", false);
    for (QCheckBox* box : {CheckBox9, CheckBox8, CheckBox7, CheckBox14})
        top->addWidget(box);

    auto* coordinates = new QHBoxLayout;
    CheckBox10 = platform::MakeCheck(this, "CheckBox10", "Geo", true);
    CheckBox11 = platform::MakeCheck(this, "CheckBox11", "Helio", false);
    CheckBox12 = platform::MakeCheck(this, "CheckBox12", "In Mundo", false);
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
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Add To List", false);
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
    // The same defaults that FormShow sets again, so Choices() has usable sets even on a window
    // that was not shown.
    TransitObjects = ByteSetRange(0, 6);
    Harmonics = MakeByteSet({1});
    FormCreated();
}

TWWEv_TermsA::~TWWEv_TermsA()
{
    // A window that was not shown has not read the file either; saving it would replace the stored
    // choices with the constructor's defaults.
    if (shown_) FormDestroy();
}

std::string TWWEv_TermsA::SettingsFileName()
{
    return ProgramPath(ProgramFolder() + TermsSettingsFile).string();
}

// One list serves both ReadControls and WriteControls, which keeps loading and saving in step.
// CheckBox12 and CheckBox1 must stay out: ExecuteTermsAdvDialog sets them up before the window is
// shown, and FormShow, running later, would overwrite them with stored states.
std::vector<QObject*> TWWEv_TermsA::StoredControls() const
{
    return {CheckBox2,  CheckBox3,  CheckBox4, CheckBox5,  CheckBox6,  CheckBox13, CheckBox10,
            CheckBox11, CheckBox9,  CheckBox8, CheckBox7,  CheckBox14, CheckBox15, CheckBox16,
            ComboBox1,  CheckBox17, ComboBox2, CheckBox18, ComboBox3};
}

void TWWEv_TermsA::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // A second show of the same window must not reload the file over what the user has changed
    // since.
    if (!shown_) FormShow();
}

void TWWEv_TermsA::FormShow()
{
    shown_ = true;
    // The defaults go in before the file is touched, so they stand when the file cannot be opened
    // or is reported unreadable.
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
    // Outside the try block, so the captions match the sets after a failed read too.
    RefreshCaptions();
}

void TWWEv_TermsA::FormDestroy()
{
    // This runs from the destructor, where an escaping exception would end the program, so a file
    // error is turned into a message here.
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

// Rebuilds both captions from the sets. Harmonics 1 and 5 give "1;5;", and an empty set gives an
// empty caption; the loop starts at 1, so a member 0 would not be listed.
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
    // The range 0 to 9 is the reference when there is no series; otherwise the series is asked for
    // its own body set.
    TByteSet reference = ByteSetRange(0, 9);
    if (Series) Series->GetBodySet(reference);
    // The result is not looked at: the captions are rebuilt from TransitObjects whichever way the
    // selector ends.
    SelectObjectSet(TransitObjects, reference, "", BodiesKind, SelectorGreatest);
    RefreshCaptions();
}

void TWWEv_TermsA::BitBtn4Click()
{
    PickHarmonics(HarmonicsLimit, Harmonics);
    RefreshCaptions();
}

// Copies the controls and sets into a fresh record and changes nothing in the window. A new option
// needs a line here and, if it is to be remembered, an entry in StoredControls.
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
    // Counts only while the box is enabled, which ExecuteTermsAdvDialog allows for intraday data
    // alone.
    s.InMundo = CheckBox12->isEnabled() && CheckBox12->isChecked();
    s.MutualRulership = ComboBox1->currentIndex() == 1;
    s.DomicileRulers = TableOf(ComboBox2);
    s.DuadRulers = TableOf(ComboBox3);
    // Without a series the bar period is passed as 0.
    s.BarPeriod = Series ? Series->TimeSet.BarPeriod : 0;
    return s;
}

void TWWEv_TermsA::BitBtn1Click()
{
    // The events are appended before the modal result is set, so the caller's list is complete
    // when RunModal returns. With no list attached, OK merely closes the window.
    if (Events) AddDignityEvents(Choices(), *Events);
    SetModalResult(platform::mrOk);
}

// Returns true for OK. AddToList works both ways: -1 on entry hides the check box and stays -1,
// while another value is replaced by 1 or 0 from the box, after Cancel as well.
bool ExecuteTermsAdvDialog(TFindDynamic* Series, TEvList& List, bool Intraday, std::int32_t& AddToList)
{
    // Lives on the stack, so the settings are saved as this function returns, after the answer and
    // the check box have been read.
    TWWEv_TermsA window;
    window.Series = Series;
    window.Events = &List;
    window.setFont(MainWindowQFont());
    window.CheckBox12->setEnabled(Intraday);
    // Disabling alone would leave a check mark visible on a box that has no effect.
    if (!Intraday) window.CheckBox12->setChecked(false);
    const bool askAdd = AddToList != -1;
    window.CheckBox1->setVisible(askAdd);
    PlaceControlAtCursor(&window, true, true);
    const bool ok = platform::RunModal(window) == platform::mrOk;
    if (askAdd) AddToList = window.CheckBox1->isChecked() ? 1 : 0;
    return ok;
}

} // namespace qv
