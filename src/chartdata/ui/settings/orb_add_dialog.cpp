/*
 * Collects the values of one new aspect in a dialog that works on copies. Fill loads the controls
 * and Record, the glyph and colour handlers change Record and redraw it, and EditNewAspect writes
 * the results to the caller's variables after OK. Angle and orb live in the mask edits and the
 * name in its line edit, so those three are read from the controls at the end, whereas glyph and
 * colour are taken from Record.
 */
#include "chartdata/ui/settings/orb_add_dialog.hpp"

#include "chartdata/settings/glyph_settings.hpp"
#include "core/base/short_string.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;

TDD_OrbAdd::TDD_OrbAdd(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Add Aspect"));
    resize(466, 477);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    AngleEdit = Named(new THEditMask(this), "AngleEdit");
    // The angle field uses the 180 degree mask type and the orb field below the 90 degree one.
    AngleEdit->SetEditMaskType(THEditMaskType::L180);
    OrbEdit = Named(new THEditMask(this), "OrbEdit");
    OrbEdit->SetEditMaskType(THEditMaskType::L90);
    NameEdit = Named(new QLineEdit(this), "NameEdit");
    ColorBtn = Named(new QPushButton(QStringLiteral("Color"), this), "ColorBtn");
    GlyphEdit = Named(new QLineEdit(this), "GlyphEdit");
    GlyphEdit->setMaxLength(static_cast<int>(GlyphCapacity));
    GlyphLabel = Named(new QLabel(this), "GlyphLabel");
    GlyphLabel->setMinimumWidth(120);
    fields->addWidget(new QLabel(QStringLiteral("Angle"), this), 0, 0);
    fields->addWidget(AngleEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Default Orb"), this), 1, 0);
    fields->addWidget(OrbEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Name"), this), 2, 0);
    fields->addWidget(NameEdit, 2, 1);
    fields->addWidget(ColorBtn, 2, 2);
    fields->addWidget(GlyphEdit, 3, 1);
    fields->addWidget(GlyphLabel, 3, 2);
    layout->addLayout(fields);

    auto* group = Named(new QGroupBox(QStringLiteral("Glyph"), this), "GroupBoxGlyph");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("Double click to replace/Click to type"), group));
    CharGrid = Named(new TGlyphCharacterGrid(16, 14, 32, 18, group), "CharGrid");
    CharGrid->setCurrentCell(1, 1);
    groupLayout->addWidget(CharGrid);
    layout->addWidget(group, 1);

    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    CharGrid->Picked = [this](unsigned char c) { GlyphPicked(c); };
    CharGrid->Replaced = [this](unsigned char c) { GlyphReplaced(c); };
    // textEdited reacts to typing but not to setText, so ShowGlyph can refill the field without
    // calling GlyphEdited.
    connect(GlyphEdit, &QLineEdit::textEdited, this, [this] { GlyphEdited(); });
    connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

// The mask edits work in degrees, minutes and seconds, so decimal degrees are converted on the way
// in: 22.5 stands for 22 degrees 30 minutes. EditNewAspect converts back when it reads them.
void TDD_OrbAdd::Fill(double Angle, double Orb, const std::string& Name, const GlyphRecord& Source)
{
    AngleEdit->SetValue(DecimalToDms(Angle));
    OrbEdit->SetValue(DecimalToDms(Orb));
    // Record must be set before ShowGlyph, which draws from it and not from Source.
    Record = Source;
    NameEdit->setText(platform::ToUnicode(Name));
    ShowGlyph();
}

// Redraws from Record after a change made outside the glyph field. Style 0 is passed for both
// controls, so the glyph appears without bold or italic here, while Record.Style keeps the value
// it came with.
void TDD_OrbAdd::ShowGlyph()
{
    GlyphEdit->setText(platform::ToUnicode(Record.Glyph));
    GlyphLabel->setText(GlyphDisplayText(Record.Glyph));
    ShowGlyphLook(*GlyphLabel, Record.Color, 0, 16);
    ShowGlyphLook(*GlyphEdit, Record.Color, 0, 16);
    // The name is shown in the record's colour too.
    QPalette palette = NameEdit->palette();
    // The colour is taken back from the label's palette, so ShowGlyphLook has to run on the label
    // first.
    palette.setColor(QPalette::Text, GlyphLabel->palette().color(QPalette::WindowText));
    NameEdit->setPalette(palette);
}

void TDD_OrbAdd::ColorBtnClick()
{
    // Leaving the colour dialog without a choice gives an empty result and changes nothing.
    if (const auto colour = platform::ChooseColor(Record.Color)) {
        Record.Color = *colour;
        ShowGlyph();
    }
}

void TDD_OrbAdd::GlyphPicked(unsigned char Character)
{
    AppendGlyphCharacter(Record.Glyph, Character);
    ShowGlyph();
}

void TDD_OrbAdd::GlyphReplaced(unsigned char Character)
{
    ReplaceGlyphCharacter(Record.Glyph, Character);
    ShowGlyph();
}

// Leaves the field itself untouched, because setting its text would move the cursor during typing.
// The text is converted to the program's code page before it is cut to the glyph's capacity.
void TDD_OrbAdd::GlyphEdited()
{
    Record.Glyph = CutToCapacity(platform::FromUnicode(GlyphEdit->text()), GlyphCapacity);
    GlyphLabel->setText(GlyphDisplayText(Record.Glyph));
}

bool EditNewAspect(const QFont& Font, double& Angle, double& Orb, int NameLength, std::string& Name,
                   GlyphRecord& Record)
{
    TDD_OrbAdd dialog;
    dialog.setFont(Font);
    dialog.Fill(Angle, Orb, Name, Record);
    // The caller's variables are written only below this point, so they keep their values when the
    // dialog is not confirmed.
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    dialog.AngleEdit->IsValid();
    dialog.OrbEdit->IsValid();
    Angle = DmsToDecimal(dialog.AngleEdit->Value());
    Orb = DmsToDecimal(dialog.OrbEdit->Value());
    Record = dialog.Record;
    // A negative length is raised to 0 before the cast. Cast directly, -1 would become the largest
    // std::size_t and the name would not be cut at all.
    Name = CutToCapacity(platform::FromUnicode(dialog.NameEdit->text()),
                         static_cast<std::size_t>(std::max(0, NameLength)));
    return true;
}

} // namespace qv
