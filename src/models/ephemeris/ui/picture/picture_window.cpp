#include "models/ephemeris/ui/picture/picture_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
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

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

PicturePositionsFactory& PicturePositionsSource()
{
    static PicturePositionsFactory source = [](int Source, double Longitude, double Latitude) {
        return PlanetaryTimePositions(GlobalPlanetaryTime(), Source, Longitude, Latitude);
    };
    return source;
}

TSS_Pl_Pict10A::TSS_Pl_Pict10A(platform::Form* owner) : TPredictorFormActiveMouse(owner)
{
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
    StatusBar1 = Named(new QLabel(this), "StatusBar1");
    top->addWidget(StatusBar1);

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
    QObject::connect(ComboBox2, &QComboBox::currentIndexChanged, this,
                     [this] { BitBtn1->setEnabled(!Definition.Formula.empty()); });
    QObject::connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { BitBtn1Click(false); });
    for (QSpinBox* s : {SpinEditBack, SpinEditForward})
        QObject::connect(s, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
    QObject::connect(CheckBoxMark, &QCheckBox::toggled, this, [this] { Recalculate(); });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    QObject::connect(CheckBoxLongitude, &QCheckBox::toggled, this, [this] { RepaintChart(); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Waiting = true; // the window waits to draw from its creation
    FormCreated();
    ReadSettingsFile();
}

TSS_Pl_Pict10A::~TSS_Pl_Pict10A()
{
    if (ActiveMouseModel == this)
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
}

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
    if (!ServePanel) return;
    ServePanel->Header->setFont(platform::WidgetFont(GlyphFontName));
    ServePanel->Header->setText(Definition.Display.empty() ? QStringLiteral("NONE")
                                                           : platform::SymbolText(Definition.Display));
}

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

void TSS_Pl_Pict10A::SpeedButtonPlanet(int Body)
{
    const std::string s = SpeedButton6->isChecked() ? "-" : "+";
    const int k = SpinEditCoefficient->value();
    const std::string g = BodyGlyphs[static_cast<std::size_t>(Body)];
    const std::string b = std::to_string(Body);
    const double sign = SpeedButton6->isChecked() ? -1 : 1;
    double coefficient = sign;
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
    Definition.Terms.push_back({coefficient, Body});
    Definition.Bodies.set(static_cast<std::size_t>(Body));
    Picture.Terms = Definition.Terms;
    Picture.ClearSeries();
    Picture.Times.clear();
    Edit1->setText(platform::SymbolText(Definition.Display));
    BitBtn1->setEnabled(!Definition.Formula.empty());
    ShowPictureOnPanel();
    RepaintChart();
}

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

void TSS_Pl_Pict10A::BitBtn1Click(bool FromOkButton)
{
    if (building_) return;
    platform::BusyGuard guard(this);
    building_ = true;
    ShowPictureOnPanel();
    Picture.ClearSeries();
    if (Series && Picture.Defined()) {
        const TTime_Set& s = Series->TimeSet;
        const PicturePositions positions = PicturePositionsSource()(
            ComboBox2->currentIndex(), DmsToDecimal(s.Longitude), DmsToDecimal(s.Latitude));
        std::vector<double> moments;
        for (int i = 1; i <= std::min(Series->BarCount(), Series->TableBars()); ++i)
            moments.push_back(Series->TOfIndex(i));
        Picture.BuildSeries(positions, Series->TMin, Series->TMax, moments,
                            [](int) { platform::ProcessPendingEvents(); });
    }
    if (FromOkButton) {
        Picture.Times.clear();
        if (P1x == -10000) {
            MovingPoint = 0;
            TakeMouse();
        }
    }
    BitBtn1->setEnabled(false);
    building_ = false;
    ReadControls();
    if (IsUsableValue(Picture.T1)) {
        Picture.RecalcTimes(false, Picture.T2, Picture.T1, Settings);
    }
    RepaintChart();
}

void TSS_Pl_Pict10A::Recalculate()
{
    ReadControls();
    if (IsUsableValue(Picture.T1)) Picture.RecalcTimes(true, Picture.T2, Picture.T1, Settings);
    RepaintChart();
}

void TSS_Pl_Pict10A::BitBtn2Click()
{
    MovingPoint = 0;
    P1x = -10000;
    Picture.T1 = EmptyValue;
    Picture.Times.clear();
    RepaintChart();
    TakeMouse();
}

void TSS_Pl_Pict10A::BitBtn3Click()
{
    if (BitBtn1->isEnabled()) BitBtn1Click(true);
    ReadControls();
    if (IsUsableValue(Picture.T1))
        Picture.TimesByFixedStep(DmsToDecimal(Settings.StepDms), Picture.T2, Picture.T1, Settings);
    ReleaseMouse();
    RepaintChart();
}

void TSS_Pl_Pict10A::BitBtn7Click()
{
    if (BitBtn1->isEnabled()) BitBtn1Click(true);
    ReadControls();
    if (!IsUsableValue(Picture.T1) && View) Picture.T1 = (View->ViewTMin + View->ViewTMax) / 2;
    const double angle = DmsToDecimal(Settings.InitialDms) + Settings.SignIndex * 30;
    Picture.BeginAtAngle(DmsToDecimal(Settings.StepDms), angle, Picture.T1, Settings);
    ReleaseMouse();
    RepaintChart();
}

void TSS_Pl_Pict10A::Preset(int Index)
{
    static constexpr double steps[] = {360, 30, 15};
    Initial->setValue(0);
    ComboBox3->setCurrentIndex(0);
    SpinEdit4->setValue(steps[std::clamp(Index, 0, 2)]);
    BitBtn7Click();
}

void TSS_Pl_Pict10A::AddToLibrary()
{
    const std::string text = PictureToText(Definition);
    if (!text.empty()) Library.push_back(text);
}

void TSS_Pl_Pict10A::LibraryItemClick(int Index)
{
    if (Index == -10000) {
        Library.clear();
        return;
    }
    if (Index < 0 || Index >= static_cast<int>(Library.size())) return;
    Definition = PictureFromText(Library[static_cast<std::size_t>(Index)]);
    Picture.Terms = Definition.Terms;
    Edit1->setText(platform::SymbolText(Definition.Display));
    BitBtn1Click(false);
    Recalculate();
}

void TSS_Pl_Pict10A::Timer1Timer()
{
    if (Picture.Samples.empty())
        StatusBar1->setText(QStringLiteral("Set picture and click OK"));
    else if (Waiting)
        StatusBar1->setText(QStringLiteral("Ready to draw (drag mouse in Main Screen)"));
    else
        StatusBar1->setText(QStringLiteral("To start draw click here"));
}

void TSS_Pl_Pict10A::ReadSettingsFile()
{
    try {
        const platform::IniFile ini(ProgramPath(PictureSettingsFile));
        Definition = PictureFromText(ini.ReadString("PL_OPTIONS", "PARAMETERS", ""));
        Library.clear();
        std::string item;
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
        for (std::size_t k = 0; k < Library.size(); ++k)
            joined += (k ? "\x04" : "") + Library[k];
        ini.WriteString("PL_OPTIONS", "LIBRARY", joined);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_Pl_Pict10A::ExportTimes()
{
    if (!Series) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    const TTime_Set& s = Series->TimeSet;
    for (const auto& [t, v] : PictureTimePairs(Picture.Times, [&](double T) {
             return s.TimeZone().OffsetAtT(T, s.DefaultOffset) - Series->GetReferenceT();
         }))
        form->Points.Add(t, v, 0);
    form->FormShow();
    platform::RunModal(*form);
}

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

void TSS_Pl_Pict10A::RepaintChart()
{
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
}

TPictureView TSS_Pl_Pict10A::CurrentView() const
{
    TPictureView v;
    v.ScaleMode = ScaleMode;
    if (View) {
        v.FirstT = View->ViewTMin, v.LastT = View->ViewTMax;
        v.FirstBar = View->ViewFirstBar, v.LastBar = View->ViewLastBar;
    }
    if (Series) v.TimeToPosition = [s = Series](double T) { return s->TimeSet.TimeToPosition(T); };
    return v;
}

double TSS_Pl_Pict10A::MomentAtPixel(int X) const
{
    const TRect plot = PlotRect ? *PlotRect : TRect{0, 0, ChartBox ? ChartBox->width() : 1, 1};
    return PictureMomentOfPixel(CurrentView(), plot, X, [this](int L, int R, int F, int La, int Xp) {
        double ratio = 0;
        return Series ? Series->TimeSet.PixelToTimeByIndex(L, R, ratio, F, La, Xp) : 0.0;
    });
}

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
    if (P1x == -10000) return;
    if (MovingPoint == 1)
        P1x = E.X, P1y = E.Y;
    else
        P2x = E.X, P2y = E.Y;
    if (ComboBox1->currentIndex() == 1) std::swap(P1x, P2x);
    ReadControls();
    Handles.Dragging = true, Handles.DragY1 = P1y, Handles.DragY2 = P2y;
    Picture.T1 = MomentAtPixel(P1x), Picture.T2 = MomentAtPixel(P2x);
    Picture.RecalcTimes(true, Picture.T2, Picture.T1, Settings);
    RepaintChart();
}

void TSS_Pl_Pict10A::PaintBox1MouseUp(const ChartMouseEvent& E)
{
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
        Picture.RecalcTimes(true, Picture.T2, Picture.T1, Settings);
        RepaintChart();
    }
    ReleaseMouse();
}

void TSS_Pl_Pict10A::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                 int)
{
    ScaleMode = BarAxis ? 1 : 0;
    DrawPictureTimes(Canvas, R, Picture, {}, CurrentView(), Look, Handles);
}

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

void TSS_Pl_Pict10A::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorFormActiveMouse::OnModelMessage(message, wParam, lParam);
}

void TSS_Pl_Pict10A::closeEvent(QCloseEvent* event)
{
    if (building_) {
        event->ignore();
        return;
    }
    WriteSettingsFile();
    TPredictorFormActiveMouse::closeEvent(event);
}

} // namespace qv
