/*
 * Builds and runs the modal dialog that edits the program's list of user-made objects. A handler
 * on a tab fills the shared Record from its controls, and an object made from that Record is
 * registered in UserObjects(). The list on the right is a picture of UserObjects(): RefreshList
 * rebuilds it row by row, keeping glyph, kind, colour and style in item roles that
 * TCustomObjectDelegate paints. Row and object share one index, so a change to UserObjects() needs
 * a RefreshList before a row number is used again. The Before and After calls around a change are
 * part of it, and their order matters.
 */
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"

#include "astro/bodyvalues/fixed_star_catalogue.hpp"
#include "chartdata/customobjects/custom_objects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "events/userobjects/user_object_fields.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// Caption and pattern, split by the bar; the load and the save dialog both use it.
constexpr const char* CustFilter = "Customize objects list|*.cust";
// Asked when an asteroid is not known to the ephemeris; a yes opens the Swiss Ephemeris options.
constexpr const char* EphemerisQuestion = "You should set the Swiss Ephemeris directory correctly!\r\nDo you "
                                          "want to set Swiss Ephemeris directory?";

// Record texts and messages are byte strings, so they go through the platform's conversion rather
// than QString's own, which would read them as UTF-8.
QString Text(const std::string& s)
{
    return platform::ToUnicode(s);
}

// Both ends are included, and row i of a combo filled from it stands for body First + i.
// BodyRange(2, 9) gives 8 names with body 2 in row 0, so its user must add 2 to the row. First
// above Last gives an empty list.
QStringList BodyRange(int First, int Last)
{
    QStringList names;
    for (int i = First; i <= Last; ++i)
        names << QString::fromLatin1(BodyNames[static_cast<std::size_t>(i)]);
    return names;
}

QWidget* Page(QTabWidget* Tabs, const char* Name, const char* Caption)
{
    auto* page = Named(new QWidget, Name);
    Tabs->addTab(page, QString::fromLatin1(Caption));
    // Passing the page as parent installs the layout on it; Put finds it again through
    // Page->layout().
    new QVBoxLayout(page);
    return page;
}

// Works on pages made by Page(): the cast is unchecked and relies on the QVBoxLayout installed
// there. Controls stand from top to bottom in the order of the calls.
void Put(QWidget* Page, QWidget* Control)
{
    static_cast<QVBoxLayout*>(Page->layout())->addWidget(Control);
}

// The comparison is case-sensitive, so "list.cust" is kept as it is while "list.CUST" and "list"
// go through ChangeFileExt.
std::string WithCustExtension(const std::string& Name)
{
    return std::filesystem::path(Name).extension() == ".cust" ? Name : ChangeFileExt(Name, ".cust");
}

// The bytes of a glyph kept in an entry (each byte one character, so that any byte survives).
QString GlyphBytes(const std::string& Glyph)
{
    QString text;
    // The cast maps the bytes 0x80 to 0xFF to U+0080 to U+00FF, for example 0xE9 to U+00E9, which
    // BytesOfGlyph can turn back.
    for (const char c : Glyph)
        text += QChar(static_cast<unsigned char>(c));
    return text;
}

// Reverses GlyphBytes by keeping the low 8 bits of each character. Nothing is lost for text that
// GlyphBytes made; a character above U+00FF would lose its high byte, U+0416 becoming 0x16.
std::string BytesOfGlyph(const QString& Text)
{
    std::string glyph;
    for (const QChar c : Text)
        glyph += static_cast<char>(c.unicode() & 0xFF);
    return glyph;
}

// Red sits in the lowest byte, then green, then blue, the order of a Windows COLORREF: 0x0000FF is
// pure red and 0xFF0000 pure blue. The top byte is ignored.
QColor ColourOf(std::uint32_t Colour)
{
    return QColor(static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                  static_cast<int>((Colour >> 16) & 0xFF));
}

} // namespace

// Kind is the ObjectKind value that RefreshList stored under KindRole. A kind without a case gets
// white, the same as the row's background, so its glyph cell does not stand out.
QColor TCustomObjectDelegate::GlyphCellColour(int Kind)
{
    switch (Kind) {
    case UserObjectAsteroid:
        return QColor(0xFF, 0xFF, 0xE0); // light yellow
    case UserObjectUranian:
        return QColor(0xFF, 0xD8, 0xA8); // light orange
    case 2:
        return QColor(0xC8, 0xFF, 0xC8); // light green
    default:
        return QColor(Qt::white);
    }
}

QColor TCustomObjectDelegate::SelectedColour()
{
    return QColor(0xAD, 0xD8, 0xE6); // light blue
}

// Draws the whole row itself without calling the base class, so focus frames or other style
// effects do not appear unless they are added here. The glyph comes from the item's roles, the
// name from the display text.
void TCustomObjectDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const
{
    const QRect r = Option.rect;
    const bool selected = (Option.state & QStyle::State_Selected) != 0;
    // The view goes on using this painter after the row, so the font, pen and clip set below must
    // be undone by the restore at the end. An early return in between would leave them in force.
    Painter->save();
    const QRect glyphCell(r.left(), r.top(), GlyphCellWidth, r.height());
    Painter->fillRect(r, selected ? SelectedColour() : QColor(Qt::white));
    // Laid over the white row background, hence after it. A selected row keeps one colour across
    // both columns and does not show its kind.
    if (!selected) Painter->fillRect(glyphCell, GlyphCellColour(Index.data(KindRole).toInt()));

    QFont glyphFont = platform::WidgetFont(platform::kSymbolFontName);
    glyphFont.setPointSize(14);
    // A bit set: bold and italic are tested separately and may both be on.
    const int style = Index.data(StyleRole).toInt();
    glyphFont.setBold((style & GlyphBold) != 0);
    glyphFont.setItalic((style & GlyphItalic) != 0);
    Painter->setFont(glyphFont);
    Painter->setPen(ColourOf(Index.data(ColourRole).toUInt()));
    // Keeps a wide glyph from running into the name column.
    Painter->setClipRect(glyphCell);
    // The insets of 7 and 2 pixels are taken off the width and height too, so the rectangle still
    // ends at the cell's right and bottom edges.
    Painter->drawText(QRect(r.left() + 7, r.top() + 2, GlyphCellWidth - 7, r.height() - 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      platform::SymbolText(BytesOfGlyph(Index.data(GlyphRole).toString())));
    // The name lies outside the glyph cell, so with the clip still on it would not be drawn.
    Painter->setClipping(false);

    QFont nameFont = Option.font;
    nameFont.setPointSize(14);
    nameFont.setBold(true);
    Painter->setFont(nameFont);
    Painter->setPen(QColor(Qt::black));
    Painter->drawText(QRect(r.left() + GlyphCellWidth, r.top(), r.width() - GlyphCellWidth, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      Index.data(Qt::DisplayRole).toString());
    Painter->restore();
}

// Adds the glyph column to the width the base class finds for the text. The height is the same for
// each row, which the list's uniform item sizes rely on.
QSize TCustomObjectDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    return QSize(QStyledItemDelegate::sizeHint(Option, Index).width() + GlyphCellWidth, ItemHeight);
}

// Builds the tabs on the left and the object list on the right and connects their handlers. The
// controls must exist before the first RefreshList, because it ends in UpdateButtons, which uses
// buttons and lists from both sides without null checks.
TW_Add_NewObj::TW_Add_NewObj(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Customize Objects"));
    resize(710, 296);
    auto* layout = new QHBoxLayout(this);

    auto* addGroup = Named(new QGroupBox(QStringLiteral("Add New Object"), this), "GroupBoxAdd");
    auto* addLayout = new QVBoxLayout(addGroup);
    PageControl = Named(new QTabWidget(addGroup), "PageControl1");
    addLayout->addWidget(PageControl, 1);
    StatusLine = Named(new QLabel(addGroup), "StatusLine");
    StatusLine->setAutoFillBackground(true);
    StatusLine->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    addLayout->addWidget(StatusLine);
    layout->addWidget(addGroup, 3);

    QWidget* p = Page(PageControl, "TabAsteroids", "Asteroids");
    AsteroidFinderBtn = Named(new QPushButton(QStringLiteral("Asteroid List"), p), "BitBtnAsteroidList");
    SwissEphemerisBtn = Named(new QPushButton(QStringLiteral("Swiss Ephemeris"), p), "BitBtnSwissEphemeris");
    connect(AsteroidFinderBtn, &QPushButton::clicked, this, [this] { AddFromAsteroidList(); });
    connect(SwissEphemerisBtn, &QPushButton::clicked, this, [] { EditSwissEphemerisOptions(); });
    AsteroidList = Named(new QListWidget(p), "ListBoxAsteroids");
    // AddIsisOrNibiru chooses by row number, 0 for the first name and otherwise the second, so the
    // order here must match it.
    AsteroidList->addItems({QStringLiteral("Isis-Transpluto"), QStringLiteral("Nibiru")});
    AsteroidList->setCurrentRow(1);
    AddAsteroidBtn = Named(new QPushButton(QStringLiteral("Add"), p), "BitBtnAddAsteroid");
    for (QWidget* w :
         std::initializer_list<QWidget*>{AsteroidFinderBtn, SwissEphemerisBtn, AsteroidList, AddAsteroidBtn})
        Put(p, w);
    connect(AddAsteroidBtn, &QPushButton::clicked, this, [this] { AddIsisOrNibiru(); });

    p = Page(PageControl, "TabUranian", "Uranian Planets");
    UranianList = Named(new QListWidget(p), "ListBoxUranian");
    // The row number is passed on as the planet's index, so the names must stay in table order.
    for (const char* name : UranianPlanetNames)
        UranianList->addItem(QString::fromLatin1(name));
    UranianList->setCurrentRow(0);
    AddPlanetBtn = Named(new QPushButton(QStringLiteral("Add Planet"), p), "BitBtnAddPlanet");
    AllUranianBtn = Named(new QPushButton(QStringLiteral("All Uranian Planets"), p), "BitBtnAllUranian");
    Put(p, UranianList);
    Put(p, AddPlanetBtn);
    Put(p, AllUranianBtn);
    connect(AddPlanetBtn, &QPushButton::clicked, this, [this] {
        if (UranianList->currentRow() < 0) return;
        FillUranianRecord(Record, UranianList->currentRow());
        // No glyph editor follows, as EditSelectedGlyph refuses Uranian objects anyway.
        AddMade(false);
    });
    connect(AllUranianBtn, &QPushButton::clicked, this, [this] {
        // Registers the eight directly instead of through AddMade, so the list is rebuilt once
        // after the loop. UpdateButtons enables this button when at least 8 places are free.
        for (int i = 0; i < 8; ++i) {
            FillUranianRecord(Record, i);
            RegisterCustomObject(UserObjects(), MakeCustomObject(Record));
            AfterNewObjectAdded();
        }
        RefreshList();
    });

    p = Page(PageControl, "TabStars", "Fixed Stars and other Objects");
    StarFind = Named(new QLineEdit(p), "EditFind");
    StarFind->setPlaceholderText(QStringLiteral("Find"));
    StarList = Named(new QListWidget(p), "ListBoxStars");
    // Rows follow the catalogue, so a row number is also the catalogue index that FillStarRecord
    // takes.
    for (int i = 0; i < FixedStarCatalogueCount; ++i)
        StarList->addItem(Text(FixedStarDisplayName(i)));
    StarList->setCurrentRow(0);
    AddStarBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddStar");
    for (QWidget* w : std::initializer_list<QWidget*>{StarFind, StarList, AddStarBtn})
        Put(p, w);
    // Selects the first star whose name begins with the typed text, ignoring case. Without a match
    // the selection stays where it was; an emptied field matches the first row, since an empty
    // prefix fits any name.
    connect(StarFind, &QLineEdit::textChanged, this, [this](const QString& Typed) {
        const QString prefix = Typed.toUpper();
        for (int i = 0; i < StarList->count(); ++i)
            if (StarList->item(i)->text().toUpper().startsWith(prefix)) {
                StarList->setCurrentRow(i);
                return;
            }
    });
    // Shared by the button and a double click in the list; currentRow() is -1 when nothing is
    // current.
    const auto addStar = [this] {
        const int row = StarList->currentRow();
        if (row < 0 || row >= FixedStarCatalogueCount) return;
        FillStarRecord(Record, row);
        AddMade(true);
    };
    connect(AddStarBtn, &QPushButton::clicked, this, addStar);
    connect(StarList, &QListWidget::itemDoubleClicked, this, addStar);

    p = Page(PageControl, "TabTurning", "Planetary Turning Points");
    // Starts at body 2, so the handler below adds 2 to the row: row 3 stands for body 5.
    TurningPlanet = platform::MakeCombo(p, "ComboTurningPlanet", BodyRange(2, 9), 0);
    TurningKind =
        platform::MakeCombo(p, "ComboTurningKind",
                            {QStringLiteral("Retrograde->Direct"), QStringLiteral("Direct->Retrograde"),
                             QStringLiteral("Doesn't Matter")},
                            2);
    TurningTime = platform::MakeCombo(p, "ComboTurningTime",
                                      {QStringLiteral("Backward"), QStringLiteral("Forward")}, 0);
    AddTurningBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddTurning");
    for (QWidget* w : std::initializer_list<QWidget*>{TurningPlanet, TurningKind, TurningTime, AddTurningBtn})
        Put(p, w);
    connect(AddTurningBtn, &QPushButton::clicked, this, [this] {
        if (TurningPlanet->currentIndex() < 0 || TurningKind->currentIndex() < 0 ||
            TurningTime->currentIndex() < 0)
            return;
        FillTurningPointRecord(Record, TurningPlanet->currentIndex() + 2, TurningKind->currentIndex(),
                               TurningTime->currentIndex());
        AddMade(true);
    });

    p = Page(PageControl, "TabNodes", "Planetary Nodes");
    // The joint entry takes row 0 and bodies 1 to 9 follow, so here the row equals the body number
    // and needs no offset.
    NodePlanet = platform::MakeCombo(p, "ComboNodePlanet",
                                     QStringList{QStringLiteral("Sun/Earth")} + BodyRange(1, 9), 2);
    QStringList kinds;
    for (const char* k : NodeKindNames)
        kinds << QString::fromLatin1(k);
    NodeKind = platform::MakeCombo(p, "ComboNodeKind", kinds, 0);
    AddNodeBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddNode");
    for (QWidget* w : std::initializer_list<QWidget*>{NodePlanet, NodeKind, AddNodeBtn})
        Put(p, w);
    connect(AddNodeBtn, &QPushButton::clicked, this, [this] {
        if (NodePlanet->currentIndex() < 0 || NodeKind->currentIndex() < 0) return;
        FillNodeRecord(Record, NodePlanet->currentIndex(), NodeKind->currentIndex());
        AddMade(true);
    });

    p = Page(PageControl, "TabMidpoints", "Midpoints");
    // Both lists start at body 0, so rows are body numbers. They open on rows 0 and 1, two
    // different bodies.
    MidpointA = platform::MakeCombo(p, "ComboMidpointA", BodyRange(0, 9), 0);
    MidpointB = platform::MakeCombo(p, "ComboMidpointB", BodyRange(0, 9), 1);
    AddMidpointBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddMidpoint");
    for (QWidget* w : std::initializer_list<QWidget*>{MidpointA, MidpointB, AddMidpointBtn})
        Put(p, w);
    connect(AddMidpointBtn, &QPushButton::clicked, this, [this] {
        if (MidpointA->currentIndex() < 0 || MidpointB->currentIndex() < 0) return;
        FillMidpointRecord(Record, MidpointA->currentIndex(), MidpointB->currentIndex());
        AddMade(true);
    });

    p = Page(PageControl, "TabFixedPoint", "Fixed Point");
    QStringList signs;
    // Signs are counted from 1, combo rows from 0; the handler adds the 1 back, so row 0 gives
    // sign 1 and row 11 sign 12.
    for (int s = 1; s <= 12; ++s)
        signs << QString::fromLatin1(SignNames[static_cast<std::size_t>(s)]);
    FixedSign = platform::MakeCombo(p, "ComboFixedSign", signs, 0);
    FixedDegrees = Named(new THEditMask(p), "FixedDegrees");
    FixedDegrees->SetEditMaskType(THEditMaskType::L90);
    FixedDegrees->SetValue(15.0);
    AddFixedBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddFixed");
    for (QWidget* w : std::initializer_list<QWidget*>{FixedSign, FixedDegrees, AddFixedBtn})
        Put(p, w);
    connect(AddFixedBtn, &QPushButton::clicked, this, [this] {
        if (FixedSign->currentIndex() < 0) return;
        FillFixedPointRecord(Record, FixedSign->currentIndex() + 1, FixedDegrees->RealValue());
        AddMade(true);
    });

    p = Page(PageControl, "TabResultant", "Resultant Gravitation/Tidal");
    ResultantFrom =
        platform::MakeCombo(p, "ComboResultantFrom", {QStringLiteral("Geo"), QStringLiteral("Helio")}, 0);
    ResultantForce = platform::MakeCombo(
        p, "ComboResultantForce", {QStringLiteral("Gravitation Force"), QStringLiteral("Tidal Force")}, 1);
    ResultantBodiesBtn = Named(new QPushButton(p), "BitBtnResultantBodies");
    ResultantBodiesBtn->setText(Text(BodySetToText(ResultantPointBodies(), 0)));
    ResultantBodiesBtn->setEnabled(ObjectSetSelectorInstalled());
    // The reference set holds bodies 0 to 9, the same as the starting choice in
    // ResultantPointBodies(). The caption is rebuilt afterwards from whatever that set then holds.
    connect(ResultantBodiesBtn, &QPushButton::clicked, this, [this] {
        TByteSet reference;
        for (int b = 0; b <= 9; ++b)
            reference.set(static_cast<std::size_t>(b));
        SelectObjectSet(ResultantPointBodies(), reference, "", 0, 10);
        ResultantBodiesBtn->setText(Text(BodySetToText(ResultantPointBodies(), 0)));
    });
    AddResultantBtn = Named(new QPushButton(QStringLiteral("Add Object"), p), "BitBtnAddResultant");
    ForceGrid = Named(new QTableWidget(11, 3, p), "ForceGrid");
    for (QWidget* w : std::initializer_list<QWidget*>{ResultantFrom, ResultantForce, ResultantBodiesBtn,
                                                      AddResultantBtn, ForceGrid})
        Put(p, w);
    connect(ResultantFrom, &QComboBox::currentIndexChanged, this, [this] { FillForceGrid(); });
    // The combo got its first index before the signal was connected, so the grid needs this first
    // fill by hand.
    FillForceGrid();
    // The Geo/Helio choice steers the table alone; the record is made from the body set and the
    // kind of force.
    connect(AddResultantBtn, &QPushButton::clicked, this, [this] {
        if (ResultantForce->currentIndex() < 0) return;
        FillResultantRecord(Record, ResultantPointBodies(), ResultantForce->currentIndex());
        AddMade(true);
    });

    auto* listGroup = Named(new QGroupBox(QStringLiteral("Objects List"), this), "GroupBoxList");
    auto* listLayout = new QVBoxLayout(listGroup);
    auto* buttons = new QHBoxLayout;
    DelBtn = Named(new QPushButton(QStringLiteral("Del"), listGroup), "BitBtnDel");
    DelBtn->setToolTip(QStringLiteral("Delete customize object"));
    ClearBtn = Named(new QPushButton(QStringLiteral("Clear"), listGroup), "BitBtnClear");
    ClearBtn->setToolTip(QStringLiteral("Delete ALL customize objects"));
    LoadBtn = Named(new QPushButton(QStringLiteral("Load"), listGroup), "BitBtnLoad");
    LoadBtn->setToolTip(QStringLiteral("Customize objects from file"));
    SaveBtn = Named(new QPushButton(QStringLiteral("Save"), listGroup), "BitBtnSave");
    SaveBtn->setToolTip(QStringLiteral("Save customize objects to file"));
    EditGlyphBtn = Named(new QPushButton(QStringLiteral("Edit Glyph"), listGroup), "BitBtnEditGlyph");
    for (QPushButton* b : {DelBtn, ClearBtn, LoadBtn, SaveBtn, EditGlyphBtn})
        buttons->addWidget(b);
    listLayout->addLayout(buttons);
    ObjectList = Named(new QListWidget(listGroup), "ListBoxObjects");
    // The view does not take ownership of a delegate, so the list is given as its parent to free
    // it.
    ObjectList->setItemDelegate(new TCustomObjectDelegate(ObjectList));
    ObjectList->setUniformItemSizes(true);
    listLayout->addWidget(ObjectList, 1);
    CloseBtn = Named(new QPushButton(QStringLiteral("Close"), listGroup), "BitBtnClose");
    listLayout->addWidget(CloseBtn);
    layout->addWidget(listGroup, 2);

    connect(DelBtn, &QPushButton::clicked, this, [this] {
        const int row = ObjectList->currentRow();
        // The row is checked against the objects themselves, since it is used as an index into
        // them.
        if (row < 0 || row >= CustomObjectsCount()) return;
        DeleteNewObject(row);
        RefreshList();
    });
    connect(ClearBtn, &QPushButton::clicked, this, [this] {
        // Called while the old objects still exist, as in LoadFromFile; it must stay ahead of
        // Clear.
        BeforeNewObjectsReplaced();
        UserObjects().Clear();
        RefreshList();
    });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveToFile(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    // Row is -1 when the list has no current row, and it is passed on as such.
    connect(ObjectList, &QListWidget::currentRowChanged, this, [this](int Row) {
        SelectNewObject(Row);
        UpdateButtons();
    });
    connect(EditGlyphBtn, &QPushButton::clicked, this, [this] { EditSelectedGlyph(); });

    // Catches changes that no handler here passes to UpdateButtons, such as another current row in
    // the star list; the buttons follow within half a second. As a child of the dialog, the timer
    // ends with it.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { UpdateButtons(); });
    timer->start(500);
    RefreshList();
    FormCreated();
}

// Throws the rows away and builds them anew from UserObjects(), so the selection is lost. A caller
// that wants a row selected sets it afterwards, as AddMade and EditSelectedGlyph do.
void TW_Add_NewObj::RefreshList()
{
    BeforeNewObjectsListed();
    ObjectList->clear();
    const TUserObjectList& list = UserObjects();
    for (int i = 0; i < list.Count(); ++i) {
        const TNewObjectRecord& d = list.Item(i).Description();
        // Giving the list as parent appends the item, so row i shows object i.
        auto* item = new QListWidgetItem(Text(d.Text1), ObjectList);
        // The glyph travels as one character per byte; the delegate turns it back with
        // BytesOfGlyph before drawing.
        item->setData(TCustomObjectDelegate::GlyphRole, GlyphBytes(d.Glyph.Glyph));
        item->setData(TCustomObjectDelegate::KindRole, ObjectKind(d));
        item->setData(TCustomObjectDelegate::ColourRole, static_cast<uint>(d.Glyph.Color));
        item->setData(TCustomObjectDelegate::StyleRole, d.Glyph.Style);
    }
    const int free = FreeUserObjectPlaces(list);
    StatusLine->setText(Text(std::to_string(list.Count()) + "  additional objects registred,  " +
                             std::to_string(free) + " reserved"));
    QPalette palette = StatusLine->palette();
    // Red marks a full list, the state in which UpdateButtons also disables the planet and
    // asteroid buttons.
    palette.setColor(QPalette::WindowText, free == 0 ? Qt::red : Qt::black);
    StatusLine->setPalette(palette);
    UpdateButtons();
}

// Shows the force table for the distances of bodies 0 to 9 in the first chart record: Radius for
// Helio, Dist for Geo. It runs again whenever the Geo/Helio choice changes.
void TW_Add_NewObj::FillForceGrid()
{
    const bool helio = ResultantFrom->currentIndex() == 1;
    const TChartRecord& chart = ChartRecords[0];
    std::array<double, 10> distances{};
    for (std::size_t i = 0; i < distances.size(); ++i)
        distances[i] = helio ? chart.Radius[i] : chart.Dist[i];
    const ForceTable table = MakeForceTable(helio, distances);
    // The bounds match the 11 by 3 grid made in the constructor; a table of another size needs
    // both changed.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item =
                new QTableWidgetItem(Text(table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // The grid owns its items and deletes the one it replaces, so refilling needs no
            // clean-up.
            ForceGrid->setItem(r, c, item);
        }
}

// Runs twice a second from the timer as well as after list changes, so it should stay quick and
// only set button states.
void TW_Add_NewObj::UpdateButtons()
{
    const int free = FreeUserObjectPlaces(UserObjects());
    AddPlanetBtn->setEnabled(free > 0);
    AddAsteroidBtn->setEnabled(free > 0);
    // The handler adds eight objects in one go, so fewer free places rule it out.
    AllUranianBtn->setEnabled(free >= 8);
    AddStarBtn->setEnabled(StarList->currentRow() >= 0);
    const int row = ObjectList->currentRow();
    // Guards the Item(row) call below, which is reached only when this is true.
    const bool selected = row >= 0 && row < UserObjects().Count();
    DelBtn->setEnabled(selected);
    EditGlyphBtn->setEnabled(selected &&
                             ObjectKind(UserObjects().Item(row).Description()) != UserObjectUranian);
}

// Last step for most tabs: makes an object from Record, registers it and shows the new list.
// EditGlyph asks for the glyph editor to open on it; with false, no row is selected afterwards.
void TW_Add_NewObj::AddMade(bool EditGlyph)
{
    const bool added = RegisterCustomObject(UserObjects(), MakeCustomObject(Record));
    if (added) AfterNewObjectAdded();
    // Must come before the row is selected, since the new object has no row until the list is
    // rebuilt.
    RefreshList();
    if (!EditGlyph || ObjectList->count() == 0) return;
    ObjectList->setCurrentRow(ObjectList->count() - 1);
    // The new object's glyph is edited at once (only when the list took it: else the last entry is
    // another object).
    if (added) EditSelectedGlyph();
}

// Edits the glyph of the current row's object and writes it back when the editor is accepted.
// Uranian objects are refused here as well as by the disabled button.
void TW_Add_NewObj::EditSelectedGlyph()
{
    const int row = ObjectList->currentRow();
    if (row < 0 || row >= CustomObjectsCount()) return;
    TNewObject* object = NewObjectAt(row);
    if (!object || ObjectKind(object->Description()) == UserObjectUranian) return;
    // A copy, so leaving the editor without accepting changes nothing in the object.
    GlyphRecord glyph = object->Description().Glyph;
    if (!EditGlyph(glyph)) return;
    object->SetGlyph(glyph);
    AfterNewObjectsLoaded();
    RefreshList();
    // The rebuild dropped the selection; the row number still fits because no object was added or
    // removed.
    ObjectList->setCurrentRow(row);
}

void TW_Add_NewObj::AskForEphemerisFolder()
{
    if (platform::AskYesNo(EphemerisQuestion)) EditSwissEphemerisOptions();
}

void TW_Add_NewObj::AddFromAsteroidList()
{
    GlyphRecord glyph = NewObjectGlyphTemplate();
    const auto chosen = OpenAsteroidList(0, FreeUserObjectPlaces(UserObjects()), glyph);
    if (!chosen) return;
    const AsteroidAddResult result = AddAsteroidLines(UserObjects(), Record, *chosen, ProgramBodyNames());
    // One call for each object added, matching the single additions in AddMade.
    for (int i = 0; i < result.Added; ++i)
        AfterNewObjectAdded();
    // Some lines may have been added even when others were unknown, so the list is refreshed in
    // either case.
    if (result.Unknown) AskForEphemerisFolder();
    RefreshList();
}

void TW_Add_NewObj::AddIsisOrNibiru()
{
    const int row = AsteroidList->currentRow();
    if (row < 0) return;
    if (row == 0)
        FillIsisRecord(Record);
    else
        FillNibiruRecord(Record);
    // The number is read from Record, so this check must follow the filling. An unknown asteroid
    // is not added; the user may set the folder and then press Add again.
    if (!EphemerisKnowsAsteroid(AsteroidNumber(Record), ProgramBodyNames())) {
        AskForEphemerisFolder();
        RefreshList();
        return;
    }
    AddMade(false);
}

void TW_Add_NewObj::SaveToFile()
{
    platform::FileDialogOptions options;
    options.filter = CustFilter;
    options.initialDir = platform::ProgramFolder().string();
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    // A file error raised by a step in this block is reported to the user instead of leaving the
    // click handler.
    try {
        TSpecIniFile ini(WithCustExtension(*name));
        // When an existing file is chosen, its old sections must go first, or objects from a
        // longer earlier list could stay behind the new ones.
        ini.EraseAllSections();
        SaveUserObjects(UserObjects(), ini);
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The objects were not saved: ") + e.what());
    }
}

void TW_Add_NewObj::LoadFromFile()
{
    platform::FileDialogOptions options;
    options.filter = CustFilter;
    options.initialDir = platform::ProgramFolder().string();
    const auto name = platform::OpenFileName(options);
    if (!name) return;
    TSpecIniFile ini(*name);
    // An empty error text means the file was read; otherwise the current objects are left
    // untouched.
    if (!ini.LoadError().empty()) {
        platform::ShowMessage("The file " + *name + " could not be read: " + ini.LoadError() +
                              "\r\nThe objects are kept as they were.");
        return;
    }
    // Read into a list of its own first, so a file without a readable object loses nothing.
    TUserObjectList read;
    LoadUserObjects(read, ini);
    if (read.Count() == 0) {
        platform::ShowMessage("The file " + *name +
                              " holds no customize objects.\r\nThe objects are kept as they were.");
        return;
    }
    // The order counts: this call comes while the old objects are still there, then the new list
    // is moved in, and AfterNewObjectsLoaded follows once it is in place.
    BeforeNewObjectsReplaced();
    UserObjects() = std::move(read);
    AfterNewObjectsLoaded();
    RefreshList();
}

// Returns a reference to one set that lives as long as the program, so a choice made in one dialog
// is still there when the next is opened. It is filled with bodies 0 to 9 on the first call.
TByteSet& ResultantPointBodies()
{
    static TByteSet bodies = [] {
        TByteSet set;
        for (int b = 0; b <= 9; ++b)
            set.set(static_cast<std::size_t>(b));
        return set;
    }();
    return bodies;
}

// Returns true however the dialog was closed, so the result does not tell whether the objects
// changed. Changes are made directly in UserObjects() while the dialog is open, so closing it does
// not undo them.
bool ShowCustomizeObjectsDialog()
{
    TW_Add_NewObj dialog;
    dialog.setFont(MainWindowQFont());
    platform::RunModal(dialog);
    return true;
}

} // namespace qv
