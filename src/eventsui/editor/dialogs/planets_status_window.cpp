/*
 * Edits a ruler condition on a working copy. SetCondition loads the condition into Working, Saved
 * and the controls; the "..." buttons change the sets in Working at once, while the combo boxes
 * and "Use" boxes are read only when OK is clicked. A row that is not in use is stored as an empty
 * set or a motion rule of 0, not as a separate flag, and that is how the ticks are restored next
 * time. EditRulerCondition copies Working back to the caller only after OK.
 */
#include "eventsui/editor/dialogs/planets_status_window.hpp"

#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Copies member by member with the same numbers, because the set selector and BodySetToText work
// on the wider type. TByteSet must hold at least as many members as TRulerSet.
TByteSet Widened(const TRulerSet& S)
{
    TByteSet w;
    for (std::size_t m = 0; m < S.size(); ++m)
        w[m] = S[m];
    return w;
}

// The way back from Widened; members beyond the size of TRulerSet are dropped.
TRulerSet Narrowed(const TByteSet& S)
{
    TRulerSet n;
    for (std::size_t m = 0; m < n.size(); ++m)
        n[m] = S[m];
    return n;
}

int Selected(const QComboBox* Box)
{
    return Box->currentIndex();
}

} // namespace

TW_EdEvStatus::TW_EdEvStatus()
{
    setObjectName(QStringLiteral("W_EdEvStatus"));
    setWindowTitle(QStringLiteral("Planets Status"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Use");
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Use");
    CheckBox3 = platform::MakeCheck(this, "CheckBox3", "Use");
    CheckBox4 = platform::MakeCheck(this, "CheckBox4", "Use");
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "...");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "...");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "...");
    ComboBox1 = platform::MakeCombo(this, "ComboBox1", {"Natal", "Transit"});
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {"Natal", "Transit"});
    ComboBox2 = platform::MakeCombo(this, "ComboBox2", {"It doesn't matter", "Direct", "Retrograde"});
    ComboBox4 = platform::MakeCombo(this, "ComboBox4", {"OR", "AND"});
    ComboBox5 = platform::MakeCombo(this, "ComboBox5", {"Rules the house", "Not Rules"});
    for (int i = 0; i < 3; ++i) {
        Labels[i] = new QLabel(QStringLiteral("OR"), this);
        Labels[i]->setObjectName(QStringLiteral("LabelLogic%1").arg(i + 1));
    }
    // The last widget of each line advances row, so conditions sit in rows 0, 2, 4 and 6 with the
    // logic words in 1, 3 and 5 between them, and the logic choice in row 7.
    int row = 0;
    grid->addWidget(CheckBox1, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("The planet is in sign"), this), row, 1);
    grid->addWidget(BitBtn1, row++, 2);
    grid->addWidget(Labels[0], row++, 1);
    grid->addWidget(CheckBox2, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("The planet is in the house"), this), row, 1);
    grid->addWidget(BitBtn2, row, 2);
    grid->addWidget(ComboBox1, row++, 3);
    grid->addWidget(Labels[1], row++, 1);
    grid->addWidget(CheckBox3, row, 0);
    grid->addWidget(ComboBox5, row, 1);
    grid->addWidget(BitBtn3, row, 2);
    grid->addWidget(ComboBox3, row++, 3);
    grid->addWidget(Labels[2], row++, 1);
    grid->addWidget(CheckBox4, row, 0);
    grid->addWidget(ComboBox2, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Logic"), this), row, 0);
    grid->addWidget(ComboBox4, row++, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "OK");
    BitBtn5 = platform::MakeButton(this, "BitBtn5", "Cancel");
    BitBtn6 = platform::MakeButton(this, "BitBtn6", "Clear Status");
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(BitBtn6);
    root->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { ShowLogic(); });
    // currentIndexChanged also covers changes made by code, such as in SetCondition. When the user
    // picks another entry both signals fire, and ShowLogic just sets the same words twice.
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ShowLogic(); });

    timer_ = std::make_unique<platform::Timer>(this);
    timer_->SetInterval(300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
}

// Defined here because the header only forward-declares platform::Timer, which unique_ptr must see
// complete to delete.
TW_EdEvStatus::~TW_EdEvStatus() = default;

void TW_EdEvStatus::SetCondition(const TRulerCondition& Condition)
{
    Working = Saved = Condition;
    // A chart number above 1 is shown as "Transit", and OK then stores 1.
    ComboBox1->setCurrentIndex(Condition.HouseChart < 2 ? Condition.HouseChart : 1);
    ComboBox3->setCurrentIndex(Condition.RulerChart < 2 ? Condition.RulerChart : 1);
    // An unknown value leaves the box without a selection, and OK keeps the stored number: a
    // MotionRule of 4 stays 4 as long as its "Use" box is ticked.
    ComboBox2->setCurrentIndex(Condition.MotionRule < 3 ? Condition.MotionRule : -1);
    ComboBox4->setCurrentIndex(Condition.Combine < 2 ? Condition.Combine : -1);
    ComboBox5->setCurrentIndex(Condition.NotRuler < 2 ? Condition.NotRuler : -1);
    // The ticks are derived from the data, so a row ticked with an empty set comes back unticked
    // the next time.
    CheckBox1->setChecked(Condition.Signs.any());
    CheckBox2->setChecked(Condition.Houses.any());
    CheckBox3->setChecked(Condition.RuledHouses.any());
    CheckBox4->setChecked(Condition.MotionRule != 0);
    // Called directly because currentIndexChanged does not fire when the logic box already had
    // this index.
    ShowLogic();
    Timer1Timer();
}

void TW_EdEvStatus::ShowLogic()
{
    const QString word = ComboBox4->currentIndex() == 0 ? QStringLiteral("OR") : QStringLiteral("AND");
    for (QLabel* label : Labels)
        label->setText(word);
}

// Captions are always derived from Working, so any code that changes a set there shows up by the
// next tick. A set with no text gets "..." to keep the button visible as a chooser.
void TW_EdEvStatus::Timer1Timer()
{
    const auto caption = [](QPushButton* b, const TRulerSet& s, int mode) {
        const QString text = platform::SymbolText(BodySetToText(Widened(s), mode));
        b->setText(text.isEmpty() ? QStringLiteral("...") : text);
    };
    caption(BitBtn1, Working.Signs, BodySetSigns);
    caption(BitBtn2, Working.Houses, BodySetHouses);
    caption(BitBtn3, Working.RuledHouses, BodySetHouses);
}

// Set refers to a member of Working, so Saved stays untouched and Cancel can still undo the
// choice. Without an installed selector the click does nothing.
void TW_EdEvStatus::PickSet(TRulerSet& Set, int Mode)
{
    if (!ObjectSetSelectorInstalled()) return;
    TByteSet wide = Widened(Set);
    // The choice is limited to 1 to 12, the numbers of signs and houses; the set is replaced only
    // when the selector returns true.
    if (SelectObjectSet(wide, ByteSetRange(1, 12), "", Mode, 100)) Set = Narrowed(wide);
    // Updates the caption now instead of at the next tick.
    Timer1Timer();
}

void TW_EdEvStatus::BitBtn1Click()
{
    PickSet(Working.Signs, BodySetSigns);
}
void TW_EdEvStatus::BitBtn2Click()
{
    PickSet(Working.Houses, BodySetHouses);
}
void TW_EdEvStatus::BitBtn3Click()
{
    PickSet(Working.RuledHouses, BodySetHouses);
}

// Takes the combo boxes first and then clears the rows whose "Use" box is unticked. The order
// matters for the motion rule: "Retrograde" sets 2, and an unticked CheckBox4 must turn it back to
// 0 afterwards.
void TW_EdEvStatus::BitBtn4Click()
{
    // Without a selection the index is -1, which the cast would turn into 255; the check keeps the
    // stored value instead.
    if (Selected(ComboBox1) >= 0) Working.HouseChart = static_cast<std::uint8_t>(Selected(ComboBox1));
    if (Selected(ComboBox3) >= 0) Working.RulerChart = static_cast<std::uint8_t>(Selected(ComboBox3));
    if (Selected(ComboBox4) >= 0) Working.Combine = static_cast<std::uint8_t>(Selected(ComboBox4));
    if (Selected(ComboBox2) >= 0) Working.MotionRule = static_cast<std::uint8_t>(Selected(ComboBox2));
    // Unlike the fields above, a missing selection is stored here as 0, "Rules the house".
    Working.NotRuler = static_cast<std::uint8_t>(Selected(ComboBox5) == 1 ? 1 : 0);
    if (!CheckBox1->isChecked()) Working.Signs.reset();
    if (!CheckBox2->isChecked()) Working.Houses.reset();
    if (!CheckBox3->isChecked()) Working.RuledHouses.reset();
    if (!CheckBox4->isChecked()) Working.MotionRule = 0;
    SetModalResult(platform::mrOk);
}

void TW_EdEvStatus::BitBtn5Click()
{
    // Working equals the loaded condition again for whoever reads it after Cancel;
    // EditRulerCondition itself ignores it then.
    Working = Saved;
    SetModalResult(platform::mrCancel);
}

// Clears the conditions but leaves the window open and Saved as it was, so Cancel still brings
// everything back. The two natal/transit choices and the logic keep their values.
void TW_EdEvStatus::BitBtn6Click()
{
    Working.Signs.reset();
    Working.Houses.reset();
    Working.RuledHouses.reset();
    Working.MotionRule = 0;
    Working.NotRuler = 0;
    ComboBox2->setCurrentIndex(0);
    // Needed besides clearing Working.NotRuler, because OK reads that field from this box again.
    ComboBox5->setCurrentIndex(0);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(false);
    Timer1Timer();
}

void EditRulerCondition(TRulerCondition& Condition, const QFont& Font)
{
    TW_EdEvStatus window;
    window.setFont(Font);
    window.SetCondition(Condition);
    if (platform::RunModal(window) == platform::mrOk) Condition = window.Working;
}

} // namespace qv
