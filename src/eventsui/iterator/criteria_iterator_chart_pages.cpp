// The speed, chart and fundamentals pages of 'Choices of Criteria': "Graded Planetary Speed",
// "Artificial Chart", "Key Chart Similarity" with the window's key chart, and "Fundamentals".
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_date_text.hpp"
#include "core/chart/chart_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventsui/iterator/criteria_iterator_controls.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <optional>

namespace qv {

using namespace iterpages;

namespace {

// The input part of the key chart, kept from one opening of the window to the next.
struct KeyChartInput
{
    // Holds what the user enters, not the computed positions; those are worked out again from
    // KeyChart when events are generated.
    std::string ChartName, PlaceName;
    std::int32_t Year = 2000, Month = 1, Day = 1;
    double Time = 0, Zone = 0, Latitude = 0, Longitude = 0, T = 0;
};

// Empty until StoreKeyChartInput first runs, which tells BuildChartPages to keep the program's
// first chart as it is. Being a function static, it outlives the window.
std::optional<KeyChartInput>& SavedKeyChartInput()
{
    static std::optional<KeyChartInput> input;
    return input;
}

// One ready-made date of the "..." menu: the caption shown and the date that SetKeyChartDate puts
// into KeyChart.
struct KeyChartDate
{
    const char* Caption;
    int Year, Month, Day;
};
// A row's position is the number its menu action passes to SetKeyChartDate. The menu loop's 4 and
// that method's upper limit of 3 must change with the number of rows.
constexpr KeyChartDate KeyChartDates[] = {
    {"October 28, 1929", 1929, 10, 28},
    {"October 19, 1987", 1987, 10, 19},
    {"October 6, 2008", 2008, 10, 6},
    {"September 15, 2008", 2008, 9, 15},
};

} // namespace

// Creates the controls of the four pages and connects their buttons. Pages must already be filled,
// and the key chart page must already have its grid layout, since that page is extended here and
// not started anew. The controls only hold choices; AddFromChartPages and AddKeyChart read them
// when events are generated.
void TWWEv_Iter::BuildChartPages()
{
    // Must stay a reference: the click handlers below run after this method has ended and write
    // the picks into the shared sets, where AddKeyChart and AddFromChartPages read them through
    // IteratorSets. A local copy would lose them.
    auto& sets = IteratorSets();
    // The key chart: the program's first chart, with the input of the last opening.
    KeyChart = ChartRecords[0];
    // Only these ten input fields are replaced; anything else in the record still comes from
    // ChartRecords[0].
    if (const auto& saved = SavedKeyChartInput()) {
        KeyChart.ChartName = saved->ChartName;
        KeyChart.PlaceName = saved->PlaceName;
        KeyChart.Year = saved->Year;
        KeyChart.Month = saved->Month;
        KeyChart.Day = saved->Day;
        KeyChart.Time = saved->Time;
        KeyChart.Zone = saved->Zone;
        KeyChart.Latitude = saved->Latitude;
        KeyChart.Longitude = saved->Longitude;
        KeyChart.T = saved->T;
    }

    // "Graded Planetary Speed".
    QWidget* page = Pages[GradedSpeedPage];
    auto* g = new QGridLayout(page);
    BitBtn28 = platform::MakeButton(page, "BitBtn28", "");
    Speed_Coords = new TCheckListBox(page);
    Speed_Coords->setObjectName("Speed_Coords");
    for (const char* item : {"Geo", "Helio", "Phase", "In Mundo (for intraday)"})
        Speed_Coords->AddItem(item);
    Speed_Coords->SetChecked(0, true);
    Speed_Grades = platform::MakeSpin(page, "Speed_Grades", 2, 15, 5);
    g->addWidget(BitBtn28, 0, 0, 1, 2);
    g->addWidget(Speed_Coords, 1, 0, 1, 2);
    g->addWidget(platform::MakeLabel(page, nullptr, "Amount of grades"), 2, 0);
    g->addWidget(Speed_Grades, 2, 1);
    g->setRowStretch(3, 1);
    connect(BitBtn28, &QPushButton::clicked, this, [this, &sets] {
        PickBodies(sets.BitBtn28, 1);
        // Drops picks outside the range 0 to 14 after the dialog: a picked 20 is removed, a picked
        // 3 stays. The captions are refreshed after this cut so that they are made from the
        // reduced set.
        sets.BitBtn28 &= ByteSetRange(0, 14);
        RefreshPickCaptions();
    });

    // "Artificial Chart".
    page = Pages[ArtificialChartPage];
    g = new QGridLayout(page);
    Art_ComboBox_Page = platform::MakeCombo(page, "Art_ComboBox_Page", {"Natal Chart", "Fixed Point"});
    Art_ComboBox_Coord = platform::MakeCombo(page, "Art_ComboBox_Coord", {"Geocentic", "Heliocentric"});
    BitBtn24 = platform::MakeButton(page, "BitBtn24", "");
    BitBtn22 = platform::MakeButton(page, "BitBtn22", "");
    BitBtn23 = platform::MakeButton(page, "BitBtn23", "");
    Art_NatalData = platform::MakeButton(page, "Art_NatalData", "Natal Data");
    NatalChartPanel = platform::MakeLabel(page, nullptr, "");
    NatalChartPanel->setObjectName("NatalChartPanel");
    Art_ComboBox_Sign = platform::MakeCombo(page, "Art_ComboBox_Sign",
                                            {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra",
                                             "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"});
    // Both fields hold degrees, minutes and seconds; AddFromChartPages converts them with
    // DmsToDecimal, so 15 degrees 30 minutes is used as 15.5.
    Art_Degrees = Orb(page, "Art_Degrees", 10.0);
    Art_Orb = Orb(page, "Art_Orb", 15.0);
    g->addWidget(Art_ComboBox_Page, 0, 0);
    g->addWidget(Art_ComboBox_Coord, 0, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Natal"), 1, 0);
    g->addWidget(BitBtn24, 1, 1);
    g->addWidget(Art_NatalData, 2, 0);
    g->addWidget(NatalChartPanel, 2, 1);
    g->addWidget(Art_ComboBox_Sign, 3, 0);
    g->addWidget(Art_Degrees, 3, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Transit"), 4, 0);
    g->addWidget(BitBtn22, 4, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Aspects"), 5, 0);
    g->addWidget(BitBtn23, 5, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Orb="), 6, 0);
    g->addWidget(Art_Orb, 6, 1);
    g->setRowStretch(7, 1);
    connect(BitBtn24, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn24, 0); });
    connect(BitBtn22, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn22, 1); });
    connect(BitBtn23, &QPushButton::clicked, this, [this, &sets] { PickAspects(sets.BitBtn23); });
    // The natal chart of this page and the key chart are the same KeyChart, so editing it here
    // also changes the "Key Chart Similarity" page and enables its add button.
    connect(Art_NatalData, &QPushButton::clicked, this, [this] { EditKeyChart(); });

    // "Key Chart Similarity" (its stored controls are in place).
    page = Pages[KeyChartPage];
    // The cast is unchecked, so the page's existing layout has to be a QGridLayout; another layout
    // type would make the calls on k undefined.
    auto* k = static_cast<QGridLayout*>(page->layout());
    BitBtn34 = platform::MakeButton(page, "BitBtn34", "");
    BitBtn35 = platform::MakeButton(page, "BitBtn35", "");
    Key_ComboBox_Coord = platform::MakeCombo(page, "Key_ComboBox_Coord", {"Geo", "Helio"});
    Key_Dignities = new TCheckListBox(page);
    Key_Dignities->setObjectName("Key_Dignities");
    for (const char* item : KeyChartDignityItems)
        Key_Dignities->AddItem(item);
    // These are positions in KeyChartDignityItems; reordering that list would move the default
    // ticks to other dignities.
    for (int d : {0, 1, 6, 7}) // "Classical Ruler", "Detriment", "Exaltation", "Fall"
        Key_Dignities->SetChecked(d, true);
    KeyChartPanel = platform::MakeLabel(page, nullptr, "");
    KeyChartPanel->setObjectName("KeyChartPanel");
    Key_DataButton = platform::MakeButton(page, "Key_DataButton", "Key Chart Date");
    Key_DatesButton = new QToolButton(page);
    Key_DatesButton->setObjectName("Key_DatesButton");
    Key_DatesButton->setText("...");
    Key_DatesButton->setPopupMode(QToolButton::InstantPopup);
    Key_DatesMenu = new QMenu(Key_DatesButton);
    for (int i = 0; i < 4; ++i) {
        QAction* a = Key_DatesMenu->addAction(QString::fromLatin1(KeyChartDates[i].Caption));
        // i is captured by value, so each action keeps its own row; a reference would outlive the
        // loop variable.
        connect(a, &QAction::triggered, this, [this, i] { SetKeyChartDate(i); });
    }
    Key_DatesButton->setMenu(Key_DatesMenu);
    Key_AddButton = platform::MakeButton(page, "Key_AddButton", "Add this chart");
    // Stays disabled until a chart has been edited or a date picked, and AddKeyChart disables it
    // again, so one unchanged chart is not added twice in a row.
    Key_AddButton->setEnabled(false);
    Key_ChartsAdded = new QListWidget(page);
    Key_ChartsAdded->setObjectName("Key_ChartsAdded");
    k->addWidget(KeyChartPanel, 0, 1);
    k->addWidget(Key_DataButton, 0, 2);
    k->addWidget(Key_DatesButton, 0, 3);
    k->addWidget(platform::MakeLabel(page, nullptr, "Angles"), 1, 1);
    k->addWidget(BitBtn34, 1, 2, 1, 2);
    k->addWidget(platform::MakeLabel(page, nullptr, "Positions"), 2, 1);
    k->addWidget(BitBtn35, 2, 2, 1, 2);
    k->addWidget(Key_ComboBox_Coord, 3, 1);
    k->addWidget(Key_Dignities, 4, 1, 3, 3);
    k->addWidget(Key_AddButton, 7, 1);
    k->addWidget(platform::MakeLabel(page, nullptr, "Charts added"), 8, 0);
    k->addWidget(Key_ChartsAdded, 9, 0, 1, 4);
    connect(BitBtn34, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn34, 0); });
    connect(BitBtn35, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn35, 0); });
    connect(Key_DataButton, &QPushButton::clicked, this, [this] { EditKeyChart(); });
    connect(Key_AddButton, &QPushButton::clicked, this, [this] { AddKeyChart(); });

    // "Fundamentals".
    page = Pages[FundamentalsPage];
    g = new QGridLayout(page);
    Fund_File = new QLineEdit(page);
    Fund_File->setObjectName("Fund_File");
    // The limit holds for typed text and also for the text that SetFundamentalFile puts in.
    Fund_File->setMaxLength(50);
    Fund_FileButton = platform::MakeButton(page, "Fund_FileButton", "...");
    // The order matters: index 1 is read as instantaneous by AddFromChartPages, and
    // SetFundamentalFile selects 0 or 1 by number.
    Fund_ComboBox_Mode =
        platform::MakeCombo(page, "Fund_ComboBox_Mode", {"Continue Event", "Instantaneous Event "});
    Fund_ComboBox_Range =
        platform::MakeCombo(page, "Fund_ComboBox_Range", {"No Range", "Inside Interval", "Outside Interval"});
    Fund_Low = platform::MakeNumber(page, "Fund_Low", -1e9, 1e9, 0);
    Fund_High = platform::MakeNumber(page, "Fund_High", -1e9, 1e9, 0);
    Fund_MinLag = platform::MakeNumber(page, "Fund_MinLag", -100000, 100000, 0);
    Fund_MaxLag = platform::MakeNumber(page, "Fund_MaxLag", -100000, 100000, 0);
    Fund_Step = platform::MakeNumber(page, "Fund_Step", -100000, 100000, 1);
    Fund_Value = platform::MakeCheck(page, "Fund_Value", "Value", true);
    Fund_Roc = platform::MakeCheck(page, "Fund_Roc", "ROC");
    Fund_Ln = platform::MakeCheck(page, "Fund_Ln", "Ln (Value)");
    g->addWidget(Fund_File, 0, 0);
    g->addWidget(Fund_FileButton, 0, 1);
    g->addWidget(Fund_ComboBox_Mode, 1, 0, 1, 2);
    g->addWidget(Fund_ComboBox_Range, 2, 0, 1, 2);
    g->addWidget(Fund_Low, 3, 0);
    g->addWidget(Fund_High, 3, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Min lag (days)"), 4, 0);
    g->addWidget(Fund_MinLag, 4, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Max lag (days)"), 5, 0);
    g->addWidget(Fund_MaxLag, 5, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Step (days)"), 6, 0);
    g->addWidget(Fund_Step, 6, 1);
    g->addWidget(Fund_Value, 7, 0);
    g->addWidget(Fund_Roc, 8, 0);
    g->addWidget(Fund_Ln, 9, 0);
    g->setRowStretch(10, 1);
    connect(Fund_FileButton, &QPushButton::clicked, this, [this] { ChooseFundamentalFile(); });
}

// Counterpart of the restoring block in BuildChartPages. A new input field has to be added to
// KeyChartInput, here and there, or it falls back to the first chart's value at the next opening.
void TWWEv_Iter::StoreKeyChartInput()
{
    KeyChartInput input;
    input.ChartName = KeyChart.ChartName;
    input.PlaceName = KeyChart.PlaceName;
    input.Year = KeyChart.Year;
    input.Month = KeyChart.Month;
    input.Day = KeyChart.Day;
    input.Time = KeyChart.Time;
    input.Zone = KeyChart.Zone;
    input.Latitude = KeyChart.Latitude;
    input.Longitude = KeyChart.Longitude;
    input.T = KeyChart.T;
    SavedKeyChartInput() = input;
}

// Needed after each change of KeyChart, because AddKeyChart takes its list line from
// KeyChartPanel's text and not from the chart.
void TWWEv_Iter::RefreshKeyChartPanels()
{
    const QString text = QString::fromLatin1(ChartDateText(KeyChart).c_str());
    KeyChartPanel->setText(text);
    NatalChartPanel->setText(text);
}

// Lets the editor work on the program-wide record ChartRecords[4] and takes the result back only
// when the editor reports success, so a cancelled edit leaves KeyChart as it was.
void TWWEv_Iter::EditKeyChart()
{
    // The editor is a replaceable hook that can be unset; calling it without this test would fail.
    if (!ChartDataEditor()) {
        platform::ShowMessage(ChartDataDialogNotAvailableText);
        return;
    }
    ChartRecords[4] = KeyChart;
    if (ChartDataEditor()(ChartRecords[4], 5, "Key Chart", TChartDataDialogOptions{})) {
        KeyChart = ChartRecords[4];
        Key_AddButton->setEnabled(true);
    }
    RefreshKeyChartPanels();
}

// Replaces only date, time and zone; the chart's name, place, latitude and longitude stay. Item 1
// gives October 19, 1987 at 12.0 with zone -8.
void TWWEv_Iter::SetKeyChartDate(int Item)
{
    if (Item < 0 || Item > 3) return;
    const KeyChartDate& d = KeyChartDates[Item];
    KeyChart.Year = d.Year;
    KeyChart.Month = d.Month;
    KeyChart.Day = d.Day;
    KeyChart.Time = 12.0;
    KeyChart.Zone = -8;
    Key_AddButton->setEnabled(true);
    RefreshKeyChartPanels();
}

// Generates the events of the current key chart at once from its own button, which is why
// AddFromChartPages has no case for this page.
void TWWEv_Iter::AddKeyChart()
{
    // Without a result list there is nowhere to put events, and while a generation is running the
    // list must not be changed from here.
    if (!ResultList || generating_) return;
    const auto& sets = IteratorSets();
    Key_ChartsAdded->addItem(KeyChartPanel->text());
    ++KeyChartCounter;
    TKeyChartPageChoices c;
    // The combo's index is translated, not passed on: "Helio" (1) becomes 2, while "Geo" (0) or no
    // selection (-1) becomes 0.
    c.Coordinate = Key_ComboBox_Coord->currentIndex() == 1 ? 2 : 0;
    c.Angle = CheckBox32->isChecked();
    c.PositionInDegree = CheckBox33->isChecked();
    c.Orb = DmsToDecimal(HEditMask3->Value());
    c.InSign = CheckBox34->isChecked();
    c.Triplicity = CheckBox36->isChecked();
    c.Cardinality = CheckBox37->isChecked();
    c.Dignities = CheckedItems(*Key_Dignities);
    // The chart is computed for the union of the angle and position picks, so a body chosen in
    // just one of the two sets is covered too. ChartPositions is read only after success.
    if (ComputeChartWithBodies(KeyChart, sets.BitBtn34 | sets.BitBtn35, ProgramChartComputeOptions())) {
        TIterContext context;
        context.Result = ResultList;
        context.Series = Series;
        GenerateKeyChart(context, c, ChartPositions(KeyChart, c.Coordinate),
                         static_cast<std::uint8_t>(KeyChartCounter & 0xFF));
    }
    Key_AddButton->setEnabled(false);
    FillEventsBox();
}

// Generates events from the choices of one page into Context. True means that the page belongs
// here, even when its generator refused the values; false, also given for the key chart page,
// leaves the page to the caller.
bool TWWEv_Iter::AddFromChartPages(int Page, TIterContext& Context)
{
    switch (Page) {
    case GradedSpeedPage: {
        TGradedSpeedPageChoices c;
        c.Coordinates = CheckedItems(*Speed_Coords);
        c.Grades = Speed_Grades->value();
        GenerateGradedSpeeds(Context, c);
        return true;
    }
    case ArtificialChartPage: {
        TArtificialChartPageChoices c;
        c.Coordinate = Art_ComboBox_Coord->currentIndex() == 1 ? 2 : 0;
        c.Orb = DmsToDecimal(Art_Orb->Value());
        c.FixedPoint = Art_ComboBox_Page->currentIndex() == 1;
        // A combo box without a selection gives -1; max turns that into the first sign.
        c.Sign = std::max(Art_ComboBox_Sign->currentIndex(), 0);
        c.Degrees = DmsToDecimal(Art_Degrees->Value());
        std::array<double, 40> positions;
        // Starts with every position marked empty, so a fixed point or a failed chart computation
        // passes no stale numbers to the generator.
        positions.fill(EmptyValue);
        // In "Fixed Point" mode the test stops here and the chart is not computed, since the point
        // comes from Sign and Degrees.
        if (!c.FixedPoint &&
            ComputeChartWithBodies(KeyChart, IteratorSets().BitBtn24, ProgramChartComputeOptions()))
            positions = ChartPositions(KeyChart, c.Coordinate);
        GenerateArtificialChart(Context, c, positions);
        return true;
    }
    case FundamentalsPage: {
        TFundamentalsPageChoices c;
        // Converted to the local 8-bit encoding, the same one SetFundamentalFile uses to fill the
        // box, so a chosen name survives the round trip.
        c.File = Fund_File->text().trimmed().toLocal8Bit().toStdString();
        c.Instantaneous = Fund_ComboBox_Mode->currentIndex() == 1;
        c.Low = Fund_Low->value();
        c.High = Fund_High->value();
        c.Range = std::max(Fund_ComboBox_Range->currentIndex(), 0);
        c.MinLag = Fund_MinLag->value();
        c.MaxLag = Fund_MaxLag->value();
        c.Step = Fund_Step->value();
        c.Value = Fund_Value->isChecked();
        c.Roc = Fund_Roc->isChecked();
        c.Ln = Fund_Ln->isChecked();
        // A refusal is reported to the user but still counts as handled, hence the return of true
        // below.
        if (!GenerateFundamentals(Context, c)) platform::ShowMessage(LagStepRefusedText);
        return true;
    }
    default:
        return false;
    }
}

void TWWEv_Iter::ChooseFundamentalFile()
{
    platform::FileDialogOptions options;
    options.title = "Fundamentals";
    options.filter = "Fundamentals (*.fnd;*.fnd_d)|*.fnd;*.fnd_d|All files (*.*)|*.*";
    // A program path that cannot be formed costs only the starting folder; the dialog still opens,
    // with initialDir left at its default.
    try {
        options.initialDir = ProgramPath(ProgramFolder("Fundamentals")).string();
    } catch (const std::exception&) {
    }
    // A cancelled dialog gives no value, so the file box and mode keep their contents.
    if (const auto chosen = platform::OpenFileName(options)) SetFundamentalFile(*chosen);
}

// Takes both the box's text and the mode from the path through FundamentalFileChoice. Selecting a
// file therefore overrides a mode the user had set before; it can be changed again afterwards.
void TWWEv_Iter::SetFundamentalFile(const std::string& Path)
{
    std::string field;
    bool continued = false;
    FundamentalFileChoice(Path, field, continued);
    Fund_File->setText(QString::fromLocal8Bit(field.c_str()));
    Fund_ComboBox_Mode->setCurrentIndex(continued ? 0 : 1);
}

} // namespace qv
