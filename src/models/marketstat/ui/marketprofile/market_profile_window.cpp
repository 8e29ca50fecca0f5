/*
 * Computes a profile of weight by price over the last bars of the price history and draws it in a
 * strip at the right of the main chart. Recalculate is the one place that fills the bins and the
 * weight bounds; the drawing code reads them, so a change of view needs a repaint but no new
 * calculation. Up to ProfileImmediateBars bars, a changed setting recalculates at once; above that
 * the old profile stays until the button is pressed. The price bounds are shared: ExtendChartScale
 * and DrawProfile both pass them through CloseRange, so that the strip follows the chart's scale.
 */
#include "models/marketstat/ui/marketprofile/market_profile_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/line_style.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/columns/right_columns.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

constexpr const char* ControlsSection = "CONTROLS";
constexpr const char* OptionsSection = "OPTIONS";

// The one file that BitBtn2Click writes and that a window reads at its first showing.
std::filesystem::path DefaultsPath()
{
    return ProgramPath(ProgramFolder() + MarketProfileDefaultsFile);
}

} // namespace

TMM_Profile::TMM_Profile(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(MarketProfileCaption);
    resize(300, 110);
    auto* g = new QGridLayout(this);
    InfoShape = new TServeShape(this, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    g->addWidget(InfoShape, 0, 0);
    g->addWidget(Named(new QLabel("View", this), "Label1"), 0, 1);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // DrawProfile switches on the index: 0 and 1 have their own cases and everything else is drawn
    // as "Bars".
    ComboBox1->addItems({"Histogram", "Colored", "Bars"});
    ComboBox1->setCurrentIndex(2);
    g->addWidget(ComboBox1, 0, 2);
    g->addWidget(Named(new QLabel("Last", this), "Label2"), 1, 1);
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(ProfileMinBars, ProfileMaxBars);
    SpinEdit1->setSingleStep(10);
    SpinEdit1->setValue(ProfileDefaultBars);
    g->addWidget(SpinEdit1, 1, 2);
    g->addWidget(Named(new QLabel("bars", this), "Label3"), 1, 3);
    g->addWidget(Named(new QLabel("Bin=", this), "Label4"), 2, 1);
    NumInp1 = Named(new NumberField(this, 3, 0, ProfileMaxBinPercent), "NumInp1");
    NumInp1->setValue(ProfileDefaultBinPercent);
    g->addWidget(NumInp1, 2, 2);
    g->addWidget(Named(new QLabel("%", this), "Label5"), 2, 3);
    g->addWidget(Named(new QLabel("Normalize", this), "Label6"), 3, 1);
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // Recalculate casts the index to TProfileWeight, so the items must stay in the order of that
    // enumeration.
    ComboBox2->addItems({"No", "Volume", "True Range"});
    g->addWidget(ComboBox2, 3, 2);
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setToolTip("Line style");
    g->addWidget(SpeedButton1, 1, 0);
    BitBtn1 = Named(new QPushButton("Caluclate", this), "BitBtn1");
    g->addWidget(BitBtn1, 0, 4);
    BitBtn3 = Named(new QPushButton("ok", this), "BitBtn3");
    g->addWidget(BitBtn3, 1, 4);
    BitBtn2 = Named(new QPushButton(this), "BitBtn2");
    BitBtn2->setToolTip("Use as Default");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    g->addWidget(BitBtn2, 3, 4);
    // The starting values are set before the signals are connected, so no handler has run yet and
    // the choice of button has to be made here.
    UpdateButtons();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Passes the press on to BitBtn1, which is hidden whenever this button is shown; click() works
    // on a hidden button as long as it is enabled.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn1->click(); });
    // The signal activated comes only from the user's choice, so setting the index in code does
    // not repaint the chart.
    connect(ComboBox1, &QComboBox::activated, this, [this] { RepaintMainChart(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(NumInp1, &QLineEdit::textChanged, this, [this] { SettingChange(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { SettingChange(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

TMM_Profile::~TMM_Profile() = default;

void TMM_Profile::Recalculate()
{
    // Without price data the fresh profile replaces the old one, so bins of an earlier history are
    // not left on the chart.
    TMarketProfile p;
    if (PriceData)
        RecalculateProfile(*PriceData, SpinEdit1->value(), NumInp1->value(),
                           static_cast<TProfileWeight>(ComboBox2->currentIndex()), p);
    ProfileBins = std::move(p.ProfileBins);
    MinPrice = p.MinPrice;
    MaxPrice = p.MaxPrice;
    MinWeight = p.MinWeight;
    MaxWeight = p.MaxWeight;
}

// Nothing is caught here: a failure reaches the caller, and BitBtn2Click turns it into a message.
void TMM_Profile::SaveSettings(const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    WriteLineColorKey(ini, OptionsSection);
    ini.WriteInteger(OptionsSection, "LineWidth", LineWidth);
    ini.WriteInteger(OptionsSection, "BackGroundColor", static_cast<int>(BackgroundColor));
    WriteControls(ini, ControlsSection, {ComboBox1, SpinEdit1, NumInp1, ComboBox2});
    ini.UpdateFile();
}

void TMM_Profile::LoadSettings(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        ReadLineColorKey(ini, OptionsSection);
        // A missing key keeps the present width. A stored 0 becomes 1 and a stored 50 becomes 20.
        LineWidth = std::clamp(ini.ReadInteger(OptionsSection, "LineWidth", LineWidth), 1, 20);
        BackgroundColor = static_cast<platform::TColor>(
            ini.ReadInteger(OptionsSection, "BackGroundColor", static_cast<int>(BackgroundColor)));
        // Without the blockers each restored control would run its handler and could recalculate
        // from half-loaded settings. They end with the try block, and since SpinEdit1Change has
        // not run, the buttons are updated explicitly below.
        const QSignalBlocker b1(ComboBox1), b2(SpinEdit1), b3(NumInp1), b4(ComboBox2);
        ReadControls(ini, ControlsSection, {ComboBox1, SpinEdit1, NumInp1, ComboBox2});
    } catch (const std::exception&) {
        // A file that cannot be read leaves the values as they were.
    }
    UpdateButtons();
    Recalculate();
    RepaintMainChart();
}

void TMM_Profile::CreateServicePanel(QWidget* Column)
{
    // A window has one service panel; a second call keeps the first.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    // The profile is always drawn in the chart's right strip.
    ServePanel->SeparateButton->hide();
    ServePanel->show();
}

void TMM_Profile::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

// --- the right-hand column ---------------------------------------------------------------------------

void TMM_Profile::CloseRange(double& Min, double& Max) const
{
    // Dereferences PriceData, so callers check it first, as ExtendChartScale and DrawProfile do.
    ChartCloseRange(*PriceData, View, AstroSeries, Min, Max);
}

void TMM_Profile::ExtendChartScale()
{
    // The test for an empty profile has to precede CloseRange, which receives MinPrice by
    // reference.
    if (!PriceData || MinPrice == ProfileNoPrice) return;
    CloseRange(MinPrice, MaxPrice);
    for (int s = 0; s < ValueSlotCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        // Only named slots of style 1 take part. Their ranges are widened and never narrowed: a
        // slot of 100 to 110 with profile bounds of 98 to 108 ends as 98 to 110.
        if (PriceData->SlotNames[k].empty() || PriceData->SlotStyle[k] != 1) continue;
        PriceData->SlotMin[k] = std::min(PriceData->SlotMin[k], MinPrice);
        PriceData->SlotMax[k] = std::max(PriceData->SlotMax[k], MaxPrice);
        PriceData->VisibleMin[k] = std::min(PriceData->VisibleMin[k], MinPrice);
        PriceData->VisibleMax[k] = std::max(PriceData->VisibleMax[k], MaxPrice);
    }
}

int TMM_Profile::StripWidth(platform::Canvas& Canvas, int Width)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(10);
    // The strip is as wide as the sample text but at most a tenth of the given width. If the text
    // measures 110 pixels, a width of 800 gives 80 and a width of 2000 gives 110. The canvas keeps
    // the font set here.
    return std::min(Canvas.TextWidth("WYWTYUHFDSSF"), Width / 10);
}

int TMM_Profile::ColumnWidth(platform::Canvas& Canvas, int PriceWidth)
{
    // A width of 0 means that the window takes no column, which also holds while it is closing.
    return IsShownOnChart() && !Closing ? StripWidth(Canvas, PriceWidth) : 0;
}

void TMM_Profile::DrawColumn(platform::Canvas& Canvas, int, int, const TRect&, const TRect& Column)
{
    DrawProfile(Canvas, Column);
}

void TMM_Profile::DrawProfile(platform::Canvas& Canvas, const TRect& Slice)
{
    if (!PriceData) return;
    // Fetched again at each painting, so the bins are placed by the chart's range of that moment
    // and not by the one at the last calculation.
    CloseRange(MinPrice, MaxPrice);
    Canvas.brush.Color = BackgroundColor;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Slice.Left, Slice.Top, Slice.Right, Slice.Bottom);
    // Bins without weight and bins outside the price range are skipped in all three views.
    const auto drawable = [&](const TProfilePair& p) {
        return p.Weight != 0 && p.Price >= MinPrice && p.Price <= MaxPrice;
    };
    const auto y = [&](double Price) {
        // The lowest price lies at the bottom edge, so a higher price gives a smaller y.
        return ValueToPixel(Slice.Bottom, Slice.Top, MinPrice, MaxPrice, Price);
    };
    TRect area;
    // Keeps about 95 hundredths of the slice's width, which leaves a narrow margin at its right.
    MapRect(TRect{1, 1, 100, 100}, TRect{1, 1, 95, 100}, Slice, area);
    const auto x = [&](double Weight) {
        return ValueToPixel(area.Left, area.Right, MaxWeight, MinWeight, Weight);
    };
    Canvas.pen.Style = platform::PenStyle::Solid;
    switch (ComboBox1->currentIndex()) {
    case 0: { // "Histogram"
        Canvas.pen.Color = LineColor;
        Canvas.pen.Width = LineWidth;
        bool first = true;
        for (const TProfilePair& p : ProfileBins) {
            if (!drawable(p)) continue;
            // A skipped bin does not break the line: the next drawable one is joined straight to
            // the last one drawn.
            if (first)
                Canvas.MoveTo(x(p.Weight), y(p.Price));
            else
                Canvas.LineTo(x(p.Weight), y(p.Price));
            first = false;
        }
        Canvas.pen.Width = 1;
        break;
    }
    case 1: // "Colored": the heaviest bands blue, the lightest red
        // Each band lies between two neighbouring bins, hence the start at 1; an empty or
        // single-bin profile draws nothing.
        for (std::size_t k = 1; k < ProfileBins.size(); ++k) {
            const TProfilePair &a = ProfileBins[k - 1], &b = ProfileBins[k];
            if (!drawable(a) || !drawable(b)) continue;
            // The lowest byte of a colour is red, so 0xFF0000 is blue. The band takes the mean of
            // its two weights: 10 and 30 are coloured as 20.
            Canvas.brush.Color =
                InterpolateColor(0xFF0000, 0x0000FF, MaxWeight, MinWeight, (a.Weight + b.Weight) / 2);
            // The pixel rows are put in order because y falls as the price rises. The added 1
            // keeps a band visible when both prices fall on the same row.
            const int y1 = y(a.Price), y2 = y(b.Price);
            Canvas.FillRect(Slice.Left, std::min(y1, y2), Slice.Right, std::max(y1, y2) + 1);
        }
        break;
    default: // "Bars"
        Canvas.pen.Color = LineColor;
        // LineWidth applies to the "Histogram" line only; here each bin is one horizontal line of
        // width 1.
        Canvas.pen.Width = 1;
        for (const TProfilePair& p : ProfileBins) {
            if (!drawable(p)) continue;
            Canvas.MoveTo(area.Left, y(p.Price));
            Canvas.LineTo(x(p.Weight), y(p.Price));
        }
        break;
    }
}

// --- handlers ----------------------------------------------------------------------------------------

void TMM_Profile::UpdateButtons()
{
    // Exactly one of the two buttons is shown. A count equal to ProfileImmediateBars still belongs
    // to the immediate side, as in the two change handlers.
    const bool large = SpinEdit1->value() > ProfileImmediateBars;
    BitBtn1->setVisible(large);
    BitBtn3->setVisible(!large);
}

void TMM_Profile::BitBtn1Click()
{
    // With an invalid number the last profile stays and nothing is repainted.
    if (!CheckNumberInputs(this)) return;
    Recalculate();
    RepaintMainChart();
}

void TMM_Profile::SpinEdit1Change()
{
    UpdateButtons();
    if (SpinEdit1->value() <= ProfileImmediateBars) BitBtn1Click();
}

void TMM_Profile::SettingChange()
{
    // Above the limit the new setting waits for BitBtn1, since a long calculation at every
    // keystroke would hold up the typing.
    if (SpinEdit1->value() <= ProfileImmediateBars) BitBtn1Click();
    UpdateButtons();
}

void TMM_Profile::BitBtn2Click()
{
    try {
        SaveSettings(DefaultsPath().string());
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The defaults could not be saved: ") + e.what());
    }
}

void TMM_Profile::SpeedButton1Click()
{
    TLineStyleRec style;
    style.Color = static_cast<std::int32_t>(InfoShape->BrushColor);
    style.Background = static_cast<std::int32_t>(BackgroundColor);
    // Only a starting value for the dialog; the pen style is not read back.
    style.PenStyle = 0;
    style.Thickness = LineWidth;
    std::string header = platform::FromUnicode(windowTitle());
    // The dialog may change the style and the header, so colours, width, window title and panel
    // caption are all taken over from them afterwards.
    EditLineStyleWithHeader(style, header, 50);
    ApplyLineColor(static_cast<platform::TColor>(style.Color));
    BackgroundColor = static_cast<platform::TColor>(style.Background);
    setWindowTitle(platform::ToUnicode(header));
    if (ServePanel) ServePanel->SetCaption(header);
    // Keeps the width at 1 or more, the same lower limit that LoadSettings applies.
    LineWidth = std::max(1, static_cast<int>(style.Thickness));
    RepaintMainChart();
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TMM_Profile::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    if (shown_) return;
    // Only the first showing loads the defaults, so hiding and showing the window again keeps the
    // user's settings. Settings loaded before that first showing are replaced if a defaults file
    // exists.
    shown_ = true;
    // With an error code the file test does not throw; a failed test counts as no file and the
    // profile is calculated from the controls' starting values.
    std::error_code error;
    if (std::filesystem::is_regular_file(DefaultsPath(), error))
        LoadSettings(DefaultsPath().string());
    else
        Recalculate();
}

void TMM_Profile::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The window closes when the data are released and the base class does not get this message.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

bool TMM_Profile::IsShownOnChart() const
{
    // Also false before CreateServicePanel has run, when there is no panel to ask.
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Profile::GetServePanel()
{
    return ServePanel;
}

// Collects the columns in the order of ApplicationForms, leaving out windows that are closing,
// hidden from the chart or tagged 1000. The pointers are not owned and hold only as long as the
// windows exist.
std::vector<TChartColumn*> ShownMarketProfiles()
{
    std::vector<TChartColumn*> shown;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TMM_Profile*>(f);
            w && !w->Closing && w->Tag != 1000 && w->IsShownOnChart())
            shown.push_back(w);
    return shown;
}

} // namespace qv
