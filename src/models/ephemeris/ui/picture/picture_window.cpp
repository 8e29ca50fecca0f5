/*
 * Drives the window in which the user builds a sum of planetary longitudes (the picture), marks
 * two points on the main chart with the mouse and gets the moments when the picture has advanced
 * by a step. Data runs one way: the definition's terms go to Picture, BitBtn1Click samples them
 * over the price history, Recalculate turns samples, points and control values into times, wave
 * and effectiveness, and DrawOnChart paints the result when the main window asks. The window owns
 * no part of the chart, so it asks for repaints and for the mouse by broadcast messages. Two
 * sentinels tell what exists: P1x of -10000 means no point is drawn, and an EmptyValue in
 * Picture.T1 means there is nothing to calculate times from. Samples must be built before times
 * can be calculated, and ReadControls must run before Settings or Look is used.
 */
#include "models/ephemeris/ui/picture/picture_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/dms.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/picture/picture_tests.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

// The two indicator set-ups the window calculates with: Oscillator supplies the curve that
// CalcWave fits, Zigzag the turning points for the effectiveness test and the random search. The
// window creates the holder in its constructor and deletes it in its destructor.
struct TIndicatorDescriptorHolder
{
    TIndicatorDescriptor Oscillator = DefaultRpoDescriptor;
    TIndicatorDescriptor Zigzag = ZigzagSettings;
};

// Returns a reference to a static function object, so other code can assign a real editor to it.
// Until then the default returns false, which BitBtn4Click takes as "nothing changed" and so does
// not recalculate.
ZigzagEditorFunction& ZigzagParameterEditor()
{
    static ZigzagEditorFunction editor = [](QWidget*, TFindDynamic*, TIndicatorDescriptor&) { return false; };
    return editor;
}

// A replaceable source of body positions in the same style: the default reads the global planetary
// time. Source is the index of the "Geo"/"Helio" box, 0 or 1, and the coordinates are decimal
// degrees, already converted by the caller.
PicturePositionsFactory& PicturePositionsSource()
{
    static PicturePositionsFactory source = [](int Source, double Longitude, double Latitude) {
        return PlanetaryTimePositions(GlobalPlanetaryTime(), Source, Longitude, Latitude);
    };
    return source;
}

// Builds the controls first, then connects the handlers, and reads the settings file last. Initial
// values are set before any recalculating handler is connected, so construction itself starts no
// calculation; keep that order when adding a control.
TSS_Pl_Pict10A::TSS_Pl_Pict10A(platform::Form* owner) : TPredictorFormActiveMouse(owner)
{
    // Closing destroys the object, which is why closeEvent refuses to close while a build is still
    // running on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromLatin1(PictureWindowCaption));
    resize(355, 236);
    auto* top = new QVBoxLayout(this);
    auto* row1 = new QHBoxLayout;
    top->addLayout(row1);
    BitBtn2 = Named(new QToolButton(this), "BitBtn2");
    BitBtn2->setText(QStringLiteral("Set pointer for Main Screen"));
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // The index is stored as Settings.StepMode: 0 takes the step from the two drawn points, 1
    // takes it from SpinEdit4.
    ComboBox1->addItems({QStringLiteral("Variable step"), QStringLiteral("Fixes step")});
    SpinEdit4 = Named(new QDoubleSpinBox(this), "SpinEdit4");
    SpinEdit4->setRange(-1000000, 1000000);
    SpinEdit4->setDecimals(7);
    SpinEdit4->setValue(15);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Step"), this), "BitBtn3");
    row1->addWidget(BitBtn2), row1->addWidget(ComboBox1),
        row1->addWidget(new QLabel(QStringLiteral("Step"), this));
    row1->addWidget(SpinEdit4), row1->addWidget(BitBtn3);
    auto* row2 = new QHBoxLayout;
    top->addLayout(row2);
    Initial = Named(new QDoubleSpinBox(this), "Initial");
    Initial->setRange(-360, 360);
    Initial->setDecimals(4);
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    ComboBox3->setFont(platform::WidgetFont(GlyphFontName));
    // The glyph table is read from element 1, while the box counts from 0. Index 0 is therefore
    // the first sign, and index times 30 gives the sign's starting degree, 0 to 330.
    for (int s = 1; s <= 12; ++s)
        ComboBox3->addItem(platform::ToUnicode(SignGlyphs[static_cast<std::size_t>(s)]));
    BitBtn7 = Named(new QPushButton(QStringLiteral("Initial+step"), this), "BitBtn7");
    row2->addWidget(new QLabel(QStringLiteral("Initial"), this)), row2->addWidget(Initial);
    row2->addWidget(ComboBox3), row2->addWidget(BitBtn7);
    // The picture.
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    top->addWidget(Edit1);
    auto* pic = new QGridLayout;
    top->addLayout(pic);
    SpeedButton6 = Named(new QToolButton(this), "SpeedButton6");
    SpeedButton6->setCheckable(true);
    SpeedButton6->setText(QStringLiteral("+"));
    SpeedButton10 = Named(new QToolButton(this), "SpeedButton10");
    SpeedButton10->setCheckable(true);
    SpeedButton10->setText(QStringLiteral("X"));
    SpinEditCoefficient = Named(new QSpinBox(this), "SpinEdit2");
    SpinEditCoefficient->setRange(1, 100);
    pic->addWidget(SpeedButton6, 0, 0), pic->addWidget(SpeedButton10, 0, 1),
        pic->addWidget(SpinEditCoefficient, 0, 2);
    // Ten body buttons in two rows of five below the coefficient row: body 7 goes to row 1 + 7 / 5
    // = 2, column 7 % 5 = 2. The body number is captured by value, so each button keeps its own.
    for (int b = 0; b < 10; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton_%1").arg(b));
        button->setText(platform::SymbolText(BodyGlyphs[static_cast<std::size_t>(b)]));
        QObject::connect(button, &QToolButton::clicked, this, [this, b] { SpeedButtonPlanet(b); });
        BodyButtons.push_back(button);
        pic->addWidget(button, 1 + b / 5, b % 5);
    }
    auto* row3 = new QHBoxLayout;
    top->addLayout(row3);
    auto* clear = Named(new QPushButton(QStringLiteral("Clear Picture"), this), "SpeedButton1");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("Geo"), QStringLiteral("Helio")});
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    // OK is enabled only while there is a formula whose samples may be out of date; BitBtn3Click
    // and BitBtn7Click read this state to decide whether to build first.
    BitBtn1->setEnabled(false);
    row3->addWidget(clear), row3->addWidget(ComboBox2), row3->addWidget(BitBtn1);
    // The view.
    auto* row4 = new QHBoxLayout;
    top->addLayout(row4);
    ComboBox5 = Named(new QComboBox(this), "ComboBox5");
    ComboBox5->addItems({QStringLiteral("point step"), QStringLiteral("point posit.")});
    SpinEditBack = Named(new QSpinBox(this), "SpinEdit1");
    SpinEditForward = Named(new QSpinBox(this), "SpinEdit3");
    for (QSpinBox* s : {SpinEditBack, SpinEditForward})
        s->setRange(0, 1000), s->setValue(10);
    CheckBoxMark = Named(new QCheckBox(QStringLiteral("Mark degrees"), this), "CheckBox1");
    CheckBoxMark->setChecked(true);
    CheckBoxLongitude = Named(new QCheckBox(QStringLiteral("Longitude"), this), "CheckBox2");
    CheckBoxWave = Named(new QCheckBox(QStringLiteral("Wave"), this), "CheckBox3");
    row4->addWidget(ComboBox5), row4->addWidget(new QLabel(QStringLiteral("Back steps"), this));
    row4->addWidget(SpinEditBack), row4->addWidget(new QLabel(QStringLiteral("Foward"), this));
    row4->addWidget(SpinEditForward);
    auto* row5 = new QHBoxLayout;
    top->addLayout(row5);
    row5->addWidget(CheckBoxMark), row5->addWidget(CheckBoxLongitude), row5->addWidget(CheckBoxWave);
    // Presets, export and the library.
    auto* row6 = new QHBoxLayout;
    top->addLayout(row6);
    BitBtn8 = Named(new QToolButton(this), "BitBtn8");
    BitBtn8->setText(QStringLiteral("Presets"));
    BitBtn8->setPopupMode(QToolButton::InstantPopup);
    auto* presets = new QMenu(BitBtn8);
    const char* presetNames[] = {"Ingress to first degree of Aries",
                                 "Ingress to first degree of Aries, Taurus, Gemini ...",
                                 "0 Aries, 15 Aries, 0 Taurus, 15 Taurus ..."};
    for (int k = 0; k < 3; ++k)
        QObject::connect(presets->addAction(QString::fromLatin1(presetNames[k])), &QAction::triggered, this,
                         [this, k] { Preset(k); });
    BitBtn8->setMenu(presets);
    SpeedButton11 = Named(new QToolButton(this), "SpeedButton11");
    SpeedButton11->setText(QStringLiteral("Export"));
    SpeedButton8 = Named(new QPushButton(QStringLiteral("Add to Library"), this), "SpeedButton8");
    SpeedButton9 = Named(new QPushButton(QStringLiteral("From Library"), this), "SpeedButton9");
    BitBtn6 = Named(new QPushButton(QStringLiteral("R"), this), "BitBtn6");
    BitBtn6->setToolTip(QStringLiteral("Random Picture"));
    BitBtn6->hide();
    BitBtn5 = Named(new QPushButton(QStringLiteral("Search"), this), "BitBtn5");
    BitBtn5->hide();
    row6->addWidget(BitBtn8), row6->addWidget(SpeedButton11), row6->addWidget(SpeedButton8);
    row6->addWidget(SpeedButton9), row6->addWidget(BitBtn6), row6->addWidget(BitBtn5);
    // Wave, effectiveness test and random search.
    auto* tests = new QGridLayout;
    top->addLayout(tests);
    SpinEditOvertones = Named(new QSpinBox(this), "SpinEdit5");
    SpinEditOvertones->setRange(1, 50);
    SpinEditOvertones->setValue(4);
    ComboBoxAdjust = Named(new QComboBox(this), "ComboBox4");
    ComboBoxAdjust->addItems({QStringLiteral("whole price history"), QStringLiteral("selected interval")});
    ComboBoxAdjust->setCurrentIndex(1);
    auto* waveLabel = new QLabel(QStringLiteral("Wave: Amount overtones:"), this);
    tests->addWidget(waveLabel, 0, 0);
    tests->addWidget(SpinEditOvertones, 0, 1), tests->addWidget(ComboBoxAdjust, 0, 2);
    CheckBoxUse = Named(new QCheckBox(QStringLiteral("Use"), this), "CheckBox4");
    CheckBoxUse->setChecked(true);
    EditDT = Named(new QDoubleSpinBox(this), "NumInp1");
    EditDT->setRange(0.000001, 100000);
    EditDT->setDecimals(6);
    EditDT->setValue(10);
    SpinEditLast = Named(new QSpinBox(this), "SpinEdit9");
    SpinEditLast->setRange(2, 10000);
    SpinEditLast->setValue(10);
    tests->addWidget(CheckBoxUse, 1, 0), tests->addWidget(new QLabel(QStringLiteral("dT"), this), 1, 1);
    tests->addWidget(EditDT, 1, 2), tests->addWidget(new QLabel(QStringLiteral("Last"), this), 1, 3);
    tests->addWidget(SpinEditLast, 1, 4);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(40);
    PaintBox1->OnPaint = [this](QWidget* b, platform::Canvas& C) {
        PaintBox1Paint(C, {0, 0, b->width(), b->height()});
    };
    tests->addWidget(PaintBox1, 2, 0, 1, 5);
    SpinEditTerms = Named(new QSpinBox(this), "SpinEdit6");
    SpinEditTerms->setRange(1, 10);
    SpinEditTerms->setValue(3);
    SpinEditMaxCoeff = Named(new QSpinBox(this), "SpinEdit7");
    SpinEditMaxCoeff->setRange(1, 4);
    SpinEditMaxCoeff->setValue(3);
    SpinEditAnalyze = Named(new QSpinBox(this), "SpinEdit8");
    SpinEditAnalyze->setRange(3, 1000);
    SpinEditAnalyze->setValue(5);
    SpinEditAtLeast = Named(new QSpinBox(this), "SpinEdit10");
    SpinEditAtLeast->setRange(2, 1000);
    SpinEditAtLeast->setValue(4);
    EditRandomDT = Named(new QDoubleSpinBox(this), "NumInp2");
    EditRandomDT->setRange(1, 10);
    EditRandomDT->setValue(1.5);
    RandomProgress = Named(new QLabel(this), "Edit2");
    tests->addWidget(new QLabel(QStringLiteral("Amount of terms"), this), 3, 0),
        tests->addWidget(SpinEditTerms, 3, 1);
    tests->addWidget(new QLabel(QStringLiteral("Max coeff."), this), 3, 2),
        tests->addWidget(SpinEditMaxCoeff, 3, 3);
    for (QWidget* hidden : {static_cast<QWidget*>(SpinEditAnalyze), static_cast<QWidget*>(SpinEditAtLeast),
                            static_cast<QWidget*>(EditRandomDT), static_cast<QWidget*>(RandomProgress)})
        hidden->hide();
    auto* colours = new QHBoxLayout;
    top->addLayout(colours);
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Back"), this), "SpeedButton2");
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Forward"), this), "SpeedButton3");
    SpeedButton5 = Named(new QPushButton(QStringLiteral("Shadow"), this), "SpeedButton5");
    SpeedButton4 = Named(new QPushButton(QStringLiteral("Longit"), this), "SpeedButton4");
    SpeedButton7 = Named(new QPushButton(QStringLiteral("Wave"), this), "SpeedButton7");
    BitBtn4 = Named(new QPushButton(QStringLiteral("CIT"), this), "BitBtn4");
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton4, SpeedButton7, BitBtn4})
        colours->addWidget(b);
    QObject::connect(SpeedButton2, &QPushButton::clicked, this, [this] { ColourButtonClick(0); });
    QObject::connect(SpeedButton3, &QPushButton::clicked, this, [this] { ColourButtonClick(1); });
    QObject::connect(SpeedButton5, &QPushButton::clicked, this, [this] { ColourButtonClick(2); });
    QObject::connect(SpeedButton4, &QPushButton::clicked, this, [this] { CurveStyleClick(false); });
    QObject::connect(SpeedButton7, &QPushButton::clicked, this, [this] { CurveStyleClick(true); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    StatusBar1 = Named(new QLabel(this), "StatusBar1");
    // A QLabel has no clicked signal, so the press on the status text is caught in eventFilter.
    StatusBar1->installEventFilter(this);
    top->addWidget(StatusBar1);
    Descriptors = new TIndicatorDescriptorHolder;
    // Replaces the percentage that came with ZigzagSettings in this window's own copy; the shared
    // default stays as it is.
    Descriptors->Zigzag.ZzPercent = 5.0;
    QObject::connect(SpeedButton11, &QToolButton::clicked, this, [this] { ExportTimes(); });
    QObject::connect(SpeedButton8, &QPushButton::clicked, this, [this] { AddToLibrary(); });
    // The menu is made afresh at each click, so it follows the current library. Each action
    // carries the item's index, and "Clear All" carries -10000, which no index can equal.
    QObject::connect(SpeedButton9, &QPushButton::clicked, this, [this] {
        if (Library.empty()) return;
        QMenu menu(this);
        for (int k = 0; k < static_cast<int>(Library.size()); ++k) {
            const TPictureDefinition d = PictureFromText(Library[static_cast<std::size_t>(k)]);
            QObject::connect(menu.addAction(platform::SymbolText(d.Display)), &QAction::triggered, this,
                             [this, k] { LibraryItemClick(k); });
        }
        QObject::connect(menu.addAction(QStringLiteral("Clear All")), &QAction::triggered, this,
                         [this] { LibraryItemClick(-10000); });
        menu.exec(QCursor::pos());
    });
    QObject::connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    // The wave's settings show only while "Wave" is ticked.
    const auto showWave = [this, waveLabel] {
        for (QWidget* c : {static_cast<QWidget*>(waveLabel), static_cast<QWidget*>(SpinEditOvertones),
                           static_cast<QWidget*>(ComboBoxAdjust)})
            c->setVisible(CheckBoxWave->isChecked());
    };
    showWave();
    QObject::connect(CheckBoxWave, &QCheckBox::toggled, this, [this, showWave] {
        showWave();
        Recalculate();
    });
    QObject::connect(CheckBoxUse, &QCheckBox::toggled, this, [this] { Recalculate(); });
    QObject::connect(SpinEditOvertones, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
    QObject::connect(ComboBoxAdjust, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    QObject::connect(SpinEditLast, &QSpinBox::valueChanged, this, [this] { Recalculate(); });

    QObject::connect(SpeedButton6, &QToolButton::toggled, this, [this](bool down) {
        SpeedButton6->setText(down ? QStringLiteral("-") : QStringLiteral("+"));
    });
    QObject::connect(SpeedButton10, &QToolButton::toggled, this, [this](bool down) {
        SpeedButton10->setText(down ? QStringLiteral("1/") : QStringLiteral("X"));
    });
    QObject::connect(clear, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    QObject::connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    // Switching between geocentric and heliocentric does not touch the samples. It only enables
    // OK, and the old samples stay in use until the picture is built again.
    QObject::connect(ComboBox2, &QComboBox::currentIndexChanged, this,
                     [this] { BitBtn1->setEnabled(!Definition.Formula.empty()); });
    // A change of label kind goes through the full build, but with false, so the times are not
    // cleared first and the mouse is not requested.
    QObject::connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { BitBtn1Click(false); });
    for (QSpinBox* s : {SpinEditBack, SpinEditForward})
        QObject::connect(s, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
    QObject::connect(CheckBoxMark, &QCheckBox::toggled, this, [this] { Recalculate(); });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    QObject::connect(CheckBoxLongitude, &QCheckBox::toggled, this, [this] { RepaintChart(); });
    // The status text and two button states are not updated where the state changes; Timer1Timer
    // polls for them twice a second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Waiting = true; // the window waits to draw from its creation
    FormCreated();
    // Has to follow the creation of the controls, since it fills Edit1 and sets the state of
    // BitBtn1. Samples are not built here; the user has to press OK for a picture restored from
    // the file.
    ReadSettingsFile();
}

TSS_Pl_Pict10A::~TSS_Pl_Pict10A()
{
    delete Descriptors;
    // Sent only if this window is the registered mouse model, so that closing it does not take the
    // mouse from another model window.
    if (ActiveMouseModel == this)
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
}

// Runs its body once; a later call finds the panel and returns. The picture read from the settings
// file is shown at once, since ShowPictureOnPanel could do nothing while there was no panel.
void TSS_Pl_Pict10A::CreateServePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->Marker->SetBrushColor(platform::RGBColor(0, 255, 0));
    ServePanel->show();
    ShowPictureOnPanel();
}

void TSS_Pl_Pict10A::ShowPictureOnPanel()
{
    // The picture can change before the main window has created the panel, so callers need not
    // check for it.
    if (!ServePanel) return;
    ServePanel->Header->setFont(platform::WidgetFont(GlyphFontName));
    ServePanel->Header->setText(Definition.Display.empty() ? QStringLiteral("NONE")
                                                           : platform::SymbolText(Definition.Display));
}

// Copies the control values into Settings and Look, which the calculation and the drawing use in
// place of the widgets. Angles are stored as typed, in degree-minute-second form, and pass through
// DmsToDecimal where they are used.
void TSS_Pl_Pict10A::ReadControls()
{
    Settings.StepMode = ComboBox1->currentIndex();
    Settings.StepDms = SpinEdit4->value();
    Settings.InitialDms = Initial->value();
    Settings.SignIndex = ComboBox3->currentIndex();
    Settings.BackSteps = SpinEditBack->value();
    Settings.ForwardSteps = SpinEditForward->value();
    Settings.LabelKind = ComboBox5->currentIndex();
    Look.MarkDegrees = CheckBoxMark->isChecked();
    Look.Longitude = CheckBoxLongitude->isChecked();
    Look.Wave = CheckBoxWave->isChecked();
}

// Adds one term to the definition in three parallel forms: glyphs for display, text for the
// formula and a number for the calculation. With minus pressed, coefficient 2 and body 4, the
// formula gains "-2*L4" and the term is -2. With plus, "1/" pressed, coefficient 4 and body 5, it
// gains "+1/4*L5" and the term is 0.25.
void TSS_Pl_Pict10A::SpeedButtonPlanet(int Body)
{
    const std::string s = SpeedButton6->isChecked() ? "-" : "+";
    const int k = SpinEditCoefficient->value();
    const std::string g = BodyGlyphs[static_cast<std::size_t>(Body)];
    const std::string b = std::to_string(Body);
    const double sign = SpeedButton6->isChecked() ? -1 : 1;
    double coefficient = sign;
    // A coefficient of 1 is written without a number, and the multiply/divide button makes no
    // difference to it.
    if (k == 1) {
        Definition.Display += s + g;
        Definition.Formula += s + "L" + b;
    } else if (!SpeedButton10->isChecked()) {
        Definition.Display += s + std::to_string(k) + g;
        Definition.Formula += s + std::to_string(k) + "*L" + b;
        coefficient = sign * k;
    } else {
        Definition.Display += s + g + "/" + std::to_string(k);
        Definition.Formula += s + "1/" + std::to_string(k) + "*L" + b;
        coefficient = sign / k;
    }
    if (Definition.Formula.size() > 255) Definition.Formula.resize(255);
    // The same body may be added more than once: each press is a separate term, while Bodies is a
    // set and just keeps the bit.
    Definition.Terms.push_back({coefficient, Body});
    Definition.Bodies.set(static_cast<std::size_t>(Body));
    // Old samples and times belong to the shorter sum, so both are dropped. The chart shows no
    // times for the new picture until OK builds its samples.
    Picture.Terms = Definition.Terms;
    Picture.ClearSeries();
    Picture.Times.clear();
    Edit1->setText(platform::SymbolText(Definition.Display));
    BitBtn1->setEnabled(!Definition.Formula.empty());
    ShowPictureOnPanel();
    RepaintChart();
}

// Goes back to an empty definition. With no formula left OK is disabled, and the panel header
// reads "NONE".
void TSS_Pl_Pict10A::SpeedButton1Click()
{
    Definition = TPictureDefinition{};
    Picture.Terms.clear();
    Picture.ClearSeries();
    Picture.Times.clear();
    Edit1->clear();
    BitBtn1->setEnabled(false);
    ShowPictureOnPanel();
    RepaintChart();
}

// Samples the picture over the whole price history, then recalculates the times if the points are
// already known. FromOkButton marks a real OK: it drops the old times and, if no point has been
// drawn, asks for the mouse so that the user can draw at once. Callers that only need fresh
// samples pass false.
void TSS_Pl_Pict10A::BitBtn1Click(bool FromOkButton)
{
    // BuildSeries lets pending events run, so a second click can arrive in the middle of a build.
    // The flag turns that call away, and closeEvent reads it too.
    if (building_) return;
    platform::BusyGuard guard(this);
    building_ = true;
    ShowPictureOnPanel();
    Picture.ClearSeries();
    // Without a price series or without terms the samples stay empty, and Timer1Timer then asks
    // the user to set a picture.
    if (Series && Picture.Defined()) {
        const TTime_Set& s = Series->TimeSet;
        // The chart's place is kept in degree-minute-second form and the source expects decimal
        // degrees.
        const PicturePositions positions = PicturePositionsSource()(
            ComboBox2->currentIndex(), DmsToDecimal(s.Longitude), DmsToDecimal(s.Latitude));
        const std::vector<double> moments = PriceBarMoments();
        // The callback ignores its progress number and only keeps the interface responding during
        // a long build.
        Picture.BuildSeries(positions, Series->TMin, Series->TMax, moments,
                            [](int) { platform::ProcessPendingEvents(); });
    }
    if (FromOkButton) {
        Picture.Times.clear();
        // -10000 means no point has been drawn yet. If points exist they are kept, and the new
        // picture is calculated from the same two moments.
        if (P1x == -10000) {
            MovingPoint = 0;
            TakeMouse();
        }
    }
    // The samples now match the definition, so there is nothing left to confirm until a term or
    // the source changes.
    BitBtn1->setEnabled(false);
    building_ = false;
    ReadControls();
    if (IsUsableValue(Picture.T1)) {
        // The callback turns a moment into the nearest bar number: position 41.7 becomes 42.
        // Without a series it gives 0.
        Picture.RecalcTimes(false, Picture.T2, Picture.T1, Settings, [this](double T) {
            return static_cast<int>(std::nearbyint(Series ? Series->TimeSet.TimeToPosition(T) : 0));
        });
        CalcWave();
        if (CheckBoxUse->isChecked()) CalcEffectiveness();
    }
    RepaintChart();
}

// The common path after a change of control or point: it reads the controls, then redoes times,
// wave and effectiveness in that order, because the effectiveness test compares the new times. It
// does not resample, so it suits changes that leave the terms alone. Without a usable first point
// it only repaints.
void TSS_Pl_Pict10A::Recalculate()
{
    ReadControls();
    if (IsUsableValue(Picture.T1)) {
        Picture.RecalcTimes(true, Picture.T2, Picture.T1, Settings, [this](double T) {
            return static_cast<int>(std::nearbyint(Series ? Series->TimeSet.TimeToPosition(T) : 0));
        });
        CalcWave();
        if (CheckBoxUse->isChecked()) CalcEffectiveness();
    }
    RepaintChart();
    if (PaintBox1) PaintBox1->update();
}

// Bars are numbered from 1 but the result is an ordinary vector, so element 0 holds the moment of
// bar 1. TurningPoints has to shift it for that reason.
std::vector<double> TSS_Pl_Pict10A::PriceBarMoments() const
{
    std::vector<double> moments;
    if (!Series) return moments;
    const TTime_Set& s = Series->TimeSet;
    for (int i = 1; i <= s.Count(); ++i)
        moments.push_back(s.Bar(i)->Time);
    return moments;
}

void TSS_Pl_Pict10A::CalcWave()
{
    // Cleared before the checks, so any early return leaves no wave on the chart instead of an
    // outdated one.
    Wave.clear();
    if (!Series || !CheckBoxWave->isChecked() || !IsUsableValue(Picture.T1) || !IsUsableValue(Picture.T2))
        return;
    const double v1 = Picture.ValueAt(Picture.T1), v2 = Picture.ValueAt(Picture.T2);
    if (!IsUsableValue(v1) || !IsUsableValue(v2)) return;
    // In variable mode the step is the picture's own change between the two points: values 10 and
    // 25 give a step of 15. In fixed mode it is the typed step, whatever the points are.
    const double step = Settings.StepMode == 0 ? v2 - v1 : DmsToDecimal(Settings.StepDms);
    TTempArray oscillator(Series->TimeSet.Count());
    // Bars for which the indicator sets no value stay marked as empty and cannot be mistaken for a
    // real 0.
    oscillator.Fill(EmptyValue);
    CalcIndicator(Series->TimeSet, Descriptors->Oscillator, &oscillator);
    // One element longer than the bar count, so that y[i] belongs to bar i; y[0] stays empty.
    std::vector<double> y(static_cast<std::size_t>(oscillator.Count()) + 1, EmptyValue);
    for (int i = 1; i <= oscillator.Count(); ++i)
        y[static_cast<std::size_t>(i)] = oscillator[i];
    const int n = Series->TimeSet.Count();
    const bool whole = ComboBoxAdjust->currentIndex() == 0;
    // The qv:: prefix is needed: inside the class the bare name finds this member function, which
    // hides the free one. "Whole price history" passes bars 1 to n; the other choice passes the
    // picture's own limits.
    Wave = qv::CalcWave(Picture, y, SpinEditOvertones->value(), step, whole ? 1 : Picture.B1,
                        whole ? n : Picture.B2);
}

// Runs the zigzag over all bars and has the last Count turns picked out of it. The result is
// ordered from newest to oldest, which BitBtn5Click relies on. Without a series it is empty.
std::vector<TPictureTurn> TSS_Pl_Pict10A::TurningPoints(int Count)
{
    if (!Series) return {};
    TTempArray zigzag(Series->TimeSet.Count());
    zigzag.Fill(EmptyValue);
    CalcIndicator(Series->TimeSet, Descriptors->Zigzag, &zigzag);
    std::vector<double> z(static_cast<std::size_t>(zigzag.Count()) + 1, EmptyValue);
    for (int i = 1; i <= zigzag.Count(); ++i)
        z[static_cast<std::size_t>(i)] = zigzag[i];
    std::vector<double> moments = PriceBarMoments();
    // An empty element in front moves bar 1 from index 0 to index 1, so that moments[i] and z[i]
    // describe the same bar.
    moments.insert(moments.begin(), EmptyValue);
    return PictureTurningPoints(z, moments, Count);
}

// Compares the calculated times with the latest turning points and keeps the offsets found within
// dT. The old result is cleared first, so a picture without times leaves the strip blank.
void TSS_Pl_Pict10A::CalcEffectiveness()
{
    Effectiveness.clear();
    const std::vector<TPictureTurn> turns = TurningPoints(SpinEditLast->value());
    if (Picture.Times.empty()) return;
    Effectiveness = qv::CalcEffectiveness(Picture.Times, turns, EditDT->value());
}

void TSS_Pl_Pict10A::PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    TRect plot;
    // Leaves a margin of five percent on each side, so lines at the extreme offsets do not fall on
    // the strip's border.
    MapRect(TRect{1, 1, 100, 100}, TRect{5, 5, 95, 95}, Client, plot);
    const int centre = (plot.Left + plot.Right) / 2;
    Canvas.pen.Color = 0xC0C0C0;
    Canvas.MoveTo(centre, Client.Top);
    Canvas.LineTo(centre, Client.Bottom);
    const double dt = EditDT->value();
    for (const auto& [offset, direction] : Effectiveness) {
        // The strip spans -dT to +dT with zero on the grey centre line. With dT 10, an offset of
        // -10 is drawn at the left edge and 5 at three quarters of the width. The box's minimum of
        // 0.000001 keeps this range from being empty.
        const int x = ValueToPixel(plot.Left, plot.Right, -dt, dt, offset);
        // A direction above zero is red, everything else blue.
        Canvas.pen.Color = direction > 0 ? platform::RGBColor(255, 0, 0) : platform::RGBColor(0, 0, 255);
        Canvas.MoveTo(x, plot.Bottom);
        Canvas.LineTo(x, plot.Top);
    }
}

void TSS_Pl_Pict10A::ColourButtonClick(int Which)
{
    // A reference into Settings, so the chosen colour is stored directly; ReadControls does not
    // overwrite these fields. Which is 0 for back, 1 for forward, anything else for shadow.
    platform::TColor& colour = Which == 0   ? Settings.BackColour
                               : Which == 1 ? Settings.ForwardColour
                                            : Settings.ShadowColour;
    if (const auto chosen = platform::ChooseColor(colour)) {
        colour = *chosen;
        // A repaint alone is not enough, because the colours are in the Settings that RecalcTimes
        // receives.
        Recalculate();
    }
}

// The dialog edits local copies, so cancelling leaves the curve's style untouched. Colour and
// width belong to Look, which is read at painting time, so a repaint is sufficient here.
void TSS_Pl_Pict10A::CurveStyleClick(bool WaveCurve)
{
    auto colour = static_cast<std::int32_t>(WaveCurve ? Look.WaveColour : Look.LongitudeColour);
    std::int32_t width = WaveCurve ? Look.WaveWidth : Look.LongitudeWidth;
    if (!EditLineColorAndWidth(colour, width)) return;
    (WaveCurve ? Look.WaveColour : Look.LongitudeColour) = static_cast<platform::TColor>(colour);
    (WaveCurve ? Look.WaveWidth : Look.LongitudeWidth) = width;
    RepaintChart();
}

void TSS_Pl_Pict10A::StatusBar1Click()
{
    // The same condition under which Timer1Timer shows "To start draw click here"; in the other
    // two states a click does nothing.
    if (!Waiting && !Picture.Samples.empty()) BitBtn2Click();
}

void TSS_Pl_Pict10A::BitBtn4Click()
{
    // The editor changes the descriptor in place and reports whether it did. Its settings matter
    // to the turning points, hence the recalculation.
    if (ZigzagParameterEditor()(this, Series, Descriptors->Zigzag)) Recalculate();
}

// Replaces the definition with random terms within the limits of the two spin boxes and builds it
// at once. BitBtn5Click calls it for each trial with T1 and T2 already set.
void TSS_Pl_Pict10A::BitBtn6Click()
{
    Randomize();
    std::string display;
    Definition = TPictureDefinition{};
    Definition.Formula = "L1";
    Definition.Terms = RandomPicture(SpinEditTerms->value(), SpinEditMaxCoeff->value(), display);
    Definition.Display = display;
    for (const TPictureTerm& t : Definition.Terms)
        Definition.Bodies.set(static_cast<std::size_t>(t.Body));
    Picture.Terms = Definition.Terms;
    Edit1->setText(platform::SymbolText(Definition.Display));
    BitBtn1Click(false);
    if (IsUsableValue(Picture.T1)) Recalculate();
    // BitBtn1Click has just disabled OK; it is enabled again here, so the user can confirm the
    // random picture as a normal one.
    BitBtn1->setEnabled(!Definition.Formula.empty());
    ShowPictureOnPanel();
}

void TSS_Pl_Pict10A::BitBtn5Click()
{
    const int analyze = SpinEditAnalyze->value();
    const std::vector<TPictureTurn> turns = TurningPoints(analyze);
    // With fewer turns than asked for, the search does not start. The box's minimum is 3, so
    // turns[0] and turns[1] exist below.
    if (static_cast<int>(turns.size()) < analyze) return;
    Picture.T1 = turns[1].T, Picture.T2 = turns[0].T;
    RandomProgress->show();
    int h = 0;
    for (int trial = 1; trial <= 500; ++trial) {
        // Picks two turns at random until the second is strictly later than the first; drawing the
        // same turn twice is rejected as well.
        do {
            Picture.T1 = turns[static_cast<std::size_t>(Random(static_cast<std::int32_t>(turns.size())))].T;
            Picture.T2 = turns[static_cast<std::size_t>(Random(static_cast<std::int32_t>(turns.size())))].T;
        } while (!(Picture.T2 > Picture.T1));
        BitBtn6Click();
        const double newest = turns.front().T, oldest = turns.back().T;
        // Counts only the times between the oldest and the newest analysed turn, since times
        // outside that span have no turn to be compared with.
        const auto n = std::count_if(Picture.Times.begin(), Picture.Times.end(),
                                     [&](const TPictureTime& t) { return t.T >= oldest && t.T <= newest; });
        // Pictures with too many times are passed over, as a dense set meets turns whatever its
        // terms are. With 5 turns analysed, a picture with 11 times in the span is not scored.
        if (n <= 2 * analyze) {
            h = CountHits(turns, Picture.Times, EditRandomDT->value());
            RandomProgress->setText(QString::number(trial) + ":" + platform::SymbolText(Definition.Display) +
                                    ":" + QString::number(h));
            platform::ProcessPendingEvents();
            if (h >= SpinEditAtLeast->value()) break;
        }
    }
    RandomProgress->hide();
    if (h >= analyze) {
        Picture.ClearSeries();
        Picture.Times.clear();
        Wave.clear();
        Effectiveness.clear();
    } else {
        Picture.T1 = EmptyValue;
        ReleaseMouse();
    }
    PaintBox1->update();
}

// Starts a new drawing: forgets both points and the times but keeps the samples, then asks for the
// mouse. Emptying T1 makes Recalculate skip the calculation until a point is set.
void TSS_Pl_Pict10A::BitBtn2Click()
{
    MovingPoint = 0;
    P1x = -10000;
    Picture.T1 = EmptyValue;
    Picture.Times.clear();
    RepaintChart();
    TakeMouse();
}

// Lays out the times by the typed step from the present points, whatever ComboBox1 says. Pending
// changes to the picture are built first. The mouse is released at the end, because that build may
// have requested it.
void TSS_Pl_Pict10A::BitBtn3Click()
{
    if (BitBtn1->isEnabled()) BitBtn1Click(true);
    ReadControls();
    if (IsUsableValue(Picture.T1)) {
        Picture.TimesByFixedStep(DmsToDecimal(Settings.StepDms), Picture.T2, Picture.T1, Settings);
        CalcWave();
    }
    ReleaseMouse();
    RepaintChart();
}

void TSS_Pl_Pict10A::BitBtn7Click()
{
    if (BitBtn1->isEnabled()) BitBtn1Click(true);
    ReadControls();
    // With no point drawn, the middle of the interval shown on the main chart serves as the
    // starting moment.
    if (!IsUsableValue(Picture.T1) && View) Picture.T1 = (View->ViewTMin + View->ViewTMax) / 2;
    // The sign adds 30 degrees per index: an initial 5 with the second sign (index 1) gives 5 + 30
    // = 35 degrees.
    const double angle = DmsToDecimal(Settings.InitialDms) + Settings.SignIndex * 30;
    Picture.BeginAtAngle(DmsToDecimal(Settings.StepDms), angle, Picture.T1, Settings);
    CalcWave();
    ReleaseMouse();
    RepaintChart();
}

// Sets start angle 0 and a step of 360, 30 or 15 degrees, then acts like "Initial+step". These
// three controls have no recalculating handler, so setting them causes no extra calculation. With
// 30 the angles are 0, 30, 60 and so on, the start of each sign.
void TSS_Pl_Pict10A::Preset(int Index)
{
    static constexpr double steps[] = {360, 30, 15};
    Initial->setValue(0);
    ComboBox3->setCurrentIndex(0);
    SpinEdit4->setValue(steps[std::clamp(Index, 0, 2)]);
    BitBtn7Click();
}

// Stores the definition as text, the form in which the settings file keeps it too. An empty text
// is not added; a repeated picture is.
void TSS_Pl_Pict10A::AddToLibrary()
{
    const std::string text = PictureToText(Definition);
    if (!text.empty()) Library.push_back(text);
}

void TSS_Pl_Pict10A::LibraryItemClick(int Index)
{
    // The "Clear All" entry. It empties the list only and leaves the current picture alone.
    if (Index == -10000) {
        Library.clear();
        return;
    }
    if (Index < 0 || Index >= static_cast<int>(Library.size())) return;
    Definition = PictureFromText(Library[static_cast<std::size_t>(Index)]);
    Picture.Terms = Definition.Terms;
    Edit1->setText(platform::SymbolText(Definition.Display));
    // Passing false keeps the drawn points in use and does not ask for the mouse, so the library
    // picture appears on the same two points.
    BitBtn1Click(false);
    Recalculate();
}

// Samples are checked first: without them drawing is pointless, whatever Waiting says.
void TSS_Pl_Pict10A::Timer1Timer()
{
    if (Picture.Samples.empty())
        StatusBar1->setText(QStringLiteral("Set picture and click OK"));
    else if (Waiting)
        StatusBar1->setText(QStringLiteral("Ready to draw (drag mouse in Main Screen)"));
    else
        StatusBar1->setText(QStringLiteral("To start draw click here"));
    SpeedButton9->setEnabled(!Library.empty());
    BitBtn6->setEnabled(IsUsableValue(Picture.T1));
}

void TSS_Pl_Pict10A::ReadSettingsFile()
{
    try {
        const platform::IniFile ini(ProgramPath(PictureSettingsFile));
        Definition = PictureFromText(ini.ReadString("PL_OPTIONS", "PARAMETERS", ""));
        Library.clear();
        std::string item;
        // Items are separated by the character 4, as WriteSettingsFile joins them. Empty pieces
        // are skipped, and the last item has no separator after it, so it is added after the loop.
        for (char c : ini.ReadString("PL_OPTIONS", "LIBRARY", "")) {
            if (c == '\x04') {
                if (!item.empty()) Library.push_back(item);
                item.clear();
            } else {
                item += c;
            }
        }
        if (!item.empty()) Library.push_back(item);
    } catch (const std::exception&) {
        // A failed read falls back to an empty picture and library, so the window still opens and
        // no half-read list remains.
        Definition = TPictureDefinition{};
        Library.clear();
    }
    Picture.Terms = Definition.Terms;
    Edit1->setText(platform::SymbolText(Definition.Display));
    BitBtn1->setEnabled(!Definition.Formula.empty());
}

void TSS_Pl_Pict10A::WriteSettingsFile() const
{
    try {
        platform::IniFile ini(ProgramPath(PictureSettingsFile));
        ini.WriteString("PL_OPTIONS", "PARAMETERS", PictureToText(Definition));
        std::string joined;
        // The separator goes between items only: three items give two separators. An item's own
        // text must not contain it, or it would be read back as two.
        for (std::size_t k = 0; k < Library.size(); ++k)
            joined += (k ? "\x04" : "") + Library[k];
        ini.WriteString("PL_OPTIONS", "LIBRARY", joined);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        // Called while the window is closing, so a failed write is reported to the user and does
        // not stop the close.
        platform::ShowMessage(e.what());
    }
}

void TSS_Pl_Pict10A::ExportTimes()
{
    if (!Series) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    const TTime_Set& s = Series->TimeSet;
    // The callback gives the zone's offset at a moment less the series' reference. It is asked for
    // each time separately, because the offset can differ between dates.
    for (const auto& [t, v] : PictureTimePairs(Picture.Times, [&](double T) {
             return s.TimeZone().OffsetAtT(T, s.DefaultOffset) - Series->GetReferenceT();
         }))
        form->Points.Add(t, v, 0);
    form->FormShow();
    platform::RunModal(*form);
}

// Asks the main window to send chart mouse events here; the form travels in the message parameter.
// Waiting is set along with it and governs the status text, so use this method and not the bare
// broadcast.
void TSS_Pl_Pict10A::TakeMouse()
{
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE,
                               platform::LParamOfForm(this));
    Waiting = true;
}

void TSS_Pl_Pict10A::ReleaseMouse()
{
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
    Waiting = false;
}

// Nothing is drawn here: the main window answers the message and calls DrawOnChart.
void TSS_Pl_Pict10A::RepaintChart()
{
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
}

// Gathers what converts between moments and pixels. The scale mode is the one noted at the last
// DrawOnChart, so mouse positions are read on the same axis the user sees.
TPictureView TSS_Pl_Pict10A::CurrentView() const
{
    TPictureView v;
    v.ScaleMode = ScaleMode;
    if (View) {
        v.FirstT = View->ViewTMin, v.LastT = View->ViewTMax;
        v.FirstBar = View->ViewFirstBar, v.LastBar = View->ViewLastBar;
    }
    // Captures the series pointer by value and not this window, so the view does not depend on the
    // window; the series has to outlive it.
    if (Series) v.TimeToPosition = [s = Series](double T) { return s->TimeSet.TimeToPosition(T); };
    return v;
}

double TSS_Pl_Pict10A::MomentAtPixel(int X) const
{
    // Before a plot rectangle is known the full width of the chart box is used, or a width of 1 if
    // there is no main view.
    const TRect plot = PlotRect ? *PlotRect : TRect{0, 0, MainView ? MainView->ChartBox()->width() : 1, 1};
    return PictureMomentOfPixel(CurrentView(), plot, X, [this](int L, int R, int F, int La, int Xp) {
        double ratio = 0;
        return Series ? Series->TimeSet.PixelToTimeByIndex(L, R, ratio, F, La, Xp) : 0.0;
    });
}

// Tests a chart position against the handles. A hit, 1 or 2, becomes MovingPoint, and the mouse is
// requested so that the following press drags that point. Zero means no handle is there and
// changes nothing.
void TSS_Pl_Pict10A::HitHandle(int X, int Y)
{
    const int hit = HitPictureHandle(Handles, X, Y, Look.HandleHalfSize);
    if (hit == 0) return;
    MovingPoint = hit;
    RepaintChart();
    TakeMouse();
}

void TSS_Pl_Pict10A::PaintBox1MouseDown(const ChartMouseEvent& E)
{
    if (E.Button == mbLeft) {
        // When a handle is dragged, both points start from their drawn places, so the one not held
        // stays put. Otherwise both begin at the press and the drag pulls the second away.
        if (MovingPoint == 1 || MovingPoint == 2) {
            P1x = Handles.X1, P1y = Handles.Y1, P2x = Handles.X2, P2y = Handles.Y2;
        } else {
            P1x = P2x = E.X, P1y = P2y = E.Y;
        }
        dragging_ = true;
        RepaintChart();
    } else if (P1x != -10000) {
        dragging_ = true;
    }
}

void TSS_Pl_Pict10A::PaintBox1MouseMove(const ChartMouseEvent& E)
{
    if (!dragging_) return;
    if (!(E.Shift & ssLeft)) {
        RepaintChart();
        return;
    }
    // No point exists yet, so there is nothing to drag.
    if (P1x == -10000) return;
    if (MovingPoint == 1)
        P1x = E.X, P1y = E.Y;
    else
        P2x = E.X, P2y = E.Y;
    if (ComboBox1->currentIndex() == 1) std::swap(P1x, P2x);
    ReadControls();
    // While dragging, the handles follow the pointer's height; PaintBox1MouseUp switches this off.
    Handles.Dragging = true, Handles.DragY1 = P1y, Handles.DragY2 = P2y;
    Picture.T1 = MomentAtPixel(P1x), Picture.T2 = MomentAtPixel(P2x);
    Recalculate();
}

void TSS_Pl_Pict10A::PaintBox1MouseUp(const ChartMouseEvent& E)
{
    // A release without any drawn point is ignored, and the window goes on waiting for the mouse.
    if (P1x == -10000) return;
    if (E.Button == mbLeft) {
        if (MovingPoint == 1)
            P1x = E.X, P1y = E.Y;
        else
            P2x = E.X, P2y = E.Y;
        dragging_ = false;
        Handles.Dragging = false;
        ReadControls();
        Picture.T1 = MomentAtPixel(P1x), Picture.T2 = MomentAtPixel(P2x);
        Recalculate();
    }
    // Releasing any button ends the drawing; the left one has first stored the final points.
    ReleaseMouse();
}

void TSS_Pl_Pict10A::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                 int)
{
    // Remembered for CurrentView, which both this drawing and the later mouse conversions use.
    // Handles goes to the drawing as well; HitHandle and PaintBox1MouseDown read the positions
    // from it.
    ScaleMode = BarAxis ? 1 : 0;
    DrawPictureTimes(Canvas, R, Picture, Wave, CurrentView(), Look, Handles);
}

// Nothing is shown on the chart until the panel exists and its box is ticked.
bool TSS_Pl_Pict10A::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}
TServePanel* TSS_Pl_Pict10A::GetServePanel()
{
    return ServePanel;
}
bool TSS_Pl_Pict10A::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

bool TSS_Pl_Pict10A::eventFilter(QObject* Watched, QEvent* Event)
{
    // The press is acted on and still passed to the base class, so normal handling goes on.
    if (Watched == StatusBar1 && Event->type() == QEvent::MouseButtonPress) StatusBar1Click();
    return TPredictorFormActiveMouse::eventFilter(Watched, Event);
}

void TSS_Pl_Pict10A::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The series this window points to belongs to the data being released, so the window closes.
    // That goes through closeEvent, which writes the settings file.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorFormActiveMouse::OnModelMessage(message, wParam, lParam);
}

void TSS_Pl_Pict10A::closeEvent(QCloseEvent* event)
{
    // BitBtn1Click is still on the stack and will touch members when it resumes; accepting the
    // close would delete the window under it.
    if (building_) {
        event->ignore();
        return;
    }
    WriteSettingsFile();
    TPredictorFormActiveMouse::closeEvent(event);
}

} // namespace qv
