/*
 * Shows the orb settings as text in three grids and turns that text back into numbers when an
 * action needs them. The main grid passes through Working, a private copy of OrbTable, while the
 * two smaller grids are read straight into local tables. Apply is the one route from the controls
 * to the shared tables, and it commits only after all three grids were accepted. Reading a file
 * and adding or deleting an aspect change shared settings before OK, so a snapshot from
 * construction is restored when the dialog is left without confirmation.
 */
#include "chartdata/ui/settings/orbs_dialog.hpp"

#include "chartdata/settings/orbs_file.hpp"
#include "chartdata/ui/settings/orb_add_dialog.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/chart/chart_record.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/text/dms.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cctype>
#include <optional>

namespace qv {

using platform::Named;

namespace {

constexpr const char* OrbsFilter = "Orvundel Orbis|*.OR3";
// The number of rows in both small grids. CoordKindNames and each harmonic row of the orb tables
// have to match it, since the loops below index by it.
constexpr int CoordinateKinds = 11;

QString Text(const std::string& s)
{
    return platform::ToUnicode(s);
}

// A cell that was never filled has no item, and its text then counts as empty.
std::string CellText(const QTableWidget& Grid, int Row, int Column)
{
    const QTableWidgetItem* item = Grid.item(Row, Column);
    return item ? platform::FromUnicode(item->text()) : std::string();
}

// Creates the item on first use and hands it to the grid, which owns it from then on. Later calls
// change the text of the existing item.
void SetCell(QTableWidget& Grid, int Row, int Column, const std::string& Value)
{
    QTableWidgetItem* item = Grid.item(Row, Column);
    if (!item) {
        item = new QTableWidgetItem;
        Grid.setItem(Row, Column, item);
    }
    item->setText(Text(Value));
}

QTableWidget* OrbTableGrid(QWidget* Parent, const char* Name)
{
    auto* grid = Named(new QTableWidget(CoordinateKinds, 2, Parent), Name);
    grid->setHorizontalHeaderLabels({QStringLiteral("H=1"), QStringLiteral("H>1")});
    QStringList kinds;
    for (const char* kind : CoordKindNames)
        kinds << QString::fromLatin1(kind);
    grid->setVerticalHeaderLabels(kinds);
    return grid;
}

// The natal or synastry grid: grid column k holds harmonic row k, grid row j coordinate kind j.
void FillTableGrid(QTableWidget& Grid, const OrbValueRows& Table, bool Natal)
{
    // The indexes swap places on the way: Table[1][4] goes to grid row 4, column 1. ReadTableGrid
    // swaps them back in the same way.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < CoordinateKinds; ++j) {
            const double v = Table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            SetCell(Grid, j, k, Natal ? NatalOrbCellText(v) : OrbCellText(v));
        }
}

// The orb of a cell, 0 to 25.5 degrees ("**" in the natal table); a cell that holds none is refused
// with the program's message for typed numbers, made the grid's current cell, and Value stays.
bool ReadCellOrb(QTableWidget& Grid, int Row, int Column, bool Natal, double& Value)
{
    const std::string text = OrbCellNumberText(CellText(Grid, Row, Column));
    // The marker is accepted in the natal table only. Elsewhere the same text goes on to the
    // number check below.
    if (Natal && text == "**") {
        Value = NatalOrbByVectors;
        return true;
    }
    double v = 0;
    if (!ReadNumberInput(text, v, nullptr, 0, GreatestOrb)) {
        // Moves the user to the refused cell. Callers with several tabs must also bring the right
        // tab to the front, which this function cannot do.
        Grid.setCurrentCell(Row, Column);
        Grid.setFocus(Qt::OtherFocusReason);
        return false;
    }
    Value = v;
    return true;
}

// Reads into a copy and assigns it at the end, so a refused cell leaves Table as it was. Reading
// stops at the first refusal, and the user is led to one cell at a time.
bool ReadTableGrid(QTableWidget& Grid, bool Natal, OrbValueRows& Table)
{
    OrbValueRows read = Table;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < CoordinateKinds; ++j)
            if (!ReadCellOrb(Grid, j, k, Natal,
                             read[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]))
                return false;
    Table = read;
    return true;
}

// Empty when the user cancels. Otherwise the name carries the orb file extension: "natal" becomes
// "natal.OR3", while "natal.Or3" comes back unchanged.
std::optional<std::string> OrbsFileDialog(bool Save)
{
    platform::FileDialogOptions options;
    options.filter = OrbsFilter;
    options.initialDir = platform::ProgramFolder().string();
    const auto name = Save ? platform::SaveFileName(options) : platform::OpenFileName(options);
    if (!name) return std::nullopt;
    // A name that ends in ".or3" in any case is kept as chosen (names are case-sensitive here).
    const std::string& chosen = *name;
    // Shorter names cannot hold the extension, and for them size() - 4 would wrap round to a huge
    // position.
    if (chosen.size() >= 4) {
        std::string ext = chosen.substr(chosen.size() - 4);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can have for letters outside ASCII.
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".or3") return chosen;
    }
    return ChangeFileExt(chosen, ".OR3");
}

} // namespace

TDD_Orb::TDD_Orb(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Orbs"));
    resize(666, 460);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1, 1);

    // "Natal Orb": the orb grid with its buttons, and the other aspects.
    auto* natalPage = Named(new QWidget, "TabSheetNatal");
    PageControl1->addTab(natalPage, QStringLiteral("Natal Orb"));
    auto* natalLayout = new QHBoxLayout(natalPage);
    auto* geo = Named(new QGroupBox(QStringLiteral("Geo Longitude Harmonic=1 "), natalPage), "GroupBoxGeo");
    auto* geoLayout = new QVBoxLayout(geo);
    // Starts without rows. FillOrbGrid sets the row count to the number of aspects in use, which
    // can change while the dialog is open.
    StringGrid1 = Named(new QTableWidget(0, ChartSlotCount, geo), "StringGrid1");
    QStringList bodies;
    for (const char* body : BodyNames)
        bodies << QString::fromLatin1(body);
    StringGrid1->setHorizontalHeaderLabels(bodies);
    geoLayout->addWidget(StringGrid1, 1);
    auto* geoButtons = new QHBoxLayout;
    BitBtnAdd = Named(new QPushButton(QStringLiteral("Add Aspect"), geo), "BitBtnAdd");
    BitBtnDelete = Named(new QPushButton(QStringLiteral("Delete Aspect"), geo), "BitBtnDelete");
    OrbEdit = Named(new THEditMask(geo), "OrbEdit");
    OrbEdit->SetEditMaskType(THEditMaskType::L90);
    OrbEdit->SetValue(2.0);
    BitBtnSetSelected = Named(new QPushButton(QStringLiteral("Set selected"), geo), "BitBtnSetSelected");
    geoButtons->addWidget(BitBtnAdd);
    geoButtons->addWidget(BitBtnDelete);
    geoButtons->addWidget(OrbEdit);
    geoButtons->addWidget(BitBtnSetSelected);
    geoLayout->addLayout(geoButtons);
    natalLayout->addWidget(geo, 3);

    auto* other = Named(new QGroupBox(QStringLiteral("Other aspects"), natalPage), "GroupBoxOther");
    auto* otherLayout = new QVBoxLayout(other);
    StringGrid2 = OrbTableGrid(other, "StringGrid2");
    otherLayout->addWidget(StringGrid2, 1);
    LabelDeclination = Named(new QLabel(other), "LabelDeclination");
    DeclinationEdit = Named(new THEditMask(other), "DeclinationEdit");
    DeclinationEdit->SetEditMaskType(THEditMaskType::L90);
    otherLayout->addWidget(LabelDeclination);
    otherLayout->addWidget(DeclinationEdit);
    natalLayout->addWidget(other, 1);

    // "Synastry Orb".
    auto* synastryPage = Named(new QWidget, "TabSheetSynastry");
    PageControl1->addTab(synastryPage, QStringLiteral("Synastry Orb"));
    auto* synastryLayout = new QVBoxLayout(synastryPage);
    auto* synastry =
        Named(new QGroupBox(QStringLiteral("Synastry Aspects"), synastryPage), "GroupBoxSynastry");
    auto* synastryGroupLayout = new QVBoxLayout(synastry);
    StringGrid3 = OrbTableGrid(synastry, "StringGrid3");
    synastryGroupLayout->addWidget(StringGrid3);
    synastryLayout->addWidget(synastry);

    auto* bar = new QHBoxLayout;
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    BitBtnRead = Named(new QPushButton(QStringLiteral("Read"), this), "BitBtnRead");
    BitBtnWrite = Named(new QPushButton(QStringLiteral("Write"), this), "BitBtnWrite");
    BitBtnDefault = Named(new QPushButton(QStringLiteral("As default"), this), "BitBtnDefault");
    for (QPushButton* b : {OKBtn, CancelBtn, BitBtnRead, BitBtnWrite, BitBtnDefault})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);

    // Created stopped; showEvent starts it. It keeps the Add and Delete buttons in step with the
    // aspect count even when no handler has run.
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(BitBtnRead, &QPushButton::clicked, this, [this] { BitBtnReadClick(); });
    connect(BitBtnWrite, &QPushButton::clicked, this, [this] { BitBtnWriteClick(); });
    connect(BitBtnDefault, &QPushButton::clicked, this, [this] { BitBtnDefaultClick(); });
    connect(BitBtnAdd, &QPushButton::clicked, this, [this] { BitBtnAddClick(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { BitBtnDeleteClick(); });
    connect(BitBtnSetSelected, &QPushButton::clicked, this, [this] { BitBtnSetSelectedClick(); });
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int Row, int Column) { StringGrid1Click(Row, Column); });

    // Taken before Fill and before any button can act, so it holds the settings as the dialog
    // found them.
    Snapshot = TakeOrbSettingsSnapshot();
    FormCreated();
}

void TDD_Orb::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    LabelDeclination->setText(QStringLiteral("Declination orb"));
    Timer1->start();
}

// Loads the controls from the shared tables, both at the start and after a file was read. Values
// typed but not applied are lost, so callers that want to keep them must read the grids first.
void TDD_Orb::Fill()
{
    // Has to come before FillOrbGrid, which draws from Working and not from OrbTable.
    Working = OrbTable;
    FillTableGrid(*StringGrid2, Natal_OrbV, true);
    FillTableGrid(*StringGrid3, Synastry_OrbV, false);
    FillOrbGrid();
    DeclinationEdit->SetValue(DecimalToDms(DeclinationOrb));
    LabelDeclination->setText(QStringLiteral("Declination orb"));
    Timer1Timer();
}

// Rebuilds rows, headings and cells from Working for the aspects now in use. Working holds tenths
// of a degree, hence the factor 0.1: a stored 25 is shown as 2.5 degrees.
void TDD_Orb::FillOrbGrid()
{
    const int count = AspectKindsInUse();
    StringGrid1->setRowCount(count);
    QStringList names;
    for (int a = 1; a <= count; ++a)
        names << Text(AspectTable[static_cast<std::size_t>(a - 1)].Name);
    StringGrid1->setVerticalHeaderLabels(names);
    for (int a = 1; a <= count; ++a)
        for (int b = 0; b < ChartSlotCount; ++b)
            SetCell(*StringGrid1, a - 1, b,
                    OrbCellText(Working[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b)] * 0.1));
}

// Carries the typed orbs back into Working, and must run before anything that calls FillOrbGrid,
// or the edits would be overwritten. If a cell is refused Working stays unchanged, the first tab
// is shown and the result is false.
bool TDD_Orb::ReadOrbGrid()
{
    OrbTableRows read = Working;
    // The smaller of the two counts is used because the aspect count can differ from the rows
    // drawn so far.
    const int count = std::min(AspectKindsInUse(), StringGrid1->rowCount());
    for (int a = 1; a <= count; ++a)
        for (int b = 0; b < ChartSlotCount; ++b) {
            double orb = 0;
            if (!ReadCellOrb(*StringGrid1, a - 1, b, false, orb)) {
                PageControl1->setCurrentIndex(0);
                return false;
            }
            // Back to the stored form, the reverse of the factor 0.1 in FillOrbGrid.
            read[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b)] = OrbByte(orb);
        }
    Working = read;
    return true;
}

// Reads everything first and commits afterwards, so a refused cell leaves the shared tables
// untouched. Working may already hold the first grid's new values by then, which does no harm
// because the next call reads that grid again.
bool TDD_Orb::Apply()
{
    OrbValueRows natal = Natal_OrbV, synastry = Synastry_OrbV;
    if (!ReadOrbGrid()) return false;
    if (!ReadTableGrid(*StringGrid2, true, natal)) {
        PageControl1->setCurrentIndex(0);
        return false;
    }
    if (!ReadTableGrid(*StringGrid3, false, synastry)) {
        // The refused cell is in the synastry grid, so its tab, index 1, is brought forward; the
        // natal grids above are on tab 0.
        PageControl1->setCurrentIndex(1);
        return false;
    }
    OrbTable = Working;
    Natal_OrbV = natal;
    Synastry_OrbV = synastry;
    DeclinationEdit->IsValid();
    DeclinationOrb = DmsToDecimal(DeclinationEdit->Value());
    return true;
}

void TDD_Orb::OKBtnClick()
{
    if (!Apply()) return; // the refused cell is shown; the dialog stays open
    SetModalResult(platform::mrOk);
}

// Restoring is needed even if OK was never pressed, because Read, Write, As default, Add and
// Delete work on the shared settings straight away.
void TDD_Orb::CancelBtnClick()
{
    RestoreOrbSettingsSnapshot(Snapshot);
    SetModalResult(platform::mrCancel);
}

void TDD_Orb::BitBtnReadClick()
{
    const auto name = OrbsFileDialog(false);
    if (!name) return;
    // Loads into the shared tables, from which Fill then redraws the controls.
    LoadOrbsFile(*name);
    Fill();
}

void TDD_Orb::BitBtnWriteClick()
{
    const auto name = OrbsFileDialog(true);
    // The file is chosen before Apply runs, so cancelling the file dialog applies nothing. Apply
    // is needed because SaveOrbsFile gets only a path and saves the shared tables, not the grid
    // text.
    if (!name || !Apply()) return;
    SaveOrbsFile(*name);
}

// Applies first for the same reason as BitBtnWriteClick. The edits therefore become the current
// settings as well as the default file, until Cancel restores the former.
void TDD_Orb::BitBtnDefaultClick()
{
    if (!Apply()) return;
    try {
        SaveOrbsFile(DefaultOrbsFilePath());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TDD_Orb::BitBtnAddClick()
{
    // Saves the typed orbs into Working, since FillOrbGrid redraws every cell after the new aspect
    // is added.
    if (!ReadOrbGrid()) return;
    const int count = AspectKindsInUse();
    // Tested before the tables are indexed with count, so a full table is not read past its last
    // row.
    if (!CanAddAspect(count)) return;
    // Counted from 0, the number of aspects in use is also the index of the next free row: with 12
    // in use, index 12 is the 13th row. Its present angle, name and glyph are offered as starting
    // values, with an orb of 2 degrees.
    const auto row = static_cast<std::size_t>(count);
    double angle = AspectTable[row].Angle;
    double orb = 2.0;
    std::string name = AspectTable[row].Name;
    GlyphRecord record = AspectGlyphRecords[row];
    if (EditNewAspect(font(), angle, orb, static_cast<int>(AspectNameCapacity), name, record)) {
        // Working is passed along so that the new row's orbs land in the copy that FillOrbGrid
        // draws and Apply commits.
        AddUserAspect(Working, angle, orb, name, record);
        FillOrbGrid();
    }
    Timer1Timer();
}

void TDD_Orb::BitBtnDeleteClick()
{
    // Keeps the typed orbs of the remaining rows, as in BitBtnAddClick. A refused cell stops the
    // deletion too.
    if (!ReadOrbGrid()) return;
    DeleteLastUserAspect();
    FillOrbGrid();
    Timer1Timer();
}

// Writes the orb as text into each selected cell and goes no further: Working and the shared table
// receive it when the grid is next read. An orb that SelectableOrb rejects changes nothing.
void TDD_Orb::BitBtnSetSelectedClick()
{
    OrbEdit->IsValid();
    const double v = DmsToDecimal(OrbEdit->Value());
    if (!SelectableOrb(v)) return;
    // The selection can consist of several separate blocks, and both ends of each range belong to
    // it, hence the <= in the loops.
    for (const QTableWidgetSelectionRange& range : StringGrid1->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                SetCell(*StringGrid1, r, c, OrbCellText(v));
}

void TDD_Orb::StringGrid1Click(int Row, int Column)
{
    double v = 0;
    // Picks up the clicked cell's orb so it can be given to other cells with the button beside the
    // field. A cell without a number leaves the field alone.
    if (OrbCellNumber(CellText(*StringGrid1, Row, Column), v)) OrbEdit->SetValue(DecimalToDms(v));
}

void TDD_Orb::Timer1Timer()
{
    const int count = AspectKindsInUse();
    BitBtnAdd->setEnabled(CanAddAspect(count));
    BitBtnDelete->setEnabled(CanDeleteAspect(count));
}

bool ShowOrbsDialog(const QFont& Font)
{
    TDD_Orb dialog;
    dialog.setFont(Font);
    // The constructor leaves the grids empty, so they are filled here before the dialog is shown.
    dialog.Fill();
    const bool confirmed = platform::RunModal(dialog) == platform::mrOk;
    // Also covers closing the window without the Cancel button. After CancelBtnClick it only
    // writes the same snapshot again.
    if (!confirmed) RestoreOrbSettingsSnapshot(dialog.Snapshot);
    return confirmed;
}

} // namespace qv
