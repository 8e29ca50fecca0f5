/*
 * Builds the tabbed settings dialog, fills it from the program-wide option values and writes them
 * back on OK. The constructor builds the pages and FormCreate loads a TOptionsDialogValues record
 * into them; ReadControls lays the controls' state over that same record, and BitBtn1Click checks
 * and stores the result. The font controls, the astro box and several buttons act at once, without
 * waiting for OK. loading_ keeps values set by code from being taken for font edits, and
 * AstroChanged gathers the reasons to recompute the astro series, which the caller reads after OK.
 */
#include "app/ui/options/options_window.hpp"

#include "app/ui/options/rules_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/eclipses/eclipse_search.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/astrology_settings_dialogs.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/ui/entry/trade_days_window.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

using platform::Named;

using platform::U;

QTimeEdit* TimeOfDay(QWidget* parent, const char* name)
{
    auto* t = Named(new QTimeEdit(parent), name);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

// Rounds to the whole second and keeps the result within one day, because QTime::addSecs wraps at
// midnight. 9.5 gives 34200 seconds, 09:30:00; 24.0 gives 86400, which would wrap to 00:00:00 and
// is held at 86399, 23:59:59.
QTime HoursToTime(double Hours)
{
    const int seconds = static_cast<int>(std::nearbyint(Hours * 3600));
    return QTime(0, 0).addSecs(seconds < 0 ? 0 : (seconds > 86399 ? 86399 : seconds));
}

// The inverse of HoursToTime for times within the day: 09:30:00 is 34200 seconds after midnight,
// 9.5 hours. A part of a second in the loaded value is lost on the way through the field.
double TimeToHours(const QTime& Time)
{
    return QTime(0, 0).secsTo(Time) / 3600.0;
}

} // namespace

// The main window, the chart box and the history are kept as plain pointers that this class never
// deletes; each may be null and is tested before use, but one that is given has to outlive the
// dialog.
TSS_MTOptions::TSS_MTOptions(QWidget* MainWindow, QWidget* ChartBox, TTime_Set* History,
                             platform::Form* owner)
    : TOrvuFontForm(owner), mainWindow_(MainWindow), chartBox_(ChartBox), history_(History)
{
    setWindowTitle(QStringLiteral("Options"));
    resize(560, 470);
    auto* top = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    BuildFontsPage();
    TabSheetPriceChart = Named(new QWidget, "TabSheetPriceChart");
    PageControl1->addTab(TabSheetPriceChart, QStringLiteral("Price Chart"));
    // The empty page is hidden, not removed, so it still takes an index in PageControl1. That is
    // why pages are looked up with indexOf and not by a fixed number.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPriceChart), false);
    BuildAstronomyPage();
    BuildOtherPages();

    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    FormCreated();
    // Has to come after the pages are built: it fills controls that the Build methods create and
    // dereferences them without a test.
    FormCreate();
}

// Family, size and bold all lead to FontChanged, which applies them to the main window at once.
// The Chinese and MAC boxes have no handler here and count only when ReadControls reads them on
// OK.
void TSS_MTOptions::BuildFontsPage()
{
    TabSheetFonts = Named(new QWidget, "TabSheetFonts");
    PageControl1->addTab(TabSheetFonts, QStringLiteral("Fonts"));
    auto* page = new QGridLayout(TabSheetFonts);
    ListBoxFonts = Named(new QListWidget(TabSheetFonts), "ListBoxFonts");
    SpinEditFontSize = platform::MakeSpin(TabSheetFonts, "SpinEditFontSize", 8, 17, 8);
    CheckBoxBold = platform::MakeCheck(TabSheetFonts, "CheckBoxBold", "Bold");
    CheckBoxChinese = platform::MakeCheck(TabSheetFonts, "CheckBoxChinese", "Chinese Windows");
    CheckBoxUseAstro = platform::MakeCheck(TabSheetFonts, "CheckBoxUseAstro", "Use Astro");
    CheckBoxMac = platform::MakeCheck(TabSheetFonts, "CheckBoxMac", "this is MAC");
    SpinEditFontScale =
        platform::MakeSpin(TabSheetFonts, "SpinEditFontScale", FontScaleFieldMin, FontScaleFieldMax, 100);
    // Hidden from the user but still in use: LoadControls puts the stored scale into it and
    // ReadControls takes it back, held to the field's range on the way.
    SpinEditFontScale->hide();
    page->addWidget(ListBoxFonts, 0, 0, 6, 1);
    page->addWidget(new QLabel(QStringLiteral("Font Size"), TabSheetFonts), 0, 1);
    page->addWidget(SpinEditFontSize, 0, 2);
    page->addWidget(CheckBoxBold, 1, 1, 1, 2);
    page->addWidget(CheckBoxChinese, 2, 1, 1, 2);
    page->addWidget(CheckBoxUseAstro, 3, 1, 1, 2);
    page->addWidget(CheckBoxMac, 4, 1, 1, 2);
    page->setRowStretch(5, 1);

    connect(ListBoxFonts, &QListWidget::currentRowChanged, this, [this] { FontChanged(); });
    connect(SpinEditFontSize, &QSpinBox::valueChanged, this, [this] { FontChanged(); });
    connect(CheckBoxBold, &QCheckBox::toggled, this, [this] { FontChanged(); });
    connect(CheckBoxUseAstro, &QCheckBox::toggled, this, [this] { CheckBoxUseAstroClick(); });
}

// Lays out the zodiac, correction and eclipse settings on the left and the buttons of the further
// dialogs on the right. The house system and sidereal boxes stay empty here; FormCreate fills them
// before LoadControls chooses an item in them.
void TSS_MTOptions::BuildAstronomyPage()
{
    TabSheetAstronomy = Named(new QWidget, "TabSheetAstronomy");
    PageControl1->addTab(TabSheetAstronomy, QStringLiteral("Astronomy"));
    auto* page = new QHBoxLayout(TabSheetAstronomy);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    ComboBoxHouseSystem = platform::MakeCombo(TabSheetAstronomy, "ComboBoxHouseSystem");
    // The item's position is the stored value, 0 for True and 1 for Mean, so the order of the
    // captions is part of the settings' meaning. The same holds for the other boxes that
    // ReadControls reads by index.
    ComboBoxMoonNode = platform::MakeCombo(TabSheetAstronomy, "ComboBoxMoonNode", {"True", "Mean"});
    ComboBoxSidereal = platform::MakeCombo(TabSheetAstronomy, "ComboBoxSidereal");
    ComboBoxPlanetaryHours =
        platform::MakeCombo(TabSheetAstronomy, "ComboBoxPlanetaryHours",
                            {"Adjust to Sun rise/set", "Adjust to Sun rise/culm/set/anticulm"});
    form->addRow(QStringLiteral("House System"), ComboBoxHouseSystem);
    form->addRow(QStringLiteral("Moon Node"), ComboBoxMoonNode);
    form->addRow(QStringLiteral("Siderial Zodiac"), ComboBoxSidereal);
    form->addRow(QStringLiteral("Planetary Hours"), ComboBoxPlanetaryHours);
    left->addLayout(form);
    CheckBoxParallax =
        platform::MakeCheck(TabSheetAstronomy, "CheckBoxParallax", "Take parallax into account ");
    CheckBoxAberration =
        platform::MakeCheck(TabSheetAstronomy, "CheckBoxAberration", "Take aberration into account");
    CheckBoxRefraction = platform::MakeCheck(TabSheetAstronomy, "CheckBoxRefraction", "Refraction");
    left->addWidget(CheckBoxParallax);
    left->addWidget(
        new QLabel(QStringLiteral("With parallax - topocentric, without - geocentic"), TabSheetAstronomy));
    left->addWidget(CheckBoxAberration);
    left->addWidget(new QLabel(QStringLiteral("With aberration - visible position, without - true position"),
                               TabSheetAstronomy));
    left->addWidget(CheckBoxRefraction);

    auto* eclipses = Named(new QGroupBox(QStringLiteral("Eclipses"), TabSheetAstronomy), "GroupBoxEclipses");
    auto* ecl = new QGridLayout(eclipses);
    ComboBoxEclipseSearch =
        platform::MakeCombo(eclipses, "ComboBoxEclipseSearch",
                            {"Eclipse: for some particular place", "Eclipse: anywhere on the Earth"});
    SpinEditCoverage =
        platform::MakeSpin(eclipses, "SpinEditCoverage", EclipseCoverageMin, EclipseCoverageMax, 50);
    // The four boxes share one panel so that EclipseSearchChanged can show or hide them together.
    PanelEclipseKinds = Named(new QWidget(eclipses), "PanelEclipseKinds");
    auto* kinds = new QHBoxLayout(PanelEclipseKinds);
    kinds->setContentsMargins(0, 0, 0, 0);
    // The position of a caption is its bit in EclipseKinds, from Total in bit 0 to Hybrid in bit
    // 3. Reordering the captions would give stored masks another meaning.
    const std::array<const char*, 4> kindCaptions = {"Total", "Annual", "Partial", "Hybrid"};
    for (std::size_t k = 0; k < kindCaptions.size(); ++k) {
        const std::string name = "CheckBoxEclipseKind" + std::to_string(k);
        CheckBoxEclipseKinds[k] = platform::MakeCheck(PanelEclipseKinds, name.c_str(), kindCaptions[k]);
        kinds->addWidget(CheckBoxEclipseKinds[k]);
    }
    LabelLastEclipse = Named(new QLabel(eclipses), "LabelLastEclipse");
    LabelNextEclipse = Named(new QLabel(eclipses), "LabelNextEclipse");
    ecl->addWidget(ComboBoxEclipseSearch, 0, 0, 1, 3);
    ecl->addWidget(new QLabel(QStringLiteral("Min coverage"), eclipses), 1, 0);
    ecl->addWidget(SpinEditCoverage, 1, 1);
    ecl->addWidget(new QLabel(QStringLiteral("%"), eclipses), 1, 2);
    ecl->addWidget(PanelEclipseKinds, 2, 0, 1, 3);
    ecl->addWidget(new QLabel(QStringLiteral("Last Eclipse"), eclipses), 3, 0);
    ecl->addWidget(LabelLastEclipse, 3, 1, 1, 2);
    ecl->addWidget(new QLabel(QStringLiteral("Next"), eclipses), 4, 0);
    ecl->addWidget(LabelNextEclipse, 4, 1, 1, 2);
    left->addWidget(eclipses);
    left->addStretch();
    page->addLayout(left, 1);

    // The settings windows of the astronomy layers; those not built on this system stay disabled.
    auto* buttons = new QVBoxLayout;
    BitBtnRulership = platform::MakeButton(TabSheetAstronomy, "BitBtnRulership", "Rulership");
    BitBtnSwissEphemeris = platform::MakeButton(TabSheetAstronomy, "BitBtnSwissEphemeris", "Swiss Ephemeris");
    BitBtnPictureFormula =
        platform::MakeButton(TabSheetAstronomy, "BitBtnPictureFormula", "Planetary Picture Formula");
    BitBtnOrbisFigure = platform::MakeButton(TabSheetAstronomy, "BitBtnOrbisFigure", "Orbis Figure");
    BitBtnOrbis = platform::MakeButton(TabSheetAstronomy, "BitBtnOrbis", "Orbis");
    BitBtnAstroFont = platform::MakeButton(TabSheetAstronomy, "BitBtnAstroFont", "Astrological Font");
    BitBtnPricePoints = platform::MakeButton(TabSheetAstronomy, "BitBtnPricePoints", "Price Points");
    // Sets a known starting state, with Rulership alone enabled; the lines below then decide about
    // each of the other six buttons.
    for (QPushButton* b : {BitBtnRulership, BitBtnSwissEphemeris, BitBtnPictureFormula, BitBtnOrbisFigure,
                           BitBtnOrbis, BitBtnAstroFont, BitBtnPricePoints}) {
        buttons->addWidget(b);
        b->setEnabled(b == BitBtnRulership);
    }
    // The three buttons here depend on functions that another part of the program may have set.
    // They are tested once, while the dialog is built, so a function set later does not enable its
    // button in a dialog that already exists.
    BitBtnOrbis->setEnabled(static_cast<bool>(AstrologySettingsDialogs().Orbs));
    BitBtnAstroFont->setEnabled(static_cast<bool>(AstrologySettingsDialogs().Fonts));
    BitBtnPictureFormula->setEnabled(static_cast<bool>(AstrologySettingsDialogs().PictureFormula));
    // The Swiss Ephemeris is linked into the program; these three dialogs are the events layer's own.
    for (QPushButton* b : {BitBtnSwissEphemeris, BitBtnOrbisFigure, BitBtnPricePoints})
        b->setEnabled(true);
    buttons->addStretch();
    page->addLayout(buttons);

    connect(ComboBoxEclipseSearch, &QComboBox::currentIndexChanged, this, [this] { EclipseSearchChanged(); });
    connect(BitBtnRulership, &QPushButton::clicked, this, [this] { BitBtnRulershipClick(); });
    connect(BitBtnOrbis, &QPushButton::clicked, this, [this] { BitBtnOrbisClick(); });
    connect(BitBtnAstroFont, &QPushButton::clicked, this, [this] { BitBtnAstroFontClick(); });
    connect(BitBtnPictureFormula, &QPushButton::clicked, this, [this] { BitBtnPictureFormulaClick(); });
    // Only a true answer marks the astro series as changed; a false one leaves an earlier mark
    // standing, since nothing here sets AstroChanged back.
    connect(BitBtnSwissEphemeris, &QPushButton::clicked, this, [this] {
        if (EditSwissEphemerisOptions(font())) AstroChanged = true;
    });
    // This handler and the next leave AstroChanged alone, whatever their dialogs do.
    connect(BitBtnOrbisFigure, &QPushButton::clicked, this, [] { EditOrbFigure(); });
    connect(BitBtnPricePoints, &QPushButton::clicked, this, [] { EditInvolvedPrices(false); });
}

// Adds the six remaining pages, and the order of the blocks is the order of the tabs. The handlers
// connected here are not guarded by loading_, so CapacityChanged also runs when LoadControls sets
// the capacity field; it only rewrites labels, so that does no harm.
void TSS_MTOptions::BuildOtherPages()
{
    // "Trade Days (Hours)".
    TabSheetTradeDays = Named(new QWidget, "TabSheetTradeDays");
    PageControl1->addTab(TabSheetTradeDays, QStringLiteral("Trade Days (Hours)"));
    auto* trade = new QVBoxLayout(TabSheetTradeDays);
    CheckBoxTradeDaysNN = platform::MakeCheck(TabSheetTradeDays, "CheckBoxTradeDaysNN",
                                              "Use Trade Days (Hours) only for Neural Net projection line");
    BitBtnTradeDays = platform::MakeButton(TabSheetTradeDays, "BitBtnTradeDays", "Trade Days (Hours)");
    trade->addWidget(CheckBoxTradeDaysNN);
    trade->addWidget(BitBtnTradeDays, 0, Qt::AlignLeft);
    trade->addStretch();
    connect(BitBtnTradeDays, &QPushButton::clicked, this, [this] { BitBtnTradeDaysClick(); });

    // "ZUR".
    TabSheetZur = Named(new QWidget, "TabSheetZur");
    PageControl1->addTab(TabSheetZur, QStringLiteral("ZUR"));
    auto* zur = new QGridLayout(TabSheetZur);
    ComboBoxBarProportions = platform::MakeCombo(TabSheetZur, "ComboBoxBarProportions",
                                                 {"(Close-Open)/(High-Low)", "(Close-Open)/Close"});
    ComboBoxEfficiency = platform::MakeCombo(TabSheetZur, "ComboBoxEfficiency",
                                             {"% (relative changes)", "$ (absolute changes)"});
    CheckListIndexes = Named(new QListWidget(TabSheetZur), "CheckListIndexes");
    CheckListIndexes->setProperty("checkList", true);
    // Items run down a column and wrap into the next one, and Adjust lays them out again whenever
    // the list is resized.
    CheckListIndexes->setFlow(QListView::TopToBottom);
    CheckListIndexes->setWrapping(true);
    CheckListIndexes->setResizeMode(QListView::Adjust);
    // Row k stands for value kind k, and LoadControls and ReadControls use the row number as the
    // bit in UseIndexes. Sorting the list or inserting rows would break that match.
    for (int k = 0; k < ValueKindCount; ++k) {
        auto* item = new QListWidgetItem(U(ValueKindNames[static_cast<std::size_t>(k)]), CheckListIndexes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so one is set here even though
        // LoadControls sets the real one later.
        item->setCheckState(Qt::Unchecked);
    }
    BitBtnCheckAll = platform::MakeButton(TabSheetZur, "BitBtnCheckAll", "Check All");
    BitBtnUncheckAll = platform::MakeButton(TabSheetZur, "BitBtnUncheckAll", "Uncheck All");
    zur->addWidget(new QLabel(QStringLiteral("CO in Price Bar Proportions"), TabSheetZur), 0, 0);
    zur->addWidget(ComboBoxBarProportions, 0, 1, 1, 2);
    zur->addWidget(new QLabel(QStringLiteral("In Efficiency Test calculate"), TabSheetZur), 1, 0);
    zur->addWidget(ComboBoxEfficiency, 1, 1, 1, 2);
    zur->addWidget(new QLabel(QStringLiteral("Use Indexes"), TabSheetZur), 2, 0);
    zur->addWidget(BitBtnCheckAll, 2, 1);
    zur->addWidget(BitBtnUncheckAll, 2, 2);
    zur->addWidget(CheckListIndexes, 3, 0, 1, 3);
    zur->setRowStretch(3, 1);
    connect(BitBtnCheckAll, &QPushButton::clicked, this, [this] { BitBtnCheckAllClick(); });
    connect(BitBtnUncheckAll, &QPushButton::clicked, this, [this] { BitBtnUncheckAllClick(); });

    // "Neural Net".
    TabSheetNeuralNet = Named(new QWidget, "TabSheetNeuralNet");
    PageControl1->addTab(TabSheetNeuralNet, QStringLiteral("Neural Net"));
    auto* nn = new QGridLayout(TabSheetNeuralNet);
    const std::array<const char*, 4> noiseCaptions = {"Noise(%Close-Prev Close)", "Noise(ROC2)",
                                                      "Noise(%RPO)", "Noise(Oscillator)"};
    // Field i belongs to Noise[i] in the options record, so the captions have to keep the order of
    // that array.
    for (std::size_t i = 0; i < noiseCaptions.size(); ++i) {
        const std::string name = "SpinEditNoise" + std::to_string(i);
        SpinEditNoise[i] = platform::MakeNumber(TabSheetNeuralNet, name.c_str(), 0, 1000, 0, 4, 0.001);
        nn->addWidget(new QLabel(QString::fromLatin1(noiseCaptions[i]), TabSheetNeuralNet), int(i), 0);
        nn->addWidget(SpinEditNoise[i], int(i), 1);
        // The first three noises are percentages; the fourth, for the oscillator, carries no unit.
        if (i < 3) nn->addWidget(new QLabel(QStringLiteral("%"), TabSheetNeuralNet), int(i), 2);
    }
    ComboBoxFuzzy =
        platform::MakeCombo(TabSheetNeuralNet, "ComboBoxFuzzy", {"Bell", "Triangle", "Rectangle"});
    SpinEditMFImp = platform::MakeNumber(TabSheetNeuralNet, "SpinEditMFImp", 0, 1000, 0, 4, 0.001);
    // The text is masked on screen and is not part of TOptionsDialogValues: neither LoadControls
    // nor ReadControls touches it, and it takes effect only through the button beside it.
    EditFuzzyId = Named(new QLineEdit(TabSheetNeuralNet), "EditFuzzyId");
    EditFuzzyId->setEchoMode(QLineEdit::Password);
    BitBtnFuzzyOk = platform::MakeButton(TabSheetNeuralNet, "BitBtnFuzzyOk", "ok");
    SpinEditVarianceNN = platform::MakeNumber(TabSheetNeuralNet, "SpinEditVarianceNN", 0, 100, 0, 4, 0.001);
    SpinEditVarianceLinear =
        platform::MakeNumber(TabSheetNeuralNet, "SpinEditVarianceLinear", 0, 100, 0, 4, 0.001);
    ComboBoxSpectrumFast = platform::MakeCombo(TabSheetNeuralNet, "ComboBoxSpectrumFast",
                                               {"Create Linear Model", "Create Neural Net Model"});
    CheckBoxWavelets =
        platform::MakeCheck(TabSheetNeuralNet, "CheckBoxWavelets", "Do SubOptimization for Wavelets events");
    nn->addWidget(new QLabel(QStringLiteral("Fuzzy Membership Function"), TabSheetNeuralNet), 4, 0);
    nn->addWidget(ComboBoxFuzzy, 4, 1, 1, 2);
    nn->addWidget(new QLabel(QStringLiteral("MF Imp"), TabSheetNeuralNet), 5, 0);
    nn->addWidget(SpinEditMFImp, 5, 1);
    nn->addWidget(new QLabel(QStringLiteral("Fuzzy ID"), TabSheetNeuralNet), 6, 0);
    nn->addWidget(EditFuzzyId, 6, 1);
    nn->addWidget(BitBtnFuzzyOk, 6, 2);
    auto* variance = new QGroupBox(QStringLiteral("Random Weights Variance"), TabSheetNeuralNet);
    auto* vf = new QFormLayout(variance);
    vf->addRow(QStringLiteral("Neural Net"), SpinEditVarianceNN);
    vf->addRow(QStringLiteral("Linear Model"), SpinEditVarianceLinear);
    nn->addWidget(variance, 7, 0, 1, 3);
    nn->addWidget(new QLabel(QStringLiteral("Spectrum Fast Solution"), TabSheetNeuralNet), 8, 0);
    nn->addWidget(ComboBoxSpectrumFast, 8, 1, 1, 2);
    nn->addWidget(CheckBoxWavelets, 9, 0, 1, 3);
    // A group of its own, so that ShowAstronomyControls can hide the three model boxes together
    // when the astronomy feature is off.
    GroupBoxModels = Named(new QGroupBox(QStringLiteral("Models"), TabSheetNeuralNet), "GroupBoxModels");
    auto* models = new QFormLayout(GroupBoxModels);
    const std::array<const char*, 3> modelCaptions = {"Composite", "FAM (Floating Angle Model)",
                                                      "Dynamic Model"};
    for (std::size_t i = 0; i < modelCaptions.size(); ++i) {
        const std::string name = "ComboBoxModelVersion" + std::to_string(i);
        // The stored number is the item's index, one less than the caption says: "Version 1" is 0
        // and "Version 2" is 1.
        ComboBoxModelVersions[i] =
            platform::MakeCombo(GroupBoxModels, name.c_str(), {"Version 1", "Version 2"}, 1);
        models->addRow(QString::fromLatin1(modelCaptions[i]), ComboBoxModelVersions[i]);
    }
    nn->addWidget(GroupBoxModels, 0, 3, 8, 1);
    // The controls fill rows 0 to 9; the empty row 10 takes the spare height and keeps them
    // together at the top.
    nn->setRowStretch(10, 1);
    connect(BitBtnFuzzyOk, &QPushButton::clicked, this, [this] { BitBtnFuzzyOkClick(); });

    // "Spectrum".
    TabSheetSpectrum = Named(new QWidget, "TabSheetSpectrum");
    PageControl1->addTab(TabSheetSpectrum, QStringLiteral("Spectrum"));
    auto* spectrum = new QFormLayout(TabSheetSpectrum);
    ComboBoxSpectrumLbc = platform::MakeCombo(TabSheetSpectrum, "ComboBoxSpectrumLbc",
                                              {"Do nothing", "Gray window", "Recalculate"});
    spectrum->addRow(QStringLiteral("When LBC changed"), ComboBoxSpectrumLbc);

    // "Memory and Fast ephemeris".
    TabSheetMemory = Named(new QWidget, "TabSheetMemory");
    PageControl1->addTab(TabSheetMemory, QStringLiteral("Memory and Fast ephemeris"));
    auto* memory = new QGridLayout(TabSheetMemory);
    // A spin box forces its value into its range, so a stored capacity outside these limits is
    // shown changed. LoadControls remembers the shown number for that reason, and ReadControls
    // compares against it.
    SpinEditCapacity = platform::MakeSpin(TabSheetMemory, "SpinEditCapacity", OptionsBarCapacityMin,
                                          MaxBarCapacity, OptionsBarCapacityMin);
    SpinEditCapacity->setSingleStep(OptionsBarCapacityStep);
    LabelCapacityMillions = Named(new QLabel(TabSheetMemory), "LabelCapacityMillions");
    LabelCapacityMemory = Named(new QLabel(TabSheetMemory), "LabelCapacityMemory");
    auto* fast = new QGroupBox(QStringLiteral("Fast Ephemewris"), TabSheetMemory);
    auto* ff = new QGridLayout(fast);
    SpinEditSince =
        platform::MakeSpin(fast, "SpinEditSince", FastEphemerisYearMin, FastEphemerisYearMax, 1950);
    SpinEditTill = platform::MakeSpin(fast, "SpinEditTill", FastEphemerisYearMin, FastEphemerisYearMax, 2030);
    BitBtnRecreate = platform::MakeButton(fast, "BitBtnRecreate", "Recreate");
    ff->addWidget(new QLabel(QStringLiteral("since"), fast), 0, 0);
    ff->addWidget(SpinEditSince, 0, 1);
    ff->addWidget(new QLabel(QStringLiteral("till"), fast), 0, 2);
    ff->addWidget(SpinEditTill, 0, 3);
    ff->addWidget(BitBtnRecreate, 0, 4);
    memory->addWidget(SpinEditCapacity, 0, 0);
    memory->addWidget(LabelCapacityMillions, 0, 1);
    memory->addWidget(LabelCapacityMemory, 1, 0, 1, 2);
    memory->addWidget(fast, 2, 0, 1, 2);
    memory->setRowStretch(3, 1);
    connect(SpinEditCapacity, &QSpinBox::valueChanged, this, [this] { CapacityChanged(); });
    // The years are applied by this button straight away, without OK; OK also reads the two fields
    // into the options record.
    connect(BitBtnRecreate, &QPushButton::clicked, this, [this] { BitBtnRecreateClick(); });

    // "e-Signal".
    TabSheetESignal = Named(new QWidget, "TabSheetESignal");
    PageControl1->addTab(TabSheetESignal, QStringLiteral("e-Signal"));
    auto* esignal = new QGridLayout(TabSheetESignal);
    CheckBoxSpecificTime = platform::MakeCheck(TabSheetESignal, "CheckBoxSpecificTime", "use specific time");
    TimeEditMin = TimeOfDay(TabSheetESignal, "TimeEditMin");
    TimeEditMax = TimeOfDay(TabSheetESignal, "TimeEditMax");
    esignal->addWidget(CheckBoxSpecificTime, 0, 0, 1, 2);
    esignal->addWidget(TimeEditMin, 1, 0);
    esignal->addWidget(TimeEditMax, 1, 1);
    esignal->setRowStretch(2, 1);
}

// Runs once, at the end of the constructor. The lists have to be filled before LoadControls, which
// can only choose items that are already there, and the feature set is applied last, when all the
// controls hold their values.
void TSS_MTOptions::FormCreate()
{
    // Stays set after this method ends and is cleared in FormShow. Until then, selecting the
    // current family in the list does not write back to MainWindowFont.
    loading_ = true;
    // 1. The eclipse finder's texts of the solar eclipses before and after now; the flag cleared.
    const TNearestEclipses eclipses =
        NearestSolarEclipses(LocalClockCenturies(platform::LocalTimeNow()), ProgramChartComputeOptions());
    LabelLastEclipse->setText(platform::ToUnicode(eclipses.Last.Text));
    LabelNextEclipse->setText(platform::ToUnicode(eclipses.Next.Text));
    AstroChanged = false;
    // 2. The sidereal modes and the house systems.
    for (const char* name : AyanamsaSystemNames)
        ComboBoxSidereal->addItem(QString::fromLatin1(name));
    for (const char* name : HouseSystemNames)
        ComboBoxHouseSystem->addItem(QString::fromLatin1(name));
    // 3. The time style as it is now.
    savedTimeStyle_ = TextOptions().DateOrder;
    // 4. The installed font families, the main window's selected.
    savedFontName_ = MainWindowFont.Name;
    const QStringList families = QFontDatabase::families();
    ListBoxFonts->addItems(families);
    // MatchFixedString compares the whole name without regard to case. When the main window's
    // family is not installed nothing is selected here, and FontChanged does nothing while the
    // list has no current item.
    const auto found = ListBoxFonts->findItems(U(MainWindowFont.Name), Qt::MatchFixedString);
    if (!found.isEmpty()) ListBoxFonts->setCurrentItem(found.front());
    // 5. Every control from its program-wide value.
    LoadControls(ProgramOptionsValues());
    // 6. The astronomy page by the feature set; setting the box acts as a click (5120 is broadcast).
    const bool astro = HasProgramFeature(AstronomyFeatureMember);
    // toggled is emitted only when the state really changes. If the box already agrees with the
    // feature set, the handler is called directly and setChecked then does nothing; if it differs,
    // setChecked triggers the handler. Either way it runs exactly once: an unchecked box with the
    // feature off takes the first path, with the feature on the second.
    if (CheckBoxUseAstro->isChecked() == astro) CheckBoxUseAstroClick();
    CheckBoxUseAstro->setChecked(astro);
}

// Qt calls this each time the dialog is shown, so the font controls are refreshed on every showing
// and not only at construction.
void TSS_MTOptions::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Brings the size and bold controls in line with MainWindowFont and then clears loading_; from
// here on a change in the font controls counts as the user's.
void TSS_MTOptions::FormShow()
{
    // Without the flag, setting the size would run FontChanged while the bold box still shows its
    // old state, and that state would overwrite the font's style.
    loading_ = true;
    CheckBoxChinese->setEnabled(GlyphLibraryLoaded());
    SpinEditFontSize->setValue(MainWindowFont.Size);
    CheckBoxBold->setChecked((MainWindowFont.Style & FontStyleBold) != 0);
    loading_ = false;
}

// Shows v in the controls and keeps a copy in loaded_ as the base for ReadControls.
// CheckBoxUseAstro is left out, because FormCreate sets it from the feature set.
void TSS_MTOptions::LoadControls(const TOptionsDialogValues& v)
{
    // The earlier state is put back at the end instead of false, so that the call from FormCreate
    // leaves the guard on until FormShow.
    const bool wasLoading = loading_;
    loading_ = true;
    loaded_ = v;
    CheckBoxChinese->setChecked(v.ChineseWindows);
    CheckBoxMac->setChecked(v.ThisIsMac);
    ChooseItem(ComboBoxHouseSystem, v.HouseSystem);
    CheckBoxParallax->setChecked(v.Parallax);
    CheckBoxAberration->setChecked(v.Aberration);
    ChooseItem(ComboBoxMoonNode, v.MoonNode);
    ChooseItem(ComboBoxSidereal, v.SiderealMode);
    ChooseItem(ComboBoxPlanetaryHours, v.PlanetaryHours);
    CheckBoxRefraction->setChecked(v.Refraction);
    ChooseItem(ComboBoxEclipseSearch, v.EclipseSearch);
    // The field holds whole percents while the stored value may have a fraction. With 49.6 stored
    // the field shows 50 and shownCoverage_ becomes 50; if the user leaves it alone, ReadControls
    // keeps 49.6.
    SpinEditCoverage->setValue(static_cast<int>(std::nearbyint(v.MinCoverage)));
    shownCoverage_ = SpinEditCoverage->value();
    // Box k shows bit k: a mask of 5, binary 101, checks Total and Partial.
    for (std::size_t k = 0; k < CheckBoxEclipseKinds.size(); ++k)
        CheckBoxEclipseKinds[k]->setChecked((v.EclipseKinds >> k) & 1u);
    // Called directly because the box emits no signal when its index stays the same, and the panel
    // of kinds would then keep a visibility that may not fit.
    EclipseSearchChanged();
    CheckBoxTradeDaysNN->setChecked(v.TradeDaysOnlyForNN);
    ChooseItem(ComboBoxBarProportions, v.BarBodyProportion);
    ChooseItem(ComboBoxEfficiency, v.EfficiencyTestKind);
    for (int k = 0; k < CheckListIndexes->count(); ++k)
        CheckListIndexes->item(k)->setCheckState(
            v.UseIndexes.test(static_cast<std::size_t>(k)) ? Qt::Checked : Qt::Unchecked);
    for (std::size_t i = 0; i < SpinEditNoise.size(); ++i)
        SpinEditNoise[i]->setValue(v.Noise[i]);
    ChooseItem(ComboBoxFuzzy, v.FuzzyMembership);
    SpinEditMFImp->setValue(v.MFImp);
    SpinEditVarianceNN->setValue(v.NeuralNetVariance);
    SpinEditVarianceLinear->setValue(v.LinearModelVariance);
    ChooseItem(ComboBoxSpectrumFast, v.SpectrumFastSolution);
    CheckBoxWavelets->setChecked(v.SubOptimizationForWavelets);
    for (std::size_t i = 0; i < ComboBoxModelVersions.size(); ++i)
        ChooseItem(ComboBoxModelVersions[i], v.ModelVersions[i]);
    ChooseItem(ComboBoxSpectrumLbc, v.SpectrumWhenLbcChanged);
    SpinEditCapacity->setValue(v.BarCapacity);
    // Read back from the field and not taken from v, since the field may have forced the number
    // into its range.
    shownCapacity_ = SpinEditCapacity->value();
    // Fills the two labels even when the capacity equals the number the field already had, in
    // which case valueChanged is not emitted.
    CapacityChanged();
    SpinEditSince->setValue(v.FastSince);
    SpinEditTill->setValue(v.FastTill);
    CheckBoxSpecificTime->setChecked(v.UseSpecificTime);
    TimeEditMin->setTime(HoursToTime(v.TimeMinHours));
    TimeEditMax->setTime(HoursToTime(v.TimeMaxHours));
    SpinEditFontScale->setValue(v.FontScale);
    loading_ = wasLoading;
}

// Starts from the loaded record, so whatever the controls cannot show, or show only rounded or
// limited, keeps its loaded value. Nothing is stored here; BitBtn1Click decides what happens to
// the result.
TOptionsDialogValues TSS_MTOptions::ReadControls() const
{
    TOptionsDialogValues v = loaded_;
    v.ChineseWindows = CheckBoxChinese->isChecked();
    v.UseAstro = CheckBoxUseAstro->isChecked();
    v.ThisIsMac = CheckBoxMac->isChecked();
    v.HouseSystem = ComboBoxHouseSystem->currentIndex();
    v.Parallax = CheckBoxParallax->isChecked();
    v.Aberration = CheckBoxAberration->isChecked();
    // Anything but the second item, also no selection at all, counts as 0, True.
    v.MoonNode = ComboBoxMoonNode->currentIndex() == 1 ? 1 : 0;
    v.SiderealMode = ComboBoxSidereal->currentIndex();
    // currentIndex is -1 when nothing is selected. Here the loaded value is then kept, while the
    // fields below that use std::max fall back to 0, the first item.
    v.PlanetaryHours = ComboBoxPlanetaryHours->currentIndex() < 0 ? loaded_.PlanetaryHours
                                                                  : ComboBoxPlanetaryHours->currentIndex();
    v.Refraction = CheckBoxRefraction->isChecked();
    v.EclipseSearch = ComboBoxEclipseSearch->currentIndex();
    // Compared with the number first shown, not with the stored value: 50 shown for 49.6 is no
    // edit, but 51 is and replaces it.
    if (SpinEditCoverage->value() != shownCoverage_) v.MinCoverage = SpinEditCoverage->value();
    // The mask is built afresh from the boxes, also when their panel is hidden, because hiding
    // does not change their check states.
    v.EclipseKinds = 0;
    for (std::size_t k = 0; k < CheckBoxEclipseKinds.size(); ++k)
        if (CheckBoxEclipseKinds[k]->isChecked()) v.EclipseKinds |= static_cast<std::uint8_t>(1u << k);
    v.TradeDaysOnlyForNN = CheckBoxTradeDaysNN->isChecked();
    v.BarBodyProportion = std::max(0, ComboBoxBarProportions->currentIndex());
    v.EfficiencyTestKind = std::max(0, ComboBoxEfficiency->currentIndex());
    // The copy still holds the loaded bits, and the loop below only sets bits; without the reset
    // an unchecked index would stay in use.
    v.UseIndexes.reset();
    for (int k = 0; k < CheckListIndexes->count(); ++k)
        if (CheckListIndexes->item(k)->checkState() == Qt::Checked)
            v.UseIndexes.set(static_cast<std::size_t>(k));
    for (std::size_t i = 0; i < SpinEditNoise.size(); ++i)
        v.Noise[i] = SpinEditNoise[i]->value();
    v.FuzzyMembership = std::max(0, ComboBoxFuzzy->currentIndex());
    v.MFImp = SpinEditMFImp->value();
    v.NeuralNetVariance = SpinEditVarianceNN->value();
    v.LinearModelVariance = SpinEditVarianceLinear->value();
    v.SpectrumFastSolution = std::max(0, ComboBoxSpectrumFast->currentIndex());
    v.SubOptimizationForWavelets = CheckBoxWavelets->isChecked();
    for (std::size_t i = 0; i < ComboBoxModelVersions.size(); ++i)
        v.ModelVersions[i] = std::max(0, ComboBoxModelVersions[i]->currentIndex());
    v.SpectrumWhenLbcChanged = std::max(0, ComboBoxSpectrumLbc->currentIndex());
    // The same test as for the coverage: a stored capacity outside the field's range survives OK
    // unless the user changes the number.
    if (SpinEditCapacity->value() != shownCapacity_) v.BarCapacity = SpinEditCapacity->value();
    v.FastSince = SpinEditSince->value();
    v.FastTill = SpinEditTill->value();
    v.UseSpecificTime = CheckBoxSpecificTime->isChecked();
    v.TimeMinHours = TimeToHours(TimeEditMin->time());
    v.TimeMaxHours = TimeToHours(TimeEditMax->time());
    v.FontScale = SpinEditFontScale->value();
    return v;
}

// The dialog can also end without its Cancel button, for example by the window's close box. The
// font may already have been changed on the main window by then, so the restoring code of
// BitBtn2Click is run here; restored_ keeps it from running a second time after a real Cancel.
int TSS_MTOptions::ShowModal()
{
    restored_ = false;
    const int result = platform::RunModal(*this);
    if (result != platform::mrOk && !restored_) BitBtn2Click();
    return result;
}

// Applies the font to the main window as a live preview. MainWindowFont itself is changed, not a
// copy, which is why BitBtn2Click has something to put back.
void TSS_MTOptions::FontChanged()
{
    if (loading_ || ListBoxFonts->currentItem() == nullptr) return;
    MainWindowFont.Name = platform::FromUnicode(ListBoxFonts->currentItem()->text());
    MainWindowFont.Size = SpinEditFontSize->value();
    // Only the bold bit is set or cleared; the other style bits of the main window's font are
    // kept.
    if (CheckBoxBold->isChecked())
        MainWindowFont.Style |= FontStyleBold;
    else
        MainWindowFont.Style &= static_cast<std::uint8_t>(~FontStyleBold);
    if (mainWindow_) mainWindow_->setFont(MainWindowQFont());
}

void TSS_MTOptions::CheckBoxUseAstroClick()
{
    // The feature set has to be replaced first, because ShowAstronomyControls asks
    // HasProgramFeature and does not look at the box.
    ProgramFeatureSet = FeatureSetForAstro(CheckBoxUseAstro->isChecked());
    ShowAstronomyControls();
    ApplySettingsOf(nullptr);
}

// Hides the Astronomy tab and the model versions when the feature is off. The hidden controls keep
// their values, and ReadControls still reads them.
void TSS_MTOptions::ShowAstronomyControls()
{
    const bool astro = HasProgramFeature(AstronomyFeatureMember);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetAstronomy), astro);
    GroupBoxModels->setVisible(astro);
}

void TSS_MTOptions::CapacityChanged()
{
    const int capacity = SpinEditCapacity->value();
    LabelCapacityMillions->setText(U(BarCapacityMillionsText(capacity)));
    LabelCapacityMemory->setText(U(BarCapacityMemoryText(capacity)));
}

// The kinds of eclipse can be chosen only for a search anywhere on the Earth; for a particular
// place the panel is hidden and its check marks are left as they are.
void TSS_MTOptions::EclipseSearchChanged()
{
    PanelEclipseKinds->setVisible(ComboBoxEclipseSearch->currentIndex() == EclipseAnywhere);
}

// Marks the astro series as changed every time, since no answer from EditRulerships is looked at.
// OK then asks before the model windows are closed, even if the user altered nothing in that
// dialog.
void TSS_MTOptions::BitBtnRulershipClick()
{
    EditRulerships(font());
    AstroChanged = true;
}

void TSS_MTOptions::BitBtnOrbisClick()
{
    // Tested again although the button is disabled without the function, so that a direct call of
    // this handler does nothing when it is not set.
    if (!AstrologySettingsDialogs().Orbs) return;
    if (AstrologySettingsDialogs().Orbs(font())) AstroChanged = true;
}

void TSS_MTOptions::BitBtnAstroFontClick()
{
    if (!AstrologySettingsDialogs().Fonts) return;
    if (AstrologySettingsDialogs().Fonts(font())) AstroChanged = true;
}

void TSS_MTOptions::BitBtnPictureFormulaClick()
{
    if (!AstrologySettingsDialogs().PictureFormula) return;
    AstrologySettingsDialogs().PictureFormula(font());
    AstroChanged = true; // whatever the answer
}

// Works on the history's own trade time and does not wait for OK. MarkCustomTradeTime follows
// whatever the user did in the window, and without a history the button does nothing.
void TSS_MTOptions::BitBtnTradeDaysClick()
{
    if (history_ == nullptr) return;
    EditTradeTime(history_->TradeTime, "");
    MarkCustomTradeTime(*history_);
}

// Changes only the check marks; UseIndexes follows when OK reads the list, so Cancel leaves the
// stored set as it was.
void TSS_MTOptions::BitBtnCheckAllClick()
{
    for (int k = 0; k < CheckListIndexes->count(); ++k)
        CheckListIndexes->item(k)->setCheckState(Qt::Checked);
}

void TSS_MTOptions::BitBtnUncheckAllClick()
{
    for (int k = 0; k < CheckListIndexes->count(); ++k)
        CheckListIndexes->item(k)->setCheckState(Qt::Unchecked);
}

// Hands the typed text over at once; closing the options dialog with OK is not needed.
void TSS_MTOptions::BitBtnFuzzyOkClick()
{
    ApplyFuzzyId(platform::FromUnicode(EditFuzzyId->text()));
}

// The years are written first because RebuildFastEphemeris takes no arguments, so the new span has
// to be in the options before it is called.
void TSS_MTOptions::BitBtnRecreateClick()
{
    FastEphemerisOptions().FirstYear = SpinEditSince->value();
    FastEphemerisOptions().LastYear = SpinEditTill->value();
    RebuildFastEphemeris();
}

// Goes from checks to storing, and each early return leaves the dialog open with the user's
// entries, because no modal result has been set yet. AstroChanged is settled before
// StoreOptionsValues puts the new values in place, and the caller reads it once ShowModal has
// returned mrOk.
void TSS_MTOptions::BitBtn1Click()
{
    // One snapshot serves all the steps, so what the user confirms is also what is compared and
    // stored.
    const TOptionsDialogValues v = ReadControls();
    // A change of the astro series closes every model window: the user says so first (No keeps them,
    // with nothing stored, so that the work can be saved or the change cancelled).
    if ((AstroChanged || OptionsChangeAstroSeries(v)) && !ConfirmCloseModelWindows(AstroChangeQuestion))
        return;
    // 1. The font scale (only a stored value outside the field's range differs).
    if (v.FontScale != ControlScalePercent) {
        platform::MessageBox(FontScaleChangedMessage, "");
        ControlScalePercent = static_cast<std::uint8_t>(v.FontScale);
    }
    // 2. A new bar capacity goes to its file for the next start; a file that cannot be written stops
    // OK here, with nothing further stored.
    if (v.BarCapacity != BarCapacity) {
        // Only a FileError is handled here; its text is shown to the user, and any other exception
        // passes on to the caller.
        try {
            WriteBarCapacityFile(v.BarCapacity);
        } catch (const platform::FileError& e) {
            platform::ShowMessage(e.what());
            return;
        }
        platform::ShowMessage(BarCapacityRestartMessage(v.BarCapacity));
    }
    // 3. Whether the astro series must be recomputed (a button may have said so already).
    if (OptionsChangeAstroSeries(v)) AstroChanged = true;
    // 4. Every value into its place.
    StoreOptionsValues(v);
    // 5.
    RepaintMainWindow();
    SetModalResult(platform::mrOk);
}

// Undoes the live preview: the saved family name goes back into MainWindowFont and the main window
// gets the font built from it. It serves both the Cancel button and ShowModal, which calls it
// after the dialog has ended in some other way.
void TSS_MTOptions::BitBtn2Click()
{
    // Tells ShowModal that the restoring is done, so that it does not call this method again.
    restored_ = true;
    TextOptions().DateOrder = savedTimeStyle_;
    MainWindowFont.Name = savedFontName_;
    if (mainWindow_) mainWindow_->setFont(MainWindowQFont());
    RepaintMainWindow();
    if (chartBox_) chartBox_->update();
    SetModalResult(platform::mrCancel);
}

// update() only asks for a repaint, which Qt does later in the event loop and merges with other
// requests, so calling this more than once costs little.
void TSS_MTOptions::RepaintMainWindow()
{
    if (mainWindow_) mainWindow_->update();
}

} // namespace qv
