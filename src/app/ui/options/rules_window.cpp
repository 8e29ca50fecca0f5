/*
 * Edits the sign rulership tables in a private copy, Tables, which is filled from the program-wide
 * tables at each show and goes back to them through OK alone. The row chosen in ComboBox2 is the
 * index into the tables. Handlers change Tables and then call RefreshDisplay, which writes the
 * texts of the five set buttons from it. File reading and the presets take the same path, so they
 * too reach the program only with OK, while the two saving buttons store the copy as it stands,
 * confirmed or not.
 */
#include "app/ui/options/rules_window.hpp"

#include "app/options/option_table.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using platform::Named;

constexpr int BodiesMode = 0;

} // namespace

// Builds the controls and connections once. The set buttons get no text here: what they show
// depends on the tables, which FormShow loads.
TDD_Rules::TDD_Rules(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Rules"));
    resize(420, 300);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox2->setFont(platform::WidgetFont(platform::kSymbolFontName));
    grid->addWidget(ComboBox2, 0, 0, 1, 2);
    BitBtn6 = platform::MakeButton(this, "BitBtn6", "");
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "");
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "");
    BitBtn9 = platform::MakeButton(this, "BitBtn9", "");
    BitBtn10 = platform::MakeButton(this, "BitBtn10", "");
    // The order carries meaning: positions 0 to 3 are the Table numbers of TableOf, position 4 is
    // the main ruler, and the captions in FormShow follow the same order.
    const std::array<QPushButton*, 5> sets = {BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn10};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Names run from "Label1", and grid row 0 belongs to the combo box: i = 0 gives "Label1"
        // beside BitBtn6 in row 1.
        const std::string name = "Label" + std::to_string(i + 1);
        Labels[i] = Named(new QLabel(this), name.c_str());
        sets[i]->setFont(platform::WidgetFont(platform::kSymbolDrawingFamily));
        grid->addWidget(Labels[i], int(i) + 1, 0);
        grid->addWidget(sets[i], int(i) + 1, 1);
    }
    top->addLayout(grid);

    auto* panel = Named(new QGroupBox(this), "Panel1");
    auto* files = new QHBoxLayout(panel);
    BitBtn3 = platform::MakeButton(panel, "BitBtn3", "Read");
    BitBtn4 = platform::MakeButton(panel, "BitBtn4", "Write");
    BitBtn5 = platform::MakeButton(panel, "BitBtn5", "Save As default");
    BitBtn11 = platform::MakeButton(panel, "BitBtn11", "Classical");
    BitBtn12 = platform::MakeButton(panel, "BitBtn12", "Modern");
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn11, BitBtn12})
        files->addWidget(b);
    top->addWidget(panel);

    auto* row = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    top->addLayout(row);

    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    // Stops before the fifth button, which edits a single body and has its own handler. t is
    // captured by value and becomes the Table argument, so BitBtn8 (t = 2) edits the detriments.
    for (int t = 0; t < 4; ++t)
        connect(sets[static_cast<std::size_t>(t)], &QPushButton::clicked, this, [this, t] { EditSet(t); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });

    FormCreated();
}

int TDD_Rules::ShowModal()
{
    return platform::RunModal(*this);
}

// Each show takes a new copy of the tables, so a dialog shown again does not start from edits that
// were cancelled.
void TDD_Rules::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TDD_Rules::FormShow()
{
    const std::array<const char*, 5> captions = {"Ruler", "Exaltation", "Detriment", "Fall",
                                                 "The main ruler"};
    for (std::size_t i = 0; i < captions.size(); ++i)
        Labels[i]->setText(QString::fromLatin1(captions[i]));
    Tables = ProgramRulershipTables();
    // clear() and the first addItem() change the current index, and each change would run
    // RefreshDisplay on a half-filled list. The one call at the end replaces them.
    const QSignalBlocker block(ComboBox2);
    ComboBox2->clear();
    // The glyph table is read from 1 while rows count from 0: glyph 1 becomes row 0, which is
    // entry 0 of the rulership tables.
    for (int s = 1; s <= SignGlyphCount; ++s)
        ComboBox2->addItem(platform::ToUnicode(SignGlyphs[static_cast<std::size_t>(s)]));
    ComboBox2->setCurrentIndex(0);
    // The set buttons need the chart data layer's selector.
    const bool selector = ObjectSetSelectorInstalled();
    for (QPushButton* b : {BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn10})
        b->setEnabled(selector);
    RefreshDisplay();
}

// Returns a reference into Tables, so EditSet can store through it. Any number other than 0, 1 or
// 2 gives the falls.
SignSetTable& TDD_Rules::TableOf(int Table)
{
    switch (Table) {
    case 0:
        return Tables.Rulers;
    case 1:
        return Tables.Exaltations;
    case 2:
        return Tables.Detriments;
    default:
        return Tables.Falls;
    }
}

void TDD_Rules::RefreshDisplay()
{
    const int i = ComboBox2->currentIndex();
    // The index is -1 while the combo box is empty, and the tables are indexed 0 to 11 here.
    if (i < 0 || i >= 12) return;
    const auto s = static_cast<std::size_t>(i);
    const std::array<QPushButton*, 4> sets = {BitBtn6, BitBtn7, BitBtn8, BitBtn9};
    for (int t = 0; t < 4; ++t)
        sets[static_cast<std::size_t>(t)]->setText(
            platform::SymbolText(BodySetToText(TableOf(t)[s], BodiesMode)));
    // The main ruler is stored as one body number, not as a set. It is wrapped in a set of one so
    // that the same text function can show it.
    TByteSet main;
    main.set(Tables.MainRulers[s]);
    BitBtn10->setText(platform::SymbolText(BodySetToText(main, BodiesMode)));
}

void TDD_Rules::EditSet(int Table)
{
    const int i = ComboBox2->currentIndex();
    // The buttons are disabled without a selector, but the method is public and can be called
    // directly, so it tests again.
    if (i < 0 || i >= 12 || !ObjectSetSelectorInstalled()) return;
    // The selector gets a local set, which is stored afterwards without looking at a result. A set
    // that comes back unchanged leaves the table as it was.
    TByteSet set = TableOf(Table)[static_cast<std::size_t>(i)];
    SelectObjectSet(set, RulershipReferenceSet(), "", 0, 10);
    TableOf(Table)[static_cast<std::size_t>(i)] = set;
    RefreshDisplay();
}

void TDD_Rules::BitBtn10Click()
{
    const int i = ComboBox2->currentIndex();
    if (i < 0 || i >= 12 || !ObjectSetSelectorInstalled()) return;
    const auto s = static_cast<std::size_t>(i);
    TByteSet set;
    // The selector starts with just the present main ruler marked. The table holds one body per
    // sign, so the edited set cannot be stored directly and goes through MainRulerFromSelection
    // with the sign's entry.
    set.set(Tables.MainRulers[s]);
    SelectObjectSet(set, RulershipReferenceSet(), "", 0, 1);
    MainRulerFromSelection(set, Tables.MainRulers[s]);
    RefreshDisplay();
}

void TDD_Rules::BitBtn1Click()
{
    // The one place in the dialog that changes the program-wide tables.
    SetProgramRulershipTables(Tables);
    SetModalResult(platform::mrOk);
}

void TDD_Rules::BitBtn2Click()
{
    SetModalResult(platform::mrCancel);
}

void TDD_Rules::BitBtn3Click()
{
    platform::FileDialogOptions options;
    options.filter = RulershipFilter;
    // A dismissed file dialog gives no name and leaves Tables alone; the refresh below then
    // redraws the same sets.
    if (const auto name = platform::OpenFileName(options)) {
        try {
            const TSpecIniFile ini(ProgramPath(*name));
            // Tables is read into only when the check of the opened file returns true.
            if (ReportUnreadableOptionsFile(ini)) ReadRulershipFile(ini, Tables);
        } catch (const platform::FileError& e) {
            platform::ShowMessage(e.what());
        }
    }
    RefreshDisplay();
}

void TDD_Rules::BitBtn4Click()
{
    platform::FileDialogOptions options;
    options.filter = RulershipFilter;
    if (const auto name = platform::SaveFileName(options)) SaveTo(RulershipFileNameFor(*name));
}

void TDD_Rules::BitBtn5Click()
{
    try {
        // The two strings are joined as they are, so the folder name has to end with its own
        // separator.
        SaveTo(ProgramFolder() + DefaultRulershipFileName);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Shared by "Write" and "Save As default". A FileError ends here in a message, and the dialog
// stays open with its tables unchanged.
void TDD_Rules::SaveTo(const std::string& FileName)
{
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        WriteRulershipFile(ini, Tables);
        SaveOptionsFile(ini); // a failure is shown, and the old file stays
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TDD_Rules::BitBtn11Click()
{
    // Replaces the tables of all signs at once, so earlier edits in the copy are lost. Cancel
    // still leaves the program's tables alone.
    Tables = ClassicalRulerships();
    RefreshDisplay();
}

void TDD_Rules::BitBtn12Click()
{
    Tables = ModernRulerships();
    RefreshDisplay();
}

// The modal result is not needed: by the time ShowModal returns, OK has already stored the tables.
void EditRulerships(const QFont& Font)
{
    TDD_Rules dialog;
    dialog.setFont(Font);
    dialog.ShowModal();
}

} // namespace qv
