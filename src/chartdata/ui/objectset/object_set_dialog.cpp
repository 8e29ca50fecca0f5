/*
 * Runs the Objects dialog as one long-lived window that is refilled for each call.
 * ShowObjectSetDialog fetches the window, Open builds a box and a glyph panel for each offered
 * member and creates choice_, the modal loop runs, and CloseBoxes destroys them again. In between,
 * the handlers change choice_ first and then call Mark, which redraws boxes, panels and count from
 * it, so choice_ and not the widgets holds the truth. OK copies the checked members to CurrentSet,
 * from which the caller's set is replaced. The named sets in Standarts match the rows of
 * ListBoxSets one to one and are saved and reloaded together.
 */
#include "chartdata/ui/objectset/object_set_dialog.hpp"

#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// A body with this name is shown by Open as a disabled "Reserved" box.
constexpr const char* ReservedName = "***";

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Uses the member number directly as the table index. A number past the end gives an empty text; a
// negative one becomes a huge unsigned value and fails the same test.
std::string GlyphOf(int Member, int Kind)
{
    const auto at = static_cast<std::size_t>(Member);
    switch (Kind) {
    case ObjectKindAspects:
        return at < AspectGlyphs.size() ? AspectGlyphs[at] : std::string();
    case ObjectKindSigns:
        return at < SignGlyphs.size() ? SignGlyphs[at] : std::string();
    case ObjectKindHouses:
        return at < HouseGlyphs.size() ? HouseGlyphs[at] : std::string();
    default:
        return at < BodyGlyphs.size() ? BodyGlyphs[at] : std::string();
    }
}

} // namespace

// A member outside its kind's range falls out of the switch and is shown as its bare number. An
// aspect row without a name is also shown as the number alone, for example "5".
std::string ObjectSetMemberName(int Member, int Kind)
{
    switch (Kind) {
    case ObjectKindAspects:
        if (Member >= 1 && Member <= AspectKindCount) {
            const std::string& name = AspectOfKind(Member).Name;
            return std::to_string(Member) + (name.empty() ? "" : " " + name);
        }
        break;
    case ObjectKindSigns:
        if (Member >= 1 && Member <= 12) return SignNames[static_cast<std::size_t>(Member)];
        break;
    case ObjectKindHouses:
        // The cusp names lie in the body table from slot 18: house 1 reads BodyNames[18] and house
        // 12 reads BodyNames[29].
        if (Member >= 1 && Member <= 12) return BodyNames[static_cast<std::size_t>(Member + 17)];
        break;
    default:
        // Bodies count from 0, unlike the other kinds, which start at 1.
        if (Member >= 0 && Member < static_cast<int>(BodyNames.size()))
            return BodyNames[static_cast<std::size_t>(Member)];
        break;
    }
    return std::to_string(Member);
}

// Builds the fixed controls once, as children of the dialog that Qt destroys with it. Whatever
// depends on the kind or the reference set is left to Open.
TDD_ObjSet::TDD_ObjSet()
{
    setObjectName(QStringLiteral("DD_ObjSet"));
    setWindowTitle(QStringLiteral("Objects"));
    auto* root = new QHBoxLayout(this);
    PanelLeft = Named(new QWidget(this), "PanelLeft");
    // A plain child widget does not paint its palette's window colour unless this is set.
    PanelLeft->setAutoFillBackground(true);
    QPalette silver = PanelLeft->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    PanelLeft->setPalette(silver);
    PanelLeft->setMinimumSize(300, 300);
    root->addWidget(PanelLeft, 1);

    auto* right = new QVBoxLayout;
    static constexpr std::array<const char*, ObjectGroupCount> groupNames = {
        "SpeedButtonGroup1", "SpeedButtonGroup2", "SpeedButtonGroup3", "SpeedButtonFire",
        "SpeedButtonEarth",  "SpeedButtonAir",    "SpeedButtonWater"};
    static constexpr std::array<const char*, 4> elements = {"Fire", "Earth", "Air", "Water"};
    for (int i = 0; i < ObjectGroupCount; ++i) {
        auto* button = Named(new QToolButton(this), groupNames[static_cast<std::size_t>(i)]);
        button->setCheckable(true);
        // Element captions are the same for every kind, so they are set here: button 3 takes
        // elements[0], "Fire". Open gives buttons 0 to 2 their captions.
        if (i >= ObjectGroupFire)
            button->setText(QString::fromLatin1(elements[static_cast<std::size_t>(i - 3)]));
        Groups[static_cast<std::size_t>(i)] = button;
        right->addWidget(button);
        // The signal is clicked and not toggled, because setChecked in GroupPressed and Open must
        // not start another group press.
        connect(button, &QToolButton::clicked, this, [this, i] { GroupPressed(i); });
    }
    ComboBoxHemisph = Named(new QComboBox(this), "ComboBoxHemisph");
    for (const char* name : HemisphereNames)
        ComboBoxHemisph->addItem(QString::fromLatin1(name));
    ComboBoxHemisph->setCurrentIndex(-1);
    right->addWidget(ComboBoxHemisph);
    BitBtnAll = Named(new QPushButton(QStringLiteral("All"), this), "BitBtnAll");
    BitBtnClear = Named(new QPushButton(QStringLiteral("Clear"), this), "BitBtnClear");
    right->addWidget(BitBtnAll);
    right->addWidget(BitBtnClear);
    SpeedButtonCustomize = Named(new QToolButton(this), "SpeedButtonCustomize");
    SpeedButtonCustomize->setText(QStringLiteral("Customize"));
    SpeedButtonCustomize->setCheckable(true);
    right->addWidget(SpeedButtonCustomize);
    LabelCount = Named(new QLabel(this), "LabelCount");
    right->addWidget(LabelCount);
    right->addStretch(1);
    BitBtnOk = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtnOk");
    BitBtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtnCancel");
    right->addWidget(BitBtnOk);
    right->addWidget(BitBtnCancel);
    root->addLayout(right);

    GroupBoxCustom = Named(new QGroupBox(QStringLiteral("Customized Sets"), this), "GroupBoxCustom");
    auto* custom = new QVBoxLayout(GroupBoxCustom);
    ListBoxSets = Named(new QListWidget(GroupBoxCustom), "ListBoxSets");
    ButtonChoose = Named(new QPushButton(QStringLiteral("Choose"), GroupBoxCustom), "ButtonChoose");
    ButtonAdd = Named(new QPushButton(QStringLiteral("Add to Set"), GroupBoxCustom), "ButtonAdd");
    ButtonDelete = Named(new QPushButton(QStringLiteral("Delete"), GroupBoxCustom), "ButtonDelete");
    custom->addWidget(ListBoxSets);
    custom->addWidget(ButtonChoose);
    custom->addWidget(ButtonAdd);
    custom->addWidget(ButtonDelete);
    // The group box is in no layout. It has a fixed place and covers part of the dialog while
    // "Customize" is down, which is why it is raised when shown.
    GroupBoxCustom->setGeometry(10, 10, 220, 260);
    GroupBoxCustom->hide();

    connect(BitBtnAll, &QPushButton::clicked, this, [this] {
        // choice_ is empty between CloseBoxes and the next Open, so the handlers test it before
        // use.
        if (choice_) choice_->All();
        Mark();
    });
    connect(BitBtnClear, &QPushButton::clicked, this, [this] {
        if (choice_) choice_->Clear();
        Mark();
    });
    // The activated signal comes only from the user, also when the same entry is picked again, so
    // resetting the index to -1 in Open changes no choice.
    connect(ComboBoxHemisph, &QComboBox::activated, this, [this](int Index) {
        if (choice_) choice_->Assign(HemisphereSet(Index));
        Mark();
    });
    // Toggled also reports setChecked, so ChooseClick can close the group box just by releasing
    // the button.
    connect(SpeedButtonCustomize, &QToolButton::toggled, this, [this](bool Down) {
        GroupBoxCustom->setVisible(Down);
        if (Down) GroupBoxCustom->raise();
    });
    connect(ButtonChoose, &QPushButton::clicked, this, [this] { ChooseClick(); });
    connect(ListBoxSets, &QListWidget::itemDoubleClicked, this, [this] { ChooseClick(); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { AddToSetClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        // The choice is stored before the dialog ends, because ShowObjectSetDialog reads
        // CurrentSet after the modal loop.
        CurrentSet = Choice();
        SetModalResult(platform::mrOk);
    });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    LoadStandarts();
    adjustSize(); // the design size
    FormCreated();
}

// An exception from ProgramPath becomes an empty path, which the callers take as "no file":
// nothing is loaded or saved then. The file is that of the bodies, the one kind with named sets.
std::filesystem::path TDD_ObjSet::StandardSetsFile()
{
    try {
        return ProgramPath(StandardSetFileName(ObjectKindBodies));
    } catch (const std::exception&) {
        return {};
    }
}

// Fills the list in the order of Standarts, so that a row number is also the index of its record.
// ChooseClick and DeleteClick rely on this.
void TDD_ObjSet::LoadStandarts()
{
    Standarts = StandardSetsFile().empty() ? std::vector<TStandarts>() : LoadStandardSets(StandardSetsFile());
    ListBoxSets->clear();
    for (const TStandarts& record : Standarts)
        ListBoxSets->addItem(platform::ToUnicode(record.Name));
}

// Prepares one showing. The dialog's font has to be set before, since the box height is measured
// from it. Cells of an earlier call are removed first, and choice_ is created last, when each
// offered member has its box.
void TDD_ObjSet::Open(const TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind_,
                      int Greatest_)
{
    CloseBoxes();
    Kind = Kind_;
    // The number is taken as a byte, so -6 becomes 250.
    Greatest = ObjectSetGreatest(Greatest_);
    CurrentSet = Set;
    const TByteSet offered = OfferedObjectMembers(Kind, Reference);
    // For bodies the reference set is narrowed to the offered members; for the other kinds it
    // stays as given. The group buttons are enabled by it further down.
    ReferenceSet = Kind == ObjectKindBodies ? offered : Reference;
    setWindowTitle(platform::ToUnicode(std::string(Caption.substr(0, 255))));

    SpeedButtonCustomize->setVisible(Kind == ObjectKindBodies);
    SpeedButtonCustomize->setChecked(false);
    // Releasing a button that is already up sends no toggled signal, so the group box is hidden
    // explicitly.
    GroupBoxCustom->hide();

    const QFontMetrics metrics(font());
    boxHeight_ = metrics.height() + 1;
    QFont glyphFont(QString::fromLatin1(platform::kSymbolDrawingFamily), 10);
    const QFontMetrics glyphMetrics(glyphFont);
    // A chosen member's glyph is bold: each panel is as wide as its text is then, short names ("Asc",
    // "11H") too.
    QFont boldGlyphFont = glyphFont;
    boldGlyphFont.setBold(true);
    const QFontMetrics boldGlyphMetrics(boldGlyphFont);
    // The standard width is the lower limit; one wider glyph text widens the columns for all
    // members.
    int greatestPanel = ObjectPanelWidth;
    int greatestHeight = boxHeight_;
    ForEachSetMember(offered, 0, 255, [&](int m) {
        const std::string name = ObjectSetMemberName(m, Kind);
        auto* box = new QCheckBox(PanelLeft);
        box->setObjectName(QStringLiteral("Obj%1").arg(m));
        box->resize(ObjectBoxWidth, boxHeight_);
        if (Kind == ObjectKindBodies && name == ReservedName) {
            box->setText(QStringLiteral("Reserved"));
            // The box cannot be clicked but still takes a cell in the grid.
            box->setEnabled(false);
            QFont reserved = platform::WidgetFont("Arial", 8);
            reserved.setItalic(true);
            box->setFont(reserved);
            box->setStyleSheet(QStringLiteral("color: rgb(0, 128, 128);"));
        } else {
            box->setText(platform::ToUnicode(name));
        }
        auto* panel = new QLabel(PanelLeft);
        panel->setObjectName(QStringLiteral("Glyph%1").arg(m));
        panel->setFont(glyphFont);
        const std::string glyph = GlyphOf(m, Kind);
        const QString glyphText = platform::SymbolText(glyph, &glyphMetrics);
        panel->setText(glyphText);
        const int panelHeight = glyphMetrics.height() + 4;
        panel->resize(std::max(ObjectPanelWidth, boldGlyphMetrics.horizontalAdvance(glyphText) + 2),
                      panelHeight);
        greatestPanel = std::max(greatestPanel, panel->width());
        greatestHeight = std::max(greatestHeight, panelHeight);
        // The click has already flipped the box, but choice_ decides what stays checked under the
        // greatest number, so Mark sets the boxes back to the real state. The captured box is the
        // sender itself and therefore lives as long as the connection.
        connect(box, &QCheckBox::clicked, this, [this, m, box] {
            if (choice_) choice_->SetBox(m, box->isChecked());
            Mark();
        });
        cells_.push_back({m, box, panel});
    });
    columnWidth_ = ObjectColumnWidth(greatestPanel, ObjectBoxWidth);
    rowHeight_ = ObjectRowHeight(greatestHeight);
    // The row height is known only after the tallest cell has been measured, so the panels get it
    // in a second pass.
    for (const Cell& cell : cells_)
        cell.Panel->resize(cell.Panel->width(), rowHeight_);
    Relayout();

    const bool allClear = ObjectSetAllClearEnabled(Greatest);
    BitBtnAll->setEnabled(allClear);
    BitBtnClear->setEnabled(allClear);
    const auto groups = ObjectGroupSets(Kind);
    const auto captions = ObjectGroupCaptions(Kind);
    for (int i = 0; i < ObjectGroupCount; ++i) {
        QToolButton* button = Groups[static_cast<std::size_t>(i)];
        const TByteSet& group = groups[static_cast<std::size_t>(i)];
        if (i < 3) button->setText(QString::fromLatin1(captions[static_cast<std::size_t>(i)].c_str()));
        // A group that is empty for this kind is hidden. One that exists is shown and enabled or
        // disabled according to the reference set.
        button->setVisible(group.any());
        button->setEnabled(ObjectGroupEnabled(Kind, i, group, ReferenceSet));
        button->setChecked(false);
    }
    // The hemisphere list is offered exactly for the kinds that have a "Fire" group.
    ComboBoxHemisph->setVisible(groups[ObjectGroupFire].any());
    ComboBoxHemisph->setCurrentIndex(-1);

    choice_.emplace(offered, Set, Greatest);
    Mark();
}

// Deletes the widgets at once, so it must not be called from a box's own click handler. A second
// call finds no cells and does nothing. Afterwards Choice gives an empty set, and pointers
// obtained from Box or Panel are invalid.
void TDD_ObjSet::CloseBoxes()
{
    for (const Cell& cell : cells_) {
        delete cell.Box;
        delete cell.Panel;
    }
    cells_.clear();
    choice_.reset();
}

// Places the cells by index for the present panel height. Only the height decides the number of
// rows, so the minimum width set at the end cannot change the arrangement just made.
void TDD_ObjSet::Relayout()
{
    const int rows = ObjectRowsPerColumn(PanelLeft->height(), rowHeight_);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const ObjectCellPlace place =
            PlaceOfObjectCell(static_cast<int>(i), rows, columnWidth_, rowHeight_, boxHeight_);
        cells_[i].Panel->move(place.PanelLeft, place.PanelTop);
        cells_[i].Box->move(place.BoxLeft, place.BoxTop);
        // Children added to a parent that is already visible stay hidden until they are shown.
        cells_[i].Panel->show();
        cells_[i].Box->show();
    }
    // The left area is as wide as its columns need, so that every member shows.
    const int columns = (static_cast<int>(cells_.size()) + rows - 1) / rows;
    PanelLeft->setMinimumWidth(std::max(300, columns * columnWidth_ + 2));
}

void TDD_ObjSet::resizeEvent(QResizeEvent* Event)
{
    TAjustXYForm::resizeEvent(Event);
    Relayout();
}

// Called after every change of choice_. Its setChecked calls send no clicked signal, so the box
// handlers are not entered again. Without a choice all boxes are cleared and the count is 0.
void TDD_ObjSet::Mark()
{
    const TByteSet checked = choice_ ? choice_->Checked() : TByteSet();
    for (const Cell& cell : cells_) {
        const bool on = checked.test(static_cast<std::size_t>(cell.Member));
        cell.Box->setChecked(on);
        QFont f = cell.Panel->font();
        f.setBold(on);
        cell.Panel->setFont(f);
        cell.Panel->setStyleSheet(on ? QStringLiteral("color: rgb(255, 0, 0);")
                                     : QStringLiteral("color: rgb(0, 0, 0);"));
    }
    LabelCount->setText(QStringLiteral("%1 objects").arg(static_cast<int>(checked.count())));
}

// The button has already changed its state when this runs, so isChecked tells whether the group is
// to be added or taken away. Buttons 1 and 2 stay independent: pressing "Earth" (4) releases 0, 3,
// 5 and 6 only.
void TDD_ObjSet::GroupPressed(int Index)
{
    QToolButton* pressed = Groups[static_cast<std::size_t>(Index)];
    // The first group button and the four elements: at most one of them is down.
    if (Index == 0 || Index >= ObjectGroupFire)
        for (int i : {0, 3, 4, 5, 6})
            if (i != Index) Groups[static_cast<std::size_t>(i)]->setChecked(false);
    // Only the pressed group is passed on; releasing the other buttons above does not by itself
    // change the choice.
    if (choice_)
        choice_->PressGroup(ObjectGroupSets(Kind)[static_cast<std::size_t>(Index)], pressed->isChecked());
    Mark();
}

TByteSet TDD_ObjSet::Choice() const
{
    return choice_ ? choice_->Checked() : TByteSet();
}

// Searches the cells, since member numbers may have gaps and are not cell indexes. The pointer is
// valid until the next Open or CloseBoxes.
QCheckBox* TDD_ObjSet::Box(int Member) const
{
    for (const Cell& cell : cells_)
        if (cell.Member == Member) return cell.Box;
    return nullptr;
}

QLabel* TDD_ObjSet::Panel(int Member) const
{
    for (const Cell& cell : cells_)
        if (cell.Member == Member) return cell.Panel;
    return nullptr;
}

// Replaces the whole choice by the selected named set. With no row selected (-1) the choice stays,
// but the group box closes all the same.
void TDD_ObjSet::ChooseClick()
{
    const int row = ListBoxSets->currentRow();
    if (row >= 0 && row < static_cast<int>(Standarts.size())) {
        if (choice_) choice_->Assign(Standarts[static_cast<std::size_t>(row)].Members);
        Mark();
    }
    SpeedButtonCustomize->setChecked(false);
}

void TDD_ObjSet::AddToSetClick()
{
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Type Name of set"));
    input.setLabelText(QStringLiteral("Name"));
    input.setTextValue(QString());
    if (platform::RunModal(input) == platform::mrOk) {
        std::string name = platform::FromUnicode(input.textValue());
        // The length is cut after the conversion from Unicode, so the capacity counts bytes of the
        // stored text and not typed characters.
        if (name.size() > StandartNameCapacity) name.resize(StandartNameCapacity);
        // An empty name adds no set. Equal names are not merged: each addition becomes a record of
        // its own at the end.
        if (!name.empty()) Standarts.push_back({name, Choice()});
    }
    SaveAndReload();
}

// Without a selected row it returns before anything is written.
void TDD_ObjSet::DeleteClick()
{
    const int row = ListBoxSets->currentRow();
    if (row < 0 || row >= static_cast<int>(Standarts.size())) return;
    Standarts.erase(Standarts.begin() + row);
    SaveAndReload();
}

// Reads the sets back after writing, so that the list shows what the file holds. Without a file
// path nothing is written, and the reload leaves the list empty.
void TDD_ObjSet::SaveAndReload()
{
    if (!StandardSetsFile().empty()) SaveStandardSets(StandardSetsFile(), Standarts);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    LoadStandarts();
}

// Looks for the registered window first, so that one made by the start-up is used instead of a
// second. Otherwise a dialog is made once and kept for later calls.
TDD_ObjSet& ObjectSetDialog()
{
    if (auto* standing = dynamic_cast<TDD_ObjSet*>(platform::FindFormOfClass("TDD_ObjSet"))) return *standing;
    static TDD_ObjSet* made = nullptr;
    if (!made) made = new TDD_ObjSet;
    return *made;
}

// The order matters: the font comes before Open, which measures with it, and the placing comes
// after Open, which settles the contents. The caller's set is written only after OK.
bool ShowObjectSetDialog(TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind,
                         int Greatest)
{
    TDD_ObjSet& dialog = ObjectSetDialog();
    platform::TakeMainFormFont(dialog);
    dialog.Open(Set, Reference, Caption, Kind, Greatest);
    PlaceControlAtCursor(&dialog, true, true);
    const bool ok = platform::RunModal(dialog) == platform::mrOk;
    if (ok) Set = dialog.CurrentSet;
    // The cells go after every showing, OK or Cancel, while CurrentSet remains in the dialog.
    dialog.CloseBoxes();
    // The standing window lives until the program ends: its size is kept after every showing.
    SaveFormSize(dialog, FormClassNameOf(dialog));
    return ok;
}

void InstallObjectSetDialog()
{
    // The class name has to equal the one ObjectSetDialog searches for, or the registered window
    // would not be found.
    platform::RegisterFormClass("TDD_ObjSet", [] { return new TDD_ObjSet; });
    SelectObjectSetHook() = ShowObjectSetDialog;
}

} // namespace qv
