/*
 * Previews a time series as text lines and saves just those lines to a file. The combo boxes are
 * gathered into export settings, BuildLines turns them and the points into list entries, and
 * saving reads the entries back from the list. Mode, Points and TimeZone must be set before
 * FormShow, which builds the first preview. The program-wide AM/PM option is borrowed while the
 * form exists: the constructor saves it, FormShow overwrites it and the destructor restores it.
 */
#include "core/ui/dialogs/save_time_series.hpp"

#include "core/settings/settings_records.hpp"
#include "core/tables/table_text.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

using platform::Named;

} // namespace

TDD_SaveTimeSeries::TDD_SaveTimeSeries()
{
    setObjectName("DD_SaveTimeSeries");
    setWindowTitle("Save ...");
    // Must be taken before FormShow changes the option, as the destructor writes this value back.
    SavedAmPm = TextOptions().AmPmDisplay;
    auto* top = new QVBoxLayout(this);
    HeaderPanel = Named(new QLabel(this), "HeaderPanel");
    HeaderPanel->setVisible(false);
    top->addWidget(HeaderPanel);
    TimeZonePanel = Named(new QLabel(this), "TimeZonePanel");
    TimeZonePanel->setStyleSheet("background-color: #FFFFE0");
    top->addWidget(TimeZonePanel);
    Panel1 = Named(new QWidget(this), "Panel1");
    auto* form = new QFormLayout(Panel1);
    TimeFormat = Named(new QComboBox(Panel1), "TimeFormat");
    Clock = Named(new QComboBox(Panel1), "Clock");
    Clock->addItems({"Military", "AM/PM"});
    Clock->setCurrentIndex(TextOptions().AmPmDisplay != 0 ? 1 : 0);
    Weekends = Named(new QComboBox(Panel1), "Weekends");
    Weekends->addItems({"Use all points", "Exclude weekends", "Mark weekends"});
    Delimiter = Named(new QComboBox(Panel1), "Delimiter");
    Delimiter->addItems({"space", "comma", "semicolon", "tab"});
    form->addRow("Time Format", TimeFormat);
    form->addRow("12/24", Clock);
    form->addRow("Weekends", Weekends);
    form->addRow("Delimer", Delimiter);
    top->addWidget(Panel1);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    top->addWidget(ListBox1, 1);
    auto* row = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Save", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    top->addLayout(row);
    resize(420, 480);
    // activated fires for the user's choices only, so filling the boxes in FormShow doesn't
    // rebuild the list each time.
    for (QComboBox* c : {TimeFormat, Clock, Weekends, Delimiter})
        connect(c, &QComboBox::activated, this, [this] { BuildLines(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // An exception must not leave a Qt slot; a failed save is shown as a message and the form
        // stays open for another try.
        try {
            BitBtn1Click();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what());
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// Until the form is destroyed the rest of the program sees the clock choice made here, so closing
// alone doesn't restore it.
TDD_SaveTimeSeries::~TDD_SaveTimeSeries()
{
    TextOptions().AmPmDisplay = SavedAmPm;
}

// The indexes are cast straight to the enums, so the items' order must match them. A box without a
// choice gives -1, which max turns into the first entry; TimeFormat is such a box until FormShow
// fills it, and -1 would become 255 in the layout byte.
TimeSeriesExportSettings TDD_SaveTimeSeries::Settings() const
{
    TimeSeriesExportSettings s;
    s.mode = Mode;
    s.layout = static_cast<std::uint8_t>(std::max(TimeFormat->currentIndex(), 0));
    s.amPm = Clock->currentIndex() == 1;
    s.weekends = static_cast<WeekendChoice>(std::max(Weekends->currentIndex(), 0));
    s.delimiter = static_cast<DelimiterChoice>(std::max(Delimiter->currentIndex(), 0));
    return s;
}

void TDD_SaveTimeSeries::FormShow()
{
    // The layouts' texts on the window's own clock choice.
    TextOptions().AmPmDisplay = Clock->currentIndex() == 1 ? 1 : 0;
    TimeFormat->clear();
    for (const auto& t : SampleLayoutTexts())
        TimeFormat->addItem(ToUnicode(t));
    TimeFormat->setCurrentIndex(0);
    Weekends->setCurrentIndex(0);
    BuildLines();
    // A null TimeZone is allowed and hides the panel; a name is cut to 111 bytes.
    TimeZonePanel->setVisible(TimeZone != nullptr);
    if (TimeZone) TimeZonePanel->setText(ToUnicode("Time Zone: " + TimeZone->Name.substr(0, 111)));
}

void TDD_SaveTimeSeries::BuildLines()
{
    ListBox1->clear();
    for (const auto& l : BuildTimeSeriesLines(Settings(), Points, TimeZone))
        ListBox1->addItem(ToUnicode(l));
}

// Reading from the list rather than building anew makes the file match what the user sees.
std::vector<std::string> TDD_SaveTimeSeries::Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines.push_back(FromUnicode(ListBox1->item(i)->text()));
    return lines;
}

void TDD_SaveTimeSeries::BitBtn1Click()
{
    // An empty list would make an empty file that looks like a saved series.
    if (Points.Count() == 0) {
        platform::ShowMessage("There are no points to save.");
        return;
    }
    platform::FileDialogOptions options;
    options.filter = "Text File|*.txt";
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    // Saving comes before the modal result, so the form reports OK only after the file was
    // written; an exception skips both lines below.
    platform::SaveFileAtomically(WithTxtExtension(*name), LinesToCrLfText(Lines()));
    SetModalResult(platform::mrOk);
    close();
}

// Returns the form without a parent and not yet filled: the caller still sets Points and TimeZone
// and calls FormShow. In modes other than 1 the choices are hidden, but Settings still reads their
// current values.
TDD_SaveTimeSeries* CreateSaveTimeSeriesForm(std::uint8_t mode, const std::string& caption)
{
    auto* w = new TDD_SaveTimeSeries;
    w->Mode = mode;
    w->Panel1->setVisible(mode == 1);
    w->HeaderPanel->setVisible(!caption.empty());
    w->HeaderPanel->setText(ToUnicode(caption));
    return w;
}

} // namespace qv
