/*
 * Shows a chart file as a list in which row n stands for Favorites[n], an order the delete and OK
 * handlers rely on. A change goes first to the vector, then to the file through SaveFavorites, and
 * LoadFavorites rebuilds both vector and list from that file. Showing the window also loads the
 * file. OK converts the selected record into ChosenChart before it closes the dialog.
 */
#include "chartdata/ui/chartdialog/favorite_charts_window.hpp"

#include "astro/chartbase/chart_base_file.hpp"
#include "core/chart/chart_place.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

TDD_Favorite::TDD_Favorite(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Favorite Charts"));
    setWindowFlag(Qt::Tool);
    resize(300, 320);
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Add to ..."), this), "SpeedButton1");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Delete"), this), "SpeedButton2");
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(SpeedButton1);
    top->addWidget(SpeedButton2);
    top->addStretch();
    column->addLayout(top);
    column->addWidget(ListBox1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    column->addLayout(bottom);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    // The buttons follow the selection through this signal; Timer1 repeats the same check.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { Timer1Timer(); });
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    FormCreated();
}

TDD_Favorite::~TDD_Favorite()
{
    ClearFavorites();
}

void TDD_Favorite::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    LoadFavorites();
}

void TDD_Favorite::ClearFavorites()
{
    Favorites.clear();
}

// A file that is absent, of unknown kind or not readable leaves the vector and the list empty,
// since both are cleared first. The closing Timer1Timer call then disables "Delete" and OK.
void TDD_Favorite::LoadFavorites()
{
    ClearFavorites();
    ListBox1->clear();
    const std::filesystem::path file = platform::ProgramFolder() / FileName;
    ChartBaseContents contents;
    if (std::filesystem::exists(file) && DataFileKind(FileName) != KindUnknown &&
        ChartBaseReadFile(file.string(), contents)) {
        for (TChartBaseRecord& r : contents.Records) {
            r.ListFlag = 1;
            // The name must be read before the next line moves the record away.
            ListBox1->addItem(platform::ToUnicode(r.Name));
            Favorites.push_back(std::move(r));
        }
    }
    Timer1Timer();
}

void TDD_Favorite::SaveFavorites()
{
    TChartBaseFile f;
    ChartBaseWrite(f, Favorites, (platform::ProgramFolder() / FileName).string());
}

// Equal charts are not looked for: adding the same one twice gives two rows.
void TDD_Favorite::SpeedButton1Click()
{
    TChartBaseRecord r = ChartToChartBaseRecord(CurrentChart);
    r.ListFlag = 1;
    Favorites.push_back(r);
    SaveFavorites();
    LoadFavorites();
}

void TDD_Favorite::SpeedButton2Click()
{
    const int row = ListBox1->currentRow();
    // currentRow is -1 when nothing is selected, and erase needs a valid position.
    if (row < 0 || row >= static_cast<int>(Favorites.size())) return;
    Favorites.erase(Favorites.begin() + row);
    SaveFavorites();
    LoadFavorites();
}

void TDD_Favorite::BitBtn1Click()
{
    // A double click on a row arrives here as well. The test for a negative row has to come before
    // the cast, because -1 as std::size_t would be a huge index.
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Favorites.size())) return;
    ChartBaseRecordToChart(Favorites[static_cast<std::size_t>(row)], ChosenChart);
    SetModalResult(platform::mrOk);
}

void TDD_Favorite::Timer1Timer()
{
    const bool selected = ListBox1->currentRow() >= 0;
    SpeedButton2->setEnabled(selected);
    BitBtn1->setEnabled(selected);
}

} // namespace qv
