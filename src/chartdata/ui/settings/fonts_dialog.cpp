/*
 * Edits the program's glyph records directly while the dialog is open, with a snapshot taken at
 * the start as the way back. The current tab and list row together choose one record, which
 * Current returns by reference; each handler changes that record, passes the change to the
 * selected user object and refreshes the controls. ShowCurrent is the path from record to controls
 * and must not trigger the handlers that go the other way. Leaving without OK restores the
 * snapshot and the user object's glyph.
 */
#include "chartdata/ui/settings/fonts_dialog.hpp"

#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/short_string.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

// The list is made without a parent; addTab gives it to the tab widget, which then owns it. Row 0
// is made current at once so that Position has a valid row from the start, while an empty list
// keeps row -1.
QListWidget* PageList(QTabWidget* Pages, const char* Caption, const char* Name, const QStringList& Items)
{
    auto* list = Named(new QListWidget, Name);
    list->addItems(Items);
    if (list->count() > 0) list->setCurrentRow(0);
    Pages->addTab(list, QString::fromLatin1(Caption));
    return list;
}

} // namespace

TDD_Font::TDD_Font(platform::Form* owner) : TOrvuFontForm(owner)
{
    // Both copies are taken before any control exists that could change a record.
    // SelectedObjectGlyph stays empty when no user object is selected, and the restore then skips
    // it.
    Snapshot = TakeGlyphSettingsSnapshot();
    if (const TNewObject* object = SelectedNewObject()) SelectedObjectGlyph = object->Description().Glyph;
    setWindowTitle(QStringLiteral("Astrology Fonts"));
    resize(531, 532);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    QStringList bodies, aspects, signs;
    for (const char* body : BodyNames)
        bodies << QString::fromLatin1(body);
    // Aspects are numbered from 1 but stored from 0, so aspect 1 comes from entry 0. The sign
    // names below are read from entries 1 to 12 directly.
    for (int a = 1; a <= AspectKindsInUse(); ++a)
        aspects << platform::ToUnicode(AspectTable[static_cast<std::size_t>(a - 1)].Name);
    for (int s = 1; s <= 12; ++s)
        signs << QString::fromLatin1(SignNames[static_cast<std::size_t>(s)]);
    // The order of these three calls fixes the tab indexes 0, 1 and 2 that Page turns into a
    // GlyphPage. A new or moved tab needs the same change there.
    ListBoxObjects = PageList(PageControl1, "Objects", "ListBoxObjects", bodies);
    ListBoxAspects = PageList(PageControl1, "Aspects", "ListBoxAspects", aspects);
    ListBoxZodiac = PageList(PageControl1, "Zodiac", "ListBoxZodiac", signs);
    top->addWidget(PageControl1, 1);

    auto* side = new QVBoxLayout;
    auto* group = Named(new QGroupBox(QStringLiteral("Type Glyph here"), this), "GroupBoxGlyph");
    auto* groupLayout = new QVBoxLayout(group);
    GlyphEdit = Named(new QLineEdit(group), "GlyphEdit");
    GlyphEdit->setMaxLength(static_cast<int>(GlyphCapacity));
    GlyphLabel = Named(new QLabel(group), "GlyphLabel");
    GlyphLabel->setMinimumHeight(40);
    groupLayout->addWidget(GlyphEdit);
    groupLayout->addWidget(GlyphLabel);
    side->addWidget(group);
    ColorBtn = Named(new QPushButton(QStringLiteral("Color"), this), "ColorBtn");
    CheckBoxBold = Named(new QCheckBox(QStringLiteral("Bold"), this), "CheckBoxBold");
    CheckBoxItalic = Named(new QCheckBox(QStringLiteral("Italic"), this), "CheckBoxItalic");
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    for (QWidget* w :
         std::initializer_list<QWidget*>{ColorBtn, CheckBoxBold, CheckBoxItalic, OKBtn, CancelBtn})
        side->addWidget(w);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 1);

    layout->addWidget(new QLabel(QStringLiteral("Double click to replace/Click to type"), this));
    CharGrid = Named(new TGlyphCharacterGrid(16, 16, 0, 13, this), "CharGrid");
    layout->addWidget(CharGrid, 1);

    CharGrid->Picked = [this](unsigned char c) { GlyphPicked(c); };
    CharGrid->Replaced = [this](unsigned char c) { GlyphReplaced(c); };
    // Connected after the lists are filled and their first rows chosen, so ShowCurrent does not
    // run while the dialog is half built. The constructor calls it once at the end instead.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ShowCurrent(); });
    for (QListWidget* list : {ListBoxObjects, ListBoxAspects, ListBoxZodiac})
        connect(list, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
    connect(CheckBoxBold, &QCheckBox::toggled, this, [this] { StyleClick(); });
    connect(CheckBoxItalic, &QCheckBox::toggled, this, [this] { StyleClick(); });
    connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorBtnClick(); });
    // textEdited fires for typing only and not for setText, so ShowCurrent can fill the field
    // without coming back through GlyphEdited.
    connect(GlyphEdit, &QLineEdit::textEdited, this, [this] { GlyphEdited(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    FormCreated();
    ShowCurrent();
}

GlyphPage TDD_Font::Page() const
{
    switch (PageControl1->currentIndex()) {
    case 1:
        return GlyphPage::Aspects;
    case 2:
        return GlyphPage::Zodiac;
    default:
        return GlyphPage::Objects;
    }
}

// The row in the visible tab's list, counted from 0. Each list keeps its own current row, so
// returning to a tab returns to the record last chosen there.
int TDD_Font::Position() const
{
    switch (Page()) {
    case GlyphPage::Aspects:
        return ListBoxAspects->currentRow();
    case GlyphPage::Zodiac:
        return ListBoxZodiac->currentRow();
    default:
        return ListBoxObjects->currentRow();
    }
}

// Although the method is const, the reference leads to the program's own record, and writing
// through it takes effect at once.
GlyphRecord& TDD_Font::Current() const
{
    return GlyphRecordAt(Page(), Position());
}

void TDD_Font::ShowCurrent()
{
    const GlyphRecord& record = Current();
    {
        // Without the blockers setChecked would run StyleClick halfway through. Going from a bold
        // italic record to a plain one, clearing Bold would fire while Italic was still checked
        // and write italic into the plain record.
        const QSignalBlocker blockBold(CheckBoxBold);
        const QSignalBlocker blockItalic(CheckBoxItalic);
        CheckBoxBold->setChecked((record.Style & GlyphBold) != 0);
        CheckBoxItalic->setChecked((record.Style & GlyphItalic) != 0);
    }
    GlyphEdit->setText(platform::ToUnicode(record.Glyph));
    GlyphLabel->setText(GlyphDisplayText(record.Glyph));
    ShowGlyphLook(*GlyphLabel, record.Color, record.Style, 16);
    ShowGlyphLook(*GlyphEdit, record.Color, record.Style, 16);
}

// Builds the whole Style value from the two boxes: both checked gives GlyphBold | GlyphItalic,
// none gives 0. Other bits the record may have held are dropped.
void TDD_Font::StyleClick()
{
    Current().Style = static_cast<std::uint8_t>((CheckBoxBold->isChecked() ? GlyphBold : 0) |
                                                (CheckBoxItalic->isChecked() ? GlyphItalic : 0));
    CopyToSelectedObject();
    ShowCurrent();
}

void TDD_Font::ColorBtnClick()
{
    GlyphRecord& record = Current();
    // The result is empty when no colour was chosen, and the record is then left alone.
    if (const auto colour = platform::ChooseColor(record.Color)) {
        record.Color = *colour;
        CopyToSelectedObject();
        ShowCurrent();
    }
}

void TDD_Font::GlyphPicked(unsigned char Character)
{
    GlyphRecord& record = Current();
    AppendGlyphCharacter(record.Glyph, Character);
    // The glyph is kept in two places, the record and the separate glyph strings. Picking and
    // replacing through the grid update both.
    GlyphStringAt(Page(), Position()) = record.Glyph;
    CopyToSelectedObject();
    ShowCurrent();
}

void TDD_Font::GlyphReplaced(unsigned char Character)
{
    GlyphRecord& record = Current();
    ReplaceGlyphCharacter(record.Glyph, Character);
    GlyphStringAt(Page(), Position()) = record.Glyph;
    CopyToSelectedObject();
    ShowCurrent();
}

// Only the label is refreshed here. Calling ShowCurrent would set the field's text again and move
// the cursor to the end while the user types.
void TDD_Font::GlyphEdited()
{
    // The glyph strings follow a typed glyph only when the fonts file is read again.
    GlyphRecord& record = Current();
    record.Glyph = CutToCapacity(platform::FromUnicode(GlyphEdit->text()), GlyphCapacity);
    GlyphLabel->setText(GlyphDisplayText(record.Glyph));
    CopyToSelectedObject();
}

void TDD_Font::CopyToSelectedObject()
{
    if (Page() != GlyphPage::Objects) return;
    TNewObject* object = SelectedNewObject();
    if (!object) return;
    const GlyphRecord& record = Current();
    // Starts from the object's own record and overwrites three fields, so whatever else the record
    // holds keeps the object's values.
    GlyphRecord glyph = object->Description().Glyph;
    glyph.Glyph = record.Glyph;
    glyph.Style = record.Style;
    glyph.Color = record.Color;
    object->SetGlyph(glyph);
}

// Does nothing when no object is selected now or when none was selected at the start.
static void RestoreSelectedObjectGlyph(const std::optional<GlyphRecord>& Glyph)
{
    if (TNewObject* object = SelectedNewObject(); object && Glyph) object->SetGlyph(*Glyph);
}

void TDD_Font::CancelBtnClick()
{
    RestoreGlyphSettingsSnapshot(Snapshot);
    RestoreSelectedObjectGlyph(SelectedObjectGlyph);
    SetModalResult(platform::mrCancel);
}

bool ShowAstrologyFontsDialog(const QFont& Font)
{
    TDD_Font dialog;
    dialog.setFont(Font);
    const bool confirmed = platform::RunModal(dialog) == platform::mrOk;
    // Covers closing the window without the Cancel button. After CancelBtnClick the same values
    // are written a second time, which changes nothing.
    if (!confirmed) {
        RestoreGlyphSettingsSnapshot(dialog.Snapshot);
        RestoreSelectedObjectGlyph(dialog.SelectedObjectGlyph);
    }
    return confirmed;
}

} // namespace qv
