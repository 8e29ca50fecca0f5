/*
 * Builds the controls of an editor page and moves values between them and plain types. A
 * TPageBuilder puts a form layout on a sheet, and its creating methods give each control an object
 * name, by which it can be found later, and add it as a row through AddRow. Group redirects the
 * following rows into a nested layout until EndGroup. The remaining methods read or set a finished
 * control, and the free functions serve body lists and row visibility.
 */
#include "eventsui/editor/editor_page_builder.hpp"

#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/forms/combo_marks.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/editor_pages.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qv {

// The slot is kept as the item's data, since rows skip bodies that are not offered. An item
// outside the list or without a number gives -1.
int BodyOfItem(const QComboBox* Box, int Item)
{
    if (Item < 0 || Item >= Box->count()) return -1;
    bool ok = false;
    const int slot = Box->itemData(Item).toInt(&ok);
    return ok ? slot : -1;
}

int ItemOfBody(const QComboBox* Box, int Slot)
{
    for (int i = 0; i < Box->count(); ++i)
        if (BodyOfItem(Box, i) == Slot) return i;
    return -1;
}

// Row and slot differ as soon as a body is missing: if slot 1 were not in the set, slot 2 would
// stand in row 1. BodyOfItem and ItemOfBody translate between them.
void FillBodyItems(QComboBox* Box)
{
    const int kept = Box->currentIndex();
    Box->clear();
    const TByteSet bodies = TransitBodySet();
    for (int slot = 0; slot < BodyGlyphCount; ++slot)
        if (bodies.test(static_cast<std::size_t>(slot)))
            Box->addItem(platform::ToUnicode(BodyGlyphs[static_cast<std::size_t>(slot)]), slot);
    // The selection is kept by row, as clear() drops it. A box that had none has kept = -1 and
    // ends with none again, although adding the first item selects it.
    if (kept < Box->count()) Box->setCurrentIndex(kept);
}

// Words are separated by '&', and a negative Count takes them all: "Low&High&Open" with Count 2
// gives Low and High.
void FillWords(QComboBox* Box, const char* Words, int Count)
{
    Box->clear();
    const QStringList words = QString::fromLatin1(Words).split(QLatin1Char('&'));
    for (int i = 0; i < words.size() && (Count < 0 || i < Count); ++i)
        Box->addItem(words[i]);
}

// The sheet must arrive without a layout, because a widget accepts only one and Qt refuses a
// second.
TPageBuilder::TPageBuilder(TEditorPage& Page, QWidget* Sheet)
    : page_(Page), sheet_(Sheet), layout_(new QFormLayout(Sheet))
{
    page_.Sheet = Sheet;
}

// A null or empty label makes the control span the whole row, and RowLabel then finds nothing for
// it. The row goes to the current layout, which inside a group is the group's.
void TPageBuilder::AddRow(const char* Label, QWidget* Control)
{
    if (Label && *Label)
        layout_->addRow(QString::fromLatin1(Label), Control);
    else
        layout_->addRow(Control);
}

QComboBox* TPageBuilder::Combo(const char* Name, std::initializer_list<const char*> Items, const char* Label)
{
    std::vector<std::string> items;
    for (const char* item : Items)
        items.emplace_back(item);
    return Combo(Name, items, Label);
}

QComboBox* TPageBuilder::Combo(const char* Name, const std::vector<std::string>& Items, const char* Label)
{
    auto* box = new QComboBox(sheet_);
    box->setObjectName(QString::fromLatin1(Name));
    for (const std::string& item : Items)
        box->addItem(platform::ToUnicode(item));
    AddRow(Label, box);
    return box;
}

// Row 0 is the natal chart and row 1 the transit. The delegate has the box as its parent and is
// destroyed with it.
QComboBox* TPageBuilder::Chart(const char* Name, const char* Label, const char* NatalText)
{
    QComboBox* box = Combo(Name, {NatalText, "Transit"}, Label);
    box->setItemDelegate(new ComboItemPainterDelegate(box, DrawComboItemGradientMark));
    return box;
}

void UseArrowMarks(QComboBox* Box)
{
    Box->setItemDelegate(new ComboItemPainterDelegate(Box, DrawComboItemArrowMark));
}

// activated comes only from the user's choice, so code can still select row 3, and the jump back
// to row 2 does not call this handler again.
void KeepOffRowThree(QComboBox* Box)
{
    QObject::connect(Box, &QComboBox::activated, Box, [Box](int row) {
        if (row == 3) Box->setCurrentIndex(2);
    });
}

// Looks in the layout of the control's direct parent. This works for grouped controls too, since
// adding a row to the group's layout makes the group their parent.
QLabel* RowLabel(QWidget* Control)
{
    auto* form = Control && Control->parentWidget()
                     ? qobject_cast<QFormLayout*>(Control->parentWidget()->layout())
                     : nullptr;
    return form ? qobject_cast<QLabel*>(form->labelForField(Control)) : nullptr;
}

void ShowRow(QWidget* Control, bool Visible)
{
    Control->setVisible(Visible);
    // The label is a separate widget and would otherwise remain beside an empty place.
    if (QLabel* label = RowLabel(Control)) label->setVisible(Visible);
}

QComboBox* TPageBuilder::BodyList(const char* Name, const char* Label)
{
    QComboBox* box = Combo(Name, std::vector<std::string>{}, Label);
    box->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
    FillBodyItems(box);
    return box;
}

QSpinBox* TPageBuilder::Spin(const char* Name, int Min, int Max, const char* Label)
{
    auto* spin = new QSpinBox(sheet_);
    spin->setObjectName(QString::fromLatin1(Name));
    spin->setRange(Min, Max);
    AddRow(Label, spin);
    return spin;
}

THEditMask* TPageBuilder::Angle(const char* Name, const char* Label, THEditMaskType Kind)
{
    auto* edit = new THEditMask(sheet_);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetEditMaskType(Kind);
    AddRow(Label, edit);
    return edit;
}

TNumInp* TPageBuilder::Number(const char* Name, const char* Label, int Decimals)
{
    auto* input = new TNumInp(sheet_);
    input->setObjectName(QString::fromLatin1(Name));
    input->SetDatatype(dtDouble);
    input->SetDecimals(Decimals);
    input->SetDigits(16);
    input->SetMin(-1e12L);
    input->SetMax(1e12L);
    AddRow(Label, input);
    return input;
}

QCheckBox* TPageBuilder::Check(const char* Name, const char* Caption)
{
    auto* box = new QCheckBox(platform::ToUnicode(Caption), sheet_);
    box->setObjectName(QString::fromLatin1(Name));
    AddRow("", box);
    return box;
}

QPushButton* TPageBuilder::Pick(const char* Name, const char* Label)
{
    auto* button = new QPushButton(sheet_);
    button->setObjectName(QString::fromLatin1(Name));
    button->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
    AddRow(Label, button);
    return button;
}

TCheckListBox* TPageBuilder::CheckList(const char* Name, const std::vector<std::string>& Items,
                                       const char* Label)
{
    auto* list = new TCheckListBox(sheet_);
    list->setObjectName(QString::fromLatin1(Name));
    for (const std::string& item : Items)
        list->AddItem(item);
    AddRow(Label, list);
    return list;
}

// The sheets behind the tabs are empty; only the index of the chosen tab carries information.
QTabWidget* TPageBuilder::Tabs(const char* Name, std::initializer_list<const char*> Captions)
{
    auto* tabs = new QTabWidget(sheet_);
    tabs->setObjectName(QString::fromLatin1(Name));
    for (const char* caption : Captions)
        tabs->addTab(new QWidget(tabs), QString::fromLatin1(caption));
    AddRow("", tabs);
    return tabs;
}

QPlainTextEdit* TPageBuilder::Memo(const char* Name, const char* Label)
{
    auto* memo = new QPlainTextEdit(sheet_);
    memo->setObjectName(QString::fromLatin1(Name));
    AddRow(Label, memo);
    return memo;
}

QLabel* TPageBuilder::Text(const char* Name, const char* Caption)
{
    auto* label = new QLabel(platform::ToUnicode(Caption), sheet_);
    label->setObjectName(QString::fromLatin1(Name));
    label->setWordWrap(true);
    AddRow("", label);
    return label;
}

// The object is really a word-wrapping QLabel, so a lookup by that type finds it.
QWidget* TPageBuilder::Panel(const char* Name)
{
    auto* panel = new QLabel(sheet_);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->setWordWrap(true);
    AddRow("", panel);
    return panel;
}

// Only one outer layout is remembered, so groups cannot be nested: EndGroup must come before the
// next Group, or the sheet's own layout is lost to the builder.
QWidget* TPageBuilder::Group(const char* Name, const char* Label)
{
    auto* group = new QWidget(sheet_);
    group->setObjectName(QString::fromLatin1(Name));
    auto* rows = new QFormLayout(group);
    rows->setContentsMargins(0, 0, 0, 0);
    // Must run before layout_ changes, while rows still go to the sheet; afterwards the group
    // would be added to itself.
    AddRow(Label, group);
    outer_ = layout_;
    layout_ = rows;
    return group;
}

void TPageBuilder::EndGroup()
{
    // Without an open group the current layout stays as it is.
    if (outer_) layout_ = outer_;
    outer_ = nullptr;
}

void TPageBuilder::SetPickCaption(QPushButton* Button, const std::string& Text)
{
    Button->setText(platform::SymbolText(Text));
}

std::string TPageBuilder::SetText(const TByteSet& Set, int Mode)
{
    return BodySetToText(Set, Mode);
}

std::string TPageBuilder::RulerText(const TRulerCondition& Condition)
{
    return RulerConditionText(Condition);
}

void TPageBuilder::ShowAngle(THEditMask* Edit, double Value)
{
    Edit->SetValue(DecimalToDms(Value));
}

// An invalid entry returns false and leaves Value as the caller had it.
bool TPageBuilder::ReadAngle(THEditMask* Edit, double& Value)
{
    if (!Edit->IsValid()) return false;
    Value = Edit->RealValue();
    return true;
}

void TPageBuilder::ShowNumber(TNumInp* Input, double Value)
{
    Input->SetValue(Value);
}

double TPageBuilder::ReadNumber(const TNumInp* Input)
{
    return static_cast<double>(Input->Value());
}

int TPageBuilder::ListRow(const QComboBox* Box)
{
    return Box->currentIndex();
}

void TPageBuilder::SelectRow(QComboBox* Box, int Row)
{
    // An index outside the list shows no selection.
    Box->setCurrentIndex(Row >= 0 && Row < Box->count() ? Row : -1);
}

int TPageBuilder::SpinOf(const QSpinBox* Spin)
{
    return Spin->value();
}

// QSpinBox pulls the value into the range given to Spin: with 1..10, a 12 becomes 10.
void TPageBuilder::SetSpin(QSpinBox* Spin, int Value)
{
    Spin->setValue(Value);
}

bool TPageBuilder::Checked(const QCheckBox* Box)
{
    return Box->isChecked();
}

void TPageBuilder::SetChecked(QCheckBox* Box, bool On)
{
    Box->setChecked(On);
}

bool TPageBuilder::ItemChecked(const TCheckListBox* List, int Item)
{
    return List->Checked(Item);
}

void TPageBuilder::SetItemChecked(TCheckListBox* List, int Item, bool On)
{
    List->SetChecked(Item, On);
}

int TPageBuilder::ItemCount(const TCheckListBox* List)
{
    return List->Count();
}

int TPageBuilder::TabOf(const QTabWidget* Tabs)
{
    return Tabs->currentIndex();
}

// Unlike SelectRow, an index outside the tabs is ignored and the present tab stays.
void TPageBuilder::SetTab(QTabWidget* Tabs, int Index)
{
    if (Index >= 0 && Index < Tabs->count()) Tabs->setCurrentIndex(Index);
}

} // namespace qv
