/*
 * Runs two small modal dialogs, one for the name, colour and width of a curve added to the
 * strategy table, the other for a picture's size. Both load their fields from namespace-level
 * values in FormShow and write their choices back there on OK, so the next dialog starts from them
 * and callers read the result there. HandCurveToStrategy is the full path for a curve: find a
 * slot, ask, build, add, notify. AskPictureSize only reports whether a size was confirmed.
 */
#include "eventsui/strategy/strategy_dialogs.hpp"

#include "app/strategy/strategy_table.hpp"
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/ui/indicator_dialog_base.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// FormClose compares the name field's font family with this name to tell whether the text is
// written in symbols.
constexpr const char* SymbolFontName = "OrvuFont";

void TakeMainFont(QWidget* W)
{
    platform::TakeMainFormFont(*W);
}

} // namespace

// ---- 'Strategy' ----

TSS_S31::TSS_S31(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("SS_S31"));
    setWindowTitle(QStringLiteral("Strategy"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Strategy Name"), this), 0, 0);
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 1, 0);
    ColorGrid1 = new TColorGrid(this);
    ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
    ColorGrid1->setCurrentRow(2);
    grid->addWidget(ColorGrid1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 0);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 1, 10, 2);
    grid->addWidget(SpinEdit1, 2, 1);
    root->addLayout(grid);
    auto* row = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    root->addLayout(row);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Cancel also goes through FormClose, so the suggested colour moves on for the next dialog
    // even when no curve is added.
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] {
        FormClose();
        SetModalResult(platform::mrCancel);
    });
}

void TSS_S31::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TSS_S31::FormShow()
{
    // Re-arms FormClose for this showing; it does its work once and then ignores further calls.
    closed_ = false;
    ColorGrid1->setCurrentRow(NextColorIndex);
    const std::string text = platform::FromUnicode(Edit1->text());
    // A name with the marker is meant for the symbol font. The field switches to that font at its
    // present size and shows only the second part of the text as split at "@"; FormClose puts the
    // marker back in front.
    if (text.find(SymbolFontNameMarker) != std::string::npos) {
        Edit1->setFont(platform::WidgetFont(SymbolFontName, Edit1->font().pointSize()));
        Edit1->setText(platform::ToUnicode(ExtractWordAnsi(2, text, MakeCharSet("@"))));
    }
}

void TSS_S31::BitBtn1Click()
{
    // Width and colour go to the shared values, where HandCurveToStrategy picks them up after the
    // dialog has ended.
    StrategyWidth = SpinEdit1->value();
    StrategyColor = ColorGrid1->Color(StandardGridColors[2]);
    FormClose();
    SetModalResult(platform::mrOk);
}

void TSS_S31::FormClose()
{
    // The buttons call this, and HandCurveToStrategy calls it again after the dialog to cover
    // other ways of closing. Without the flag, the second call would move the colour on twice and
    // put the marker in front of the name twice.
    if (closed_) return;
    closed_ = true;
    // The next dialog suggests the colour after the current one: row 2 gives 3, and row 14 gives
    // 15, which wraps to 0. With no row selected, -1 is raised to 0 and the result is 1.
    const int next = std::max(0, ColorGrid1->currentRow()) + 1;
    NextColorIndex = static_cast<std::uint8_t>(next >= 15 ? 0 : next);
    // The font itself is not part of the name, so the marker records it in the text and FormShow
    // can restore it later.
    if (Edit1->font().family() == QLatin1String(SymbolFontName))
        Edit1->setText(QLatin1String(SymbolFontNameMarker) + Edit1->text());
}

// Asks for name, colour and width and puts the built curve into the strategy table. Returns what
// AddStrategyElement gave, or -1 if there is no free slot, the dialog is not confirmed, Build is
// empty or yields nothing, or the table refuses the element.
int HandCurveToStrategy(const std::string& DefaultName,
                        const std::function<std::unique_ptr<TStrategyElement>()>& Build)
{
    // The slot is looked for before the dialog opens, so the user is not asked for a name that
    // could not be used.
    const int slot = FindFreeStrategySlot();
    if (slot < 0) return -1;
    TSS_S31 dialog;
    TakeMainFont(&dialog);
    dialog.Edit1->setText(platform::ToUnicode(DefaultName));
    const int result = platform::RunModal(dialog);
    dialog.FormClose();
    if (result != platform::mrOk) return -1;
    // The curve is built only after OK, so cancelling costs no computation.
    std::unique_ptr<TStrategyElement> element = Build ? Build() : nullptr;
    if (!element) return -1;
    element->Color = StrategyColor;
    element->Width = StrategyWidth;
    // The name is read after FormClose, so a symbol name already carries its marker when it is
    // stored.
    element->SetName(platform::FromUnicode(dialog.Edit1->text()));
    // Ownership passes to the table here; element must not be used after this line.
    const int added = AddStrategyElement(std::move(element));
    if (added < 0) return -1;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    return added;
}

// ---- 'BMP Format' ----

void AddRecentPictureSize(std::int32_t Width, std::int32_t Height)
{
    const std::pair<std::int32_t, std::int32_t> size{Width, Height};
    // A size already in the list keeps its place and is not moved to the front. With A, B in the
    // list, adding B changes nothing, while adding C gives C, A, B, and whatever exceeds the limit
    // falls off the end.
    if (std::find(RecentPictureSizes.begin(), RecentPictureSizes.end(), size) != RecentPictureSizes.end())
        return;
    RecentPictureSizes.insert(RecentPictureSizes.begin(), size);
    if (RecentPictureSizes.size() > RecentPictureSizeCount) RecentPictureSizes.resize(RecentPictureSizeCount);
}

std::string RecentPictureSizeText(std::int32_t Width, std::int32_t Height)
{
    return "W=" + std::to_string(Width) + "  H=" + std::to_string(Height);
}

TDD_BMP2::TDD_BMP2(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("DD_BMP2"));
    setWindowTitle(QStringLiteral("BMP Format"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Edit1 = platform::MakeSpin(this, "Edit1", 10, 10000, 100);
    Edit2 = platform::MakeSpin(this, "Edit2", 10, 10000, 100);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    root->addLayout(grid);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    root->addWidget(ComboBox1);
    auto* row = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    root->addLayout(row);
    // activated fires for the user's choice but not for setCurrentIndex, so preselecting the first
    // entry in FormShow does not overwrite the width and height just loaded.
    QObject::connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int i) { ComboBox1Change(i); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

void TDD_BMP2::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TDD_BMP2::FormShow()
{
    Label1->setText(QStringLiteral("Width"));
    Label2->setText(QStringLiteral("Height"));
    // The spin boxes accept 10 to 10000 and clamp what they are given, so a stored size outside
    // that range shows, and on OK is saved, as the nearest limit.
    Edit1->setValue(PictureWidth);
    Edit2->setValue(PictureHeight);
    ComboBox1->clear();
    // Entries are added in list order, so a row in the box is also the index into
    // RecentPictureSizes that ComboBox1Change uses.
    for (const auto& [w, h] : RecentPictureSizes)
        ComboBox1->addItem(platform::ToUnicode(RecentPictureSizeText(w, h)));
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
}

void TDD_BMP2::ComboBox1Change(int Index)
{
    // Covers -1 for "no entry" as well as a row past the end of the list, since the index goes
    // straight into the vector below.
    if (Index < 0 || Index >= static_cast<int>(RecentPictureSizes.size())) return;
    Edit1->setValue(RecentPictureSizes[static_cast<std::size_t>(Index)].first);
    Edit2->setValue(RecentPictureSizes[static_cast<std::size_t>(Index)].second);
}

void TDD_BMP2::BitBtn1Click()
{
    // The shared size changes only on OK, so after Cancel the previous one is still in force and
    // the recent list is untouched.
    PictureWidth = Edit1->value();
    PictureHeight = Edit2->value();
    AddRecentPictureSize(PictureWidth, PictureHeight);
    SetModalResult(platform::mrOk);
}

bool AskPictureSize()
{
    TDD_BMP2 dialog;
    TakeMainFont(&dialog);
    // On true, the chosen size is in PictureWidth and PictureHeight; on false, they keep their
    // earlier values.
    return platform::RunModal(dialog) == platform::mrOk;
}

} // namespace qv
