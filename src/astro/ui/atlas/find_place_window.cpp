/*
 * Lets the user reach a town by drilling down from region to country or state to town, or by a
 * name search, and hands the chosen town back to the caller. The atlas is loaded when the window
 * is first shown, and each list row is an index into the vector that filled it, so a list and its
 * vector must change together. A row change runs the matching click handler, and both routes end
 * in ShowPlace, which stores the selection and its computed view. AtlasFindPlace wraps this in a
 * modal run and copies the stored view out only after OK.
 */
#include "astro/ui/atlas/find_place_window.hpp"

#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;
using platform::ToUnicode;

namespace {

// Gives the read-out labels a sunken frame and a minimum height, so that they keep their place
// while their text is still empty.
QLabel* PanelLabel(QWidget* parent, const char* name)
{
    auto* label = platform::MakeLabel(parent, name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumHeight(22);
    return label;
}

} // namespace

// Builds the widgets first, then the layouts, then the connections, so nothing done while filling
// the controls can reach a handler. Qt parents own the widgets, and the nested layouts pass to the
// layout they are added to, so nothing here is deleted by hand.
TTTTAtlas::TTTTAtlas(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Find Place"));
    resize(760, 520);

    auto* GroupBox1 = Named(new QGroupBox(QStringLiteral("Region"), this), "GroupBox1");
    ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
    (new QVBoxLayout(GroupBox1))->addWidget(ListBox1);

    auto* GroupBox2 = Named(new QGroupBox(QStringLiteral("Country or State"), this), "GroupBox2");
    ListBox2 = Named(new QListWidget(GroupBox2), "ListBox2");
    Edit1 = Named(new QLineEdit(GroupBox2), "Edit1");
    Button1 = Named(new QPushButton(QStringLiteral("Find"), GroupBox2), "Button1");
    auto* countries = new QVBoxLayout(GroupBox2);
    countries->addWidget(ListBox2, 1);
    auto* countryFind = new QHBoxLayout;
    countryFind->addWidget(Edit1, 1);
    countryFind->addWidget(Button1);
    countries->addLayout(countryFind);

    auto* GroupBox3 = Named(new QGroupBox(QStringLiteral("Towns"), this), "GroupBox3");
    ListBox3 = Named(new QListWidget(GroupBox3), "ListBox3");
    Edit2 = Named(new QLineEdit(GroupBox3), "Edit2");
    ComboBox1 = Named(new QComboBox(GroupBox3), "ComboBox1");
    // The order of these entries matters: Button2Click passes the bare index to SearchTowns as the
    // scope, 0 for everywhere, 1 for the region and 2 for the country or state.
    ComboBox1->addItems(
        {QStringLiteral("Everywhere"), QStringLiteral("In Region"), QStringLiteral("In Country/State")});
    ComboBox1->setCurrentIndex(0);
    Button2 = Named(new QPushButton(QStringLiteral("Find"), GroupBox3), "Button2");
    auto* towns = new QVBoxLayout(GroupBox3);
    towns->addWidget(ListBox3, 1);
    auto* townFind = new QHBoxLayout;
    townFind->addWidget(Edit2, 1);
    townFind->addWidget(Button2);
    towns->addLayout(townFind);
    towns->addWidget(ComboBox1);

    GroupBox5 = Named(new QGroupBox(QStringLiteral("Search result"), this), "GroupBox5");
    ListBox4 = Named(new QListWidget(GroupBox5), "ListBox4");
    Button3 = Named(new QPushButton(QStringLiteral("Hide Search results panel"), GroupBox5), "Button3");
    auto* result = new QVBoxLayout(GroupBox5);
    result->addWidget(ListBox4, 1);
    result->addWidget(Button3);
    // The result panel stays out of the layout until Button2Click shows it.
    GroupBox5->hide();

    auto* GroupBox4 = Named(new QGroupBox(QStringLiteral("Time zone"), this), "GroupBox4");
    DateEdit1 = Named(new QDateEdit(platform::LocalDateToday(), GroupBox4), "DateEdit1");
    DateEdit1->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    DateEdit1->setCalendarPopup(true);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("View TZ"), GroupBox4), "CheckBox1");
    ListBox5 = Named(new QListWidget(GroupBox4), "ListBox5");
    auto* zone = new QVBoxLayout(GroupBox4);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DateEdit1, 1);
    dateRow->addWidget(CheckBox1);
    zone->addLayout(dateRow);
    zone->addWidget(ListBox5, 1);

    PanelName = PanelLabel(this, "PanelName");
    PanelCoordinates = PanelLabel(this, "PanelCoordinates");
    StatusBar1 = PanelLabel(this, "StatusBar1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1, 1);
    left->addWidget(GroupBox2, 2);
    lists->addLayout(left, 1);
    lists->addWidget(GroupBox3, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox5, 1);
    right->addWidget(GroupBox4, 1);
    lists->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(PanelName, 1);
    bottom->addWidget(PanelCoordinates, 1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(lists, 1);
    top->addLayout(bottom);
    top->addWidget(StatusBar1);

    // currentRowChanged covers the keyboard as well as the mouse, but it also fires when code
    // moves the current row or clears a list. That is why the methods below block a list's signals
    // while they change it.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(ListBox3, &QListWidget::currentRowChanged, this, [this] { ListBox3Click(); });
    connect(ListBox4, &QListWidget::currentRowChanged, this, [this] { ListBox4Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The zone depends on the date, so a new date computes the selected town's view again. Before
    // a town is chosen there is nothing to refresh.
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] {
        if (selected_ != nullptr) ShowPlace(selected_);
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        if (selected_ != nullptr) ShowPlace(selected_);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    FormCreated();
}

void TTTTAtlas::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Fills the region list with signals blocked, then selects the first row and calls the click
// handler itself, so the country list is filled exactly once.
void TTTTAtlas::FormShow()
{
    // showEvent arrives at every showing. Loading again could invalidate the counties and places
    // that the list vectors and selected_ point to inside Atlas.
    if (loaded_) return;
    // Set before the load, so a failed load is reported once and not tried again at the next
    // showing.
    loaded_ = true;
    try {
        Atlas.LoadFromFolder(platform::ProgramFolder());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    {
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        for (const auto& region : Atlas.Regions)
            ListBox1->addItem(ToUnicode(region->Name));
    }
    if (ListBox1->count() > 0) {
        {
            const QSignalBlocker block(ListBox1);
            ListBox1->setCurrentRow(0);
        }
        ListBox1Click();
    }
}

void TTTTAtlas::SetDate(int Year, int Month, int Day)
{
    const QDate date(Year, Month, Day);
    // A date that does not exist, such as 31 February, leaves the edit at the date it had.
    if (date.isValid()) DateEdit1->setDate(date);
}

double TTTTAtlas::DateMoment() const
{
    const QDate date = DateEdit1->date();
    return AtlasDateMoment(date.year(), date.month(), date.day());
}

// Keeps its own copy of the pointers, so that row i of ListBox2 is listedCounties_[i] for
// ListBox2Click and both searches.
void TTTTAtlas::ListCounties(const std::vector<TCounty*>& Counties)
{
    listedCounties_ = Counties;
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    for (const TCounty* county : Counties)
        ListBox2->addItem(ToUnicode(county->Name));
    // No country is current after the refill, so the towns of the former one must go too.
    ListTowns(nullptr);
}

// A null county just empties the list. The county is remembered in either case, because
// ListBox3Click finds the town through it.
void TTTTAtlas::ListTowns(TCounty* County)
{
    listedTownsCounty_ = County;
    const QSignalBlocker block(ListBox3);
    ListBox3->clear();
    if (County == nullptr) return;
    for (const auto& place : County->Places)
        ListBox3->addItem(ToUnicode(place->Name()));
}

void TTTTAtlas::ListBox1Click()
{
    // currentRow is -1 when nothing is selected, so the range is checked before the cast to an
    // unsigned index.
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Atlas.Regions.size())) return;
    ListCounties(Atlas.Regions[static_cast<std::size_t>(row)]->Counties);
}

void TTTTAtlas::ListBox2Click()
{
    const int row = ListBox2->currentRow();
    if (row < 0 || row >= static_cast<int>(listedCounties_.size())) return;
    ListTowns(listedCounties_[static_cast<std::size_t>(row)]);
}

void TTTTAtlas::ListBox3Click()
{
    const int row = ListBox3->currentRow();
    if (listedTownsCounty_ == nullptr || row < 0 ||
        row >= static_cast<int>(listedTownsCounty_->Places.size()))
        return;
    ShowPlace(listedTownsCounty_->Places[static_cast<std::size_t>(row)].get());
}

void TTTTAtlas::ListBox4Click()
{
    const int row = ListBox4->currentRow();
    // This check also rejects the "not found" line, which sits at row 0 while searchResult_ is
    // empty.
    if (row < 0 || row >= static_cast<int>(searchResult_.size())) return;
    ShowPlace(searchResult_[static_cast<std::size_t>(row)]);
}

// Searches the names now in ListBox2, starting from the current row. With no row current it first
// selects row 0 and lists its towns, and that selection stays even if the search finds nothing.
void TTTTAtlas::Button1Click()
{
    if (ListBox2->count() == 0) return;
    if (ListBox2->currentRow() < 0) {
        {
            const QSignalBlocker block(ListBox2);
            ListBox2->setCurrentRow(0);
        }
        ListBox2Click();
    }
    std::vector<std::string> entries;
    // The search works on code page strings, so both the captions and the typed text are converted
    // back from Unicode.
    for (int i = 0; i < ListBox2->count(); ++i)
        entries.push_back(platform::FromUnicode(ListBox2->item(i)->text()));
    const int selected = ListBox2->currentRow();
    const int found = FindCountyIndex(entries, selected, platform::FromUnicode(Edit1->text()));
    // A negative index means no match. A match on the current row needs no work, as its towns are
    // already listed.
    if (found < 0 || found == selected) return;
    {
        // Moving the row unblocked would run ListBox2Click through the signal and then again by
        // the call below.
        const QSignalBlocker block(ListBox2);
        ListBox2->setCurrentRow(found);
    }
    ListBox2Click();
}

// Runs the town search in the chosen scope. Region and country are passed as null when their lists
// have no current row, and the result replaces the former one in both searchResult_ and ListBox4.
void TTTTAtlas::Button2Click()
{
    GroupBox5->show();
    const int regionRow = ListBox1->currentRow();
    const TRegion* region = regionRow >= 0 && regionRow < static_cast<int>(Atlas.Regions.size())
                                ? Atlas.Regions[static_cast<std::size_t>(regionRow)].get()
                                : nullptr;
    const int countyRow = ListBox2->currentRow();
    TCounty* county = countyRow >= 0 && countyRow < static_cast<int>(listedCounties_.size())
                          ? listedCounties_[static_cast<std::size_t>(countyRow)]
                          : nullptr;
    searchResult_ =
        SearchTowns(Atlas, ComboBox1->currentIndex(), region, county, platform::FromUnicode(Edit2->text()));
    const QSignalBlocker block(ListBox4);
    ListBox4->clear();
    for (const TPlace* place : searchResult_)
        ListBox4->addItem(ToUnicode(SearchResultCaption(*place)));
    if (searchResult_.empty()) ListBox4->addItem(QString::fromLatin1(SearchNotFoundText));
}

void TTTTAtlas::Button3Click()
{
    GroupBox5->hide();
}

// The common end of both routes and of a change of date. It does not move the rows of the other
// lists, so a search result can be shown while another region stays selected.
void TTTTAtlas::ShowPlace(TPlace* Place)
{
    if (Place == nullptr) return;
    selected_ = Place;
    // The view is kept because AtlasFindPlace returns these values, so the caller gets the zone
    // that was computed for the date on display.
    view_ = ShowPlaceView(Atlas, *Place, DateMoment());
    PanelName->setText(ToUnicode(view_.Name));
    StatusBar1->setText(ToUnicode(view_.StatusText));
    PanelCoordinates->setText(ToUnicode(view_.CoordinatesText));
    // The history lines are produced only on request, from the zone table the place refers to.
    if (CheckBox1->isChecked()) {
        ListBox5->clear();
        for (const std::string& line : ZoneHistoryLines(Atlas, Place->ZoneTable))
            ListBox5->addItem(ToUnicode(line));
    }
}

// Creates a new window for each call, so the atlas is read anew each time and freed at the return.
// The output arguments are written only past the check for OK and a selected town.
bool AtlasFindPlace(const QFont& Font, const std::string& PlaceName, std::string& Name, double T,
                    double& TimeZone, double& Longitude, double& Latitude, int MaxLength, T_TZ* ZoneHistory)
{
    (void)PlaceName;
    auto window = std::make_unique<TTTTAtlas>();
    window->setFont(Font);
    // Only the calendar day of T is used; the hour is dropped. The date is set before the modal
    // run, so the first town chosen already gets the zone of that day.
    if (!IsEmptyValue(T)) {
        int year = 0, month = 0, day = 0;
        double hour = 0, time = 0;
        CalendarFromJulian(year, month, day, T, hour, time);
        window->SetDate(year, month, day);
    }
    const int result = platform::RunModal(*window);
    if (result != platform::mrOk || window->SelectedPlace() == nullptr) return false;
    const TPlaceView& view = window->SelectedView();
    // A negative MaxLength counts as 0 and gives an empty name. A limit of 5 turns "London" into
    // "Londo", and a limit beyond the length keeps the whole name.
    Name = view.Name.substr(0, MaxLength < 0 ? 0 : static_cast<std::size_t>(MaxLength));
    // The empty marker is passed on as it is, since converting it would make it look like a
    // coordinate. A latitude of 51.5 degrees becomes 51.30.
    Latitude = IsEmptyValue(view.Latitude) ? EmptyValue : DecimalToDms(view.Latitude);
    Longitude = IsEmptyValue(view.Longitude) ? EmptyValue : DecimalToDms(view.Longitude);
    TimeZone = view.Zone;
    // Must run before the return, because the selected place lives in the window's atlas and goes
    // with it.
    if (ZoneHistory != nullptr) PlaceZoneHistory(window->Atlas, *window->SelectedPlace(), *ZoneHistory);
    return true;
}

} // namespace qv
